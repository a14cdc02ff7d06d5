#include "cli/device_links.h"

#include <algorithm>
#include <cstdio>

namespace qx::cli {
namespace {

// The read operation of the module's command records.
constexpr LONG kRead = 0;

}  // namespace

std::string frame_hex(const hart::Bytes& frame) {
    auto delimiter = std::find_if(frame.begin(), frame.end(), [](std::uint8_t byte) { return byte != 0xFF; });
    std::string text;
    for (auto byte = delimiter; byte != frame.end(); ++byte) {
        char pair[4];
        std::snprintf(pair, sizeof pair, "%02X", *byte);
        if (!text.empty()) text += ' ';
        text += pair;
    }
    return text;
}

TraceLink::TraceLink(std::shared_ptr<session::FrameLink> link, std::ostream& out)
    : link_(std::move(link)), out_(out) {}

kernel::SendResult TraceLink::send(kernel::DeviceExchange& exchange, int command, std::optional<int> transaction) {
    kernel::SendResult result = link_->send(exchange, command, transaction);
    if (!link_->last_request().empty()) out_ << "> " << frame_hex(link_->last_request()) << '\n';
    if (!link_->last_reply().empty()) out_ << "< " << frame_hex(link_->last_reply()) << '\n';
    out_.flush();
    return result;
}

std::shared_ptr<device::Meter> meter_from_state(const std::filesystem::path& file) {
    std::error_code error;
    if (std::filesystem::symlink_status(file, error).type() == std::filesystem::file_type::not_found) {
        device::ParameterStore defaults;
        defaults.save(file);
        return std::make_shared<device::Meter>(std::move(defaults));
    }
    return std::make_shared<device::Meter>(device::ParameterStore::load(file));
}

StateFileLink::StateFileLink(std::shared_ptr<kernel::DeviceLink> inner, std::shared_ptr<device::Meter> meter,
                             std::filesystem::path file)
    : inner_(std::move(inner)), meter_(std::move(meter)), file_(std::move(file)) {}

kernel::SendResult StateFileLink::send(kernel::DeviceExchange& exchange, int command,
                                       std::optional<int> transaction) {
    kernel::SendResult result = inner_->send(exchange, command, transaction);
    auto layout = exchange.command();
    bool changes = layout && layout->operation.value_or(kRead) != kRead;
    if (changes && result.response_code && session::accepted(*layout, *result.response_code)) meter_->store().save(file_);
    return result;
}

}  // namespace qx::cli
