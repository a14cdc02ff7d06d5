// The configuration-file parser on any bytes: it takes the text or refuses
// it with a ConfigurationError, nothing else, and a configuration it takes
// it writes as a text that reads again as the same configuration.
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/seeds.h"
#include "session/configuration.h"

namespace {

using namespace qx::session;

// The braces select the vector's iterator-range constructor, so the seed holds exactly the text's
// bytes, with no terminating NUL.
qx::fuzz::Seed seed(std::string_view text) { return {text.begin(), text.end()}; }

// Mixes numeric and string values, and filled and empty text fields, so that the seeds start with
// both kinds of value.
Configuration sample() {
    Configuration configuration;
    configuration.device = {"Moranta / 40 / V2.00.0x", 113, 40, 6, 661443, "FT-101"};
    configuration.saved_at = "2027-01-03T16:41:36Z";
    configuration.saved_from = "the simulated meter in this process";
    configuration.parameters = {{"SYSUNITMASSFLOW", 6.0, "kg/h", "", "UNIT MASS FLOW", 0},
                                {"HMIHUNDREDPERCENTMASSFLOW", 5000.5, "", "kg/h", "100%-VALUE", 0},
                                {"tag", std::string("FT-101"), "", "", "TAG NAME", 0},
                                {"date", std::string("2026-12-01"), "", "", "Date", 0}};
    configuration.readings = {{"TOTOVERFLOW1_LOCAL", -1.5e-7, "", "E7 kg", "OVERFLOW", 0}};
    return configuration;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qx::fuzz::seed_corpus(*argc, *argv, [] {
        std::vector<qx::fuzz::Seed> seeds;
        Configuration configuration = sample();
        seeds.push_back(seed(configuration_text(configuration)));
        // The second seed keeps the device and the readings but has an empty parameter list.
        configuration.parameters.clear();
        seeds.push_back(seed(configuration_text(configuration)));
        return seeds;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Configuration configuration;
    try {
        // Only ConfigurationError is caught below; any other exception escapes and ends the run as
        // a finding.
        configuration = parse_configuration({reinterpret_cast<const char*>(data), size});
    } catch (const ConfigurationError&) {
        return 0;
    }
    const std::string text = configuration_text(configuration);
    // This parse stands outside the try, so refusing the writer's own text also ends the run.
    // Texts are compared, not the input, which may be laid out differently from what the writer
    // produces.
    if (configuration_text(parse_configuration(text)) != text) std::abort();
    return 0;
}
