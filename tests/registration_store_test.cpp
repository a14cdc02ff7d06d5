// The registration store on this platform: it is kept in a folder of the
// user's own or not at all, and links placed in its folder never redirect
// what it reads or writes.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/library.h"
#include "platform/system.h"

namespace {

namespace fs = std::filesystem;

constexpr HRESULT kNoPrivateFolder = HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);

std::string contents(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::perms permissions_of(const fs::path& path) { return fs::symlink_status(path).permissions(); }

// Each case runs in a fresh folder of its own, with the variables that choose
// the store's place saved and restored around it.
class RegistrationStore : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"QUORVEX_REGISTRY", "XDG_DATA_HOME", "HOME", "TMPDIR"}) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
        folder_ = fs::temp_directory_path() / ("quorvex-store-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directory(folder_);
        working_folder_ = fs::current_path();
        fs::permissions(folder_, fs::perms::owner_all);
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_)
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        fs::current_path(working_folder_);
        fs::remove_all(folder_);
    }

    // The store in `folder` (made private to this user), named by QUORVEX_REGISTRY.
    fs::path store_in(const fs::path& folder) {
        fs::create_directories(folder);
        fs::permissions(folder, fs::perms::owner_all);
        auto store = folder / "registry.txt";
        ::setenv("QUORVEX_REGISTRY", store.c_str(), 1);
        return store;
    }

    static HRESULT set(std::u16string_view value) { return qx::system::set_value(u"Key\\Sub", u"", value); }

    fs::path folder_;
    fs::path working_folder_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(RegistrationStore, WithoutAPrivateDataFolderNothingIsWrittenAndRegistrationSaysWhy) {
    // The temporary folder and the working folder (where relative paths lead) are both this one.
    ::setenv("TMPDIR", folder_.c_str(), 1);
    fs::current_path(folder_);
    const struct {
        const char* xdg_data_home;
        const char* home;
    } cases[] = {{nullptr, nullptr}, {"", ""}, {"relative/data", "relative/home"}};
    for (const auto& c : cases) {
        if (c.xdg_data_home) ::setenv("XDG_DATA_HOME", c.xdg_data_home, 1);
        if (c.home) ::setenv("HOME", c.home, 1);
        EXPECT_EQ(set(u"value"), kNoPrivateFolder);
        EXPECT_EQ(qx::system::get_value(u"Key\\Sub", u""), std::nullopt);
        qx::system::Library module(QX_MODULE_FILE);
        auto register_server = module.function<HRESULT (*)()>("DllRegisterServer");
        ASSERT_TRUE(register_server);
        EXPECT_EQ(register_server(), kNoPrivateFolder);
        EXPECT_TRUE(fs::is_empty(folder_)) << "neither the temporary folder nor a relative one is used";
    }
}

TEST_F(RegistrationStore, TheDataFoldersAreCreatedForTheUserAloneAndTheStoreIsTheUsers) {
    for (bool through_home : {false, true}) {
        auto base = folder_ / (through_home ? "home" : "data");
        ::setenv(through_home ? "HOME" : "XDG_DATA_HOME", base.c_str(), 1);
        ASSERT_EQ(set(u"value"), S_OK);
        auto store_folder = through_home ? base / ".local" / "share" / "quorvex" : base / "quorvex";
        for (auto folder = store_folder; folder != folder_; folder = folder.parent_path())
            EXPECT_EQ(permissions_of(folder), fs::perms::owner_all) << folder;
        EXPECT_EQ(permissions_of(store_folder / "registry.txt"), fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(qx::system::get_value(u"KEY\\sub", u""), u"value");
        ::unsetenv("XDG_DATA_HOME");
    }
}

TEST_F(RegistrationStore, ALinkAtTheTemporaryNameDoesNotRedirectTheWrite) {
    auto store = store_in(folder_ / "private");
    auto victim = folder_ / "victim.txt";
    std::ofstream(victim) << "someone else's file\n";
    fs::create_symlink(victim, store.string() + ".tmp");

    ASSERT_EQ(set(u"value"), S_OK);
    EXPECT_EQ(contents(victim), "someone else's file\n");
    EXPECT_EQ(contents(store), "Key\\\\Sub\t\tvalue\n");
    EXPECT_FALSE(fs::is_symlink(store)) << "the store is a file of its own";
    EXPECT_FALSE(fs::exists(fs::symlink_status(store.string() + ".tmp"))) << "the link is gone, not followed";
}

// Places the store cannot be kept in: every change is refused and leaves
// whatever a link points to as it was.
TEST_F(RegistrationStore, LinksAndFoldersOthersMayWriteAreRefused) {
    const struct {
        const char* what;
        std::function<fs::path(const fs::path& folder, const fs::path& victim)> place;  // gives the store
    } cases[] = {
        {"a link in place of the store",
         [](const fs::path& folder, const fs::path& victim) {
             fs::create_symlink(victim, folder / "registry.txt");
             return folder / "registry.txt";
         }},
        {"a link in place of the lock file",
         [](const fs::path& folder, const fs::path& victim) {
             fs::create_symlink(victim, folder / "registry.txt.lock");
             return folder / "registry.txt";
         }},
        {"a link in place of the store's folder",
         [](const fs::path& folder, const fs::path&) {
             fs::create_directory_symlink(folder, folder.parent_path() / "link");
             return folder.parent_path() / "link" / "registry.txt";
         }},
        {"a folder others may write",
         [](const fs::path& folder, const fs::path&) {
             fs::permissions(folder, fs::perms::all);
             return folder / "registry.txt";
         }},
        {"a folder its group may write",
         [](const fs::path& folder, const fs::path&) {
             fs::permissions(folder, fs::perms::owner_all | fs::perms::group_all);
             return folder / "registry.txt";
         }},
    };
    for (const auto& c : cases) {
        auto folder = folder_ / "store";
        fs::remove_all(folder);
        fs::remove(folder_ / "link");
        store_in(folder);
        auto victim = folder_ / "victim.txt";
        std::ofstream(victim) << "Key\\Sub\t\tvictim\n";
        auto store = c.place(folder, victim);
        ::setenv("QUORVEX_REGISTRY", store.c_str(), 1);

        EXPECT_EQ(set(u"value"), E_ACCESSDENIED) << c.what;
        EXPECT_EQ(qx::system::delete_tree(u"Key"), E_ACCESSDENIED) << c.what;
        EXPECT_EQ(qx::system::get_value(u"Key\\Sub", u""), std::nullopt) << c.what;
        EXPECT_EQ(contents(victim), "Key\\Sub\t\tvictim\n") << c.what;
    }
}

TEST_F(RegistrationStore, ATemporaryFileLeftByAnInterruptedSaveDoesNotBlockTheNext) {
    auto store = store_in(folder_ / "private");
    ASSERT_EQ(set(u"first"), S_OK);
    std::ofstream(store.string() + ".tmp") << "half a save";
    ASSERT_EQ(set(u"second"), S_OK);
    EXPECT_EQ(contents(store), "Key\\\\Sub\t\tsecond\n");
    EXPECT_EQ(qx::system::delete_tree(u"key"), S_OK);
    EXPECT_EQ(contents(store), "");
}

}  // namespace
