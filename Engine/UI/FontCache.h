#pragma once
// TrueType text through SDL_ttf (which stays inside FontCache.cpp): fonts
// opened once per file and pixel size, lines wrapped by measured width, each
// line rasterised once (white on transparent, so a draw colour tints it).
// Shared by every world in the process.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture;

struct TextLayout {
    std::vector<std::string> lines;
    std::vector<std::shared_ptr<const Texture>> textures;  // one per line; null for an empty line
    int lineSkip = 0;                                      // pixels from one baseline to the next
};

class FontCache {
public:
    static constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // The font used when none is given or the given one cannot be opened; "" is the system's again.
    static void SetDefaultFont(std::string path);
    static std::string defaultFont();

    // The file a font name means: "" is the default, "Title" is Fonts/Title.ttf, "Fonts/x.ttf" and
    // absolute paths as they are (relative ones under the assets root).
    static std::string Resolve(const std::string& font);
    // Breaks `text` at newlines and, when maxWidth > 0, between words to fit maxWidth pixels (a word
    // longer than the width stands alone), and rasterises each line. False when neither the font nor
    // the default can be opened; that is logged once per font.
    static bool Lay(const std::string& font, int pixelSize, const std::string& text, int maxWidth, TextLayout& out);
    // Forgets fonts and rasterised lines.
    static void Clear();
    static std::size_t cachedLines();
};

}  // namespace engine
