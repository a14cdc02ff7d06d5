// Tables are written as rows of constexpr values: texts as string literals,
// lists as other constexpr arrays. In a shared library every pointer such a
// row holds is a relocation, which the loader writes into the table's page
// when the module is loaded. `freeze` turns a table, at compile time, into an
// image that holds no pointer: each text becomes an offset into the image's
// text pool and each list an index into the image's pool of its element type
// (a list that several rows share is pooled once). An image lives in read-only
// memory that loading never touches.
//
// A pooled text is laid out as a BSTR is: its length in bytes as a 32-bit
// count in the two units before it and a 0 after it, so that it can be passed
// to the host as an [in] BSTR where it stands, with nothing allocated.
//
// `Text`, `List` and `Ref` are the reference types rows use. Written in a row
// they point at their target; frozen they name an image, a pool and a
// position, and find the pool through the table of pool addresses that each
// image enters when the module is loaded.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace qx {

// The module's images, one per frozen table.
enum class ImageId : std::uint8_t {
    VariableNames,
    StandardVariables,
    DisplayVariables,
    OutputVariables,
    SupervisionVariables,
    TotalizerVariables,
    VersionVariables,
    AmplifierVariables,
    ServiceVariables,
    SensorVariables,
    ProcessVariables,
    InternalVariables,
    MenuNames,
    Menus,
    CommandNames,
    Commands,
    ArrayNames,
    Arrays,
    MethodNames,
    Methods,
    RefreshRelationNames,
    RefreshRelations,
    UnitRelationNames,
    UnitRelations,
    CollectionNames,
    Collections,
    ReplyStatusFields,
    MethodLocals,
    TrimMessages,
    OfflineConfiguration,
    Fixture,  // the tests' own tables
    Count
};

namespace image_detail {

// Slot 0 of an image holds its texts; slot 1 + k its k-th element pool.
inline constexpr std::size_t kSlots = 12;

// Where each image's pools are, entered when the module is loaded.
extern const void* pool_addresses[static_cast<std::size_t>(ImageId::Count)][kSlots];

inline const void* pool_address(ImageId image, std::size_t slot) {
    return pool_addresses[static_cast<std::size_t>(image)][slot];
}

template <class... Types>
struct Builder;

}  // namespace image_detail

// The two units before a BSTR's characters: their length in bytes as a
// 32-bit count.
constexpr std::array<char16_t, 2> bstr_count(std::size_t size) {
    const auto bytes = static_cast<std::uint32_t>(size * 2);
    const auto low = static_cast<char16_t>(bytes & 0xFFFF), high = static_cast<char16_t>(bytes >> 16);
    if constexpr (std::endian::native == std::endian::little) return {low, high};
    else return {high, low};
}

// A text: a string literal in a row, an offset into a text pool in an image.
class Text {
public:
    constexpr Text() = default;
    constexpr Text(const char16_t* literal) : Text(std::u16string_view(literal)) {}
    constexpr Text(std::u16string_view text) : literal_(text.data()), size_(text.size()) {
        if (text.size() > UINT32_MAX / 2) throw "a text is too long";  // its count is of bytes
    }

    constexpr std::u16string_view view() const {
        if (literal_ != nullptr) return {literal_, size_};
        if (size_ == 0) return u"";
        return {static_cast<const char16_t*>(image_detail::pool_address(image_, 0)) + offset_, size_};
    }
    constexpr operator std::u16string_view() const { return view(); }

    // The characters of a pooled text, preceded by their length in bytes as a
    // 32-bit count and followed by a 0, as a BSTR's are; null for a written
    // text and for an empty one.
    const char16_t* pooled() const { return literal_ == nullptr && size_ != 0 ? view().data() : nullptr; }

    constexpr std::size_t size() const { return size_; }
    constexpr bool empty() const { return size_ == 0; }
    constexpr const char16_t* data() const { return view().data(); }
    constexpr char16_t operator[](std::size_t at) const { return view()[at]; }

    friend constexpr bool operator==(const Text& a, const Text& b) { return a.view() == b.view(); }
    friend constexpr bool operator==(const Text& a, std::u16string_view b) { return a.view() == b; }

private:
    template <class...>
    friend struct image_detail::Builder;

    const char16_t* literal_ = nullptr;
    std::uint32_t offset_ = 0;
    std::uint32_t size_ = 0;
    ImageId image_{};
};

// A list of rows of another table: that table in a row, an index into the
// pool of T in an image.
template <class T>
class List {
public:
    constexpr List() = default;
    constexpr List(const T* items, std::size_t count) : pointer_(items), count_(count) {
        if (count > UINT32_MAX) throw "a list is too long";
    }
    template <std::size_t N>
    constexpr List(const T (&items)[N]) : List(items, N) {}
    template <std::size_t N>
    constexpr List(const std::array<T, N>& items) : List(items.data(), N) {}
    constexpr List(std::span<const T> items) : List(items.data(), items.size()) {}

