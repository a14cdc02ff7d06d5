// The host's variable values. Every registered variable has one stored value,
// 0 until something sets it. A method run keeps the values it assigns in an
// Overlay of its own: the run, and the module computing anything while the
// run is live, see them above the stored values; the store takes them only
// when the run saves them.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/name_hash.h"

namespace qx::kernel {

// A name kept with its hash. std::unordered_map may hash the keys it passes
// on a search again; with the hash kept beside the name that is one load.
struct HashedName {
    explicit HashedName(std::u16string_view name) : text(name), hash(name_hash(name)) {}
    std::u16string text;
    std::uint64_t hash;
    friend bool operator==(const HashedName& a, const HashedName& b) { return a.hash == b.hash && a == b.text; }
    // One block comparison, where the text's own comparison goes unit by unit.
    friend bool operator==(const HashedName& a, std::u16string_view b) {
        return a.text.size() == b.size() && std::memcmp(a.text.data(), b.data(), b.size() * sizeof(char16_t)) == 0;
    }
};

// Hashes a name however it is held, so that a table keyed by HashedName is
// searched with a view and no copy.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::u16string_view name) const noexcept { return name_hash(name); }
    std::size_t operator()(const HashedName& name) const noexcept { return name.hash; }
};

// A table of T by name.
template <class T>
using NameTable = std::unordered_map<HashedName, T, NameHash, std::equal_to<>>;

class ValueStore {
public:
    ValueStore() = default;
    ValueStore(const ValueStore&) = delete;
    ValueStore& operator=(const ValueStore&) = delete;

    // A known variable's name and stored value, where they stay as long as the store.
    using Place = NameTable<double>::value_type;

    // Makes `variable` known, with the stored value 0.
    const Place& add(std::u16string_view variable);
    bool has(std::u16string_view variable) const;

    // These throw std::invalid_argument for a variable that is not known.
    double stored(std::u16string_view variable) const;
    void store(std::u16string_view variable, double value);
    // The value as the module sees it now: the one assigned by the newest
    // live overlay that assigned it, else the stored one.
    double visible(std::u16string_view variable) const;
    // The same, with no search while no overlay lives.
    double visible(const Place& variable) const;
    // Whether a live overlay assigned the variable.
    bool assigned(std::u16string_view variable) const;
    // A value read from the device: stored, and dropped from every overlay.
    void receive(std::u16string_view variable, double value);

    // Counts the changes of visible values, so that whoever computed
    // something from them can tell whether it is still current.
    std::uint64_t version() const { return version_; }
    // The variables whose visible value changed since the last call (a
    // variable may appear more than once); the views stay valid as long as
    // the store.
    std::vector<std::u16string_view> take_changes() { return std::exchange(changes_, {}); }

    // The unsaved assignments of one method run, seen while the overlay lives.
    class Overlay {
    public:
        explicit Overlay(ValueStore& store);
        // The assignments still unsaved vanish with the overlay.
        ~Overlay();
        Overlay(const Overlay&) = delete;
        Overlay& operator=(const Overlay&) = delete;

        // Throws std::invalid_argument for a variable that is not known.
        void assign(std::u16string_view variable, double value);
        std::optional<double> assigned(std::u16string_view variable) const;
        // Moves every assignment into the store.
        void save();

    private:
        friend class ValueStore;
        ValueStore& store_;
        std::map<std::u16string, double, std::less<>> values_;
    };

private:
    // Counts a change of `variable`'s visible value.
    void changed(std::u16string_view variable);

    NameTable<double> stored_;
    std::vector<Overlay*> overlays_;  // oldest first
    std::uint64_t version_ = 0;
    std::vector<std::u16string_view> changes_;  // names as stored_ keeps them
};

}  // namespace qx::kernel
