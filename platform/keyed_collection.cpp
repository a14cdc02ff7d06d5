/*
 * Holds VARIANT copies in a vector in the order they were added and finds them by position or by
 * folded key. Item and Remove share one lookup, while Add folds a key before storing it, so stored
 * and sought keys match by plain comparison. The collection owns what its copies hold and gives it
 * back in Remove or on destruction. The factory function returns it with its initial reference.
 */
#include "platform/keyed_collection.h"

#include <new>
#include <optional>
#include <string>
#include <vector>

#include "platform/bstr.h"
#include "platform/com_object.h"

namespace qx {
namespace {

// Folds A to Z and leaves other characters alone, so keys that differ in the case of an accented
// letter stay distinct.
std::u16string folded(std::u16string_view key) {
    std::u16string out(key);
    for (auto& c : out)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return out;
}

class KeyedCollection final : public ComObject<AtomicCount, IKeyedCollection> {
public:
    explicit KeyedCollection(LifetimeHooks hooks) : hooks_(hooks) {
        if (hooks_.created) hooks_.created();
    }
    ~KeyedCollection() override {
        // A VARIANT has no destructor, so the texts and references held by the entries are
        // released by hand.
        for (auto& entry : entries_) VariantClear(&entry.item);
        if (hooks_.destroyed) hooks_.destroyed();
    }

    HRESULT STDMETHODCALLTYPE Item(VARIANT index, VARIANT* item) override {
        if (!item) return E_POINTER;
        auto position = find(index);
        if (!position) return DISP_E_BADINDEX;
        // VariantCopy clears its destination first, so the caller's slot, which may be
        // uninitialised, must be made empty before it.
        VariantInit(item);
        return VariantCopy(item, &entries_[*position].item);
    }

    HRESULT STDMETHODCALLTYPE Add(VARIANT item, VARIANT key) override {
        Entry entry;
        if (key.vt == VT_BSTR) {
            entry.key = folded(Bstr::view_of(key.bstrVal));
            // Duplicates are refused before the item is copied, so this return leaves nothing to
            // release.
            for (const auto& existing : entries_)
                if (existing.key && *existing.key == *entry.key) return E_INVALIDARG;
        } else if (key.vt != VT_EMPTY && key.vt != VT_ERROR) {
            return DISP_E_TYPEMISMATCH;
        }
        // The entry's item is uninitialised until here.
        VariantInit(&entry.item);
        HRESULT hr = VariantCopy(&entry.item, &item);
        if (FAILED(hr)) return hr;
        entries_.push_back(std::move(entry));
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_Count(LONG* count) override {
        if (!count) return E_POINTER;
        *count = static_cast<LONG>(entries_.size());
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE Remove(VARIANT index) override {
        auto position = find(index);
        if (!position) return DISP_E_BADINDEX;
        VariantClear(&entries_[*position].item);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(*position));
        return S_OK;
    }

private:
    struct Entry {
        // No value marks an unkeyed item, which a search by text skips, even one for an empty key.
        std::optional<std::u16string> key;
        VARIANT item;
    };

    std::optional<std::size_t> find(const VARIANT& index) const {
        if (index.vt == VT_BSTR) {
            auto key = folded(Bstr::view_of(index.bstrVal));
            for (std::size_t i = 0; i < entries_.size(); ++i)
                if (entries_[i].key && *entries_[i].key == key) return i;
            return std::nullopt;
        }
        // Kinds other than VT_I2 and VT_I4 become 0, which the range check refuses. With three
        // items, positions 1 to 3 give indexes 0 to 2.
        long long position = index.vt == VT_I2 ? index.iVal : index.vt == VT_I4 ? index.lVal : 0;
        if (position < 1 || position > static_cast<long long>(entries_.size())) return std::nullopt;
        return static_cast<std::size_t>(position - 1);
    }

    LifetimeHooks hooks_;
    std::vector<Entry> entries_;
};

}  // namespace

HRESULT create_keyed_collection(IKeyedCollection** collection, LifetimeHooks hooks) {
    if (!collection) return E_POINTER;
    *collection = new (std::nothrow) KeyedCollection(hooks);
    return *collection ? S_OK : E_OUTOFMEMORY;
}

}  // namespace qx
