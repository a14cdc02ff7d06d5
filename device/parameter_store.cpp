#include "device/parameter_store.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <unordered_map>

#include "device/state_document.h"

namespace qx::device {
namespace {

// The items ordered by name, a hash table from each name to its place in
// that order, and the parameters ordered by address, built once from the
// tables. A name or an address that two rows give is found at its first
// row: the parameters' before the standard items'.
struct Indexes {
    std::vector<const ItemDef*> by_name;
    std::unordered_map<std::string_view, std::size_t> position;
    std::vector<const ParameterDef*> by_address;

    Indexes() {
        for (const ParameterDef& p : parameters()) {
            by_name.push_back(&p.item);
            by_address.push_back(&p);
        }
        for (const ItemDef& item : standard_items()) by_name.push_back(&item);
        std::stable_sort(by_name.begin(), by_name.end(), [](auto* a, auto* b) { return a->name < b->name; });
        by_name.erase(std::unique(by_name.begin(), by_name.end(), [](auto* a, auto* b) { return a->name == b->name; }),
                      by_name.end());
        for (std::size_t at = 0; at < by_name.size(); ++at) position.emplace(by_name[at]->name, at);
        std::stable_sort(by_address.begin(), by_address.end(),
                         [](auto* a, auto* b) { return address(*a) < address(*b); });
    }

    static std::tuple<int, std::uint16_t, std::uint8_t> address(const ParameterDef& p) {
        return {p.family, p.index, p.sub_index};
    }
};

const Indexes& indexes() {
    static const Indexes built;
    return built;
}

// Where the item of that name lies in ParameterStore::items(), if it is one.
std::optional<std::size_t> position_of(std::string_view name) {
    const auto& position = indexes().position;
    auto at = position.find(name);
    if (at == position.end()) return std::nullopt;
    return at->second;
}

// The same; throws std::invalid_argument for a name no item has.
std::size_t position(std::string_view name) {
    if (auto at = position_of(name)) return *at;
    throw std::invalid_argument("the meter has no item " + std::string(name));
}

// The empty text, 0, or the lowest value where 0 is out of range.
hart::FieldValue blank(const ItemDef& item) {
    if (is_text(item)) return std::string();
    return item.min <= 0 && 0 <= item.max ? 0.0 : item.min;
}

}  // namespace

bool within(const ItemDef& item, double value) {
    if (item.shape.type_code != hart::kFloat) return item.min <= value && value <= item.max;
    return static_cast<float>(item.min) <= value && value <= static_cast<float>(item.max);
}

bool is_text(const ItemDef& item) {
    return item.shape.type_code == hart::kAscii || item.shape.type_code == hart::kPackedAscii;
}

ParameterStore::ParameterStore() {
    values_.reserve(items().size());
    for (const ItemDef* item : items()) values_.push_back(blank(*item));
    for (const InitialValue& v : initial_values()) set(v.name, v.value);
}

const ParameterDef* ParameterStore::find(int family, std::uint16_t index, std::uint8_t sub_index) {
    const auto& by_address = indexes().by_address;
    const auto wanted = std::make_tuple(family, index, sub_index);
    auto at = std::lower_bound(by_address.begin(), by_address.end(), wanted,
                               [](const ParameterDef* p, const auto& key) { return Indexes::address(*p) < key; });
    return at != by_address.end() && Indexes::address(**at) == wanted ? *at : nullptr;
}

const ItemDef* ParameterStore::item(std::string_view name) {
    auto at = position_of(name);
    return at ? items()[*at] : nullptr;
}

std::span<const ItemDef* const> ParameterStore::items() { return indexes().by_name; }

const hart::FieldValue& ParameterStore::get(std::string_view name) const { return values_[position(name)]; }

double ParameterStore::number(std::string_view name) const {
    const hart::FieldValue& value = get(name);
    if (!std::holds_alternative<double>(value)) throw std::invalid_argument(std::string(name) + " holds a text");
    return std::get<double>(value);
}

void ParameterStore::set(std::string_view name, hart::FieldValue value) {
    const std::size_t at = position(name);
    const ItemDef& item = *items()[at];
    if (is_text(item) != std::holds_alternative<std::string>(value))
        throw std::invalid_argument(std::string(name) + (is_text(item) ? " holds a text" : " holds a number"));
    if (!is_text(item) && !within(item, std::get<double>(value)))
        throw std::invalid_argument(std::to_string(std::get<double>(value)) + " is out of range for " + std::string(name));
    // What the store holds always fits the wire.
    const hart::FieldShape shape{item.shape};
    try {
        hart::encode_fields(std::span(&shape, 1), std::span(&value, 1));
    } catch (const hart::CodecError& e) {
        throw std::invalid_argument(std::string(name) + ": " + e.what());
    }
    values_[at] = std::move(value);
}

ParameterStore ParameterStore::load(const std::filesystem::path& file) { return StateDocument::read(file).store; }

}  // namespace qx::device
