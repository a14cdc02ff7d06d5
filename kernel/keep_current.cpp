#include "kernel/keep_current.h"

#include <algorithm>
#include <utility>

namespace qx::kernel {

namespace {

template <class T>
void sort_unique(std::vector<T>& list) {
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
}

}  // namespace

void KeptItems::keep(std::vector<Item> items) {
    kept_.clear();
    place_of_.clear();
    for (auto& item : items) {
        place_of_.emplace(item.object, kept_.size());
        kept_.push_back({std::move(item), {}, {}});
    }
    readers_of_value_.clear();
    readers_of_item_.assign(kept_.size(), {});
    session_.values.take_changes();  // every item is outdated now
    marked_at_ = session_.values.version();
}

HRESULT KeptItems::reach(const HostObject& object) {
    auto found = place_of_.find(&object);
    return found != place_of_.end() ? bring_current(found->second) : S_OK;
}

const std::vector<std::u16string_view>* KeptItems::values_read_by(const HostObject& object) const {
    auto found = place_of_.find(&object);
    return found != place_of_.end() ? &kept_[found->second].read_values : nullptr;
}

// Marks outdated what read the values changed since the last call.
void KeptItems::mark_changes() {
    auto version = session_.values.version();
    if (version == marked_at_) return;
    marked_at_ = version;
    for (std::u16string_view variable : session_.values.take_changes())
        if (auto readers = readers_of_value_.find(variable); readers != readers_of_value_.end())
            for (std::size_t reader : readers->second) outdate(reader);
}

// A current item's items read are current too, so marking stops at an item
// already outdated.
void KeptItems::outdate(std::size_t at) {
    if (!kept_[at].current) return;
    kept_[at].current = false;
    for (std::size_t reader : readers_of_item_[at]) outdate(reader);
}

HRESULT KeptItems::bring_current(std::size_t at) {
    mark_changes();
    if (kept_[at].current || kept_[at].computing) return S_OK;
    Session::TracePause pause(session_);
    std::size_t failed_before = failures_;
    kept_[at].computing = true;
    try {
        recompute(at);
    } catch (const ModuleError& error) {
        ++failures_;
        last_failure_ = error.code();
        if (!first_failure_) first_failure_ = error;
    }
    kept_[at].computing = false;
    kept_[at].current = failures_ == failed_before;
    return kept_[at].current ? S_OK : last_failure_;
}

void KeptItems::recompute(std::size_t at) {
    Session::Reads reads;
    {
        Session::Recording recording(session_, reads);
        kept_[at].item.compute();
    }
    sort_unique(reads.values);
    std::vector<std::size_t> items;
    for (const HostObject* object : reads.objects)
        if (auto found = place_of_.find(object); found != place_of_.end()) items.push_back(found->second);
    sort_unique(items);
    link(at, std::move(reads.values), std::move(items));
}

// Records what the item's last computation read, in both directions.
void KeptItems::link(std::size_t at, std::vector<std::u16string_view> values, std::vector<std::size_t> items) {
    auto& item = kept_[at];
    if (values == item.read_values && items == item.read_items) return;
    for (std::u16string_view value : item.read_values) std::erase(readers_of_value_[value], at);
    for (std::size_t read : item.read_items) std::erase(readers_of_item_[read], at);
    item.read_values = std::move(values);
    item.read_items = std::move(items);
    for (std::u16string_view value : item.read_values) readers_of_value_[value].push_back(at);
    for (std::size_t read : item.read_items) readers_of_item_[read].push_back(at);
}

}  // namespace qx::kernel
