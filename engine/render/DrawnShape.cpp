#include "engine/render/DrawnShape.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/render/Painter.h"

namespace engine {

namespace {

const std::pair<const char*, ShapeType> kTypes[] = {
    {"rect", ShapeType::Rect},       {"circle", ShapeType::Circle},
    {"ellipse", ShapeType::Ellipse}, {"polygon", ShapeType::Polygon},
    {"line", ShapeType::Line},       {"gradient", ShapeType::Gradient},
    {"stripes", ShapeType::Stripes},
};

Color Times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Parsing helpers: each returns false after writing why into `error`.
struct Reader {
    const nlohmann::json& j;
    const ColorResolver& resolve;
    std::string& error;

    bool Number(const char* key, float& out, bool required) {
        auto it = j.find(key);
        if (it == j.end()) {
            if (required) error = std::string("missing \"") + key + "\"";
            return !required;
        }
        if (!it->is_number()) {
            error = std::string("\"") + key + "\" must be a number";
            return false;
        }
        out = it->get<float>();
        return true;
    }
    bool ColorOf(const nlohmann::json& value, const char* what, Color& out) {
        std::optional<Color> c =
            value.is_string() ? resolve(value.get<std::string>()) : std::nullopt;
        if (!c) {
            error = std::string("\"") + what + "\" is not a colour: " + value.dump();
            return false;
        }
        out = *c;
        return true;
    }
    bool OptionalColor(const char* key, bool& has, Color& out) {
        auto it = j.find(key);
        has = it != j.end();
        return !has || ColorOf(*it, key, out);
    }
    bool Points(std::vector<Vec2>& out, std::size_t minimum) {
        auto it = j.find("points");
        if (it == j.end() || !it->is_array() || it->size() % 2 != 0 || it->size() < 2 * minimum) {
            error = "\"points\" must be an even list of at least " + std::to_string(2 * minimum) +
                    " numbers";
            return false;
        }
        for (std::size_t i = 0; i < it->size(); i += 2) {
            if (!(*it)[i].is_number() || !(*it)[i + 1].is_number()) {
                error = "\"points\" must hold numbers only";
                return false;
            }
            out.push_back({(*it)[i].get<float>(), (*it)[i + 1].get<float>()});
        }
        return true;
    }
    bool Direction(bool& vertical) {
        auto it = j.find("direction");
        if (it == j.end()) return true;
        if (*it == "vertical" || *it == "horizontal") {
            vertical = *it == "vertical";
            return true;
        }
        error = "\"direction\" must be \"vertical\" or \"horizontal\"";
        return false;
    }
    bool Box(DrawnShape& s) {
        return Number("x", s.x, true) && Number("y", s.y, true) && Number("w", s.w, true) &&
               Number("h", s.h, true);
    }
};

void DrawStripes(Painter& painter, const DrawnShape& s, Color tint) {
    std::size_t n = s.colors.size();
    // Each band runs on to the far edge and the next one covers it, so neighbouring bands meet
    // without a seam of background between their anti-aliased edges.
    for (std::size_t i = 0; i < n; ++i) {
        float f = static_cast<float>(i) / static_cast<float>(n);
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
        default:
            break;
    }
}

}  // namespace

std::optional<Color> ResolveHexColor(std::string_view text) {
    if (text.empty() || text.front() != '#') return std::nullopt;
    return Color::FromHex(text);
}

std::optional<DrawnShape> ParseDrawnShape(const nlohmann::json& j, const ColorResolver& resolve,
                                          std::string& error) {
    if (!j.is_object()) {
        error = "a shape must be an object";
        return std::nullopt;
    }
    auto typeIt = j.find("type");
    const auto* found = std::find_if(std::begin(kTypes), std::end(kTypes), [&](const auto& t) {
        return typeIt != j.end() && *typeIt == t.first;
    });
    if (found == std::end(kTypes)) {
        error =
            "unknown shape type " + (typeIt == j.end() ? std::string("(none)") : typeIt->dump());
        return std::nullopt;
    }
    DrawnShape s;
    s.type = found->second;
    Reader r{j, resolve, error};
    bool ok = true;
    switch (s.type) {
        case ShapeType::Rect:
            ok = r.Box(s) && r.Number("radius", s.radius, false);
            break;
        case ShapeType::Circle:
            ok = r.Number("x", s.x, true) && r.Number("y", s.y, true) &&
                 r.Number("r", s.radius, true);
            break;
        case ShapeType::Ellipse:
            ok = r.Number("x", s.x, true) && r.Number("y", s.y, true) &&
                 r.Number("rx", s.rx, true) && r.Number("ry", s.ry, true);
            break;
        case ShapeType::Polygon:
            ok = r.Points(s.points, 3);
            break;
        case ShapeType::Line:
            ok = r.Points(s.points, 1) && r.Number("width", s.width, true);
            break;
        case ShapeType::Gradient: {
            auto from = j.find("from"), to = j.find("to");
            Color a, b;
            ok = r.Box(s) && r.Direction(s.vertical);
            if (ok && (from == j.end() || to == j.end())) {
                error = "a gradient needs \"from\" and \"to\"";
                ok = false;
            }
            ok = ok && r.ColorOf(*from, "from", a) && r.ColorOf(*to, "to", b);
            s.colors = {a, b};
            break;
        }
        case ShapeType::Stripes: {
            ok = r.Box(s) && r.Direction(s.vertical);
            auto colors = j.find("colors");
            if (ok && (colors == j.end() || !colors->is_array() || colors->empty())) {
                error = "stripes need a non-empty \"colors\" list";
                ok = false;
            }
            for (std::size_t i = 0; ok && i < colors->size(); ++i) {
                Color c;
                ok = r.ColorOf((*colors)[i], "colors", c);
                s.colors.push_back(c);
            }
            break;
        }
    }
    ok = ok && r.OptionalColor("fill", s.hasFill, s.fill) &&
         r.OptionalColor("stroke", s.hasStroke, s.stroke) &&
         r.Number("strokeWidth", s.strokeWidth, false);
    if (!ok) return std::nullopt;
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
        if (s.hasStroke) Outline(painter, s, &s.points, tint);
    }
    painter.SetTransform(saved);
}

}  // namespace engine
