#include "commands/command_engine.h"

#include <array>

namespace qx::commands {
namespace {

// The two status bytes every reply begins with.
constexpr std::array kStatusFields = {
    variable(u"response_code"),
    variable(u"device_status"),
};
constexpr auto kStatusImage = frozen<ImageId::ReplyStatusFields, kStatusFields, Pools<Field>>;
[[maybe_unused]] const bool kStatusEntered = kStatusImage.enter();

// The item of the element of `field.array` that the current value of the
// index variable selects, taken as it is; nothing, after its diagnostic, when
// there is no such element.
ComPtr<IItemRef> selected_variable(const Context& context, const Field& field) {
    auto item = array_element(context, field.array, [&] { return read_value(context, field.variable); });
    if (!item) {
        report(context, field.site, Diagnostic::EvaluatesToNothing);
        return nullptr;
    }
    return ref_of(item.get());
}

ComPtr<IDataItem> make_data_item(const Context& context, const Field& field) {
    auto item = create<IDataItem>();
    // Only Constant carries its value in the item; the other three sources are all references and
    // differ in how the target is found.
    auto kind = static_cast<LONG>(field.source == Source::Constant ? host::DataItemKind::Constant
                                                                   : host::DataItemKind::Reference);
    check(item->put_Kind(&kind));
    switch (field.source) {
        case Source::Constant: {
            auto value = Variant::of_i2(field.constant);
            check(item->put_Constant(value.ref()));
            break;
        }
        case Source::Variable:
            check(item->putref_Ref(make_ref(field.variable, ItemKind::Variable).get()));
            check(item->put_Mask(field.mask));
            if (field.info) check(item->put_InfoQualifier(VARIANT_TRUE));
            if (field.index) check(item->put_IndexQualifier(VARIANT_TRUE));
            break;
        case Source::Member:
            check(item->putref_Ref(
                member_reference(context, field.array, field.element, field.member, field.site, kDataItemMember).get()));
            // Array-based fields take whole bytes, so the mask is 0 whatever the record holds.
            check(item->put_Mask(0));
            break;
        case Source::Selected:
            // When no element is selected, a null reference is passed here.
            check(item->putref_Ref(selected_variable(context, field).get()));
            check(item->put_Mask(0));
            break;
    }
    return item;
}

// Puts each field at the head of `list`, last field first.
void add_fields(const Context& context, IDataItemList* list, std::span<const Field> fields) {
    // Each item goes in front of the earlier ones, so walking backwards restores wire order: for
    // A, B, C it adds C, then B, then A, leaving A, B, C.
    for (auto field = fields.rbegin(); field != fields.rend(); ++field)
        check(list->Add(make_data_item(context, *field).get(), 1, 0));
}

ComPtr<ITransaction> make_transaction(const Context& context, const TransactionRecord& record) {
    auto transaction = create<ITransaction>();
    check(transaction->put_Number(record.number));

    auto request = install_new_list(transaction.get(), &ITransaction::putref_Request, &ITransaction::get_Request);
    add_fields(context, request.get(), record.request);

    auto reply = install_new_list(transaction.get(), &ITransaction::putref_Reply, &ITransaction::get_Reply);
    add_fields(context, reply.get(), record.reply);
    // Added after the record's fields because later additions land in front. A reply of four
    // fields thus becomes six items, response_code and device_status first.
    add_fields(context, reply.get(), kStatusImage.rows());
    return transaction;
}

void install_response_codes(ICommandItem* command, std::span<const ResponseCode> codes) {
    auto list = install_new_list(command, &ICommandItem::putref_ResponseCodes, &ICommandItem::get_ResponseCodes);
    for (const ResponseCode& code : codes) {
        auto entry = create<IResponseCode>();
        check(entry->put_Value(code.value));
        check(entry->put_CodeType(static_cast<LONG>(code.type)));
        set_text(entry.get(), &IResponseCode::put_Description, code.description);
        set_text(entry.get(), &IResponseCode::put_Help, u"");
        check(list->Add(entry.get()));
    }
}

}  // namespace

// Transactions are appended while response codes get a new list, so a second call on the same
// command would add its transactions again.
void fill(const Context& context, const CommandRecord& record, ICommandItem* command) {
    check(command->put_Number(record.number));
    check(command->put_Operation(static_cast<LONG>(record.operation)));
    for (const TransactionRecord& t : record.transactions) {
        auto transaction = make_transaction(context, t);
        ComPtr<ITransactionList> transactions;
        check(command->get_Transactions(transactions.put()), transactions);
        check(transactions->Add(transaction.get()));
    }
    install_response_codes(command, record.response_codes);
}

}  // namespace qx::commands