    // A written list points at its rows; a frozen one names its pool by slot.
    // The slot tells them apart: where the sanitizers keep null pointer checks,
    // the address of an inline variable does not compare with null at compile time.
    constexpr const T* begin() const {
        if (slot_ == 0) return pointer_;
        return static_cast<const T*>(image_detail::pool_address(image_, slot_)) + index_;
    }
    constexpr const T* end() const { return begin() + count_; }
    constexpr const T* data() const { return begin(); }
    constexpr std::size_t size() const { return count_; }
    constexpr bool empty() const { return count_ == 0; }
    constexpr const T& operator[](std::size_t at) const { return begin()[at]; }
    constexpr const T& front() const { return *begin(); }
    constexpr operator std::span<const T>() const { return {begin(), count_}; }

private:
    template <class...>
    friend struct image_detail::Builder;

    const T* pointer_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t count_ = 0;
    ImageId image_{};
    std::uint8_t slot_ = 0;
};

// One row of another table, or none. Made from the row's address, which is
// not compared with null (see `same_rows`): none is made from `nullptr`.
template <class T>
class Ref {
public:
    constexpr Ref() = default;
    constexpr Ref(std::nullptr_t) {}
    constexpr Ref(const T* target) : target_(target, 1) {}

    constexpr const T* get() const { return target_.empty() ? nullptr : target_.begin(); }
    constexpr const T& operator*() const { return *get(); }
    constexpr const T* operator->() const { return get(); }
    constexpr explicit operator bool() const { return !target_.empty(); }

private:
    template <class...>
    friend struct image_detail::Builder;

    List<T> target_;
};

// Texts that images refer to where they already stand rather than pool them
// again: the names of a catalog, frozen once in the catalog's own image.
struct SharedTexts {
    std::optional<std::size_t> (*find)(std::u16string_view text);  // a written text's position
    const Text* frozen;                                              // the frozen texts, by position
};

// The element types an image pools, the table's row type among them. A row
// type with references says which with a member `references(visit)` that
// calls `visit` on each of its `Text`, `List`, `Ref`, optional and nested
// fields that have references of their own.
template <class... Types>
struct Pools {};

namespace image_detail {

template <class T, class... Types>
consteval std::size_t slot_of() {
    constexpr bool matches[] = {std::is_same_v<T, Types>...};
    for (std::size_t k = 0; k < sizeof...(Types); ++k)
        if (matches[k]) return 1 + k;
    throw "an image has no pool of this element type";
}

template <class T, class Visit>
concept HasReferences = requires(T& value, Visit& visit) { value.references(visit); };

// Whether two written lists start at the same row. Where null pointer checks
// are kept (as the sanitizers keep them), the address of an inline variable or
// of a template parameter object compares at compile time neither with null
// nor with another such address; lists that cannot be compared are taken as
// different and pooled once each.
template <class T>
constexpr bool same_rows(const T* a, const T* b) {
    return __builtin_constant_p(a == b) && a == b;
}

// A list already pooled: where its source rows went.
template <class T>
struct Pooled {
    const T* source;
    std::size_t count;
    std::size_t index;
};

// Copies a table's rows into pools, and each list they reference, once; then
// rewrites the references of every pooled row to positions in the pools.
template <class... Types>
struct Builder {
    ImageId image;
    std::span<const SharedTexts* const> shared{};
    bool measuring = false;        // counts the texts' characters without copying them
    std::size_t text_count = 0;
    std::vector<char16_t> texts{};
    std::tuple<std::vector<Types>...> pools{};
    std::tuple<std::vector<Pooled<Types>>...> pooled{};

    template <class T>
    constexpr std::vector<T>& pool() {
        return std::get<slot_of<T, Types...>() - 1>(pools);
    }

    template <class Row, std::size_t N>
    constexpr void add(const std::array<Row, N>& rows) {
        std::vector<Row>& target = pool<Row>();
        target.insert(target.end(), rows.begin(), rows.end());
        bool more = true;
        while (more) {
            more = false;
            (rewrite<Types>(more), ...);
        }
    }

    // Rewrites the pooled rows of T that still point at their sources.
    template <class T>
    constexpr void rewrite(bool& more) {
        std::size_t& done = done_[slot_of<T, Types...>() - 1];
        while (done < pool<T>().size()) {
            T row = pool<T>()[done];  // a copy: pooling may grow this pool
            (*this)(row);
            pool<T>()[done++] = row;
            more = true;
        }
    }

    constexpr void operator()(Text& text) {
        if (text.literal_ == nullptr) return;
        for (const SharedTexts* texts : shared) {
            if (auto at = texts->find(text.view())) {
                text = texts->frozen[*at];
                return;
            }
        }
        // The count, the characters and a 0, padded so that the next count
        // starts on four bytes.
        const std::size_t units = (2 + text.size_ + 1 + 1) / 2 * 2;
        text.offset_ = static_cast<std::uint32_t>(text_count + 2);
        if (!measuring) {
            const auto count = bstr_count(text.size_);
            texts.insert(texts.end(), count.begin(), count.end());
            texts.insert(texts.end(), text.literal_, text.literal_ + text.size_);
            texts.resize(text_count + units, u'\0');
        }
        text_count += units;
        text.literal_ = nullptr;
        text.image_ = image;
    }

