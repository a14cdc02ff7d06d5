// The simulated meter answering any sequence of requests, each on a fresh
// meter so that an input replays alone: a meter made from a store put back
// to the parameters as delivered, which assigns one array in place rather
// than building a store. The input is a list of requests,
// each one length byte and that many bytes; a request whose first byte is
// even goes to the meter as raw bytes, one whose first byte is odd is the
// command (second byte) and data (the rest) of a well-formed request frame
// to the meter. The meter stays silent or replies with one reply frame to
// itself that carries the request's command.
#include <cstdlib>

#include "device/access_codes.h"
#include "hart/data_codec.h"
#include "hart/frame.h"
#include "device/meter.h"
#include "fuzz/seeds.h"

namespace {

using namespace qx::device;
using namespace qx::hart;

using Bytes = std::vector<std::uint8_t>;

// A clock that stands still, so that an input always gives the same replies.
double no_time() { return 0; }

// The meter's parameters as delivered, made once and copied into each meter.
const ParameterStore& delivered() {
    static const ParameterStore store;
    return store;
}

Bytes framed(std::uint8_t command, Bytes data) {
    Bytes request{1, command};
    request.insert(request.end(), data.begin(), data.end());
    return request;
}

Bytes index_bytes(std::uint16_t index) {
    return {static_cast<std::uint8_t>(index >> 8), static_cast<std::uint8_t>(index), 1};
}

// Writing the access code with `code`: the request that unlocks the meter.
Bytes unlock(int code) {
    const FieldShape shape{VariableShape{kFloat, 0}};
    const FieldValue value = static_cast<double>(code);
    Bytes data = index_bytes(1646);
    data.push_back(251);
    const Bytes number = encode_fields(std::span(&shape, 1), std::span(&value, 1));
    data.insert(data.end(), number.begin(), number.end());
    return framed(175, data);
}

void append(qx::fuzz::Seed& input, const Bytes& request) {
    input.push_back(static_cast<std::uint8_t>(request.size()));
    input.insert(input.end(), request.begin(), request.end());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qx::fuzz::seed_corpus(*argc, *argv, [] {
        std::vector<qx::fuzz::Seed> seeds;
        const Meter meter(delivered(), no_time);
        for (int command = 0; command < 256; ++command) {
            qx::fuzz::Seed input;
            append(input, framed(static_cast<std::uint8_t>(command), {}));
            seeds.push_back(input);
        }
        for (std::uint16_t index : {1, 100, 1646, 1647, 2000}) {
            qx::fuzz::Seed input;
            append(input, unlock(kServiceAccessCode));
            append(input, framed(174, index_bytes(index)));
            append(input, framed(175, index_bytes(index)));
            seeds.push_back(input);
        }
        qx::fuzz::Seed raw;
        Bytes request = encode_frame({meter.address(), 0, std::nullopt, {}});
        request.insert(request.begin(), 0);  // even: sent as it is
        append(raw, request);
        seeds.push_back(raw);
        return seeds;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ParameterStore scratch = delivered();
    scratch = delivered();
    Meter meter(std::move(scratch), no_time);
    for (std::size_t at = 0; at < size;) {
        const std::size_t length = std::min<std::size_t>(data[at], size - at - 1);
        std::span<const std::uint8_t> request(data + at + 1, length);
        at += 1 + length;
        if (request.empty()) continue;
        Bytes bytes;
        if (request[0] % 2 == 0) {
            bytes.assign(request.begin() + 1, request.end());
        } else if (request.size() >= 2) {
            bytes = encode_frame({meter.address(), request[1], std::nullopt, Bytes(request.begin() + 2, request.end())});
        } else {
            continue;
        }
        const auto reply = meter.answer(bytes);
        if (!reply) continue;
        const Frame answered = decode_frame(*reply);
        if (!answered.status || !same_device(answered.address, meter.address()) ||
            answered.command != decode_frame(bytes).command)
            std::abort();
    }
    scratch = std::move(meter.store());
    return 0;
}
