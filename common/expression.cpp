#include "common/expression.h"

namespace qx {

double read_value(const Context& context, std::u16string_view variable) {
    auto ref = make_ref(variable, ItemKind::Variable);
    ComPtr<IVariableItem> item;
    check(context.kernel->GetVariable(ref.get(), item.put()));
    Variant value;
    check(item->get_Value(value.get()));
    const VARIANT& v = value.ref();
    switch (v.vt) {
        case VT_EMPTY: return 0;
        case VT_UI1: return v.bVal;
        case VT_I2: return v.iVal;
        case VT_I4: return v.lVal;
        case VT_R4: return v.fltVal;
        case VT_R8: return v.dblVal;
        case VT_BOOL: return v.boolVal;
        default: throw ComError{DISP_E_TYPEMISMATCH, {}, {}};
    }
}

}  // namespace qx
