#include "engine/Log.h"
#include "platform/Renderer.h"
#include "platform/TextureCache.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Pictures written into a folder of their own, and a 200x200 headless frame
// whose default camera gives 20 pixels per unit.
class TextureCacheTest : public testing::Test {
protected:
    TextureCacheTest() : folder(std::filesystem::temp_directory_path() / ("rimshot-cache-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(folder);
        // Opaque, with stripes and a soft circle that show any shift or scaling.
        Write("court.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100' viewBox='0 0 100 100'>"
                           "<rect width='100' height='100' fill='#204080'/><rect x='13' width='7' height='100' fill='#e0c020'/>"
                           "<circle cx='50' cy='55' r='31' fill='#30d060' fill-opacity='0.5'/>"
                           "<rect y='71' width='100' height='3' fill='#f0f0f0'/></svg>");
        Write("dot.svg", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'><circle cx='5' cy='5' r='4' fill='#ff8040'/></svg>");
        Log::ClearRecent();
    }
    ~TextureCacheTest() override { std::filesystem::remove_all(folder); }

    void Write(const std::string& name, const std::string& content) { std::ofstream(folder / name) << content; }

    static DrawList Frame(std::initializer_list<SpriteDraw> sprites)
    {
        DrawList list;
        for (const SpriteDraw& sprite : sprites)
            list.Add(0, sprite);
        return list;
    }

    std::filesystem::path folder;
};

TEST_F(TextureCacheTest, RasterizesEachPictureOnceAtTheSizeItIsDrawn)
{
    Renderer renderer(200, 200, folder.string());
    // The same picture twice at one size, the other at two sizes in one frame.
    DrawList list = Frame({{"court.svg", {-2, 0}, {3, 3}, 0, {}},
                           {"court.svg", {2, 0}, {3, 3}, 0, {}},
                           {"dot.svg", {0, 3}, {1, 1}, 0, {}},
                           {"dot.svg", {0, -3}, {1.5f, 1.5f}, 0, {}}});
    for (int frame = 0; frame < 4; ++frame)
        renderer.Draw(list);
    EXPECT_EQ(renderer.pictureCache().rasterCount(), 3u);
}

// A popup that shows a small copy of the backdrop (a store item's thumbnail)
// leaves the backdrop's raster as it was: rasterized again whole, it cost a
// level's end a long frame.
TEST_F(TextureCacheTest, KeepsABackdropBesideASmallCopyOfIt)
{
    Renderer renderer(200, 200, folder.string());
    SpriteDraw backdrop{"court.svg", {0, 0}, {30, 30}, 0, {}};
    renderer.Draw(Frame({backdrop}));
    for (SpriteDraw thumbnail :
         {SpriteDraw{"court.svg", {2, 2}, {1, 1}, 0, {}}, SpriteDraw{"court.svg", {-3, 2}, {1, 1}, 0, {}}}) {
        renderer.Draw(Frame({backdrop, thumbnail}));
        renderer.Draw(Frame({thumbnail, backdrop}));
    }
    EXPECT_EQ(renderer.pictureCache().rasterCount(), 2u);
    EXPECT_LT(renderer.pictureCache().keptBytes(), 300 * 300 * 4);
}

TEST_F(TextureCacheTest, AFramePrefetchedDrawsWithoutRasterizingAgain)
{
    DrawList list = Frame({{"court.svg", {0, 0}, {10, 10}, 0, {}}, {"dot.svg", {1, 2}, {2, 2}, 30, {}}});
    // A text twice, and one too faint to show, which is not rasterized.
    for (float x : {-2.0f, 2.0f})
        list.Add(1, TextDraw{"Rimshot", "lt", {x, -3}, 1, TextAlign::Center, {1, 1, 1, 1}});
    list.Add(1, TextDraw{"unseen", "lt", {0, 3}, 1, TextAlign::Center, {1, 1, 1, 0}});
    Renderer prefetched(200, 200, folder.string());
    prefetched.Prefetch(list, 200, 200);
    EXPECT_EQ(prefetched.pictureCache().rasterCount(), 2u);
    prefetched.Draw(list);
    EXPECT_EQ(prefetched.pictureCache().rasterCount(), 2u);
    EXPECT_EQ(prefetched.renderedTextCount(), 1u);

    Renderer plain(200, 200, folder.string());
    plain.Draw(list);
    int differing = 0;
    for (int y = 0; y < 200; y += 3)
        for (int x = 0; x < 200; x += 3) {
            SDL_Color a = prefetched.PixelAt(x, y), b = plain.PixelAt(x, y);
            differing += a.r != b.r || a.g != b.g || a.b != b.b;
        }
    EXPECT_EQ(differing, 0);
}

TEST_F(TextureCacheTest, DropsWhatIsNoLongerDrawnToStayInItsBudget)
{
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(screen);
    {
        // Room for one 100x100 picture.
        TextureCache cache(sdl, folder.string(), true, 100 * 100 * 4);
        std::vector<TextureCache::Wanted> both{{"court.svg", 100, 100}, {"dot.svg", 100, 100}};
        cache.Plan(both, 200, 200);
        // Both are drawn in this frame, so neither is dropped, budget or not.
        EXPECT_TRUE(cache.Get(both[0]));
        EXPECT_TRUE(cache.Get(both[1]));
        EXPECT_EQ(cache.keptBytes(), 2 * 100 * 100 * 4);
        cache.EndFrame();

        std::vector<TextureCache::Wanted> one{{"dot.svg", 100, 100}};
        cache.Plan(one, 200, 200);
        EXPECT_TRUE(cache.Get(one[0]));
        EXPECT_EQ(cache.keptBytes(), 100 * 100 * 4);
        EXPECT_EQ(cache.rasterCount(), 2u);
        cache.EndFrame();
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(screen);
}

// A picture the frame did not plan for, asked for over the budget, makes
// room by dropping an older one, never itself.
TEST_F(TextureCacheTest, APictureAskedForOverTheBudgetKeepsItsOwnRaster)
{
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(screen);
    {
        TextureCache cache(sdl, folder.string(), true, 100 * 100 * 4);
        std::vector<TextureCache::Wanted> court{{"court.svg", 100, 100}};
        cache.Plan(court, 200, 200);
        EXPECT_TRUE(cache.Get(court[0]));
        cache.EndFrame();

        cache.Plan({}, 200, 200);
        EXPECT_TRUE(cache.Get(TextureCache::Wanted{"dot.svg", 100, 100}));
        EXPECT_EQ(cache.keptBytes(), 100 * 100 * 4);
        cache.EndFrame();
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(screen);
}

// A backdrop far larger than the screen is rasterized only around the
// screen, gives the pixels of the whole raster there, and a camera shake of a
// few pixels keeps it.
TEST_F(TextureCacheTest, CutsABackdropToTheScreen)
{
    Renderer renderer(200, 200, folder.string());
    renderer.Draw(Frame({{"court.svg", {0, 0}, {30, 30}, 0, {}}}));
    EXPECT_LT(renderer.pictureCache().keptBytes(), 300 * 300 * 4);

    SDL_RWops* file = SDL_RWFromFile((folder / "court.svg").string().c_str(), "rb");
    SDL_Surface* whole = IMG_LoadSizedSVG_RW(file, 600, 600);
    SDL_RWclose(file);
    ASSERT_NE(whole, nullptr);
    int far = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            const Uint8* wanted = static_cast<const Uint8*>(whole->pixels) + (y + 200) * whole->pitch + (x + 200) * 4;
            SDL_Color drawn = renderer.PixelAt(x, y);
            far += std::abs(drawn.r - wanted[0]) > 1 || std::abs(drawn.g - wanted[1]) > 1 || std::abs(drawn.b - wanted[2]) > 1;
        }
    SDL_FreeSurface(whole);
    EXPECT_EQ(far, 0);

    for (float shake : {0.1f, -0.15f, 0.05f}) {
        DrawList moved = Frame({{"court.svg", {0, 0}, {30, 30}, 0, {}}});
        moved.cameraCenter = {shake, -shake};
        renderer.Draw(moved);
    }
    EXPECT_EQ(renderer.pictureCache().rasterCount(), 1u);
}

// A small picture sliding in from beyond the screen's edge is rasterized
// once, before it shows, and never cut to the part that shows; one far off
// the screen is not rasterized at all.
TEST_F(TextureCacheTest, ASmallPictureSlidingInIsRasterizedOnceAhead)
{
    Renderer renderer(200, 200, folder.string());
    for (float x = -7.6f; x < 0; x += 0.4f) {
        renderer.Draw(Frame({{"court.svg", {x, 0}, {3, 3}, 0, {}}, {"dot.svg", {-20, 0}, {3, 3}, 0, {}}}));
        EXPECT_EQ(renderer.pictureCache().rasterCount(), 1u) << "at " << x;
    }
}

// A picture as large as a backdrop is rasterized in bands on several
// workers: put together, they give the pixels of the raster made whole, with
// no row lost, doubled or shifted where the bands meet.
TEST_F(TextureCacheTest, ABandedRasterMatchesTheWholeOne)
{
    Renderer renderer(600, 600, folder.string());
    renderer.Draw(Frame({{"court.svg", {0, 0}, {10, 10}, 0, {}}}));
    EXPECT_EQ(renderer.pictureCache().rasterCount(), 1u);

    SDL_RWops* file = SDL_RWFromFile((folder / "court.svg").string().c_str(), "rb");
    SDL_Surface* whole = IMG_LoadSizedSVG_RW(file, 600, 600);
    SDL_RWclose(file);
    ASSERT_NE(whole, nullptr);
    int far = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 600; x += 7) {
            const Uint8* wanted = static_cast<const Uint8*>(whole->pixels) + y * whole->pitch + x * 4;
            SDL_Color drawn = renderer.PixelAt(x, y);
            far += std::abs(drawn.r - wanted[0]) > 1 || std::abs(drawn.g - wanted[1]) > 1 || std::abs(drawn.b - wanted[2]) > 1;
        }
    SDL_FreeSurface(whole);
    EXPECT_EQ(far, 0);
}

// Paging through the store, nine pictures a page on a phone's screen: every
// one of its pictures is rasterized once, and what is kept stays within the
// three screen-sized buffers a rendered frame may cost.
TEST(TextureCacheStore, PagingThroughEveryStorePictureStaysInBudget)
{
    std::vector<std::string> images;
    for (const auto& entry : std::filesystem::directory_iterator(RIMSHOT_RESOURCE_DIR "/art/store"))
        images.push_back("art/store/" + entry.path().filename().string());
    std::sort(images.begin(), images.end());
    ASSERT_EQ(images.size(), 99u);
    constexpr int width = 1080, height = 1920;
    constexpr std::int64_t threeScreens = 3LL * width * height * 4;
    Renderer renderer(width, height, RIMSHOT_RESOURCE_DIR);
    for (std::size_t first = 0; first < images.size(); first += 9) {
        DrawList page;
        for (std::size_t i = first; i < std::min(first + 9, images.size()); ++i) {
            Vec2 at{(static_cast<float>(i % 3) - 1) * 1.6f, (1 - static_cast<float>(i % 9 / 3)) * 1.6f};
            page.Add(0, SpriteDraw{images[i], at, {1.5f, 1.5f}, 0, {}});
        }
        renderer.Draw(page);
        EXPECT_LE(renderer.pictureCache().keptBytes(), threeScreens) << "after the page from " << images[first];
    }
    EXPECT_EQ(renderer.pictureCache().rasterCount(), images.size());
    EXPECT_FALSE(Log::Contains("placeholder"));
}

} // namespace
