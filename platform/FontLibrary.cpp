#include "platform/FontLibrary.h"

#include "engine/Log.h"

#include <SDL_ttf.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <strings.h>

namespace {

const FontFamily fallbackFamily{"", "DejaVu Sans", "", false};

// A line of Noto Sans is 1.37 em. Every family gets the em of a Latin line of
// the asked height, so the letters of all scripts match in size; Arabic and
// Thai lines come out taller to make room for their marks.
constexpr double emPerLine = 1 / 1.37;

#ifdef __EMSCRIPTEN__
// A page has no system fonts to ask for: the game brings its own, one file
// a family in /fonts, named by the family without its spaces.
FontFace MatchSystemFamily(const std::string& family)
{
    std::string name;
    for (char c : family)
        if (c != ' ')
            name += c;
    for (const char* extension : {".ttf", ".otf"}) {
        std::string path = "/fonts/" + name + extension;
        if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
            std::fclose(file);
            return {path, 0, family};
        }
    }
    return {};
}
#else
// Fontconfig loads once for the process and is released at exit, after the
// last font lookup, which also lets leak checkers see its memory freed.
bool FontconfigReady()
{
    static const bool ready = [] {
        if (!FcInit())
            return false;
        std::atexit(FcFini);
        return true;
    }();
    return ready;
}

// The installed face of exactly this family, or an empty face: fontconfig
// always answers with its closest match, which may be an unrelated font.
FontFace MatchSystemFamily(const std::string& family)
{
    FontFace face;
    if (!FontconfigReady())
        return face;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return face;
    FcChar8* name = nullptr;
    bool sameFamily = false;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        sameFamily = sameFamily || strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0;
    FcChar8* file = nullptr;
    int index = 0;
    if (sameFamily && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        face = {reinterpret_cast<const char*>(file), index, family};
    }
    FcPatternDestroy(match);
    return face;
}
#endif

// Decodes one UTF-8 sequence at `at`, advancing it; malformed bytes give U+FFFD.
std::uint32_t NextCodePoint(const std::string& text, std::size_t& at)
{
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at++);
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    if (extra < 0)
        return 0xFFFD;
    std::uint32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        if (at >= text.size() || (byte(at) & 0xC0) != 0x80)
            return 0xFFFD;
        code = (code << 6) | (byte(at++) & 0x3F);
    }
    return code;
}

// Characters that draw nothing of their own: spaces, controls, joiners and
// direction marks, soft hyphen, the byte order mark.
bool DrawsNoGlyph(std::uint32_t c)
{
    return c <= 0x20 || c == 0x7F || c == 0xA0 || c == 0xAD || c == 0x061C || (c >= 0x2000 && c <= 0x200F) ||
           (c >= 0x2028 && c <= 0x202F) || (c >= 0x2060 && c <= 0x2064) || c == 0xFEFF;
}

// Letters and digits that read left to right even inside right-to-left
// text: Latin, Greek, Cyrillic, and the Arabic-Indic digits too, since
// numbers are written left to right in Arabic and Persian.
bool IsLeftToRight(std::uint32_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0x52F && c != 0xD7 && c != 0xF7) ||
           (c >= 0x660 && c <= 0x669) || (c >= 0x6F0 && c <= 0x6F9);
}

// Hebrew, Arabic, Syriac, Thaana and the Arabic presentation forms.
bool IsRightToLeft(std::uint32_t c)
{
    return (c >= 0x590 && c <= 0x8FF && !IsLeftToRight(c)) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFC);
}

