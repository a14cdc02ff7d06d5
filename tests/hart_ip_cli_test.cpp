// The tool against the meter served by another quorvex process: over
// HART-IP on TCP and UDP and through a pseudo-terminal serial line, `menu`
// prints the tree the in-process meter gives (measured values move with
// time, so digits are compared as digits); a device that is not there is
// one clear line.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/transport_processes.h"

namespace {

namespace fs = std::filesystem;
using qx::test::Background;
using qx::test::PtyPair;
using qx::test::read_file;
using qx::test::wait_for;

using Outcome = qx::test::CallOutcome;

// Runs the tool through the shell and waits for it to end. The arguments go into the command line
// as they are, so a caller must quote what the shell would interpret. Each call overwrites the out
// and err files of the one before, which is why both are read into the outcome at once.
Outcome quorvex(const std::string& args, const fs::path& folder) {
    std::string command = std::string(QX_CLI_FILE) + " " + args + " >" + (folder / "out").string() + " 2>" +
                          (folder / "err").string();
    int status = std::system(command.c_str());
    // An exit code lies between 0 and 255, so -1 cannot be mistaken for one when the command did
    // not exit normally.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_file(folder / "out"), read_file(folder / "err")};
}

// Replaces each digit by one #, so 12.5 and 47.3 both become ##.# while 9.9 and 10.1 still differ:
// the number of digits, the signs and the text must match.
std::string digits_masked(const std::string& text) { return std::regex_replace(text, std::regex("[0-9]"), "#"); }

// The process id in the folder's name keeps test processes that run at the same time out of each
// other's output files.
struct HartIpCli : ::testing::Test {
    void SetUp() override {
        folder = fs::temp_directory_path() / ("qx-cli-transport-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST_F(HartIpCli, TheServedMeterShowsTheSameTreeOverEveryTransport) {
    // Without --device the tool uses its own in-process meter, which gives the tree that the three
    // remote runs are compared with.
    auto local = quorvex("menu", folder);
    ASSERT_EQ(local.code, 0) << local.err;
    PtyPair pty;
    ASSERT_TRUE(pty.ready()) << "socat made no pseudo-terminal pair";
    // Port 0 lets the system choose free ports, which the meter then prints. The meter serves one
    // end of the pseudo-terminal pair and the tool opens the other.
    Background meter({QX_CLI_FILE, "meter", "serve", "--listen", "127.0.0.1:0", "--serial", pty.device().string()},
                     folder / "serve.out");
    std::string text;
    auto ports = wait_for(folder / "serve.out", std::regex("TCP port (\\d+), UDP port (\\d+)"), text);
    // The whole match and the two port numbers make three entries.
    ASSERT_EQ(ports.size(), 3u) << text;
    const std::string devices[] = {"hart-ip://127.0.0.1:" + ports[1].str(),
                                   "hart-ip://127.0.0.1:" + ports[2].str() + "?udp",
                                   "serial:" + pty.host().string()};
    for (const auto& device : devices) {
        // The quotes keep the shell from taking the ? in the UDP address as a file name pattern.
        auto remote = quorvex("--device '" + device + "' menu", folder);
        ASSERT_EQ(remote.code, 0) << device << ": " << remote.err;
        EXPECT_EQ(digits_masked(remote.out), digits_masked(local.out)) << device;
    }
    // The meter has to treat SIGTERM as a request to end in good order, with exit code 0.
    EXPECT_EQ(meter.stop(SIGTERM), 0);
}

TEST_F(HartIpCli, ADeviceThatIsNotThereIsOneLine) {
    struct Case {
        std::string device, message;
    };
    // A port nothing listens on: the served meter's, after it stopped.
    Background meter({QX_CLI_FILE, "meter", "serve", "--listen", "127.0.0.1:0"}, folder / "serve.out");
    std::string text;
    auto ports = wait_for(folder / "serve.out", std::regex("TCP port (\\d+)"), text);
    ASSERT_EQ(ports.size(), 2u) << text;
    meter.stop(SIGTERM);
    const Case cases[] = {
        {"hart-ip://127.0.0.1:" + ports[1].str(), "quorvex: cannot reach 127.0.0.1:" + ports[1].str() +
                                                      ": Connection refused\n"},
        {"serial:/dev/qx-no-such-port", "quorvex: cannot open serial port /dev/qx-no-such-port: No such file or "
                                        "directory\n"},
        {"telnet://x", "quorvex: device 'telnet://x': unknown kind of device (expected "
                       "hart-ip://HOST[:PORT][?udp] or serial:PATH)\n"},
    };
    for (const auto& c : cases) {
        auto outcome = quorvex("--device '" + c.device + "' menu", folder);
        EXPECT_NE(outcome.code, 0) << c.device;
        // The whole of the error output is compared, newline included, so a second line or a
        // missing line end fails as well.
        EXPECT_EQ(outcome.err, c.message) << c.device;
        EXPECT_EQ(outcome.out, "") << c.device;
    }
}

TEST_F(HartIpCli, ServeRefusesAListenAddressItCannotUse) {
    struct Case {
        std::string listen, message;
    };
    const Case cases[] = {
        {"127.0.0.1:99999", "quorvex: --listen: '99999' is not a port number\n"},
        {"nowhere:5094", "quorvex: 'nowhere' is not an IP address\n"},
        {"192.0.2.1:5094", "quorvex: cannot listen on TCP 192.0.2.1:5094: Cannot assign requested address\n"},
    };
    for (const auto& c : cases) {
        // The call returns only when the tool ends, so a server that started after all would hold
        // the test here.
        auto outcome = quorvex("meter serve --listen " + c.listen, folder);
        EXPECT_NE(outcome.code, 0) << c.listen;
        EXPECT_EQ(outcome.err, c.message) << c.listen;
    }
}

}  // namespace
