/*
 * Turns JSON descriptions of shapes into DrawnShape values and paints lists of them through a
 * Painter. Parsing picks the shape's type first, since that decides which fields are read, then
 * takes the fill and stroke shared by all types. Colour texts pass through a resolver supplied by
 * the caller. Drawing multiplies a shape's own colours by a tint and paints the shapes in list
 * order, so later ones lie over earlier ones. The checks made while parsing, such as the number of
 * colours and points, are what let the drawing code index them unchecked.
 */
#include "engine/render/DrawnShape.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/render/Painter.h"
#include "engine/resources/JsonReader.h"

namespace engine {

namespace {

// Parsing accepts just the texts listed here, so a new shape type needs an entry as well as a case
// in each switch that should handle it.
const std::pair<const char*, ShapeType> kTypes[] = {
    {"rect", ShapeType::Rect},       {"circle", ShapeType::Circle},
    {"ellipse", ShapeType::Ellipse}, {"polygon", ShapeType::Polygon},
    {"line", ShapeType::Line},       {"gradient", ShapeType::Gradient},
    {"stripes", ShapeType::Stripes},
};

// Multiplies channel by channel, alpha included: an alpha of 0.5 under a tint alpha of 0.5 gives
// 0.25, and a tint channel of 1 changes nothing.
Color Times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Reads the fields of one shape; a colour text goes through the resolver.
struct ShapeReader {
    JsonReader fields;
    // Held by reference, so the resolver must outlive the reader.
    const ColorResolver& resolve;

