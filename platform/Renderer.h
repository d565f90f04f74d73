#pragma once

#include "engine/DrawList.h"
#include "platform/FontLibrary.h"
#include "platform/LineRaster.h"
#include "platform/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <future>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

// Draws the frame's draw list with SDL's 2D renderer, either into the game
// window or headless into an offscreen surface (tests, the benchmark,
// screenshots without a display). The camera is orthographic: the draw
// list's camera centre is the screen centre and its orthographic size is half
// the screen height, with world y up and screen y down. Made by the
// application (or a test) and kept for the whole run; it owns its pictures,
// its fonts and the textures of recent texts.
class Renderer {
public:
    // Into a window opened later (Open): in software into the window's
    // surface, as headless, or accelerated where the window has no surface
    // of its own. The first frame's pictures can be rasterized (Prefetch)
    // while the window and its renderer are made.
    explicit Renderer(const std::string& resourceDir);
    // Headless, into a surface of this size; needs no video subsystem.
    Renderer(int width, int height, const std::string& resourceDir);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Makes the window's renderer; false when SDL could not (logged).
    bool Open(SDL_Window* target);
    // False when SDL could not make a renderer; drawing then does nothing.
    bool ok() const { return renderer != nullptr; }
    int width() const;
    int height() const;

    void Draw(const DrawList& list);
    // Starts rasterizing, on worker threads, the pictures and texts that
    // drawing this list on a screen of this size needs, so that the Draw of
    // the same list waits for them at most; needs no renderer yet. Until that
    // Draw (or Open), the font library is not to be used.
    void Prefetch(const DrawList& list, int width, int height);
    void Present();
    // Writes the frame last drawn as a PNG; in a window, call before Present.
    bool SaveScreenshot(const std::string& path);
    // One pixel of the frame last drawn, from the top-left corner.
    SDL_Color PixelAt(int x, int y);

    FontLibrary& fonts() { return fontLibrary; }
    const TextureCache& pictureCache() const { return *pictures; }
    // Texts with a texture at the moment; old ones are dropped after a while.
    std::size_t cachedTextCount() const { return texts.size(); }
    // Texts rasterized so far, prefetched ones included.
    std::size_t renderedTextCount() const { return renderedTexts; }

private:
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t lastFrame = 0;
    };
    using TextKey = std::tuple<std::string, std::string, int>;

    // Sorts the list's items by order and takes its camera for a screen of this size.
    void Arrange(const DrawList& list, int width, int height);
    // What the list's pictures on the screen are, for the texture cache to plan.
    void PlanPictures();
    // The picture of a sprite as drawn: false when it is not drawn at all,
    // or, with `beyond`, when it is farther off the screen than that many
    // screens.
    bool Place(const SpriteDraw& sprite, TextureCache::Wanted& wanted, SDL_FPoint& middle, float beyond = 0) const;
    bool CoversTheScreen(const SpriteDraw& sprite);
    void DrawSprite(const SpriteDraw& sprite);
    // Copies a prepared picture for a rectangle whose whole-pixel corner is
    // (x, y); false when there is none.
    bool DrawPrepared(const TextureCache::Prepared& copy, int x, int y, SDL_Color color);
    void DrawText(const TextDraw& text);
    // A line as drawn on the screen: its points without repeats, the half of
    // its width in pixels and its colour.
    struct LineShape {
        std::vector<SDL_FPoint> points;
        bool closed = false;
        float half = 0;
        SDL_Color color{};
        bool operator==(const LineShape& other) const
        {
            return closed == other.closed && half == other.half && color.r == other.color.r && color.g == other.color.g &&
                   color.b == other.color.b && color.a == other.color.a &&
                   std::equal(points.begin(), points.end(), other.points.begin(), other.points.end(),
                              [](SDL_FPoint a, SDL_FPoint b) { return a.x == b.x && a.y == b.y; });
        }
    };
    // A line with an opaque core drawn in the frame before, and what it lays
    // on the screen once it is drawn again (tried once, none for a line that
    // cannot be kept).
    struct KeptLine {
        LineShape shape;
        std::unique_ptr<LineRaster> raster;
        bool tried = false;
        std::uint64_t lastFrame = 0;
    };
    void DrawLine(const LineDraw& line);
    // What a line with an opaque core lays on the screen; none when that
    // cannot be kept (see LineRaster) or SDL could not make the layers.
    std::unique_ptr<LineRaster> RasterizeLine(const LineShape& shape);
    // The triangles of the strips of a line along these points, into
    // `vertices` and `indices`.
    void LineStrips(const LineShape& shape, const std::vector<SDL_FPoint>& along, std::initializer_list<int> strips);
    static std::vector<SDL_FPoint> EdgePieces(const LineShape& shape);
    void DrawArc(const ArcDraw& arc);
    // Fills the triangles of `vertices` and `indices`, all of one colour.
    void FillGeometry(SDL_Renderer* target, SDL_BlendMode mode);
    void FillQuad(const SDL_FPoint corners[4], SDL_Color color);
    const TextTexture& TextTextureFor(const TextDraw& text, int rasterHeight);
    void EvictOldTexts();
    // Takes the texts a Prefetch rendered, once they are done.
    void TakePrefetchedTexts();
    SDL_FPoint ToScreen(Vec2 world) const;
    SDL_Surface* ReadFrame();

    // The surface drawn into in software: headless, one of its own; in a
    // window, the window's surface (the window set) unless the renderer is
    // an accelerated one.
    SDL_Surface* offscreen = nullptr;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    // Drawing in software, where turned pictures are worth keeping.
    bool software = false;
    FontLibrary fontLibrary;
    std::unique_ptr<TextureCache> pictures;
    std::map<TextKey, TextTexture> texts;
    // Texts rendered for a prefetched frame, on a thread until taken, then
    // waiting for their textures.
    std::future<std::vector<std::pair<TextKey, SDL_Surface*>>> prefetchedTexts;
    std::map<TextKey, SDL_Surface*> textSurfaces;
    std::size_t renderedTexts = 0;
    std::uint64_t frame = 0;
    // The items of the list being drawn, in order, and the triangles of a
    // line or arc: kept to spare allocations every frame.
    std::vector<const DrawItem*> ordered;
    std::vector<TextureCache::Wanted> planned;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<KeptLine> keptLines;
    // The screen and camera of the list being drawn.
    int screenWidth = 0;
    int screenHeight = 0;
    Vec2 cameraCenter;
    float pixelsPerUnit = 1;
};
