#include "platform/Renderer.h"

#include "engine/Log.h"
#include "platform/BlendFill.h"
#include "platform/LineRaster.h"
#include "platform/Threads.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <span>
#include <utility>
#include <vector>

namespace {

// A text not drawn for this many frames loses its texture, so counters and
// timers that change every frame leave only a short trail behind.
constexpr std::uint64_t textFramesKept = 120;
// Texts are rasterized at even pixel heights (a tweened text reuses its
// texture for two sizes) and at most this tall, then stretched.
constexpr int tallestTextRaster = 512;

int TextRasterHeight(float pixelHeight)
{
    return 2 * static_cast<int>(std::ceil(std::min(pixelHeight, float(tallestTextRaster)) / 2));
}

// Software blends a shape through a temporary surface of its bounding box;
// an opaque one has nothing to blend.
SDL_BlendMode FillMode(SDL_Color color) { return color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND; }

Uint8 Channel(float value) { return static_cast<Uint8>(std::lround(Clamp01(value) * 255)); }
SDL_Color ToSdl(Color color) { return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)}; }

void Tint(SDL_Texture* texture, SDL_Color color)
{
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
}

SDL_FPoint Offset(SDL_FPoint p, float dx, float dy) { return {p.x + dx, p.y + dy}; }

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Whether a text this many pixels tall leaves any mark on the screen.
bool Shows(const TextDraw& text, float pixelHeight)
{
    return !text.text.empty() && pixelHeight >= 1 && ToSdl(text.color).a != 0 && Finite(text.anchor);
}

// Software rendering turns a picture through a copy of its drawn size, so
// absurd sizes are refused rather than allocated.
constexpr float largestSprite = 16384;

// Pictures this far off the screen (in screens) are rasterized ahead, so
// that one sliding in (a basket, a popup) is ready when it shows.
constexpr float lookAhead = 0.25f;

// Pictures kept: three screens, which hold the backdrops of two levels, a
// popup's pictures and the rest of a frame, so that a level played again or
// the next one does not rasterize the board's pictures again (a screen and a
// half did, in a frame ten times too long), and what is no longer drawn
// makes room for what is.
std::int64_t PictureBudget(int width, int height)
{
    return std::max<std::int64_t>(8 * 1024 * 1024, std::int64_t(width) * height * 4 * 3);
}

} // namespace

Renderer::Renderer(const std::string& resourceDir) : pictures(std::make_unique<TextureCache>(nullptr, resourceDir)) {}

bool Renderer::Open(SDL_Window* target)
{
    // In software straight into the window's own surface, as headless runs
    // draw: SDL's accelerated renderer takes longer to make than all the rest
    // of the first frame, and its first draws longer than a software frame.
    // The surface must be the system's own, not one SDL keeps as a texture of
    // an accelerated renderer. A window without one (no native framebuffer)
    // gets an accelerated renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer = SDL_CreateRenderer(target, -1, SDL_RENDERER_SOFTWARE);
    std::string noSurface = renderer ? "" : SDL_GetError();
    if (renderer)
        window = target;
    else
        renderer = SDL_CreateRenderer(target, -1, SDL_RENDERER_ACCELERATED);
    // The texts of a prefetched frame are done before anything is logged:
    // the font library may have logged from its thread.
    TakePrefetchedTexts();
    if (!noSurface.empty())
        Log::Info("the window has no surface of its own (" + noSurface + "); drawing with an accelerated renderer");
    if (!renderer)
        Log::Error(std::string("cannot draw into the window: ") + SDL_GetError());
    else
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    software = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    pictures->Attach(renderer, surface != nullptr,
                     surface ? surface->format->format : Uint32{SDL_PIXELFORMAT_ARGB8888});
    return renderer != nullptr;
}

Renderer::Renderer(int width, int height, const std::string& resourceDir)
{
    if (width > 0 && height > 0)
        offscreen = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (offscreen)
        renderer = SDL_CreateSoftwareRenderer(offscreen);
    if (!renderer)
        Log::Error("cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
                   " offscreen renderer: " + SDL_GetError());
    else
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    software = renderer != nullptr;
    pictures = std::make_unique<TextureCache>(renderer, resourceDir, renderer != nullptr);
}

