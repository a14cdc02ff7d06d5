// Resolving references to array elements and collection members at the time
// of a computation, with the diagnostics a failed resolution reports.
#pragma once

#include <string_view>

#include "common/expression.h"
#include "common/lookup.h"

namespace qx {

// The source position of one reference, exactly as its diagnostics print it:
// the source file, a colon, the line in four characters, a comma and the
// column in three characters, e.g. u"velquist: 225, 36".
using Site = Text;

enum class Diagnostic { EvaluatesToNothing, MustBeVariable, MustBeMenuEntryKind };

// Adds "<site>: <message>" to the Diagnostics sink.
void report(const Context& context, Site site, Diagnostic diagnostic);

// The item the element of `array` with index `index` stands for, or nothing.
// Gets the array and its item view, then asks `index` for the element index
// (which may read a variable), then asks the Kernel for the element.
template <class IndexOf>
ComPtr<IDDItem> array_element(const Context& context, Text array, IndexOf&& index);

// The item the member `member` of element `element` of `array` stands for,
// resolved as a data item or menu entry reference: a missing element reports
// "evaluates to Nothing" and skips the member look-up; a missing result
// reports it (again). Gives the found item, or nothing.
ComPtr<IDDItem> element_member(const Context& context, Text array, double element,
                               Text member, Site site);

// What a site accepts as the member it names, and what it does with a member
// of another kind: report `wrong_kind`, then use the reference all the same
// or leave the place empty.
struct MemberRule {
    bool (*accepts)(ItemKind kind);
    Diagnostic wrong_kind;
    bool keeps_wrong_kind;
};

// Command data items take variables only and leave a place empty otherwise.
inline constexpr MemberRule kDataItemMember{
    [](ItemKind kind) { return kind == ItemKind::Variable; }, Diagnostic::MustBeVariable, false};
// Menu entries take variables, menus, edit displays and methods, and keep any other kind.
inline constexpr MemberRule kMenuEntryMember{
    [](ItemKind kind) {
        return kind == ItemKind::Variable || kind == ItemKind::Menu || kind == ItemKind::EditDisplay ||
               kind == ItemKind::Method;
    },
    Diagnostic::MustBeMenuEntryKind, true};

// The reference of member `member` of element `element` of `array`, resolved
// with `element_member` and checked against `rule`; nothing when it does not
// resolve.
ComPtr<IItemRef> member_reference(const Context& context, Text array, double element,
                                  Text member, Site site, const MemberRule& rule);

// The reference of member `member` of the collection `collection`, taken as
// it is: no kind check and no diagnostic. Nothing when there is no such member.
ComPtr<IItemRef> collection_member_reference(const Context& context, Text collection,
                                             Text member);

// The reference of an item the Kernel gave back.
ComPtr<IItemRef> ref_of(IDDItem* item);
ItemKind kind_of(IItemRef* ref);

// ------------------------------------------------------------------------
template <class IndexOf>
ComPtr<IDDItem> array_element(const Context& context, Text array, IndexOf&& index) {
    auto view = registered_view<IArrayItem>(context, array);
    double position = index();
    auto as_array = view_as<IArrayItem>(view.get());
    ComPtr<IDDItem> element;
    check(context.kernel->GetArrayElement(as_array.get(), position, element.put()));
    return element;
}

}  // namespace qx
