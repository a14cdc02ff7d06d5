// The record of a method: what the module tells the host about it. The
// attribute procedure follows from the record: the validity where the method
// has a condition, then the label, the help and the class flag where it has
// them. The body that runs the method is chosen by its catalog position.
#pragma once

#include <optional>

#include "common/expression.h"
#include "common/image.h"

namespace qx::methods {

struct MethodRecord {
    Text name;
    std::optional<Text> label;
    std::optional<Text> help;
    std::optional<LONG> flag;  // the class flag set after all eleven are reset
    Program validity;          // none: the host's validity stands

    constexpr void references(auto& visit) { visit(name, label, help, validity); }
};

}  // namespace qx::methods