Renderer::~Renderer()
{
    TakePrefetchedTexts();
    for (auto& [key, surface] : textSurfaces)
        SDL_FreeSurface(surface);
    for (auto& [key, text] : texts)
        SDL_DestroyTexture(text.texture);
    pictures.reset();
    if (renderer)
        SDL_DestroyRenderer(renderer);
    // A window's surface is the window's.
    if (!window)
        SDL_FreeSurface(offscreen);
}

int Renderer::width() const
{
    int w = 0;
    if (renderer)
        SDL_GetRendererOutputSize(renderer, &w, nullptr);
    return w;
}

int Renderer::height() const
{
    int h = 0;
    if (renderer)
        SDL_GetRendererOutputSize(renderer, nullptr, &h);
    return h;
}

SDL_FPoint Renderer::ToScreen(Vec2 world) const
{
    return {(world.x - cameraCenter.x) * pixelsPerUnit + screenWidth * 0.5f,
            screenHeight * 0.5f - (world.y - cameraCenter.y) * pixelsPerUnit};
}

void Renderer::Arrange(const DrawList& list, int width, int height)
{
    screenWidth = width;
    screenHeight = height;
    cameraCenter = list.cameraCenter;
    // A camera with no size (or NaN) would put everything at infinity.
    pixelsPerUnit = screenHeight / (2 * (list.orthographicSize > 1e-3f ? list.orthographicSize : 1e-3f));

    // The engine hands over a sorted list, but a list built by hand may not be.
    ordered.clear();
    for (const DrawItem& item : list.items)
        ordered.push_back(&item);
    std::stable_sort(ordered.begin(), ordered.end(), [](const DrawItem* a, const DrawItem* b) { return a->order < b->order; });
}

void Renderer::PlanPictures()
{
    planned.clear();
    TextureCache::Wanted wanted;
    SDL_FPoint middle;
    for (const DrawItem* item : ordered)
        if (auto* sprite = std::get_if<SpriteDraw>(&item->shape);
            sprite && !sprite->image.empty() && Place(*sprite, wanted, middle, lookAhead))
            planned.push_back(wanted);
    pictures->SetByteBudget(PictureBudget(screenWidth, screenHeight));
    pictures->Plan(planned, screenWidth, screenHeight);
}

void Renderer::Prefetch(const DrawList& list, int width, int height)
{
    Arrange(list, width, height);
    PlanPictures();
    TakePrefetchedTexts();
    std::set<TextKey> wanted;
    for (const DrawItem* item : ordered)
        if (auto* text = std::get_if<TextDraw>(&item->shape); text && Shows(*text, text->height * pixelsPerUnit))
            wanted.emplace(text->text, text->font, TextRasterHeight(text->height * pixelsPerUnit));
    // The font library is this thread's alone until the texts are taken.
    prefetchedTexts = std::async(canStartThreads ? std::launch::async : std::launch::deferred, [this, wanted = std::move(wanted)] {
        std::vector<std::pair<TextKey, SDL_Surface*>> made;
        for (const TextKey& key : wanted)
            made.emplace_back(key, fontLibrary.Render(std::get<1>(key), std::get<0>(key), std::get<2>(key)));
        SDL_TLSCleanup(); // what SDL keeps for this thread, as for the picture workers
        return made;
    });
}

void Renderer::TakePrefetchedTexts()
{
    if (!prefetchedTexts.valid())
        return;
    for (auto& [key, surface] : prefetchedTexts.get()) {
        ++renderedTexts;
        if (!textSurfaces.emplace(key, surface).second)
            SDL_FreeSurface(surface);
    }
}

