#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {

// Everything one or more renderables' picture depends on, word by word: two equal keys draw
// the same pixels. Values are kept exactly (no hashing), so a change can never go unseen.
class LookKey {
public:
    void AddWord(std::uint64_t word) { words_.push_back(word); }
    void AddFloat(float value) { AddWord(std::bit_cast<std::uint32_t>(value)); }
    void AddVec2(Vec2 v) {
        AddFloat(v.x);
        AddFloat(v.y);
    }
    void AddColor(const Color& c) {
        AddFloat(c.r);
        AddFloat(c.g);
        AddFloat(c.b);
        AddFloat(c.a);
    }
    void AddMatrix(const Affine2& m) {
        for (float v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) AddFloat(v);
    }
    // The length first, so no two texts run together the same way.
    void AddText(std::string_view text) {
        AddWord(text.size());
        for (unsigned char ch : text) AddWord(ch);
    }

    std::size_t size() const { return words_.size(); }
    // What the words and parts take in memory.
    std::size_t bytes() const {
        return words_.size() * sizeof(std::uint64_t) + ends_.size() * sizeof(std::size_t);
    }
    // Drops what was added after the key had `size` words, and the parts that ended there.
    void Truncate(std::size_t size) {
        words_.resize(std::min(size, words_.size()));
        while (!ends_.empty() && ends_.back() > words_.size()) ends_.pop_back();
    }
    // Ends a part of the key (the view, then one renderable after another), so two keys can
    // say how many of their first parts agree.
    void EndPart() { ends_.push_back(words_.size()); }
    std::size_t parts() const { return ends_.size(); }
    std::size_t PartsInCommon(const LookKey& other) const {
        std::size_t same = 0;
        while (same < ends_.size() && same < other.ends_.size() && PartEquals(other, same)) ++same;
        return same;
    }
    // Both keys have part `part` (counted from 0) and it says the same in both; the parts
    // before it may differ.
    bool PartEquals(const LookKey& other, std::size_t part) const {
        if (part >= ends_.size() || part >= other.ends_.size()) return false;
        const std::size_t from = part == 0 ? 0 : ends_[part - 1];
        const std::size_t otherFrom = part == 0 ? 0 : other.ends_[part - 1];
        return ends_[part] - from == other.ends_[part] - otherFrom &&
               std::equal(words_.begin() + from, words_.begin() + ends_[part],
                          other.words_.begin() + otherFrom);
    }
    // A key of parts [first, end) of this one alone.
    LookKey Slice(std::size_t first, std::size_t end) const {
        LookKey slice;
        const std::size_t from = WordsBefore(first);
        slice.words_.assign(words_.begin() + from, words_.begin() + ends_[end - 1]);
        for (std::size_t part = first; part < end; ++part)
            slice.ends_.push_back(ends_[part] - from);
        return slice;
    }
    // Parts [first, end) of this key say what `slice` says, part for part.
    bool SliceEquals(std::size_t first, std::size_t end, const LookKey& slice) const {
        if (end - first != slice.ends_.size()) return false;
        const std::size_t from = WordsBefore(first);
        for (std::size_t part = first; part < end; ++part) {
            if (ends_[part] - from != slice.ends_[part - first]) return false;
        }
        return std::equal(words_.begin() + from, words_.begin() + ends_[end - 1],
                          slice.words_.begin(), slice.words_.end());
    }
    // Some part of [first, end) is missing from `other` or says something else there.
    bool SliceChangedFrom(const LookKey& other, std::size_t first, std::size_t end) const {
        for (std::size_t part = first; part < end; ++part) {
            if (!PartEquals(other, part)) return true;
        }
        return false;
    }
    // Of the words of parts [first, end), for finding a slice among many; equal slices hash
    // alike.
    std::uint64_t HashOfSlice(std::size_t first, std::size_t end) const {
        std::uint64_t hash = 14695981039346656037ull ^ (end - first);
        for (std::size_t i = WordsBefore(first); i < ends_[end - 1]; ++i) {
            hash = (hash ^ words_[i]) * 1099511628211ull;
        }
        return hash;
    }
    void Clear() {
        words_.clear();
        ends_.clear();
    }
    bool operator==(const LookKey&) const = default;

private:
    std::size_t WordsBefore(std::size_t part) const { return part == 0 ? 0 : ends_[part - 1]; }

    std::vector<std::uint64_t> words_;
    std::vector<std::size_t> ends_;
};

}  // namespace engine
