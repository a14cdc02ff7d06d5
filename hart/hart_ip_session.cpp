#include "hart/hart_ip_session.h"

#include <algorithm>

#include "hart/frame.h"

namespace qx::hart::ip {
namespace {

Message reply_to(const Header& request, std::uint8_t type, std::uint8_t status, std::vector<std::uint8_t> body = {}) {
    Header header{kVersion, type, request.id, status, request.sequence, kHeaderSize};
    return Message{header, std::move(body)};
}

ServerSession::Outcome refuse(const Header& request, std::uint8_t status, bool close = false) {
    return {reply_to(request, message_type::kNak, status), close};
}

}  // namespace

bool SessionSlots::take() {
    if (open_ >= limit_) return false;
    ++open_;
    return true;
}

void SessionSlots::give_back() {
    if (open_ > 0) --open_;
}

ServerSession::ServerSession(SessionSlots& slots, const SessionLimits& limits, const Responder& device)
    : slots_(slots), limits_(limits), device_(device), inactivity_(limits.longest) {}

ServerSession::~ServerSession() { close_session(); }

void ServerSession::close_session() {
    if (open_) slots_.give_back();
    open_ = false;
}

ServerSession::Outcome ServerSession::handle(const Message& request) {
    const Header& h = request.header;
    if (h.version != kVersion) return refuse(h, status::kVersionNotSupported);
    if (h.type != message_type::kRequest) return refuse(h, status::kNotImplemented);
    switch (h.id) {
        case message_id::kSessionInitiate: return initiate(request);
        case message_id::kSessionClose:
            if (!open_) return refuse(h, status::kAccessRestricted);
            close_session();
            return {reply_to(h, message_type::kResponse, status::kSuccess), true};
        case message_id::kKeepAlive:
            if (!open_) return refuse(h, status::kAccessRestricted);
            return {reply_to(h, message_type::kResponse, status::kSuccess), false};
        case message_id::kTokenPassingPdu: return pass_through(request);
        default: return refuse(h, status::kNotImplemented);
    }
}

ServerSession::Outcome ServerSession::broken(const StreamFramer::Broken& broken) {
    return refuse(broken.header, broken.status, true);
}

ServerSession::Outcome ServerSession::initiate(const Message& request) {
    const Header& h = request.header;
    auto asked = decode_session_request(request.body);
    if (!asked) return refuse(h, status::kTooFewDataBytes);
    if (asked->host != host_type::kPrimary && asked->host != host_type::kSecondary)
        return {reply_to(h, message_type::kResponse, status::kInvalidSelection), false};
    if (!open_ && !slots_.take()) return {reply_to(h, message_type::kResponse, status::kSessionsInUse), true};
    open_ = true;
    inactivity_ = std::clamp(asked->inactivity, limits_.shortest, limits_.longest);
    std::uint8_t code = inactivity_ == asked->inactivity ? status::kSuccess : status::kSetToNearestValue;
    return {reply_to(h, message_type::kResponse, code, encode(SessionRequest{asked->host, inactivity_})), false};
}

ServerSession::Outcome ServerSession::pass_through(const Message& request) {
    const Header& h = request.header;
    if (!open_) return refuse(h, status::kAccessRestricted);
    if (request.body.empty()) return refuse(h, status::kTooFewDataBytes);
    auto reply = device_(with_preambles(without_preambles(request.body), kDefaultPreambles));
    if (!reply) return {};
    return {reply_to(h, message_type::kResponse, status::kSuccess, without_preambles(*reply)), false};
}

}  // namespace qx::hart::ip