void Renderer::Draw(const DrawList& list)
{
    // First, before anything here might log while the font library does.
    TakePrefetchedTexts();
    if (!renderer)
        return;
    ++frame;
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    // A window's surface is made anew when the window's size changes.
    if (window)
        offscreen = SDL_GetWindowSurface(window);
    Arrange(list, width, height);
    PlanPictures();

    // Nothing under the topmost opaque backdrop over the whole screen shows (a
    // store screen over the board), and under one, clearing first is wasted work.
    std::size_t first = 0;
    for (std::size_t i = ordered.size(); i-- > 0;)
        if (const auto* backdrop = std::get_if<SpriteDraw>(&ordered[i]->shape);
            backdrop && CoversTheScreen(*backdrop)) {
            first = i;
            break;
        }
    const auto* backdrop = ordered.empty() ? nullptr : std::get_if<SpriteDraw>(&ordered[first]->shape);
    if (!backdrop || !CoversTheScreen(*backdrop)) {
        SDL_Color background = ToSdl(list.background);
        SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, 255);
        SDL_RenderClear(renderer);
    }
    for (const DrawItem* item : std::span(ordered).subspan(first)) {
        if (auto* sprite = std::get_if<SpriteDraw>(&item->shape))
            DrawSprite(*sprite);
        else if (auto* text = std::get_if<TextDraw>(&item->shape))
            DrawText(*text);
        else if (auto* line = std::get_if<LineDraw>(&item->shape))
            DrawLine(*line);
        else if (auto* arc = std::get_if<ArcDraw>(&item->shape))
            DrawArc(*arc);
    }
    pictures->EndFrame();
    EvictOldTexts();
    std::erase_if(keptLines, [this](const KeptLine& kept) { return kept.lastFrame != frame; });
    // Prefetched for this frame and not drawn in it after all.
    for (auto& [key, surface] : textSurfaces)
        SDL_FreeSurface(surface);
    textSurfaces.clear();
}

void Renderer::FillQuad(const SDL_FPoint corners[4], SDL_Color color)
{
    vertices.clear();
    for (int i = 0; i < 4; ++i)
        vertices.push_back({corners[i], color, {0, 0}});
    indices.assign({0, 1, 2, 0, 2, 3});
    FillGeometry(renderer, FillMode(color));
}

