/*
 * Records exchanges with the device. link() wraps a device link in a Recording, whose send()
 * passes the call on, times it and builds a JSON record from the result and the frame link's last
 * frames. add() numbers and stores the record, then hands it to sent_ if that is set.
 */
#include "web/frame_log.h"

namespace qx::web {

std::string hex_text(const hart::Bytes& bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (std::uint8_t byte : bytes) {
        // The space goes before each byte but the first: 0x0A, 0xF3 gives "0A F3".
        if (!text.empty()) text += ' ';
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
    }
    return text;
}

class FrameLog::Recording final : public kernel::DeviceLink {
public:
    Recording(FrameLog& log, std::shared_ptr<kernel::DeviceLink> inner, std::shared_ptr<session::FrameLink> frames)
        : log_(log), inner_(std::move(inner)), frames_(std::move(frames)) {}

    kernel::SendResult send(kernel::DeviceExchange& exchange, int command, std::optional<int> transaction) override {
        auto start = std::chrono::steady_clock::now();
        kernel::SendResult result = inner_->send(exchange, command, transaction);
        auto took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start);
        // Status 0 without a response code also counts as unanswered: the reply stays empty, and
        // the frame link's last error is recorded instead.
        bool answered = result.status == 0 && result.response_code.has_value();
        log_.add({{"command", command},
                  {"transaction", transaction ? Json(*transaction) : Json(nullptr)},
                  {"request", hex_text(frames_->last_request())},
                  {"reply", answered ? hex_text(frames_->last_reply()) : ""},
                  {"response_code", answered ? Json(*result.response_code) : Json(nullptr)},
                  {"device_status", answered ? Json(result.device_status) : Json(nullptr)},
                  {"milliseconds", took.count()},
                  {"error", answered ? "" : frames_->last_error()}});
        return result;
    }

private:
    // Held by reference, so the log must outlive the links made from it.
    FrameLog& log_;
    std::shared_ptr<kernel::DeviceLink> inner_;
    std::shared_ptr<session::FrameLink> frames_;
};

std::shared_ptr<kernel::DeviceLink> FrameLog::link(std::shared_ptr<kernel::DeviceLink> inner,
                                                   std::shared_ptr<session::FrameLink> frames) {
    return std::make_shared<Recording>(*this, std::move(inner), std::move(frames));
}

void FrameLog::add(Json record) {
    {
        std::lock_guard lock(mutex_);
        // Numbers go on rising when old records are dropped: with kKept at 3, the fourth record
        // leaves 2, 3 and 4.
        record["number"] = ++count_;
        records_.push_back(record);
        if (records_.size() > kKept) records_.pop_front();
    }
    // Called after the lock is released, so the callback can call records() without blocking on
    // it.
    if (sent_) sent_(record);
}

Json FrameLog::records() const {
    std::lock_guard lock(mutex_);
    return Json(records_);
}

}  // namespace qx::web
