#include "session/values.h"

namespace qx::session {

std::string Values::text(std::string_view variable) const {
    auto found = texts_.find(variable);
    return found == texts_.end() ? std::string() : found->second;
}

ValueStatus Values::status(std::string_view variable) const {
    auto found = status_.find(variable);
    return found == status_.end() ? ValueStatus::NotRead : found->second;
}

void Values::receive_text(std::string_view variable, std::string text) {
    texts_[std::string(variable)] = std::move(text);
    mark_read(variable);
}

void Values::mark_read(std::string_view variable) { status_[std::string(variable)] = ValueStatus::Read; }

void Values::edit_text(std::string_view variable, std::string text) {
    texts_[std::string(variable)] = std::move(text);
    mark_edited(variable);
}

void Values::mark_edited(std::string_view variable) { status_[std::string(variable)] = ValueStatus::Edited; }

}  // namespace qx::session
