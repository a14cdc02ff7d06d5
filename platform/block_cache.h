// Freed blocks kept on their thread for the next block of their size class.
// For what comes and goes by the thousand and lives briefly (texts handed
// between module and host, the host's objects), a kept block costs a fraction
// of a trip through the heap. Each block is as large as its class, so a kept
// block fits anything of its class. Larger blocks, and every block under
// AddressSanitizer, go straight to and from the heap, as does every block
// freed after its thread has begun to end.
//
//     using TextBlocks = qx::BlockCache<struct Texts, 256, 64>;
//     void* block = TextBlocks::take(bytes);  // null when the heap has none
//     TextBlocks::give_back(block, bytes);    // with the bytes it was taken for
//
// `Owner` keeps one user's blocks apart from another's.
#pragma once

#include <array>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>

namespace qx {

// Whether this build runs under AddressSanitizer, which must see every block
// freed to find a use after free.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

template <class Owner, std::size_t kLargest, unsigned kKeptPerClass>
class BlockCache {
public:
    static constexpr std::size_t kGranule = 16;  // bytes between size classes

    static void* take(std::size_t bytes) { return cache_.take_block(bytes); }
    static void give_back(void* block, std::size_t bytes) { cache_.give_back_block(block, bytes); }

private:
    static_assert(kLargest % kGranule == 0);
    struct Free {
        Free* next;
    };
    struct Kept {
        Free* first = nullptr;
        unsigned count = 0;
    };
    // Frees the kept blocks when the thread ends.
    struct Release {
        ~Release() {
            cache_.closed_ = true;
            for (auto& kept : cache_.kept_)
                while (kept.first) std::free(std::exchange(kept.first, kept.first->next));
        }
    };

    constexpr BlockCache() = default;

    static bool cached(std::size_t bytes) { return !kAddressSanitizer && bytes != 0 && bytes <= kLargest; }
    Kept& of(std::size_t bytes) { return kept_[(bytes - 1) / kGranule]; }

    void* take_block(std::size_t bytes) {
        if (!cached(bytes)) return std::malloc(bytes);
        if (auto& kept = of(bytes); kept.first) {
            --kept.count;
            return std::exchange(kept.first, kept.first->next);
        }
        return std::malloc((bytes + kGranule - 1) / kGranule * kGranule);
    }
    void give_back_block(void* block, std::size_t bytes) {
        if (cached(bytes) && !closed_)
            if (auto& kept = of(bytes); kept.count < kKeptPerClass) {
                if (!releasing_at_exit_) {
                    thread_local Release release;
                    releasing_at_exit_ = true;
                }
                ++kept.count;
                kept.first = new (block) Free{kept.first};
                return;
            }
        std::free(block);
    }

    std::array<Kept, kLargest / kGranule> kept_{};
    bool releasing_at_exit_ = false;
    bool closed_ = false;  // the thread is ending
    // Trivially destructible, so that it is still there for blocks that
    // statics give back after the thread's own objects are gone.
    static constinit thread_local BlockCache cache_;
};

template <class Owner, std::size_t kLargest, unsigned kKeptPerClass>
constinit thread_local BlockCache<Owner, kLargest, kKeptPerClass> BlockCache<Owner, kLargest, kKeptPerClass>::cache_;

}  // namespace qx
