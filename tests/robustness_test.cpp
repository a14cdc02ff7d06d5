// What a host must be able to rely on whatever it hands the module: text
// allocation that refuses impossible lengths, a UTF-8 decoder that accepts
// only text, a lock count that never goes below zero, and entry points that
// return an HRESULT whatever fails inside them.
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "host/classes.h"
#include "kernel/host.h"
#include "module/identity.h"
#include "platform/block_cache.h"
#include "platform/bstr.h"
#include "platform/library.h"
#include "platform/short_name.h"

namespace {

using qx::Bstr;
using qx::ComPtr;

TEST(TextAllocation, RefusesLengthsWhoseByteCountDoesNotFit) {
    for (unsigned length : {0xFFFFFFFFu, 0xFFFFFFFEu, 0x80000000u, 0x7FFFFFFDu}) {
        BSTR text = SysAllocStringLen(nullptr, length);
        EXPECT_EQ(text, nullptr) << std::hex << length;
        SysFreeString(text);
    }
    Bstr empty(std::u16string_view{});
    ASSERT_NE(empty.get(), nullptr);
    EXPECT_EQ(SysStringLen(empty.get()), 0u);
}

// Freed texts are handed out again for texts of their size class: each one
// handed out has room for its length, no two live texts share memory, and a
// text made without content is zeros whatever its block held before.
TEST(TextAllocation, ReusedBlocksHoldTheirWholeText) {
    auto allocate_all = [](char16_t fill) {
        std::vector<BSTR> texts;
        for (unsigned length = 0; length <= 160; ++length) {
            std::u16string content(length, fill);
            texts.push_back(SysAllocStringLen(reinterpret_cast<const OLECHAR*>(content.data()), length));
        }
        return texts;
    };
    for (BSTR text : allocate_all(u'a')) SysFreeString(text);
    auto texts = allocate_all(u'b');
    // Longest first, so that blocks freed by long texts go to short ones where a class would allow it.
    std::vector<BSTR> zeros;
    for (unsigned length = 160; length-- > 0;) zeros.push_back(SysAllocStringLen(nullptr, length));
    for (unsigned length = 0; length < texts.size(); ++length) {
        ASSERT_NE(texts[length], nullptr);
        EXPECT_GE(malloc_usable_size(reinterpret_cast<std::uint32_t*>(texts[length]) - 1), 4 + 2 * (length + 1));
        EXPECT_EQ(std::u16string_view(reinterpret_cast<const char16_t*>(texts[length]), length + 1),
                  std::u16string(length, u'b') + u'\0')
            << length;
    }
    for (BSTR text : zeros) {
        auto length = SysStringLen(text);
        EXPECT_EQ(std::u16string_view(reinterpret_cast<const char16_t*>(text), length + 1),
                  std::u16string(length + 1, u'\0'));
        SysFreeString(text);
    }
    for (BSTR text : texts) SysFreeString(text);
}

// A freed block comes back for the next block of its size class, whatever
// its size within the class, and never for another class; every block has
// room for the largest size of its class.
TEST(BlockCache, HandsAFreedBlockBackForItsSizeClassOnly) {
    if (qx::kAddressSanitizer) GTEST_SKIP() << "nothing is kept under AddressSanitizer";
    using Blocks = qx::BlockCache<struct TestBlocks, 64, 4>;
    void* block = Blocks::take(17);
    ASSERT_NE(block, nullptr);
    EXPECT_GE(malloc_usable_size(block), 32u);
    Blocks::give_back(block, 17);
    void* other_class = Blocks::take(33);
    EXPECT_NE(other_class, block);
    void* same_class = Blocks::take(32);
    EXPECT_EQ(same_class, block);
    Blocks::give_back(other_class, 33);
    Blocks::give_back(same_class, 32);
}

TEST(Utf8, DecodesWellFormedText) {
    const struct {
        std::string_view utf8;
        std::u16string_view utf16;
    } cases[] = {
        {"", u""},
        {"A\x7F", u"A\u007F"},
        {"\xC2\x80", u"\u0080"},
        {"\xDF\xBF", u"\u07FF"},
        {"\xE0\xA0\x80", u"\u0800"},
        {"\xED\x9F\xBF", u"\uD7FF"},
        {"\xEE\x80\x80", u"\uE000"},
        {"\xEF\xBF\xBF", u"\uFFFF"},
        {"\xF0\x90\x80\x80", u"\U00010000"},
        {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        {"Durchflussd\xC3\xA4mpfung \xE2\x82\xAC\xF0\x9F\x98\x80.", u"Durchflussd\u00E4mpfung \u20AC\U0001F600."},
        // Long texts, which are converted sixteen units at a time where all are ASCII: a
        // non-ASCII unit ending the first block, a pair across two blocks, one opening the second.
        {"Mass flow damping, in seconds: 0.2 to 99", u"Mass flow damping, in seconds: 0.2 to 99"},
        {"Totalizer 1 uni\xC3\xA4 followed by plain text", u"Totalizer 1 uni\u00E4 followed by plain text"},
        {"Sixteen units: \xF0\x9F\x98\x80 and a pair across", u"Sixteen units: \U0001F600 and a pair across"},
        {"exactly sixteen \xE2\x82\xAC then sixteen more \xE2\x82\xAC",
         u"exactly sixteen \u20AC then sixteen more \u20AC"},
        // All ASCII and longer than a name held in place.
        {"SENSCORIOLISPARAC0ORIG, SENSCORIOLISPARAC1ORIG and C2", u"SENSCORIOLISPARAC0ORIG, SENSCORIOLISPARAC1ORIG and C2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(qx::utf16(c.utf8), c.utf16);
        EXPECT_EQ(qx::utf8(c.utf16), c.utf8);
        // A name made from UTF-8, held in place or not, and its copies.
        auto name = qx::ShortName::from_utf8(c.utf8);
        EXPECT_EQ(name.view(), c.utf16);
        qx::ShortName copied(name);
        qx::ShortName moved(std::move(name));
        EXPECT_EQ(copied.view(), c.utf16);
        EXPECT_EQ(moved.view(), c.utf16);
    }
}

// A surrogate without its partner, which a BSTR may hold, stands for itself
// in three bytes, within a block of ASCII or at the end of a text.
TEST(Utf8, EncodesALoneSurrogateAsItself) {
    EXPECT_EQ(qx::utf8(u"fifteen units: \xD800 and then more text"), "fifteen units: \xED\xA0\x80 and then more text");
    EXPECT_EQ(qx::utf8(u"a low one last \xDC00"), "a low one last \xED\xB0\x80");
}

TEST(Utf8, RejectsEveryInvalidSequence) {
    const std::string_view invalid[] = {
        "\x80",              // continuation byte without a lead
        "\xC1\x88",          // overlong 'H'
        "\xC0\x80",          // overlong NUL
        "\xE0\x9F\xBF",      // overlong U+07FF
        "\xF0\x8F\xBF\xBF",  // overlong U+FFFF
        "\xED\xA0\x80",      // high surrogate
        "\xED\xBF\xBF",      // low surrogate
        "\xF4\x90\x80\x80",  // beyond U+10FFFF
        "\xF8\x88\x80\x80\x80",  // five-byte form
        "\xC3",              // cut short
        "\xE2\x82",          // cut short
        "\xC3\x28",          // continuation missing
    };
    for (auto text : invalid) {
        EXPECT_THROW(qx::utf16(std::string(text) + "MISTATELOCKING"), std::invalid_argument)
            << "bytes: " << ::testing::PrintToString(std::string(text));
        EXPECT_THROW(qx::ShortName::from_utf8(text), std::invalid_argument)
            << "bytes: " << ::testing::PrintToString(std::string(text));
    }
}

// Unlocks without a lock do not count against a later lock: the module
// stays loaded while that lock is held, through factories that come and go.
TEST(ServerLocks, UnmatchedUnlockLeavesNoLockMissing) {
    qx::system::Library module(QX_MODULE_FILE);
    auto get_class_object = module.function<HRESULT (*)(REFCLSID, REFIID, void**)>("DllGetClassObject");
    auto can_unload = module.function<HRESULT (*)()>("DllCanUnloadNow");
    ASSERT_TRUE(get_class_object && can_unload);
    auto factory = [&] {
        ComPtr<IClassFactory> made;
        EXPECT_EQ(get_class_object(qx::module::CLSID_KernelInformation, IID_IClassFactory,
                                   reinterpret_cast<void**>(made.put())),
                  S_OK);
        return made;
    };
    EXPECT_EQ(factory()->LockServer(FALSE), S_OK);
    EXPECT_EQ(factory()->LockServer(FALSE), S_OK);
    EXPECT_EQ(factory()->LockServer(TRUE), S_OK);
    EXPECT_EQ(can_unload(), S_FALSE) << "one lock is held";
    EXPECT_EQ(factory()->LockServer(FALSE), S_OK);
    EXPECT_EQ(can_unload(), S_OK);
}

// Registration against stores and folders it cannot use: each export
// returns a failure HRESULT and throws nothing.
class HostileRegistration : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("quorvex-hostile-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        for (const char* name : {"QUORVEX_REGISTRY", "XDG_DATA_HOME", "HOME", "TMPDIR"})
            if (const char* value = std::getenv(name)) saved_.emplace_back(name, value);
            else saved_.emplace_back(name, std::nullopt);
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_)
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        std::filesystem::remove_all(folder_);
    }

    // Calls each export `names` of `module_file`; each must fail with an HRESULT.
    static void expect_failure(const std::string& module_file, std::initializer_list<const char*> names) {
        qx::system::Library module(module_file);
        for (const char* name : names) {
            auto entry = module.function<HRESULT (*)()>(name);
            ASSERT_TRUE(entry) << name;
            HRESULT hr = S_OK;
            EXPECT_NO_THROW(hr = entry()) << name;
            EXPECT_TRUE(FAILED(hr)) << name;
        }
    }

    // A copy of the module file in a folder whose name is not UTF-8.
    std::string module_in_folder_named_no_text() const {
        auto folder = folder_ / "module-\x80";
        std::filesystem::create_directories(folder);
        auto file = folder / std::filesystem::path(QX_MODULE_FILE).filename();
        std::filesystem::copy_file(QX_MODULE_FILE, file);
        return file.string();
    }

    std::filesystem::path folder_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(HostileRegistration, StoreWithALineThatIsNotUtf8) {
    auto store = folder_ / "registry.txt";
    std::ofstream(store) << "CLSID\\\x80\t\tvalue\n";
    ::setenv("QUORVEX_REGISTRY", store.c_str(), 1);
    expect_failure(QX_MODULE_FILE, {"DllRegisterServer", "DllUnregisterServer"});
}

TEST_F(HostileRegistration, NoFolderForTheStore) {
    ::unsetenv("QUORVEX_REGISTRY");
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("HOME");
    ::setenv("TMPDIR", (folder_ / "absent").c_str(), 1);
    expect_failure(QX_MODULE_FILE, {"DllRegisterServer", "DllUnregisterServer"});
}

TEST_F(HostileRegistration, ModuleInAFolderWhoseNameIsNotUtf8) {
    ::setenv("QUORVEX_REGISTRY", (folder_ / "registry.txt").c_str(), 1);
    auto module_file = module_in_folder_named_no_text();
    expect_failure(module_file, {"DllRegisterServer"});

    qx::kernel::Host host(module_file);
    Bstr path;
    HRESULT hr = S_OK;
    EXPECT_NO_THROW(hr = host.information()->get_ServerPath(path.put()));
    EXPECT_TRUE(FAILED(hr));
    EXPECT_EQ(path.get(), nullptr);
}

// A class registered on one thread is not there for another, as COM's
// registrations belong to their apartment.
TEST(ClassTable, RegistrationsBelongToTheirThread) {
    qx::kernel::Host host;
    const CLSID& clsid = qx::host::HostClass<IItemRef>::clsid;
    ComPtr<IItemRef> here;
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IItemRef::iid, reinterpret_cast<void**>(here.put())),
              S_OK);
    HRESULT elsewhere = S_OK;
    std::thread([&] {
        IItemRef* object = nullptr;
        elsewhere = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IItemRef::iid,
                                     reinterpret_cast<void**>(&object));
        if (object) object->Release();
    }).join();
    EXPECT_EQ(elsewhere, REGDB_E_CLASSNOTREG);
}

