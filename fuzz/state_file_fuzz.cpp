// The state-file parser on any bytes: it takes the text or refuses it with a
// StateError, nothing else, and a text it takes it writes back as one that
// reads again as the same state with the same other members.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "device/state_document.h"
#include "fuzz/seeds.h"

namespace {

using namespace qx::device;

qx::fuzz::Seed seed(std::string_view text) { return {text.begin(), text.end()}; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qx::fuzz::seed_corpus(*argc, *argv, [] {
        std::vector<qx::fuzz::Seed> seeds;
        StateDocument delivered;
        seeds.push_back(seed(delivered.text()));
        delivered.others = R"({"note":"kept","later":{"a":[1,2.5,null,true]}})";
        seeds.push_back(seed(delivered.text()));
        // An item of each wire type, alone, at its default.
        const std::string text = StateDocument().text();
        std::vector<decltype(ItemDef::shape.type_code)> types;
        for (const ItemDef* item : ParameterStore::items()) {
            if (std::find(types.begin(), types.end(), item->shape.type_code) != types.end()) continue;
            types.push_back(item->shape.type_code);
            const std::string key = "\"" + std::string(item->name) + "\": ";
            const auto start = text.find(key);
            const auto end = text.find_first_of(",\n", start);
            seeds.push_back(seed(R"({"quorvex_device_state": 1, "values": {)" + text.substr(start, end - start) + "}}"));
        }
        return seeds;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    StateDocument document;
    try {
        document = StateDocument::parse({reinterpret_cast<const char*>(data), size});
    } catch (const StateError&) {
        return 0;
    }
    const StateDocument again = StateDocument::parse(document.text());
    if (!(again.store == document.store) || again.others != document.others) std::abort();
    return 0;
}
