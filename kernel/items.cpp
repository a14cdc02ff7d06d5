#include "kernel/collections.h"
#include "kernel/methods.h"
#include "kernel/variables.h"

namespace qx::kernel {

Ptr<ItemRef> ItemRef::named(std::shared_ptr<Session> session, std::u16string_view name, host::ItemKind kind) {
    auto ref = make(std::move(session));
    ref->data_ = {std::u16string(name), static_cast<LONG>(kind)};
    return ref;
}

std::string ItemRef::trace_text() const {
    if (!data_.name) return "ItemRef()";
    return "ItemRef(\"" + utf8(*data_.name) + "\"," + std::to_string(data_.kind.value_or(0)) + ")";
}

HRESULT DDItemView::get_Ref(IItemRef** ref) { return give(__func__, item_->item_ref(), ref); }

template <class T, class I>
HRESULT DDItemView::view_as(const char* operation, I** out) {
    trace(operation);
    if (!out) return E_POINTER;
    *out = nullptr;
    auto* item = dynamic_cast<T*>(item_.get());
    if (!item) return E_NOINTERFACE;
    *out = item;
    item->AddRef();
    return S_OK;
}

HRESULT DDItemView::AsVariable(IVariableItem** variable) { return view_as<VariableItem>(__func__, variable); }
HRESULT DDItemView::AsMethod(IMethodItem** method) { return view_as<MethodItem>(__func__, method); }
HRESULT DDItemView::AsArray(IArrayItem** array) { return view_as<ArrayItem>(__func__, array); }
HRESULT DDItemView::AsCollection(ICollectionItem** collection) { return view_as<CollectionItem>(__func__, collection); }

// The first entry added under that value; a value without an entry fails.
HRESULT VariableType::get_EnumEntry(LONG value, IEnumEntry** entry) {
    trace(__func__, value);
    if (!entry) return E_POINTER;
    *entry = nullptr;
    for (const auto& [key, found] : data_.entries) {
        if (key == value) {
            *entry = found.get();
            found->AddRef();
            return S_OK;
        }
    }
    return DISP_E_BADINDEX;
}

HRESULT MethodLocalString::SetSize(LONG size) {
    trace(__func__, size);
    if (size < 0) return E_INVALIDARG;
    size_ = size;
    set_text(std::u16string(text_));
    return S_OK;
}

HRESULT MethodLocalString::GetElement(LONG index, VARIANT* element) {
    trace(__func__, index);
    if (!element) return E_POINTER;
    VariantInit(element);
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
