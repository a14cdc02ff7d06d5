// The host objects as the module sees them: list positions, attributes the
// module never set against those it set, and the arguments they refuse.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <typeinfo>

#include "common/context.h"
#include "host/classes.h"
#include "kernel/capture.h"
#include "kernel/host.h"
#include "platform/bstr.h"
#include "platform/com_ptr.h"

namespace {

using qx::Bstr;
using qx::ComPtr;
using qx::create;
using namespace qx::kernel;

// The host object behind an interface pointer.
template <class T = HostObject>
T& object_of(IUnknown* pointer) {
    // The lookup gives null for a pointer that isn't a host object of class T. Throwing turns that
    // into a failed test at this point instead of a null dereference later.
    T* found = host_object<T>(pointer);
    if (!found) throw std::bad_cast();
    return *found;
}

// Creates an empty reference and names it through Init. Kind 0 is the default for tests in which
// only the name matters.
ComPtr<IItemRef> make_ref(std::u16string_view name, LONG kind = 0) {
    auto ref = create<IItemRef>();
    qx::check(ref->Init(Bstr(name).get(), kind));
    return ref;
}

// The host is there but nothing is registered on it: the tests create single objects and call them
// directly. As a fixture member it outlives the smart pointers local to a test body.
class HostObjects : public ::testing::Test {
protected:
    Host host;
};

// Asks COM for the class by its identifiers, the way a client without the host's headers would.
// The smart pointer releases the new object when the function returns.
template <class I>
void expect_creatable_one() {
    ComPtr<I> object;
    EXPECT_EQ(CoCreateInstance(qx::host::HostClass<I>::clsid, nullptr, CLSCTX_INPROC_SERVER, I::iid,
                               reinterpret_cast<void**>(object.put())),
              S_OK);
}

template <class... Interfaces>
struct HostInterfaces {
    // The fold over the comma operator runs the check once per interface in the list, in order.
    static void expect_creatable() { (expect_creatable_one<Interfaces>(), ...); }
    // Every class has a place of its own in the list of host classes (the
    // module keeps its factories by that place), and the list holds them all.
    static constexpr bool each_in_a_place_of_its_own() {
        // After sorting, the places have to read 0, 1, 2 and so on. A place used twice or skipped
        // breaks this: 0, 1, 1 fails at index 2.
        std::array<std::size_t, sizeof...(Interfaces)> slots{qx::host::HostClass<Interfaces>::slot...};
        std::sort(slots.begin(), slots.end());
        for (std::size_t i = 0; i < slots.size(); ++i)
            if (slots[i] != i) return false;
        // Distinct places alone would still pass if the last classes were left out of the list, so
        // the length is compared with the host's own count too.
        return slots.size() == qx::host::kHostClasses;
    }
};

using EveryHostInterface =
    HostInterfaces<IItemRef, IItemRefList, IVariableItem, IVariableType, IEnumEntry, IBitEnumEntry, IStatusClassSet,
                   IOutputClassList, IOutputClass, IValueList, ICommandItem, ITransaction, IDataItemList, IDataItem,
                   IResponseCodeList, IResponseCode, IArrayItem, IArrayElement, IArrayElementList, ICollectionItem,
                   ICollectionMember, ICollectionMemberList, IMenuItem, IMenuEntry, IMenuEntryList, IMethodItem,
                   IMethodLocalString, IRefreshRelation, IUnitRelation, IRelationItemList>;
// Checked while compiling, so a new host class missing from the list above stops the build before
// any test runs.
static_assert(EveryHostInterface::each_in_a_place_of_its_own());

TEST_F(HostObjects, EveryHostClassIsCreatable) { EveryHostInterface::expect_creatable(); }

// Positions count from 1, and 0 means that this side isn't given. With a and c in the list, (2,0)
// puts b before the second element and (0,1) puts it after the first; both give a, b, c.
TEST_F(HostObjects, ItemRefListPlacesByItsTwoPositions) {
    struct Add {
        const char16_t* name;
        LONG before, after;
    };
    const struct {
        const char* what;
        std::vector<Add> adds;
        std::vector<std::u16string> order;
        // The result of the final Add only. In the refused cases `order` also shows that the list
        // stayed as it was before that call.
        HRESULT last;
    } cases[] = {
        {"(0,0) appends", {{u"a", 0, 0}, {u"b", 0, 0}, {u"c", 0, 0}}, {u"a", u"b", u"c"}, S_OK},
        {"(1,0) inserts at the front", {{u"c", 1, 0}, {u"b", 1, 0}, {u"a", 1, 0}}, {u"a", u"b", u"c"}, S_OK},
        {"(1,0) into an empty list", {{u"a", 1, 0}}, {u"a"}, S_OK},
        {"before the n-th", {{u"a", 0, 0}, {u"c", 0, 0}, {u"b", 2, 0}}, {u"a", u"b", u"c"}, S_OK},
        {"after the n-th", {{u"a", 0, 0}, {u"c", 0, 0}, {u"b", 0, 1}}, {u"a", u"b", u"c"}, S_OK},
        {"before past the end", {{u"a", 0, 0}, {u"b", 3, 0}}, {u"a"}, E_INVALIDARG},
        {"after past the end", {{u"a", 0, 0}, {u"b", 0, 2}}, {u"a"}, E_INVALIDARG},
        {"a negative position", {{u"a", -1, 0}}, {}, E_INVALIDARG},
    };
    for (const auto& c : cases) {
        auto list = create<IItemRefList>();
        HRESULT last = S_OK;
        // Earlier results are overwritten; if one of those calls failed, the comparison of the
        // order would show it.
        for (const auto& add : c.adds) last = list->Add(make_ref(add.name).get(), add.before, add.after);
        EXPECT_EQ(last, c.last) << c.what;
        LONG count = -1;
        ASSERT_EQ(list->get_Count(&count), S_OK);
        std::vector<std::u16string> order;
        for (LONG position = 1; position <= count; ++position) {
            ComPtr<IItemRef> ref;
            ASSERT_EQ(list->get_Item(position, ref.put()), S_OK);
            Bstr name;
            ASSERT_EQ(ref->get_Name(name.put()), S_OK);
            // Copies the text, because `name` and the string it owns end with each pass of the
            // loop.
            order.emplace_back(name.view());
        }
        EXPECT_EQ(order, c.order) << c.what;
        ComPtr<IItemRef> none;
        // One past the end has to be refused. For the empty list this asks for position 1.
        EXPECT_EQ(list->get_Item(count + 1, none.put()), DISP_E_BADINDEX) << c.what;
    }
}

// Adds three new elements with `add` and gives the position each ended at.
template <class List, class Element>
std::vector<int> placed(const std::function<HRESULT(List*, Element*)>& add) {
    // The elements are kept in creation order next to the list, so each child can be traced back
    // to its number.
    auto list = create<List>();
    std::vector<ComPtr<Element>> elements;
    for (int i = 0; i < 3; ++i) {
        elements.push_back(create<Element>());
        EXPECT_EQ(add(list.get(), elements.back().get()), S_OK);
    }
    std::vector<int> order;
    // Goes through the children in the list's own order and compares object addresses, as the new
    // elements have no content to tell them apart. Adding 0, 1 and 2 at the front each time gives
    // {2, 1, 0}.
    object_of(list.get()).for_each_child([&](const HostObject& child) {
        for (int i = 0; i < 3; ++i)
            if (&child == &object_of(elements[static_cast<std::size_t>(i)].get())) order.push_back(i);
    });
    return order;
}

TEST_F(HostObjects, EveryListKeepsTheOrderItsAddPrescribes) {
    // The two possible outcomes: elements added at the back keep the order of the calls, elements
    // added at the front end up the other way round.
    const std::vector<int> appended{0, 1, 2}, reversed{2, 1, 0};
    // The three lambdas are generic, so one serves every list type with a matching Add. The
    // template arguments given to `placed` fix the types, and the extra parentheses below keep
    // their comma from splitting the macro arguments.
    auto front = [](auto* list, auto* element) { return list->Add(element, 1, 0); };
    auto back = [](auto* list, auto* element) { return list->Add(element, 0, 0); };
    auto plain = [](auto* list, auto* element) { return list->Add(element); };

    EXPECT_EQ((placed<IDataItemList, IDataItem>(front)), reversed);
    EXPECT_EQ((placed<IDataItemList, IDataItem>(back)), appended);
    EXPECT_EQ((placed<IMenuEntryList, IMenuEntry>(front)), reversed);
    EXPECT_EQ((placed<IMenuEntryList, IMenuEntry>(back)), appended);
    EXPECT_EQ((placed<IArrayElementList, IArrayElement>(front)), reversed);
    EXPECT_EQ((placed<IArrayElementList, IArrayElement>(back)), appended);
    // These lists take no positions in their Add; they have to append.
    EXPECT_EQ((placed<IResponseCodeList, IResponseCode>(plain)), appended);
    EXPECT_EQ((placed<ICollectionMemberList, ICollectionMember>(plain)), appended);
    EXPECT_EQ((placed<IOutputClassList, IOutputClass>(plain)), appended);
    EXPECT_EQ((placed<IRelationItemList, IItemRef>(plain)), appended);
}

// What the module set is visible; what it never set stays null, even where
// the host answers a default.
TEST_F(HostObjects, VariableKeepsNeverSetApartFromSet) {
    // Each case acts on a new variable and its type, then applies to an otherwise untouched
    // snapshot just the change that should be visible.
    const struct {
        const char* what;
        std::function<void(IVariableItem*, IVariableType*)> act;
        std::function<void(VariableSnapshot&)> expect;
    } cases[] = {
        {"nothing set", [](auto*, auto*) {}, [](auto&) {}},
        {"one handling bit", [](auto* v, auto*) { qx::check(v->SetHandling(1, VARIANT_TRUE)); },
         [](auto& s) {
             // Only the first of the two handling values was set. The second stays nullopt, which
             // is not the same as false.
             s.handling = Handling{true, std::nullopt};
         }},
        {"a flag set false is touched",
         [](auto* v, auto*) {
             // Switching a flag off leaves no index on, yet the set was touched: an empty list is
             // expected, where a variable never touched has none at all.
             ComPtr<IFlagSet> flags;
             qx::check(v->get_ClassFlags(flags.put()));
             qx::check(flags->SetFlag(3, VARIANT_FALSE));
         },
         [](auto& s) { s.class_flags.emplace(); }},
        {"flags set true, ascending",
         [](auto* v, auto*) {
             // Switched on as 9, then 2, but expected as {2, 9}: the snapshot lists indexes by
             // value and not by the order of the calls.
             ComPtr<IFlagSet> flags;
             qx::check(v->get_ClassFlags(flags.put()));
             qx::check(flags->SetFlag(9, VARIANT_TRUE));
             qx::check(flags->SetFlag(2, VARIANT_TRUE));
         },
         [](auto& s) {
             s.class_flags = std::vector<LONG>{2, 9};
         }},
        {"limits at index 0 only, last scaling factor",
         [](auto*, auto* t) {
             // A minimum at index 1 doesn't reach the snapshot, so `min` stays unset, while the
             // maximum at index 0 does.
             qx::check(t->SetMinValue(1, 5));
             qx::check(t->SetMaxValue(0, 7));
             qx::check(t->put_ScalingFactor(1));
             // The second call replaces the first, so 0.5 is expected and not 1.
             qx::check(t->put_ScalingFactor(0.5));
         },
         [](auto& s) {
             s.type->max = 7;
             s.type->scaling = 0.5;
         }},
        {"a new type replaces the held one",
         [](auto* v, auto* t) {
             // Set on the type that is about to be replaced, so the 4 must not show up. The code
             // of the replacement is 0, which counts as set and has to differ from never set.
             qx::check(t->put_TypeCode(4));
             auto replacement = create<IVariableType>();
             qx::check(replacement->put_TypeCode(0));
             qx::check(v->putref_Type(replacement.get()));
         },
         [](auto& s) { s.type->code = 0; }},
        {"an action list built from the back",
         [](auto* v, auto*) {
             // Both go in before position 1, "second" and then "first", so the list reads first,
             // second.
             auto list = create<IItemRefList>();
             qx::check(list->Add(make_ref(u"second", 4).get(), 1, 0));
             qx::check(list->Add(make_ref(u"first", 4).get(), 1, 0));
             qx::check(v->putref_PostEditActions(list.get()));
         },
         [](auto& s) {
             s.actions.post_edit = std::vector<std::string>{"first", "second"};
         }},
        {"an empty unit text is set", [](auto* v, auto*) { qx::check(v->put_ConstantUnit(Bstr(u"").get())); },
         [](auto& s) { s.unit = u""; }},
    };
    for (const auto& c : cases) {
        auto variable = create<IVariableItem>();
        ComPtr<IVariableType> type;
        // Fetched before the case acts, so `t` is the type the variable holds at that time. In the
        // replacement case it still points to the old one afterwards.
        qx::check(variable->get_Type(type.put()));
        c.act(variable.get(), type.get());
        VariableSnapshot actual, expected;
        // The variable answers with a type even when nothing was set, so the expected snapshot
        // starts with an empty one.
        expected.type.emplace();
        c.expect(expected);
        // `share` takes a further reference while `variable` keeps its own, so the capture reads
        // an item that is still held and has to leave it as it is.
        capture(Ptr<VariableItem>::share(&object_of<VariableItem>(variable.get())), actual);
        EXPECT_TRUE(actual == expected) << c.what;
    }
}

// A capture takes the texts out of an object only when nobody else can still
// reach it: the item given up by its last holder, and the children only such
// an item holds. Whatever someone still holds keeps its texts.
TEST_F(HostObjects, CaptureLeavesTheTextsOfObjectsStillHeld) {
    // Names the one object the test goes on holding while the item is given up. The loop runs the
    // same capture for each choice.
    enum Held { Nothing, TheItem, TheType, TheEntry };
    for (Held held : {Nothing, TheItem, TheType, TheEntry}) {
        auto variable = create<IVariableItem>();
        // One text is placed at each of three depths: on the item, on the type the item holds and
        // on the entry the type holds.
        qx::check(variable->put_Label(Bstr(u"Damping").get()));
        ComPtr<IVariableType> type;
        qx::check(variable->get_Type(type.put()));
        qx::check(type->put_DisplayFormat(Bstr(u"%.3f").get()));
        auto entry = create<IEnumEntry>();
        qx::check(entry->put_Description(Bstr(u"Locked").get()));
        qx::check(type->AddEnumEntry(1, entry.get()));
        // Plain references into the objects' data, which keep nothing alive. They may be read
        // after the capture only for objects that are still held, hence the conditions at the end.
        const auto& item_data = object_of<VariableItem>(variable.get()).data();
        const auto& type_data = object_of<VariableType>(type.get()).data();
        const auto& entry_data = object_of<EnumEntry>(entry.get()).data();

        // Taken before the other pointers are dropped, so the item survives the resets below and
        // this can become its last reference.
        auto given_up = Ptr<VariableItem>::share(&object_of<VariableItem>(variable.get()));
        // From here on just the chosen object has a holder outside `given_up`; for Nothing all
        // three pointers are dropped.
        if (held != TheItem) variable.reset();
        if (held != TheType) type.reset();
        if (held != TheEntry) entry.reset();
        VariableSnapshot snapshot;
        // Moving hands the reference itself to the capture. That lets it see whether it is the
        // last holder; a copy left here would always make the item look held.
        capture(std::move(given_up), snapshot);

        // The snapshot has to be complete in each case, whether the texts were moved or copied
        // into it.
        EXPECT_EQ(snapshot.label, u"Damping") << held;
        ASSERT_TRUE(snapshot.type && snapshot.type->entries.size() == 1) << held;
        EXPECT_EQ(snapshot.type->display_format, u"%.3f") << held;
        EXPECT_EQ(snapshot.type->entries[0].description, u"Locked") << held;
        // Only a held item is sure to exist still, so its data is read in this case alone.
        if (held == TheItem) {
            EXPECT_EQ(item_data.label, u"Damping");
        }
        // Holding the item also holds its type, so the type's text must survive in both cases.
        if (held == TheItem || held == TheType) {
            EXPECT_EQ(type_data.display_format, u"%.3f") << held;
        }
        // The entry is reachable through the item, through the type or directly, so its text has
        // to stay unless nothing at all is held.
        if (held != Nothing) {
            EXPECT_EQ(entry_data.description, u"Locked") << held;
        }
    }
}

TEST_F(HostObjects, AnswerHostDefaultsWhereTheModuleReadsBeforeSetting) {
    auto variable = create<IVariableItem>();
    auto method = create<IMethodItem>();
    // Starts as false so that the expected true can only come from the call. It is set back before
    // the method is asked for the same reason.
    VARIANT_BOOL valid = VARIANT_FALSE;
    EXPECT_EQ(variable->get_Validity(&valid), S_OK);
    EXPECT_EQ(valid, VARIANT_TRUE);
    valid = VARIANT_FALSE;
    EXPECT_EQ(method->get_Validity(&valid), S_OK);
    EXPECT_EQ(valid, VARIANT_TRUE);
    qx::Variant value;
    EXPECT_EQ(variable->get_Value(value.get()), S_OK);
    // A value never set reads as a double 0.0 and not as an empty variant, so a caller can use it
    // as a number right away.
    EXPECT_EQ(value.ref().vt, VT_R8);
    EXPECT_EQ(value.ref().dblVal, 0.0);
    ComPtr<IArrayItem> none;
    ComPtr<IVariableType> type;
    qx::check(variable->get_Type(type.put()));
    // No indexed array is a normal answer: the call succeeds and gives a null pointer, so callers
    // have to test the pointer and not just the result.
    EXPECT_EQ(type->get_IndexedArray(none.put()), S_OK);
    EXPECT_FALSE(none);
}

TEST_F(HostObjects, RefuseWhatTheyCannotHold) {
    auto variable = create<IVariableItem>();
    auto method = create<IMethodItem>();
    auto type = create<IVariableType>();
    auto data_item = create<IDataItem>();
    auto values = create<IValueList>();
    auto status = create<IStatusClassSet>();
    auto output = create<IOutputClass>();
    auto list = create<IItemRefList>();
    qx::Variant text;
    // Builds a text variant by hand. detach() passes the string on, so that the Bstr temporary
    // doesn't free it while the variant still points to it.
    text.get()->vt = VT_BSTR;
    text.get()->bstrVal = Bstr(u"254").detach();
    // The results tell the reasons apart: E_INVALIDARG for an index or object that doesn't fit,
    // E_POINTER for a required object that is null, DISP_E_TYPEMISMATCH for a value of the wrong
    // type and DISP_E_BADINDEX for something not found.
    const struct {
        const char* what;
        std::function<HRESULT()> call;
        HRESULT expected;
    } cases[] = {
        {"class flag 13",
         [&] {
             // The flags are reached through an object of their own, so the refusal has to come
             // from that object and not from the variable.
             ComPtr<IFlagSet> f;
             qx::check(variable->get_ClassFlags(f.put()));
             return f->SetFlag(13, VARIANT_TRUE);
         },
         E_INVALIDARG},
        {"method flag 11",
         [&] {
             ComPtr<IMethodFlagSet> f;
             qx::check(method->get_ClassFlags(f.put()));
             return f->SetFlag(11, VARIANT_TRUE);
         },
         E_INVALIDARG},
        {"handling bit 2", [&] { return variable->SetHandling(2, VARIANT_TRUE); }, E_INVALIDARG},
        {"output-class flag 2", [&] { return output->SetFlag(2, VARIANT_TRUE); }, E_INVALIDARG},
        {"status class -1", [&] { return status->SetClass(-1, VARIANT_TRUE); }, E_INVALIDARG},
        {"a text as constant", [&] { return data_item->put_Constant(text.ref()); }, DISP_E_TYPEMISMATCH},
        {"a text as index value", [&] { return values->Add(text.ref()); }, DISP_E_TYPEMISMATCH},
        {"no type", [&] { return variable->putref_Type(nullptr); }, E_POINTER},
        {"a reference of another host",
         [&] {
             // The second host has to exist before the reference is created, or the reference
             // would belong to the fixture's host. Declared later, the reference is also released
             // before its host goes.
             Host other;
             auto foreign = create<IItemRef>();
             return variable->putref_Ref(foreign.get());
         },
         E_INVALIDARG},
        {"an object of another class as reference",
         [&] {
             // A caller that casts wrongly still reaches QueryInterface, which
             // every interface has in the same place.
             auto entry = create<IEnumEntry>();
             return variable->putref_Ref(reinterpret_cast<IItemRef*>(entry.get()));
         },
         E_INVALIDARG},
        {"an absent enumeration value",
         [&] {
             // Nothing was added to this type, so the lookup of 7 has to fail with an error
             // instead of succeeding with a null entry.
             ComPtr<IEnumEntry> e;
             return type->get_EnumEntry(7, e.put());
         },
         DISP_E_BADINDEX},
        {"no element", [&] { return list->Add(nullptr, 0, 0); }, E_POINTER},
    };
    for (const auto& c : cases) EXPECT_EQ(c.call(), c.expected) << c.what;
}

TEST_F(HostObjects, EnumEntryIsFoundByTheValueItWasAddedUnder) {
    auto type = create<IVariableType>();
    // The values 0 and 1 are chosen on purpose: if the lookup counted positions from 1, as the
    // lists do, asking for 1 would give the OFF entry added first.
    auto zero = create<IEnumEntry>(), one = create<IEnumEntry>();
    qx::check(zero->put_Description(Bstr(u"|en|OFF").get()));
    qx::check(one->put_Description(Bstr(u"|en|ON").get()));
    qx::check(type->AddEnumEntry(0, zero.get()));
    qx::check(type->AddEnumEntry(1, one.get()));
    ComPtr<IEnumEntry> found;
    ASSERT_EQ(type->get_EnumEntry(1, found.put()), S_OK);
    Bstr description;
    qx::check(found->get_Description(description.put()));
    EXPECT_EQ(description.view(), u"|en|ON");
}

TEST_F(HostObjects, ItemViewAnswersOnlyForItsOwnKind) {
    auto variable = create<IVariableItem>();
    // The reference is set so that the view can be asked for it at the end.
    qx::check(variable->putref_Ref(make_ref(u"units_code").get()));
    ComPtr<IDDItem> view;
    qx::check(variable->get_AsItem(view.put()));
    ComPtr<IVariableItem> same;
    EXPECT_EQ(view->AsVariable(same.put()), S_OK);
    // The view leads back to the very same interface pointer, not to a copy of the variable or a
    // wrapper around it.
    EXPECT_EQ(same.get(), variable.get());
    ComPtr<IMethodItem> method;
    ComPtr<IArrayItem> array;
    ComPtr<ICollectionItem> collection;
    // The wrong kinds are refused with an error, which lets a caller find out the kind of an item
    // by trying.
    EXPECT_EQ(view->AsMethod(method.put()), E_NOINTERFACE);
    EXPECT_EQ(view->AsArray(array.put()), E_NOINTERFACE);
    EXPECT_EQ(view->AsCollection(collection.put()), E_NOINTERFACE);
    ComPtr<IItemRef> ref;
    // The name can be read through the view without knowing the kind of the item.
    qx::check(view->get_Ref(ref.put()));
    Bstr name;
    qx::check(ref->get_Name(name.put()));
    EXPECT_EQ(name.view(), u"units_code");
}

// Flags switched on and off by index, below and beyond the indexes kept as
// bits, read back as the indexes on, ascending.
TEST(FlagsByIndex, GivesTheIndexesSwitchedOnInOrder) {
    // Indexes 63 and 64 lie on the two sides of the border between bits and the rest. The third
    // case switches them on out of order and mixed with 0 and 1000, so the result has to merge
    // both parts in ascending order.
    const struct {
        const char* what;
        std::vector<std::pair<LONG, bool>> switched;
        std::vector<LONG> on;
    } cases[] = {
        {"none", {}, {}},
        {"switched off only", {{3, false}, {70, false}}, {}},
        {"the bits' ends and beyond", {{63, true}, {0, true}, {64, true}, {1000, true}}, {0, 63, 64, 1000}},
        {"on, then off again", {{1, true}, {1, false}, {65, true}, {65, false}, {2, true}}, {2}},
        {"twice on", {{5, true}, {5, true}, {99, true}, {99, true}}, {5, 99}},
    };
    for (const auto& c : cases) {
        // A new set for each case, so nothing switched on earlier can be carried over. Repeating a
        // switch must not list an index twice: 5, 5, 99, 99 gives {5, 99}.
        FlagsByIndex flags;
        for (auto [index, on] : c.switched) flags.set(index, on);
        EXPECT_EQ(flags.on(), c.on) << c.what;
    }
}

// Names are held in the reference itself up to a length and beyond it
// elsewhere; either way the whole name comes back, and a second Init replaces it.
TEST_F(HostObjects, ItemRefGivesBackTheWholeNameOfAnyLength) {
    // Exactly as long as a name held in the reference can be. One more unit, as in the next name
    // of the list, is the first length that has to go elsewhere.
    const std::u16string longest_held(qx::ShortName::kInlineUnits, u'h');
    const std::u16string names[] = {u"", u"units_code", longest_held, longest_held + u"i", std::u16string(300, u'x')};
    for (const auto& name : names) {
        auto ref = make_ref(name, 3);
        Bstr given;
        qx::check(ref->get_Name(given.put()));
        EXPECT_EQ(given.view(), name) << name.size();
        // Run for each starting length, so it also covers going from a name held elsewhere back to
        // one held in the reference, with nothing left over from the longer text.
        qx::check(ref->Init(Bstr(u"short").get(), 1));
        qx::check(ref->get_Name(given.put()));
        EXPECT_EQ(given.view(), u"short") << name.size();
    }
}

TEST_F(HostObjects, LocalStringHoldsBytesUpToItsSize) {
    auto local = create<IMethodLocalString>();
    // The size has to be set first, since it decides how much of the text is kept: of "abcdef" the
    // first 3 characters remain.
    qx::check(local->SetSize(3));
    qx::check(local->put_Text(Bstr(u"abcdef").get()));
    Bstr text;
    qx::check(local->get_Text(text.put()));
    EXPECT_EQ(text.view(), u"abc");
    qx::Variant element;
    // Elements count from 0, unlike the list positions, so index 1 is 'b'. It comes as a single
    // unsigned byte and not as a text.
    ASSERT_EQ(local->GetElement(1, element.get()), S_OK);
    EXPECT_EQ(element.ref().vt, VT_UI1);
    EXPECT_EQ(element.ref().bVal, 'b');
    // With a size of 3 the last index is 2, so 3 is the first one refused.
    EXPECT_EQ(local->GetElement(3, element.get()), DISP_E_BADINDEX);
    // A shorter text doesn't shrink the string: the size stays 3 and index 2 can still be read.
    // The old 'c' must not show through there.
    qx::check(local->put_Text(Bstr(u"x").get()));
    ASSERT_EQ(local->GetElement(2, element.get()), S_OK);
    EXPECT_EQ(element.ref().bVal, 0) << "past the text the elements are 0";
}

}  // namespace
