/*
 * Cuts a character-array local to its declared size and reads single elements of it as bytes.
 */
#include "kernel/methods.h"

namespace qx::kernel {

HRESULT MethodLocalString::SetSize(LONG size) {
    if (HRESULT hr = trace(__func__, size); FAILED(hr)) return hr;
    if (size < 0) return E_INVALIDARG;
    size_ = size;
    // Cuts text that was set before the size; passing a copy keeps the argument apart from the
    // string being assigned.
    set_text(std::u16string(text_));
    return S_OK;
}

HRESULT MethodLocalString::GetElement(LONG index, VARIANT* element) {
    if (HRESULT hr = trace(__func__, index); FAILED(hr)) return hr;
    if (!element) return E_POINTER;
    VariantInit(element);
    // With no size set there is no upper bound, and only a negative index fails.
    if (index < 0 || (size_ && index >= *size_)) return DISP_E_BADINDEX;
    char16_t c = static_cast<std::size_t>(index) < text_.size() ? text_[static_cast<std::size_t>(index)] : u'\0';
    if (c > 0xFF) return DISP_E_TYPEMISMATCH;
    element->vt = VT_UI1;
    element->bVal = static_cast<BYTE>(c);
    return S_OK;
}

void MethodLocalString::set_text(std::u16string_view text) {
    if (size_ && text.size() > static_cast<std::size_t>(*size_))
        text = text.substr(0, static_cast<std::size_t>(*size_));
    text_ = text;
}

}  // namespace qx::kernel
