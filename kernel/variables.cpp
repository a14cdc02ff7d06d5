#include "kernel/variables.h"

namespace qx::kernel {

// The first entry added under that value; a value without an entry fails.
HRESULT VariableType::get_EnumEntry(LONG value, IEnumEntry** entry) {
    if (HRESULT hr = trace(__func__, value); FAILED(hr)) return hr;
    if (!entry) return E_POINTER;
    *entry = nullptr;
    if (gives_nothing()) return S_OK;
    for (const auto& [key, found] : data_.entries) {
        if (key == value) {
            *entry = found.get();
            found->AddRef();
            return S_OK;
        }
    }
    return DISP_E_BADINDEX;
}

}  // namespace qx::kernel
