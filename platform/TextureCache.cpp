#include "platform/TextureCache.h"

#include "engine/Log.h"
#include "platform/SmallFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>

namespace {
// About 128 MB of RGBA textures.
constexpr std::int64_t pixelBudget = 32 * 1024 * 1024;
// Larger pictures are rasterized at this size and stretched: phones refuse
// bigger textures, and a runaway scale must not rasterize gigapixels.
constexpr int largestRaster = 4096;
// Far above any picture of the game, which are a few kilobytes each.
constexpr std::size_t largestPicture = 16u << 20;
// Prepared copies: enough for every turned or scaled picture of a board at
// rest and a few angles of a moving one, in a few megabytes. A larger one is
// drawn directly each time.
constexpr std::int64_t preparedPixelBudget = 4 * 1024 * 1024;
constexpr std::int64_t largestPrepared = 1024 * 1024;

// The entry of a cache map that has waited longest since it was last used.
template <typename Map>
auto LeastRecentlyUsed(Map& entries)
{
    return std::min_element(entries.begin(), entries.end(),
                            [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
}

// Opaque but for the outermost pixels, which an SVG scaled to a size of not
// quite its own shape leaves partly covered: such a picture copies without
// blending, and those edge pixels show as the colour they have.
bool HasOpaqueInside(SDL_Surface& surface)
{
    if (!surface.format->Amask)
        return true;
    if (SDL_LockSurface(&surface) != 0)
        return false;
    bool opaque = true;
    for (int y = 1; y < surface.h - 1 && opaque; ++y) {
        auto* row = reinterpret_cast<const Uint8*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch;
        for (int x = 1; x < surface.w - 1 && opaque; ++x) {
            Uint32 pixel = 0;
            std::memcpy(&pixel, row + x * surface.format->BytesPerPixel, surface.format->BytesPerPixel);
            opaque = (pixel & surface.format->Amask) == surface.format->Amask;
        }
    }
    SDL_UnlockSurface(&surface);
    return opaque;
}
} // namespace

TextureCache::TextureCache(SDL_Renderer* target, std::string resourceDir, bool keepOpaquePixels)
    : renderer(target), folder(std::move(resourceDir)), keepsOpaquePixels(keepOpaquePixels)
{
}

TextureCache::~TextureCache()
{
    for (auto& [key, entry] : prepared)
        SDL_DestroyTexture(entry.copy.texture);
    for (auto& [texture, pixels] : opaque)
        SDL_FreeSurface(pixels);
    for (auto& [key, entry] : entries)
        SDL_DestroyTexture(entry.texture);
}

SDL_Surface* TextureCache::OpaquePixels(SDL_Texture* texture) const
{
    auto found = opaque.find(texture);
    return found == opaque.end() ? nullptr : found->second;
}

int TextureCache::RasterSize(float pixels)
{
    int size = std::clamp(static_cast<int>(std::ceil(pixels)), 1, largestRaster);
    // Steps of 8 px up to 512 px, then 16 px up to 1024 px and so on: large
    // pictures come out at most about 3 % too big.
    int step = 8;
    while (step * 64 < size)
        step *= 2;
    return std::min((size + step - 1) / step * step, largestRaster);
}

SDL_Texture* TextureCache::Get(const std::string& image, float widthPixels, float heightPixels)
{
    if (failed.count(image))
        return nullptr;
    // A picture drawn at the same size frame after frame gets a raster of
    // exactly that size, which copies without scaling; one whose size keeps
    // changing (a tween) shares the stepped rasters instead of re-rasterizing.
    int exactWidth = std::clamp(static_cast<int>(std::lround(widthPixels)), 1, largestRaster);
    int exactHeight = std::clamp(static_cast<int>(std::lround(heightPixels)), 1, largestRaster);
    Key exact{image, exactWidth, exactHeight};
    SizeHistory& history = lastSizes[image];
    bool steady = history.width == exactWidth && history.height == exactHeight;
    history = {exactWidth, exactHeight};
    auto found = entries.find(exact);
    if (found == entries.end() && !steady)
        found = entries.find(Key{image, RasterSize(widthPixels), RasterSize(heightPixels)});
    if (found == entries.end()) {
        Key key = steady ? exact : Key{image, RasterSize(widthPixels), RasterSize(heightPixels)};
        SDL_Texture* texture = Load(image, std::get<1>(key), std::get<2>(key));
        if (!texture)
            return nullptr;
        std::int64_t pixels = std::int64_t(std::get<1>(key)) * std::get<2>(key) * (OpaquePixels(texture) ? 2 : 1);
        found = entries.emplace(key, Entry{texture, pixels, 0}).first;
        totalPixels += pixels;
    }
    found->second.lastUse = ++useCount;
    EvictOverBudget();
    return found->second.texture;
}

SDL_Texture* TextureCache::Load(const std::string& image, int width, int height)
{
    std::string path = folder + "/" + image;
    // Read with bounds: a folder in a picture's place would otherwise be read
    // as a file of absurd size.
    std::string problem;
    std::optional<std::string> data = ReadSmallFile(path, largestPicture, problem);
    SDL_Surface* surface = nullptr;
    // SDL_image leaks a little on text without any SVG element, so such a
    // file is turned away here.
    if (data && data->find("<svg") == std::string::npos) {
        problem = "not an SVG picture";
    } else if (data) {
        SDL_RWops* source = SDL_RWFromConstMem(data->data(), static_cast<int>(data->size()));
        surface = IMG_LoadSizedSVG_RW(source, width, height);
        SDL_RWclose(source);
    }
    // Opaque pictures are copied without blending, and in the screen's pixel
    // format such a copy is a copy of rows rather than a conversion of every
    // pixel. Pictures that blend keep SDL_image's format: SDL blends ARGB onto
    // ARGB with another rounding, which would shift antialiased edges by a
    // level or two.
    bool isOpaque = surface && HasOpaqueInside(*surface);
    if (isOpaque) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        surface = converted;
    }
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
    if (texture && isOpaque) {
        if (keepsOpaquePixels)
            SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
        opaque[texture] = keepsOpaquePixels ? std::exchange(surface, nullptr) : nullptr;
    }
    SDL_FreeSurface(surface);
    if (!texture) {
        failed.insert(image);
        Log::Warning("cannot draw the picture " + path + " (" + (problem.empty() ? SDL_GetError() : problem) +
                     "); showing a placeholder");
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Rasters are a little larger than drawn; linear filtering hides the step.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

void TextureCache::EvictOverBudget()
{
    // Never the texture just handed out: it is the one most recently used.
    while (totalPixels > pixelBudget && entries.size() > 1) {
        auto oldest = LeastRecentlyUsed(entries);
        totalPixels -= oldest->second.pixels;
        SDL_FreeSurface(OpaquePixels(oldest->second.texture));
        opaque.erase(oldest->second.texture);
        ForgetPrepared(oldest->second.texture);
        SDL_DestroyTexture(oldest->second.texture);
        entries.erase(oldest);
    }
}

TextureCache::Prepared TextureCache::TurnedPicture(SDL_Texture* picture, SDL_FPoint size, double angle, SDL_RendererFlip flip)
{
    // Room for the turned picture around the rectangle, and the rectangle
    // itself inside the raster: SDL turns a rectangle that crosses the edge
    // of its target differently.
    double radians = angle * M_PI / 180;
    double turnedWidth = std::fabs(size.x * std::cos(radians)) + std::fabs(size.y * std::sin(radians));
    double turnedHeight = std::fabs(size.x * std::sin(radians)) + std::fabs(size.y * std::cos(radians));
    Prepared made;
    made.left = static_cast<int>(std::ceil(std::max(0.0, (turnedWidth - size.x) / 2))) + 2;
    made.top = static_cast<int>(std::ceil(std::max(0.0, (turnedHeight - size.y) / 2))) + 2;
    made.width = static_cast<int>(std::ceil(size.x)) + 2 * made.left;
    made.height = static_cast<int>(std::ceil(size.y)) + 2 * made.top;
    // SDL turns a picture drawn at its raster's size in the picture's own
    // format, and one it scales first in ARGB8888; the blend onto the screen
    // rounds differently for the two.
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    int rasterWidth = 0, rasterHeight = 0;
    SDL_QueryTexture(picture, &format, nullptr, &rasterWidth, &rasterHeight);
    if (rasterWidth != static_cast<int>(size.x) || rasterHeight != static_cast<int>(size.y))
        format = SDL_PIXELFORMAT_ARGB8888;
    SDL_FRect within{float(made.left), float(made.top), size.x, size.y};
    return Prepare({picture, size.x, size.y, angle, flip}, made, format, [&](SDL_Texture* source) {
        SDL_RenderCopyExF(renderer, source, nullptr, &within, angle, nullptr, flip);
    });
}

TextureCache::Prepared TextureCache::ScaledPicture(SDL_Texture* picture, int width, int height)
{
    SDL_Rect all{0, 0, width, height};
    // SDL scales an upright picture in the picture's own format.
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    SDL_QueryTexture(picture, &format, nullptr, nullptr, nullptr);
    return Prepare({picture, float(width), float(height), 0, -1}, Prepared{nullptr, 0, 0, width, height},
                   format, [&](SDL_Texture* source) { SDL_RenderCopy(renderer, source, nullptr, &all); });
}

TextureCache::Prepared TextureCache::Prepare(const PreparedKey& key, Prepared made, Uint32 format,
                                             const std::function<void(SDL_Texture*)>& draw)
{
    auto found = prepared.find(key);
    if (found != prepared.end()) {
        found->second.lastUse = ++useCount;
        return found->second.copy;
    }
    std::int64_t pixels = std::int64_t(made.width) * made.height;
    if (pixels > largestPrepared)
        return {};
    if (!wantedBefore.count(key)) {
        wantedNow.insert(key);
        return {};
    }
    SDL_Texture* picture = std::get<0>(key);
    made.texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, made.width, made.height);
    SDL_Texture* screen = SDL_GetRenderTarget(renderer);
    if (!made.texture || SDL_SetRenderTarget(renderer, made.texture) != 0) {
        SDL_DestroyTexture(made.texture);
        return {};
    }
    // Drawn onto transparent pixels without blending, the raster holds the
    // very pixels SDL would blend onto the screen.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(picture, 255, 255, 255);
    SDL_SetTextureAlphaMod(picture, 255);
    draw(picture);
    SDL_SetRenderTarget(renderer, screen);
    SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);

    std::int64_t kept = pixels;
    for (const auto& [otherKey, entry] : prepared)
        kept += std::int64_t(entry.copy.width) * entry.copy.height;
    while (kept > preparedPixelBudget && !prepared.empty()) {
        auto oldest = LeastRecentlyUsed(prepared);
        kept -= std::int64_t(oldest->second.copy.width) * oldest->second.copy.height;
        SDL_DestroyTexture(oldest->second.copy.texture);
        prepared.erase(oldest);
    }
    prepared.emplace(key, PreparedEntry{made, ++useCount});
    return made;
}

void TextureCache::EndFrame()
{
    wantedBefore = std::move(wantedNow);
    wantedNow.clear();
}

void TextureCache::ForgetPrepared(SDL_Texture* picture)
{
    auto unwanted = [picture](const PreparedKey& key) { return std::get<0>(key) == picture; };
    std::erase_if(wantedBefore, unwanted);
    std::erase_if(wantedNow, unwanted);
    for (auto it = prepared.begin(); it != prepared.end();) {
        if (std::get<0>(it->first) == picture) {
            SDL_DestroyTexture(it->second.copy.texture);
            it = prepared.erase(it);
        } else {
            ++it;
        }
    }
}
