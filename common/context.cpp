#include "common/context.h"

namespace qx {

ComPtr<IItemRef> make_ref(std::u16string_view name, ItemKind kind) {
    auto ref = create<IItemRef>();
    Bstr text(name);
    check(ref->Init(text.get(), static_cast<LONG>(kind)));
    return ref;
}

void report(const Context& context, std::u16string_view message) {
    ComPtr<IDiagnostics> diagnostics;
    check(context.model->get_Diagnostics(diagnostics.put()), diagnostics);
    Bstr text(message);
    check(diagnostics->Add(text.get()));
}

}  // namespace qx
