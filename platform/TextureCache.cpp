#include "platform/TextureCache.h"

#include "engine/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <cmath>
#include <string_view>

namespace {
// About 128 MB of RGBA textures.
constexpr std::int64_t pixelBudget = 32 * 1024 * 1024;
// Larger pictures are rasterized at this size and stretched: phones refuse
// bigger textures, and a runaway scale must not rasterize gigapixels.
constexpr int largestRaster = 4096;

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

TextureCache::TextureCache(SDL_Renderer* target, std::string resourceDir)
    : renderer(target), folder(std::move(resourceDir))
{
}

TextureCache::~TextureCache()
{
    for (auto& [key, entry] : entries)
        SDL_DestroyTexture(entry.texture);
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
        std::int64_t pixels = std::int64_t(std::get<1>(key)) * std::get<2>(key);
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
    std::size_t length = 0;
    char* data = static_cast<char*>(SDL_LoadFile(path.c_str(), &length));
    std::string problem = data ? "" : "missing";
    SDL_Surface* surface = nullptr;
    // SDL_image leaks a little on text without any SVG element, so such a
    // file is turned away here.
    if (data && std::string_view(data, length).find("<svg") == std::string_view::npos) {
        problem = "not an SVG picture";
    } else if (data) {
        SDL_RWops* source = SDL_RWFromConstMem(data, static_cast<int>(length));
        surface = IMG_LoadSizedSVG_RW(source, width, height);
        SDL_RWclose(source);
    }
    SDL_free(data);
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
    if (texture && HasOpaqueInside(*surface))
        opaque.insert(texture);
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
        auto oldest = std::min_element(entries.begin(), entries.end(),
                                       [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
        totalPixels -= oldest->second.pixels;
        opaque.erase(oldest->second.texture);
        SDL_DestroyTexture(oldest->second.texture);
        entries.erase(oldest);
    }
}