void AppendUtf8(std::string& out, std::uint32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

FontLibrary::FontLibrary(std::vector<FontFamily> familyTable) : families(std::move(familyTable))
{
    if (TTF_Init() != 0)
        Log::Error(std::string("cannot start the font engine: ") + TTF_GetError());
}

FontLibrary::~FontLibrary()
{
    for (auto& [key, font] : fonts)
        if (font)
            TTF_CloseFont(font);
    if (TTF_WasInit())
        TTF_Quit();
}

std::vector<FontFamily> FontLibrary::GameFamilies()
{
    return {
        {"lt", "Noto Sans", "Latn", false},
        {"lt_ext", "Noto Sans", "Latn", false},
        {"ar", "Noto Sans Arabic", "Arab", true},
        {"fa", "Noto Sans Arabic", "Arab", true},
        {"hi", "Noto Sans Devanagari", "Deva", false},
        {"ja", "Noto Sans CJK JP", "Hani", false},
        {"ko", "Noto Sans CJK KR", "Hang", false},
        {"ru", "Noto Sans", "Cyrl", false},
        {"th", "Noto Sans Thai", "Thai", false},
        {"zh", "Noto Sans CJK SC", "Hani", false},
    };
}

const FontFamily* FontLibrary::Find(const std::string& key) const
{
    for (const FontFamily& known : families)
        if (known.key == key)
            return &known;
    return nullptr;
}

const FontFamily& FontLibrary::Lookup(const std::string& family)
{
    if (const FontFamily* known = Find(family))
        return *known;
    if (warned.insert("key " + family).second)
        Log::Warning("unknown font family '" + family + "'; using lt");
    const FontFamily* latin = Find("lt");
    return latin ? *latin : fallbackFamily;
}

const FontFace& FontLibrary::Face(const std::string& family)
{
    const FontFamily& entry = Lookup(family);
    auto found = faces.find(entry.key);
    if (found != faces.end())
        return found->second;
    FontFace face = MatchSystemFamily(entry.systemFamily);
    if (face.path.empty()) {
        face = MatchSystemFamily(fallbackFamily.systemFamily);
        Log::Warning("font '" + entry.systemFamily + "' for " + entry.key + " is not installed; using " +
                     (face.path.empty() ? std::string("no font at all") : face.path));
    }
    return faces.emplace(entry.key, face).first->second;
}

TTF_Font* FontLibrary::Font(const std::string& family, int pixelHeight)
{
    const FontFamily& entry = Lookup(family);
    pixelHeight = std::max(pixelHeight, 1);
    auto found = fonts.find({entry.key, pixelHeight});
    if (found != fonts.end())
        return found->second;

    const FontFace& face = Face(entry.key);
    int em = std::max(1, static_cast<int>(std::lround(pixelHeight * emPerLine)));
    TTF_Font* font = face.path.empty() ? nullptr : TTF_OpenFontIndex(face.path.c_str(), em, face.index);
    if (font) {
        // The direction is set run by run when a text is drawn.
        bool shaped = entry.script.empty() || TTF_SetFontScriptName(font, entry.script.c_str()) == 0;
        if (!shaped && warned.insert("shaping").second)
            Log::Warning("the font engine has no text shaping; joined scripts will draw poorly");
    } else if (!face.path.empty() && warned.insert("open " + face.path).second) {
        Log::Warning("cannot open the font " + face.path + ": " + TTF_GetError());
    }
    fonts.emplace(std::make_pair(entry.key, pixelHeight), font);
    return font;
}

TTF_Font* FontLibrary::LatinFallback(const FontFamily& entry, int pixelHeight)
{
    const FontFamily* latin = Find("lt");
    return latin && latin != &entry ? Font("lt", pixelHeight) : nullptr;
}

std::vector<FontLibrary::Run> FontLibrary::VisualRuns(const FontFamily& entry, const std::string& text, int pixelHeight)
{
    TTF_Font* own = Font(entry.key, pixelHeight);
    TTF_Font* latin = LatinFallback(entry, pixelHeight);
    struct Piece {
        std::size_t begin, end;
        TTF_Font* font;
        int direction; // 1 left to right, -1 right to left, 0 either
    };
    std::vector<Piece> pieces;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t begin = at;
        std::uint32_t c = NextCodePoint(text, at);
        bool borrowed = latin && !DrawsNoGlyph(c) && !(own && TTF_GlyphIsProvided32(own, c)) && TTF_GlyphIsProvided32(latin, c);
        TTF_Font* font = borrowed || !own ? latin : own;
        int direction = !entry.rightToLeft || borrowed || IsLeftToRight(c) ? 1 : IsRightToLeft(c) ? -1 : 0;
        if (font)
            pieces.push_back({begin, at, font, direction});
    }
    // A space or punctuation mark between two stretches of one direction goes
    // with them; anywhere else it follows the right-to-left line.
    std::vector<int> nextStrong(pieces.size() + 1, -1);
    for (std::size_t i = pieces.size(); i-- > 0;)
        nextStrong[i] = pieces[i].direction != 0 ? pieces[i].direction : nextStrong[i + 1];
    int previousStrong = -1;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i].direction != 0)
            previousStrong = pieces[i].direction;
        else
            pieces[i].direction = previousStrong == nextStrong[i + 1] ? previousStrong : -1;
    }

    std::vector<Run> runs;
    for (const Piece& piece : pieces) {
        bool leftToRight = piece.direction > 0;
        if (runs.empty() || runs.back().font != piece.font || runs.back().leftToRight != leftToRight)
            runs.push_back({piece.font, leftToRight, {}});
        runs.back().text.append(text, piece.begin, piece.end - piece.begin);
    }
    if (entry.rightToLeft) {
        // Runs go right to left, except that neighbouring left-to-right runs
        // (digits of one font, letters of another) keep their own order.
        std::reverse(runs.begin(), runs.end());
        for (auto block = runs.begin(); block != runs.end();) {
            auto end = std::find_if(block, runs.end(), [](const Run& run) { return !run.leftToRight; });
            std::reverse(block, end);
            block = end == runs.end() ? end : end + 1;
        }
    }
    return runs;
}

