// An independent reading of the wire: Wireshark's HART-IP dissector (tshark)
// decodes a whole capture of the tool talking to the served meter on
// loopback (connect and upload, a write, a method run) over TCP and over
// UDP. Every message decodes without a malformed packet or an expert
// warning, and the token-passing PDUs carry, in order, the commands, byte
// counts and response codes of the frames the tool's trace recorded.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/hart_ip_raw_peer.h"
#include "tests/transport_processes.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using qx::test::Background;
using qx::test::read_file;
using qx::test::wait_for;

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(part);
    return parts;
}

std::string run(const std::string& command) {
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
        ::pclose(pipe);
    }
    return output;
}

// One PDU as both sides see it: from the host or the device, its command,
// its byte count, and a reply's response code.
struct Pdu {
    bool request;
    int command, byte_count, response_code;
    bool operator==(const Pdu&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Pdu& pdu) {
    return out << (pdu.request ? "> " : "< ") << pdu.command << " count " << pdu.byte_count << " code "
               << pdu.response_code;
}

// The trace's lines: "> 82 ..." and "< 86 ...", frames from the delimiter on.
std::vector<Pdu> traced(const std::string& trace) {
    std::vector<Pdu> pdus;
    for (const auto& line : split(trace, '\n')) {
        if (line.size() < 2 || (line[0] != '>' && line[0] != '<')) continue;
        std::vector<int> bytes;
        for (const auto& hex : split(line.substr(2), ' '))
            if (!hex.empty()) bytes.push_back(std::stoi(hex, nullptr, 16));
        std::size_t address = (bytes.at(0) & 0x80) ? 5 : 1;
        bool request = line[0] == '>';
        pdus.push_back({request, bytes.at(1 + address), bytes.at(2 + address), request ? -1 : bytes.at(3 + address)});
    }
    return pdus;
}

// The PDUs tshark decoded, in capture order; several HART-IP messages in one
// packet come as comma-separated values of each field.
std::vector<Pdu> captured(const std::string& fields) {
    std::vector<Pdu> pdus;
    for (const auto& line : split(fields, '\n')) {
        auto columns = split(line, '\t');
        columns.resize(5);
        auto types = split(columns[0], ','), ids = split(columns[1], ','), commands = split(columns[2], ','),
             counts = split(columns[3], ','), codes = split(columns[4], ',');
        std::size_t pdu = 0;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (ids[i] != "3") continue;
            bool request = types.at(i) == "0";
            pdus.push_back({request, std::stoi(commands.at(pdu)), std::stoi(counts.at(pdu)),
                            request ? -1 : std::stoi(codes.at(pdu))});
            ++pdu;
        }
    }
    return pdus;
}

// How many requests with that message id the capture holds.
std::size_t requests_of(const std::string& fields, const std::string& id) {
    std::size_t count = 0;
    for (const auto& line : split(fields, '\n')) {
        auto columns = split(line, '\t');
        columns.resize(2);
        auto types = split(columns[0], ','), ids = split(columns[1], ',');
        for (std::size_t i = 0; i < ids.size() && i < types.size(); ++i) count += ids[i] == id && types[i] == "0";
    }
    return count;
}

class HartIpCapture : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("qx-tshark-" + std::to_string(::getpid()) + (GetParam() ? "-udp" : "-tcp"));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

INSTANTIATE_TEST_SUITE_P(Protocols, HartIpCapture, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Udp" : "Tcp"; });

TEST_P(HartIpCapture, TsharkDecodesTheWholeSessionAsTheTraceRecordedIt) {
    bool udp = GetParam();
    ASSERT_FALSE(run("command -v tshark").empty()) << "tshark is not installed";
    Background meter({QX_CLI_FILE, "meter", "serve", "--listen", "127.0.0.1:0", "--state",
                      (folder / "meter.json").string()},
                     folder / "serve.out");
    std::string text;
    auto ports = wait_for(folder / "serve.out", std::regex("TCP port (\\d+), UDP port (\\d+)"), text);
    ASSERT_EQ(ports.size(), 3u) << text;
    std::string tcp_port = ports[1], udp_port = ports[2];

    fs::path capture = folder / "session.pcapng";
    // -P prints a line for each packet as it is written, which tells when
    // the capture is really under way: tshark says "Capturing on" a little
    // before it is.
    Background tshark({"tshark", "-i", "lo", "-l", "-P", "-f", "tcp port " + tcp_port + " or udp port " + udp_port,
                       "-w", capture.string()},
                      folder / "tshark.out");
    wait_for(folder / "tshark.out", std::regex("Capturing on"), text);
    ASSERT_NE(text.find("Capturing on"), std::string::npos) << text;
    qx::test::RawPeer probe(static_cast<std::uint16_t>(std::stoi(udp_port)), true);
    bool capturing = false;
    for (int i = 0; i < 100 && !capturing; ++i) {
        probe.send(probe.request(qx::hart::ip::message_id::kKeepAlive));  // outside a session: a refusal comes back
        probe.receive();
        std::this_thread::sleep_for(50ms);
        capturing = read_file(folder / "tshark.out").find("127.0.0.1") != std::string::npos;
    }
    ASSERT_TRUE(capturing) << read_file(folder / "tshark.out");

    std::string device = "hart-ip://127.0.0.1:" + (udp ? udp_port + "?udp" : tcp_port);
    const std::vector<std::string> verbs[] = {
        {"menu"}, {"write", "tag=ft-202"}, {"run", "TrimmCurrOutp1", "--internal"}};
    std::string trace;
    for (std::size_t i = 0; i < std::size(verbs); ++i) {
        fs::path trace_file = folder / ("trace" + std::to_string(i));
        std::string command = std::string(QX_CLI_FILE) + " --device '" + device + "' --trace " + trace_file.string();
        for (const auto& arg : verbs[i]) command += " '" + arg + "'";
        command += " >" + (folder / "cli.out").string() + " 2>&1";
        int status = std::system(command.c_str());
        std::string output = read_file(folder / "cli.out");
        // A write the locked device refuses exits with 1; it went over the wire all the same.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) <= 1) << verbs[i][0] << ": " << output;
        trace += read_file(trace_file);
    }
    std::this_thread::sleep_for(500ms);  // the last packets reach the capture
    tshark.stop(SIGINT);
    EXPECT_EQ(meter.stop(SIGTERM), 0);
    EXPECT_NE(read_file(folder / "serve.out").find("stopped"), std::string::npos);
    EXPECT_NE(read_file(folder / "meter.json").find("quorvex_device_state"), std::string::npos);  // saved on the way out

    std::string decode = "tshark -r " + capture.string() + " -d tcp.port==" + tcp_port + ",hart_ip -d udp.port==" +
                         udp_port + ",hart_ip";
    EXPECT_EQ(run(decode + " -Y '_ws.malformed || _ws.expert.severity >= warning' 2>/dev/null"), "");
    std::string fields = run(decode + " -Y hart_ip -T fields -e hart_ip.message_type -e hart_ip.message_id"
                                      " -e hart_ip.pt.command -e hart_ip.pt.length -e hart_ip.pt.response_code"
                                      " 2>/dev/null");
    auto expected = traced(trace);
    EXPECT_GT(expected.size(), 20u);  // connect, upload, write and method: many frames
    EXPECT_EQ(captured(fields), expected);
    // Each call opened its session and closed it on the wire.
    EXPECT_EQ(requests_of(fields, "0"), std::size(verbs));
    EXPECT_EQ(requests_of(fields, "1"), std::size(verbs));
}

}  // namespace
