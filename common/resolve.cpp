/*
 * Turns a named array element or collection member into an item reference at computation time, and
 * reports why when an element's member cannot be used. The path runs from array_element to
 * member_of, then through ref_of and kind_of to the rule's check. An empty pointer carries "not
 * found" from step to step, while the results of Kernel and item calls go through check.
 */
#include "common/resolve.h"

#include <string>

namespace qx {

namespace {
std::u16string_view text_of(Diagnostic diagnostic) {
    switch (diagnostic) {
        case Diagnostic::EvaluatesToNothing: return u"reference evaluates to Nothing";
        case Diagnostic::MustBeVariable: return u"reference must evaluate to variable";
        case Diagnostic::MustBeMenuEntryKind: return u"reference must evaluate to variables, menus, edit displays, or methods ";
    }
    // Reached only by a value outside the enumeration; the report then ends after the colon and
    // blank.
    return {};
}

// The item member `member` of `owner`'s collection view stands for, or nothing.
ComPtr<IDDItem> member_of(const Context& context, IDDItem* owner, Text member) {
    auto collection = view_as<ICollectionItem>(owner);
    InText name(member);
    ComPtr<IDDItem> item;
    // The item is left out of the check because an empty result is a valid answer here, which the
    // callers test for.
    check(context.kernel->GetCollectionMember(collection.get(), name.get(), item.put()));
    return item;
}
}  // namespace

void report(const Context& context, Site site, Diagnostic diagnostic) {
    std::u16string text(site);
    text += u": ";
    text += text_of(diagnostic);
    report(context, text);
}

ComPtr<IDDItem> element_member(const Context& context, Text array, double element,
                               Text member, Site site) {
    auto found = array_element(context, array, [element] { return element; });
    if (!found) {
        report(context, site, Diagnostic::EvaluatesToNothing);
    } else {
        found = member_of(context, found.get(), member);
    }
    // A missing element arrives here still empty, so it gives two identical reports; a missing
    // member gives one.
    if (!found) report(context, site, Diagnostic::EvaluatesToNothing);
    return found;
}

ComPtr<IItemRef> member_reference(const Context& context, Text array, double element,
                                  Text member, Site site, const MemberRule& rule) {
    auto item = element_member(context, array, element, member, site);
    if (!item) return nullptr;
    auto ref = ref_of(item.get());
    if (rule.accepts(kind_of(ref.get()))) return ref;
    report(context, site, rule.wrong_kind);
    // After the report, kMenuEntryMember still hands the reference on, while kDataItemMember
    // leaves the place empty.
    return rule.keeps_wrong_kind ? ref : nullptr;
}

ComPtr<IItemRef> collection_member_reference(const Context& context, Text collection,
                                             Text member) {
    auto view = registered_view<ICollectionItem>(context, collection);
    auto item = member_of(context, view.get(), member);
    return item ? ref_of(item.get()) : nullptr;
}

ComPtr<IItemRef> ref_of(IDDItem* item) {
    ComPtr<IItemRef> ref;
    check(item->get_Ref(ref.put()), ref);
    return ref;
}

ItemKind kind_of(IItemRef* ref) {
    LONG kind = 0;
    check(ref->get_Kind(&kind));
    return static_cast<ItemKind>(kind);
}

}  // namespace qx
