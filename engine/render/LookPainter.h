#pragma once

#include <initializer_list>
#include <optional>
#include <vector>

#include "engine/render/LookKey.h"
#include "engine/render/ScaledPainter.h"

namespace engine {

// A text style word by word, as a description writes it down.
void AddTextStyle(LookKey& key, const TextStyle& style);

// A painter that draws nothing: every call and everything it is given (points, colours,
// widths, sprites, text and its style, clip boxes, and where in target pixels each call lands)
// is written into a LookKey instead, so a renderable describes its look simply by drawing
// itself here. Two equal recordings draw the same pixels into the same target. Each drawing
// call ends a part of the key (with the changes of space and clip made before it), so a frame
// can tell how many of a renderable's first calls held while a later one changed, and a
// CallRangePainter can draw the rest. It answers questions about its space and measures text
// exactly as the CanvasPainter for the same target does.
class LookPainter : public ScaledPainter {
public:
    // How much of what it draws under each call's part of the key says.
    enum class Calls {
        // Where the call lands is written only when it differs from the last call's: a part
        // is read after the ones before it.
        FollowOneAnother,
        // Each call's part also holds its whole placement and the clip it is drawn in, so two
        // equal parts draw the same pixels whatever came before them.
        EachOnItsOwn,
        // Nothing is written into the key; only where each call draws, for drawing that
        // changes every frame anyway.
        OnlyWhere,
    };

    LookPainter(LookKey& key, float scale, Calls calls = Calls::FollowOneAnother);

    // For renderables that can say what they draw more briefly than by drawing it. Such a
    // description says nothing of where it draws: boxesKnown() is no from then on.
    LookKey& key() {
        saidInValues_ = true;
        return key_;
    }

    // From now on every drawing call adds to `boxes` the box of target pixels it may change
    // (empty when none), one box per call in the order they are made (none: stop).
    void RecordBoxesInto(std::vector<PixelBox>* boxes) { boxes_ = boxes; }
    bool recordsBoxes() const { return boxes_ != nullptr; }
    // The boxes recorded so far (none when not recording).
    std::span<const PixelBox> recordedBoxes() const {
        return boxes_ ? std::span<const PixelBox>(*boxes_) : std::span<const PixelBox>();
    }
    // For calls described before that draw again where they drew then: the boxes they recorded.
    void RecordBoxes(std::span<const PixelBox> boxes) {
        if (boxes_) boxes_->insert(boxes_->end(), boxes.begin(), boxes.end());
    }
    // Nothing is written into the key, only where the calls draw.
    bool onlyWhere() const { return !writes_; }
    // Where a group of calls begins: the number of drawing calls made before it.
    struct GroupStart {
        std::size_t call = 0;
        bool looksComeRound = false;
    };
    // From now on every BeginGroup adds to `starts` (none: stop).
    void RecordGroupsInto(std::vector<GroupStart>* starts) { groupStarts_ = starts; }
    // Every call described so far came with its box.
    bool boxesKnown() const { return !saidInValues_; }

    void SetSpace(Space space) override;
    void PushClip(const Rect& box) override;
    void PopClip() override;

    void FillPolygon(std::span<const Vec2> points, Color color) override;
    void StrokePolyline(std::span<const Vec2> points, float width, Color color,
                        bool closed) override;
    void DrawGradient(const Rect& box, Color from, Color to, GradientDirection direction) override;
    void DrawSprite(const Sprite& sprite, const Affine2& localToSpace, Color tint) override;
    void DrawText(std::string_view utf8, const TextStyle& style, Vec2 anchor) override;
    void DrawText(std::string_view utf8, const TextStyle& style, const Rect& box) override;

    // Written down as they are called rather than as the primitives they are built on.
    void FillRect(const Rect& box, Color color) override;
    void FillRoundedRect(const Rect& box, float radius, Color color) override;
    void StrokeRect(const Rect& box, float radius, float width, Color color) override;
    void FillCircle(Vec2 center, float radius, Color color) override;
    void StrokeCircle(Vec2 center, float radius, float width, Color color) override;
    void FillEllipse(Vec2 center, float rx, float ry, Color color) override;
    void StrokeEllipse(Vec2 center, float rx, float ry, float width, Color color) override;

    void BeginGroup(bool looksComeRound) override {
        if (groupStarts_) groupStarts_->push_back({key_.parts(), looksComeRound});
    }

private:
    enum class Call : std::uint64_t;
    void Begin(Call call);
    // A shape given by a few numbers and one colour.
    void Record(Call call, std::initializer_list<float> values, Color color);
    void AddRect(const Rect& box);
    void AddPlacement();
    void AddClip();
    // Where the call being described may change pixels, for the boxes recorded.
    void NoteBox(const PixelBox& pixels);
    void NoteRect(const Rect& box, float strokeWidth = 0);
    void NotePoints(std::span<const Vec2> points, float strokeWidth = 0);
    void NoteRing(Vec2 center, float rx, float ry, float width);
    void NoteText();  // of the lines just placed
    static PixelBox BoxOf(const Sprite& sprite, const SpritePlacement& place);

    LookKey& key_;
    bool eachOnItsOwn_;
    bool writes_;
    std::optional<Affine2> placement_;  // the last one written down
    std::vector<PixelBox>* boxes_ = nullptr;
    std::vector<GroupStart>* groupStarts_ = nullptr;
    bool saidInValues_ = false;
    std::vector<PlacedLine> textLines_;
};

}  // namespace engine
