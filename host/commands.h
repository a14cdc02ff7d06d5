// The host objects that describe a command and its transactions.
#pragma once

#include "host/common.h"

// A command is a tree: data items fill the request and reply lists of a transaction, transactions
// go into the command's list, and response codes hang on the command beside them. Each level is
// joined to the next by Add or a putref call. get_AsItem gives the finished command as a general
// item.
struct IDataItem : IUnknown {
    QX_IID("cb2db35b-6e21-417b-8342-724f68fc5f4a");
    QX_METHOD(put_Mask)(LONG mask) = 0;
    QX_METHOD(put_IndexQualifier)(VARIANT_BOOL on) = 0;
    QX_METHOD(put_InfoQualifier)(VARIANT_BOOL on) = 0;
    // Takes the address of a LONG, unlike the other put methods, so the caller needs a variable
    // holding the DataItemKind value, such as 1 for Reference; a literal will not do.
    QX_METHOD(put_Kind)(LONG* kind) = 0;
    // Belongs to kind Constant, as putref_Ref belongs to kind Reference. The VARIANT stays the
    // caller's to clear.
    QX_METHOD(put_Constant)(VARIANT value) = 0;
    QX_METHOD(putref_Ref)(IItemRef* ref) = 0;
};

struct IDataItemList : IUnknown {
    QX_IID("ad84fa96-2d36-4611-969d-10c835cd4b77");
    QX_METHOD(Add)(IDataItem* item, LONG before, LONG after) = 0;
};

struct ITransaction : IUnknown {
    QX_IID("456207e9-41c5-4b43-8d1c-cb2f193162c5");
    QX_METHOD(put_Number)(LONG number) = 0;
    QX_METHOD(get_Request)(IDataItemList** request) = 0;
    QX_METHOD(putref_Request)(IDataItemList* request) = 0;
    QX_METHOD(get_Reply)(IDataItemList** reply) = 0;
    QX_METHOD(putref_Reply)(IDataItemList* reply) = 0;
};

struct ITransactionList : IUnknown {
    QX_IID("45bc3b7f-799a-4ae5-8316-0c33b0478240");
    QX_METHOD(Add)(ITransaction* transaction) = 0;
};

struct IResponseCode : IUnknown {
    QX_IID("379fc23e-1aaf-458a-83f7-08451fd35183");
    QX_METHOD(put_Value)(LONG value) = 0;
    QX_METHOD(put_Description)(BSTR description) = 0;
    QX_METHOD(put_Help)(BSTR help) = 0;
    // Takes a ResponseCodeType value. Those have gaps, so a running count will not do: the third,
    // DataEntryError, is 3 and not 2.
    QX_METHOD(put_CodeType)(LONG type) = 0;
};

struct IResponseCodeList : IUnknown {
    QX_IID("328cf758-54b3-4348-968f-408309fde96f");
    QX_METHOD(Add)(IResponseCode* code) = 0;
};

struct ICommandItem : IUnknown {
    QX_IID("a1a9cb65-29b9-4cea-9f55-86d5bc339062");
    QX_METHOD(put_Number)(LONG number) = 0;
    // There is no putref counterpart, so transactions are added to the list this returns, while
    // the list of response codes can be replaced.
    QX_METHOD(get_Transactions)(ITransactionList** transactions) = 0;
    QX_METHOD(get_ResponseCodes)(IResponseCodeList** codes) = 0;
    QX_METHOD(putref_ResponseCodes)(IResponseCodeList* codes) = 0;
    QX_METHOD(putref_Ref)(IItemRef* ref) = 0;
    QX_METHOD(put_Operation)(LONG operation) = 0;
    QX_METHOD(get_AsItem)(IDDItem** item) = 0;
};

namespace qx::host {

// Values of CommandItem.Operation.
enum class CommandOperation : LONG { Read = 0, Write = 1, Command = 2 };

// Values of DataItem.Kind.
enum class DataItemKind : LONG { Constant = 0, Reference = 1 };

// Values of ResponseCode.CodeType.
enum class ResponseCodeType : LONG { Success = 0, Warning = 2, DataEntryError = 3, ModeError = 4, Error = 6 };

}  // namespace qx::host
