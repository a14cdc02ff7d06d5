// The host objects that describe a variable.
#pragma once

#include "kernel/arrays.h"  // an index type holds the array it indexes

namespace qx::kernel {

// Thirteen flags; serves both as a variable's class flags and as the entry classes of a bit entry.
class FlagSet final : public FlagSetObject<FlagSet, IFlagSet, 13> {
public:
    static constexpr std::string_view kName = "FlagSet";
    using FlagSetObject::FlagSetObject;
};

class ValueList final : public HostObjectOf<ValueList, IValueList> {
public:
    static constexpr std::string_view kName = "ValueList";

    explicit ValueList(SessionRef session) : HostObjectOf(std::move(session)) {}

    HRESULT STDMETHODCALLTYPE Add(VARIANT value) override {
        if (HRESULT hr = trace(__func__, value); FAILED(hr)) return hr;
        // A value that number_of() cannot turn into a number is refused with a type mismatch, and
        // the list stays as it was.
        auto number = number_of(value);
        if (!number) return DISP_E_TYPEMISMATCH;
        values_.push_back(*number);
        return S_OK;
    }
    const std::vector<double>& values() const { return values_; }

private:
    std::vector<double> values_;
};

class EnumEntry final : public HostObjectOf<EnumEntry, IEnumEntry> {
public:
    static constexpr std::string_view kName = "EnumEntry";
    struct Data {
        std::optional<LONG> value;
        HostText description, help;
    };

    explicit EnumEntry(SessionRef session) : HostObjectOf(std::move(session)) {}

    HRESULT STDMETHODCALLTYPE put_Value(LONG value) override { return store(__func__, data_.value, value); }
    HRESULT STDMETHODCALLTYPE get_Description(BSTR* text) override {
        // A description never set is offered as an empty string, while data() still shows it as
        // missing.
        return give(__func__, data_.description.value_or(u""), text);
    }
    HRESULT STDMETHODCALLTYPE put_Description(BSTR text) override { return store(__func__, data_.description, text); }
    HRESULT STDMETHODCALLTYPE put_Help(BSTR text) override { return store(__func__, data_.help, text); }

    const Data& data() const { return data_; }
    // Writes made through this reference bypass the interface setters, and so the operation name
    // those pass along with each value.
    Data& data() { return data_; }

private:
    Data data_;
};

// Two flags and a kind.
class OutputClass final : public FlagSetObject<OutputClass, IOutputClass, 2> {
public:
    static constexpr std::string_view kName = "OutputClass";

    using FlagSetObject::FlagSetObject;

    HRESULT STDMETHODCALLTYPE put_Kind(LONG kind) override { return store(__func__, kind_, kind); }
    const std::optional<LONG>& kind() const { return kind_; }

private:
    std::optional<LONG> kind_;
};

class OutputClassList final : public AppendList<OutputClassList, IOutputClassList, OutputClass> {
public:
    static constexpr std::string_view kName = "OutputClassList";
    using AppendList::AppendList;
};

class StatusClassSet final : public HostObjectOf<StatusClassSet, IStatusClassSet> {
public:
    static constexpr std::string_view kName = "StatusClassSet";
    struct Data {
        Ptr<OutputClassList> output_classes;
        FlagsByIndex classes;  // by status-class index
    };

    explicit StatusClassSet(SessionRef session)
        : HostObjectOf(std::move(session)), data_{OutputClassList::make(shared_session()), {}} {}

    HRESULT STDMETHODCALLTYPE get_OutputClasses(IOutputClassList** list) override {
        return give(__func__, data_.output_classes, list);
    }
    HRESULT STDMETHODCALLTYPE putref_OutputClasses(IOutputClassList* list) override {
        return store(__func__, data_.output_classes, list);
    }
    HRESULT STDMETHODCALLTYPE SetClass(LONG index, VARIANT_BOOL on) override {
        // Traced before the index is checked, so a refused call goes through trace() too, and a
        // failure from trace() ends the call with nothing changed.
        if (HRESULT hr = trace(__func__, index, Flag{on}); FAILED(hr)) return hr;
        // Negative indexes are refused; there is no upper limit at this point.
        if (index < 0) return E_INVALIDARG;
        // Anything but VARIANT_FALSE counts as on: VARIANT_TRUE is -1, yet a caller that passes 1
        // switches the flag on as well.
        data_.classes.set(index, on != VARIANT_FALSE);
        return S_OK;
    }

