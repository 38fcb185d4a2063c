/*
 * Breaks text into lines, renders each to its own SDL surface, then copies the coverage into one
 * texture. Render gets its font from OpenFont, which resolves the name to a path and keeps the
 * opened font in a process-wide cache; LayoutLines measures with that same font, so wrapping
 * matches what is drawn. Font trouble is logged once per key and tries the fallback font before
 * ending in nullptr. Shutdown empties the cache, and a later Render starts SDL_ttf again.
 */
#include "platform/ui/TextRasterizer.h"

#include "platform/media/Resources.h"
#include "platform/os/Log.h"
#include "platform/os/Settings.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

namespace Platform {
namespace {

// The folder of fonts the app does not bring itself: the setting "text.fontFolder" (another
// system or a phone build names its own), by default Debian's DejaVu folder.
constexpr const char* kFontFolderSetting = "text.fontFolder";
constexpr const char* kDefaultFontFolder = "/usr/share/fonts/truetype/dejavu";
constexpr const char* kFallbackFont = "DejaVuSans";
// Limits both sides of the texture: the height through the number of lines, the width by leaving
// out a line that is wider.
constexpr int kMaxTextureSide = 8192;

// Fonts are keyed by resolved path and pixel size, so names that lead to one file share a handle.
// The cache owns the handles: callers must not close them or use them after CloseAll. `reported`
// is not cleared there, so a warning stays unrepeated after a Shutdown.
struct FontCache {
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    std::set<std::string> reported;
    ~FontCache() { CloseAll(); }
    void CloseAll() {
        // Handles must not go to TTF_CloseFont once SDL_ttf has quit, and the static cache's
        // destructor may run that late.
        if (TTF_WasInit()) {
            for (auto& [key, f] : fonts) TTF_CloseFont(f);
        }
        fonts.clear();
    }
};

FontCache& Cache() {
    static FontCache c;
    return c;
}

void ReportOnce(const std::string& key, const std::string& message) {
    if (Cache().reported.insert(key).second) Log::Warning(message);
}

bool IsPlainName(const std::string& name) {
    // No slash passes and a leading dot is refused, so a name cannot be ".." or lead out of the
    // font folders.
    if (name.empty() || name.size() > 128 || name[0] == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
               c == '.';
    });
}

// The fallback is used both for a name that resolves to nothing and for a file that does not open.
// The retry goes one level deep, because its key is then the fallback name itself.
TTF_Font* OpenFont(const std::string& name, int size) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        ReportOnce("ttf-init", std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
        return nullptr;
    }
    std::string path = TextRasterizer::ResolveFontPath(name);
    std::string key = name;
    if (path.empty()) {
        ReportOnce("font:" + name, "text: unknown font \"" + name + "\", using " + kFallbackFont);
        path = TextRasterizer::ResolveFontPath(kFallbackFont);
        key = kFallbackFont;
        if (path.empty()) return nullptr;
    }
    auto& fonts = Cache().fonts;
    if (auto it = fonts.find({path, size}); it != fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path.c_str(), size);
    if (!f) {
        ReportOnce("open:" + path, "text: cannot open font " + path + ": " + TTF_GetError());
        if (key != kFallbackFont) return OpenFont(kFallbackFont, size);
        return nullptr;
    }
    fonts[{path, size}] = f;
    return f;
}

// A failed measurement counts as width 0, so such text is taken to fit and is not broken.
int TextWidth(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Byte length of the UTF-8 sequence starting with `c`.
std::size_t Utf8Length(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c >> 5) == 0x6) return 2;
    if ((c >> 4) == 0xE) return 3;
    if ((c >> 3) == 0x1E) return 4;
    // A stray continuation byte counts as one, so the walk in BreakLongWord still advances.
    return 1;
}

// Breaks a word wider than `width` between characters.
void BreakLongWord(TTF_Font* font, const std::string& word, int width, std::vector<std::string>& lines, std::string& line) {
    for (std::size_t i = 0; i < word.size();) {
        // A sequence cut off at the end of the word is limited to the bytes left.
        const std::size_t n = std::min(Utf8Length(static_cast<unsigned char>(word[i])), word.size() - i);
        const std::string next = line + word.substr(i, n);
        // An empty line accepts a character however wide, so every pushed line holds at least one.
        // The tail stays in `line` for the following words to join.
        if (!line.empty() && TextWidth(font, next) > width) {
            lines.push_back(line);
            line = word.substr(i, n);
        } else {
            line = next;
        }
        i += n;
    }
}

