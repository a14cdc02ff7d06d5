#include "kernel/values.h"

#include <algorithm>
#include <stdexcept>

#include "platform/bstr.h"

namespace qx::kernel {

namespace {
// The stored value of a known variable.
template <class Values>
auto& value_of(Values& values, std::u16string_view variable) {
    auto found = values.find(variable);
    if (found == values.end()) throw std::invalid_argument(std::string("unknown variable: ").append(utf8(variable)));
    return found->second;
}
}  // namespace

const ValueStore::Place& ValueStore::add(std::u16string_view variable) {
    // An existing entry is left alone, so adding a known name again keeps its value and returns
    // the same place.
    return *stored_.emplace(variable, 0.0).first;
}

bool ValueStore::has(std::u16string_view variable) const { return stored_.find(variable) != stored_.end(); }

double ValueStore::stored(std::u16string_view variable) const { return value_of(stored_, variable); }

void ValueStore::store(std::u16string_view variable, double value) {
    value_of(stored_, variable) = value;
    changed(variable);
}

void ValueStore::changed(std::u16string_view variable) {
    // Logs the table's own copy of the name, since the caller's may be gone before the log is
    // read. The name must be known: the search result is not checked.
    changes_.push_back(stored_.find(variable)->first.text);
    ++version_;
}

double ValueStore::visible(std::u16string_view variable) const {
    // With 1 stored, 5 in an older overlay and 7 in a newer one, this gives 7.
    for (auto overlay = overlays_.rbegin(); overlay != overlays_.rend(); ++overlay)
        if (auto value = (*overlay)->assigned(variable)) return *value;
    return stored(variable);
}

bool ValueStore::assigned(std::u16string_view variable) const {
    return std::any_of(overlays_.begin(), overlays_.end(),
                       [&](const Overlay* overlay) { return overlay->assigned(variable).has_value(); });
}

double ValueStore::visible(const Place& variable) const {
    return overlays_.empty() ? variable.second : visible(variable.first.text);
}

void ValueStore::receive(std::u16string_view variable, double value) {
    // Dropping the assignments as well keeps a later save() from overwriting the received value
    // with an older one.
    store(variable, value);
    for (Overlay* overlay : overlays_)
        if (auto found = overlay->values_.find(variable); found != overlay->values_.end())
            overlay->values_.erase(found);
}

ValueStore::Overlay::Overlay(ValueStore& store) : store_(store) { store_.overlays_.push_back(this); }

ValueStore::Overlay::~Overlay() {
    std::erase(store_.overlays_, this);
    for (const auto& [variable, value] : values_) store_.changed(variable);
}

void ValueStore::Overlay::assign(std::u16string_view variable, double value) {
    // Looked up just to throw for an unknown name, so that the destructor can log every assigned
    // name.
    value_of(store_.stored_, variable);
    values_.insert_or_assign(std::u16string(variable), value);
    store_.changed(variable);
}

std::optional<double> ValueStore::Overlay::assigned(std::u16string_view variable) const {
    auto found = values_.find(variable);
    return found != values_.end() ? std::optional(found->second) : std::nullopt;
}

void ValueStore::Overlay::save() {
    if (values_.empty()) return;
    for (const auto& [variable, value] : values_) {
        value_of(store_.stored_, variable) = value;
        store_.changed(variable);
    }
    // Emptied so that the destructor does not log these variables a second time.
    values_.clear();
}

}  // namespace qx::kernel
