// The Kernel and the item collection: look-ups by name and kind, and the
// answers for array elements and collection members, present or absent.
#include <gtest/gtest.h>

#include <functional>

#include "common/context.h"
#include "host/classes.h"
#include "kernel/host.h"
#include "platform/bstr.h"
#include "platform/com_ptr.h"

namespace {

using qx::Bstr;
using qx::ComPtr;
using qx::create;
using qx::make_ref;
using qx::host::ItemKind;
using qx::kernel::Host;

// The name of the item a Kernel answer stands for; "none" for nothing.
std::u16string name_of(IDDItem* item) {
    // A null item is a valid answer here: `GetArrayElement` and `GetCollectionMember` return S_OK
    // with nothing for an absent entry, so the case tables can list "none" as an expected name.
    if (!item) return u"none";
    ComPtr<IItemRef> ref;
    qx::check(item->get_Ref(ref.put()));
    Bstr name;
    qx::check(ref->get_Name(name.put()));
    // The result owns its characters, because `name` ends with this function and a view into it
    // would dangle.
    return std::u16string(name.view());
}

// A look-up that finds something exactly when it succeeds.
template <class Owner, class I>
std::function<bool(IItemRef*)> by(Owner* owner, HRESULT (STDMETHODCALLTYPE Owner::*lookup)(IItemRef*, I**)) {
    // The lambda copies the raw `owner` pointer and takes no reference, so the owner must outlive
    // the returned function. `Owner` is deduced from both arguments, which must therefore agree on
    // the interface type.
    return [=](IItemRef* ref) {
        ComPtr<I> found;
        HRESULT hr = (owner->*lookup)(ref, found.put());
        // Checks both directions: success with a null pointer fails the test, and so does an error
        // code that still hands out an object.
        EXPECT_EQ(SUCCEEDED(hr), static_cast<bool>(found));
        return SUCCEEDED(hr);
    };
}

// Gives each test a host with the module's items registered, plus the two places that look them
// up: the Kernel and the item collection.
class KernelOverRegisteredItems : public ::testing::Test {
protected:
    void SetUp() override {
        host.register_all();
        kernel = host.kernel();
        qx::check(host.component_model()->get_Items(items.put()));
    }
    // Declared first so that it is destroyed last: `items` gives up its reference while the host
    // still exists, and `kernel` is a plain pointer that the fixture does not release.
    Host host;
    IKernel* kernel = nullptr;
    ComPtr<IItemCollection> items;
};

// A look-up must match the name, its case and the kind. `GetVariable` refuses a reference of kind
// Method even though that method is registered, while `Item` goes by the reference's own kind, so
// `read_pv` is found as a Command and not as a Menu.
TEST_F(KernelOverRegisteredItems, FindsRegisteredItemsByExactNameAndKind) {
    const struct {
        const char* what;
        std::function<bool(IItemRef*)> lookup;
        const char16_t* name;
        ItemKind kind;
        bool found;
    } cases[] = {
        {"variable", by(kernel, &IKernel::GetVariable), u"units_code", ItemKind::Variable, true},
        {"unregistered variable", by(kernel, &IKernel::GetVariable), u"no_such_variable", ItemKind::Variable, false},
        {"name in other case", by(kernel, &IKernel::GetVariable), u"Units_Code", ItemKind::Variable, false},
        {"method as variable", by(kernel, &IKernel::GetVariable), u"return_to_normal", ItemKind::Method, false},
        {"array", by(kernel, &IKernel::GetArray), u"dynamic_variables", ItemKind::Array, true},
        {"collection as array", by(kernel, &IKernel::GetArray), u"DTMData", ItemKind::Collection, false},
        {"collection", by(kernel, &IKernel::GetCollection), u"DTMData", ItemKind::Collection, true},
        {"method", by(kernel, &IKernel::GetMethod), u"return_to_normal", ItemKind::Method, true},
        {"variable named with a method's kind", by(kernel, &IKernel::GetMethod), u"units_code", ItemKind::Method,
         false},
        {"item of the collection", by(items.get(), &IItemCollection::Item), u"read_pv", ItemKind::Command, true},
        {"unregistered item", by(items.get(), &IItemCollection::Item), u"read_pv", ItemKind::Menu, false},
    };
    // The temporary reference lives until the end of the full expression, which covers the look-up
    // that uses its raw pointer.
    for (const auto& c : cases) EXPECT_EQ(c.lookup(make_ref(c.name, c.kind).get()), c.found) << c.what;
}

// The array is built here and never registered; only the items its elements refer to are looked up
// in the host. Its list is attached before it is filled, so the answers must reflect elements
// added afterwards.
TEST_F(KernelOverRegisteredItems, AnswersArrayElementsFromTheArraysCurrentList) {
    auto array = create<IArrayItem>();
    auto elements = create<IArrayElementList>();
    qx::check(array->putref_Elements(elements.get()));
    auto add = [&](LONG index, const ComPtr<IItemRef>& ref) {
        auto element = create<IArrayElement>();
        qx::check(element->put_Index(index));
        if (ref) qx::check(element->putref_Ref(ref.get()));
        qx::check(elements->Add(element.get(), 0, 0));
    };
    // The order of the two elements with index 5 matters: the look-up is expected to give
    // `DTMData`, which is added first, and not `tag`.
    add(1, make_ref(u"units_code", ItemKind::Variable));
    add(2, nullptr);
    add(3, make_ref(u"no_such_variable", ItemKind::Variable));
    add(5, make_ref(u"DTMData", ItemKind::Collection));
    add(5, make_ref(u"tag", ItemKind::Variable));
    // The index is a double and must match exactly: 1.5 cut down to 1 would wrongly give
    // `units_code`.
    const struct {
        const char* what;
        double index;
        const char16_t* item;
    } cases[] = {
        {"element with a reference", 1, u"units_code"},  {"element without a reference", 2, u"none"},
        {"reference to nothing registered", 3, u"none"}, {"no such element", 4, u"none"},
        {"index between two elements", 1.5, u"none"},    {"the first of two elements with that index", 5, u"DTMData"},
    };
    for (const auto& c : cases) {
        ComPtr<IDDItem> item;
        EXPECT_EQ(kernel->GetArrayElement(array.get(), c.index, item.put()), S_OK) << c.what;
        EXPECT_EQ(name_of(item.get()), c.item) << c.what;
    }
    // Index 1 gave `units_code` a moment ago, so "none" now shows that nothing from the earlier
    // list is still used.
    qx::check(array->putref_Elements(create<IArrayElementList>().get()));
    ComPtr<IDDItem> item;
    EXPECT_EQ(kernel->GetArrayElement(array.get(), 1, item.put()), S_OK);
    EXPECT_EQ(name_of(item.get()), u"none") << "a new element list replaces the old one";
}

TEST_F(KernelOverRegisteredItems, AnswersCollectionMembersByExactName) {
    auto collection = create<ICollectionItem>();
    auto members = create<ICollectionMemberList>();
    qx::check(collection->putref_Members(members.get()));
    auto add = [&](std::u16string_view name, const ComPtr<IItemRef>& ref) {
        auto member = create<ICollectionMember>();
        qx::check(member->put_Name(Bstr(name).get()));
        if (ref) qx::check(member->putref_Ref(ref.get()));
        qx::check(members->Add(member.get()));
    };
    add(u"DIGITAL_VALUE", make_ref(u"units_code", ItemKind::Variable));
    add(u"NO_REF", nullptr);
    add(u"ELSEWHERE", make_ref(u"no_such_variable", ItemKind::Variable));
    const struct {
        const char16_t* member;
        const char16_t* item;
    } cases[] = {
        {u"DIGITAL_VALUE", u"units_code"}, {u"digital_value", u"none"}, {u"NO_REF", u"none"},
        {u"ELSEWHERE", u"none"},           {u"ABSENT", u"none"},
    };
    for (const auto& c : cases) {
        ComPtr<IDDItem> item;
        // The result is S_OK in each row, so a caller can tell an absent member, a member without
        // a reference or one naming an unregistered item only by the null pointer.
        EXPECT_EQ(kernel->GetCollectionMember(collection.get(), Bstr(c.member).get(), item.put()), S_OK);
        EXPECT_EQ(name_of(item.get()), c.item) << qx::utf8(c.member);
    }
}

// Starts from a host without `register_all`, so the final list of names can hold only what this
// test adds.
TEST(ItemCollection, RegistersEachNameAndKindOnceUnderItsOwnKind) {
    Host host;
    ComPtr<IItemCollection> items;
    qx::check(host.component_model()->get_Items(items.put()));
    auto first = create<IVariableItem>();
    // The rows depend on their order: the second needs the name `x` already taken, and the third
    // needs `first` already registered by the first row.
    const struct {
        const char* what;
        ComPtr<IVariableItem> variable;
        ComPtr<IItemRef> ref;
        HRESULT expected;
    } cases[] = {
        {"a new variable", first, make_ref(u"x", ItemKind::Variable), S_OK},
        {"the same name and kind again", create<IVariableItem>(), make_ref(u"x", ItemKind::Variable), E_INVALIDARG},
        {"the same object under another name", first, make_ref(u"z", ItemKind::Variable), E_INVALIDARG},
        {"no reference", create<IVariableItem>(), nullptr, E_INVALIDARG},
        {"an uninitialised reference", create<IVariableItem>(), create<IItemRef>(), E_INVALIDARG},
        {"a reference of another kind", create<IVariableItem>(), make_ref(u"y", ItemKind::Method), E_INVALIDARG},
    };
    for (const auto& c : cases) {
        auto* variable = c.variable.get();
        // Setting the reference must succeed even when it is uninitialised or of another kind, so
        // that the refusal comes from `Add`. With a null `ref` the variable is left without one,
        // which is a separate case from an uninitialised one.
        if (c.ref) qx::check(variable->putref_Ref(c.ref.get()));
        ComPtr<IDDItem> view;
        qx::check(variable->get_AsItem(view.put()));
        EXPECT_EQ(items->Add(view.get()), c.expected) << c.what;
    }
    // A refused `Add` must leave no variable behind, and pointing `first` at `z` must not rename
    // its entry, which stays `x`.
    EXPECT_EQ(host.names(ItemKind::Variable), std::vector<std::string>{"x"});
}

}  // namespace
