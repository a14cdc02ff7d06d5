// The HART frame codec on any bytes: decoding reads only the bytes it is
// given and either gives one frame or throws FrameError, and a frame that
// decodes encodes back to bytes that decode to the same frame.
#include <cstdlib>

#include "hart/frame.h"
#include "fuzz/seeds.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qx::fuzz::seed_corpus(*argc, *argv, [] {
        using namespace qx::hart;
        std::vector<qx::fuzz::Seed> seeds;
        const LongAddress address{0x1A, 0x2B, 0x123456, true, false};
        for (int command : {0, 1, 3, 11, 38, 48, 128, 130, 174, 175, 255}) {
            const Frame request{address, static_cast<std::uint8_t>(command), std::nullopt, {}};
            seeds.push_back(encode_frame(request));
            Frame reply = request;
            reply.status = ReplyStatus{0, 0x40};
            reply.data = {1, 2, 3, 4};
            seeds.push_back(encode_frame(reply, 2));
        }
        return seeds;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qx::hart;
    Frame frame;
    try {
        frame = decode_frame({data, size});
    } catch (const FrameError&) {
        return 0;
    }
    if (decode_frame(encode_frame(frame)) != frame) std::abort();
    return 0;
}
