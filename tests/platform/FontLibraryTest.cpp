#include "engine/Log.h"
#include "platform/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <ostream>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

// Asks fontconfig for the installed fonts of exactly this family, apart from
// the library's own matching.
bool Installed(const std::string& family)
{
    FcPattern* pattern = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, family.c_str(), nullptr);
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* found = FcFontList(nullptr, pattern, objects);
    bool any = found && found->nfont > 0;
    if (found)
        FcFontSetDestroy(found);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return any;
}

int CountLogLines(const std::string& fragment)
{
    int lines = 0;
    for (const std::string& line : Log::RecentLines())
        lines += line.find(fragment) != std::string::npos;
    return lines;
}

Uint8 AlphaAt(const SDL_Surface* surface, int x, int y)
{
    return static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] >> 24;
}

// Where the ink of a line sits, from 0 (left edge) to 1 (right edge).
float InkCentre(const SDL_Surface* surface)
{
    double weighted = 0, total = 0;
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x) {
            weighted += double(AlphaAt(surface, x, y)) * x;
            total += AlphaAt(surface, x, y);
        }
    return total > 0 ? float(weighted / total / surface->w) : -1;
}

bool SameAlpha(const SDL_Surface* a, const SDL_Surface* b)
{
    if (a->w != b->w || a->h != b->h)
        return false;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            if (AlphaAt(a, x, y) != AlphaAt(b, x, y))
                return false;
    return true;
}

struct CaseName {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& test) const
    {
        return test.param.name;
    }
};

class FontLibraryTest : public testing::Test {
protected:
    FontLibraryTest() { Log::ClearRecent(); }

    // A rendered line that frees itself.
    struct Line {
        SDL_Surface* surface;
        explicit Line(SDL_Surface* rendered) : surface(rendered) {}
        ~Line() { SDL_FreeSurface(surface); }
        Line(const Line&) = delete;
        Line& operator=(const Line&) = delete;
    };

    FontLibrary fonts;
};

struct FamilyCase {
    const char* name;
    const char* systemFamily;
};

// Names the case in test listings (CTest reads them), instead of a byte dump.
void PrintTo(const FamilyCase& c, std::ostream* out) { *out << c.name; }

class FontFamilies : public FontLibraryTest, public testing::WithParamInterface<FamilyCase> {};

// The em a font was opened at, from its line height and that of the same
// face opened at 100 px.
double EmOf(TTF_Font* font, const FontFace& face)
{
    TTF_Font* reference = TTF_OpenFontIndex(face.path.c_str(), 100, face.index);
    double em = reference ? 100.0 * TTF_FontHeight(font) / TTF_FontHeight(reference) : 0;
    TTF_CloseFont(reference);
    return em;
}

TEST_P(FontFamilies, ResolveToTheirSystemFontAtTheLatinEm)
{
    const FamilyCase& c = GetParam();
    if (!Installed(c.systemFamily) || !Installed("Noto Sans"))
        GTEST_SKIP() << c.systemFamily << " is not installed here";
    const FontFace& face = fonts.Face(c.name);
    EXPECT_EQ(face.family, c.systemFamily);
    EXPECT_TRUE(std::filesystem::exists(face.path)) << face.path;
    TTF_Font* font = fonts.Font(c.name, 40);
    ASSERT_NE(font, nullptr);
    // The face inside the file (a collection holds several) is the one asked for.
    EXPECT_STREQ(TTF_FontFaceFamilyName(font), c.systemFamily);
    // Letters of every script are as big as Latin ones, whose line is 40 px.
    EXPECT_NEAR(TTF_FontHeight(fonts.Font("lt", 40)), 40, 1);
    EXPECT_NEAR(EmOf(font, face), EmOf(fonts.Font("lt", 40), fonts.Face("lt")), 1.5);
    EXPECT_EQ(CountLogLines("font"), 0);
}

INSTANTIATE_TEST_SUITE_P(Game, FontFamilies,
                         testing::Values(FamilyCase{"lt", "Noto Sans"}, FamilyCase{"lt_ext", "Noto Sans"},
                                         FamilyCase{"ar", "Noto Sans Arabic"}, FamilyCase{"fa", "Noto Sans Arabic"},
                                         FamilyCase{"hi", "Noto Sans Devanagari"}, FamilyCase{"ja", "Noto Sans CJK JP"},
                                         FamilyCase{"ko", "Noto Sans CJK KR"}, FamilyCase{"ru", "Noto Sans"},
                                         FamilyCase{"th", "Noto Sans Thai"}, FamilyCase{"zh", "Noto Sans CJK SC"}),
                         CaseName());

TEST_F(FontLibraryTest, UnknownKeyUsesLatinAndLogsOnce)
{
    EXPECT_EQ(fonts.Face("klingon").path, fonts.Face("lt").path);
    EXPECT_EQ(fonts.Font("klingon", 20), fonts.Font("lt", 20));
    EXPECT_EQ(CountLogLines("klingon"), 1);
}

