// The record of a method: what the module tells the host about it and the
// body that runs it. The attribute procedure follows from the record: the
// validity where the method has a condition, then the label, the help and
// the class flag where it has them.
#pragma once

#include <optional>
#include <string_view>

#include "common/expression.h"
#include "methods/method_run.h"

namespace qx::methods {

using Body = void (*)(const Invocation& call);

struct MethodRecord {
    std::u16string_view name;
    std::optional<std::u16string_view> label;
    std::optional<std::u16string_view> help;
    std::optional<LONG> flag;  // the class flag set after all eleven are reset
    Program validity;          // none: the host's validity stands
    Body body;
};

}  // namespace qx::methods
