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

void Connection::open(hart::Transport& transport, ConnectionSettings settings) {
    types_.emplace(host_);
    link_ = std::make_shared<FrameLink>(transport, *types_, values_);
    link_->address(hart::PollingAddress{static_cast<std::uint8_t>(settings.polling_address)});
    std::shared_ptr<kernel::DeviceLink> link = settings.wrap ? settings.wrap(link_) : link_;
    // Sends happen only once the session below exists.
    auto describe = [this](int command, int code) { return response_text(command, code, "en"); };
    TranscriptValues carried;
    carried.before = [this](std::string_view variable) -> std::optional<double> {
        if (edit_before_ && edit_before_->first == variable) return edit_before_->second;
        if (values_.status(variable) == ValueStatus::NotRead && !session_->kept_in_host(variable)) return std::nullopt;
        return host_.value(variable);
    };
    carried.shown = [this](std::string_view variable, std::optional<double> value) -> std::string {
        if (!value) return "-";
        kernel::VariableSnapshot snapshot = host_.variable(variable);
        auto code = static_cast<host::TypeCode>(snapshot.type ? snapshot.type->code.value_or(0) : 0);
        if (code == host::TypeCode::Ascii || code == host::TypeCode::PackedAscii) return "'" + values_.text(variable) + "'";
        return shown_number(snapshot, *value, "en");
    };
    link = std::make_shared<TranscriptLink>(link, transcript_, describe, std::move(carried));
    if (settings.user) host_.set_user_interface(settings.user);
    progress_ = std::move(settings.progress);
    session_ = std::make_unique<DeviceSession>(host_, link);
    session_->connect([this] { link_->address(long_address(values_)); });
    session_->read_on_demand();
    transcript_->take();
}

void Connection::upload(std::string_view menu) { session_->upload(menu, progress_); }

void Connection::upload_standard_list() { upload(upload_list()); }

ParsedValue Connection::check_edit(std::string_view variable, std::string_view typed) {
    ParsedValue value = parse_value(host_.variable(variable), typed);
    session_->check_edit(variable, value);
    return value;
}

WriteOutcome Connection::write(std::string_view variable, std::string_view typed) {
    ParsedValue value = check_edit(variable, typed);
    // The transcript names the value the edit replaces, read first when the
    // host does not know it.
    if (values_.status(variable) == ValueStatus::NotRead && !session_->kept_in_host(variable) &&
        session_->read_route(variable))
        session_->read(variable);
    std::optional<double> before;
    if (values_.status(variable) != ValueStatus::NotRead || session_->kept_in_host(variable))
        before = host_.value(variable);
    edit_before_.emplace(std::string(variable), before);
    struct EditEnd {
        std::optional<std::pair<std::string, std::optional<double>>>& edit;
        ~EditEnd() { edit.reset(); }
    } edit_end{edit_before_};
    if (value.text) values_.edit_text(variable, *value.text);
    return session_->write(variable, value.number);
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
    for (const auto& name : host_.names(host::ItemKind::Command)) {
        kernel::CommandSnapshot command = host_.command(name);
        if (command.number != additional->command || command.transactions.empty()) continue;
        for (const kernel::DataField& field : command.transactions.front().reply) {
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

std::string Connection::upload_list() const {
    Bstr menu;
    check(host_.information()->get_StdMenuEntry(kUploadListSlot, menu.put()));
    return utf8(menu.view());
}

}  // namespace qx::session