TEST_F(FontLibraryTest, MissingSystemFontFallsBackToDejaVuSans)
{
    FontLibrary lacking({{"lt", "Rimshot No Such Family", "Latn", false}});
    EXPECT_EQ(lacking.Face("lt").family, "DejaVu Sans");
    Line line(lacking.Render("lt", "Score", 24));
    ASSERT_NE(line.surface, nullptr);
    EXPECT_GT(line.surface->w, 0);
    lacking.Face("lt");
    EXPECT_EQ(CountLogLines("Rimshot No Such Family"), 1);
}

struct GlyphCase {
    const char* name;
    const char* family;
    const char* text;
    bool covered;
    // Part of the report of missing characters.
    const char* missing;
};

// Names the case in test listings (CTest reads them), instead of a byte dump.
void PrintTo(const GlyphCase& c, std::ostream* out) { *out << c.name; }

class FontGlyphs : public FontLibraryTest, public testing::WithParamInterface<GlyphCase> {};

TEST_P(FontGlyphs, ReportCoverage)
{
    const GlyphCase& c = GetParam();
    std::string missing = "stale";
    EXPECT_EQ(fonts.HasGlyphsFor(c.family, c.text, &missing), c.covered) << missing;
    EXPECT_NE(missing.find(c.missing), std::string::npos) << missing;
    if (c.covered) {
        EXPECT_EQ(missing, "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FontGlyphs,
    testing::Values(GlyphCase{"Latin", "lt", "Level 12: Well done!", true, ""},
                    GlyphCase{"ThaiInLatin", "lt", "ยอดเยี่ยม", false, "U+0E22"},
                    GlyphCase{"Thai", "th", "ยอดเยี่ยม ด่าน 12", true, ""},
                    GlyphCase{"ArabicInDevanagari", "hi", "ممتاز", false, "U+0645"},
                    GlyphCase{"Arabic", "ar", "المستوى 12", true, ""},
                    GlyphCase{"PersianWithJoinerMarks", "fa", "می\u200cخواهم \u200f", true, ""},
                    GlyphCase{"Devanagari", "hi", "शाबाश! स्तर 5", true, ""},
                    GlyphCase{"Japanese", "ja", "すごい！レベル", true, ""},
                    GlyphCase{"Korean", "ko", "훌륭해요", true, ""},
                    GlyphCase{"Chinese", "zh", "太棒了", true, ""},
                    GlyphCase{"Russian", "ru", "Отлично", true, ""},
                    GlyphCase{"ExtendedLatin", "lt_ext", "Zażółć gęślą jaźń, Tiếng Việt, İyi", true, ""},
                    GlyphCase{"MalformedUtf8", "lt", "ok \xff", false, "U+FFFD"}),
    CaseName());

TEST_F(FontLibraryTest, ArabicReadsRightToLeftWithJoinedLetters)
{
    if (!Installed("Noto Sans Arabic"))
        GTEST_SKIP();
    // One alef, a gap, then six: read from the right, the six stand on the left.
    Line line(fonts.Render("ar", "\u0627    \u0627\u0627\u0627\u0627\u0627\u0627", 32));
    ASSERT_NE(line.surface, nullptr);
    EXPECT_LT(InkCentre(line.surface), 0.45f);
    // Shaped beh letters join into narrower forms than four standing alone.
    Line joined(fonts.Render("ar", "\u0628\u0628\u0628\u0628", 32));
    Line single(fonts.Render("ar", "\u0628", 32));
    ASSERT_NE(joined.surface, nullptr);
    ASSERT_NE(single.surface, nullptr);
    EXPECT_LT(joined.surface->w, 4 * single.surface->w * 0.8);
}

TEST_F(FontLibraryTest, NumbersInsideRightToLeftTextStayLeftToRight)
{
    if (!Installed("Noto Sans Arabic"))
        GTEST_SKIP();
    TTF_Font* arabic = fonts.Font("ar", 32);
    ASSERT_NE(arabic, nullptr);
    TTF_SetFontDirection(arabic, TTF_DIRECTION_LTR);
    Line expected(TTF_RenderUTF8_Blended(arabic, "1234", {255, 255, 255, 255}));
    Line drawn(fonts.Render("ar", "1234", 32));
    ASSERT_NE(expected.surface, nullptr);
    ASSERT_NE(drawn.surface, nullptr);
    EXPECT_TRUE(SameAlpha(drawn.surface, expected.surface));
    // Within a sentence the number comes left of the word before it.
    Line sentence(fonts.Render("ar", "\u0627\u0627\u0627\u0627\u0627\u0627 1", 32));
    ASSERT_NE(sentence.surface, nullptr);
    EXPECT_GT(InkCentre(sentence.surface), 0.55f);
}

TEST_F(FontLibraryTest, CharactersTheFamilyLacksComeFromTheLatinFont)
{
    if (!Installed("Noto Sans Thai"))
        GTEST_SKIP();
    // The Thai font has no digits; they must not turn into empty boxes.
    Line thai(fonts.Render("th", "2024", 32));
    Line latin(fonts.Render("lt", "2024", 32));
    ASSERT_NE(thai.surface, nullptr);
    ASSERT_NE(latin.surface, nullptr);
    EXPECT_TRUE(SameAlpha(thai.surface, latin.surface));
}

} // namespace
