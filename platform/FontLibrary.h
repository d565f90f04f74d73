#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

// One font family key of the game ("lt", "ar", "ja", ...): the system font
// family that serves it and how its texts are shaped.
struct FontFamily {
    std::string key;
    std::string systemFamily;
    // ISO 15924 script tag for HarfBuzz ("Latn", "Arab", ...).
    std::string script;
    bool rightToLeft = false;
};

// The font file a family key resolved to on this system.
struct FontFace {
    std::string path;
    int index = 0;
    std::string family;
};

// The fonts of the game's texts: family keys resolved to system fonts through
// fontconfig and opened with SDL2_ttf (HarfBuzz shaping) at the pixel sizes
// asked for. A family whose font is not installed falls back to DejaVu Sans;
// an unknown key falls back to "lt"; each fallback is logged once. Characters
// that a family's own font lacks (the digits of the Thai font, Latin words in
// Arabic) are drawn with the "lt" font. Owned by the renderer (or a test);
// fonts stay open until it is destroyed.
class FontLibrary {
public:
    explicit FontLibrary(std::vector<FontFamily> families = GameFamilies());
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The ten family keys the game's languages use.
    static std::vector<FontFamily> GameFamilies();

    // The family's own font at the size where a line of Latin text is
    // `pixelHeight` pixels tall (the em is the same for every family), shaped
    // for its script (Render sets the direction of each run); nullptr when no
    // font can be opened.
    TTF_Font* Font(const std::string& family, int pixelHeight);
    const FontFace& Face(const std::string& family);

    // One line of text in white on transparent, as tall as a line of the
    // family's font at `pixelHeight` (see Font), in reading order for the
    // family's direction (numbers and Latin words inside right-to-left text
    // stay left to right). The caller frees it; nullptr when nothing can be
    // drawn.
    SDL_Surface* Render(const std::string& family, const std::string& utf8Text, int pixelHeight);

    // True when every visible character of the text (spaces, controls and
    // zero-width formatting marks are ignored) has a glyph in the family's
    // font or its "lt" fallback. Otherwise `missing`, when given, lists the
    // characters without one.
    bool HasGlyphsFor(const std::string& family, const std::string& utf8Text, std::string* missing);

private:
    struct Run {
        TTF_Font* font;
        bool leftToRight;
        std::string text;
    };

    const FontFamily* Find(const std::string& key) const;
    const FontFamily& Lookup(const std::string& family);
    TTF_Font* LatinFallback(const FontFamily& entry, int pixelHeight);
    std::vector<Run> VisualRuns(const FontFamily& entry, const std::string& text, int pixelHeight);

    std::vector<FontFamily> families;
    std::map<std::string, FontFace> faces;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    std::set<std::string> warned;
};
