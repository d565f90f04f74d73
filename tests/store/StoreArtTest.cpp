// The store's and the board's pictures as the game's renderer draws them: no
// two items of a type alike at thumbnail size, no two of the board's
// backgrounds or bonus icons alike, and every ball and flipper easy to see on
// every background. With RIMSHOT_STORE_ART_SHEETS set to a folder, the sheets
// drawn for the measures are also saved there, to look at.

#include "engine/Log.h"
#include "platform/Renderer.h"
#include "scene/BoardLayout.h"
#include "store/StoreItems.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using L = BoardLayout;

// Smallest mean difference (0-255 per channel) between two thumbnails of one type.
constexpr double thumbnailThreshold = 12;
// Smallest WCAG contrast ratio between a ball and a background.
constexpr double contrastThreshold = 3;

// The background as the board draws it, centred on the camera.
constexpr Vec2 backgroundSize{8.6f, 14};

std::vector<std::string> StorePictures(ItemType type, int count)
{
    std::vector<std::string> names;
    for (int n = 0; n < count; ++n)
        names.push_back(StoreItems::ImagePath(type, n));
    return names;
}

template <typename... More>
std::vector<std::string> Joined(std::vector<std::string> names, const More&... more)
{
    (names.insert(names.end(), more.begin(), more.end()), ...);
    return names;
}

struct Look {
    const char* kind;
    std::vector<std::string> pictures;
    // The thumbnail's size in pixels.
    int width, height;
    // What the game draws over each picture (a ball's light), if anything.
    std::vector<std::string> overlays = {};

    int count() const { return int(pictures.size()); }
};

const std::vector<std::string> storeBalls = StorePictures(ItemType::ball, StoreItems::noOfBallItems);
const std::vector<std::string> storeFlippers = StorePictures(ItemType::flipper, StoreItems::noOfFlipperItems);
const std::vector<std::string> storeBackgrounds = StorePictures(ItemType::background, StoreItems::noOfBackgroundItems);
// The five a level draws from, then the boss level's.
const std::vector<std::string> boardBackgrounds{"art/background_hardwood.svg", "art/background_street.svg",
                                                "art/background_night.svg",    "art/background_court.svg",
                                                "art/background_ocean.svg",    "art/background_boss.svg"};
// Never seen side by side, so only their contrast is measured.
const std::vector<std::string> challengeBackgrounds{
    "art/background_challenge_timed.svg", "art/background_challenge_shootout.svg", "art/background_challenge_star.svg"};

std::vector<std::string> BallShines()
{
    std::vector<std::string> names;
    for (int n = 0; n < StoreItems::noOfBallItems; ++n)
        names.push_back(StoreItems::BallShineImagePath(n));
    return names;
}

const std::vector<std::string> ballShines = BallShines();
const Look balls{"ball", storeBalls, 48, 48, ballShines};
const Look flippers{"flipper", storeFlippers, 120, 30};
const Look backgrounds{"background", storeBackgrounds, 54, 88};
const Look boardThumbnails{"board background", boardBackgrounds, 54, 88};
// As small as the bonus timer shows them.
const Look bonusIcons{"bonus icon", {"art/bonus_double.svg", "art/bonus_enlarge.svg", "art/bonus_nofail.svg"}, 40, 40};

struct Rgb {
    double r = 0, g = 0, b = 0;
};