SDL_Surface* FontLibrary::Render(const std::string& family, const std::string& utf8Text, int pixelHeight)
{
    const FontFamily& entry = Lookup(family);
    const SDL_Color white{255, 255, 255, 255};
    struct Piece {
        SDL_Surface* surface;
        int ascent;
    };
    std::vector<Piece> pieces;
    int width = 0, ascent = 0;
    for (const Run& run : VisualRuns(entry, utf8Text, pixelHeight)) {
        TTF_SetFontDirection(run.font, run.leftToRight ? TTF_DIRECTION_LTR : TTF_DIRECTION_RTL);
        SDL_Surface* surface = TTF_RenderUTF8_Blended(run.font, run.text.c_str(), white);
        if (!surface)
            continue;
        pieces.push_back({surface, TTF_FontAscent(run.font)});
        width += surface->w;
        ascent = std::max(ascent, pieces.back().ascent);
    }
    if (pieces.size() <= 1)
        return pieces.empty() ? nullptr : pieces.front().surface;

    // Runs of different fonts sit on one baseline.
    int height = 0;
    for (const Piece& piece : pieces)
        height = std::max(height, ascent - piece.ascent + piece.surface->h);
    SDL_Surface* line = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    int x = 0;
    for (const Piece& piece : pieces) {
        SDL_Rect place{x, ascent - piece.ascent, piece.surface->w, piece.surface->h};
        SDL_SetSurfaceBlendMode(piece.surface, SDL_BLENDMODE_NONE);
        if (line)
            SDL_BlitSurface(piece.surface, nullptr, line, &place);
        x += piece.surface->w;
        SDL_FreeSurface(piece.surface);
    }
    return line;
}

bool FontLibrary::HasGlyphsFor(const std::string& family, const std::string& utf8Text, std::string* missing)
{
    const FontFamily& entry = Lookup(family);
    TTF_Font* own = Font(entry.key, 32);
    TTF_Font* latin = LatinFallback(entry, 32);
    std::set<std::uint32_t> absent;
    for (std::size_t at = 0; at < utf8Text.size();) {
        std::uint32_t c = NextCodePoint(utf8Text, at);
        // Malformed UTF-8 counts as missing even where a font has U+FFFD.
        bool drawn = c != 0xFFFD && ((own && TTF_GlyphIsProvided32(own, c)) || (latin && TTF_GlyphIsProvided32(latin, c)));
        if (!drawn && !DrawsNoGlyph(c))
            absent.insert(c);
    }
    if (missing) {
        missing->clear();
        for (std::uint32_t c : absent) {
            char code[16];
            std::snprintf(code, sizeof code, " U+%04X", static_cast<unsigned>(c));
            if (!missing->empty())
                *missing += ", ";
            AppendUtf8(*missing, c);
            *missing += code;
        }
    }
    return absent.empty();
}
