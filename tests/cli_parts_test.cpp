// Pieces of the quorvex tool on their own: frames as traced, snapshots as JSON.
#include <gtest/gtest.h>

#include "cli/device_links.h"
#include "cli/report.h"

namespace qx::cli {
namespace {

TEST(CliDeviceLinks, FramesAreShownFromTheDelimiterOn) {
    EXPECT_EQ(frame_hex({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x82, 0x26, 0x4E, 0x00, 0x00, 0x01, 0x00, 0x00, 0xE9}),
              "82 26 4E 00 00 01 00 00 E9");
    EXPECT_EQ(frame_hex({0x86, 0x0A}), "86 0A");
    EXPECT_EQ(frame_hex({}), "");
}

// A change counts as accepted for a success or a warning, as the command
// classes its codes; a code it does not describe only when it is 0.
// Numbers: whole ones (within the doubles' exact integers) without a
// fraction, the rest in the library's shortest form.
TEST(CliReport, NumbersAreWholeWithoutAFraction) {
    const struct {
        double value;
        const char* json;
    } cases[] = {
        {0.0, "0"}, {-0.0, "0"}, {100.0, "100"}, {-7.0, "-7"}, {8.5e15, "8500000000000000"},
        {9e15, "9e+15"}, {0.1, "0.1"}, {-2.5, "-2.5"}, {1e300, "1e+300"},
    };
    for (const auto& c : cases) EXPECT_EQ(number(c.value).dump(), c.json) << c.value;
}

// Snapshots are written field by field: null for what was never set, whole
// numbers without a fraction, flags as booleans, references as name and kind.
TEST(CliReport, SnapshotsAreWrittenKeyForKey) {
    using namespace kernel;
    VariableTypeValue type;
    type.code = 4;
    type.size = 1;
    type.min = 0.5;
    type.max = 100.0;
    type.scaling = -2.0;
    type.arithmetic_flags = 3;
    type.bit_entries = {{1, u"Bit \"\u00e4\"", std::nullopt, std::vector<LONG>{0},
                         std::vector<OutputClassValue>{{7, {true, std::nullopt}}}}};
    type.index_values = std::vector<double>{1.0, 0.25};
    VariableSnapshot variable;
    variable.name = "FLOW\"1";
    variable.valid = true;
    variable.label = u"|en|Flow";
    variable.class_flags = std::vector<LONG>{2, 5};
    variable.handling = Handling{true, std::nullopt};
    variable.type = type;
    variable.actions.post_read = std::vector<std::string>{"m1"};
    variable.diagnostics = {"d"};
    MenuSnapshot menu{"root", std::nullopt, {{RefValue{"X", 3}, {1}}, {std::nullopt, {}}}, {}};

    auto written = [](const auto& snapshot) { return to_json(snapshot).dump(); };
    EXPECT_EQ(written(variable),
              R"({"name":"FLOW\"1","valid":true,"label":"|en|Flow","help":null,"unit":null,"class_flags":[2,5],)"
              R"("handling":{"read":true,"write":null},"type":{"code":4,"size":1,"display_format":null,)"
              R"("edit_format":null,"min":0.5,"max":100,"scaling":-2,"arithmetic_flags":3,"max_enum":null,)"
              R"("max_bit":null,"entries":[],"bit_entries":[{"value":1,"description":"Bit \"ä\"","help":null,)"
              R"("status_classes":[0],"output_classes":[{"kind":7,"flags":[true,null]}]}],"indexed_array":null,)"
              R"("index_values":[1,0.25]},"actions":{"pre_edit":null,"post_edit":null,"post_read":["m1"],)"
              R"("pre_write":null,"post_write":null},"diagnostics":["d"]})");
    EXPECT_EQ(written(menu),
              R"({"name":"root","label":null,"entries":[{"ref":"X","kind":3,"qualifiers":[1]},)"
              R"({"ref":null,"kind":null,"qualifiers":[]}],"diagnostics":[]})");
}

}  // namespace
}  // namespace qx::cli