    const Data& data() const { return data_; }
    void for_each_child(const Visitor& visitor) const override { visit(visitor, data_.output_classes); }

private:
    Data data_;
};

class BitEnumEntry final : public HostObjectOf<BitEnumEntry, IBitEnumEntry> {
public:
    static constexpr std::string_view kName = "BitEnumEntry";
    struct Data {
        std::optional<LONG> value;
        HostText description, help;
        std::optional<Ptr<FlagSet>> entry_classes;
        std::optional<Ptr<StatusClassSet>> status_classes;
        std::optional<Ptr<ItemRef>> action;
    };

    explicit BitEnumEntry(SessionRef session) : HostObjectOf(std::move(session)) {}

    HRESULT STDMETHODCALLTYPE put_Value(LONG mask) override { return store(__func__, data_.value, mask); }
    HRESULT STDMETHODCALLTYPE put_Description(BSTR text) override { return store(__func__, data_.description, text); }
    HRESULT STDMETHODCALLTYPE put_Help(BSTR text) override { return store(__func__, data_.help, text); }
    HRESULT STDMETHODCALLTYPE putref_EntryClasses(IFlagSet* classes) override {
        return store(__func__, data_.entry_classes, classes);
    }
    HRESULT STDMETHODCALLTYPE get_StatusClasses(IStatusClassSet** classes) override {
        return give(__func__, data_.status_classes, classes);
    }
    HRESULT STDMETHODCALLTYPE putref_StatusClasses(IStatusClassSet* classes) override {
        return store(__func__, data_.status_classes, classes);
    }
    HRESULT STDMETHODCALLTYPE putref_Action(IItemRef* action) override { return store(__func__, data_.action, action); }

    const Data& data() const { return data_; }
    Data& data() { return data_; }
    // Starts directly with its own members, where the ItemObject types call their base first. A
    // new member that holds a host object belongs in this list.
    void for_each_child(const Visitor& visitor) const override {
        visit_all(visitor, data_.entry_classes, data_.status_classes, data_.action);
    }

private:
    Data data_;
};

class VariableType final : public HostObjectOf<VariableType, IVariableType> {
public:
    static constexpr std::string_view kName = "VariableType";
    struct Data {
        std::optional<LONG> code;
        std::optional<SHORT> size, arithmetic_flags;
        // The limits set at index 0, the first of a variable's ranges and the
        // one that is shown; those at other indexes are accepted, not kept.
        std::optional<double> min, max;
        std::optional<double> scaling;
        HostText display_format, edit_format;
        std::optional<LONG> max_enum, max_bit;
        // With the value each was added under, in the order added.
        std::vector<std::pair<LONG, Ptr<EnumEntry>>> entries;
        std::vector<std::pair<LONG, Ptr<BitEnumEntry>>> bit_entries;
        std::optional<Ptr<ArrayItem>> indexed_array;
        std::optional<Ptr<ValueList>> index_values;
    };

    explicit VariableType(SessionRef session) : HostObjectOf(std::move(session)) {}

