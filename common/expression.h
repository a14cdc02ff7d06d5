// Conditions and computed values over the current values of variables.
//
// A table row writes an expression as ordinary C++:
//     value(u"HMISTATELOCKING") == 2 || value(u"HMISTATELOCKING") == 3
// The operators do not read anything: at compile time they build a small
// postfix program (`Expr`), and `evaluate` runs it step by step through the
// Kernel, so variables are read exactly in writing order, whatever order the
// compiler gives the operands of an overloaded operator. Both sides of AND and
// OR are evaluated. `if_else` and `select` are nodes of the same program: an
// inner branch is read only when it is taken, and a SELECT reads its selector
// once and runs the first equal case.
//
// A row stores a program as a `Program` (a list of steps), made from an
// expression with `program<expression>`.
#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <type_traits>
#include <string_view>

#include "common/context.h"
#include "common/image.h"
#include "common/variable_names.h"

namespace qx {

// The current value of a variable, read through the Kernel.
double read_value(const Context& context, Text variable);

// A number the host gave as an automation value; any other kind of value is
// a type mismatch.
double number_of(const VARIANT& value);

enum class Operation : std::uint8_t {
    Read,          // push the value of variable `operand` (catalog position)
    Constant,      // push `constant`
    Negate,
    Multiply,
    Equal,
    NotEqual,
    Greater,
    GreaterEqual,
    LessEqual,
    And,
    Or,
    JumpUnless,    // pop; skip `operand` steps when it is zero
    Jump,          // skip `operand` steps
    Case,          // the selector is on top: equal to `constant`, pop it and run the case;
                   // otherwise skip `operand` steps to the next case
    NoCase,        // no case was equal: the program gives nothing
};

struct Step {
    Operation operation;
    std::uint16_t operand = 0;
    double constant = 0;
};

// An expression: a postfix program of N steps, built at compile time.
template <std::size_t N>
struct Expr {
    std::array<Step, N> steps;
};

namespace expression_detail {

template <class T>
struct is_expr : std::false_type {};
template <std::size_t N>
struct is_expr<Expr<N>> : std::true_type {};

template <std::size_t... N>
constexpr Expr<(N + ...)> join(const Expr<N>&... parts) {
    Expr<(N + ...)> joined{};
    std::size_t at = 0;
    ((std::copy(parts.steps.begin(), parts.steps.end(), joined.steps.begin() + at), at += N), ...);
    return joined;
}

constexpr Expr<1> step(Operation operation, std::size_t operand = 0, double constant = 0) {
    if (operand > UINT16_MAX) throw "an expression is too long";
    return {{Step{operation, static_cast<std::uint16_t>(operand), constant}}};
}

constexpr Expr<1> operand(double constant) { return step(Operation::Constant, 0, constant); }
template <std::size_t N>
constexpr Expr<N> operand(const Expr<N>& expression) { return expression; }

template <class A, class B>
concept Operands = (is_expr<A>::value || is_expr<B>::value) &&
                   (is_expr<A>::value || std::convertible_to<A, double>) &&
                   (is_expr<B>::value || std::convertible_to<B, double>);

template <class A, class B>
constexpr auto binary(Operation operation, const A& a, const B& b) {
    return join(operand(a), operand(b), step(operation));
}

}  // namespace expression_detail

// The current value of a catalog variable; a name outside the catalog does not compile.
consteval Expr<1> value(std::u16string_view variable) {
    for (std::size_t position = 0; position < kVariableNames.size(); ++position)
        if (kVariableNames[position] == variable)
            return expression_detail::step(Operation::Read, position);
    throw "not a variable of the catalog";
}

// A constant where an expression is expected, such as a branch of `if_else`.
constexpr Expr<1> constant(double number) { return expression_detail::operand(number); }

template <std::size_t N>
constexpr auto operator-(const Expr<N>& a) {
    return expression_detail::join(a, expression_detail::step(Operation::Negate));
}

#define QX_EXPRESSION_OPERATOR(symbol, operation)                                  \
    template <class A, class B>                                                    \
        requires expression_detail::Operands<A, B>                                 \
    constexpr auto operator symbol(const A& a, const B& b) {                       \
        return expression_detail::binary(Operation::operation, a, b);              \
    }
QX_EXPRESSION_OPERATOR(*, Multiply)
QX_EXPRESSION_OPERATOR(==, Equal)
QX_EXPRESSION_OPERATOR(!=, NotEqual)
QX_EXPRESSION_OPERATOR(>, Greater)
QX_EXPRESSION_OPERATOR(>=, GreaterEqual)
QX_EXPRESSION_OPERATOR(<=, LessEqual)
QX_EXPRESSION_OPERATOR(&&, And)
QX_EXPRESSION_OPERATOR(||, Or)
#undef QX_EXPRESSION_OPERATOR

// IF / ELSE: `then` when `condition` holds, else `otherwise`; only the branch
// taken is evaluated.
template <class C, class T, class E>
constexpr auto if_else(const C& condition, const T& then, const E& otherwise) {
    using namespace expression_detail;
    auto taken = operand(then);
    auto other = operand(otherwise);
    return join(operand(condition), step(Operation::JumpUnless, taken.steps.size() + 1), taken,
                step(Operation::Jump, other.steps.size()), other);
}

// One case of a SELECT.
template <std::size_t N>
struct SelectCase {
    double value;
    Expr<N> result;
};

template <class R>
constexpr auto when_equal(double value, const R& result) {
    auto expression = expression_detail::operand(result);
    return SelectCase<expression.steps.size()>{value, expression};
}

namespace expression_detail {

constexpr Expr<1> cases_from() { return step(Operation::NoCase); }

// Each case tests the selector, runs its result and jumps past the cases
// after it; a case that is not equal skips to the next.
template <std::size_t N, std::size_t... M>
constexpr auto cases_from(const SelectCase<N>& first, const SelectCase<M>&... rest) {
    auto later = cases_from(rest...);
    return join(step(Operation::Case, N + 1, first.value), first.result, step(Operation::Jump, later.steps.size()),
                later);
}

}  // namespace expression_detail

// SELECT: reads the selector once and gives the result of the first case
// whose value equals it; when none is equal the program gives nothing.
template <class S, std::size_t... N>
constexpr auto select(const S& selector, const SelectCase<N>&... cases) {
    return expression_detail::join(expression_detail::operand(selector), expression_detail::cases_from(cases...));
}

// A program as rows store it: a list of steps. An empty program has no steps
// and, as a condition, always holds.
using Program = List<Step>;

namespace expression_detail {

// The most values a program keeps on its stack at once.
inline constexpr std::size_t kStackDepth = 16;

template <std::size_t N>
consteval bool fits_the_stack(const Expr<N>& expression) {
    std::size_t depth = 0;
    for (const Step& s : expression.steps) {
        switch (s.operation) {
            case Operation::Read:
            case Operation::Constant: ++depth; break;
            case Operation::Negate:
            case Operation::Jump:
            case Operation::NoCase: break;
            case Operation::JumpUnless:
            case Operation::Case: --depth; break;
            default: --depth; break;  // binary: two values become one
        }
        if (depth > kStackDepth) return false;
    }
    return true;
}

}  // namespace expression_detail

// The program of an expression known at compile time.
template <auto expression>
    requires expression_detail::is_expr<std::remove_cvref_t<decltype(expression)>>::value
inline constexpr Program program = [] {
    static_assert(expression_detail::fits_the_stack(expression), "an expression nests too deeply");
    return Program{expression.steps};
}();

// Runs a program through the Kernel: its value, or nothing when a SELECT
// found no equal case. Comparisons give -1 for true and 0 for false; a value
// holds when it is not zero. A comparison with NaN is false (NOT EQUAL true),
// as IEEE arithmetic defines it.
std::optional<double> evaluate(const Context& context, Program program);

// Whether a condition holds now; an empty program always holds, and a SELECT
// that finds no case does not.
inline bool holds(const Context& context, Program condition) {
    if (condition.empty()) return true;
    return evaluate(context, condition).value_or(0) != 0;
}

// SELECT over a constant table, as rows write it: the selector is read once
// and compared with the cases in writing order; the first equal case wins,
// and no equal case selects nothing.
template <class T>
struct Case {
    double value;
    T result;

    constexpr void references(auto& visit) { visit(result); }
};

template <class Cases>
auto select_case(double selector, const Cases& cases) -> std::optional<decltype(std::begin(cases)->result)> {
    for (const auto& c : cases)
        if (selector == c.value) return c.result;
    return std::nullopt;
}

}  // namespace qx
