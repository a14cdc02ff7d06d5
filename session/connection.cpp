#include "session/connection.h"

#include <algorithm>

#include "platform/bstr.h"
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
    link = std::make_shared<TranscriptLink>(link, transcript_, describe);
    if (settings.user) host_.set_user_interface(settings.user);
    progress_ = std::move(settings.progress);
    session_ = std::make_unique<DeviceSession>(host_, link);
    session_->connect([this] { link_->address(long_address(values_)); });
    upload(upload_list());
    transcript_->take();
}

void Connection::upload(std::string_view menu) { session_->upload(menu, progress_); }

Presented Connection::present(std::string_view variable, std::string_view language) {
    return session::present(host_.variable(variable), values_, language);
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
