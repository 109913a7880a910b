#pragma once
// The objects a world keeps a pointer to (renderers, lights, colliders), in the order they were
// added, with add and lookup in constant time and remove in O(log n), so that loading or
// unloading n of them costs O(n log n) at worst and not O(n²). Removal leaves a hole that the next
// read of items() closes, which keeps the order exactly what erasing from a vector would give.
// Not for use from two threads.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace bh {

template <class T>
class OrderedSet {
public:
    // False when `item` is already in the set (it keeps its place).
    bool add(T* item) {
        if (!index_.try_emplace(item, next_).second) return false;
        // Keep the holes of removals that nobody read past from piling up.
        if (holes_ > 0 && holes_ >= items_.size() / 2) compact();
        items_.push_back(item);
        order_.push_back(next_++);
        return true;
    }

    // False when `item` was not in the set.
    bool remove(T* item) {
        const auto it = index_.find(item);
        if (it == index_.end()) return false;
        // order_ only grows, so the slot is found by its number.
        const auto slot = std::lower_bound(order_.begin(), order_.end(), it->second) - order_.begin();
        items_[static_cast<std::size_t>(slot)] = nullptr;
        ++holes_;
        index_.erase(it);
        return true;
    }

    bool contains(const T* item) const { return index_.count(item) != 0; }
    // A number that rises with the order of items() (an item in the set).
    std::uint64_t orderOf(const T* item) const { return index_.at(item); }
    std::size_t size() const { return index_.size(); }
    bool empty() const { return index_.empty(); }

    // Everything in the set, oldest first. A remove while the list is walked leaves a null in
    // it, where erasing would have shifted the rest.
    const std::vector<T*>& items() const {
        if (holes_ > 0) compact();
        return items_;
    }
    typename std::vector<T*>::const_iterator begin() const { return items().begin(); }
    typename std::vector<T*>::const_iterator end() const { return items().end(); }

private:
    void compact() const {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (!items_[i]) continue;
            items_[kept] = items_[i];
            order_[kept] = order_[i];
            ++kept;
        }
        items_.resize(kept);
        order_.resize(kept);
        holes_ = 0;
    }

    std::unordered_map<const T*, std::uint64_t> index_;  // item -> its number, given in add order
    mutable std::vector<T*> items_;                // in add order; null where one was removed
    mutable std::vector<std::uint64_t> order_;     // the numbers of items_, rising
    mutable std::size_t holes_ = 0;
    std::uint64_t next_ = 0;
};

}  // namespace bh
