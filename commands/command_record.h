// The command record: what a command tells the host about itself (number,
// operation, transactions with their request and reply fields, response
// codes). The command tables are written with these types and the field
// constructors below, one row per field in wire order; the engine
// (command_engine.h) turns a record into host calls.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "common/image.h"
#include "common/resolve.h"
#include "host/commands.h"

namespace qx::commands {

using host::CommandOperation;

// Where the value of one data item comes from.
enum class Source {
    Constant,  // a fixed byte
    Variable,  // a named variable
    Member,    // a member of an element of an array, both fixed
    Selected,  // the element of an array that an index variable's value selects
};

// One field of a request or reply.
struct Field {
    Source source;
    SHORT constant = 0;  // Constant
    Text variable{};     // Variable; Selected: the index variable
    LONG mask = 0;       // Variable: 0 for whole bytes
    bool info = false;   // Variable: INFO qualifier
    bool index = false;  // Variable: INDEX qualifier
    Text array{};        // Member, Selected
    LONG element = 0;    // Member
    Text member{};       // Member
    Site site{};         // Member, Selected: reported when unresolved

    constexpr void references(auto& visit) { visit(variable, array, member, site); }
};

constexpr Field constant(SHORT value) { return {.source = Source::Constant, .constant = value}; }

constexpr Field variable(std::u16string_view name, LONG mask = 0) {
    return {.source = Source::Variable, .variable = name, .mask = mask};
}

// A variable with the INFO qualifier.
constexpr Field info(std::u16string_view name) {
    return {.source = Source::Variable, .variable = name, .info = true};
}

// An index variable with the INFO and INDEX qualifiers.
constexpr Field info_index(std::u16string_view name) {
    return {.source = Source::Variable, .variable = name, .info = true, .index = true};
}

// Member `member` of element `element` of `array`, which must be a variable.
constexpr Field member(std::u16string_view array, LONG element, std::u16string_view member, Site site) {
    return {.source = Source::Member, .array = array, .element = element, .member = member, .site = site};
}

// The element of `array` whose index is the current value of `index_variable`.
constexpr Field selected(std::u16string_view array, std::u16string_view index_variable, Site site) {
    return {.source = Source::Selected, .variable = index_variable, .array = array, .site = site};
}

// One transaction; the reply lists the fields after the two status bytes,
// which every reply begins with and the engine adds.
struct TransactionRecord {
    LONG number;
    List<Field> request;
    List<Field> reply;

    constexpr void references(auto& visit) { visit(request, reply); }
};

// The transactions of one command, in ascending number.
class Transactions {
public:
    constexpr Transactions() = default;
    constexpr Transactions(std::initializer_list<TransactionRecord> transactions) {
        if (transactions.size() > items_.size()) throw "too many transactions";
        for (const auto& t : transactions) items_[size_++] = t;
    }
    constexpr const TransactionRecord* begin() const { return items_.data(); }
    constexpr const TransactionRecord* end() const { return items_.data() + size_; }

    constexpr void references(auto& visit) { visit(items_); }

private:
    std::array<TransactionRecord, 6> items_{};
    std::size_t size_ = 0;
};

struct ResponseCode {
    LONG value;
    host::ResponseCodeType type;
    Text description;

    constexpr void references(auto& visit) { visit(description); }
};

struct CommandRecord {
    Text name;
    LONG number;
    CommandOperation operation;
    Transactions transactions;
    List<ResponseCode> response_codes;  // in ascending value

    constexpr void references(auto& visit) { visit(name, transactions, response_codes); }
};

}  // namespace qx::commands
