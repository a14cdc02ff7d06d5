// What the host knows of the device's values: numbers live in the reference
// host (the module reads them through the Kernel), texts here, and every
// value has a status: not read, read from the device, or edited by the user
// and not yet written.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "kernel/host.h"

namespace qx::session {

enum class ValueStatus { NotRead, Read, Edited };

class Values {
public:
    explicit Values(kernel::Host& host) : host_(host) {}

    double number(std::string_view variable) const { return host_.value(variable); }
    // The text of an ASCII or packed-ASCII variable; "" until one is known.
    std::string text(std::string_view variable) const;
    ValueStatus status(std::string_view variable) const;

    // A text a reply carried.
    void receive_text(std::string_view variable, std::string text);
    // A variable a reply carried counts as read; its number went to the host.
    void mark_read(std::string_view variable);
    // The user's edit of a text, before it is written.
    void edit_text(std::string_view variable, std::string text);
    void mark_edited(std::string_view variable);

private:
    kernel::Host& host_;
    std::map<std::string, std::string, std::less<>> texts_;
    std::map<std::string, ValueStatus, std::less<>> status_;
};

}  // namespace qx::session
