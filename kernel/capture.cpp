/*
 * Turns the host objects the module filled in into plain snapshot values. Each capture() takes its
 * Ptr by value, and those that take texts judge from the reference count whether it is the last
 * holder. That verdict travels down in a Texts as the code descends into types, lists and
 * elements, and once one level is shared, the texts below it are copied. References to other items
 * are reduced to a name, or to a name and kind.
 */
#include "kernel/capture.h"

#include <algorithm>
#include <type_traits>

namespace qx::kernel {

namespace {

// Gives a snapshot the texts of a host object: moves them out of an object
// that nothing else can reach any more (one that its last holder gave up to
// the capture, and the children that only such an object holds), copies
// them otherwise.
class Texts {
public:
    // Counts the Ptr parameter of capture() as the one reference. A caller that keeps its own Ptr
    // makes the count 2, and the texts are copied.
    static Texts of_given_up(const HostObject& object) { return Texts(object.reference_count() == 1); }
    // For a child of the object these texts come from.
    Texts of(const HostObject& child) const { return Texts(movable_ && child.reference_count() == 1); }

    // The parameter is a non-const reference so that the move can take effect; a moved text must
    // not be read from the object again.
    HostText operator()(HostText& text) const { return movable_ ? std::move(text) : text; }

private:
    explicit Texts(bool movable) : movable_(movable) {}
    bool movable_;
};

// Stands for the value `make` returns where one is constructed (by
// emplace_back or emplace), so that the value is built in its place rather
// than built and then moved there with each of its texts.
template <class Make>
struct Built {
    Make make;
    // Runs when the container constructs its element, and the returned prvalue initialises that
    // element directly. The lambdas used here capture by reference, so a Built has to be used up
    // within the expression that creates it.
    operator std::invoke_result_t<Make&>() { return make(); }
};
// Built has no constructor to deduce from, so this guide lets Built{lambda} pick up the closure
// type.
template <class Make>
Built(Make) -> Built<Make>;

// Two layers can be empty: the optional when no reference was put, and the Ptr inside it when it
// holds null; the pointer overload handles the second.
MaybeRef ref_value(const std::optional<Ptr<ItemRef>>& ref) { return ref ? ref_value(ref->get()) : std::nullopt; }

Name ref_name(const std::optional<Ptr<ItemRef>>& ref) {
    auto value = ref_value(ref);
    return value ? Name(std::move(value->name)) : std::nullopt;
}

// The names in a list of item references; an uninitialised one gives "".
template <class List>
std::vector<std::string> names(const List& list) {
    std::vector<std::string> result;
    result.reserve(list.items().size());
    for (const auto& ref : list.items()) result.push_back(utf8(ref->name_or_blank()));
    return result;
}

template <std::size_t N>
FlagIndexes true_indexes(const std::array<std::optional<bool>, N>& flags) {
    // Flags never set at all differ from flags all set to false: the first gives nullopt, the
    // second an empty list. With unset, true, false, true the result is {1, 3}.
    if (std::none_of(flags.begin(), flags.end(), [](const auto& flag) { return flag.has_value(); }))
        return std::nullopt;
    std::vector<LONG> result;
    for (std::size_t i = 0; i < N; ++i)
        if (flags[i].value_or(false)) result.push_back(static_cast<LONG>(i));
    return result;
}

std::optional<std::vector<std::string>> action_list(const std::optional<Ptr<ItemRefList>>& list) {
    // An unset or null list gives nullopt, an existing list without items an empty vector.
    if (!list || !*list) return std::nullopt;
    return names(*list->get());
}

BitEnumEntryValue bit_entry(BitEnumEntry& entry, Texts texts) {
    auto& data = entry.data();
    BitEnumEntryValue value{data.value, texts(data.description), texts(data.help), std::nullopt, std::nullopt};
    if (data.status_classes && *data.status_classes) {
        const auto& classes = (*data.status_classes)->data();
        value.status_classes = classes.classes.on();
        // Made before the loop so that an empty output list still shows as present.
        value.output_classes.emplace();
        for (const auto& output : classes.output_classes->items())
            value.output_classes->push_back({output->kind(), output->flags()});
    }
    return value;
}

VariableTypeValue type_value(VariableType& type, Texts texts) {
    auto& data = type.data();
    // Values are given by position, so their order must follow the fields of VariableTypeValue;
    // the entries start empty and are filled below.
    VariableTypeValue value{data.code,
                            data.size,
                            texts(data.display_format),
                            texts(data.edit_format),
                            data.min,
                            data.max,
                            data.scaling,
                            data.arithmetic_flags,
                            data.max_enum,
                            data.max_bit,
                            {},
                            {},
                            std::nullopt,
                            std::nullopt};
    value.entries.reserve(data.entries.size());
    value.bit_entries.reserve(data.bit_entries.size());
    for (const auto& keyed : data.entries) {
        auto entry_texts = texts.of(*keyed.second.get());
        auto& e = keyed.second->data();
        value.entries.emplace_back(
            Built{[&] { return EnumEntryValue{e.value, entry_texts(e.description), entry_texts(e.help)}; }});
    }
    for (const auto& keyed : data.bit_entries) {
        auto& entry = *keyed.second.get();
        value.bit_entries.emplace_back(Built{[&] { return bit_entry(entry, texts.of(entry)); }});
    }
    // Stays unset when the array was never put, is null or has a reference without a name.
    if (data.indexed_array && *data.indexed_array)
        if (auto ref = ref_value((*data.indexed_array)->item_ref())) value.indexed_array = ref->name;
    if (data.index_values && *data.index_values) value.index_values = (*data.index_values)->values();
    return value;
}

std::vector<DataField> fields(const DataItemList& list) {
    std::vector<DataField> result;
    result.reserve(list.items().size());
    for (const auto& item : list.items()) {
        const auto& data = item->data();
        // A data item has no texts, so nothing is moved and the list can stay const.
        result.push_back({data.kind, data.constant, ref_name(data.ref), data.mask, data.info, data.index});
    }
    return result;
}

// Appends to `values` one value for each element of `list`, which `value`
// makes from the element's data and the texts it may take from it.
template <class List, class Value, class MakeValue>
void element_values(List& list, Texts texts, std::vector<Value>& values, MakeValue&& value) {
    values.reserve(values.size() + list.items().size());
    // The list counts as a level of its own: if the module still holds it (count 2), its elements'
    // texts are copied even though each element has a count of 1.
    auto list_texts = texts.of(list);
    for (const auto& element : list.items())
        values.emplace_back(Built{[&] { return value(element->data(), list_texts.of(*element.get())); }});
}

}  // namespace

MaybeRef ref_value(const ItemRef* ref) {
    // Without a name there is no reference at all, whereas a missing kind only becomes 0.
    if (!ref || !ref->data().name) return std::nullopt;
    return RefValue{utf8(*ref->data().name), ref->data().kind.value_or(0)};
}

void capture(Ptr<VariableItem> item, VariableSnapshot& snapshot) {
    auto texts = Texts::of_given_up(*item.get());
    auto& data = item->data();
    snapshot.label = texts(data.label);
    snapshot.help = texts(data.help);
    snapshot.unit = texts(data.unit);
    if (data.class_flags) snapshot.class_flags = true_indexes(data.class_flags->flags());
    // Slot 1 supplies the first field of Handling and slot 0 the second; with neither set,
    // snapshot.handling is left alone.
    if (data.handling[0] || data.handling[1]) snapshot.handling = Handling{data.handling[1], data.handling[0]};
    // An item without a type still gets a default VariableTypeValue, so snapshot.type holds a
    // value after capture.
    snapshot.type.emplace(Built{[&] {
        return data.type ? type_value(*data.type.get(), texts.of(*data.type.get())) : VariableTypeValue{};
    }});
    auto& actions = snapshot.actions;
    actions.pre_edit = action_list(data.actions[VariableItem::PreEdit]);
    actions.post_edit = action_list(data.actions[VariableItem::PostEdit]);
    actions.post_read = action_list(data.actions[VariableItem::PostRead]);
    actions.pre_write = action_list(data.actions[VariableItem::PreWrite]);
    actions.post_write = action_list(data.actions[VariableItem::PostWrite]);
}

void capture(Ptr<CommandItem> item, CommandSnapshot& snapshot) {
    auto texts = Texts::of_given_up(*item.get());
    auto& data = item->data();
    snapshot.number = data.number;
    snapshot.operation = data.operation;
    snapshot.transactions.reserve(data.transactions->items().size());
    for (const auto& transaction : data.transactions->items()) {
        const auto& t = transaction->data();
        snapshot.transactions.push_back({t.number, fields(*t.request.get()), fields(*t.reply.get())});
    }
    element_values(*data.response_codes.get(), texts, snapshot.response_codes, [](auto& c, Texts code_texts) {
        return ResponseCodeValue{c.value, c.type, code_texts(c.description), code_texts(c.help)};
    });
}

void capture(Ptr<MenuItem> item, MenuSnapshot& snapshot) {
    auto& data = item->data();
    snapshot.label = Texts::of_given_up(*item.get())(data.label);
    snapshot.entries.reserve(data.entries->items().size());
    // An entry without a reference is kept with nullopt, so the other entries stay in their menu
    // positions.
    for (const auto& entry : data.entries->items())
        snapshot.entries.emplace_back(
            Built{[&] { return MenuEntryValue{ref_value(entry->data().ref), entry->data().qualifiers.on()}; }});
}

void capture(Ptr<MethodItem> item, MethodSnapshot& snapshot) {
    auto texts = Texts::of_given_up(*item.get());
    auto& data = item->data();
    snapshot.label = texts(data.label);
    snapshot.help = texts(data.help);
    snapshot.class_flags = true_indexes(data.class_flags->flags());
}

void capture(Ptr<ArrayItem> item, ArraySnapshot& snapshot) {
    auto texts = Texts::of_given_up(*item.get());
    auto& data = item->data();
    snapshot.label = texts(data.label);
    // ref_value copies the name from the ItemRef, which other objects may hold as well; just the
    // element's own texts can move.
    element_values(*data.elements.get(), texts, snapshot.elements, [](auto& e, Texts element_texts) {
        return ArrayElementValue{e.index, ref_value(e.ref), element_texts(e.description), element_texts(e.help)};
    });
}

void capture(Ptr<CollectionItem> item, CollectionSnapshot& snapshot) {
    auto texts = Texts::of_given_up(*item.get());
    auto& data = item->data();
    snapshot.label = texts(data.label);
    element_values(*data.members.get(), texts, snapshot.members, [](auto& m, Texts member_texts) {
        return CollectionMemberValue{member_texts(m.name), ref_value(m.ref), member_texts(m.description),
                                     member_texts(m.help)};
    });
}

void capture(Ptr<RefreshRelation> item, RefreshRelationSnapshot& snapshot) {
    snapshot.refresh = names(*item->data().refresh.get());
    snapshot.trigger = names(*item->data().trigger.get());
}

void capture(Ptr<UnitRelation> item, UnitRelationSnapshot& snapshot) {
    // The single unit variable becomes nullopt when nameless, while a nameless entry in variables
    // becomes "".
    snapshot.unit_variable = ref_name(item->data().unit_variable);
    snapshot.variables = names(*item->data().variables.get());
}

}  // namespace qx::kernel
