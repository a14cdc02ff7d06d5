/*
 * Runs one device from connecting to writing: open() stacks the links, builds the session on them
 * and connects, and the uploads, edits, status lines and shown values then work through that
 * session on one store, values_. Whatever touches session_ or link_ therefore needs open() first.
 * Typed text passes parsing and the edit rules before anything is sent. During a write
 * edit_before_ keeps the replaced values, which the transcript's callback looks up as commands go
 * out.
 */
#include "session/connection.h"

#include <algorithm>

#include "platform/bstr.h"
#include "session/device_status.h"
#include "session/language.h"

namespace qx::session {
namespace {

constexpr LONG kUploadListSlot = 1;

// The device's long address from the values command 0 carried.
hart::LongAddress long_address(const Values& values) {
    // Only the low six bits of the manufacturer number belong to the address: 0x66 becomes 0x26.
    // In a HART long frame the two bits above them are flags.
    return {static_cast<std::uint8_t>(static_cast<unsigned>(values.number("manufacturer_id")) & 0x3F),
            static_cast<std::uint8_t>(values.number("device_type")),
            static_cast<std::uint32_t>(values.number("device_id"))};
}

}  // namespace

Connection::Connection() { host_.register_all(); }

bool Connection::registered(host::ItemKind kind, std::string_view name) const {
    auto names = host_.names(kind);
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The callbacks made here capture `this`, so the connection must stay where it is in memory from
// now on. The order matters: the session takes the finished chain of links, and connecting needs
// the session.
void Connection::open(hart::Transport& transport, ConnectionSettings settings) {
    types_.emplace(host_);
    link_ = std::make_shared<FrameLink>(transport, *types_, values_);
    link_->address(hart::PollingAddress{static_cast<std::uint8_t>(settings.polling_address)});
    // The wrapper sits between the frame link and the transcript. link_ keeps pointing at the bare
    // frame link, so addressing and the last error work whatever the wrapper does.
    std::shared_ptr<kernel::DeviceLink> link = settings.wrap ? settings.wrap(link_) : link_;
    // Sends happen only once the session below exists.
    language_ = settings.language;
    auto describe = [this](int command, int code) { return response_text(command, code, language_); };
    TranscriptValues carried;
    // A variable being written has its replaced value in edit_before_, which goes first because
    // the host may already hold the new one when the command is sent.
    carried.before = [this](std::string_view variable) {
        if (auto edit = edit_before_.find(variable); edit != edit_before_.end()) return edit->second;
        return transcript_value(variable, known(variable) ? std::optional(host_.value(variable)) : std::nullopt);
    };
    carried.after = [this](std::string_view variable, double value) { return transcript_value(variable, value); };
    link = std::make_shared<TranscriptLink>(link, transcript_, describe, std::move(carried));
    if (settings.user) host_.set_user_interface(settings.user);
    progress_ = std::move(settings.progress);
    session_ = std::make_unique<DeviceSession>(host_, link, [frames = link_] { return frames->last_error(); });
    // The callback takes the address from values_, so it is right only once the reply to command 0
    // is stored there.
    session_->connect([this] { link_->address(long_address(values_)); });
    session_->read_on_demand();
    // Drops the lines of connecting, so the first transcript() starts with what the caller does
    // next.
    transcript_->take();
}

// The uploads of one connection count as one: each adds its reads to what
// the progress shows, so that it never runs backwards.
void Connection::upload(std::string_view menu) {
    // Without a progress callback nothing is counted, and uploaded_ stays as it is.
    if (!progress_) {
        session_->upload(menu);
        return;
    }
    // The session counts each upload from zero, so the earlier uploads are added. After a first
    // upload of 12 reads, the fifth of 30 in the next is shown as 17 of 42.
    std::size_t done = 0, total = 0;
    session_->upload(menu, [&](std::size_t now_done, std::size_t now_total) {
        done = now_done;
        total = now_total;
        progress_(uploaded_.first + done, uploaded_.second + total);
    });
    uploaded_.first += done;
    uploaded_.second += total;
}

void Connection::upload_standard_list() { upload(upload_list()); }

// Both steps throw on a bad value before anything is stored, so a caller can check a whole group
// and still leave host and device as they were.
ParsedValue Connection::check_edit(std::string_view variable, std::string_view typed) {
    kernel::VariableSnapshot snapshot = host_.variable(variable);
    ParsedValue value = parse_value(snapshot, typed);
    // The qualifier is needed: inside the class the plain name finds this member, which takes
    // other parameters.
    session::check_edit(snapshot, value, session_->edit_context(variable, language_));
    return value;
}

WriteOutcome Connection::write(std::string_view variable, std::string_view typed) {
    return write(std::vector<Assignment>{{std::string(variable), std::string(typed)}});
}

// With A and B on one route and C on none, the list A, C, B, A, B gives [A, B], [C], [A, B]: the
// first B joins A ahead of C, the second A opens a new group because its own is taken, and the
// last B joins that latest group.
std::vector<std::vector<Connection::Assignment>> Connection::write_groups(const std::vector<Assignment>& assignments) {
    std::vector<std::vector<Assignment>> groups;
    std::vector<std::optional<Route>> routes;  // of each group
    for (const Assignment& assignment : assignments) {
        std::optional<Route> route = session_->shared_write_route(assignment.first);
        // The latest group of the route, unless it has the variable already.
        std::size_t group = groups.size();
        // The test of `route` keeps assignments without a shared route apart; two empty routes
        // compare equal and would otherwise be grouped. Searching from the back finds the latest
        // group.
        if (auto latest = std::find(routes.rbegin(), routes.rend(), route); route && latest != routes.rend()) {
            // Turns the reverse iterator into an index: with three groups and a match in the last,
            // rend - latest is 3 and the index 2.
            auto i = static_cast<std::size_t>(routes.rend() - latest) - 1;
            if (std::none_of(groups[i].begin(), groups[i].end(),
                             [&](const Assignment& other) { return other.first == assignment.first; }))
                group = i;
        }
        if (group == groups.size()) {
            groups.emplace_back();
            routes.push_back(route);
        }
        groups[group].push_back(assignment);
    }
    return groups;
}

// The group must not be empty, and its variables should share one route, as write_groups arranges:
// the first one's route decides for all whether the device took the values.
WriteOutcome Connection::write(const std::vector<Assignment>& group) {
    std::vector<ParsedValue> parsed;
    // Every value is checked before the first is stored, so one refused value stops the whole
    // group with nothing sent.
    for (const auto& [variable, typed] : group) parsed.push_back(check_edit(variable, typed));
    // The transcript names the values the edits replace, read first when the
    // host does not know them.
    struct Before {
        std::string text;
        ValueStatus status;
    };
    std::vector<Before> before;
    for (const auto& [variable, typed] : group) {
        if (!known(variable) && session_->read_route(variable)) session_->read(variable);
        // Asks known() again, since the read above may just have supplied the value. This must
        // come before edit_text below, because a text is taken from values_ and would already be
        // the new one.
        edit_before_[variable] =
            transcript_value(variable, known(variable) ? std::optional(host_.value(variable)) : std::nullopt);
        before.push_back({values_.text(variable), values_.status(variable)});
    }
    // Clears the replaced values when the write returns or throws; left in place, they would show
    // up as the old values in the lines of later commands.
    struct EditEnd {
        std::map<std::string, std::string, std::less<>>& edits;
        ~EditEnd() { edits.clear(); }
    } edit_end{edit_before_};
    std::vector<Edit> edits;
    for (std::size_t i = 0; i < group.size(); ++i) {
        // The edit is given only a name and a number, so a text has to be in values_ before the
        // session writes.
        if (parsed[i].text) values_.edit_text(group[i].first, *parsed[i].text);
        edits.push_back({group[i].first, parsed[i].number});
    }
    WriteOutcome outcome = session_->write(edits);
    // A text the device did not take is the one it had, unless the flow
    // read it back.
    auto route = session_->write_route(group.front().first);
    // A value kept in the host has no device to refuse it. Otherwise a response code must have
    // come and be accepted for the command; no code counts as not taken.
    bool taken = session_->kept_in_host(group.front().first) ||
                 (outcome.response_code && route && session_->accepted(route->command, *outcome.response_code));
    // Only a text still marked Edited is put back, and only if the device's own text had been read
    // before; without one there is nothing to return to.
    for (std::size_t i = 0; i < group.size() && !taken; ++i)
        if (parsed[i].text && values_.status(group[i].first) == ValueStatus::Edited && before[i].status == ValueStatus::Read)
            values_.receive_text(group[i].first, before[i].text);
    return outcome;
}

std::vector<std::string> Connection::device_status(std::string_view language) {
    double status = values_.number(kDeviceStatusVariable);
    std::vector<std::string> lines;
    std::string line = device_status_line(host_.variable(kDeviceStatusVariable), status, language);
    if (line.empty()) return lines;
    lines.push_back(std::move(line));
    auto additional = (static_cast<long>(status) & kMoreStatusAvailable) != 0
                          ? session_->read_route(kAdditionalStatusVariable)
                          : std::nullopt;
    if (!additional) return lines;
    session_->read(kAdditionalStatusVariable);
    // The route gives only the command's number, so the command is looked up by it, and the reply
    // fields of its first transaction name the status bytes.
    for (const auto& name : host_.names(host::ItemKind::Command)) {
        kernel::CommandSnapshot command = host_.command(name);
        if (command.number != additional->command || command.transactions.empty()) continue;
        for (const kernel::DataField& field : command.transactions.front().reply) {
            // Skips fields without a variable, and the field device status, which the first line
            // already covers.
            if (!field.ref || *field.ref == kDeviceStatusVariable) continue;
            kernel::VariableSnapshot byte = host_.variable(*field.ref);
            if (!byte.type || byte.type->bit_entries.empty()) continue;
            std::string bits;
            for (const auto& text : set_bit_texts(byte, values_.number(*field.ref), language))
                bits += (bits.empty() ? "" : ", ") + text;
            if (!bits.empty()) lines.push_back(present(*field.ref, language).label + ": " + bits);
        }
    }
    return lines;
}

// May send a command, although it only shows a value. The edit context is taken after that read,
// so the unit follows what was read.
Presented Connection::present(std::string_view variable, std::string_view language) {
    // A value is shown in its unit only once the unit is read.
    if (auto unit = session_->unit_variable(variable);
        unit && values_.status(*unit) == ValueStatus::NotRead && session_->read_route(*unit))
        session_->read(*unit);
    return session::present(host_.variable(variable), values_, language, false,
                            session_->edit_context(variable, language).unit);
}

std::string Connection::response_text(int command, int code, std::string_view language) const {
    return in_language(session_->response_text(command, static_cast<BYTE>(code)), language);
}

// Can be called before open(), whose settings take the result: the transcript exists from
// construction, and the session is used only when a prompt or response arrives.
std::shared_ptr<AnsweringUser> Connection::answering_user(std::vector<std::string> answers,
                                                          std::optional<std::size_t> abort_at, std::string language) {
    // The value with the unit it is shown in.
    auto with_unit = [this, language](std::string_view variable, double value) {
        kernel::VariableSnapshot snapshot = host_.variable(variable);
        std::string text = shown_number(snapshot, value, language);
        EditContext context = session_->edit_context(variable, language);
        // The unit from the edit context goes before the variable's own; an empty unit or a single
        // space adds nothing to the number.
        std::string unit = context.unit ? *context.unit : in_language(snapshot.unit.value_or(u""), language);
        if (!unit.empty() && unit != " ") text += " " + unit;
        return text;
    };
    PromptVariables variables;
    variables.describe = [this, language, with_unit](std::string_view variable, double current) {
        kernel::VariableSnapshot snapshot = host_.variable(variable);
        std::string text = snapshot.label && !snapshot.label->empty() ? in_language(*snapshot.label, language)
                                                                      : snapshot.name;
        text += " = " + with_unit(variable, current);
        std::string allowed = allowed_values(snapshot, session_->edit_context(variable, language));
        if (!allowed.empty()) text += "; " + allowed;
        return text;
    };
    // Uses check_value rather than check_edit, so the answer is judged by its value and not by
    // whether the variable may be edited now. A refusal leaves as an exception.
    variables.take = [this, language](std::string_view variable, std::string_view answer) {
        kernel::VariableSnapshot snapshot = host_.variable(variable);
        ParsedValue value = parse_value(snapshot, answer);
        check_value(snapshot, value, session_->edit_context(variable, language));
        return value.number;
    };
    variables.shown = with_unit;
    return std::make_shared<AnsweringUser>(
        transcript_, [this, language](int command, int code) { return response_text(command, code, language); },
        std::move(answers), abort_at, std::move(variables), language);
}

bool Connection::known(std::string_view variable) {
    return values_.status(variable) != ValueStatus::NotRead || session_->kept_in_host(variable);
}

// For a text variable `value` only tells that it is known; the text comes from values_ as it
// stands at the call.
std::string Connection::transcript_value(std::string_view variable, std::optional<double> value) {
    if (!value) return "-";
    kernel::VariableSnapshot snapshot = host_.variable(variable);
    auto code = static_cast<host::TypeCode>(snapshot.type ? snapshot.type->code.value_or(0) : 0);
    if (code == host::TypeCode::Ascii || code == host::TypeCode::PackedAscii) return "'" + values_.text(variable) + "'";
    return shown_number(snapshot, *value, language_);
}

// Asks the module directly, without the session.
std::string Connection::upload_list() const {
    Bstr menu;
    check(host_.information()->get_StdMenuEntry(kUploadListSlot, menu.put()));
    return utf8(menu.view());
}

}  // namespace qx::session
