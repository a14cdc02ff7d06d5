// BinaryShift on any value and any count. The input: one byte picking the
// value's kind, the count (4 bytes), then the value's bytes (UTF-16
// code units for a text). A shift of one of the three integer kinds keeps the
// kind and agrees with the opposite shift by the negated count; any other
// kind is refused unless the count is 0, which copies the value.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "fuzz/seeds.h"
#include "methods/bit_shift.h"
#include "platform/com_ptr.h"

namespace {

constexpr VARTYPE kKinds[] = {VT_UI1, VT_I2, VT_I4, VT_R4, VT_R8, VT_EMPTY, VT_NULL, VT_BSTR, VT_BOOL, VT_ERROR};
constexpr std::size_t kHeaderSize = 1 + sizeof(LONG);

bool integer(VARTYPE kind) { return kind == VT_UI1 || kind == VT_I2 || kind == VT_I4; }

// The shifted value, or nothing when the shift was refused.
std::optional<qx::Variant> shifted(qx::Variant (*shift)(const VARIANT&, LONG), const VARIANT& value, LONG count) {
    try {
        return shift(value, count);
    } catch (const qx::ComError& error) {
        if (error.code != E_INVALIDARG) std::abort();
        return std::nullopt;
    }
}

bool same(const VARIANT& a, const VARIANT& b) {
    if (a.vt != b.vt) return false;
    switch (a.vt) {
        case VT_UI1: return a.bVal == b.bVal;
        case VT_I2: return a.iVal == b.iVal;
        case VT_I4: return a.lVal == b.lVal;
        default: return true;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qx::fuzz::seed_corpus(*argc, *argv, [] {
        std::vector<qx::fuzz::Seed> seeds;
        for (std::uint8_t kind = 0; kind < std::size(kKinds); ++kind)
            for (LONG count : {0, 1, 7, 8, 15, 16, 31, 32, 33, -1, -8, -32, 0x7FFFFFFF, -0x7FFFFFFF - 1}) {
                qx::fuzz::Seed seed{kind};
                seed.resize(kHeaderSize + 8, 0xA5);
                std::memcpy(seed.data() + 1, &count, sizeof count);
                seeds.push_back(seed);
            }
        return seeds;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kHeaderSize) return 0;
    qx::Variant value;
    VARIANT& v = *value.get();
    v.vt = kKinds[data[0] % std::size(kKinds)];
    LONG count;
    std::memcpy(&count, data + 1, sizeof count);
    const std::uint8_t* bytes = data + kHeaderSize;
    const std::size_t length = size - kHeaderSize;
    if (v.vt == VT_BSTR) {
        std::u16string text(length / 2, u'\0');
        std::memcpy(text.data(), bytes, text.size() * 2);
        v.bstrVal = SysAllocStringLen(text.data(), static_cast<unsigned>(text.size()));
        if (!v.bstrVal) return 0;
    } else {
        std::memcpy(&v.dblVal, bytes, std::min(length, sizeof v.dblVal));
    }

    const auto left = shifted(qx::methods::lshift, v, count);
    const auto right = shifted(qx::methods::rshift, v, count);
    if (left.has_value() != (integer(v.vt) || count == 0) || right.has_value() != left.has_value()) std::abort();
    if (!left) return 0;
    if (left->ref().vt != v.vt || right->ref().vt != v.vt) std::abort();
    if (count == 0 && !(same(left->ref(), v) && same(right->ref(), v))) std::abort();
    if (count != -0x7FFFFFFF - 1) {
        const auto reversed = shifted(qx::methods::rshift, v, -count);
        if (!reversed || !same(reversed->ref(), left->ref())) std::abort();
    }
    return 0;
}
