// What the variable tests share: reading entries off a computed variable, and
// building and reading host-call traces.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "kernel/snapshots.h"
#include "platform/bstr.h"
#include "variables/blocks.h"

namespace qx::testing {

using Trace = std::vector<std::string>;
using Values = std::vector<LONG>;
// Variable values to set before a computation, in order.
using Settings = std::vector<std::pair<const char*, double>>;

// The values of a variable's enumeration entries, in the order added.
inline Values values_of(const kernel::VariableSnapshot& v) {
    Values values;
    for (const auto& entry : v.type->entries) values.push_back(*entry.value);
    return values;
}

// The description of one entry; "(no entry)" when there is none.
inline std::string description_of(const kernel::VariableSnapshot& v, LONG value) {
    for (const auto& entry : v.type->entries)
        if (entry.value == value) return utf8(entry.description.value_or(u"(none)"));
    return "(no entry)";
}

// The names of a block's records.
inline std::vector<std::string> names_of(variables::Block block) {
    std::vector<std::string> names;
    for (const auto& record : block) names.push_back(utf8(record.name));
    return names;
}

// Reading one variable's current value.
inline Trace read(const std::string& variable) {
    return {"ItemRef.Init(\"" + variable + "\",0)", "Kernel.GetVariable(ItemRef(\"" + variable + "\",0))",
            "VariableItem.get_Value()"};
}

inline Trace operator+(Trace a, const Trace& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The variables a trace reads, in order.
inline std::vector<std::string> reads_in(const Trace& trace) {
    const std::string prefix = "Kernel.GetVariable(ItemRef(\"";
    std::vector<std::string> names;
    for (const auto& line : trace)
        if (line.starts_with(prefix))
            names.push_back(line.substr(prefix.size(), line.find('"', prefix.size()) - prefix.size()));
    return names;
}

}  // namespace qx::testing
