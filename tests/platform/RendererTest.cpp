/*
 * Draws small scenes into headless renderers and checks the pixels that come back. Most tests fill
 * a DrawList, hand it to Renderer::Draw and read the result with PixelAt. The base fixture
 * supplies a 200x200 renderer and a black scene; fixtures derived from it add a folder of
 * generated pictures, and then a second picture painted by SDL itself to compare against bit for
 * bit. Tables of named cases feed the parameterized tests. The blended fill and the raster size
 * rule are also tested directly, without a frame.
 */
#include "engine/Log.h"
#include "platform/BlendFill.h"
#include "platform/Renderer.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const SDL_Color black{0, 0, 0, 255};
const SDL_Color red{255, 0, 0, 255};
const SDL_Color blue{0, 0, 255, 255};
const SDL_Color green{0, 255, 0, 255};
const SDL_Color magenta{255, 0, 255, 255};

// Compares red, green and blue separately and ignores alpha, so callers may pass any alpha in
// `expected`. The default tolerance of 3 absorbs rounding in blends: half of 255 may come out as
// 127 or 128. On failure it reports both colours, since a bare false would not show how far off
// the pixel was.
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
    // Works for any case struct with a `name` field. GoogleTest builds the test name from the
    // result, so names must be unique within a table and hold only letters, digits or underscores.
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& test) const
    {
        return test.param.name;
    }
};

// Maps bytes 0..255 to 0..1. Multiplying by 255 and rounding, as DrawReferenceSprite does, gives
// the same byte back.
Color ToColor(SDL_Color c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

// Centre and size are in world units with y up; rotation is in degrees, counterclockwise.
SpriteDraw Solid(Vec2 center, Vec2 size, SDL_Color color, float rotation = 0)
{
    return {"", center, size, rotation, ToColor(color)};
}

// Columns that hold a pixel unlike the background, on one row.
struct InkSpan {
    // Stays -1 when no pixel differs, so tests check `first` before they use the span as a range
    // of columns.
    int first = -1;
    int last = -1;
};

// A 200x200 headless frame: the default camera (centre 0,0, half height 5)
// gives 20 pixels per unit, so world (0,0) is pixel (100,100).
class RendererTest : public testing::Test {
protected:
    // The renderer is built before the log is cleared, so lines logged during its start do not
    // count either. Tests that search the recent lines see only what was logged since this point.
    RendererTest() : renderer(200, 200, RIMSHOT_RESOURCE_DIR)
    {
        list.background = ToColor(black);
        Log::ClearRecent();
    }

    // Both rows are included, and the span is the union over all of them. The tolerance of 40
    // leaves out the faintest pixels of smoothed edges. It compares with black, so it only makes
    // sense while the scene keeps the fixture's background.
    InkSpan InkOnRows(int top, int bottom)
    {
        InkSpan span;
        for (int y = top; y <= bottom; ++y)
            for (int x = 0; x < renderer.width(); ++x)
                if (!Near(renderer.PixelAt(x, y), black, 40)) {
                    // The first hit has to replace -1 outright, because the minimum of -1 and a
                    // column would stay -1. `last` needs no such case: the maximum of -1 and a
                    // column is the column.
                    span.first = span.first < 0 ? x : std::min(span.first, x);
                    span.last = std::max(span.last, x);
                }
        return span;
    }

    Renderer renderer;
    // The scene a test adds to. Tests that draw several frames copy it first, so the items of one
    // frame do not leak into the next.
    DrawList list;
};

TEST_F(RendererTest, ClearsToTheBackground)
{
    ASSERT_TRUE(renderer.ok());
    list.background = Color::FromHex(0x336699);
    renderer.Draw(list);
    // Opposite corners are read, so a clear that covered only part of the frame would fail.
    EXPECT_TRUE(Near(renderer.PixelAt(0, 0), {0x33, 0x66, 0x99, 255}));
    EXPECT_TRUE(Near(renderer.PixelAt(199, 199), {0x33, 0x66, 0x99, 255}));
}

// A camera, a sprite seen through it, and two pixels: one the sprite must cover and one it must
// leave black.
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
    // Half a unit is 10 pixels at the default zoom and 20 in the zoomed case, small enough that
    // the pixel expected to stay empty lies well outside the sprite.
    list.Add(0, Solid(c.spriteCenter, {0.5f, 0.5f}, red));
    renderer.Draw(list);
    EXPECT_TRUE(Near(renderer.PixelAt(c.pixelX, c.pixelY), red));
    EXPECT_TRUE(Near(renderer.PixelAt(c.emptyX, c.emptyY), black));
}

// Scale is 200 / (2 * orthographicSize) pixels per unit. YUp puts (2, 3) at 100 + 40 = 140 and 100
// - 60 = 40. Zoomed has 40 pixels per unit, so (1, 1) is at (140, 60), and its empty pixel (120,
// 80) is where the sprite would be without the zoom. The empty pixel of MovedCamera is where the
// sprite would be if the camera had stayed at the origin.
INSTANTIATE_TEST_SUITE_P(Cases, RendererCamera,
                         testing::Values(CameraCase{"Origin", {0, 0}, 5, {0, 0}, 100, 100, 120, 100},
                                         CameraCase{"YUp", {0, 0}, 5, {2, 3}, 140, 40, 140, 160},
                                         CameraCase{"MovedCamera", {1, -2}, 5, {1, -2}, 100, 100, 120, 140},
                                         CameraCase{"Zoomed", {0, 0}, 2.5f, {1, 1}, 140, 60, 120, 80}),
                         CaseName());

