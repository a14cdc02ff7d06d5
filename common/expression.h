// Conditions and computed values over the current values of variables.
//
// A condition is written as ordinary C++ over an `Eval`:
//     [](const Eval& v) { return v[u"HMISTATELOCKING"] == 2 || v[u"HMISTATELOCKING"] == 3; }
// Every `v[name]` reads the variable's value through the Kernel at that moment
// (a new ItemRef each time, nothing cached). Comparisons give a `Truth`, and
// `&&` / `||` on truths are overloaded, so both sides are always evaluated, in
// writing order, as the device description's AND and OR require. IF is plain
// `if (holds(...))`, which evaluates inner conditions only when the outer one
// holds; SELECT is `select` below.
#pragma once

#include <optional>
#include <string_view>
#include <utility>

#include "common/context.h"

namespace qx {

// The current value of a variable, read through the Kernel.
double read_value(const Context& context, std::u16string_view variable);

struct Truth {
    bool value;
};

struct Number {
    double value;
    constexpr Number(double v) : value(v) {}
};

constexpr Truth operator==(Number a, Number b) { return {a.value == b.value}; }
constexpr Truth operator!=(Number a, Number b) { return {a.value != b.value}; }
constexpr Truth operator>(Number a, Number b) { return {a.value > b.value}; }
constexpr Truth operator>=(Number a, Number b) { return {a.value >= b.value}; }
constexpr Truth operator<=(Number a, Number b) { return {a.value <= b.value}; }
constexpr Number operator*(Number a, Number b) { return {a.value * b.value}; }
constexpr Number operator-(Number a) { return {-a.value}; }
// Overloaded, hence never short-circuited: both operands are evaluated.
constexpr Truth operator&&(Truth a, Truth b) { return {a.value && b.value}; }
constexpr Truth operator||(Truth a, Truth b) { return {a.value || b.value}; }

constexpr bool holds(Truth t) { return t.value; }

class Eval {
public:
    explicit Eval(const Context& context) : context_(context) {}
    Number operator[](std::u16string_view variable) const { return Number(read_value(context_, variable)); }

private:
    const Context& context_;
};

// A condition of a table row; a null condition always holds.
using Condition = Truth (*)(const Eval&);

inline bool holds(const Context& context, Condition condition) {
    return condition == nullptr || holds(condition(Eval(context)));
}

// SELECT: the selector is read once and compared with the cases in writing
// order; the first equal case wins, and no equal case selects nothing.
template <class T>
struct Case {
    double value;
    T result;
};

template <class T, std::size_t N>
std::optional<T> select(Number selector, const Case<T> (&cases)[N]) {
    for (const auto& c : cases)
        if (selector.value == c.value) return c.result;
    return std::nullopt;
}

}  // namespace qx
