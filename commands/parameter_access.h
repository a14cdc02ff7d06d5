// The parameter-access commands 174 to 177, in catalog order. A parameter is
// addressed by a 16-bit index and a sub-index; the index variable of the
// request selects, in the family's index array, the variable that carries the
// value. All four commands are built from one transfer shape.
#pragma once

#include <array>
#include <optional>

#include "commands/command_record.h"
#include "commands/response_codes.h"

namespace qx::commands::parameter_access {

// 0, 2, 5 and 6 in its data-entry meaning.
inline constexpr ResponseCode kReadCodes[] = {kNoSpecificError, kInvalidSelection, kTooFewDataBytes,
                                              kInvalidValueSelection};
// 0, 2, 3, 4, 5, 6 in its data-entry meaning, and 7.
inline constexpr ResponseCode kWriteCodes[] = {kNoSpecificError, kInvalidSelection,      kValueTooHigh,
                                               kValueTooLow,     kTooFewDataBytes,       kInvalidValueSelection,
                                               kInWriteProtectMode};

// The fields of one transaction, held by value so that a builder can make them.
struct Shape {
    std::array<Field, 5> request{};
    std::size_t request_size = 0;
    std::array<Field, 5> reply{};
    std::size_t reply_size = 0;

    constexpr void add_request(const Field& field) { request[request_size++] = field; }
    constexpr void add_reply(const Field& field) { reply[reply_size++] = field; }
    constexpr TransactionRecord transaction(LONG number) const {
        return {number, std::span(request.data(), request_size), std::span(reply.data(), reply_size)};
    }
};

// The parameters that one index variable addresses.
struct Parameters {
    SHORT sub_index;
    std::u16string_view index_variable;
    std::u16string_view array;  // parameter index -> variable
};

// Reading (no written value) or writing one parameter. The request carries
// index and sub-index, and for a write the unit byte and the value; the reply
// echoes index, sub-index and unit byte and carries the value. A value field
// whose parameter index has no element reports the given site.
constexpr Shape transfer(const Parameters& p, std::optional<Site> written_value, Site read_value) {
    Shape shape;
    shape.add_request(info_index(p.index_variable));
    shape.add_request(constant(p.sub_index));
    if (written_value) {
        shape.add_request(info(u"dummy_unit"));
        shape.add_request(selected(p.array, p.index_variable, *written_value));
    }
    shape.add_reply(info_index(p.index_variable));
    shape.add_reply(info(u"varSubIdx"));
    shape.add_reply(info(u"dummy_unit"));
    shape.add_reply(selected(p.array, p.index_variable, read_value));
    return shape;
}

// Reading one fixed parameter of sub-index 1, whose index is given as two
// constant bytes (most significant first), into a backup variable.
constexpr Shape backup_read(SHORT index_high, SHORT index_low, std::u16string_view backup) {
    Shape shape;
    shape.add_request(constant(index_high));
    shape.add_request(constant(index_low));
    shape.add_request(constant(1));
    shape.add_reply(constant(index_high));
    shape.add_reply(constant(index_low));
    shape.add_reply(info(u"varSubIdx"));
    shape.add_reply(info(u"dummy_unit"));
    shape.add_reply(variable(backup));
    return shape;
}

inline constexpr Parameters kFamily1SubIdx1 = {1, u"varIdx11", u"arrVarParams1SubIdx1"};
inline constexpr Parameters kFamily1SubIdx2 = {2, u"varIdx12", u"arrVarParams1SubIdx2"};
inline constexpr Parameters kFamily1SubIdx3 = {3, u"varIdx13", u"arrVarParams1SubIdx3"};
inline constexpr Parameters kFamily1SubIdx4 = {4, u"varIdx14", u"arrVarParams1SubIdx4"};
inline constexpr Parameters kFamily2SubIdx1 = {1, u"varIdx21", u"arrVarParams2SubIdx1"};

// Command 174: sub-indexes 1 to 4 of family 1, then two fixed parameters.
inline constexpr Shape kRead11 = transfer(kFamily1SubIdx1, std::nullopt, u"velquist: 198, 27");
inline constexpr Shape kRead12 = transfer(kFamily1SubIdx2, std::nullopt, u"velquist: 216, 27");
inline constexpr Shape kRead13 = transfer(kFamily1SubIdx3, std::nullopt, u"velquist: 234, 27");
inline constexpr Shape kRead14 = transfer(kFamily1SubIdx4, std::nullopt, u"velquist: 252, 27");
inline constexpr Shape kReadStateLockingBackup = backup_read(6, 112, u"HMISTATELOCKING_Backup");  // 1648
inline constexpr Shape kReadPrivateCodeBackup = backup_read(6, 111, u"HMIPRIVATECODE_Backup");    // 1647
// Command 175.
inline constexpr Shape kWrite11 = transfer(kFamily1SubIdx1, u"velmira: 712, 27", u"velmira: 721, 27");
// Command 176.
inline constexpr Shape kRead21 = transfer(kFamily2SubIdx1, std::nullopt, u"velmira: 755, 27");
// Command 177.
inline constexpr Shape kWrite21 = transfer(kFamily2SubIdx1, u"velmira: 779, 27", u"velmira: 788, 27");

using enum CommandOperation;

// Name, number, operation, transactions {number, request, reply}, response codes.
inline constexpr std::array<CommandRecord, 4> kCommands = {{
    {u"write_member_of_array", 175, Write, {kWrite11.transaction(1)}, kWriteCodes},
    {u"read_member_of_array_2", 176, Read, {kRead21.transaction(1)}, kReadCodes},
    {u"write_member_of_array_2", 177, Write, {kWrite21.transaction(1)}, kWriteCodes},
    {u"read_member_of_array", 174, Read,
     {kRead11.transaction(1), kRead12.transaction(2), kRead13.transaction(3), kRead14.transaction(4),
      kReadStateLockingBackup.transaction(5), kReadPrivateCodeBackup.transaction(6)},
     kReadCodes},
}};

}  // namespace qx::commands::parameter_access