// Yields at least one line, and keeps empty ones: "a\n" gives "a" and "".
std::vector<std::string> LayoutLines(TTF_Font* font, const std::string& text, int wrapWidth) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = text.find('\n', start);
        std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!para.empty() && para.back() == '\r') para.pop_back();
        if (wrapWidth <= 0 || TextWidth(font, para) <= wrapWidth) {
            lines.push_back(para);
        } else {
            std::string line;
            std::size_t i = 0;
            while (i <= para.size()) {
                const std::size_t sp = para.find(' ', i);
                const std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
                const std::string candidate = line.empty() ? word : line + " " + word;
                // With a width of 100, a 60 pixel line and a 50 pixel word do not fit: the line is
                // pushed and the word starts the next.
                if (TextWidth(font, candidate) <= wrapWidth) {
                    line = candidate;
                } else {
                    if (!line.empty()) lines.push_back(line);
                    line.clear();
                    if (TextWidth(font, word) > wrapWidth) BreakLongWord(font, word, wrapWidth, lines, line);
                    else line = word;
                }
                if (sp == std::string::npos) break;
                i = sp + 1;
            }
            lines.push_back(line);
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

}  // namespace

std::string TextRasterizer::ResolveFontPath(const std::string& fontName) {
    if (!IsPlainName(fontName)) return {};
    if (Resources::IsInitialised()) {
        std::string p = Resources::FilePath("fonts/" + fontName);
        if (!p.empty()) return p;
    }
    std::error_code ec;
    std::string folder = Settings::GetString(kFontFolderSetting, kDefaultFontFolder);
    if (folder.empty()) return {};
    if (folder.back() != '/') folder += '/';
    const std::string system = folder + fontName + ".ttf";
    // The error_code overload makes a failed lookup false instead of an exception.
    if (std::filesystem::is_regular_file(system, ec)) return system;
    return {};
}

std::shared_ptr<Texture2D> TextRasterizer::Render(const std::string& text, const std::string& fontName, int pixelSize,
                                                  int wrapWidth, HorizontalAlign align) {
    if (text.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 1024);
    TTF_Font* font = OpenFont(fontName, pixelSize);
    if (!font) return nullptr;

    std::vector<std::string> lines = LayoutLines(font, text, wrapWidth);
    const int lineSkip = std::max(1, TTF_FontLineSkip(font));
    // A runaway text (a huge file shown by mistake) is cut rather than allocating without bound.
    const std::size_t maxLines = static_cast<std::size_t>(std::max(1, kMaxTextureSide / lineSkip));
    // A line skip of 20 allows 8192 / 20 = 409 lines, 8180 pixels high.
    if (lines.size() > maxLines) {
        ReportOnce("too-long", "text: a label's text is longer than " + std::to_string(maxLines) + " lines; the rest is cut");
        lines.resize(maxLines);
    }
    const int height = lineSkip * static_cast<int>(lines.size());
    std::vector<SDL_Surface*> rendered;
    // Starts at 1 so that text made only of blank lines still gets a texture with a width.
    int width = 1;
    for (const std::string& line : lines) {
        SDL_Surface* s = nullptr;
        if (!line.empty()) {
            if (SDL_Surface* raw = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255})) {
                // RGBA32 lays the bytes out as R, G, B, A on either endianness, so the copy below
                // finds alpha at offset 3.
                s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
                SDL_FreeSurface(raw);
            } else {
                ReportOnce("render", std::string("text: cannot render a line: ") + TTF_GetError());
            }
        }
        if (s && s->w > kMaxTextureSide) {
            ReportOnce("too-wide", "text: a line is wider than " + std::to_string(kMaxTextureSide) + " pixels and is not shown");
            SDL_FreeSurface(s);
            s = nullptr;
        }
        if (s) width = std::max(width, s->w);
        // Null entries are kept, because the index gives each line its vertical place.
        rendered.push_back(s);
    }

    auto tex = Texture2D::Create(width, height);
    tex->SetName("text");
    auto& px = tex->MutablePixels32();
    // White even where transparent, so filtering at glyph edges mixes in no dark colour; the copy
    // then writes alpha alone.
    std::fill(px.begin(), px.end(), Color32{255, 255, 255, 0});
    for (std::size_t i = 0; i < rendered.size(); ++i) {
        SDL_Surface* s = rendered[i];
        if (!s) continue;
        const int x0 = align == HorizontalAlign::Left ? 0 : align == HorizontalAlign::Center ? (width - s->w) / 2 : width - s->w;
        const int top = static_cast<int>(i) * lineSkip;
        SDL_LockSurface(s);
        for (int sy = 0; sy < s->h; ++sy) {
            // Three lines of 20 make height 60, and the top row of the second lands at 60 - 1 - 20
            // = 39. On the last line, a surface taller than the line skip runs below 0 and those
            // rows are dropped.
            const int ty = height - 1 - (top + sy);   // texture rows are bottom-first
            if (ty < 0 || ty >= height) continue;
            const auto* row = static_cast<const std::uint8_t*>(s->pixels) + sy * s->pitch;
            for (int sx = 0; sx < s->w; ++sx) {
                const int tx = x0 + sx;
                if (tx < 0 || tx >= width) continue;
                px[static_cast<std::size_t>(ty) * width + tx].a = row[sx * 4 + 3];
            }
        }
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
    }
    tex->Apply();
    return tex;
}

void TextRasterizer::Shutdown() {
    // Must come before TTF_Quit, since CloseAll skips closing the fonts once SDL_ttf is down.
    Cache().CloseAll();
    if (TTF_WasInit()) TTF_Quit();
}

}  // namespace Platform
