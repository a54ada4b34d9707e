/*
 * Turns a ColorId into an engine colour with alpha 1: some cases scale 0-255 channels through
 * Rgb255, the others give fractions directly.
 */
#include "Scripts/Presentation/Utils.h"

namespace {
// Dividing by 255.0f brings each channel into 0-1: 240 becomes about 0.94.
constexpr engine::Color Rgb255(float r, float g, float b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }
}  // namespace

engine::Color Utils::GetColorFromColorId(ColorId colorId) {
    switch (colorId) {
        case ColorId::Blue:
            return Rgb255(42, 38, 240);
        case ColorId::Yellow:
            return {1, 0.92f, 0.016f, 1};  // a warm yellow, not the pure one
        case ColorId::Orange:
            return Rgb255(240, 159, 38);
        case ColorId::Red:
            return {1, 0, 0, 1};
        case ColorId::Brown:
            return Rgb255(145, 91, 10);
        case ColorId::Purple:
            return Rgb255(190, 12, 199);
        case ColorId::Cyan:
            return {0, 1, 1, 1};
    }
    return engine::Color::White();
}
