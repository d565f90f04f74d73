#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

// The pictures of one renderer: SVG files under the resource folder,
// rasterized at the pixel size they are drawn at (a picture whose size keeps
// changing gets rasters rounded up to a few steps, so a bobbing or tweened
// sprite reuses its texture) and kept across scene loads. A large picture
// (a quarter of the screen or more) drawn upright far beyond the screen's
// edges (a backdrop with a margin for camera shake) is rasterized only for
// the part on the screen and a little around it. The rasters are kept within a byte budget: when a new one would exceed
// it, the least recently drawn ones not drawn in this frame are dropped.
// Owned by its Renderer and destroyed before it.
//
// A frame's missing pictures are rasterized on worker threads at once (see
// Plan), and may be rasterized before there is a renderer at all: a window's
// first frame is prepared while the window opens, and its textures are made
// once the renderer is attached.
//
// For a renderer that draws in software it also keeps what software is slow
// to redo every frame: turned, mirrored and scaled copies of pictures, and
// the pixels of opaque pictures for plain copies into the screen surface.
class TextureCache {
public:
    // With `keepOpaquePixels`, the pixels of opaque pictures are at hand (the
    // renderer must draw in software). A null renderer makes rasters only,
    // until one is attached.
    TextureCache(SDL_Renderer* renderer, std::string resourceDir, bool keepOpaquePixels = false,
                 std::int64_t byteBudget = 64 * 1024 * 1024);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // For a window's renderer. `screenFormat` is the format of the surface
    // drawn into, which opaque pictures' pixels are kept in where it is one
    // of ARGB8888's layout. From then on a picture still being rasterized is
    // drawn meanwhile from a whole raster of it at another size, where there
    // is one: a window's frame does not wait for a tween's next step, which
    // took longer than a frame at every popup that grows in.
    void Attach(SDL_Renderer* renderer, bool keepOpaquePixels, Uint32 screenFormat = SDL_PIXELFORMAT_ARGB8888);
    void SetByteBudget(std::int64_t bytes) { budget = bytes; }

    // A picture as the frame asks for it: its size in pixels and, for one
    // drawn upright and unmirrored at its raster's size, the whole-pixel
    // rectangle it covers on a screen of `screenWidth` x `screenHeight`.
    struct Wanted {
        std::string image;
        float width = 0;
        float height = 0;
        bool upright = false;
        SDL_Rect placed{};
        // Off the screen yet, near it: rasterized ahead (see Plan).
        bool ahead = false;
    };
    // A texture and, for a picture cut to the screen, the part of the
    // picture's whole raster it holds (empty for the whole picture).
    struct Picture {
        SDL_Texture* texture = nullptr;
        SDL_Rect part{};
        explicit operator bool() const { return texture != nullptr; }
    };

    // Every picture the coming frame draws, before the first Get of the
    // frame: those not kept yet start rasterizing on worker threads. So do
    // those just off the screen (`ahead`), but for one that would be cut to
    // the screen (then rasterized when it shows).
    void Plan(const std::vector<Wanted>& pictures, int screenWidth, int screenHeight);
    // The picture rasterized for about this size in pixels, waiting for it if
    // it is being rasterized; empty when the file is missing or unreadable
    // (logged once per name) or no renderer is attached; the caller draws a
    // placeholder then.
    Picture Get(const Wanted& wanted);
    Picture Get(const std::string& image, float widthPixels, float heightPixels);

    // True for a picture without transparent pixels (but for its outermost ones).
    bool IsOpaque(SDL_Texture* texture) const { return opaque.count(texture) != 0; }
    // The pixels of an opaque picture, when kept: in the screen's format, so
    // that a copy onto the screen is a straight copy of the rows. A window's
    // XRGB8888 reads the same bytes as the picture's ARGB8888, the alpha
    // left unread.
    SDL_Surface* OpaquePixels(SDL_Texture* texture) const;

    // A copy of a picture, made once and kept, that software draws faster:
    // copied unscaled and blended, its corner at the drawn rectangle's
    // whole-pixel corner less (left, top), it gives exactly the pixels of the
    // slower call it stands for, as long as a turned one's rectangle lies
    // inside the screen (SDL scales a picture across the screen's edge as it
    // does inside, but turns one another way). Empty when the copy would be
    // too large to keep, or is not worth making (yet).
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

    // Drops the copies made of a texture that is about to be destroyed and
    // is not one of the cache's own (a text's); its own are dropped with them.
    void ForgetPrepared(SDL_Texture* picture);

