#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <utility>

namespace engine {

// A map of at most `budget` entries that forgets the least recently used one first. `Hash` and
// `Equal` may be transparent (declare `is_transparent`), so that a key can be looked up through
// a cheaper view of it without building a key. A cache whose keys go stale (a ticking clock's
// texts) can also forget what was not used for a number of ticks of its own use clock.
template <class Key, class Value, class Hash = std::hash<Key>, class Equal = std::equal_to<>>
class LruCache {
public:
    explicit LruCache(std::size_t budget) : budget_(std::max<std::size_t>(1, budget)) {}

    // The value kept under the key, now the most recently used; none when it is not kept.
    // Valid until the next Put or SetBudget.
    template <class K>
    Value* Find(const K& key) {
        auto it = entries_.find(key);
        if (it == entries_.end()) return nullptr;
        ages_.splice(ages_.begin(), ages_, it->second.age);
        it->second.used = clock_;
        return &it->second.value;
    }

    // Keeps the value as the most recently used, replacing one under the same key, and forgets
    // the oldest beyond the budget. The returned value is valid until the next Put or SetBudget.
    Value& Put(Key key, Value value) {
        auto [it, added] = entries_.try_emplace(std::move(key));
        it->second.value = std::move(value);
        if (added) {
            ages_.push_front(&it->first);
            it->second.age = ages_.begin();
        } else {
            ages_.splice(ages_.begin(), ages_, it->second.age);
        }
        it->second.used = clock_;
        Trim();
        return it->second.value;
    }

    // Moves the use clock on one tick.
    void Tick() { ++clock_; }
    // Forgets every entry last found or put more than `ticks` ticks ago. Values found before
    // are not valid after it.
    void ForgetUnusedFor(std::uint64_t ticks) {
        while (!ages_.empty()) {
            auto oldest = entries_.find(*ages_.back());
            if (clock_ - oldest->second.used <= ticks) return;
            entries_.erase(oldest);
            ages_.pop_back();
        }
    }

    void SetBudget(std::size_t budget) {
        budget_ = std::max<std::size_t>(1, budget);
        Trim();
    }
    std::size_t budget() const { return budget_; }
    std::size_t size() const { return entries_.size(); }
    void Clear() {
        entries_.clear();
        ages_.clear();
    }

private:
    struct Entry {
        Value value{};
        typename std::list<const Key*>::iterator age;
        std::uint64_t used = 0;  // the use clock when last found or put
    };

    void Trim() {
        while (entries_.size() > budget_) {
            entries_.erase(entries_.find(*ages_.back()));
            ages_.pop_back();
        }
    }

    std::size_t budget_;
    std::uint64_t clock_ = 0;
    std::unordered_map<Key, Entry, Hash, Equal> entries_;
    std::list<const Key*> ages_;  // most recently used first; points at the keys above
};

}  // namespace engine
