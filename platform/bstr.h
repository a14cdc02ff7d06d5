// Owned BSTR and VARIANT values.
#pragma once

#include <new>
#include <string>
#include <string_view>
#include <utility>

#include "platform/com.h"

namespace qx {

// Every text the system allocates is made here: an allocation that fails
// throws std::bad_alloc, which the module's boundary turns into E_OUTOFMEMORY,
// so no operation hands on a missing text as if it had succeeded.
class Bstr {
public:
    Bstr() = default;
    explicit Bstr(std::u16string_view text)
        : text_(SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()), static_cast<unsigned>(text.size()))) {
        if (!text_) throw std::bad_alloc();
    }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    Bstr(Bstr&& other) noexcept : text_(std::exchange(other.text_, nullptr)) {}
    Bstr& operator=(Bstr&& other) noexcept {
        std::swap(text_, other.text_);
        return *this;
    }
    // Most Bstrs hold nothing (an InText passing a text in place, say): they
    // skip the call into the runtime.
    ~Bstr() {
        if (text_) SysFreeString(text_);
    }

    BSTR get() const { return text_; }
    BSTR* put() {
        if (text_) SysFreeString(std::exchange(text_, nullptr));
        return &text_;
    }
    BSTR detach() { return std::exchange(text_, nullptr); }
    std::u16string_view view() const { return view_of(text_); }

    static std::u16string_view view_of(BSTR text) {
        return text ? std::u16string_view(reinterpret_cast<const char16_t*>(text), SysStringLen(text))
                    : std::u16string_view();
    }

private:
    BSTR text_ = nullptr;
};

class Variant {
public:
    Variant() { VariantInit(&value_); }
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;
    ~Variant() { VariantClear(&value_); }

    static Variant of_i2(SHORT v) {
        Variant result;
        result.value_.vt = VT_I2;
        result.value_.iVal = v;
        return result;
    }
    Variant(Variant&& other) noexcept : value_(other.value_) { VariantInit(&other.value_); }

    VARIANT* get() { return &value_; }
    const VARIANT& ref() const { return value_; }

private:
    VARIANT value_;
};

// UTF-8 <-> UTF-16 for the edges of the system (command line, JSON, files).
std::u16string utf16(std::string_view utf8);
std::string utf8(std::u16string_view utf16);
// Appends the UTF-8 of `utf16` to `out`, growing it once.
void append_utf8(std::string& out, std::u16string_view utf16);

}  // namespace qx
