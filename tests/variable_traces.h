// What the variable tests share: reading entries off a computed variable,
// calling the data model's variable operations as a host calls them, and
// building and reading host-call traces.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/classes.h"
#include "kernel/host.h"
#include "kernel/snapshots.h"
#include "platform/bstr.h"
#include "platform/com_ptr.h"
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

// A new host object of the variable class, as a host creates one.
inline ComPtr<IVariableItem> new_variable_object() {
    ComPtr<IVariableItem> object;
    EXPECT_EQ(CoCreateInstance(host::HostClass<IVariableItem>::clsid, nullptr, CLSCTX_INPROC_SERVER,
                               iid_of<IVariableItem>(), reinterpret_cast<void**>(object.put())),
              S_OK);
    return object;
}

// ComputeVarAttrs for `name` on `object`, called directly as a host calls it.
inline void compute_attributes(kernel::Host& host, const std::string& name, IVariableItem* object) {
    Bstr text(utf16(name));
    BSTR passed = text.get();
    ComPtr<IVariableItem> result;
    EXPECT_EQ(host.data_model()->ComputeVarAttrs(host.kernel(), host.component_model(), &passed, &object, result.put()),
              S_OK)
        << name;
}

// What ComputeVarValidity for `name` on `object`, called directly, gives.
inline bool compute_validity(kernel::Host& host, const std::string& name, IVariableItem* object) {
    Bstr text(utf16(name));
    BSTR passed = text.get();
    VARIANT_BOOL valid = VARIANT_FALSE;
    EXPECT_EQ(host.data_model()->ComputeVarValidity(host.kernel(), host.component_model(), &passed, &object, &valid),
              S_OK)
        << name;
    return valid != VARIANT_FALSE;
}

// The host calls of ComputeVarAttrs alone, on a new object.
inline Trace attribute_trace(kernel::Host& host, const std::string& name) {
    auto object = new_variable_object();
    host.trace_start();
    compute_attributes(host, name, object.get());
    return host.trace_stop();
}

// The host calls of ComputeVarValidity alone, on a new object.
inline Trace validity_trace(kernel::Host& host, const std::string& name) {
    auto object = new_variable_object();
    host.trace_start();
    compute_validity(host, name, object.get());
    return host.trace_stop();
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