// Two hosts, each on its own thread, register and compute every variable at
// the same time; each sees what a host alone sees, and keeps no reference.
TEST(ClassTable, TwoHostsOnTwoThreads) {
    auto values = [] {
        qx::kernel::Host host;
        host.register_all();
        std::vector<qx::kernel::VariableSnapshot> variables;
        for (const auto& name : host.names(qx::host::ItemKind::Variable)) variables.push_back(host.variable(name));
        EXPECT_TRUE(host.audit().empty());
        return variables;
    };
    auto alone = values();
    std::vector<qx::kernel::VariableSnapshot> first, second;
    std::thread one([&] { first = values(); }), two([&] { second = values(); });
    one.join();
    two.join();
    EXPECT_TRUE(first == alone);
    EXPECT_TRUE(second == alone);
}

// The library search paths a binary carries (RPATH, RUNPATH), as readelf shows them.
std::vector<std::string> search_paths(const std::string& file) {
    std::vector<std::string> paths;
    FILE* pipe = ::popen(("readelf -d '" + file + "'").c_str(), "r");
    if (!pipe) return {"(readelf did not run)"};
    char line[4096];
    while (std::fgets(line, sizeof line, pipe)) {
        std::string_view text(line);
        auto open = text.find("path: [");
        if (open == std::string_view::npos) continue;
        text.remove_prefix(open + 7);
        text = text.substr(0, text.find(']'));
        for (std::size_t start = 0; start <= text.size();) {
            auto end = std::min(text.find(':', start), text.size());
            paths.emplace_back(text.substr(start, end - start));
            start = end + 1;
        }
    }
    ::pclose(pipe);
    return paths;
}