// On the left, blue has the higher order but is added first, so drawing merely in the order of
// adding would show red. On the right both orders are 0 and blue is added last, so the sort has to
// be stable.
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

// What lies under the topmost fill over the whole screen is left out, but only
// where that fill hides it: one a little short of an edge, or translucent,
// lets the red square under it show there.
TEST_F(RendererTest, OnlyAnOpaqueFillOverTheWholeScreenHidesWhatIsUnderIt)
{
    struct Case {
        const char* name;
        Vec2 size;
        float alpha;
        // Colour expected at pixel (0, 100), in the leftmost column.
        SDL_Color atEdge;
    };
    // Ten units are 200 pixels, the whole screen. A width of 9.9 gives 198 pixels, from column 1
    // up to 199, so column 0 still shows the red beneath. Half transparent blue over red gives
    // about (128, 0, 127).
    const Case cases[] = {
        {"the whole screen", {10, 10}, 1, blue},
        {"a pixel short of the left and right edges", {9.9f, 10}, 1, red},
        {"translucent", {10, 10}, 0.5f, {128, 0, 127, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList frame;
        frame.background = ToColor(black);
        frame.Add(0, Solid({0, 0}, {10, 10}, red));
        SpriteDraw cover = Solid({0, 0}, c.size, blue);
        cover.color.a = c.alpha;
        frame.Add(1, cover);
        // Lies above the cover in every case, so it also proves that leaving out what is
        // underneath does not drop what comes later.
        frame.Add(2, Solid({0, 0}, {1, 1}, green));
        renderer.Draw(frame);
        EXPECT_TRUE(Near(renderer.PixelAt(0, 100), c.atEdge));
        EXPECT_TRUE(Near(renderer.PixelAt(100, 100), green));
    }
}

// Half of red over blue is 0.5 * 255 = 127.5 in both channels; the tolerance in Near lets either
// be rounded up or down.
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
    // This pixel is 40 right and 40 up from the centre, about 57 along a bar that reaches 80 each
    // way. A clockwise turn would cover (140, 140) instead, which must stay black. The pixel 30
    // above the centre is about 21 away from the bar's axis, well past its half thickness of 6.
    EXPECT_TRUE(Near(renderer.PixelAt(140, 60), red));
    EXPECT_TRUE(Near(renderer.PixelAt(60, 140), red));
    EXPECT_TRUE(Near(renderer.PixelAt(140, 140), black));
    EXPECT_TRUE(Near(renderer.PixelAt(100, 100 - 30), black));
}

// Each picture is drawn alone, 120 pixels square, and sampled on a grid of 30 by 30 points.
// Magenta does not count as ink, because that is the colour of the placeholder for a picture that
// cannot be read. The log is checked as well, in case a placeholder went unnoticed in the samples.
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
    // The process id keeps test processes that run at the same time out of each other's folders.
    // The renderer gets the path before the folder exists; the files are written in the body,
    // before any test draws.
    RendererPictures()
        : folder(std::filesystem::temp_directory_path() / ("rimshot-renderer-" + std::to_string(::getpid()))),
          pictures(200, 200, folder.string())
    {
        std::filesystem::create_directories(folder);
        // Red on the left half, blue on the right.
        Write("halves.svg", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 20 10'>"
                            "<rect width='10' height='10' fill='#ff0000'/><rect x='10' width='10' height='10' fill='#0000ff'/></svg>");
        Write("white.svg", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'><rect width='10' height='10' fill='#fff'/></svg>");
        // This file opens but does not decode, unlike missing.svg, which is never written.
        Write("broken.svg", "this is not a picture");
        // A directory with a picture's name: the path exists, yet there is no file content to
        // read.
        std::filesystem::create_directory(folder / "folder.svg");
    }
    // Removes the whole folder, so the next test in the same process, which gets the same path,
    // starts without old files.
    ~RendererPictures() override { std::filesystem::remove_all(folder); }

    // The temporary stream closes at the end of the statement, so the content is on disk before a
    // draw can ask for it.
    void Write(const std::string& name, const std::string& content) { std::ofstream(folder / name) << content; }

    // Has to be declared before `pictures`: members are initialized in the order of declaration,
    // and the renderer is built from this path.
    std::filesystem::path folder;
    Renderer pictures;
};

struct PictureCase {
    const char* name;
    // In world units; a negative width mirrors the picture left to right.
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
    // Blue is looked for at the point opposite red, so a picture that came out in one colour, or
    // off centre, would fail as well.
    EXPECT_TRUE(Near(pictures.PixelAt(100 + c.redX, 100 + c.redY), red, 10));
    EXPECT_TRUE(Near(pictures.PixelAt(100 - c.redX, 100 - c.redY), blue, 10));
}

// A size of 4 by 2 units is 80 by 40 pixels, so the middle of the red half starts 20 pixels left
// of the centre. A counterclockwise quarter turn takes left to bottom, which is +20 in pixel rows.
// A half turn and mirroring both bring red to the right.
INSTANTIATE_TEST_SUITE_P(Cases, RendererPictureTurns,
                         testing::Values(PictureCase{"Upright", {4, 2}, 0, -20, 0},
                                         PictureCase{"QuarterTurn", {4, 2}, 90, 0, 20},
                                         PictureCase{"HalfTurn", {4, 2}, 180, 20, 0},
                                         PictureCase{"Mirrored", {-4, 2}, 0, 20, 0}),
                         CaseName());

// The tint multiplies the picture, so white takes on the tint's colour exactly. White at half
// alpha over black gives a middle grey of about 128.
TEST_F(RendererPictures, TintsPicturesByColourAndAlpha)
{
    list.Add(0, SpriteDraw{"white.svg", {-2, 0}, {2, 2}, 0, ToColor(blue)});
    list.Add(0, SpriteDraw{"white.svg", {2, 0}, {2, 2}, 0, {1, 1, 1, 0.5f}});
    pictures.Draw(list);
    EXPECT_TRUE(Near(pictures.PixelAt(60, 100), blue));
    EXPECT_TRUE(Near(pictures.PixelAt(140, 100), {128, 128, 128, 255}));
}

// Each frame is drawn twice and must leave exactly one line that names the picture, so both
// silence and a line per frame fail. The sprite asks for a blue tint but magenta is expected: the
// placeholder keeps its own colour.
TEST_F(RendererPictures, UnreadablePicturesShowAPlaceholderAndLogOnce)
{
    for (const char* image : {"missing.svg", "broken.svg", "folder.svg"}) {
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

// The shortcuts taken in software (turned pictures kept, opaque pictures
// copied straight into the screen, translucent fills done by hand) must give
// the very pixels of SDL's own calls, which the same frame drawn with plain
// SDL calls shows.
struct SameAsSdlCase {
    // One sprite, drawn by the renderer and by plain SDL calls. Centre and sizes are in world
    // units, rotation is in degrees counterclockwise, and a negative width mirrors. A `secondSize`
    // whose x is 0 means there is no second sprite.
    const char* name;
    const char* image;
    Vec2 center;
    Vec2 size;
    float rotation;
    Color color;
    // The same picture drawn at a second size too, further down: its size is
    // then never steady, and it is drawn from scaled rasters.
    Vec2 secondSize{};
};

// Names the case in test listings (CTest reads them), instead of a byte dump.
void PrintTo(const SameAsSdlCase& c, std::ostream* out) { *out << c.name; }

// Holds the reference frame. The constructor sets up an SDL software renderer that draws into
// `reference`, DrawReference paints the case there, and SameFrame compares that surface with the
// frame in `pictures`.
class RendererSameAsSdl : public RendererPictures, public testing::WithParamInterface<SameAsSdlCase> {
protected:
    RendererSameAsSdl()
    {
        // Opaque stripes under everything, so blending shows.
        Write("stripes.svg", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'><rect width='10' height='10' fill='#204080'/>"
                             "<rect x='1' width='2' height='10' fill='#e0c020'/><rect x='5' width='1' height='10' fill='#30d060'/>"
                             "<rect y='7' width='10' height='2' fill='#f0f0f0'/></svg>");
        // Translucent throughout, with soft edges, wider than tall.
        Write("soft.svg", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 40 15'><ellipse cx='20' cy='7.5' rx='19' ry='7' "
                          "fill='#ff8040' fill-opacity='0.6'/><rect x='3' y='5' width='12' height='5' fill='#2040ff' opacity='0.8'/></svg>");
        // Faint all over: SDL's blends of one format onto another round it apart.
        Write("faint.svg", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'><circle cx='5' cy='5' r='4.5' "
                           "fill='#ffe0a0' fill-opacity='0.35'/></svg>");
        // SameFrame reads this surface as 32-bit ARGB words, so the format here and the packing
        // there must change together.
        reference = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(reference);
        // SDL's drawing colour overwrites by default. Without this the translucent fills in the
        // reference would replace the stripes instead of mixing with them.
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    }
    ~RendererSameAsSdl() override
    {
        // The order matters: destroying an SDL renderer also frees its textures, so they have to
        // go first. The surface goes last because the renderer draws into it.
        for (SDL_Texture* texture : textures)
            SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(reference);
    }

    // The picture rasterized as the texture cache does for a steady size.
    SDL_Texture* Picture(const std::string& name, int width, int height)
    {
        SDL_RWops* file = SDL_RWFromFile((folder / name).string().c_str(), "rb");
        SDL_Surface* surface = IMG_LoadSizedSVG_RW(file, width, height);
        // The SVG loader leaves the stream open, so it is closed here. The texture holds its own
        // copy of the pixels, so the surface can go too once the texture is made.
        SDL_RWclose(file);
        SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl, surface);
        SDL_FreeSurface(surface);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        // The fixture owns the texture from here on. Each call makes a new one, and they all live
        // until the destructor runs.
        textures.push_back(texture);
        return texture;
    }

    // World (x, y) at 20 pixels a unit, y up, the origin in the middle.
    static SDL_FRect Rectangle(Vec2 center, Vec2 size)
    {
        // The sign of a size only means mirroring, so it is dropped here and handled as a flip
        // later. For centre (0.3, 0.2) and size (4, 1.5) the result is 80 by 30 pixels with its
        // corner at (66, 81).
        float w = std::fabs(size.x) * 20, h = std::fabs(size.y) * 20;
        return {100 + center.x * 20 - w / 2, 100 - center.y * 20 - h / 2, w, h};
    }

    void DrawReference(const SameAsSdlCase& c)
    {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        SDL_Texture* stripes = Picture("stripes.svg", 200, 200);
        // The stripes are opaque and cover the whole frame, so they can simply replace what is
        // there.
        SDL_SetTextureBlendMode(stripes, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(sdl, stripes, nullptr, nullptr);
        // A single size lets the picture be rasterized at exactly its drawn size. With two sizes
        // both sprites use scaled rasters, and the second one sits 2.5 units, or 50 pixels, lower.
        bool steady = c.secondSize.x == 0;
        DrawReferenceSprite(c, c.center, c.size, steady);
        if (!steady)
            DrawReferenceSprite(c, c.center + Vec2{0, -2.5f}, c.secondSize, steady);
    }

    void DrawReferenceSprite(const SameAsSdlCase& c, Vec2 center, Vec2 size, bool steady)
    {
        SDL_FRect target = Rectangle(center, size);
        // Rounds to the nearest byte instead of cutting off, so 0.5 becomes 128 and not 127. The
        // comparison is exact, so one step here would show in the result.
        SDL_Color tint{Uint8(std::lround(c.color.r * 255)), Uint8(std::lround(c.color.g * 255)),
                       Uint8(std::lround(c.color.b * 255)), Uint8(std::lround(c.color.a * 255))};
        // A case without a picture is a plain fill. Its rotation is not looked at, so such cases
        // keep it at 0.
        if (std::string(c.image).empty()) {
            SDL_SetRenderDrawColor(sdl, tint.r, tint.g, tint.b, tint.a);
            SDL_RenderFillRectF(sdl, &target);
            return;
        }
        // A steady picture is rasterized at the rounded target size. Otherwise it gets the stepped
        // size from TextureCache::RasterSize, and SDL scales that down to the target with linear
        // filtering.
        SDL_Texture* picture = steady ? Picture(c.image, int(std::lround(target.w)), int(std::lround(target.h)))
                                      : Picture(c.image, TextureCache::RasterSize(target.w), TextureCache::RasterSize(target.h));
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(picture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(picture, tint.a);
        int flip = size.x < 0 ? SDL_FLIP_HORIZONTAL : 0;
        // Upright, unmirrored pictures land on whole pixels. For OpaqueFading, 80.6 by 40.2 at
        // (69.7, 83.9) becomes 81 by 40 at (70, 84). Turned or mirrored ones keep their fractional
        // rectangle and take the other SDL call below.
        if (c.rotation == 0 && flip == 0) {
            SDL_Rect placed{int(std::lround(target.x)), int(std::lround(target.y)), int(std::lround(target.w)),
                            int(std::lround(target.h))};
            SDL_RenderCopy(sdl, picture, nullptr, &placed);
            return;
        }
        // SDL turns clockwise for positive angles while the scene turns counterclockwise, hence
        // the minus. The null point makes it turn about the middle of the target.
        SDL_RenderCopyExF(sdl, picture, nullptr, &target, -c.rotation, nullptr, static_cast<SDL_RendererFlip>(flip));
    }

    // Pixels of the renderer's frame unlike the reference's.
    testing::AssertionResult SameFrame()
    {
        // Exact on all four channels, with no tolerance. Only the first differing pixel is
        // described, to keep the message short; the others are just counted.
        int differing = 0;
        std::string first;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) {
                SDL_Color drawn = pictures.PixelAt(x, y);
                // The pitch is in bytes and may include padding, so it is divided by 4 to step in
                // pixels.
                Uint32 wanted = static_cast<Uint32*>(reference->pixels)[y * reference->pitch / 4 + x];
                Uint32 got = (Uint32(drawn.a) << 24) | (Uint32(drawn.r) << 16) | (Uint32(drawn.g) << 8) | drawn.b;
                // The counter goes up only for a mismatch, because && stops early when the pixels
                // agree. It is read before it goes up, so the text is written just once.
                if (got != wanted && differing++ == 0)
                    first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") " + std::to_string(got) + " instead of " +
                            std::to_string(wanted);
            }
        if (differing == 0)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << differing << " pixels differ, first " << first;
    }

    SDL_Surface* reference = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::vector<SDL_Texture*> textures;
};

// The reference is painted once and every frame from the second on must equal it. The label on
// each check tells at which stage the pixels went astray.
TEST_P(RendererSameAsSdl, DrawsThePixelsOfSdlsOwnCalls)
{
    const SameAsSdlCase& c = GetParam();
    list.Add(-1, SpriteDraw{"stripes.svg", {0, 0}, {10, 10}, 0, {}});
    list.Add(0, SpriteDraw{c.image, c.center, c.size, c.rotation, c.color});
    if (c.secondSize.x != 0)
        list.Add(0, SpriteDraw{c.image, c.center + Vec2{0, -2.5f}, c.secondSize, c.rotation, c.color});
    DrawReference(c);
    // The first frames settle the raster sizes and ask for copies; the next
    // one makes them and the one after that draws from them.
    pictures.Draw(list);
    pictures.Draw(list);
    EXPECT_TRUE(SameFrame()) << "asked for";
    pictures.Draw(list);
    EXPECT_TRUE(SameFrame()) << "made";
    pictures.Draw(list);
    EXPECT_TRUE(SameFrame()) << "kept";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RendererSameAsSdl,
    testing::Values(SameAsSdlCase{"Turned", "soft.svg", {0.3f, 0.2f}, {4, 1.5f}, 33.3f, {}},
                    SameAsSdlCase{"TurnedAndMirrored", "soft.svg", {-0.45f, 1.1f}, {-4.3f, 1.6f}, -20, {}},
                    SameAsSdlCase{"TurnedAndTinted", "soft.svg", {0.1f, -0.7f}, {4, 1.5f}, 170, {1, 0.5f, 0.2f, 0.6f}},
                    SameAsSdlCase{"TurnedWithoutScaling", "soft.svg", {0, 0}, {4.005f, 1.5f}, -182, {}},
                    SameAsSdlCase{"MirroredOnly", "halves.svg", {1.05f, 0.3f}, {-4, 2}, 0, {1, 1, 1, 0.7f}},
                    SameAsSdlCase{"OpaqueFading", "halves.svg", {0.5f, -0.2f}, {4.03f, 2.01f}, 0, {1, 1, 1, 0.45f}},
                    SameAsSdlCase{"OpaqueTinted", "halves.svg", {0.5f, -0.2f}, {4, 2}, 0, {0.3f, 0.6f, 0.9f, 1}},
                    SameAsSdlCase{"Scaled", "soft.svg", {0.2f, 1.3f}, {4.1f, 1.55f}, 0, {1, 1, 1, 0.8f}, {3.3f, 1.2f}},
                    SameAsSdlCase{"ScaledFaint", "faint.svg", {0.2f, 1.3f}, {3.1f, 3.1f}, 0, {}, {2.3f, 2.3f}},
                    SameAsSdlCase{"TurnedFaint", "faint.svg", {0.2f, 1.3f}, {3.1f, 3.1f}, -182, {}},
                    SameAsSdlCase{"ScaledAcrossTheEdge", "soft.svg", {-3.9f, 1.3f}, {4.1f, 1.55f}, 0, {}, {3.3f, 1.2f}},
                    SameAsSdlCase{"ScaledAndTintedAcrossTwoEdges", "soft.svg", {4.3f, 4.6f}, {4.1f, 1.55f}, 0,
                                  {0.4f, 0.8f, 1, 0.7f}, {3.3f, 1.2f}},
                    SameAsSdlCase{"TurnedAndScaled", "soft.svg", {0.2f, 1.3f}, {4.1f, 1.55f}, 25, {0.5f, 1, 1, 1}, {3.3f, 1.2f}},
                    SameAsSdlCase{"TurnedAcrossTheEdge", "soft.svg", {4.2f, 0}, {4, 1.5f}, 30, {}},
                    SameAsSdlCase{"FadingLayer", "", {0, 0}, {12, 12}, 0, {0, 0, 0, 0.5f}},
                    SameAsSdlCase{"TranslucentPatch", "", {0.33f, -1.27f}, {3.3f, 2.05f}, 0, {1, 0.5f, 0.25f, 0.3f}},
                    SameAsSdlCase{"PatchOffTheEdge", "", {-4.6f, 4.7f}, {2.1f, 2}, 0, {0.2f, 0.9f, 0.4f, 0.8f}}),
    CaseName());

struct FillCase {
    const char* name;
    // In pixels of a 256 by 256 surface; it may stick out over the edges or miss the surface
    // altogether.
    SDL_Rect area;
    SDL_Color color;
};

// Names the case in test listings (CTest reads them), instead of a byte dump.
void PrintTo(const FillCase& c, std::ostream* out) { *out << c.name; }

class BlendFillCases : public testing::TestWithParam<FillCase> {};

TEST_P(BlendFillCases, MatchesSdlsBlendedFillToTheBit)
{
    const FillCase& c = GetParam();
    // A window's surface has no alpha: only its colour channels are compared.
    for (auto [format, compared] : {std::pair{SDL_PIXELFORMAT_ARGB8888, 0xFFFFFFFFu}, std::pair{SDL_PIXELFORMAT_RGB888, 0x00FFFFFFu}}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        // Every value of every channel, and of the alpha below, somewhere.
        SDL_Surface* byHand = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, format);
        ASSERT_NE(byHand, nullptr);
        // Pixel (3, 5), for instance, gets alpha 8, red 3, green 5 and blue 6.
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                static_cast<Uint32*>(byHand->pixels)[y * byHand->pitch / 4 + x] =
                    (Uint32((x + y) & 255) << 24) | (Uint32(x) << 16) | (Uint32(y) << 8) | Uint32(x ^ y);
        // The copy is taken before either fill, so both surfaces start from the same pixels.
        SDL_Surface* bySdl = SDL_ConvertSurfaceFormat(byHand, format, 0);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(bySdl);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sdl, c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderFillRect(sdl, &c.area);

        // True is expected for every case, even for a fill that is invisible or lies outside: it
        // means the format was handled, not that pixels changed.
        EXPECT_TRUE(BlendFill(*byHand, c.area, c.color));
        int differing = 0;
        for (int y = 0; y < 256; ++y) {
            const auto* mine = static_cast<const Uint32*>(byHand->pixels) + y * byHand->pitch / 4;
            const auto* theirs = static_cast<const Uint32*>(bySdl->pixels) + y * bySdl->pitch / 4;
            bool same = true;
            // The mask drops the top byte for the format without alpha, where its value carries no
            // meaning.
            for (int x = 0; x < 256; ++x)
                same = same && (mine[x] & compared) == (theirs[x] & compared);
            differing += !same;
        }
        EXPECT_EQ(differing, 0) << "rows differ";
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(bySdl);
        SDL_FreeSurface(byHand);
    }
}

// The alphas include both ends, 0 and 255, and their neighbours 1 and 254, where rounding or a
// shortcut is most likely to slip. CrossingEdges runs from column -20 to 280 and from row 250 to
// 290, so only rows 250 to 255 at full width are left after clipping.
INSTANTIATE_TEST_SUITE_P(Cases, BlendFillCases,
                         testing::Values(FillCase{"HalfBlack", {0, 0, 256, 256}, {0, 0, 0, 128}},
                                         FillCase{"FaintColour", {0, 0, 256, 256}, {200, 100, 50, 1}},
                                         FillCase{"NearlyOpaque", {0, 0, 256, 256}, {17, 255, 130, 254}},
                                         FillCase{"Opaque", {0, 0, 256, 256}, {90, 60, 30, 255}},
                                         FillCase{"Invisible", {0, 0, 256, 256}, {255, 255, 255, 0}},
                                         FillCase{"OddWidth", {3, 5, 7, 11}, {255, 0, 255, 77}},
                                         FillCase{"CrossingEdges", {-20, 250, 300, 40}, {10, 20, 30, 200}},
                                         FillCase{"OpaqueCrossingEdges", {-20, 250, 300, 40}, {10, 20, 30, 255}},
                                         FillCase{"Outside", {300, 0, 10, 10}, {10, 20, 30, 200}}),
                         CaseName());

// This format is also 32 bits wide but has red and blue swapped, so blending it as ARGB would mix
// up the channels. The fill must return false and leave the surface as it was; index 5 is pixel
// (1, 1), inside the requested area.
TEST(BlendFill, LeavesOtherPixelFormatsAlone)
{
    SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_NE(other, nullptr);
    SDL_FillRect(other, nullptr, 0x11223344);
    EXPECT_FALSE(BlendFill(*other, {0, 0, 4, 4}, {0, 0, 0, 128}));
    EXPECT_EQ(static_cast<Uint32*>(other->pixels)[5], 0x11223344u);
    SDL_FreeSurface(other);
}

TEST_F(RendererTest, DrawsThickPolylinesWithClosedCorners)
{
    // A closed square outline 4 units wide, 0.5 units thick.
    list.Add(0, LineDraw{{{-2, -2}, {2, -2}, {2, 2}, {-2, 2}}, 0.5f, ToColor(red), true});
    renderer.Draw(list);
    // The top edge runs along row 60 and is 10 pixels thick, so it reaches from 55 to 65. That is
    // why rows 54 and 53 are the ones checked below for the fade and its end.
    EXPECT_TRUE(Near(renderer.PixelAt(100, 60), red));  // top edge
    EXPECT_TRUE(Near(renderer.PixelAt(60, 100), red));  // the closing edge
    EXPECT_TRUE(Near(renderer.PixelAt(100, 100), black));
    // Past the half width a pixel fades the edge out, so slanted lines show no stairs.
    EXPECT_FALSE(Near(renderer.PixelAt(100, 54), black));
    EXPECT_FALSE(Near(renderer.PixelAt(100, 54), red));
    EXPECT_TRUE(Near(renderer.PixelAt(100, 53), black));
    // The outer tip of a corner is only covered when segments are joined.
    EXPECT_TRUE(Near(renderer.PixelAt(57, 57), red));
    // The corner checked above is at the last point, where the closing segment joins on. This one
    // is an ordinary corner inside the list, so both kinds of joint are covered.
    EXPECT_TRUE(Near(renderer.PixelAt(143, 143), red));
}

struct RepeatedCase {
    const char* name;
    // Drawn on top of the coloured bars and the translucent band, so each item carries an order
    // above -1.
    std::vector<DrawItem> items;
};

// Names the case in test listings (CTest reads them), instead of a byte dump.
void PrintTo(const RepeatedCase& c, std::ostream* out) { *out << c.name; }

class RendererRepeatedFrames : public RendererTest, public testing::WithParamInterface<RepeatedCase> {};

// What is drawn again as it was is drawn from what was kept of it the frame
// before (a line with an opaque core, a scaled text): the frames after must
// be the very pixels of the first, over a screen of many colours and alphas.
TEST_P(RendererRepeatedFrames, DrawTheSamePixelsFromWhatWasKept)
{
    const SDL_Color colours[] = {red, blue, green, magenta, {240, 240, 240, 255}, {20, 90, 60, 255}};
    // Six bars of 1.7 units span from -5.05 to 5.15, a little more than the ten units of the
    // screen, so no background shows between or beside them.
    for (int bar = 0; bar < 6; ++bar)
        list.Add(-2, Solid({-4.2f + 1.7f * bar, 0}, {1.7f, 10}, colours[bar]));
    list.Add(-1, Solid({0, 1}, {10, 4}, {255, 200, 0, 90}));
    list.items.insert(list.items.end(), GetParam().items.begin(), GetParam().items.end());
    // Draws a single frame and so has nothing kept from an earlier one. The fixture's renderer
    // then draws the same list three times, and each frame must match this one exactly, alpha
    // included.
    Renderer fresh(200, 200, RIMSHOT_RESOURCE_DIR);
    fresh.Draw(list);
    for (int frame = 1; frame <= 3; ++frame) {
        renderer.Draw(list);
        int differing = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) {
                SDL_Color a = renderer.PixelAt(x, y), b = fresh.PixelAt(x, y);
                differing += a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a;
            }
        EXPECT_EQ(differing, 0) << "frame " << frame;
    }
}

// Hairline is 0.2 pixels thick, too thin for an opaque core. ClosedLineAcrossTheEdges has points
// beyond 5 units, outside the screen. The texts sit at fractional positions and sizes, one tinted
// and slightly translucent, the other starting left of the screen.
INSTANTIATE_TEST_SUITE_P(
    Cases, RendererRepeatedFrames,
    testing::Values(
        RepeatedCase{"CurvedLine", {{0, LineDraw{{{-4.5f, -4}, {-4.4f, 2}, {-3, 3.6f}, {0, 4.2f}, {3, 3.6f}, {4.4f, 2}, {4.5f, -4}},
                                                 0.45f, ToColor({90, 200, 255, 255})}}}},
        RepeatedCase{"LineWithSharpCorners", {{0, LineDraw{{{-3, -3}, {3, -2.5f}, {-2.5f, -1.5f}, {3.2f, 3}}, 0.6f, ToColor(black)}}}},
        RepeatedCase{"ClosedLineAcrossTheEdges",
                     {{0, LineDraw{{{-6, -2}, {6, -2.3f}, {5.5f, 6}, {-5, 5.5f}}, 0.3f, ToColor(blue), true}}}},
        RepeatedCase{"Hairline", {{0, LineDraw{{{-4, 4}, {4, -4.3f}}, 0.01f, ToColor({255, 255, 255, 255})}}}},
        // SDL may take an upright quad for a rectangle and round its corners its own way.
        RepeatedCase{"UprightLineBetweenPixels", {{0, LineDraw{{{-2.305f, -4.61f}, {-2.305f, 4.61f}, {3.21f, 4.61f}}, 0.37f, ToColor(red)}}}},
        RepeatedCase{"TintedText", {{0, TextDraw{"Touch to Start", "lt", {0.13f, 0.4f}, 0.93f, TextAlign::Center,
                                                 ToColor({255, 224, 160, 230})}}}},
        RepeatedCase{"TextAcrossTheEdge",
                     {{0, TextDraw{"Challenges", "lt", {-5.3f, -3.3f}, 1.37f, TextAlign::Left, ToColor({255, 255, 255, 255})}}}}),
    CaseName());

struct ArcCase {
    const char* name;
    // Radii are in world units. Angles are in degrees, 0 pointing right and 90 up; a negative
    // sweep runs clockwise.
    float innerRadius, outerRadius, startAngle, sweep;
    // World angles (degrees) at which the middle of the ring is, or is not, filled.
    std::vector<float> filled, empty;
};

// Names the case in test listings (CTest reads them), instead of a byte dump.
void PrintTo(const ArcCase& c, std::ostream* out) { *out << c.name; }

class RendererArcs : public RendererTest, public testing::WithParamInterface<ArcCase> {
protected:
    // The pixel at this world angle and radius from the centre of the screen.
    SDL_Color At(float degrees, float radius)
    {
        // The standard functions take radians. The row is subtracted because pixel rows grow
        // downwards: 90 degrees at radius 3 is pixel (100, 40).
        float radians = degrees * static_cast<float>(M_PI) / 180;
        return renderer.PixelAt(static_cast<int>(std::lround(100 + 20 * radius * std::cos(radians))),
                                static_cast<int>(std::lround(100 - 20 * radius * std::sin(radians))));
    }
};

TEST_P(RendererArcs, FillsTheSectorOfTheRingOnly)
{
    const ArcCase& c = GetParam();
    list.Add(0, ArcDraw{{0, 0}, c.innerRadius, c.outerRadius, c.startAngle, c.sweep, ToColor(red)});
    renderer.Draw(list);
    // For radii 2 and 4 this is 3, a full unit (20 pixels) from either rim, so smoothed edges
    // cannot disturb the samples.
    float middle = (c.innerRadius + c.outerRadius) / 2;
    for (float degrees : c.filled)
        EXPECT_TRUE(Near(At(degrees, middle), red)) << degrees << " degrees";
    for (float degrees : c.empty)
        EXPECT_TRUE(Near(At(degrees, middle), black)) << degrees << " degrees";
    for (float degrees : {45.0f, 135.0f, 225.0f, 315.0f}) {
        EXPECT_TRUE(Near(At(degrees, c.outerRadius + 0.3f), black)) << "outside, " << degrees << " degrees";
        // A disc has no hole to look into, and an inner radius of 0 would give a negative radius
        // here.
        if (c.innerRadius > 0.5f) {
            EXPECT_TRUE(Near(At(degrees, c.innerRadius - 0.3f), black)) << "in the hole, " << degrees << " degrees";
        }
    }
}

// The quarter from 90 with sweep -90 ends at 0, so 80 and 10 are filled while 100 and 350, just
// past its ends, are empty. A sweep of -1000 is more than a whole turn and must give the full ring
// without gaps. A sweep of 0 draws nothing at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, RendererArcs,
    testing::Values(ArcCase{"QuarterClockwiseFromTheTop", 2, 4, 90, -90, {80, 45, 10}, {100, 135, 225, 315, 350}},
                    ArcCase{"ThreeQuartersCounterClockwise", 2, 4, 90, 270, {100, 135, 225, 315, 350}, {45, 80}},
                    ArcCase{"WholeRing", 2, 4, 90, 360, {0, 45, 135, 225, 315}, {}},
                    ArcCase{"SweepBeyondAWholeTurn", 2, 4, 0, -1000, {0, 45, 135, 225, 315}, {}},
                    ArcCase{"SliceOfADisc", 0, 3, 0, 90, {20, 70}, {110, 200, 290}},
                    ArcCase{"NothingLeft", 2, 4, 90, 0, {}, {0, 45, 90, 135, 225, 315}}),
    CaseName());

