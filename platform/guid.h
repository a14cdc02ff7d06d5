// Compile-time GUIDs written in their registry form, so every identifier is
// fixed in exactly one place and reads like the type library declares it.
#pragma once

#include "platform/com.h"

namespace qx {

namespace detail {
constexpr unsigned hex_digit(char c) {
    return c >= '0' && c <= '9'   ? static_cast<unsigned>(c - '0')
           : c >= 'a' && c <= 'f' ? static_cast<unsigned>(c - 'a' + 10)
           : c >= 'A' && c <= 'F' ? static_cast<unsigned>(c - 'A' + 10)
                                  : throw "invalid hex digit in GUID";
}
constexpr unsigned long long hex_field(const char* text, int digits) {
    unsigned long long value = 0;
    for (int i = 0; i < digits; ++i) value = value * 16 + hex_digit(text[i]);
    return value;
}
}  // namespace detail

// "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx"
constexpr GUID make_guid(const char (&text)[37]) {
    if (text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-') throw "malformed GUID";
    GUID guid{};
    guid.Data1 = static_cast<decltype(guid.Data1)>(detail::hex_field(text, 8));
    guid.Data2 = static_cast<decltype(guid.Data2)>(detail::hex_field(text + 9, 4));
    guid.Data3 = static_cast<decltype(guid.Data3)>(detail::hex_field(text + 14, 4));
    guid.Data4[0] = static_cast<unsigned char>(detail::hex_field(text + 19, 2));
    guid.Data4[1] = static_cast<unsigned char>(detail::hex_field(text + 21, 2));
    for (int i = 0; i < 6; ++i) guid.Data4[2 + i] = static_cast<unsigned char>(detail::hex_field(text + 24 + 2 * i, 2));
    return guid;
}

}  // namespace qx
