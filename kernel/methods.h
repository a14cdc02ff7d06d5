// The host objects that describe a method, and the character-array local of a
// method body.
#pragma once

#include "kernel/items.h"

namespace qx::kernel {

class MethodFlagSet final : public FlagSetObject<MethodFlagSet, IMethodFlagSet, 11> {
public:
    static constexpr std::string_view kName = "MethodFlagSet";
    using FlagSetObject::FlagSetObject;
};

class MethodItem final : public ItemObject<MethodItem, IMethodItem, host::ItemKind::Method> {
public:
    static constexpr std::string_view kName = "MethodItem";
    struct Data {
        Ptr<MethodFlagSet> class_flags;
        HostText label, help;
        std::optional<bool> validity;
    };

    explicit MethodItem(SessionRef session)
        : ItemObject(std::move(session)), data_{MethodFlagSet::make(shared_session()), {}, {}, {}} {}

    HRESULT STDMETHODCALLTYPE get_ClassFlags(IMethodFlagSet** flags) override {
        return give(__func__, data_.class_flags, flags);
    }
    HRESULT STDMETHODCALLTYPE put_Label(BSTR label) override { return store(__func__, data_.label, label); }
    HRESULT STDMETHODCALLTYPE put_Help(BSTR help) override { return store(__func__, data_.help, help); }
    // A method is valid unless the module says otherwise.
    HRESULT STDMETHODCALLTYPE get_Validity(VARIANT_BOOL* valid) override {
        return give(__func__, data_.validity.value_or(true) ? VARIANT_TRUE : VARIANT_FALSE, valid);
    }
    HRESULT STDMETHODCALLTYPE put_Validity(VARIANT_BOOL valid) override {
        return store(__func__, data_.validity, valid);
    }

    const Data& data() const { return data_; }
    Data& data() { return data_; }
    void for_each_child(const Visitor& visitor) const override {
        ItemObject::for_each_child(visitor);
        visit(visitor, data_.class_flags);
    }

private:
    Data data_;
};

// A character-array local of a method body: up to `size` characters, each a
// byte (element values 0 to 255).
class MethodLocalString final : public HostObjectOf<MethodLocalString, IMethodLocalString> {
public:
    static constexpr std::string_view kName = "MethodLocalString";

    explicit MethodLocalString(SessionRef session) : HostObjectOf(std::move(session)) {}

    HRESULT STDMETHODCALLTYPE SetSize(LONG size) override;
    HRESULT STDMETHODCALLTYPE get_Text(BSTR* text) override { return give(__func__, text_, text); }
    HRESULT STDMETHODCALLTYPE put_Text(BSTR text) override {
        if (HRESULT hr = trace(__func__, text); FAILED(hr)) return hr;
        set_text(Bstr::view_of(text));
        return S_OK;
    }
    // The element as VT_UI1; 0 past the end of the text.
    HRESULT STDMETHODCALLTYPE GetElement(LONG index, VARIANT* element) override;

    // Replaces the contents, cut to the size.
    void set_text(std::u16string_view text);

private:
    std::optional<LONG> size_;
    std::u16string text_;
};

}  // namespace qx::kernel
