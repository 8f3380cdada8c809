#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {

enum class RigShapeType { Rect, Circle, Ellipse, Polygon, Line, Gradient, Stripes };

// One drawn shape of an attachment, in the local space of the slot's bone. Colours are final:
// palette references were resolved for the skin that owns the attachment.
struct RigShape {
    RigShapeType type = RigShapeType::Rect;
    // Rect, gradient and stripes: lower-left corner and size. Circle and ellipse: centre and radii.
    float x = 0, y = 0, w = 0, h = 0;
    float radius = 0;  // rect corner rounding
    float rx = 0, ry = 0;
    std::vector<Vec2> points;  // polygon and line
    float width = 0;           // line thickness
    bool hasFill = false;
    Color fill = Color::White();
    bool hasStroke = false;
    Color stroke = Color::Black();
    float strokeWidth = 0;
    // Gradient: colours[0] → colours[1]; stripes: equal bands in order.
    std::vector<Color> colors;
    bool vertical = true;
};

struct RigAttachment {
    std::string name;
    std::vector<RigShape> shapes;
};

}  // namespace engine
