#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {

class Painter;

enum class ShapeType { Rect, Circle, Ellipse, Polygon, Line, Gradient, Stripes };

// One shape of the shared shape format (sprite files and rig attachments), in a y-up local
// space. Colours are final: whoever parsed it resolved any palette reference.
struct DrawnShape {
    ShapeType type = ShapeType::Rect;
    // Rect, gradient and stripes: lower-left corner and size. Circle and ellipse: centre and radii.
    float x = 0, y = 0, w = 0, h = 0;
    float radius = 0;  // rect corner rounding; circle radius
    float rx = 0, ry = 0;
    std::vector<Vec2> points;  // polygon and line
    float width = 0;           // line thickness
    bool hasFill = false;
    Color fill = Color::White();
    bool hasStroke = false;
    Color stroke = Color::Black();
    float strokeWidth = 0;
    // Gradient: colors[0] -> colors[1] (top -> bottom when vertical, left -> right otherwise).
    // Stripes: equal bands in order; vertical bands run left -> right (a tricolour like
    // France's), horizontal bands top -> bottom.
    std::vector<Color> colors;
    bool vertical = true;
};

// Turns a colour text of a shape ("#RRGGBB", "#RRGGBBAA", or a palette reference) into a colour;
// none when it cannot.
using ColorResolver = std::function<std::optional<Color>(std::string_view text)>;

// Hex colours only; palette references fail.
std::optional<Color> ResolveHexColor(std::string_view text);

// Reads one shape object as the file gives it (no change of axes); `path` is where it sits in
// its file. Throws a JsonError naming the field on bad input, unknown fields included.
DrawnShape ParseDrawnShape(const nlohmann::json& shape, const std::string& path,
                           const ColorResolver& resolve);

// Draws the shapes in order under painter.transform() * localToSpace. The tint multiplies
// every colour (slot colours of a figure).
void DrawShapes(Painter& painter, std::span<const DrawnShape> shapes, const Affine2& localToSpace,
                Color tint = Color::White());

}  // namespace engine
