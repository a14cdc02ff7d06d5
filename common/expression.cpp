#include "common/expression.h"

namespace qx {

double read_value(const Context& context, Text variable) {
    auto ref = make_ref(variable, ItemKind::Variable);
    ComPtr<IVariableItem> item;
    check(context.kernel->GetVariable(ref.get(), item.put()), item);
    Variant value;
    check(item->get_Value(value.get()));
    return number_of(value.ref());
}

double number_of(const VARIANT& v) {
    switch (v.vt) {
        case VT_EMPTY: return 0;
        case VT_UI1: return v.bVal;
        case VT_I2: return v.iVal;
        case VT_I4: return v.lVal;
        case VT_R4: return v.fltVal;
        case VT_R8: return v.dblVal;
        // A true automation boolean is -1, the same number truth() gives, so it compares equal to
        // the result of a comparison but not to 1.
        case VT_BOOL: return v.boolVal;
        default: throw ComError{DISP_E_TYPEMISMATCH, {}, {}};
    }
}

namespace {

constexpr double truth(bool holds) { return holds ? -1 : 0; }

}  // namespace

std::optional<double> evaluate(const Context& context, Program program) {
    std::array<double, expression_detail::kStackDepth> stack;
    std::size_t depth = 0;
    auto pop = [&] { return stack[--depth]; };
    auto push = [&](double value) { stack[depth++] = value; };
    auto binary = [&](auto combine) {
        double right = pop();
        double left = pop();
        push(combine(left, right));
    };

    for (std::size_t at = 0; at < program.size(); ++at) {
        const Step& step = program[at];
        switch (step.operation) {
            case Operation::Read: push(read_value(context, variable_name(step.operand))); break;
            case Operation::Constant: push(step.constant); break;
            case Operation::Negate: push(-pop()); break;
            case Operation::Multiply: binary([](double a, double b) { return a * b; }); break;
            case Operation::Equal: binary([](double a, double b) { return truth(a == b); }); break;
            case Operation::NotEqual: binary([](double a, double b) { return truth(a != b); }); break;
            case Operation::Greater: binary([](double a, double b) { return truth(a > b); }); break;
            case Operation::GreaterEqual: binary([](double a, double b) { return truth(a >= b); }); break;
            case Operation::LessEqual: binary([](double a, double b) { return truth(a <= b); }); break;
            case Operation::And: binary([](double a, double b) { return truth(a != 0 && b != 0); }); break;
            case Operation::Or: binary([](double a, double b) { return truth(a != 0 || b != 0); }); break;
            case Operation::JumpUnless:
                if (pop() == 0) at += step.operand;
                break;
            case Operation::Jump: at += step.operand; break;
            case Operation::Case:
                if (stack[depth - 1] == step.constant) pop();
                else at += step.operand;
                break;
            case Operation::NoCase: return std::nullopt;
        }
    }
    return pop();
}

}  // namespace qx
