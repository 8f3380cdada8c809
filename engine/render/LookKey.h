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
    void AddPointer(const void* pointer) { AddWord(reinterpret_cast<std::uintptr_t>(pointer)); }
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
    // Drops what was added after the key had `size` words.
    void Truncate(std::size_t size) { words_.resize(std::min(size, words_.size())); }
    // Ends a part of the key (the view, then one renderable after another), so two keys can
    // say how many of their first parts agree.
    void EndPart() { ends_.push_back(words_.size()); }
    std::size_t parts() const { return ends_.size(); }
    std::size_t PartsInCommon(const LookKey& other) const {
        std::size_t same = 0;
        for (; same < ends_.size() && same < other.ends_.size(); ++same) {
            if (ends_[same] != other.ends_[same]) break;
            const std::size_t from = same == 0 ? 0 : ends_[same - 1];
            if (!std::equal(words_.begin() + from, words_.begin() + ends_[same],
                            other.words_.begin() + from)) {
                break;
            }
        }
        return same;
    }
    void Clear() {
        words_.clear();
        ends_.clear();
    }
    bool operator==(const LookKey&) const = default;

private:
    std::vector<std::uint64_t> words_;
    std::vector<std::size_t> ends_;
};

}  // namespace engine
