// Grouped checks for the Windows test programs: each group prints one PASS or
// FAIL line, preceded by one line per failed check; a failed COM call or a
// failure of the reference host ends its group.
#pragma once

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "platform/com_ptr.h"

namespace qx::windows_test {

inline std::string utf8(std::wstring_view text) {
    auto length = static_cast<int>(text.size());
    int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, out.data(), size, nullptr, nullptr);
    return out;
}

// A command-line argument, in the process's code page.
inline std::wstring wide(const char* text) {
    int size = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, out.data(), size);
    out.resize(out.size() - 1);  // the terminating zero
    return out;
}

inline std::wstring text(BSTR value) { return value ? std::wstring(value, SysStringLen(value)) : std::wstring(); }

class Checks {
public:
    explicit Checks(const char* program) : program_(program) {}

    template <class Body>
    void group(const char* name, Body&& body) {
        int before = failures_;
        try {
            body();
        } catch (const ComError& error) {
            char code[16];
            std::snprintf(code, sizeof code, "%08lX", static_cast<unsigned long>(error.code));
            fail(std::string("a call failed with HRESULT 0x") + code);
        } catch (const std::exception& error) {
            fail(error.what());
        }
        bool passed = failures_ == before;
        std::printf("%s %s\n", passed ? "PASS" : "FAIL", name);
        failed_groups_ += !passed;
        ++groups_;
    }

    void expect(bool ok, const std::string& what) {
        if (!ok) fail(what);
    }
    void same(const std::wstring& actual, const std::wstring& expected, const std::string& what) {
        if (actual != expected) fail(what + ": got \"" + utf8(actual) + "\", expected \"" + utf8(expected) + "\"");
    }
    void same(const std::string& actual, const std::string& expected, const std::string& what) {
        if (actual != expected) fail(what + ": got \"" + actual + "\", expected \"" + expected + "\"");
    }
    void same(long long actual, long long expected, const std::string& what) {
        if (actual != expected)
            fail(what + ": got " + std::to_string(actual) + ", expected " + std::to_string(expected));
    }

    // The last line of the program's output, and its exit code.
    int summary() const {
        std::printf("%s: %s (%d of %d groups failed)\n", program_, failed_groups_ ? "FAIL" : "PASS", failed_groups_,
                    groups_);
        return failed_groups_ ? 1 : 0;
    }

private:
    void fail(const std::string& what) {
        std::printf("  - %s\n", what.c_str());
        ++failures_;
    }

    const char* program_;
    int failures_ = 0;
    int groups_ = 0;
    int failed_groups_ = 0;
};

}  // namespace qx::windows_test
