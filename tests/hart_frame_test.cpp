// HART frames, short and long: the bytes of a request and a reply, round
// trips, and the rejection of every malformed frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "hart/frame.h"

namespace {

using namespace qx::hart;
using Bytes = std::vector<std::uint8_t>;

// The first address byte also carries two flags above the six bits of 0x31. With the default flags
// it goes out as 0xB1, which is 0x31 with 0x80 set, and the last field follows as three bytes,
// high byte first: 0A 17 C3.
const LongAddress kMeter{0x31, 0x28, 0x0A17C3};

TEST(HartFrame, RequestAndReplyBytes) {
    // Command 174 asking for parameter 1646, sub-index 1, from a primary master.
    Frame request{kMeter, 174, std::nullopt, {0x06, 0x6E, 0x01}};
    // Five preambles, the count used when none is given, then the delimiter, the five address
    // bytes, command 174 as 0xAE, the byte count 3 and the data. The parameter number goes high
    // byte first: 0x06 * 256 + 0x6E = 1646.
    Bytes expected = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x82, 0xB1, 0x28, 0x0A, 0x17, 0xC3, 0xAE, 0x03, 0x06, 0x6E, 0x01};
    std::uint8_t sum = 0;
    // The checksum is the XOR of everything after the preambles, so the sum starts at the
    // delimiter, index 5.
    for (std::size_t i = 5; i < expected.size(); ++i) sum ^= expected[i];
    expected.push_back(sum);
    EXPECT_EQ(encode_frame(request), expected);

    Frame reply{kMeter, 174, ReplyStatus{0, 0x40}, {0x06, 0x6E, 0x01}};
    // With two preambles the delimiter is at index 2, the long address at 3 to 7, the command at
    // 8, the byte count at 9 and the two status bytes at 10 and 11.
    Bytes bytes = encode_frame(reply, 2);
    EXPECT_EQ(bytes[2], kReplyDelimiter);
    EXPECT_EQ(bytes[9], 5);  // byte count: the status bytes and the data
    EXPECT_EQ(bytes[10], 0);
    EXPECT_EQ(bytes[11], 0x40);
}

TEST(HartFrame, ShortFrameCarriesThePollingAddress) {
    // Command 0 to polling address 3 from a primary master: 02 83 00 00 and the checksum.
    Bytes request = encode_frame({PollingAddress{3}, 0, std::nullopt, {}}, 2);
    // 0x83 is the polling address 3 with the primary master's bit 0x80. The two zero bytes leave
    // the XOR unchanged, so the checksum needs only the other two.
    EXPECT_EQ(request, (Bytes{0xFF, 0xFF, 0x02, 0x83, 0x00, 0x00, 0x02 ^ 0x83}));
    Frame reply{PollingAddress{3, false, true}, 0, ReplyStatus{0, 0}, {0xFE}};
    Bytes bytes = encode_frame(reply, 2);
    EXPECT_EQ(bytes[2], kShortReplyDelimiter);
    // 0x40 comes from the third field of the address and 3 from its number; the second field is
    // false, so 0x80 stays clear.
    EXPECT_EQ(bytes[3], 0x43);
    EXPECT_EQ(decode_frame(bytes), reply);
    // The master bit does not count towards which device is meant, but the number does, and a
    // polling address never equals a long one here, not even polling address 0.
    EXPECT_TRUE(same_device(PollingAddress{3, true}, PollingAddress{3, false}));
    EXPECT_FALSE(same_device(PollingAddress{3}, PollingAddress{4}));
    EXPECT_FALSE(same_device(PollingAddress{0}, kMeter));
}

TEST(HartFrame, RoundTripsFramesAtTheLimits) {
    // Each kind of address at its smallest and largest value. 0x3F and 63 fill the six bits left
    // beside the two flags, and the flags themselves take all four combinations across the list.
    const Address addresses[] = {kMeter, LongAddress{0x00, 0x00, 0x000000, false, false},
                                 LongAddress{0x3F, 0xFF, 0xFFFFFF, true, true}, PollingAddress{0, true, false},
                                 PollingAddress{63, false, true}};
    for (const Address& address : addresses) {
        // The byte count is one byte and includes the two status bytes of a reply, so 253 data
        // bytes are the most a reply can hold: 253 + 2 = 255.
        for (std::size_t length : {0u, 1u, 253u}) {
            Bytes data(length);
            // The data starts with 0xFF, the value of a preamble, so a decoder that skipped
            // preamble bytes beyond the delimiter would lose data.
            for (std::size_t i = 0; i < length; ++i) data[i] = static_cast<std::uint8_t>(255 - i);
            const Frame frames[] = {{address, 0, std::nullopt, data},
                                    {address, 255, std::nullopt, data},
                                    {address, 177, ReplyStatus{0xFF, 0xFF}, data}};
            for (const Frame& frame : frames) {
                // A Frame does not record its preambles, so the same frame must come back
                // whichever count it was sent with.
                for (int preambles : {2, 5, 20}) EXPECT_EQ(decode_frame(encode_frame(frame, preambles)), frame);
            }
        }
    }
}