bool Renderer::Place(const SpriteDraw& sprite, TextureCache::Wanted& wanted, SDL_FPoint& middle, float beyond) const
{
    float w = std::fabs(sprite.size.x) * pixelsPerUnit;
    float h = std::fabs(sprite.size.y) * pixelsPerUnit;
    if (!(w >= 0.5f && h >= 0.5f && w <= largestSprite && h <= largestSprite) || ToSdl(sprite.color).a == 0 ||
        !Finite(sprite.center) || !std::isfinite(sprite.rotation))
        return false;
    // Off the screen whichever way it is turned.
    middle = ToScreen(sprite.center);
    float reach = std::hypot(w, h) / 2;
    auto outside = [&](float margin) {
        return middle.x + reach < -margin * screenWidth || middle.y + reach < -margin * screenHeight ||
               middle.x - reach > (1 + margin) * screenWidth || middle.y - reach > (1 + margin) * screenHeight;
    };
    if (outside(beyond))
        return false;
    wanted.ahead = outside(0);
    wanted.image = sprite.image;
    wanted.width = w;
    wanted.height = h;
    wanted.upright = sprite.rotation == 0 && sprite.size.x > 0 && sprite.size.y > 0;
    // Whole pixels let an upright picture of its raster's size copy without scaling.
    wanted.placed = {static_cast<int>(std::lround(middle.x - w / 2)), static_cast<int>(std::lround(middle.y - h / 2)),
                     static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
    return true;
}

bool Renderer::CoversTheScreen(const SpriteDraw& sprite)
{
    TextureCache::Wanted wanted;
    SDL_FPoint middle;
    if (sprite.rotation != 0 || sprite.color.a < 1 || !Place(sprite, wanted, middle))
        return false;
    float w = wanted.width, h = wanted.height;
    // A pixel of margin for the rounding of the drawn rectangle.
    if (middle.x - w / 2 > -1 || middle.y - h / 2 > -1 || middle.x + w / 2 < screenWidth + 1 ||
        middle.y + h / 2 < screenHeight + 1)
        return false;
    // A plain fill at full strength hides what is under it.
    if (sprite.image.empty())
        return true;
    TextureCache::Picture picture = pictures->Get(wanted);
    return picture && pictures->IsOpaque(picture.texture);
}

void Renderer::DrawSprite(const SpriteDraw& sprite)
{
    TextureCache::Wanted wanted;
    SDL_FPoint middle;
    if (!Place(sprite, wanted, middle))
        return;
    float w = wanted.width, h = wanted.height;
    SDL_Color color = ToSdl(sprite.color);
    TextureCache::Picture picture = sprite.image.empty() ? TextureCache::Picture{} : pictures->Get(wanted);
    SDL_Texture* texture = picture.texture;
    if (!texture) {
        if (!sprite.image.empty())
            color = {255, 0, 255, color.a};
        if (sprite.rotation == 0) {
            // An upright rectangle fills far faster than two triangles (a fading full-screen layer).
            SDL_FRect rectangle{middle.x - w / 2, middle.y - h / 2, w, h};
            if (offscreen) {
                // The whole pixels SDL_RenderFillRectF covers. What SDL may still
                // hold queued goes to the surface first.
                SDL_Rect area{static_cast<int>(rectangle.x), static_cast<int>(rectangle.y),
                              std::max(static_cast<int>(rectangle.w), 1), std::max(static_cast<int>(rectangle.h), 1)};
                SDL_RenderFlush(renderer);
                BlendFill(*offscreen, area, color);
                return;
            }
            SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
            SDL_RenderFillRectF(renderer, &rectangle);
            return;
        }
        Vec2 half = sprite.size * 0.5f;
        const Vec2 local[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
        SDL_FPoint corners[4];
        for (int i = 0; i < 4; ++i)
            corners[i] = ToScreen(sprite.center + Rotate(local[i], sprite.rotation));
        FillQuad(corners, color);
        return;
    }
    SDL_FRect target{middle.x - w / 2, middle.y - h / 2, w, h};
    // A negative size (a mirrored object) mirrors the picture.
    int flip = (sprite.size.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (sprite.size.y < 0 ? SDL_FLIP_VERTICAL : 0);
    // Blending an opaque picture drawn at full strength only costs time.
    bool blend = !pictures->IsOpaque(texture) || color.a < 255;
    if (sprite.rotation == 0 && flip == 0) {
        SDL_Rect placed = wanted.placed;
        // A picture cut to the screen is only that part of its raster.
        if (picture.part.w > 0)
            placed = {placed.x + picture.part.x, placed.y + picture.part.y, picture.part.w, picture.part.h};
        // Straight into the screen surface when nothing needs mixing: the
        // renderer's own copy of a full-screen backdrop takes twice as long.
        SDL_Surface* pixels = offscreen && !blend && color.r == 255 && color.g == 255 && color.b == 255
                                  ? pictures->OpaquePixels(texture)
                                  : nullptr;
        if (pixels && pixels->w == placed.w && pixels->h == placed.h) {
            SDL_RenderFlush(renderer);
            SDL_BlitSurface(pixels, nullptr, offscreen, &placed);
            return;
        }
        // A picture drawn at a size other than its raster's (a tween, a
        // shrinking trail) is scaled in software through temporary copies.
        int rasterWidth = 0, rasterHeight = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &rasterWidth, &rasterHeight);
        bool scaled = rasterWidth != placed.w || rasterHeight != placed.h;
        if (software && blend && scaled &&
            DrawPrepared(pictures->ScaledPicture(texture, placed.w, placed.h), placed.x, placed.y, color))
            return;
        Tint(texture, color);
        SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer, texture, nullptr, &placed);
        return;
    }
    // World angles turn counter-clockwise with y up; SDL turns clockwise with y down.
    double angle = -sprite.rotation;
    auto mirror = static_cast<SDL_RendererFlip>(flip);
    // Software turns a picture through two temporary copies each time; a
    // picture at rest is turned once and kept. SDL turns a rectangle that
    // crosses the screen's edge another way, so that one is drawn directly.
    bool inside = target.x >= 0 && target.y >= 0 && target.x + target.w <= screenWidth && target.y + target.h <= screenHeight;
    if (software && blend && inside &&
        DrawPrepared(pictures->TurnedPicture(texture, {target.w, target.h}, angle, mirror), static_cast<int>(target.x),
                     static_cast<int>(target.y), color))
        return;
    Tint(texture, color);
    SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_RenderCopyExF(renderer, texture, nullptr, &target, angle, nullptr, mirror);
}

bool Renderer::DrawPrepared(const TextureCache::Prepared& copy, int x, int y, SDL_Color color)
{
    if (!copy.texture)
        return false;
    Tint(copy.texture, color);
    SDL_Rect placed{x - copy.left, y - copy.top, copy.width, copy.height};
    SDL_RenderCopy(renderer, copy.texture, nullptr, &placed);
    return true;
}

const Renderer::TextTexture& Renderer::TextTextureFor(const TextDraw& text, int rasterHeight)
{
    TextKey key{text.text, text.font, rasterHeight};
    auto found = texts.find(key);
    if (found == texts.end()) {
        TextTexture made;
        // Drawn white and tinted when copied, so a fading or flashing text
        // keeps its texture.
        auto prefetched = textSurfaces.extract(key);
        if (!prefetched)
            ++renderedTexts;
        SDL_Surface* surface = prefetched ? prefetched.mapped() : fontLibrary.Render(text.font, text.text, rasterHeight);
        made.texture = surface ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
        if (made.texture) {
            made.width = surface->w;
            made.height = surface->h;
            SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeLinear);
        } else {
            Log::Warning("cannot draw the text \"" + text.text + "\" in " + text.font + ": " + SDL_GetError());
        }
        SDL_FreeSurface(surface);
        found = texts.emplace(key, made).first;
    }
    found->second.lastFrame = frame;
    return found->second;
}