    HRESULT STDMETHODCALLTYPE put_TypeCode(LONG code) override { return store(__func__, data_.code, code); }
    HRESULT STDMETHODCALLTYPE put_Size(SHORT size) override { return store(__func__, data_.size, size); }
    HRESULT STDMETHODCALLTYPE put_ArithmeticFlags(SHORT flags) override {
        return store(__func__, data_.arithmetic_flags, flags);
    }
    HRESULT STDMETHODCALLTYPE SetMinValue(LONG index, DOUBLE value) override {
        if (HRESULT hr = trace(__func__, index, value); FAILED(hr)) return hr;
        // SetMinValue(0, -40) followed by SetMinValue(1, 0) leaves min at -40, and both calls
        // succeed.
        if (index == 0) data_.min = value;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetMaxValue(LONG index, DOUBLE value) override {
        if (HRESULT hr = trace(__func__, index, value); FAILED(hr)) return hr;
        if (index == 0) data_.max = value;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE put_ScalingFactor(DOUBLE factor) override {
        return store(__func__, data_.scaling, factor);
    }
    HRESULT STDMETHODCALLTYPE put_DisplayFormat(BSTR format) override {
        return store(__func__, data_.display_format, format);
    }
    HRESULT STDMETHODCALLTYPE put_EditFormat(BSTR format) override {
        return store(__func__, data_.edit_format, format);
    }
    HRESULT STDMETHODCALLTYPE put_MaxEnumValue(LONG value) override { return store(__func__, data_.max_enum, value); }
    HRESULT STDMETHODCALLTYPE put_MaxBitValue(LONG value) override { return store(__func__, data_.max_bit, value); }
    // Searches by the value given to AddEnumEntry, not by the entry's own Value, which may differ
    // or never have been set.
    HRESULT STDMETHODCALLTYPE get_EnumEntry(LONG value, IEnumEntry** entry) override;
    // Duplicate values are kept: after two entries are added under 3, both are in the list, and
    // get_EnumEntry(3) returns the first.
    HRESULT STDMETHODCALLTYPE AddEnumEntry(LONG value, IEnumEntry* entry) override {
        return add_entry(__func__, data_.entries, value, entry);
    }
    HRESULT STDMETHODCALLTYPE AddBitEnumEntry(LONG value, IBitEnumEntry* entry) override {
        return add_entry(__func__, data_.bit_entries, value, entry);
    }
    HRESULT STDMETHODCALLTYPE get_IndexedArray(IArrayItem** array) override {
        return give(__func__, data_.indexed_array, array);
    }
    HRESULT STDMETHODCALLTYPE putref_IndexedArray(IArrayItem* array) override {
        return store(__func__, data_.indexed_array, array);
    }
    HRESULT STDMETHODCALLTYPE get_IndexValues(IValueList** values) override {
        return give(__func__, data_.index_values, values);
    }
    HRESULT STDMETHODCALLTYPE putref_IndexValues(IValueList* values) override {
        return store(__func__, data_.index_values, values);
    }

    const Data& data() const { return data_; }
    Data& data() { return data_; }
    // The entries are visited along with the array and the index values, so whatever they hold can
    // be reached from the type.
    void for_each_child(const Visitor& visitor) const override {
        visit_all(visitor, data_.entries, data_.bit_entries, data_.indexed_array, data_.index_values);
    }

private:
    // Shared by both kinds of entry. The caller passes its own __func__, so the trace names the
    // interface method and not this helper.
    template <class T>
    HRESULT add_entry(const char* operation, std::vector<std::pair<LONG, Ptr<T>>>& entries, LONG value,
                      typename T::Interface* entry) {
        if (HRESULT hr = trace(operation, value, entry); FAILED(hr)) return hr;
        if (!entry) return E_POINTER;
        // The list keeps the host's own class, whose data can be read directly, so an object that
        // host_cast() does not recognise as a T is refused.
        T* found = host_cast<T>(session(), entry);
        if (!found) return E_INVALIDARG;
        // Room is reserved with the first entry, which spares the early regrowth of the vector; a
        // type without entries allocates nothing for them.
        if (entries.empty()) entries.reserve(kFirstRoom);
        entries.emplace_back(value, Ptr<T>::share(found));
        return S_OK;
    }

    Data data_;
};

class VariableItem final : public ItemObject<VariableItem, IVariableItem, host::ItemKind::Variable> {
public:
    static constexpr std::string_view kName = "VariableItem";
    // Action lists by role, in the order of the interface.
    enum Action { PreEdit, PostEdit, PostRead, PreWrite, PostWrite, kActionCount };
    // The flag set and the type are made when first asked for: every new
    // object has them, but a validity computation never looks at them.
    struct Data {
        Ptr<FlagSet> class_flags;
        HostText unit, help, label;
        // Indexed by Action; an empty element means that no list was set for that role, which
        // differs from a list without items.
        std::array<std::optional<Ptr<ItemRefList>>, kActionCount> actions;
        Ptr<VariableType> type;
        std::optional<bool> validity;
        // The bit number is the index: SetHandling(1, VARIANT_TRUE) sets the read flag and leaves
        // the write flag as it was, possibly unset.
        std::array<std::optional<bool>, 2> handling;  // bit 0 write, bit 1 read
    };

    explicit VariableItem(SessionRef session) : ItemObject(std::move(session)) {}

    HRESULT STDMETHODCALLTYPE get_ClassFlags(IFlagSet** flags) override {
        // A failure here returns before the flag set is made and before the caller's pointer is
        // written.
        if (HRESULT hr = attributes_current(); FAILED(hr)) return hr;
        return give(__func__, made(data_.class_flags), flags);
    }
    HRESULT STDMETHODCALLTYPE put_ConstantUnit(BSTR unit) override { return store(__func__, data_.unit, unit); }
    HRESULT STDMETHODCALLTYPE put_Help(BSTR help) override { return store(__func__, data_.help, help); }
    HRESULT STDMETHODCALLTYPE put_Label(BSTR label) override { return store(__func__, data_.label, label); }
    HRESULT STDMETHODCALLTYPE putref_PreEditActions(IItemRefList* list) override {
        return store(__func__, data_.actions[PreEdit], list);
    }
    HRESULT STDMETHODCALLTYPE putref_PostEditActions(IItemRefList* list) override {
        return store(__func__, data_.actions[PostEdit], list);
    }
    HRESULT STDMETHODCALLTYPE putref_PostReadActions(IItemRefList* list) override {
        return store(__func__, data_.actions[PostRead], list);
    }
    HRESULT STDMETHODCALLTYPE putref_PreWriteActions(IItemRefList* list) override {
        return store(__func__, data_.actions[PreWrite], list);
    }
    HRESULT STDMETHODCALLTYPE putref_PostWriteActions(IItemRefList* list) override {
        return store(__func__, data_.actions[PostWrite], list);
    }
    HRESULT STDMETHODCALLTYPE get_Type(IVariableType** type) override {
        // Has to come before made(): the computation may set a type through putref_Type, and that
        // one must be handed out, not a fresh one.
        if (HRESULT hr = attributes_current(); FAILED(hr)) return hr;
        return give(__func__, made(data_.type), type);
    }
    HRESULT STDMETHODCALLTYPE putref_Type(IVariableType* type) override { return store(__func__, data_.type, type); }
    // A variable is valid unless the module says otherwise.
    HRESULT STDMETHODCALLTYPE get_Validity(VARIANT_BOOL* valid) override {
        if (HRESULT hr = attributes_current(); FAILED(hr)) return hr;
        // With validity never set, the caller gets VARIANT_TRUE while data() still shows no value,
        // so asking does not count as setting.
        return give(__func__, data_.validity.value_or(true) ? VARIANT_TRUE : VARIANT_FALSE, valid);
    }
    HRESULT STDMETHODCALLTYPE put_Validity(VARIANT_BOOL valid) override {
        return store(__func__, data_.validity, valid);
    }
    HRESULT STDMETHODCALLTYPE SetHandling(LONG bit, VARIANT_BOOL on) override {
        if (HRESULT hr = trace(__func__, bit, Flag{on}); FAILED(hr)) return hr;
        // Checked before the cast, since -1 would become a huge index into an array of two.
        if (bit != 0 && bit != 1) return E_INVALIDARG;
        data_.handling[static_cast<std::size_t>(bit)] = on != VARIANT_FALSE;
        return S_OK;
    }
    // A registered variable's value as the module sees it now; 0 for any other.
    HRESULT STDMETHODCALLTYPE get_Value(VARIANT* value) override {
        // Leaves out attributes_current(), so reading a value does not by itself ask for the
        // attributes to be computed.
        if (HRESULT hr = trace(__func__); FAILED(hr)) return hr;
        if (!value) return E_POINTER;
        // VariantInit does not release what the VARIANT held before, so the caller has to pass one
        // that owns nothing.
        VariantInit(value);
        value->vt = VT_R8;
        value->dblVal = 0.0;
        if (registered_) {
            // Runs before the lookup, so that a value it puts into the store is the one returned.
            session().read_value(registered_->first.text);
            // Passing the stored place skips the table search while no overlay lives; otherwise
            // the newest assignment wins over the stored value.
            value->dblVal = session().values.visible(*registered_);
        }
        return S_OK;
    }

    const Data& data() const { return data_; }
    Data& data() { return data_; }
    // Back to the attributes of a new object, before the host computes the
    // registered variable again.
    void reset_attributes() { data_ = Data(); }
    // Registered under `name`: from now on its value is the value store's.
    void mark_registered(std::u16string_view name) { registered_ = &session().values.add(name); }

    // Uses data_ as it stands and not made(), so a walk creates nothing; class_flags and type may
    // still be null here.
    void for_each_child(const Visitor& visitor) const override {
        ItemObject::for_each_child(visitor);
        visit_all(visitor, data_.class_flags, data_.actions, data_.type);
    }

private:
    // A registered variable is computed when the module first looks at its
    // attributes, not when the Kernel hands it out: its value needs none.
    HRESULT attributes_current() { return registered_ ? session().reach(*this) : S_OK; }

    // Creates the object inside the member it was given, so later calls return the same one and
    // whatever the module sets on it ends up in data_.
    template <class T>
    const Ptr<T>& made(Ptr<T>& object) const {
        if (!object) object = T::make(shared_session());
        return object;
    }

    Data data_;
    // Null until mark_registered(). It points at an entry of the value store, which stays in place
    // as long as the store, and it survives reset_attributes(), which replaces data_ alone.
    const ValueStore::Place* registered_ = nullptr;
};

}  // namespace qx::kernel
