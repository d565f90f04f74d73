#include "engine/Log.h"
#include "platform/Renderer.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

const SDL_Color black{0, 0, 0, 255};
const SDL_Color red{255, 0, 0, 255};
const SDL_Color blue{0, 0, 255, 255};
const SDL_Color magenta{255, 0, 255, 255};

testing::AssertionResult Near(SDL_Color actual, SDL_Color expected, int tolerance = 3)
{
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "pixel (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
                                       << ") is not near (" << int(expected.r) << ", " << int(expected.g) << ", "
                                       << int(expected.b) << ")";
}

// Names the cases of a table after their `name` field.
struct CaseName {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& test) const
    {
        return test.param.name;
    }
};

Color ToColor(SDL_Color c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

SpriteDraw Solid(Vec2 center, Vec2 size, SDL_Color color, float rotation = 0)
{
    return {"", center, size, rotation, ToColor(color)};
}

// Columns that hold a pixel unlike the background, on one row.
struct InkSpan {
    int first = -1;
    int last = -1;
};

// A 200x200 headless frame: the default camera (centre 0,0, half height 5)
// gives 20 pixels per unit, so world (0,0) is pixel (100,100).
class RendererTest : public testing::Test {
protected:
    RendererTest() : renderer(200, 200, RIMSHOT_RESOURCE_DIR)
    {
        list.background = ToColor(black);
        Log::ClearRecent();
    }

    InkSpan InkOnRows(int top, int bottom)
    {
        InkSpan span;
        for (int y = top; y <= bottom; ++y)
            for (int x = 0; x < renderer.width(); ++x)
                if (!Near(renderer.PixelAt(x, y), black, 40)) {
                    span.first = span.first < 0 ? x : std::min(span.first, x);
                    span.last = std::max(span.last, x);
                }
        return span;
    }

    Renderer renderer;
    DrawList list;
};

TEST_F(RendererTest, ClearsToTheBackground)
{
    ASSERT_TRUE(renderer.ok());
    list.background = Color::FromHex(0x336699);
    renderer.Draw(list);
    EXPECT_TRUE(Near(renderer.PixelAt(0, 0), {0x33, 0x66, 0x99, 255}));
    EXPECT_TRUE(Near(renderer.PixelAt(199, 199), {0x33, 0x66, 0x99, 255}));
}

struct CameraCase {
    const char* name;
    Vec2 cameraCenter;
    float orthographicSize;
    Vec2 spriteCenter;
    int pixelX, pixelY;
    // A point the sprite must not cover: its mirror image if y pointed down.
    int emptyX, emptyY;
};

// Names the case in test listings (CTest reads them), instead of a byte dump.
void PrintTo(const CameraCase& c, std::ostream* out) { *out << c.name; }

class RendererCamera : public RendererTest, public testing::WithParamInterface<CameraCase> {};

TEST_P(RendererCamera, PlacesWorldPointsOnTheScreen)
{
    const CameraCase& c = GetParam();
    list.cameraCenter = c.cameraCenter;
    list.orthographicSize = c.orthographicSize;
    list.Add(0, Solid(c.spriteCenter, {0.5f, 0.5f}, red));
    renderer.Draw(list);
    EXPECT_TRUE(Near(renderer.PixelAt(c.pixelX, c.pixelY), red));
    EXPECT_TRUE(Near(renderer.PixelAt(c.emptyX, c.emptyY), black));
}

INSTANTIATE_TEST_SUITE_P(Cases, RendererCamera,
                         testing::Values(CameraCase{"Origin", {0, 0}, 5, {0, 0}, 100, 100, 120, 100},
                                         CameraCase{"YUp", {0, 0}, 5, {2, 3}, 140, 40, 140, 160},
                                         CameraCase{"MovedCamera", {1, -2}, 5, {1, -2}, 100, 100, 120, 140},
                                         CameraCase{"Zoomed", {0, 0}, 2.5f, {1, 1}, 140, 60, 120, 80}),
                         CaseName());

TEST_F(RendererTest, HigherOrderDrawsOnTopAndEqualOrdersKeepTheirSequence)
{
    list.Add(2, Solid({-2, 0}, {2, 2}, blue));
    list.Add(1, Solid({-2, 0}, {2, 2}, red));
    list.Add(0, Solid({2, 0}, {2, 2}, red));
    list.Add(0, Solid({2, 0}, {2, 2}, blue));
    renderer.Draw(list);
    EXPECT_TRUE(Near(renderer.PixelAt(60, 100), blue));
    EXPECT_TRUE(Near(renderer.PixelAt(140, 100), blue));
}

TEST_F(RendererTest, BlendsByAlpha)
{
    list.background = ToColor(blue);
    SpriteDraw half = Solid({0, 0}, {2, 2}, red);
    half.color.a = 0.5f;
    list.Add(0, half);
    renderer.Draw(list);
    EXPECT_TRUE(Near(renderer.PixelAt(100, 100), {128, 0, 127, 255}));
}

TEST_F(RendererTest, TurnsRectanglesCounterClockwise)
{
    // A long bar turned by 45 degrees runs from lower left to upper right.
    list.Add(0, Solid({0, 0}, {8, 0.6f}, red, 45));
    renderer.Draw(list);
    EXPECT_TRUE(Near(renderer.PixelAt(140, 60), red));
    EXPECT_TRUE(Near(renderer.PixelAt(60, 140), red));
    EXPECT_TRUE(Near(renderer.PixelAt(140, 140), black));
    EXPECT_TRUE(Near(renderer.PixelAt(100, 100 - 30), black));
}

TEST_F(RendererTest, DrawsTheGameArt)
{
    for (const char* image : {"art/ball_basketball.svg", "art/flipper.svg", "art/background_court.svg", "art/hoop.svg"}) {
        DrawList art = list;
        art.Add(0, SpriteDraw{image, {0, 0}, {6, 6}, 0, {}});
        renderer.Draw(art);
        int inked = 0;
        for (int y = 40; y < 160; y += 4)
            for (int x = 40; x < 160; x += 4)
                inked += !Near(renderer.PixelAt(x, y), black, 10) && !Near(renderer.PixelAt(x, y), magenta, 10);
        EXPECT_GT(inked, 20) << image;
    }
    EXPECT_FALSE(Log::Contains("placeholder"));
}

// Pictures written for one test into a folder of their own.
class RendererPictures : public RendererTest {
protected:
    RendererPictures()
        : folder(std::filesystem::temp_directory_path() / ("rimshot-renderer-" + std::to_string(::getpid()))),
          pictures(200, 200, folder.string())
    {
        std::filesystem::create_directories(folder);
        // Red on the left half, blue on the right.
        Write("halves.svg", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 20 10'>"
                            "<rect width='10' height='10' fill='#ff0000'/><rect x='10' width='10' height='10' fill='#0000ff'/></svg>");
        Write("white.svg", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'><rect width='10' height='10' fill='#fff'/></svg>");
        Write("broken.svg", "this is not a picture");
    }
    ~RendererPictures() override { std::filesystem::remove_all(folder); }

    void Write(const std::string& name, const std::string& content) { std::ofstream(folder / name) << content; }

    std::filesystem::path folder;
    Renderer pictures;
};

struct PictureCase {
    const char* name;
    Vec2 size;
    float rotation;
    // Where the red half ends up, as an offset in pixels from the centre.
    int redX, redY;
};

// Names the case in test listings (CTest reads them), instead of a byte dump.
void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.name; }

class RendererPictureTurns : public RendererPictures, public testing::WithParamInterface<PictureCase> {};

TEST_P(RendererPictureTurns, TurnsAndMirrorsPictures)
{
    const PictureCase& c = GetParam();
    list.Add(0, SpriteDraw{"halves.svg", {0, 0}, c.size, c.rotation, {}});
    pictures.Draw(list);
    EXPECT_TRUE(Near(pictures.PixelAt(100 + c.redX, 100 + c.redY), red, 10));
    EXPECT_TRUE(Near(pictures.PixelAt(100 - c.redX, 100 - c.redY), blue, 10));
}

INSTANTIATE_TEST_SUITE_P(Cases, RendererPictureTurns,
                         testing::Values(PictureCase{"Upright", {4, 2}, 0, -20, 0},
                                         PictureCase{"QuarterTurn", {4, 2}, 90, 0, 20},
                                         PictureCase{"HalfTurn", {4, 2}, 180, 20, 0},
                                         PictureCase{"Mirrored", {-4, 2}, 0, 20, 0}),
                         CaseName());

TEST_F(RendererPictures, TintsPicturesByColourAndAlpha)
{
    list.Add(0, SpriteDraw{"white.svg", {-2, 0}, {2, 2}, 0, ToColor(blue)});
    list.Add(0, SpriteDraw{"white.svg", {2, 0}, {2, 2}, 0, {1, 1, 1, 0.5f}});
    pictures.Draw(list);
    EXPECT_TRUE(Near(pictures.PixelAt(60, 100), blue));
    EXPECT_TRUE(Near(pictures.PixelAt(140, 100), {128, 128, 128, 255}));
}

TEST_F(RendererPictures, UnreadablePicturesShowAPlaceholderAndLogOnce)
{
    for (const char* image : {"missing.svg", "broken.svg"}) {
        Log::ClearRecent();
        DrawList frame = list;
        frame.Add(0, SpriteDraw{image, {0, 0}, {2, 2}, 0, ToColor(blue)});
        pictures.Draw(frame);
        pictures.Draw(frame);
        EXPECT_TRUE(Near(pictures.PixelAt(100, 100), magenta)) << image;
        int lines = 0;
        for (const std::string& line : Log::RecentLines())
            lines += line.find(image) != std::string::npos;
        EXPECT_EQ(lines, 1) << image;
    }
}

TEST_F(RendererTest, DrawsThickPolylinesWithClosedCorners)
{
    // A closed square outline 4 units wide, 0.5 units thick.
    list.Add(0, LineDraw{{{-2, -2}, {2, -2}, {2, 2}, {-2, 2}}, 0.5f, ToColor(red), true});
    renderer.Draw(list);
    EXPECT_TRUE(Near(renderer.PixelAt(100, 60), red));  // top edge
    EXPECT_TRUE(Near(renderer.PixelAt(60, 100), red));  // the closing edge
    EXPECT_TRUE(Near(renderer.PixelAt(100, 100), black));
    EXPECT_TRUE(Near(renderer.PixelAt(100, 54), black)); // beyond the half width
    // The outer tip of a corner is only covered when segments are joined.
    EXPECT_TRUE(Near(renderer.PixelAt(57, 57), red));
    EXPECT_TRUE(Near(renderer.PixelAt(143, 143), red));
}

TEST_F(RendererTest, DrawsTextInItsColour)
{
    list.Add(0, TextDraw{"RIMSHOT", "lt", {0, 0}, 1.5f, TextAlign::Center, ToColor(red)});
    renderer.Draw(list);
    InkSpan span = InkOnRows(85, 115);
    ASSERT_GE(span.first, 0) << "no text drawn";
    EXPECT_LT(span.first, 100);
    EXPECT_GT(span.last, 100);
    EXPECT_LT(InkOnRows(0, 70).first, 0) << "text reaches far above its line";
    bool reddish = false;
    for (int x = span.first; x <= span.last && !reddish; ++x)
        reddish = Near(renderer.PixelAt(x, 100), red, 30);
    EXPECT_TRUE(reddish);
}

struct AlignCase {
    const char* name;
    TextAlign align;
    float maxWidth;
    // The drawn ink must lie within these columns and reach the marked edge.
    int left, right;
    bool endsAtRight;
};

// Names the case in test listings (CTest reads them), instead of a byte dump.
void PrintTo(const AlignCase& c, std::ostream* out) { *out << c.name; }

class RendererTextAlign : public RendererTest, public testing::WithParamInterface<AlignCase> {};

TEST_P(RendererTextAlign, AnchorsAndFitsText)
{
    const AlignCase& c = GetParam();
    // The anchor is at world x = 1, pixel 120.
    list.Add(0, TextDraw{"Basket 12", "lt", {1, 0}, 1, c.align, ToColor(red), c.maxWidth});
    renderer.Draw(list);
    InkSpan span = InkOnRows(90, 110);
    ASSERT_GE(span.first, 0) << "no text drawn";
    EXPECT_GE(span.first, c.left);
    EXPECT_LE(span.last, c.right);
    if (c.endsAtRight) {
        EXPECT_GE(span.last, c.right - 6);
    } else {
        EXPECT_LE(span.first, c.left + 6);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RendererTextAlign,
                         testing::Values(AlignCase{"Left", TextAlign::Left, 0, 120, 199, false},
                                         AlignCase{"Right", TextAlign::Right, 0, 0, 120, true},
                                         AlignCase{"RightFitted", TextAlign::Right, 2, 80, 120, true}),
                         CaseName());

TEST_F(RendererTest, ForgetsTextsNoLongerDrawn)
{
    // A counter that changes every frame must not pile up textures.
    for (int frame = 0; frame < 400; ++frame) {
        DrawList counter = list;
        counter.Add(0, TextDraw{std::to_string(frame), "lt", {0, 0}, 0.5f, TextAlign::Center, {}, 0});
        renderer.Draw(counter);
    }
    EXPECT_LT(renderer.cachedTextCount(), 200u);
    EXPECT_GT(renderer.cachedTextCount(), 0u);
}

TEST_F(RendererTest, SavesTheFrameAsPng)
{
    list.Add(0, Solid({0, 0}, {2, 2}, red));
    renderer.Draw(list);
    std::string path = (std::filesystem::temp_directory_path() / ("rimshot-shot-" + std::to_string(::getpid()) + ".png")).string();
    ASSERT_TRUE(renderer.SaveScreenshot(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    EXPECT_EQ(loaded->w, 200);
    EXPECT_EQ(loaded->h, 200);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    ASSERT_NE(rgba, nullptr);
    Uint32 centre = static_cast<Uint32*>(rgba->pixels)[100 * rgba->pitch / 4 + 100];
    EXPECT_TRUE(Near({Uint8(centre >> 16), Uint8(centre >> 8), Uint8(centre), 255}, red));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    std::filesystem::remove(path);
    EXPECT_FALSE(renderer.SaveScreenshot("/nonexistent-folder/shot.png"));
}

TEST_F(RendererTest, SkipsBrokenGeometryAndSurvivesABrokenCamera)
{
    const float nan = std::nanf("");
    const float huge = 1e30f;
    for (float orthographicSize : {5.0f, 0.0f, -3.0f, nan}) {
        DrawList broken = list;
        broken.orthographicSize = orthographicSize;
        broken.Add(0, Solid({nan, 0}, {1, 1}, red));
        broken.Add(0, Solid({0, 0}, {huge, huge}, red, 30));
        broken.Add(0, Solid({huge, -huge}, {1, 1}, red));
        broken.Add(0, SpriteDraw{"art/ball_basketball.svg", {0, 0}, {huge, 1}, nan, {}});
        broken.Add(0, TextDraw{"far", "lt", {nan, 0}, 1, TextAlign::Center, {}, 0});
        broken.Add(0, TextDraw{"tall", "lt", {0, 0}, huge, TextAlign::Center, {}, 0});
        broken.Add(0, LineDraw{{{0, 0}, {nan, 1}, {huge, huge}, {0, 0}}, huge, ToColor(red), true});
        broken.Add(0, LineDraw{{{1, 1}}, 1, ToColor(red), false});
        renderer.Draw(broken);
    }
    // And the next sound frame draws as ever.
    list.Add(0, Solid({0, 0}, {1, 1}, red));
    renderer.Draw(list);
    EXPECT_TRUE(Near(renderer.PixelAt(100, 100), red));
    EXPECT_TRUE(Near(renderer.PixelAt(0, 0), black));

    Renderer none(0, 0, RIMSHOT_RESOURCE_DIR);
    EXPECT_FALSE(none.ok());
    none.Draw(list);
    none.Present();
    EXPECT_FALSE(none.SaveScreenshot((std::filesystem::temp_directory_path() / "rimshot-none.png").string()));
    EXPECT_EQ(none.PixelAt(0, 0).a, 0);
}

TEST(RendererRasterSize, RoundsUpBySmallSteps)
{
    for (float pixels : {0.2f, 1.0f, 7.5f, 8.0f, 8.1f, 100.0f, 255.0f, 257.0f, 600.0f, 1000.0f, 2049.0f, 4000.0f}) {
        int size = TextureCache::RasterSize(pixels);
        EXPECT_GE(size, pixels) << pixels;
        EXPECT_LT(size, std::max(pixels + 8, pixels * 1.035f)) << pixels;
    }
    // Sizes a bobbing sprite passes through share one raster.
    EXPECT_EQ(TextureCache::RasterSize(97), TextureCache::RasterSize(103));
    EXPECT_EQ(TextureCache::RasterSize(100000), 4096);
}

} // namespace