void Renderer::DrawText(const TextDraw& text)
{
    float pixelHeight = text.height * pixelsPerUnit;
    SDL_Color color = ToSdl(text.color);
    if (!Shows(text, pixelHeight))
        return;
    int rasterHeight = TextRasterHeight(pixelHeight);
    const TextTexture& raster = TextTextureFor(text, rasterHeight);
    if (!raster.texture)
        return;

    float scale = pixelHeight / rasterHeight;
    float w = raster.width * scale;
    float h = raster.height * scale;
    float widest = text.maxWidth * pixelsPerUnit;
    if (text.maxWidth > 0 && w > widest) {
        h *= widest / w;
        w = widest;
    }
    SDL_FPoint anchor = ToScreen(text.anchor);
    float left = text.align == TextAlign::Left ? anchor.x : text.align == TextAlign::Center ? anchor.x - w / 2 : anchor.x - w;
    SDL_FRect target{left, anchor.y - h / 2, w, h};
    // The whole pixels SDL copies the text to: a text drawn at a size other
    // than its raster's, as most are, is scaled through temporary copies
    // every time, so in software the scaled text is kept.
    SDL_Rect placed{static_cast<int>(target.x), static_cast<int>(target.y), static_cast<int>(target.w),
                    static_cast<int>(target.h)};
    bool scaled = placed.w != raster.width || placed.h != raster.height;
    if (software && scaled && placed.w > 0 && placed.h > 0 &&
        DrawPrepared(pictures->ScaledPicture(raster.texture, placed.w, placed.h), placed.x, placed.y, color))
        return;
    // Making a copy leaves the texture unblended.
    SDL_SetTextureBlendMode(raster.texture, SDL_BLENDMODE_BLEND);
    Tint(raster.texture, color);
    SDL_RenderCopyF(renderer, raster.texture, nullptr, &target);
}

void Renderer::DrawLine(const LineDraw& line)
{
    SDL_Color color = ToSdl(line.color);
    LineShape shape;
    for (Vec2 world : line.points) {
        if (!Finite(world))
            continue;
        SDL_FPoint p = ToScreen(world);
        if (shape.points.empty() || std::hypot(p.x - shape.points.back().x, p.y - shape.points.back().y) > 1e-3f)
            shape.points.push_back(p);
    }
    shape.closed = line.closed && shape.points.size() > 2;
    if (shape.closed && std::hypot(shape.points.front().x - shape.points.back().x,
                                   shape.points.front().y - shape.points.back().y) <= 1e-3f)
        shape.points.pop_back();
    if (shape.points.size() < 2 || color.a == 0 || !std::isfinite(line.width))
        return;
    shape.half = std::clamp(line.width * pixelsPerUnit, 1.0f, largestSprite) / 2;
    shape.color = color;
    // A line with an opaque core drawn as it was in the frame before (the
    // rails) is drawn from what it laid on the screen then.
    if (software && offscreen && color.a == 255) {
        auto same = std::find_if(keptLines.begin(), keptLines.end(), [&](const KeptLine& kept) { return kept.shape == shape; });
        if (same != keptLines.end()) {
            same->lastFrame = frame;
            if (!std::exchange(same->tried, true))
                same->raster = RasterizeLine(shape);
            SDL_RenderFlush(renderer);
            if (same->raster && same->raster->DrawOnto(*offscreen))
                return;
        } else {
            keptLines.push_back({shape, nullptr, false, frame});
        }
    }
    // The core fills opaque when its colour is.
    LineStrips(shape, shape.points, {1});
    FillGeometry(renderer, FillMode(color));
    LineStrips(shape, EdgePieces(shape), {0, 2});
    FillGeometry(renderer, SDL_BLENDMODE_BLEND);
}

