#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>

// The pictures of one renderer: SVG files under the resource folder,
// rasterized at the pixel size they are drawn at (rounded up to a few steps,
// so a bobbing or tweened sprite reuses its texture) and kept for the life of
// the renderer, which is the whole run of the game; scene loads keep them.
// Only when the textures outgrow a memory budget are the least recently used
// ones dropped. Owned by its Renderer and destroyed before it.
//
// For a renderer that draws in software it also keeps what software is slow
// to redo every frame: turned, mirrored and scaled copies of pictures, and
// the pixels of opaque pictures for plain copies into the screen surface.
class TextureCache {
public:
    // With `keepOpaquePixels`, opaque pictures also keep a surface of their pixels.
    TextureCache(SDL_Renderer* renderer, std::string resourceDir, bool keepOpaquePixels = false);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The picture rasterized for about this size in pixels, or nullptr when
    // the file is missing or unreadable (logged once per name); the caller
    // draws a placeholder then.
    SDL_Texture* Get(const std::string& image, float widthPixels, float heightPixels);

    // True for a picture without transparent pixels (but for its outermost ones).
    bool IsOpaque(SDL_Texture* texture) const { return opaque.count(texture) != 0; }
    // The pixels of an opaque picture (in the screen's ARGB8888 format), when kept.
    SDL_Surface* OpaquePixels(SDL_Texture* texture) const;

    // A copy of a picture, made once and kept, that software draws faster:
    // copied unscaled and blended, its corner at the drawn rectangle's
    // whole-pixel corner less (left, top), it gives exactly the pixels of the
    // slower call it stands for, as long as that call's rectangle lies inside
    // the screen. Empty when the copy would be too large to keep, or is not
    // worth making (yet).
    struct Prepared {
        SDL_Texture* texture = nullptr;
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
    };
    // The picture as SDL_RenderCopyExF turns (degrees, clockwise) and mirrors
    // it into a rectangle of this size, on transparent pixels around it.
    Prepared TurnedPicture(SDL_Texture* picture, SDL_FPoint size, double angle, SDL_RendererFlip flip);
    // The picture as SDL_RenderCopy scales it into a rectangle of this size.
    Prepared ScaledPicture(SDL_Texture* picture, int width, int height);

    // Called once a frame is drawn: a copy is only made for what was asked
    // for in the frame before too, so a picture that turns or resizes every
    // frame costs no more than drawing it directly.
    void EndFrame();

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
    struct PreparedEntry {
        Prepared copy;
        std::uint64_t lastUse = 0;
    };
    // Picture, drawn size, angle and mirroring (-1 for a scaled copy).
    using PreparedKey = std::tuple<SDL_Texture*, float, float, double, int>;
    struct SizeHistory {
        int width = 0;
        int height = 0;
    };

    SDL_Texture* Load(const std::string& image, int width, int height);
    void EvictOverBudget();
    // The copy of this key, drawn by `draw` into a transparent raster of the
    // size and format given when it is not kept yet.
    Prepared Prepare(const PreparedKey& key, Prepared made, Uint32 format, const std::function<void(SDL_Texture*)>& draw);
    void ForgetPrepared(SDL_Texture* picture);

    SDL_Renderer* renderer;
    std::string folder;
    bool keepsOpaquePixels;
    std::map<Key, Entry> entries;
    std::map<PreparedKey, PreparedEntry> prepared;
    // Copies asked for but not made, in the frame before and in this one.
    std::set<PreparedKey> wantedBefore;
    std::set<PreparedKey> wantedNow;
    std::set<std::string> failed;
    // Opaque pictures, with their pixels when kept.
    std::map<SDL_Texture*, SDL_Surface*> opaque;
    // The size each picture was last asked for, to tell steady sizes from tweens.
    std::map<std::string, SizeHistory> lastSizes;
    std::int64_t totalPixels = 0;
    std::uint64_t useCount = 0;
};