TEST_F(RendererTest, DrawsTextInItsColour)
{
    list.Add(0, TextDraw{"RIMSHOT", "lt", {0, 0}, 1.5f, TextAlign::Center, ToColor(red)});
    renderer.Draw(list);
    // The text is 1.5 units, or 30 pixels, high and centred on row 100, which gives rows 85 to
    // 115. Ink on both sides of column 100 shows that it is centred across as well.
    InkSpan span = InkOnRows(85, 115);
    ASSERT_GE(span.first, 0) << "no text drawn";
    EXPECT_LT(span.first, 100);
    EXPECT_GT(span.last, 100);
    EXPECT_LT(InkOnRows(0, 70).first, 0) << "text reaches far above its line";
    // Row 100 may cross gaps and smoothed edges between letters, so one pixel close to full red is
    // enough.
    bool reddish = false;
    for (int x = span.first; x <= span.last && !reddish; ++x)
        reddish = Near(renderer.PixelAt(x, 100), red, 30);
    EXPECT_TRUE(reddish);
}

struct AlignCase {
    const char* name;
    TextAlign align;
    // In world units; 0 sets no limit.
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
        // Letters rarely fill their advance to the last pixel, so up to 6 columns may stay blank
        // at the anchored edge.
        EXPECT_GE(span.last, c.right - 6);
    } else {
        EXPECT_LE(span.first, c.left + 6);
    }
}

