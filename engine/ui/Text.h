#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// A plain label: the text is shown exactly as it is, in one style.
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 28.0f;
    bool bold = false;
    HAlign alignment = HAlign::Left;
    VAlign verticalAlignment = VAlign::Middle;
    bool wrap = false;
    // A single line wider than the box is drawn smaller until it fits, for text the player writes.
    bool shrinkToFit = false;

    // The caret an input field shows while editing: a code point index into `text`, or -1.
    // Single-line text only.
    int caretIndex = -1;
    Color caretColor = Color::Black();

    void DrawGraphic(Painter& painter, const Affine2& localToSpace, Color tint) override;
    bool AddLookInputs(LookKey& key) const override;

private:
    float FittingSize(Painter& painter, float size, float width) const;
    void DrawCaret(Painter& painter, const Rect& box, float size, Color tint) const;
};

}  // namespace engine
