// A device as a front end works with it: the module's items registered in
// the reference host, what the host knows of the device's values, and the
// device session over a transport, connected as a real host connects:
// command 0 in a short frame to the polling address, the long address taken
// from its reply, then the post-read actions, then the host's upload list.
//
//     Connection connection;                    // registers the items; no device yet
//     connection.open(transport, settings);
//     connection.session().read("HMIDAMPING");
//     Presented shown = connection.present("HMIDAMPING", "en");
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hart/transport.h"
#include "kernel/host.h"
#include "session/device_session.h"
#include "session/frame_link.h"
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
};

class Connection {
public:
    Connection();

    // Whether `name` is a registered item of that kind.
    bool registered(host::ItemKind kind, std::string_view name) const;

    // Connects through `transport` (which must outlive the connection) and
    // uploads the host's upload list (standard menu slot 1), as a host does
    // before the user works with the device: validity, routes, methods and
    // the entries of menus depend on the device's configuration. Throws
    // DeviceError when the device does not answer or refuses.
    void open(hart::Transport& transport, ConnectionSettings settings);
    // Reads the variables the menu reaches, as DeviceSession::upload.
    void upload(std::string_view menu);

    kernel::Host& host() { return host_; }
    Values& values() { return values_; }
    DeviceSession& session() { return *session_; }
    FrameLink& link() { return *link_; }

    // The variable as the user reads it now.
    Presented present(std::string_view variable, std::string_view language);
    // The transcript lines since the last call: commands sent, messages,
    // prompts.
    std::vector<std::string> transcript() { return transcript_->take(); }
    std::shared_ptr<Transcript> transcript_log() const { return transcript_; }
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
};

}  // namespace qx::session