// RightFitted allows 2 units, or 40 pixels, so its ink has to lie between 120 - 40 = 80 and the
// anchor at 120. The other two are bounded only by the anchor and the edge of the screen.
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
    // The 400 frames draw 400 different texts, so a cache that kept them all would hold twice this
    // bound. The check after it makes sure that recent texts are still kept and that the count is
    // not just always 0.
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
    // A PNG may load in another pixel layout, so it is converted before its words are read as
    // ARGB.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    ASSERT_NE(rgba, nullptr);
    Uint32 centre = static_cast<Uint32*>(rgba->pixels)[100 * rgba->pitch / 4 + 100];
    EXPECT_TRUE(Near({Uint8(centre >> 16), Uint8(centre >> 8), Uint8(centre), 255}, red));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    std::filesystem::remove(path);
    // A folder that does not exist must be reported through the return value.
    EXPECT_FALSE(renderer.SaveScreenshot("/nonexistent-folder/shot.png"));
}

// Each camera size, sound or not, is combined with positions, sizes and angles that are NaN or far
// beyond the range of an int. Inside the loop there is nothing to compare: getting through every
// Draw is the test. The sound frame afterwards shows that no bad value stayed behind in the
// renderer.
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
        // A single point has no segment to draw.
        broken.Add(0, LineDraw{{{1, 1}}, 1, ToColor(red), false});
        broken.Add(0, ArcDraw{{nan, 0}, 1, 2, 0, 90, ToColor(red)});
        broken.Add(0, ArcDraw{{0, 0}, nan, huge, nan, huge, ToColor(red)});
        // The outer radius is below the inner one, so there is no ring between them.
        broken.Add(0, ArcDraw{{0, 0}, 3, -1, 0, 90, ToColor(red)});
        broken.Add(0, ArcDraw{{huge, 0}, 1, 2, 0, 90, ToColor(red)});
        renderer.Draw(broken);
    }
    // And the next sound frame draws as ever.
    list.Add(0, Solid({0, 0}, {1, 1}, red));
    renderer.Draw(list);
    EXPECT_TRUE(Near(renderer.PixelAt(100, 100), red));
    EXPECT_TRUE(Near(renderer.PixelAt(0, 0), black));

    // A frame without any pixels cannot be set up. Drawing and presenting must still be harmless,
    // saving has to return false, and PixelAt answers with alpha 0.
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
        // The raster may be at most 8 pixels or 3.5 percent too large, whichever is more; the
        // percentage takes over from about 229 pixels. At 100 the limit is 108, at 1000 it is
        // 1035.
        EXPECT_LT(size, std::max(pixels + 8, pixels * 1.035f)) << pixels;
    }
    // Sizes a bobbing sprite passes through share one raster.
    EXPECT_EQ(TextureCache::RasterSize(97), TextureCache::RasterSize(103));
    // Sizes are capped at 4096 however large the request, so the rule that a raster is never
    // smaller than its target holds only up to there.
    EXPECT_EQ(TextureCache::RasterSize(100000), 4096);
}

} // namespace
