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

std::string utf8(std::u16string_view utf16) {
    // At most three bytes per unit (a surrogate pair, two units, makes four).
    std::string out;
    out.reserve(3 * utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t code = utf16[i];
        if (code < 0x80) {
            out += static_cast<char>(code);
            continue;
        }
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] < 0xE000)
            code = 0x10000 + ((code - 0xD800) << 10) + (utf16[++i] - 0xDC00);
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

}  // namespace qx