// The module and the tool look for the runtime only beside themselves, so a
// copy elsewhere never reaches into the folder it was built in.
TEST(SearchPaths, OnlyRelativeToTheBinaryItself) {
    for (const std::string file : {QX_MODULE_FILE, QX_CLI_FILE}) {
        auto paths = search_paths(file);
        EXPECT_FALSE(paths.empty()) << file;
        for (const auto& path : paths) EXPECT_TRUE(path.starts_with("$ORIGIN")) << file << ": " << path;
    }
}

// A copy of the tool, the module and the runtime in another folder uses the
// module beside it, not the one in the folder they were built in.
TEST(SearchPaths, AnInstalledToolLoadsTheModuleBesideIt) {
    auto folder = std::filesystem::temp_directory_path() / ("quorvex-installed-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    folder = std::filesystem::canonical(folder);
    auto runtime = std::filesystem::path(QX_MODULE_FILE).parent_path() / "libqxcom.so";
    for (const std::filesystem::path file : {std::string(QX_CLI_FILE), std::string(QX_MODULE_FILE), runtime.string()})
        std::filesystem::copy_file(file, folder / file.filename());
    std::string printed;
    if (FILE* pipe = ::popen(("'" + (folder / "quorvex").string() + "' info").c_str(), "r")) {
        char line[4096];
        while (std::fgets(line, sizeof line, pipe)) printed += line;
        EXPECT_EQ(::pclose(pipe), 0) << printed;
    }
    std::filesystem::remove_all(folder);
    EXPECT_NE(printed.find("ServerPath: " + folder.string() + "\n"), std::string::npos) << printed;
}

}  // namespace
