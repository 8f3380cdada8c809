#include "engine/render/ScaledPainter.h"

#include <cmath>

#include "engine/render/Fonts.h"

namespace engine {

ScaledPainter::ScaledPainter(float scale) : scale_(scale) {
    UpdateSpaceMatrix();
}

void ScaledPainter::SetWorldToScreen(const Affine2& worldToScreen) {
    worldToScreen_ = worldToScreen;
    UpdateSpaceMatrix();
}

void ScaledPainter::SetSpace(Space space) {
    space_ = space;
    transform_ = {};
    UpdateSpaceMatrix();
}

void ScaledPainter::SetTransform(const Affine2& localToSpace) {
    transform_ = localToSpace;
}

void ScaledPainter::UpdateSpaceMatrix() {
    Affine2 scale{scale_, 0, 0, scale_, 0, 0};
    spaceToPixels_ = space_ == Space::World ? scale * worldToScreen_ : scale;
}

float ScaledPainter::PixelsPerUnit() const {
    return std::sqrt(std::fabs(ToPixels().Determinant()));
}

TextMetrics ScaledPainter::MeasureText(std::string_view utf8, float size, bool bold,
                                       float wrapWidth) const {
    float ppu = PixelsPerUnit();
    if (ppu <= 0) return {};
    TextMetrics m = Fonts::Measure(utf8, size * ppu, bold, wrapWidth * ppu);
    return {m.width / ppu, m.height / ppu, m.lineHeight / ppu};
}

}  // namespace engine