    template <class T>
    constexpr void operator()(List<T>& list) {
        // Tested by its count: a written list that is not empty points at its
        // rows (see `same_rows` on comparing their address).
        if (list.count_ == 0) {
            list.pointer_ = nullptr;
            return;
        }
        std::vector<T>& target = pool<T>();
        std::size_t index = target.size();
        bool found = false;
        for (const Pooled<T>& p : std::get<slot_of<T, Types...>() - 1>(pooled)) {
            if (p.count == list.count_ && same_rows(p.source, list.pointer_)) {
                index = p.index;
                found = true;
                break;
            }
        }
        if (!found) {
            target.insert(target.end(), list.pointer_, list.pointer_ + list.count_);
            std::get<slot_of<T, Types...>() - 1>(pooled).push_back({list.pointer_, list.count_, index});
        }
        list.pointer_ = nullptr;
        list.index_ = static_cast<std::uint32_t>(index);
        list.image_ = image;
        list.slot_ = static_cast<std::uint8_t>(slot_of<T, Types...>());
    }

    template <class T>
    constexpr void operator()(Ref<T>& ref) {
        (*this)(ref.target_);
    }

    template <class T>
    constexpr void operator()(std::optional<T>& value) {
        if (value) (*this)(*value);
    }

    template <class T, std::size_t N>
    constexpr void operator()(std::array<T, N>& values) {
        for (T& value : values) (*this)(value);
    }

    template <class T>
        requires HasReferences<T, Builder>
    constexpr void operator()(T& row) {
        row.references(*this);
    }

    // Plain data: numbers, enumerations, program steps.
    template <class T>
        requires(!HasReferences<T, Builder>)
    constexpr void operator()(T&) {}

    template <class... Fields>
        requires(sizeof...(Fields) > 1)
    constexpr void operator()(Fields&... fields) {
        ((*this)(fields), ...);
    }

    std::array<std::size_t, sizeof...(Types)> done_{};
};

template <ImageId id, const auto& rows, const auto& shared, class... Types>
consteval auto measure(Pools<Types...>) {
    Builder<Types...> builder{id, shared, true};
    builder.add(rows);
    struct Measured {
        std::size_t texts;
        std::array<std::size_t, sizeof...(Types)> counts;
    };
    return Measured{builder.text_count, {builder.template pool<Types>().size()...}};
}

}  // namespace image_detail

// A frozen table: its texts and one array per pooled element type, the rows
// first in the array of their type.
template <ImageId id, class Row, std::size_t row_count, std::size_t row_slot, std::size_t text_count,
          class... Arrays>
struct Image {
    alignas(4) std::array<char16_t, text_count> texts{};  // each count on four bytes
    std::tuple<Arrays...> pools{};

    constexpr std::span<const Row> rows() const { return {std::get<row_slot - 1>(pools).data(), row_count}; }

    // Enters the pools' addresses, so that the image's references resolve.
    bool enter() const {
        auto& addresses = image_detail::pool_addresses[static_cast<std::size_t>(id)];
        addresses[0] = texts.data();
        std::size_t slot = 1;
        std::apply([&](const auto&... pool) { ((addresses[slot++] = pool.data()), ...); }, pools);
        return true;
    }
};

namespace image_detail {

template <ImageId id, const auto& rows, const auto& shared, class... Types>
inline constexpr auto measured = measure<id, rows, shared>(Pools<Types...>{});

template <ImageId id, const auto& rows, const auto& shared, class... Types, std::size_t... k>
consteval auto freeze(Pools<Types...>, std::index_sequence<k...>) {
    static_assert(sizeof...(Types) < kSlots, "an image has too many pools");
    using Row = typename std::remove_cvref_t<decltype(rows)>::value_type;
    constexpr auto sizes = measured<id, rows, shared, Types...>;
    Image<id, Row, rows.size(), slot_of<Row, Types...>(), sizes.texts, std::array<Types, sizes.counts[k]>...> image{};
    Builder<Types...> builder{id, shared};
    builder.add(rows);
    std::copy(builder.texts.begin(), builder.texts.end(), image.texts.begin());
    (std::copy(builder.template pool<Types>().begin(), builder.template pool<Types>().end(),
               std::get<k>(image.pools).begin()),
     ...);
    return image;
}

template <const SharedTexts&... texts>
inline constexpr std::array<const SharedTexts*, sizeof...(texts)> chain{&texts...};

}  // namespace image_detail

// The image of the table `rows`, whose rows and the rows they reference are
// of the element types `PoolTypes` (a `Pools`). A text found among `shared`
// refers to it there rather than being pooled again.
template <ImageId id, const auto& rows, class PoolTypes, const SharedTexts&... shared>
inline constexpr auto frozen = [] {
    return []<class... Types>(Pools<Types...> pools) {
        return image_detail::freeze<id, rows, image_detail::chain<shared...>>(
            pools, std::make_index_sequence<sizeof...(Types)>{});
    }(PoolTypes{});
}();

}  // namespace qx