std::unique_ptr<LineRaster> Renderer::RasterizeLine(const LineShape& shape)
{
    // The layers are bands of the line's bounds, a few rows tall: layers of
    // the whole screen took longer to make than the line takes to fill.
    constexpr int bandRows = 128;
    // The band's renderer sees the whole screen moved to the band: SDL
    // moves the whole pixels it places a line's corners at, as it does the
    // rectangles it makes of upright quads, so each lands where it does on
    // the screen.
    struct Triangles {
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    LineStrips(shape, shape.points, {1});
    Triangles coreStrip{vertices, indices};
    LineStrips(shape, EdgePieces(shape), {0, 2});
    Triangles edgeStrips{vertices, indices};
    // The faded edges hold the core; SDL fills no pixel farther than one
    // from the corners it is given.
    float lowX = screenWidth, lowY = screenHeight, highX = 0, highY = 0;
    for (const SDL_Vertex& vertex : edgeStrips.vertices) {
        lowX = std::min(lowX, vertex.position.x);
        lowY = std::min(lowY, vertex.position.y);
        highX = std::max(highX, vertex.position.x);
        highY = std::max(highY, vertex.position.y);
    }
    auto raster = std::make_unique<LineRaster>(screenWidth, screenHeight);
    // Clamped before they are whole numbers: a line may reach far off the screen.
    auto within = [](float pixels, int limit) {
        return std::isnan(pixels) ? 0 : static_cast<int>(std::clamp(pixels, 0.0f, static_cast<float>(limit)));
    };
    int left = within(std::floor(lowX) - 2, screenWidth), right = within(std::ceil(highX) + 2, screenWidth);
    int top = within(std::floor(lowY) - 2, screenHeight), bottom = within(std::ceil(highY) + 2, screenHeight);
    if (left >= right || top >= bottom)
        return raster;
    int bandWidth = right - left;

    using Layer = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;
    using Fill = std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)>;
    Layer core(nullptr, SDL_FreeSurface), edges(nullptr, SDL_FreeSurface);
    Fill coreFill(nullptr, SDL_DestroyRenderer), edgeFill(nullptr, SDL_DestroyRenderer);
    for (auto [layer, fill] : {std::pair{&core, &coreFill}, std::pair{&edges, &edgeFill}}) {
        layer->reset(SDL_CreateRGBSurfaceWithFormat(0, bandWidth, bandRows, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!*layer)
            return nullptr;
        fill->reset(SDL_CreateSoftwareRenderer(layer->get()));
        if (!*fill)
            return nullptr;
    }
    // The quads that reach into the band, whole: SDL takes the two triangles
    // of an upright one as a rectangle.
    auto fill = [&](const Triangles& all, int bandTop, SDL_Renderer* target, SDL_BlendMode mode, bool counted) {
        vertices = all.vertices;
        if (counted)
            for (SDL_Vertex& vertex : vertices)
                vertex.color = {0, 0, 1, 255};
        indices.clear();
        for (auto quad = all.indices.begin(); all.indices.end() - quad >= 6; quad += 6) {
            auto [lowest, highest] = std::minmax_element(
                quad, quad + 6, [&](int a, int b) { return vertices[a].position.y < vertices[b].position.y; });
            if (vertices[*highest].position.y >= static_cast<float>(bandTop - 1) &&
                vertices[*lowest].position.y <= static_cast<float>(bandTop + bandRows + 1))
                indices.insert(indices.end(), quad, quad + 6);
        }
        SDL_Rect screen{-left, -bandTop, screenWidth, screenHeight};
        SDL_RenderSetViewport(target, &screen);
        if (!indices.empty())
            FillGeometry(target, mode);
    };
    for (int bandTop = top; bandTop < bottom; bandTop += bandRows) {
        // Where two edge triangles overlap, the screen shows both blended in
        // turn, which one layer cannot hold: with each triangle adding one to
        // the pixels it covers, such a line is found and drawn afresh every frame.
        SDL_FillRect(core.get(), nullptr, 0);
        fill(edgeStrips, bandTop, coreFill.get(), SDL_BLENDMODE_ADD, true);
        for (int y = 0; y < bandRows; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(core->pixels) +
                                                              static_cast<std::ptrdiff_t>(y) * core->pitch);
            if (std::any_of(row, row + bandWidth, [](Uint32 pixel) { return (pixel & 0xFF) > 1; }))
                return nullptr;
        }
        SDL_FillRect(core.get(), nullptr, 0);
        SDL_FillRect(edges.get(), nullptr, 0);
        fill(coreStrip, bandTop, coreFill.get(), SDL_BLENDMODE_NONE, false);
        fill(edgeStrips, bandTop, edgeFill.get(), SDL_BLENDMODE_NONE, false);
        raster->AddBand(*core, *edges, left, bandTop);
    }
    return raster;
}

