#include "web/frame_log.h"

namespace qx::web {

std::string hex_text(const hart::Bytes& bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (std::uint8_t byte : bytes) {
        if (!text.empty()) text += ' ';
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
    }
    return text;
}

FrameLog::FrameLog(std::shared_ptr<kernel::DeviceLink> inner, std::shared_ptr<session::FrameLink> frames,
                   std::function<void(const Json&)> sent)
    : inner_(std::move(inner)), frames_(std::move(frames)), sent_(std::move(sent)) {}

kernel::SendResult FrameLog::send(kernel::DeviceExchange& exchange, int command, std::optional<int> transaction) {
    auto start = std::chrono::steady_clock::now();
    kernel::SendResult result = inner_->send(exchange, command, transaction);
    auto took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start);
    bool answered = result.status == 0 && result.response_code.has_value();
    Json record = {{"command", command},
                   {"transaction", transaction ? Json(*transaction) : Json(nullptr)},
                   {"request", hex_text(frames_->last_request())},
                   {"reply", answered ? hex_text(frames_->last_reply()) : ""},
                   {"response_code", answered ? Json(*result.response_code) : Json(nullptr)},
                   {"device_status", answered ? Json(result.device_status) : Json(nullptr)},
                   {"milliseconds", took.count()},
                   {"error", answered ? "" : frames_->last_error()}};
    {
        std::lock_guard lock(mutex_);
        record["number"] = ++count_;
        records_.push_back(record);
        if (records_.size() > kKept) records_.pop_front();
    }
    if (sent_) sent_(record);
    return result;
}

Json FrameLog::records() const {
    std::lock_guard lock(mutex_);
    return Json(records_);
}

}  // namespace qx::web
