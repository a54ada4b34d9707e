#pragma once
// A text label: TrueType, sized in canvas units, aligned left/centre/right and
// top/middle/bottom in its rect, wrapped to the rect's width. The font is a
// file under the assets' Fonts folder ("Fonts/Title.ttf", or just "Title"),
// or the system's DejaVu Sans when none is given. Each line is rasterised
// once per text, font and pixel size and reused while it is unchanged.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Serialization/Fields.h"
#include "Engine/UI/Graphic.h"

namespace engine {

class Texture;

enum class TextAlignH { Left = 0, Center = 1, Right = 2 };
enum class TextAlignV { Top = 0, Middle = 1, Bottom = 2 };

template <>
struct EnumNames<TextAlignH> {
    static constexpr std::pair<int, const char*> values[] = {{0, "Left"}, {1, "Center"}, {2, "Right"}};
};
template <>
struct EnumNames<TextAlignV> {
    static constexpr std::pair<int, const char*> values[] = {{0, "Top"}, {1, "Middle"}, {2, "Bottom"}};
};

class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    const std::string& font() const { return font_; }
    void SetFont(std::string font) { font_ = std::move(font); }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size > 0 ? size : 1; }
    TextAlignH alignment() const { return alignH_; }
    TextAlignV verticalAlignment() const { return alignV_; }
    void SetAlignment(TextAlignH h, TextAlignV v) {
        alignH_ = h;
        alignV_ = v;
    }
    bool wrap() const { return wrap_; }
    void SetWrap(bool on) { wrap_ = on; }
    void SetLineSpacing(float s) { lineSpacing_ = s; }

    // The lines as laid out by the last draw.
    std::vector<std::string> lines() const;

    void Draw(const UIDrawContext& context) const override;
    void Fields(FieldVisitor& f) override;

private:
    struct Line {
        std::string text;
        std::shared_ptr<const Texture> texture;
    };
    struct Cached {
        std::string text, font;
        int pixelSize = 0, maxWidth = 0;
        bool ok = false;
        int lineSkip = 0;
        std::vector<Line> lines;
    };
    const Cached& LaidOut(int pixelSize, int maxWidth) const;

    std::string text_;
    std::string font_;
    int fontSize_ = 24;
    TextAlignH alignH_ = TextAlignH::Left;
    TextAlignV alignV_ = TextAlignV::Top;
    bool wrap_ = true;
    float lineSpacing_ = 1;
    mutable Cached cache_;  // the last layout; redone when any input changes
};

}  // namespace engine