    // A value that is not a string never reaches the resolver and fails just like a text it does
    // not know. Fail must not return here, as the colour is dereferenced straight after.
    Color ColorOf(const nlohmann::json& value, std::string_view key) {
        std::optional<Color> c =
            value.is_string() ? resolve(value.get_ref<const std::string&>()) : std::nullopt;
        if (!c) fields.Fail(key, "is not a colour: " + value.dump());
        return *c;
    }
    Color RequiredColor(std::string_view key) { return ColorOf(fields.Require(key), key); }
    // When the key is absent, `out` keeps the value it had and `has` alone tells the difference.
    void OptionalColor(std::string_view key, bool& has, Color& out) {
        const nlohmann::json* value = fields.Find(key);
        has = value != nullptr;
        if (has) out = ColorOf(*value, key);
    }
    // Points come as a flat list x, y, x, y, while `minimum` counts points: for a minimum of 3,
    // six numbers pass, four are too few and seven are refused as odd.
    std::vector<Vec2> Points(std::size_t minimum) {
        const nlohmann::json* list = fields.Find("points");
        if (!list || !list->is_array() || list->size() % 2 != 0 || list->size() < 2 * minimum) {
            fields.Fail("points", "must be an even list of at least " +
                                      std::to_string(2 * minimum) + " numbers");
        }
        std::vector<Vec2> out;
        out.reserve(list->size() / 2);
        const std::string path = fields.PathOf("points");
        for (std::size_t i = 0; i < list->size(); i += 2) {
            out.push_back(
                {FloatValue((*list)[i], path, i), FloatValue((*list)[i + 1], path, i + 1)});
        }
        return out;
    }
    bool Vertical() {
        const std::string direction = fields.String("direction", "vertical");
        if (direction != "vertical" && direction != "horizontal") {
            fields.Fail("direction", "must be \"vertical\" or \"horizontal\"");
        }
        return direction == "vertical";
    }
    void Box(DrawnShape& s) {
        s.x = fields.RequiredFloat("x");
        s.y = fields.RequiredFloat("y");
        s.w = fields.RequiredFloat("w");
        s.h = fields.RequiredFloat("h");
    }
};

void DrawStripes(Painter& painter, const DrawnShape& s, Color tint) {
    std::size_t n = s.colors.size();
    // Each band runs on to the far edge and the next one covers it, so neighbouring bands meet
    // without a seam of background between their anti-aliased edges.
    for (std::size_t i = 0; i < n; ++i) {
        float f = static_cast<float>(i) / static_cast<float>(n);
        // Vertical bands follow one another along x. With four colours and w = 100 they start at
        // 0, 25, 50 and 75 and are 100, 75, 50 and 25 wide, so each colour keeps 25 in view.
        Rect band = s.vertical ? Rect{s.x + s.w * f, s.y, s.w * (1 - f), s.h}
                               : Rect{s.x, s.y, s.w, s.h * (1 - f)};
        painter.FillRect(band, Times(s.colors[i], tint));
    }
}

void Outline(Painter& painter, const DrawnShape& s, std::vector<Vec2> const* points, Color tint) {
    float width =
        s.strokeWidth > 0 ? s.strokeWidth : 1.0f / std::max(painter.PixelsPerUnit(), 1e-6f);
    Color c = Times(s.stroke, tint);
    switch (s.type) {
        case ShapeType::Rect:
            painter.StrokeRect({s.x, s.y, s.w, s.h}, s.radius, width, c);
            break;
        case ShapeType::Circle:
            painter.StrokeCircle({s.x, s.y}, s.radius, width, c);
            break;
        case ShapeType::Ellipse:
            painter.StrokeEllipse({s.x, s.y}, s.rx, s.ry, width, c);
            break;
        case ShapeType::Polygon:
            painter.StrokePolyline(*points, width, c, true);
            break;
        // Gradients and stripes get no outline, and lines are stroked by DrawShapes itself.
        default:
            break;
    }
}

}  // namespace

// Emptiness is tested first because front() on an empty view is undefined. A text without the
// leading # yields no colour, leaving the caller to decide what that means.
std::optional<Color> ResolveHexColor(std::string_view text) {
    if (text.empty() || text.front() != '#') return std::nullopt;
    return Color::FromHex(text);
}

DrawnShape ParseDrawnShape(const nlohmann::json& j, const std::string& path,
                           const ColorResolver& resolve) {
    ShapeReader r{JsonReader(j, path), resolve};
    const std::string type = r.fields.String("type", "");
    const auto* found = std::find_if(std::begin(kTypes), std::end(kTypes),
                                     [&](const auto& t) { return type == t.first; });
    if (found == std::end(kTypes)) r.fields.Fail("type", "is not a shape type: \"" + type + "\"");
    DrawnShape s;
    s.type = found->second;
    switch (s.type) {
        case ShapeType::Rect:
            r.Box(s);
            s.radius = r.fields.Float("radius", 0);
            break;
        case ShapeType::Circle:
            s.x = r.fields.RequiredFloat("x");
            s.y = r.fields.RequiredFloat("y");
            s.radius = r.fields.RequiredFloat("r");
            break;
        case ShapeType::Ellipse:
            s.x = r.fields.RequiredFloat("x");
            s.y = r.fields.RequiredFloat("y");
            s.rx = r.fields.RequiredFloat("rx");
            s.ry = r.fields.RequiredFloat("ry");
            break;
        case ShapeType::Polygon:
            s.points = r.Points(3);
            break;
        case ShapeType::Line:
            s.points = r.Points(1);
            s.width = r.fields.RequiredFloat("width");
            break;
        case ShapeType::Gradient:
            r.Box(s);
            s.vertical = r.Vertical();
            // Braced lists are evaluated left to right, so "from" is read before "to"; DrawShapes
            // relies on that order and on there being exactly two.
            s.colors = {r.RequiredColor("from"), r.RequiredColor("to")};
            break;
        case ShapeType::Stripes: {
            r.Box(s);
            s.vertical = r.Vertical();
            const nlohmann::json* colors = r.fields.List("colors");
            if (!colors || colors->empty()) r.fields.Fail("colors", "must be a non-empty list");
            for (const nlohmann::json& c : *colors) s.colors.push_back(r.ColorOf(c, "colors"));
            break;
        }
    }
    r.OptionalColor("fill", s.hasFill, s.fill);
    r.OptionalColor("stroke", s.hasStroke, s.stroke);
    s.strokeWidth = r.fields.Float("strokeWidth", 0);
    r.fields.Finish();
    // A shape given neither colour becomes white, so the tint alone colours it. Gradients and
    // stripes carry their own colours and need no such fallback.
    bool painted = s.type == ShapeType::Gradient || s.type == ShapeType::Stripes;
    if (!painted && !s.hasFill && !s.hasStroke) {
        s.hasFill = true;
        s.fill = Color::White();
    }
    return s;
}

void DrawShapes(Painter& painter, std::span<const DrawnShape> shapes, const Affine2& localToSpace,
                Color tint) {
    Affine2 saved = painter.transform();
    painter.SetTransform(saved * localToSpace);
    for (const DrawnShape& s : shapes) {
        Color fill = Times(s.fill, tint);
        switch (s.type) {
            case ShapeType::Rect:
                if (s.hasFill) painter.FillRoundedRect({s.x, s.y, s.w, s.h}, s.radius, fill);
                break;
            case ShapeType::Circle:
                if (s.hasFill) painter.FillCircle({s.x, s.y}, s.radius, fill);
                break;
            case ShapeType::Ellipse:
                if (s.hasFill) painter.FillEllipse({s.x, s.y}, s.rx, s.ry, fill);
                break;
            case ShapeType::Polygon:
                if (s.hasFill) painter.FillPolygon(s.points, fill);
                break;
            case ShapeType::Line:
                // A line has no inside, so its stroke colour wins and its fill colour serves when
                // no stroke was given. Skipping the rest of the loop keeps it from reaching the
                // outline step.
                painter.StrokePolyline(s.points, s.width,
                                       Times(s.hasStroke ? s.stroke : s.fill, tint), false);
                continue;
            case ShapeType::Gradient:
                painter.DrawGradient(
                    {s.x, s.y, s.w, s.h}, Times(s.colors[0], tint), Times(s.colors[1], tint),
                    s.vertical ? GradientDirection::Vertical : GradientDirection::Horizontal);
                break;
            case ShapeType::Stripes:
                DrawStripes(painter, s, tint);
                break;
        }
        // The outline follows the fill so that the inner half of its width stays visible on top.
        if (s.hasStroke) Outline(painter, s, &s.points, tint);
    }
    painter.SetTransform(saved);
}

}  // namespace engine
