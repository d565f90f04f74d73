#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;

// The pictures of one renderer: SVG files under the resource folder,
// rasterized at the pixel size they are drawn at (rounded up to a few steps,
// so a bobbing or tweened sprite reuses its texture) and kept for the life of
// the renderer, which is the whole run of the game; scene loads keep them.
// Only when the textures outgrow a memory budget are the least recently used
// ones dropped. Owned by its Renderer and destroyed before it.
class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, std::string resourceDir);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The picture rasterized for about this size in pixels, or nullptr when
    // the file is missing or unreadable (logged once per name); the caller
    // draws a placeholder then.
    SDL_Texture* Get(const std::string& image, float widthPixels, float heightPixels);

    // True for a picture without transparent pixels (but for its outermost ones).
    bool IsOpaque(SDL_Texture* texture) const { return opaque.count(texture) != 0; }

    // The raster size used for a drawn size: whole steps that grow with the
    // size, so scaling is off by at most a few percent.
    static int RasterSize(float pixels);

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::int64_t pixels = 0;
        std::uint64_t lastUse = 0;
    };
    using Key = std::tuple<std::string, int, int>;
    struct SizeHistory {
        int width = 0;
        int height = 0;
    };

    SDL_Texture* Load(const std::string& image, int width, int height);
    void EvictOverBudget();

    SDL_Renderer* renderer;
    std::string folder;
    std::map<Key, Entry> entries;
    std::set<std::string> failed;
    std::set<SDL_Texture*> opaque;
    // The size each picture was last asked for, to tell steady sizes from tweens.
    std::map<std::string, SizeHistory> lastSizes;
    std::int64_t totalPixels = 0;
    std::uint64_t useCount = 0;
};
