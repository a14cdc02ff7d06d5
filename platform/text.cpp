#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "platform/bstr.h"

namespace qx {

// Well-formed UTF-8 only: a lead byte, as many continuation bytes as it
// announces, and a code point in the range its length encodes that is neither
// overlong, a surrogate nor beyond U+10FFFF.
std::u16string utf16(std::string_view utf8) {
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};  // by continuation bytes
    // At most one UTF-16 unit per byte; ASCII, the common case, is copied
    // one byte to one unit.
    std::u16string out(utf8.size(), u'\0');
    std::size_t length = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte < 0x80) {
            out[length++] = byte;
            ++i;
            continue;
        }
        int extra = byte >= 0xF8 ? -1 : byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= utf8.size())
            throw std::invalid_argument("invalid UTF-8");
        char32_t code = byte & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) throw std::invalid_argument("invalid UTF-8");
            code = (code << 6) | (next & 0x3F);
        }
        if (code < kSmallest[extra] || (code >= 0xD800 && code < 0xE000) || code > 0x10FFFF)
            throw std::invalid_argument("invalid UTF-8");
        i += extra + 1;
        if (code >= 0x10000) {
            code -= 0x10000;
            out[length++] = static_cast<char16_t>(0xD800 + (code >> 10));
            out[length++] = static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            out[length++] = static_cast<char16_t>(code);
        }
    }
    out.resize(length);
    return out;
}

namespace {

// The code point at `at`, which moves past it: a surrogate pair, or any other
// single unit (a lone surrogate stands for itself).
char32_t code_point(std::u16string_view text, std::size_t& at) {
    char32_t code = text[at++];
    if (code >= 0xD800 && code < 0xDC00 && at < text.size() && text[at] >= 0xDC00 && text[at] < 0xE000)
        code = 0x10000 + ((code - 0xD800) << 10) + (text[at++] - 0xDC00);
    return code;
}

std::size_t utf8_length(char32_t code) { return code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4; }

// Units are looked at a block at a time where a text is long enough. A
// block is narrowed through local arrays: a char store may alias the text,
// and only with locals does the compiler vectorise the loop.
constexpr std::size_t kBlock = 16;

// Whether every unit of `text` is ASCII.
bool ascii(std::u16string_view text) {
    char16_t any = 0;
    for (char16_t unit : text) any |= unit;
    return any < 0x80;
}

// Writes the kBlock ASCII units at `units` to `out`, a byte each.
void narrow_block(const char16_t* units, char* out) {
    char16_t block[kBlock];
    std::memcpy(block, units, sizeof block);
    char bytes[kBlock];
    for (std::size_t k = 0; k < kBlock; ++k) bytes[k] = static_cast<char>(block[k]);
    std::memcpy(out, bytes, sizeof bytes);
}

// Walks `utf16` in order: each block of kBlock ASCII units goes whole to
// `ascii_block_at(at)`, every other code point to `code_point_of(code)`.
template <class AsciiBlock, class CodePoint>
void walk(std::u16string_view utf16, AsciiBlock&& ascii_block_at, CodePoint&& code_point_of) {
    for (std::size_t at = 0; at < utf16.size();) {
        std::size_t end = utf16.size();
        if (end - at >= kBlock) {
            if (ascii(utf16.substr(at, kBlock))) {
                ascii_block_at(at);
                at += kBlock;
                continue;
            }
            end = at + kBlock;  // this block unit by unit
        }
        while (at < end) code_point_of(code_point(utf16, at));
    }
}

}  // namespace

std::string utf8(std::u16string_view utf16) {
    if (ascii(utf16)) return std::string(utf16.begin(), utf16.end());  // as names are: a byte per unit
    std::string out;
    append_utf8(out, utf16);
    return out;
}

void append_utf8(std::string& out, std::u16string_view utf16) {
    if (ascii(utf16)) {  // as names are: a byte per unit, in one pass
        std::size_t start = out.size();
        out.resize(start + utf16.size());
        char* next = out.data() + start;
        std::size_t at = 0;
        for (; utf16.size() - at >= kBlock; at += kBlock) narrow_block(utf16.data() + at, next + at);
        for (; at < utf16.size(); ++at) next[at] = static_cast<char>(utf16[at]);
        return;
    }
    // Measured before it is written: one allocation at most, none for a short
    // text or where `out` has room.
    std::size_t length = 0;
    walk(utf16, [&](std::size_t) { length += kBlock; }, [&](char32_t code) { length += utf8_length(code); });
    std::size_t start = out.size();
    out.resize(start + length);
    static constexpr unsigned char kLead[] = {0, 0, 0xC0, 0xE0, 0xF0};  // by length
    char* next = out.data() + start;
    walk(
        utf16,
        [&](std::size_t at) {
            narrow_block(utf16.data() + at, next);
            next += kBlock;
        },
        [&](char32_t code) {
            std::size_t bytes = utf8_length(code);
            for (std::size_t k = bytes - 1; k > 0; --k, code >>= 6) next[k] = static_cast<char>(0x80 | (code & 0x3F));
            next[0] = static_cast<char>(kLead[bytes] | code);
            next += bytes;
        });
}

}  // namespace qx
