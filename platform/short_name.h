// A name held inside its owner up to kInlineUnits UTF-16 units, which every
// catalog name fits, and on the heap only beyond: the names that travel with
// every request cost no allocation.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "platform/bstr.h"

namespace qx {

class ShortName {
public:
    static constexpr std::size_t kInlineUnits = 48;

    explicit ShortName(std::u16string_view name) : size_(name.size()) {
        if (inline_held())
            std::copy(name.begin(), name.end(), units_.begin());
        else
            longer_ = name;
    }
    // The UTF-16 of `utf8`; throws std::invalid_argument where it is not UTF-8.
    static ShortName from_utf8(std::string_view utf8) {
        bool ascii = std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        if (!ascii || utf8.size() > kInlineUnits) return ShortName(utf16(utf8));
        ShortName name;
        name.size_ = utf8.size();
        std::transform(utf8.begin(), utf8.end(), name.units_.begin(),
                       [](char c) { return static_cast<char16_t>(static_cast<unsigned char>(c)); });
        return name;
    }
    // Copies only the units in use.
    ShortName(const ShortName& other) : ShortName(other.view()) {}
    ShortName(ShortName&& other) noexcept : size_(other.size_), longer_(std::move(other.longer_)) {
        if (inline_held()) std::copy_n(other.units_.begin(), size_, units_.begin());
    }
    ShortName& operator=(const ShortName&) = delete;
    ShortName& operator=(ShortName&&) = delete;

    std::u16string_view view() const {
        return inline_held() ? std::u16string_view(units_.data(), size_) : std::u16string_view(longer_);
    }
    operator std::u16string_view() const { return view(); }

private:
    ShortName() = default;
    bool inline_held() const { return size_ <= kInlineUnits; }

    std::size_t size_ = 0;
    std::array<char16_t, kInlineUnits> units_;  // only the first size_ are in use
    std::u16string longer_;
};

}  // namespace qx