double Luminance(Rgb c)
{
    auto linear = [](double v) {
        v /= 255;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double Contrast(Rgb a, Rgb b)
{
    double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// One frame of the game's headless renderer with a pixel to a world unit,
// holding the pictures of one type in a grid of nine to a row (a store page),
// read back whole once drawn.
class Sheet {
public:
    Sheet(const Look& pictures, int width, int height, Color backdrop)
        : look(pictures), cellWidth(width), cellHeight(height),
          renderer(columns * width, (pictures.count() + columns - 1) / columns * height, RIMSHOT_RESOURCE_DIR)
    {
        DrawList list;
        list.background = backdrop;
        list.cameraCenter = {renderer.width() / 2.0f, renderer.height() / 2.0f};
        list.orthographicSize = renderer.height() / 2.0f;
        for (int n = 0; n < look.count(); ++n) {
            SDL_Rect cell = Cell(n);
            Vec2 center{cell.x + cell.w / 2.0f, renderer.height() - (cell.y + cell.h / 2.0f)};
            list.Add(0, SpriteDraw{look.pictures[n], center, {float(cell.w), float(cell.h)}, 0, {}});
            if (!look.overlays.empty())
                list.Add(1, SpriteDraw{look.overlays[n], center, {float(cell.w), float(cell.h)}, 0, {}});
        }
        renderer.Draw(list);
        Read();
    }
    ~Sheet() { SDL_FreeSurface(pixels); }
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;

    // Where item n is drawn: its cell, less a margin.
    SDL_Rect Cell(int n) const
    {
        return {n % columns * cellWidth + (cellWidth - look.width) / 2,
                n / columns * cellHeight + (cellHeight - look.height) / 2, look.width, look.height};
    }

    bool ok() const { return pixels != nullptr; }

    SDL_Color At(int x, int y) const
    {
        Uint32 pixel = static_cast<const Uint32*>(pixels->pixels)[y * pixels->pitch / 4 + x];
        return {Uint8(pixel >> 16), Uint8(pixel >> 8), Uint8(pixel), 255};
    }

    void SaveAs(const std::string& name)
    {
        if (const char* folder = std::getenv("RIMSHOT_STORE_ART_SHEETS"))
            renderer.SaveScreenshot(std::string(folder) + "/" + name + ".png");
    }

private:
    static constexpr int columns = 9;

    // The renderer hands its frame out as a PNG, the one whole-frame read it has.
    void Read()
    {
        std::filesystem::path file =
            std::filesystem::temp_directory_path() / ("rimshot-store-art-" + std::to_string(::getpid()) + ".png");
        ASSERT_TRUE(renderer.SaveScreenshot(file.string()));
        SDL_Surface* loaded = IMG_Load(file.string().c_str());
        std::filesystem::remove(file);
        ASSERT_NE(loaded, nullptr);
        pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(pixels, nullptr);
    }

    const Look& look;
    int cellWidth, cellHeight;
    Renderer renderer;
    SDL_Surface* pixels = nullptr;
};

double Difference(const Sheet& sheet, int a, int b)
{
    SDL_Rect first = sheet.Cell(a), second = sheet.Cell(b);
    double sum = 0;
    for (int y = 0; y < first.h; ++y)
        for (int x = 0; x < first.w; ++x) {
            SDL_Color p = sheet.At(first.x + x, first.y + y), q = sheet.At(second.x + x, second.y + y);
            sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
        }
    return sum / (3.0 * first.w * first.h);
}

// The mean colour of the pixels a picture covers: those that come out the
// same on a black and on a white backdrop.
Rgb CoveredMean(const Sheet& onBlack, const Sheet& onWhite, int n)
{
    SDL_Rect cell = onBlack.Cell(n);
    Rgb sum;
    int count = 0;
    for (int y = cell.y; y < cell.y + cell.h; ++y)
        for (int x = cell.x; x < cell.x + cell.w; ++x) {
            SDL_Color p = onBlack.At(x, y), q = onWhite.At(x, y);
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 12)
                continue;
            sum.r += p.r, sum.g += p.g, sum.b += p.b;
            ++count;
        }
    return count ? Rgb{sum.r / count, sum.g / count, sum.b / count} : Rgb{};
}

// The mean colour of the part of a background inside a rectangle of the
// board's world (lower left and upper right corners).
Rgb AreaMean(const Sheet& sheet, int n, Vec2 low, Vec2 high)
{
    SDL_Rect cell = sheet.Cell(n);
    auto column = [&](float x) { return cell.x + int(std::lround((x / backgroundSize.x + 0.5f) * cell.w)); };
    auto row = [&](float y) { return cell.y + int(std::lround((0.5f - y / backgroundSize.y) * cell.h)); };
    Rgb sum;
    int count = 0;
    for (int y = row(high.y); y < row(low.y); ++y)
        for (int x = column(low.x); x < column(high.x); ++x) {
            SDL_Color p = sheet.At(x, y);
            sum.r += p.r, sum.g += p.g, sum.b += p.b;
            ++count;
        }
    return {sum.r / count, sum.g / count, sum.b / count};
}

const Color black{0, 0, 0, 1};
const Color white{1, 1, 1, 1};

class StoreArt : public testing::Test {
protected:
    void SetUp() override { Log::ClearRecent(); }
    void TearDown() override { EXPECT_FALSE(Log::Contains("placeholder")) << "an item picture is missing or broken"; }
};

TEST_F(StoreArt, NoTwoThumbnailsOfATypeLookAlike)
{
    for (const Look* look : {&balls, &flippers, &backgrounds, &boardThumbnails, &bonusIcons}) {
        Sheet sheet(*look, look->width + 8, look->height + 8, black);
        ASSERT_TRUE(sheet.ok());
        sheet.SaveAs(std::string(look->kind) + "s");
        double smallest = 1e9;
        int first = 0, second = 0;
        for (int a = 0; a < look->count(); ++a)
            for (int b = a + 1; b < look->count(); ++b)
                if (double d = Difference(sheet, a, b); d < smallest)
                    smallest = d, first = a, second = b;
        const std::string& one = look->pictures[first];
        const std::string& other = look->pictures[second];
        std::cout << look->kind << " thumbnails (" << look->width << "x" << look->height
                  << "): smallest difference " << smallest << " between " << one << " and " << other << "\n";
        EXPECT_GE(smallest, thumbnailThreshold) << one << " and " << other;
    }
}

// Balls, with their light, are measured against the board where they fly:
// between the walls, from the flippers up to the ceiling; flippers against the
// board around them. The board's own backgrounds go with the store's.
TEST_F(StoreArt, BallsAndFlippersStandOutOnEveryBackground)
{
    // The backgrounds at ten pixels to a world unit.
    const Look board{"background", Joined(storeBackgrounds, boardBackgrounds, challengeBackgrounds), 86, 140};
    Sheet boards(board, board.width, board.height, black);
    ASSERT_TRUE(boards.ok());
    boards.SaveAs("boards");
    struct Piece {
        Look look;
        Vec2 low, high;
    };
    const Piece pieces[] = {
        {balls, {-L::wallX, L::flipperPivot.y}, {L::wallX, L::ceilingY}},
        {flippers,
         {-L::flipperPivot.x - 0.3f, L::flipperPivot.y - 0.9f},
         {L::flipperPivot.x + 0.3f, L::flipperPivot.y + 0.9f}},
    };
    for (const Piece& piece : pieces) {
        Sheet onBlack(piece.look, piece.look.width, piece.look.height, black);
        Sheet onWhite(piece.look, piece.look.width, piece.look.height, white);
        ASSERT_TRUE(onBlack.ok() && onWhite.ok());
        double smallest = 1e9;
        int worstItem = 0, worstBackground = 0;
        for (int n = 0; n < piece.look.count(); ++n) {
            Rgb item = CoveredMean(onBlack, onWhite, n);
            for (int b = 0; b < board.count(); ++b)
                if (double c = Contrast(item, AreaMean(boards, b, piece.low, piece.high)); c < smallest)
                    smallest = c, worstItem = n, worstBackground = b;
        }
        const std::string& item = piece.look.pictures[worstItem];
        const std::string& background = board.pictures[worstBackground];
        std::cout << piece.look.kind << "s on backgrounds: smallest contrast " << smallest << ":1, " << item << " on "
                  << background << "\n";
        EXPECT_GE(smallest, contrastThreshold) << item << " on " << background;
    }
}

} // namespace