    // Called once a frame is drawn: a copy is only made for what was asked
    // for in the frame before too, so a picture that turns or resizes every
    // frame costs no more than drawing it directly.
    void EndFrame();

    // The raster size used for a drawn size: whole steps that grow with the
    // size, so scaling is off by at most a few percent.
    static int RasterSize(float pixels);

    // Pictures rasterized so far, and the bytes of the rasters and copies kept now.
    std::uint64_t rasterCount() const { return rasters; }
    std::int64_t keptBytes() const { return totalBytes + preparedBytes; }

private:
    // Picture, raster width and height, and the part of that raster kept.
    using Key = std::tuple<std::string, int, int, int, int, int, int>;
    struct Raster {
        SDL_Surface* surface = nullptr;
        SDL_Rect part{};
        bool opaque = false;
        std::string problem;
    };
    struct Entry {
        Picture picture;
        std::int64_t bytes = 0;
        std::uint64_t lastUse = 0;
        // Until its texture is made: the raster, or the work making it.
        std::shared_future<Raster> raster;
    };
    // The raster a picture is wanted from, and the part of it on the screen.
    struct Choice {
        Key key;
        SDL_Rect visible;
    };
    struct PreparedEntry {
        Prepared copy;
        std::uint64_t lastUse = 0;
    };
    // Picture, drawn size, angle and mirroring (-1 for a scaled copy).
    using PreparedKey = std::tuple<SDL_Texture*, float, float, double, int>;
    class Workers;

    static SDL_Surface* Load(std::string_view svg, int width, int height, std::string& problem);
    static void Finish(Raster& made);
    static void Rasterize(const std::string& path, int width, int height, SDL_Rect part, Workers& workers,
                          const std::shared_ptr<std::promise<Raster>>& result);
    void NoteSize(const Wanted& wanted);
    Choice Choose(const Wanted& wanted);
    // The kept entry of the chosen raster, or of another part of the same
    // raster that holds all that is visible.
    std::map<Key, Entry>::iterator Find(const Choice& choice);
    std::map<Key, Entry>::iterator Start(const Key& key);
    bool MakeTexture(std::map<Key, Entry>::iterator entry);
    // The ready whole raster of the same picture nearest in size to a whole
    // one being made; empty when there is none.
    Picture StandIn(std::map<Key, Entry>::iterator wanted);
    void Forget(std::map<Key, Entry>::iterator entry);
    // Frees the rasters of dropped pictures that are made by now.
    void FreeMadeRasters();
    void EvictOverBudget();
    // The copy of this key, drawn by `draw` into a transparent raster of the
    // size and format given when it is not kept yet.
    Prepared Prepare(const PreparedKey& key, Prepared made, Uint32 format, const std::function<void(SDL_Texture*)>& draw);

    SDL_Renderer* renderer;
    std::string folder;
    bool keepsOpaquePixels;
    Uint32 opaqueFormat = SDL_PIXELFORMAT_ARGB8888;
    bool standsIn = false;
    std::int64_t budget;
    std::unique_ptr<Workers> workers;
    std::map<Key, Entry> entries;
    // Rasters of dropped pictures, still being made when dropped.
    std::vector<std::shared_future<Raster>> abandoned;
    std::map<PreparedKey, PreparedEntry> prepared;
    // Copies asked for but not made, in the frame before and in this one.
    std::set<PreparedKey> wantedBefore;
    std::set<PreparedKey> wantedNow;
    std::set<std::string> failed;
    // Opaque pictures, with their pixels when kept.
    std::map<SDL_Texture*, SDL_Surface*> opaque;
    // The size each picture was last asked for, to tell steady sizes from
    // tweens, and the pictures the frame being drawn asks for at several sizes.
    std::map<std::string, std::pair<int, int>> lastSizes;
    std::map<std::string, std::pair<int, int>> frameSizes;
    std::set<std::string> severalSizes;
    // Pictures that cannot be cut to the screen: they are rasterized whole.
    std::set<std::string> uncut;
    int screenWidth = 0;
    int screenHeight = 0;
    std::int64_t totalBytes = 0;
    std::int64_t preparedBytes = 0;
    std::uint64_t useCount = 0;
    // Where this frame's uses start: nothing used since is dropped.
    std::uint64_t frameStart = 0;
    std::uint64_t rasters = 0;
};
