/*
 * Turns a table record into calls on the host's variable object. run_attributes applies the parts
 * of a record in a fixed sequence: validity, classes, texts, handling, unit, type and finally the
 * action lists. Rules are evaluated against the context at the moment of the call, so the result
 * is a snapshot of the current device values and has to be applied again when they change. Most
 * steps first put the host object into a known state and then add what the record asks for, while
 * parts marked as untouched or absent leave the host's own setting alone.
 */
#include "variables/engine.h"

#include "common/flags.h"
#include "common/lookup.h"

namespace qx::variables {
namespace {

// VARIANT_TRUE is -1, not 1, so a plain cast from bool would give the wrong value.
constexpr VARIANT_BOOL as_bool(bool on) { return on ? VARIANT_TRUE : VARIANT_FALSE; }

// True first; a rule whose SELECT finds no case leaves it so.
void apply_validity(const Context& context, const Validity& validity, IVariableItem* variable) {
    // Untouched skips even the initial true, keeping what the host has.
    if (validity.form == Validity::Untouched) return;
    check(variable->put_Validity(VARIANT_TRUE));
    if (validity.form != Validity::Rule) return;
    // Any nonzero result means valid, so 3 counts as true; an empty result keeps the true written
    // above.
    if (auto result = evaluate(context, validity.rule)) check(variable->put_Validity(as_bool(*result != 0)));
}

void apply_classes(Classes classes, IVariableItem* variable) {
    ComPtr<IFlagSet> flags;
    check(variable->get_ClassFlags(flags.put()), flags);
    // The loop can only switch flags on, so flags from an earlier run have to be cleared first.
    reset_class_flags(flags.get());
    // Bit n of the mask stands for host flag n. A value with two bits set, such as a contained and
    // dynamic variable, leads to two SetFlag calls.
    for (LONG index = 0; index < host::kClassFlagCount; ++index)
        if (classes & (1u << index)) check(flags->SetFlag(index, VARIANT_TRUE));
}

Access access_of(const Context& context, const Handling& handling) {
    switch (handling.form) {
        // A failed rule takes away writing but not reading, so a locked parameter can still be
        // shown.
        case Handling::ReadWriteIf: return holds(context, handling.rule) ? kReadWrite : kReadOnly;
        // The rule's number is itself the access mask; with no result it becomes 0, which sets
        // neither bit.
        case Handling::Computed: return static_cast<Access>(evaluate(context, handling.rule).value_or(0));
        default: return handling.access;
    }
}

// Read before write.
void apply_handling(const Context& context, const Handling& handling, IVariableItem* variable) {
    if (handling.form == Handling::HostDefault) return;
    // Needed because the two tests below set bits and do not clear them: a variable that has
    // become locked would otherwise keep its write bit.
    clear_handling(variable);
    Access access = access_of(context, handling);
    if (access & kReadOnly) check(variable->SetHandling(host::kReadBit, VARIANT_TRUE));
    if (access & kWriteOnly) check(variable->SetHandling(host::kWriteBit, VARIANT_TRUE));
}

// The text a unit program picks now, or nothing.
std::optional<Text> unit_text(const Context& context, Ref<UnitChoice> choice) {
    // An empty branch ends the walk with no text, which lets a gate have just one side.
    if (!choice) return std::nullopt;
    switch (choice->form) {
        case UnitChoice::Fixed: return choice->text;
        case UnitChoice::Gate:
            // Only the branch taken is walked, so selectors in the other branch are not read.
            return unit_text(context, holds(context, choice->gate) ? choice->then : choice->otherwise);
        case UnitChoice::TextByValue: return select_case(read_value(context, choice->selector), choice->texts);
        case UnitChoice::ChoiceByValue: {
            // The chosen case is itself a program, so choices can be nested to any depth.
            auto next = select_case(read_value(context, choice->selector), choice->choices);
            return next ? unit_text(context, *next) : std::nullopt;
        }
    }
    return std::nullopt;
}

void apply_unit(const Context& context, const Unit& unit, IVariableItem* variable) {
    switch (unit.form) {
        case Unit::None: return;
        case Unit::Constant: set_text(variable, &IVariableItem::put_ConstantUnit, unit.text); return;
        case Unit::Program:
            // Emptied first so that a program that finds no text leaves a blank unit, not the one
            // from an earlier run.
            set_text(variable, &IVariableItem::put_ConstantUnit, u"");
            if (auto text = unit_text(context, unit.rule)) set_text(variable, &IVariableItem::put_ConstantUnit, *text);
            return;
    }
}

// One routine serves both limits, with the setter passed as a member pointer. A computed limit
// without a result is not set at all.
void apply_limit(const Context& context, const Limit& limit, IVariableType* type,
                 HRESULT (STDMETHODCALLTYPE IVariableType::*operation)(LONG, DOUBLE)) {
    switch (limit.form) {
        case Limit::None: return;
        case Limit::Constant: check((type->*operation)(0, limit.value)); return;
        case Limit::Computed:
            if (auto value = evaluate(context, limit.computed)) check((type->*operation)(0, *value));
            return;
    }
}

void apply_arithmetic(const Context& context, const Type& record, IVariableType* type) {
    // Scaling, formats and flags get neutral defaults first, and the record's own values then
    // replace them. Moving these lines below the overrides would wipe the overrides out.
    check(type->put_ScalingFactor(1));
    static constexpr CodeText kGeneral{u"%G"};
    set_text(type, &IVariableType::put_DisplayFormat, kGeneral);
    set_text(type, &IVariableType::put_EditFormat, kGeneral);
    check(type->put_ArithmeticFlags(0));
    if (!record.display_format.empty()) set_text(type, &IVariableType::put_DisplayFormat, record.display_format);
    if (!record.edit_format.empty()) set_text(type, &IVariableType::put_EditFormat, record.edit_format);
    apply_limit(context, record.min, type, &IVariableType::SetMinValue);
    apply_limit(context, record.max, type, &IVariableType::SetMaxValue);
    if (record.scaling) check(type->put_ScalingFactor(*record.scaling));
}

void add_entry(IVariableType* type, LONG value, Text description, Text help) {
    auto entry = create<IEnumEntry>();
    check(entry->put_Value(value));
    set_text(entry.get(), &IEnumEntry::put_Description, description);
    set_text(entry.get(), &IEnumEntry::put_Help, help);
    // The value goes in twice, as the entry's own value and as the key under which the type files
    // it.
    check(type->AddEnumEntry(value, entry.get()));
}

// Walks the items in order and expands groups in place by calling itself, so table order becomes
// the order of adding. A group whose condition fails adds nothing.
void add_entries(const Context& context, List<EnumItem> items, IVariableType* type) {
    for (const EnumItem& item : items) {
        switch (item.form) {
            case EnumItem::Entry: add_entry(type, item.value, item.description, item.help); break;
            case EnumItem::When:
                if (holds(context, item.condition)) add_entries(context, item.group, type);
                break;
            case EnumItem::Select: {
                double selector = read_value(context, item.selector);
                for (const EnumCase& c : item.cases) {
                    // An exact comparison of doubles, which suits whole-number codes. The first
                    // matching case wins, and if none matches no entries are added.
                    if (selector != c.value) continue;
                    add_entries(context, c.items, type);
                    break;
                }
                break;
            }
        }
    }
}

void add_bit_entry(const BitItem& item, IVariableType* type) {
    auto entry = create<IBitEnumEntry>();
    check(entry->put_Value(item.mask));
    set_text(entry.get(), &IBitEnumEntry::put_Description, item.description);
    set_text(entry.get(), &IBitEnumEntry::put_Help, u"");
    check(entry->putref_Action(nullptr));
    check(entry->putref_EntryClasses(nullptr));
    auto status = create<IStatusClassSet>();
    auto outputs = create<IOutputClassList>();
    // The output list is attached while still empty and filled further down, so this relies on
    // putref keeping a reference and not a copy.
    check(status->putref_OutputClasses(outputs.get()));
    check(entry->putref_StatusClasses(status.get()));
    for (std::size_t i = 0; i < item.classes.count; ++i) check(status->SetClass(item.classes.index[i], VARIANT_TRUE));
    // Without an output the attached list stays empty but is still present.
    if (item.output) {
        auto output = create<IOutputClass>();
        check(output->put_Kind(item.output->kind));
        check(output->SetFlag(0, as_bool(item.output->flag0)));
        check(output->SetFlag(1, as_bool(item.output->flag1)));
        check(outputs->Add(output.get()));
    }
    check(type->AddBitEnumEntry(item.mask, entry.get()));
}

// The description of entry `value` of the table variable `table`, read now.
Bstr table_description(const Context& context, Text table, LONG value) {
    // Looks the table up by name on each call, so the table variable must be registered and
    // already hold an entry for this value.
    auto variable = registered_item<IVariableItem>(context, table);
    ComPtr<IVariableType> table_type;
    check(variable->get_Type(table_type.put()), table_type);
    ComPtr<IEnumEntry> entry;
    check(table_type->get_EnumEntry(value, entry.put()), entry);
    Bstr description;
    check(entry->get_Description(description.put()));
    return description;
}

void add_copied_entries(const Context& context, const Type& record, IVariableType* type) {
    const InText help(u"");
    for (LONG value : record.copied_values) {
        // Any code other than Enumerated takes the bit branch, so copied_values belong on
        // enumerated and bit-enumerated records.
        if (record.code == TypeCode::Enumerated) {
            auto entry = create<IEnumEntry>();
            check(entry->put_Value(value));
            check(entry->put_Description(table_description(context, record.copied_from, value).get()));
            check(entry->put_Help(help.get()));
            check(type->AddEnumEntry(value, entry.get()));
        } else {
            auto entry = create<IBitEnumEntry>();
            check(entry->put_Value(value));
            check(entry->put_Description(table_description(context, record.copied_from, value).get()));
            check(entry->put_Help(help.get()));
            check(entry->putref_Action(nullptr));
            check(entry->putref_EntryClasses(nullptr));
            check(entry->putref_StatusClasses(nullptr));
            check(type->AddBitEnumEntry(value, entry.get()));
        }
    }
}

// The array by name, its valid index values from the elements it has now.
void apply_index(const Context& context, Text array, IVariableType* type) {
    check(type->putref_IndexedArray(registered_item<IArrayItem>(context, array).get()));
    // As with the output list above, the empty list is attached first and filled in the loop.
    auto values = create<IValueList>();
    check(type->putref_IndexValues(values.get()));

    ComPtr<IArrayItem> indexed;
    check(type->get_IndexedArray(indexed.put()), indexed);
    ComPtr<IArrayElementList> elements;
    check(indexed->get_Elements(elements.put()), elements);
    LONG count = 0;
    check(elements->get_Count(&count));
    // Host positions run from 1 to count inclusive. The position only finds the element; the value
    // stored is the element's own index, which may differ from it.
    for (LONG position = 1; position <= count; ++position) {
        ComPtr<IArrayElement> element;
        check(elements->get_Item(position, element.put()), element);
        LONG index = 0;
        check(element->get_Index(&index));
        // Stored as a 16-bit value, so element indexes must lie within -32768 to 32767.
        check(values->Add(Variant::of_i2(static_cast<SHORT>(index)).ref()));
    }
}

void apply_type(const Context& context, const Type& record, IVariableItem* variable) {
    ComPtr<IVariableType> type;
    // Float and integer variables get a new type object, attached before it is filled; the other
    // codes, unsigned included, go on with the object the variable already has.
    if (record.code == TypeCode::Float || record.code == TypeCode::Integer) {
        type = create<IVariableType>();
        check(variable->putref_Type(type.get()));
    } else {
        check(variable->get_Type(type.put()), type);
    }
    check(type->put_TypeCode(static_cast<LONG>(record.code)));
    // A size of 0 means the record gives none and the host's size stays.
    if (record.size != 0) check(type->put_Size(record.size));
    switch (record.code) {
        case TypeCode::Float:
        case TypeCode::Integer:
        case TypeCode::Unsigned: apply_arithmetic(context, record, type.get()); break;
        case TypeCode::Enumerated:
            check(type->put_MaxEnumValue(record.max_value));
            add_entries(context, record.entries, type.get());
            break;
        case TypeCode::BitEnumerated:
            check(type->put_MaxBitValue(record.max_value));
            for (const BitItem& bit : record.bits) add_bit_entry(bit, type.get());
            break;
        case TypeCode::Index: apply_index(context, record.array, type.get()); break;
        case TypeCode::Ascii:
        case TypeCode::PackedAscii:
        case TypeCode::Date: break;
    }
    // Runs after the switch, so copied entries follow the record's own and the type code and
    // maximum are already set.
    if (!record.copied_from.empty()) add_copied_entries(context, record, type.get());
}

// Built last method first, each inserted at the front, so the list ends in run order.
void apply_actions(const Methods& methods, IVariableItem* variable,
                   HRESULT (STDMETHODCALLTYPE IVariableItem::*operation)(IItemRefList*)) {
    // An empty list leaves the host's actions as they are; it does not clear them.
    if (methods.count == 0) return;
    auto list = create<IItemRefList>();
    // For HMIACCESSCODE's post-write list the inserts run rd_HMIACCESSCODE,
    // rd_HMIACCESSCODECOUNTER, rd_HMISTATELOCKING, leaving the state reread at the front. Testing
    // before the decrement keeps the unsigned counter from passing below 0 inside the loop.
    for (std::size_t i = methods.count; i-- > 0;)
        check(list->Add(make_ref(methods.names[i], ItemKind::Method).get(), 1, 0));
    check((variable->*operation)(list.get()));
}

}  // namespace

void run_attributes(const Context& context, const Variable& record, IVariableItem* variable) {
    apply_validity(context, record.validity, variable);
    apply_classes(record.classes, variable);
    // Help and label are optional: when absent the host's text is kept, which differs from writing
    // an empty one.
    if (record.help) set_text(variable, &IVariableItem::put_Help, *record.help);
    if (record.label) set_text(variable, &IVariableItem::put_Label, *record.label);
    apply_handling(context, record.handling, variable);
    apply_unit(context, record.unit, variable);
    apply_type(context, record.type, variable);
    apply_actions(record.pre_edit, variable, &IVariableItem::putref_PreEditActions);
    apply_actions(record.post_edit, variable, &IVariableItem::putref_PostEditActions);
    apply_actions(record.post_read, variable, &IVariableItem::putref_PostReadActions);
    apply_actions(record.pre_write, variable, &IVariableItem::putref_PreWriteActions);
    apply_actions(record.post_write, variable, &IVariableItem::putref_PostWriteActions);
}

// Refreshes the validity alone, without rebuilding the type, its entries or the action lists.
void run_validity(const Context& context, const Variable& record, IVariableItem* variable) {
    apply_validity(context, record.validity, variable);
}

}  // namespace qx::variables