TEST(HartFrame, RefusesToEncodeWhatNoFrameCarries) {
    // 256 data bytes do not fit the one-byte count. Neither do 254 in a reply, where the status
    // makes it 256. A single preamble is below the two that a frame needs.
    EXPECT_THROW(encode_frame({kMeter, 0, std::nullopt, Bytes(256)}), FrameError);
    EXPECT_THROW(encode_frame({kMeter, 0, ReplyStatus{}, Bytes(254)}), FrameError);
    EXPECT_THROW(encode_frame({kMeter, 0, std::nullopt, {}}, 1), FrameError);
}

TEST(HartFrame, RejectsMalformedFrames) {
    // The cases below index into this layout: preambles at 0 to 4, delimiter at 5, address at 6 to
    // 10, command at 11, byte count at 12 with the value 10 (two status and eight data bytes), and
    // the checksum last at 23.
    const Bytes good = encode_frame({kMeter, 175, ReplyStatus{0, 0}, {0x06, 0x6E, 0x01, 0xFB, 0x3F, 0x80, 0x00, 0x00}});
    ASSERT_NO_THROW(decode_frame(good));
    auto changed = [&](std::size_t at, std::uint8_t value) {
        Bytes b = good;
        b[at] = value;
        return b;
    };
    // Makes the checksum right again after a change, so that the frame has to be rejected for the
    // changed field and not for its checksum.
    auto with_checksum = [](Bytes b) {
        std::uint8_t sum = 0;
        for (std::size_t i = 5; i + 1 < b.size(); ++i) sum ^= b[i];
        b.back() = sum;
        return b;
    };
    Bytes longer = good;
    longer.push_back(0);
    Bytes status_only = encode_frame({kMeter, 38, ReplyStatus{0, 0}, {}});
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"wrong checksum", changed(good.size() - 1, good.back() ^ 0x01)},
        {"a data byte changed", changed(good.size() - 2, good[good.size() - 2] ^ 0x80)},
        {"byte count one too high", with_checksum(changed(12, 11))},
        {"byte count one too low", with_checksum(changed(12, 9))},
        {"a stray byte after the checksum", longer},
        {"one preamble", Bytes(good.begin() + 4, good.end())},
        {"no preamble", Bytes(good.begin() + 5, good.end())},
        {"short frame delimiter", with_checksum(changed(5, 0x06))},
        {"unknown delimiter", with_checksum(changed(5, 0x01))},
        {"reply with one status byte", with_checksum([&] {
             // Drops the second status byte and the checksum, sets the count to match the one byte
             // left, and appends a placeholder that with_checksum overwrites. Only the missing
             // status byte is then wrong.
             Bytes b(status_only.begin(), status_only.end() - 2);
             b[12] = 1;
             b.push_back(0);
             return b;
         }())},
        {"preambles only", Bytes(5, 0xFF)},
        {"nothing", Bytes()},
    };
    for (const auto& c : cases) EXPECT_THROW(decode_frame(c.bytes), FrameError) << c.what;
    // Every frame cut short.
    for (std::size_t length = 0; length < good.size(); ++length)
        EXPECT_THROW(decode_frame(std::span(good).first(length)), FrameError) << length;
}

// Random damage to a frame either is rejected or leaves a frame that encodes
// back to the same bytes; under the sanitizers this also shows the decoder
// reads nothing outside its input.
TEST(HartFrame, DecodesOnlyWhatEncodesBack) {
    const Bytes good = encode_frame({kMeter, 3, ReplyStatus{0, 0}, Bytes(24, 0x5A)});
    // A fixed seed, so the generator yields the same sequence on every run and a failure can be
    // repeated.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    int decoded = 0;
    auto fix_checksum = [](Bytes& b) {
        std::uint8_t sum = 0;
        for (std::size_t i = 5; i + 1 < b.size(); ++i) sum ^= b[i];
        b.back() = sum;
    };
    for (int round = 0; round < 5000; ++round) {
        Bytes b = good;
        std::uniform_int_distribution<std::size_t> position(0, b.size() - 1);
        switch (round % 3) {
            case 0:  // cut short
                // The position is at most size - 1, so at least one byte goes, and position 0
                // leaves an empty input.
                b.resize(position(random));
                break;
            case 1:  // one byte changed
                b[position(random)] = static_cast<std::uint8_t>(byte(random));
                break;
            case 2:  // one byte after the preambles changed, with a checksum to match
                // Positions 0 to 4 are moved up to 5, so the delimiter is hit more often than
                // other bytes. When the checksum itself is drawn, fix_checksum restores it and the
                // frame is good again.
                b[std::max<std::size_t>(5, position(random))] = static_cast<std::uint8_t>(byte(random));
                fix_checksum(b);
                break;
        }
        try {
            Frame frame = decode_frame(b);
            // The frame does not hold its preamble count, so it is counted from the input to
            // encode with the same number. The loop ends at the delimiter, which is not 0xFF in a
            // frame that decoded.
            std::size_t preambles = 0;
            while (b[preambles] == 0xFF) ++preambles;
            EXPECT_EQ(encode_frame(frame, static_cast<int>(preambles)), b);
            ++decoded;
        } catch (const FrameError&) {
        }
    }
    // Without this the test would also pass if the decoder rejected every input.
    EXPECT_GT(decoded, 0);
}

}  // namespace
