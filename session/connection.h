// A device as a front end works with it: the module's items registered in
// the reference host, what the host knows of the device's values, and the
// device session over a transport, connected as a real host connects:
// command 0 in a short frame to the polling address, the long address taken
// from its reply, then the post-read actions. From then on every value the
// module needs is read from the device when first needed, once.
//
//     Connection connection;                    // registers the items; no device yet
//     connection.open(transport, settings);
//     connection.session().read("HMIDAMPING");
//     Presented shown = connection.present("HMIDAMPING", "en");
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hart/transport.h"
#include "kernel/host.h"
#include "session/device_session.h"
#include "session/frame_link.h"
#include "session/parsing.h"
#include "session/presentation.h"
#include "session/transcript.h"
#include "session/values.h"

namespace qx::session {

struct ConnectionSettings {
    int polling_address = 0;
    // Wraps the frame link before the session uses it (a trace, a saved
    // state); none keeps the frame link as it is.
    std::function<std::shared_ptr<kernel::DeviceLink>(std::shared_ptr<FrameLink>)> wrap;
    // The user behind the methods' prompts and messages.
    std::shared_ptr<kernel::UserInterface> user;
    // Shows how far an upload has come.
    DeviceSession::Progress progress;
    // The language of the transcript's lines and of the edit rules' messages.
    std::string language = "en";
};

class Connection {
public:
    Connection();

    // Whether `name` is a registered item of that kind.
    bool registered(host::ItemKind kind, std::string_view name) const;

    // Connects through `transport` (which must outlive the connection).
    // Throws DeviceError when the device does not answer or refuses.
    void open(hart::Transport& transport, ConnectionSettings settings);
    // Reads the variables the menu reaches, as DeviceSession::upload; the
    // progress counts the reads of every upload of the connection.
    void upload(std::string_view menu);
    // Uploads the host's upload list (standard menu slot 1), as a host does
    // before it shows the device's menus.
    void upload_standard_list();

    kernel::Host& host() { return host_; }
    Values& values() { return values_; }
    DeviceSession& session() { return *session_; }
    FrameLink& link() { return *link_; }

    // The value the user typed for `variable`, parsed (ValueError), checked
    // by the edit rules (EditRefused: nothing sent, nothing changed), a
    // text kept as the user's edit, then written as DeviceSession::write.
    ParsedValue check_edit(std::string_view variable, std::string_view typed);
    WriteOutcome write(std::string_view variable, std::string_view typed);

    // A variable and the value the user typed for it.
    using Assignment = std::pair<std::string, std::string>;
    // The assignments in the groups they are written in, in the order of
    // each group's first: the fields one command carries together (the same
    // DeviceSession::shared_write_route) in one group, unless the group has
    // the variable already; every other assignment alone.
    std::vector<std::vector<Assignment>> write_groups(const std::vector<Assignment>& assignments);
    // The group's values, each parsed and checked as above, written in one
    // exchange as DeviceSession::write of several edits. A text the device
    // did not take is shown as it was.
    WriteOutcome write(const std::vector<Assignment>& group);

    // What the field device status of the last reply says, in `language`:
    // nothing when no bit is set, else the line of its bits and, when more
    // status is available, one line per device-specific status byte with a
    // bit set, read with command 48 ("STATUS 0: ..."). Throws DeviceError
    // when that read fails.
    std::vector<std::string> device_status(std::string_view language);

    // The variable as the user reads it now.
    Presented present(std::string_view variable, std::string_view language);
    // The transcript lines since the last call: commands sent, messages,
    // prompts.
    std::vector<std::string> transcript() { return transcript_->take(); }
    std::shared_ptr<Transcript> transcript_log() const { return transcript_; }
    // The user of a front end that knows its answers beforehand, for the
    // settings of open(): its prompts show the variable's label, its value
    // with the unit, its limits or choices, and take an answer (a number in
    // the unit shown or an entry's text) only when the edit rules that judge
    // a value let it through; messages, prompts and response texts in
    // `language`. The connection must outlive it.
    std::shared_ptr<AnsweringUser> answering_user(std::vector<std::string> answers,
                                                  std::optional<std::size_t> abort_at, std::string language);
    // What a command's response code means, in `language`.
    std::string response_text(int command, int code, std::string_view language) const;

private:
    std::string upload_list() const;

    kernel::Host host_;
    Values values_{host_};
    std::optional<WireTypes> types_;
    std::shared_ptr<FrameLink> link_;
    std::shared_ptr<Transcript> transcript_ = std::make_shared<Transcript>();
    std::unique_ptr<DeviceSession> session_;
    DeviceSession::Progress progress_;
    std::pair<std::size_t, std::size_t> uploaded_;
    std::string language_ = "en";  // of the transcript and the edit rules  // reads done and counted by the uploads so far
    // Whether the host knows the value: read, edited, or held by the host.
    bool known(std::string_view variable);
    // A value as a transcript line shows it: "-" when not known, a text in quotes.
    std::string transcript_value(std::string_view variable, std::optional<double> value);

    // The variables being written and the values their edits replaced, as
    // the transcript shows them.
    std::map<std::string, std::string, std::less<>> edit_before_;
};

}  // namespace qx::session