// Each point gets a mitred offset from the normals of its two segments, so
// the quads of neighbouring segments meet without gaps or overlaps. Across
// the line a solid core is edged by a pixel fading out on either side, so
// slanted and curved lines show no stairs. Strips 0 and 2 are the faded
// edges, strip 1 the core.
void Renderer::LineStrips(const LineShape& shape, const std::vector<SDL_FPoint>& along, std::initializer_list<int> strips)
{
    float core = std::max(shape.half - 0.5f, 0.25f);
    float edge = shape.half + 0.5f;
    SDL_Color faded = shape.color;
    faded.a = 0;
    std::size_t count = along.size();
    std::size_t segments = shape.closed ? count : count - 1;
    auto normal = [&](std::size_t segment) {
        SDL_FPoint a = along[segment], b = along[(segment + 1) % count];
        float length = std::hypot(b.x - a.x, b.y - a.y);
        return SDL_FPoint{-(b.y - a.y) / length, (b.x - a.x) / length};
    };
    vertices.clear();
    for (std::size_t i = 0; i < count; ++i) {
        bool hasBefore = shape.closed || i > 0;
        bool hasAfter = shape.closed || i + 1 < count;
        SDL_FPoint after = normal(hasAfter ? i : i - 1);
        SDL_FPoint before = hasBefore ? normal((i + segments - 1) % segments) : after;
        SDL_FPoint miter{before.x + after.x, before.y + after.y};
        float length = std::hypot(miter.x, miter.y);
        // A line that turns right back has no miter; its end is squared off.
        if (length < 1e-3f)
            miter = after;
        else
            miter = {miter.x / length, miter.y / length};
        // Sharp corners would spike far out; their miter stops at twice the width.
        float stretch = 1 / std::max(miter.x * after.x + miter.y * after.y, 0.25f);
        for (auto [reach, shade] : {std::pair{edge, faded}, std::pair{core, shape.color}, std::pair{-core, shape.color},
                                    std::pair{-edge, faded}})
            vertices.push_back({Offset(along[i], miter.x * reach * stretch, miter.y * reach * stretch), shade, {0, 0}});
    }
    indices.clear();
    for (std::size_t s = 0; s < segments; ++s) {
        int a = static_cast<int>(4 * s), b = static_cast<int>(4 * ((s + 1) % count));
        for (int k : strips)
            indices.insert(indices.end(), {a + k, b + k, b + k + 1, a + k, b + k + 1, a + k + 1});
    }
}

// Software blends a triangle over its whole bounding box, so the faded edges
// are blended over short pieces of the line: a long slanted segment's box
// would be nearly the screen.
std::vector<SDL_FPoint> Renderer::EdgePieces(const LineShape& shape)
{
    constexpr float longestPiece = 48;
    const std::vector<SDL_FPoint>& points = shape.points;
    std::vector<SDL_FPoint> pieces;
    for (std::size_t i = 0; i < points.size(); ++i) {
        pieces.push_back(points[i]);
        if (i + 1 == points.size() && !shape.closed)
            break;
        SDL_FPoint a = points[i], b = points[(i + 1) % points.size()];
        int cuts = static_cast<int>(std::hypot(b.x - a.x, b.y - a.y) / longestPiece);
        for (int cut = 1; cut <= cuts; ++cut) {
            float t = static_cast<float>(cut) / static_cast<float>(cuts + 1);
            pieces.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        }
    }
    return pieces;
}

