// The host objects that describe a command and its transactions.
#pragma once

#include "kernel/items.h"

namespace qx::kernel {

// Stores the description of a command as the module reports it. A command item has a list of
// transactions and a list of response codes; a transaction has a request list and a reply list,
// whose data items become the fields capture() writes out. These lists exist from construction, so
// the getters have one to give before the module has put anything. Scalars are kept as optionals,
// which keeps a value never put apart from 0 or false. Held handles are passed to the reference
// audit through for_each_child.
class DataItem final : public HostObjectOf<DataItem, IDataItem> {
public:
    static constexpr std::string_view kName = "DataItem";
    struct Data {
        std::optional<LONG> mask;
        std::optional<bool> index, info;
        std::optional<LONG> kind;
        std::optional<double> constant;
        std::optional<Ptr<ItemRef>> ref;
    };

    explicit DataItem(SessionRef session) : HostObjectOf(std::move(session)) {}

    HRESULT STDMETHODCALLTYPE put_Mask(LONG mask) override { return store(__func__, data_.mask, mask); }
    HRESULT STDMETHODCALLTYPE put_IndexQualifier(VARIANT_BOOL on) override { return store(__func__, data_.index, on); }
    HRESULT STDMETHODCALLTYPE put_InfoQualifier(VARIANT_BOOL on) override { return store(__func__, data_.info, on); }
    // The kind arrives by pointer and is copied at once, so the caller's variable need not outlive
    // the call.
    HRESULT STDMETHODCALLTYPE put_Kind(LONG* kind) override {
        // Tracing comes before the null check, so a call with a null pointer still reaches
        // trace(), and a failure returned by trace() leaves the kind unchanged.
        if (HRESULT hr = trace(__func__, kind); FAILED(hr)) return hr;
        if (!kind) return E_POINTER;
        data_.kind = *kind;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE put_Constant(VARIANT value) override {
        if (HRESULT hr = trace(__func__, value); FAILED(hr)) return hr;
        auto number = number_of(value);
        // A value that number_of() gives no number for is refused, and the constant put earlier
        // stays.
        if (!number) return DISP_E_TYPEMISMATCH;
        data_.constant = *number;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE putref_Ref(IItemRef* ref) override { return store(__func__, data_.ref, ref); }

    // Read-only, since a data item has no texts for capture() to move out.
    const Data& data() const { return data_; }
    void for_each_child(const Visitor& visitor) const override { visit(visitor, data_.ref); }

private:
    Data data_;
};

class DataItemList final : public PositionedList<DataItemList, IDataItemList, DataItem> {
public:
    static constexpr std::string_view kName = "DataItemList";
    using PositionedList::PositionedList;
};

class Transaction final : public HostObjectOf<Transaction, ITransaction> {
public:
    static constexpr std::string_view kName = "Transaction";
    struct Data {
        std::optional<LONG> number;
        Ptr<DataItemList> request, reply;
    };

    // Request and reply get separate lists, so filling one does not change the other. Both use
    // shared_session(), because session was moved into the base before data_ is initialised.
    explicit Transaction(SessionRef session)
        : HostObjectOf(std::move(session)),
          data_{{}, DataItemList::make(shared_session()), DataItemList::make(shared_session())} {}

    HRESULT STDMETHODCALLTYPE put_Number(LONG number) override { return store(__func__, data_.number, number); }
    HRESULT STDMETHODCALLTYPE get_Request(IDataItemList** list) override { return give(__func__, data_.request, list); }
    HRESULT STDMETHODCALLTYPE putref_Request(IDataItemList* list) override {
        return store(__func__, data_.request, list);
    }
    HRESULT STDMETHODCALLTYPE get_Reply(IDataItemList** list) override { return give(__func__, data_.reply, list); }
    HRESULT STDMETHODCALLTYPE putref_Reply(IDataItemList* list) override { return store(__func__, data_.reply, list); }

    const Data& data() const { return data_; }
    // Two handles are reported even if both were put to the same list, which matches the two
    // references held.
    void for_each_child(const Visitor& visitor) const override { visit_all(visitor, data_.request, data_.reply); }

private:
    Data data_;
};

class TransactionList final : public AppendList<TransactionList, ITransactionList, Transaction> {
public:
    static constexpr std::string_view kName = "TransactionList";
    using AppendList::AppendList;
};

// Holds no handles to other host objects, so it leaves for_each_child to its base.
class ResponseCode final : public HostObjectOf<ResponseCode, IResponseCode> {
public:
    static constexpr std::string_view kName = "ResponseCode";
    struct Data {
        std::optional<LONG> value;
        HostText description, help;
        std::optional<LONG> type;
    };

    explicit ResponseCode(SessionRef session) : HostObjectOf(std::move(session)) {}

    HRESULT STDMETHODCALLTYPE put_Value(LONG value) override { return store(__func__, data_.value, value); }
    HRESULT STDMETHODCALLTYPE put_Description(BSTR text) override { return store(__func__, data_.description, text); }
    HRESULT STDMETHODCALLTYPE put_Help(BSTR text) override { return store(__func__, data_.help, text); }
    HRESULT STDMETHODCALLTYPE put_CodeType(LONG type) override { return store(__func__, data_.type, type); }

    const Data& data() const { return data_; }
    Data& data() { return data_; }

private:
    Data data_;
};

class ResponseCodeList final : public AppendList<ResponseCodeList, IResponseCodeList, ResponseCode> {
public:
    static constexpr std::string_view kName = "ResponseCodeList";
    using AppendList::AppendList;
};

class CommandItem final : public ItemObject<CommandItem, ICommandItem, host::ItemKind::Command> {
public:
    static constexpr std::string_view kName = "CommandItem";
    struct Data {
        std::optional<LONG> number, operation;
        // Set at construction and not replaced afterwards: the class has a getter for this list
        // but no setter, and data() is const.
        Ptr<TransactionList> transactions;
        Ptr<ResponseCodeList> response_codes;
    };

    explicit CommandItem(SessionRef session)
        : ItemObject(std::move(session)),
          data_{{}, {}, TransactionList::make(shared_session()), ResponseCodeList::make(shared_session())} {}

    HRESULT STDMETHODCALLTYPE put_Number(LONG number) override { return store(__func__, data_.number, number); }
    HRESULT STDMETHODCALLTYPE get_Transactions(ITransactionList** list) override {
        return give(__func__, data_.transactions, list);
    }
    HRESULT STDMETHODCALLTYPE get_ResponseCodes(IResponseCodeList** list) override {
        return give(__func__, data_.response_codes, list);
    }
    // Swaps in another list, so codes added to the earlier one no longer reach the snapshot.
    HRESULT STDMETHODCALLTYPE putref_ResponseCodes(IResponseCodeList* list) override {
        return store(__func__, data_.response_codes, list);
    }
    HRESULT STDMETHODCALLTYPE put_Operation(LONG operation) override {
        return store(__func__, data_.operation, operation);
    }

    const Data& data() const { return data_; }
    void for_each_child(const Visitor& visitor) const override {
        // The base's handles go first, then the item's own two; a list left out here would appear
        // in the audit as leaked or kept outside the host.
        ItemObject::for_each_child(visitor);
        visit_all(visitor, data_.transactions, data_.response_codes);
    }

private:
    Data data_;
};

}  // namespace qx::kernel
