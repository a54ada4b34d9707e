/*
 * Turns text into wrapped lines with one texture each, keeping open fonts and rasterised lines in
 * a single process-wide FontState. Lay resolves the name to a file, opens it or the default, wraps
 * each paragraph by measured width, then fetches or rasterises every line. Public calls lock the
 * state's mutex before touching it; the helpers below do not lock, so they rely on the caller
 * holding it.
 */
#include "Engine/UI/FontCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <mutex>
#include <set>
#include <tuple>

#include "Engine/Core/Log.h"
#include "Engine/Render/Texture.h"
#include "Engine/Resources/ResourceStore.h"

namespace engine {

namespace {

struct FontState {
    std::mutex mutex;
    std::string defaultFont = FontCache::kSystemFont;
    bool started = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;  // null: the file could not be opened
    std::set<std::string> reported;
    std::map<std::tuple<std::string, int, std::string>, std::shared_ptr<const Texture>> lines;

    ~FontState() { CloseAll(); }
    // Fonts have to be closed before TTF_Quit. The reported set is kept, so a failure already
    // logged stays quiet after a Clear, while resetting started lets the next Open start the
    // library again.
    void CloseAll() {
        for (auto& [key, font] : fonts)
            if (font) TTF_CloseFont(font);
        fonts.clear();
        lines.clear();
        if (started) TTF_Quit();
        started = false;
    }
    void ReportOnce(const std::string& key, const std::string& message) {
        if (reported.insert(key).second) Log::Error(message);
    }
    TTF_Font* Open(const std::string& file, int size) {
        auto key = std::make_pair(file, size);
        if (auto it = fonts.find(key); it != fonts.end()) return it->second;
        if (!started) {
            if (TTF_Init() != 0) {
                ReportOnce("init", std::string("text: the font library does not start: ") + TTF_GetError());
                return nullptr;
            }
            started = true;
        }
        TTF_Font* font = TTF_OpenFont(file.c_str(), size);
        if (!font) ReportOnce(file, "text: font '" + file + "' cannot be opened: " + TTF_GetError());
        // A null is stored too, so a file that fails at this size is not tried again until the
        // fonts are cleared. A failed TTF_Init has returned above without an entry and is retried
        // on the next call.
        fonts.emplace(key, font);
        return font;
    }
};

FontState& State() {
    static FontState state;
    return state;
}

int WidthOf(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    // A failed measurement counts as width 0, which Wrap takes as fitting.
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// White glyphs on transparent, so the draw colour tints them.
std::shared_ptr<const Texture> Rasterise(TTF_Font* font, const std::string& line) {
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyphs) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    if (!rgba) return nullptr;
    Pixels p(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Copied row by row because the surface's pitch can be larger than w * 4, while the
        // destination rows are packed without padding.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
        std::copy(row, row + static_cast<std::size_t>(rgba->w) * 4,
                  p.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * rgba->w * 4));
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return Texture::FromPixels(std::move(p), "text:" + line);
}

void Wrap(TTF_Font* font, const std::string& paragraph, int maxWidth, std::vector<std::string>& out) {
    if (maxWidth <= 0) {
        out.push_back(paragraph);
        return;
    }
    std::string current;
    std::size_t start = 0;
    // The <= gives an empty paragraph one pass, so it still yields one empty line. For "ab cd"
    // (size 5) start goes 0, 3, 6 and the loop ends.
    while (start <= paragraph.size()) {
        std::size_t end = paragraph.find(' ', start);
        if (end == std::string::npos) end = paragraph.size();
        const std::string word = paragraph.substr(start, end - start);
        const std::string candidate = current.empty() ? word : current + " " + word;
        // An empty current takes the word unmeasured; otherwise a first word wider than maxWidth
        // would push an empty line ahead of itself.
        if (current.empty() || WidthOf(font, candidate) <= maxWidth) {
            current = candidate;
        } else {
            out.push_back(current);
            current = word;
        }
        start = end + 1;
    }
    out.push_back(current);
}

}  // namespace

void FontCache::SetDefaultFont(std::string path) {
    FontState& s = State();
    std::lock_guard lock(s.mutex);
    // Kept as given, without going through Resolve, so it has to be a path that SDL_ttf can open
    // as it stands.
    s.defaultFont = path.empty() ? kSystemFont : std::move(path);
}

std::string FontCache::defaultFont() {
    FontState& s = State();
    std::lock_guard lock(s.mutex);
    return s.defaultFont;
}

std::string FontCache::Resolve(const std::string& font) {
    if (font.empty()) return defaultFont();
    if (font.front() == '/') return font;
    std::string path = font.find('/') == std::string::npos ? "Fonts/" + font : font;
    const std::size_t slash = path.rfind('/');
    // The dot is searched for only from the last slash on, so "a.b/Title" still gains ".ttf" while
    // "Title.otf" keeps its own extension.
    if (path.find('.', slash == std::string::npos ? 0 : slash) == std::string::npos) path += ".ttf";
    return ResourceStore::AssetFile(path);
}

bool FontCache::Lay(const std::string& font, int pixelSize, const std::string& text, int maxWidth, TextLayout& out) {
    out = {};
    if (pixelSize <= 0) return false;
    FontState& s = State();
    // Resolved before locking: for an empty name Resolve calls defaultFont, which takes the same
    // non-recursive mutex and would deadlock.
    std::string file = Resolve(font);
    std::lock_guard lock(s.mutex);
    TTF_Font* f = s.Open(file, pixelSize);
    if (!f && file != s.defaultFont) {
        // From here file names the font really used, so the line cache is keyed by it and several
        // unopenable names share the default's textures.
        file = s.defaultFont;
        f = s.Open(file, pixelSize);
    }
    if (!f) {
        s.ReportOnce("none:" + font,
                     "text: no font can be opened for '" + (font.empty() ? file : font) + "'; text is not drawn");
        return false;
    }
    out.lineSkip = TTF_FontLineSkip(f);
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        Wrap(f, text.substr(start, end == std::string::npos ? std::string::npos : end - start), maxWidth, out.lines);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // Text that changes every frame (a timer) would grow the cache without end.
    if (s.lines.size() > 4096) s.lines.clear();
    for (const std::string& line : out.lines) {
        if (line.empty()) {
            out.textures.push_back(nullptr);
            continue;
        }
        auto key = std::make_tuple(file, pixelSize, line);
        auto it = s.lines.find(key);
        if (it == s.lines.end()) it = s.lines.emplace(key, Rasterise(f, line)).first;
        // The layout shares ownership, so its textures outlive a clearing of the cache. A null
        // from a failed Rasterise is cached and passed on the same way.
        out.textures.push_back(it->second);
    }
    return true;
}

void FontCache::Clear() {
    FontState& s = State();
    std::lock_guard lock(s.mutex);
    s.CloseAll();
}

std::size_t FontCache::cachedLines() {
    FontState& s = State();
    std::lock_guard lock(s.mutex);
    return s.lines.size();
}

}  // namespace engine