void Renderer::DrawArc(const ArcDraw& arc)
{
    SDL_Color color = ToSdl(arc.color);
    float inner = std::max(arc.innerRadius, 0.0f) * pixelsPerUnit;
    float outer = arc.outerRadius * pixelsPerUnit;
    float sweep = std::clamp(arc.sweep, -360.0f, 360.0f);
    if (color.a == 0 || !Finite(arc.center) || !std::isfinite(inner) || !std::isfinite(outer) || !(outer > inner) ||
        outer > largestSprite || !std::isfinite(arc.startAngle) || !(std::fabs(sweep) >= 1e-3f))
        return;
    SDL_FPoint middle = ToScreen(arc.center);
    if (middle.x + outer < 0 || middle.y + outer < 0 || middle.x - outer > screenWidth || middle.y - outer > screenHeight)
        return;

    // A step every few pixels along the outer edge keeps the curve smooth.
    constexpr float pixelsPerStep = 4;
    float length = std::fabs(sweep) * static_cast<float>(M_PI) / 180 * outer;
    int steps = std::clamp(static_cast<int>(std::ceil(length / pixelsPerStep)), 1, 1024);
    vertices.clear();
    for (int i = 0; i <= steps; ++i) {
        // World angles turn counter-clockwise with y up, so screen y flips.
        float radians = (arc.startAngle + sweep * static_cast<float>(i) / static_cast<float>(steps)) * static_cast<float>(M_PI) / 180;
        float x = std::cos(radians), y = -std::sin(radians);
        vertices.push_back({{middle.x + x * outer, middle.y + y * outer}, color, {0, 0}});
        vertices.push_back({{middle.x + x * inner, middle.y + y * inner}, color, {0, 0}});
    }
    indices.clear();
    for (int i = 0; i < steps; ++i) {
        int a = 2 * i, b = 2 * i + 2;
        indices.insert(indices.end(), {a, b, b + 1, a, b + 1, a + 1});
    }
    FillGeometry(renderer, FillMode(color));
}

void Renderer::FillGeometry(SDL_Renderer* target, SDL_BlendMode mode)
{
    SDL_SetRenderDrawBlendMode(target, mode);
    SDL_RenderGeometry(target, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
    SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_BLEND);
}

void Renderer::EvictOldTexts()
{
    for (auto it = texts.begin(); it != texts.end();) {
        if (it->second.lastFrame + textFramesKept < frame) {
            pictures->ForgetPrepared(it->second.texture);
            SDL_DestroyTexture(it->second.texture);
            it = texts.erase(it);
        } else {
            ++it;
        }
    }
}

void Renderer::Present()
{
    if (renderer)
        SDL_RenderPresent(renderer);
}

SDL_Surface* Renderer::ReadFrame()
{
    if (!renderer)
        return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width(), height(), 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) != 0) {
        SDL_FreeSurface(surface);
        surface = nullptr;
    }
    return surface;
}

bool Renderer::SaveScreenshot(const std::string& path)
{
    bool saved = false;
    if (offscreen && renderer) {
        // The frame is saved where it is, its bytes put in the order PNG
        // wants and back: a copy of a screen would cost more than the frame.
        SDL_RenderFlush(renderer);
        SDL_ConvertPixels(offscreen->w, offscreen->h, offscreen->format->format, offscreen->pixels, offscreen->pitch,
                          SDL_PIXELFORMAT_RGBA32, offscreen->pixels, offscreen->pitch);
        SDL_Surface* bytes = SDL_CreateRGBSurfaceWithFormatFrom(offscreen->pixels, offscreen->w, offscreen->h, 32,
                                                                offscreen->pitch, SDL_PIXELFORMAT_RGBA32);
        saved = bytes && IMG_SavePNG(bytes, path.c_str()) == 0;
        SDL_FreeSurface(bytes);
        SDL_ConvertPixels(offscreen->w, offscreen->h, SDL_PIXELFORMAT_RGBA32, offscreen->pixels, offscreen->pitch,
                          offscreen->format->format, offscreen->pixels, offscreen->pitch);
    } else {
        SDL_Surface* frameSurface = ReadFrame();
        saved = frameSurface && IMG_SavePNG(frameSurface, path.c_str()) == 0;
        SDL_FreeSurface(frameSurface);
    }
    if (!saved)
        Log::Warning("cannot save the screenshot " + path + ": " + SDL_GetError());
    return saved;
}

SDL_Color Renderer::PixelAt(int x, int y)
{
    Uint32 pixel = 0;
    SDL_Rect one{x, y, 1, 1};
    if (!renderer || x < 0 || y < 0 || x >= width() || y >= height() ||
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0)
        return {0, 0, 0, 0};
    return {Uint8(pixel >> 16), Uint8(pixel >> 8), Uint8(pixel), Uint8(pixel >> 24)};
}
