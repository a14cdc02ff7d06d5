// The keep-current graph: the registered items the module resolves through
// the Kernel (the collections, the arrays and the variables: the module reads
// array elements, collection members and table variables' entries from them),
// kept current outside the trace. Every one starts outdated, and a value
// change only marks outdated the items whose last computation read it, and
// the items that read those; an outdated item is computed when it is next
// reached: when the Kernel hands it to the module or reads it (a variable:
// when the module first looks at its attributes, which its value does not
// need), during one of the host's requests or during the computation of
// another registered item. An item being computed is handed out as it stands.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "kernel/module_error.h"
#include "kernel/object.h"

namespace qx::kernel {

class KeptItems {
public:
    // A registered item and the computation that brings its registered
    // object current; a computation that fails throws ModuleError.
    struct Item {
        const HostObject* object;
        std::function<void()> compute;
    };

    explicit KeptItems(Session& session) : session_(session) {}

    // Keeps `items` from now on, every one outdated.
    void keep(std::vector<Item> items);
    // Brings `object` current if it is kept and outdated. It stays outdated
    // when its computation, or that of an item it reached, failed; the
    // failure is what this gives (S_OK otherwise, and for an object not kept).
    HRESULT reach(const HostObject& object);
    // What the last computation of a kept object read; none for another object.
    const std::vector<std::u16string_view>* values_read_by(const HostObject& object) const;

    // The first failed computation since forget_failure.
    const std::optional<ModuleError>& first_failure() const { return first_failure_; }
    void forget_failure() { first_failure_.reset(); }

private:
    // A kept item, and what its last computation read: values by variable
    // name, items by their place in `kept_`.
    struct Kept {
        Item item;
        std::vector<std::u16string_view> read_values;
        std::vector<std::size_t> read_items;
        bool current = false;
        bool computing = false;
    };

    void mark_changes();
    void outdate(std::size_t at);
    HRESULT bring_current(std::size_t at);
    void recompute(std::size_t at);
    void link(std::size_t at, std::vector<std::u16string_view> values, std::vector<std::size_t> items);

    Session& session_;
    std::vector<Kept> kept_;                                       // in the order they are first computed
    std::unordered_map<const HostObject*, std::size_t> place_of_;  // in kept_
    std::unordered_map<std::u16string_view, std::vector<std::size_t>> readers_of_value_;  // by variable name
    std::vector<std::vector<std::size_t>> readers_of_item_;                               // by place in kept_
    std::uint64_t marked_at_ = 0;  // the values' version whose changes are marked
    std::size_t failures_ = 0;     // computations that failed
    HRESULT last_failure_ = S_OK;  // of the last of them
    std::optional<ModuleError> first_failure_;
};

}  // namespace qx::kernel
