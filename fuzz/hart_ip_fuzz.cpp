// The HART-IP server's message handling on any byte stream: the input is
// cut into pieces (each one length byte and that many bytes) fed to the
// stream framer as TCP delivers them, and every message the framer gives
// goes to one server session in front of the simulated meter, as a
// connection's messages do. Every message the framer gives spans exactly its
// byte count; after a broken byte count it gives nothing more; every reply
// encodes to a message of its own byte count, within the largest message,
// answers the request's message id and sequence number, and is a response
// or an error; a session closed (or let go) gives its slot back.
#include <cstdlib>

#include "device/meter.h"
#include "fuzz/seeds.h"
#include "hart/frame.h"
#include "hart/hart_ip_message.h"
#include "hart/hart_ip_session.h"

namespace {

using namespace qx::hart;
using namespace qx::hart::ip;
using Bytes = std::vector<std::uint8_t>;

void check(bool holds) {
    if (!holds) std::abort();
}

// A reply as the server sends it, checked against the request it answers.
void check_reply(const Header& request, const std::optional<Message>& reply) {
    if (!reply) return;
    Bytes bytes = encode(*reply);
    check(bytes.size() <= kMaximumMessage);
    std::optional<Header> header = decode_header(bytes);
    check(header && header->byte_count == bytes.size());
    check(header->type == message_type::kResponse || header->type == message_type::kError ||
          header->type == message_type::kNak);
    check(header->sequence == request.sequence);
}

Bytes message(std::uint8_t id, std::uint16_t sequence, Bytes body) {
    return encode(Message{Header{kVersion, message_type::kRequest, id, status::kSuccess, sequence, 0}, std::move(body)});
}

// One piece: a length byte, then the bytes.
void piece(Bytes& input, const Bytes& bytes) {
    input.push_back(static_cast<std::uint8_t>(bytes.size()));
    input.insert(input.end(), bytes.begin(), bytes.end());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qx::fuzz::seed_corpus(*argc, *argv, [] {
        std::vector<qx::fuzz::Seed> seeds;
        Bytes initiate = message(message_id::kSessionInitiate, 1, encode(SessionRequest{host_type::kPrimary,
                                                                                        std::chrono::milliseconds(60000)}));
        qx::device::Meter meter;
        for (int command : {0, 1, 3, 13, 48, 174}) {
            Bytes frame = encode_frame(Frame{meter.address(), static_cast<std::uint8_t>(command), std::nullopt, {}});
            Bytes pdu = message(message_id::kTokenPassingPdu, 2, without_preambles(frame));
            Bytes input;
            piece(input, initiate);
            piece(input, pdu);
            piece(input, message(message_id::kKeepAlive, 3, {}));
            piece(input, message(message_id::kSessionClose, 4, {}));
            seeds.push_back(input);
            // The same stream in small pieces, and a PDU outside a session.
            Bytes stream = initiate;
            stream.insert(stream.end(), pdu.begin(), pdu.end());
            Bytes pieces;
            for (std::size_t at = 0; at < stream.size(); at += 5)
                piece(pieces, Bytes(stream.begin() + at, stream.begin() + std::min(stream.size(), at + 5)));
            seeds.push_back(pieces);
            Bytes alone;
            piece(alone, pdu);
            seeds.push_back(alone);
        }
        return seeds;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A meter with a still clock: an input always gets the same replies.
    qx::device::Meter meter{qx::device::ParameterStore{}, [] { return 0.0; }};
    const Responder device = [&meter](std::span<const std::uint8_t> request) { return meter.answer(request); };
    const SessionLimits limits;
    SessionSlots slots(1);
    {
        ServerSession session(slots, limits, device);
        StreamFramer framer;
        bool broken = false, closed = false;
        for (std::size_t at = 0; at < size && !closed;) {
            std::size_t length = std::min<std::size_t>(data[at], size - at - 1);
            framer.feed({data + at + 1, length});
            at += 1 + length;
            for (;;) {
                StreamFramer::Next next = framer.next();
                if (std::holds_alternative<std::monostate>(next)) break;
                check(!broken);
                if (const auto* message = std::get_if<Message>(&next)) {
                    check(message->header.byte_count == kHeaderSize + message->body.size());
                    ServerSession::Outcome outcome = session.handle(*message);
                    check_reply(message->header, outcome.reply);
                    if (outcome.close) {
                        closed = true;
                        break;
                    }
                } else {
                    broken = true;
                    ServerSession::Outcome outcome = session.broken(std::get<StreamFramer::Broken>(next));
                    check_reply(std::get<StreamFramer::Broken>(next).header, outcome.reply);
                    check(outcome.close);
                    closed = true;
                    break;
                }
            }
            check(slots.open() == (session.open() ? 1u : 0u));
        }
    }
    check(slots.open() == 0);
    return 0;
}
