#include "platform/TextureCache.h"

#include "engine/Log.h"
#include "platform/SmallFile.h"
#include "platform/Threads.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>

namespace {
// Larger pictures are rasterized at this size and stretched: phones refuse
// bigger textures, and a runaway scale must not rasterize gigapixels.
constexpr int largestRaster = 4096;
// Far above any picture of the game, which are a few kilobytes each.
constexpr std::size_t largestPicture = 16u << 20;
// Prepared copies: enough for every turned or scaled picture of a board at
// rest and a few angles of a moving one. A larger one is drawn directly each time.
constexpr std::int64_t largestPrepared = 1024 * 1024;
constexpr int bytesPerPixel = 4;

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

// The number of an attribute of the root element, when it is a plain one.
bool RootNumber(std::string_view root, std::string_view name, double& value)
{
    std::size_t at = root.find(" " + std::string(name) + "=");
    if (at == std::string_view::npos)
        return false;
    std::string text(root.substr(at + name.size() + 3, 32));
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end != text.c_str() && (*end == '"' || *end == '\'');
}

// The picture's document with its root element changed to show only `part`
// of its raster at `width` x `height`; empty unless the root element is a
// plain one (a size in pixels and a view box of the same shape), which is
// what the game's own pictures have.
std::string Cut(std::string_view svg, int width, int height, SDL_Rect part)
{
    std::size_t open = svg.find("<svg");
    std::size_t close = svg.find('>', open);
    if (close == std::string_view::npos)
        return {};
    std::string_view root = svg.substr(open, close - open);
    double w = 0, h = 0;
    double box[4] = {};
    std::size_t boxAt = root.find(" viewBox=");
    if (!RootNumber(root, "width", w) || !RootNumber(root, "height", h) || boxAt == std::string_view::npos || w <= 0 ||
        h <= 0 || std::sscanf(std::string(root.substr(boxAt + 10, 80)).c_str(), "%lf %lf %lf %lf", &box[0], &box[1],
                              &box[2], &box[3]) != 4 ||
        box[2] <= 0 || box[3] <= 0 || std::fabs(w / box[2] - h / box[3]) > 1e-6 * (w / box[2]))
        return {};
    // Any other attribute on the root (a fill, a style) would be lost.
    for (std::string_view attribute : {" preserveAspectRatio", " style", " fill", " transform", " stroke", " opacity"})
        if (root.find(attribute) != std::string_view::npos)
            return {};
    // The scale SDL_image rasterizes the whole picture at, and the raster it makes.
    float scale = std::min(static_cast<float>(width) / static_cast<float>(w), static_cast<float>(height) / static_cast<float>(h));
    if (static_cast<int>(std::ceil(static_cast<float>(w) * scale)) != width ||
        static_cast<int>(std::ceil(static_cast<float>(h) * scale)) != height)
        return {};
    double pixelsPerUnit = scale * w / box[2];
    char head[320];
    std::snprintf(head, sizeof head,
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"%.9g %.9g %.9g %.9g\"",
                  part.w, part.h, box[0] + part.x / pixelsPerUnit, box[1] + part.y / pixelsPerUnit, part.w / pixelsPerUnit,
                  part.h / pixelsPerUnit);
    return head + std::string(svg.substr(close));
}
} // namespace

// Rasterizes pictures on a few threads of its own, in the order asked. A
// job may add jobs; they run before the workers stop.
class TextureCache::Workers {
public:
    Workers()
    {
        int count = canStartThreads ? std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 3) : 0;
        for (int i = 0; i < count; ++i)
            threads.emplace_back([this] { Run(); });
    }
    ~Workers()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        for (std::thread& thread : threads)
            thread.join();
    }

    void Add(std::function<void()> work)
    {
        if (threads.empty()) {
            work();
            return;
        }
        {
            std::lock_guard<std::mutex> lock(mutex);
            queue.push_back(std::move(work));
        }
        wake.notify_one();
    }

private:
    void Run()
    {
        for (;;) {
            std::function<void()> work;
            {
                std::unique_lock<std::mutex> lock(mutex);
                wake.wait(lock, [this] { return stopping || !queue.empty(); });
                if (queue.empty())
                    break;
                work = std::move(queue.front());
                queue.pop_front();
            }
            work();
        }
        // SDL keeps a thread's error message in storage it frees only for
        // threads of its own making.
        SDL_TLSCleanup();
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> queue;
    bool stopping = false;
    std::vector<std::thread> threads;
};

// A picture this large (a backdrop) is rasterized in this many bands of
// rows on the workers at once, so that the first frame waits for a part of
// the time. The count is fixed, not the machine's: where the bands meet,
// a slanted edge comes out a little differently from a raster made whole, and
// every machine makes the same pixels.
constexpr std::int64_t bandedPixels = 256 * 1024;
constexpr int bandCount = 3;

// One picture's document rasterized at this size, or null with the problem.
SDL_Surface* TextureCache::Load(std::string_view svg, int width, int height, std::string& problem)
{
    SDL_RWops* stream = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(stream, width, height);
    SDL_RWclose(stream);
    if (!surface)
        problem = SDL_GetError();
    return surface;
}

// Opaque pictures come out in the screen's ARGB8888 order, converted in
// place: copied without blending, such a picture is a copy of rows rather
// than a conversion of every pixel. Pictures that blend keep SDL_image's
// format: SDL blends ARGB onto ARGB with another rounding, which would shift
// antialiased edges by a level or two.
void TextureCache::Finish(Raster& made)
{
    made.opaque = made.surface && HasOpaqueInside(*made.surface);
    if (made.opaque && made.surface->format->format != SDL_PIXELFORMAT_ARGB8888)
        SDL_ConvertPixels(made.surface->w, made.surface->h, made.surface->format->format, made.surface->pixels,
                          made.surface->pitch, SDL_PIXELFORMAT_ARGB8888, made.surface->pixels, made.surface->pitch);
}

// Reads and rasterizes one picture, on a worker: it logs nothing (the log
// belongs to the main thread). A large part that can be cut out of the
// picture (see Cut) is rasterized in bands of rows by as many workers; the
// last band done finishes the raster.
void TextureCache::Rasterize(const std::string& path, int width, int height, SDL_Rect part, Workers& workers,
                             const std::shared_ptr<std::promise<Raster>>& result)
{
    Raster made;
    made.part = {0, 0, width, height};
    // Read with bounds: a folder in a picture's place would otherwise be read
    // as a file of absurd size.
    std::optional<std::string> data = ReadSmallFile(path, largestPicture, made.problem);
    // SDL_image leaks a little on text without any SVG element, so such a
    // file is turned away here.
    if (data && data->find("<svg") == std::string::npos)
        made.problem = "not an SVG picture";
    if (!data || !made.problem.empty()) {
        result->set_value(made);
        return;
    }
    bool whole = part.x == 0 && part.y == 0 && part.w == width && part.h == height;
    int bands = std::int64_t(part.w) * part.h >= bandedPixels ? bandCount : 1;
    std::string cut = whole && bands == 1 ? std::string() : Cut(*data, width, height, part);
    if (cut.empty() || bands == 1) {
        if (!cut.empty())
            made.part = part;
        made.surface = Load(cut.empty() ? *data : cut, made.part.w, made.part.h, made.problem);
        Finish(made);
        result->set_value(made);
        return;
    }
    made.part = part;
    struct Banded {
        std::mutex mutex;
        Raster made;
        int left = 0;
    };
    auto banded = std::make_shared<Banded>();
    banded->made = made;
    banded->left = bands;
    auto source = std::make_shared<const std::string>(std::move(*data));
    auto rasterizeBand = [=](int band) {
        int top = part.h * band / bands, bottom = part.h * (band + 1) / bands;
        std::string problem;
        SDL_Surface* strip =
            Load(Cut(*source, width, height, {part.x, part.y + top, part.w, bottom - top}), part.w, bottom - top, problem);
        std::lock_guard<std::mutex> lock(banded->mutex);
        Raster& raster = banded->made;
        if (strip && raster.problem.empty() && !raster.surface)
            raster.surface = SDL_CreateRGBSurfaceWithFormat(0, part.w, part.h, 32, strip->format->format);
        if (strip && raster.surface && strip->w == part.w && strip->h == bottom - top &&
            strip->format->format == raster.surface->format->format) {
            for (int y = top; y < bottom; ++y)
                std::memcpy(static_cast<Uint8*>(raster.surface->pixels) + static_cast<std::ptrdiff_t>(y) * raster.surface->pitch,
                            static_cast<const Uint8*>(strip->pixels) + static_cast<std::ptrdiff_t>(y - top) * strip->pitch,
                            static_cast<std::size_t>(part.w) * 4);
        } else if (raster.problem.empty()) {
            raster.problem = strip ? "a band of the picture came out of another size" : problem;
        }
        SDL_FreeSurface(strip);
        if (--banded->left > 0)
            return;
        if (!raster.problem.empty())
            SDL_FreeSurface(std::exchange(raster.surface, nullptr));
        Finish(raster);
        result->set_value(raster);
    };
    for (int band = 1; band < bands; ++band)
        workers.Add([=] { rasterizeBand(band); });
    rasterizeBand(0);
}

TextureCache::TextureCache(SDL_Renderer* target, std::string resourceDir, bool keepOpaquePixels, std::int64_t byteBudget)
    : renderer(target), folder(std::move(resourceDir)), keepsOpaquePixels(keepOpaquePixels), budget(byteBudget)
{
}

TextureCache::~TextureCache()
{
    // Work still queued finishes first, so that its rasters can be freed.
    workers.reset();
    for (auto& [key, entry] : prepared)
        SDL_DestroyTexture(entry.copy.texture);
    for (auto& [texture, pixels] : opaque)
        SDL_FreeSurface(pixels);
    for (auto& [key, entry] : entries) {
        if (entry.raster.valid())
            SDL_FreeSurface(entry.raster.get().surface);
        SDL_DestroyTexture(entry.picture.texture);
    }
    for (std::shared_future<Raster>& raster : abandoned)
        SDL_FreeSurface(raster.get().surface);
}

void TextureCache::FreeMadeRasters()
{
    std::erase_if(abandoned, [](const std::shared_future<Raster>& raster) {
        if (raster.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return false;
        SDL_FreeSurface(raster.get().surface);
        return true;
    });
}

void TextureCache::Attach(SDL_Renderer* target, bool keepOpaquePixels, Uint32 screenFormat)
{
    renderer = target;
    keepsOpaquePixels = keepOpaquePixels;
    standsIn = true;
    opaqueFormat = screenFormat == SDL_PIXELFORMAT_RGB888 ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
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

TextureCache::Choice TextureCache::Choose(const Wanted& wanted)
{
    // A picture drawn at one size, as it was before (or for the first time),
    // gets a raster of exactly that size, which copies without scaling; one
    // whose size changes (a tween) shares the stepped rasters instead of
    // rasterizing every size it passes through.
    int width = std::clamp(static_cast<int>(std::lround(wanted.width)), 1, largestRaster);
    int height = std::clamp(static_cast<int>(std::lround(wanted.height)), 1, largestRaster);
    auto last = lastSizes.find(wanted.image);
    bool sameAsLast = last == lastSizes.end() || last->second == std::pair<int, int>{width, height};
    // A backdrop is steady beside a small copy of itself (a store item's
    // thumbnail of it), and after one: only a large picture that was large
    // before too is tweened. Rasterized whole at a stepped size, a backdrop
    // took longer than a frame has, at every level's end.
    auto large = [this](std::int64_t w, std::int64_t h) {
        return w * h * 4 >= std::int64_t(screenWidth) * screenHeight;
    };
    bool steady = large(width, height) ? sameAsLast || !large(last->second.first, last->second.second)
                                       : sameAsLast && !severalSizes.count(wanted.image);
    Choice choice{Key{wanted.image, width, height, 0, 0, width, height}, {0, 0, width, height}};
    if (!steady && !entries.count(choice.key)) {
        int w = RasterSize(wanted.width), h = RasterSize(wanted.height);
        return {Key{wanted.image, w, h, 0, 0, w, h}, {0, 0, w, h}};
    }
    // Far past the screen's edges, only what is on it and a margin for a
    // camera shake is rasterized. Not a picture smaller than a quarter of the
    // screen: sliding in from an edge, it would be rasterized again for every
    // part of it that shows.
    const SDL_Rect& placed = wanted.placed;
    int marginX = screenWidth / 32, marginY = screenHeight / 48;
    if (!wanted.upright || placed.w != width || placed.h != height || screenWidth <= 0 || uncut.count(wanted.image) ||
        std::int64_t(width) * height * 4 < std::int64_t(screenWidth) * screenHeight ||
        (placed.x >= -marginX && placed.y >= -marginY && placed.x + placed.w <= screenWidth + marginX &&
         placed.y + placed.h <= screenHeight + marginY))
        return choice;
    auto part = [&](int margin, int marginTall) {
        int left = std::clamp(-placed.x - margin, 0, width), top = std::clamp(-placed.y - marginTall, 0, height);
        int right = std::clamp(screenWidth + margin - placed.x, left, width);
        int bottom = std::clamp(screenHeight + marginTall - placed.y, top, height);
        return SDL_Rect{left, top, std::max(right - left, 1), std::max(bottom - top, 1)};
    };
    SDL_Rect cut = part(marginX, marginY);
    choice.key = Key{wanted.image, width, height, cut.x, cut.y, cut.w, cut.h};
    choice.visible = part(0, 0);
    return choice;
}

std::map<TextureCache::Key, TextureCache::Entry>::iterator TextureCache::Find(const Choice& choice)
{
    auto found = entries.find(choice.key);
    if (found != entries.end())
        return found;
    const auto& [image, width, height, x, y, w, h] = choice.key;
    for (auto it = entries.lower_bound(Key{image, width, height, INT_MIN, INT_MIN, INT_MIN, INT_MIN});
         it != entries.end() && std::get<0>(it->first) == image && std::get<1>(it->first) == width &&
         std::get<2>(it->first) == height;
         ++it) {
        const auto& [name, pictureWidth, pictureHeight, partX, partY, partW, partH] = it->first;
        const SDL_Rect& visible = choice.visible;
        if (partX <= visible.x && partY <= visible.y && partX + partW >= visible.x + visible.w &&
            partY + partH >= visible.y + visible.h)
            return it;
    }
    return entries.end();
}

void TextureCache::NoteSize(const Wanted& wanted)
{
    std::pair<int, int> size{std::lround(wanted.width), std::lround(wanted.height)};
    auto [it, added] = frameSizes.emplace(wanted.image, size);
    if (added || it->second == size)
        return;
    severalSizes.insert(wanted.image);
    // The largest is the one to keep steady (a backdrop, not its thumbnail).
    if (std::int64_t(size.first) * size.second > std::int64_t(it->second.first) * it->second.second)
        it->second = size;
}

void TextureCache::Plan(const std::vector<Wanted>& pictures, int width, int height)
{
    screenWidth = width;
    screenHeight = height;
    frameSizes.clear();
    severalSizes.clear();
    for (const Wanted& wanted : pictures)
        if (!wanted.ahead)
            NoteSize(wanted);
    frameStart = useCount + 1;
    // The pictures on the screen go to the workers first: the frame waits for them.
    for (bool ahead : {false, true})
        for (const Wanted& wanted : pictures) {
            if (wanted.ahead != ahead || failed.count(wanted.image))
                continue;
            Choice choice = Choose(wanted);
            auto found = Find(choice);
            bool cut = std::get<5>(choice.key) != std::get<1>(choice.key) || std::get<6>(choice.key) != std::get<2>(choice.key);
            if (found == entries.end() && ahead && cut)
                continue;
            if (found == entries.end())
                found = Start(choice.key);
            found->second.lastUse = ++useCount;
        }
    EvictOverBudget();
}

std::map<TextureCache::Key, TextureCache::Entry>::iterator TextureCache::Start(const Key& key)
{
    if (!workers)
        workers = std::make_unique<Workers>();
    const auto& [image, width, height, x, y, w, h] = key;
    Entry entry;
    entry.bytes = std::int64_t(w) * h * bytesPerPixel;
    auto result = std::make_shared<std::promise<Raster>>();
    entry.raster = result->get_future().share();
    workers->Add([path = folder + "/" + image, width = width, height = height, part = SDL_Rect{x, y, w, h},
                  &pool = *workers, result] { Rasterize(path, width, height, part, pool, result); });
    totalBytes += entry.bytes;
    ++rasters;
    return entries.emplace(key, std::move(entry)).first;
}

TextureCache::Picture TextureCache::Get(const std::string& image, float widthPixels, float heightPixels)
{
    Wanted wanted;
    wanted.image = image;
    wanted.width = widthPixels;
    wanted.height = heightPixels;
    return Get(wanted);
}

TextureCache::Picture TextureCache::Get(const Wanted& wanted)
{
    if (failed.count(wanted.image) || !renderer)
        return {};
    NoteSize(wanted);
    Choice choice = Choose(wanted);
    auto found = Find(choice);
    bool started = found == entries.end();
    if (started)
        found = Start(choice.key);
    // Used before anything is dropped for room: a picture just started is
    // the least recently used of all.
    found->second.lastUse = ++useCount;
    if (started)
        EvictOverBudget();
    if (found->second.raster.valid() && standsIn &&
        found->second.raster.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        if (Picture standIn = StandIn(found))
            return standIn;
    if (found->second.raster.valid() && !MakeTexture(found))
        return {};
    return found->second.picture;
}

TextureCache::Picture TextureCache::StandIn(std::map<Key, Entry>::iterator wanted)
{
    const auto& [image, width, height, x, y, w, h] = wanted->first;
    if (w != width || h != height)
        return {};
    Entry* closest = nullptr;
    int closestGap = INT_MAX;
    for (auto it = entries.lower_bound(Key{image, 0, 0, 0, 0, 0, 0});
         it != entries.end() && std::get<0>(it->first) == image; ++it) {
        int gap = std::abs(std::get<1>(it->first) - width) + std::abs(std::get<2>(it->first) - height);
        if (it->second.picture && it->second.picture.part.w == 0 && gap < closestGap) {
            closest = &it->second;
            closestGap = gap;
        }
    }
    if (!closest)
        return {};
    // Drawn in this frame: not to be dropped before it is.
    closest->lastUse = ++useCount;
    return closest->picture;
}

bool TextureCache::MakeTexture(std::map<Key, Entry>::iterator found)
{
    Entry& entry = found->second;
    Raster made = entry.raster.get();
    entry.raster = {};
    const std::string& image = std::get<0>(found->first);
    SDL_Surface* surface = made.surface;
    SDL_Texture* texture = nullptr;
    if (surface && made.opaque) {
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                    keepsOpaquePixels ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, surface->w,
                                    surface->h);
        if (texture && SDL_UpdateTexture(texture, nullptr, surface->pixels, surface->pitch) != 0)
            SDL_DestroyTexture(std::exchange(texture, nullptr));
    } else if (surface) {
        texture = SDL_CreateTextureFromSurface(renderer, surface);
    }
    if (texture && made.opaque) {
        // The texture's own pixels: in software they stay where they are for
        // the texture's life, so they are looked up once.
        SDL_Surface* pixels = nullptr;
        void* memory = nullptr;
        int pitch = 0;
        if (keepsOpaquePixels && SDL_LockTexture(texture, nullptr, &memory, &pitch) == 0) {
            pixels = SDL_CreateRGBSurfaceWithFormatFrom(memory, surface->w, surface->h, 32, pitch, opaqueFormat);
            SDL_UnlockTexture(texture);
            if (pixels)
                SDL_SetSurfaceBlendMode(pixels, SDL_BLENDMODE_NONE);
        }
        opaque[texture] = pixels;
    }
    if (!texture && made.problem.empty())
        made.problem = SDL_GetError();
    SDL_FreeSurface(surface);
    if (!texture) {
        failed.insert(image);
        Log::Warning("cannot draw the picture " + folder + "/" + image + " (" + made.problem + "); showing a placeholder");
        totalBytes -= entry.bytes;
        entries.erase(found);
        return false;
    }
    const auto& [name, width, height, x, y, w, h] = found->first;
    bool whole = made.part.w == width && made.part.h == height;
    if (whole && (w != width || h != height))
        uncut.insert(image);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Rasters are a little larger than drawn; linear filtering hides the step.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    entry.picture = {texture, whole ? SDL_Rect{} : made.part};
    return true;
}

void TextureCache::EvictOverBudget()
{
    while (totalBytes > budget) {
        auto oldest = entries.end();
        for (auto it = entries.begin(); it != entries.end(); ++it)
            if (it->second.lastUse < frameStart && (oldest == entries.end() || it->second.lastUse < oldest->second.lastUse))
                oldest = it;
        if (oldest == entries.end())
            return;
        Forget(oldest);
    }
}

void TextureCache::Forget(std::map<Key, Entry>::iterator entry)
{
    totalBytes -= entry->second.bytes;
    // One still being made is freed once made: waiting for a backdrop's
    // raster nobody wants any more held a frame for seconds.
    if (entry->second.raster.valid())
        abandoned.push_back(std::move(entry->second.raster));
    FreeMadeRasters();
    if (SDL_Texture* texture = entry->second.picture.texture) {
        SDL_FreeSurface(OpaquePixels(texture));
        opaque.erase(texture);
        ForgetPrepared(texture);
        SDL_DestroyTexture(texture);
    }
    entries.erase(entry);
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

    // Copies share a part of the budget of their own, so that turning
    // pictures never crowd out the pictures themselves.
    preparedBytes += pixels * bytesPerPixel;
    while (preparedBytes > budget / 4 && !prepared.empty()) {
        auto oldest = LeastRecentlyUsed(prepared);
        preparedBytes -= std::int64_t(oldest->second.copy.width) * oldest->second.copy.height * bytesPerPixel;
        SDL_DestroyTexture(oldest->second.copy.texture);
        prepared.erase(oldest);
    }
    prepared.emplace(key, PreparedEntry{made, ++useCount});
    return made;
}

void TextureCache::EndFrame()
{
    FreeMadeRasters();
    wantedBefore = std::move(wantedNow);
    wantedNow.clear();
    for (auto& [image, size] : frameSizes)
        lastSizes[image] = size;
    frameSizes.clear();
    severalSizes.clear();
}

void TextureCache::ForgetPrepared(SDL_Texture* picture)
{
    auto unwanted = [picture](const PreparedKey& key) { return std::get<0>(key) == picture; };
    std::erase_if(wantedBefore, unwanted);
    std::erase_if(wantedNow, unwanted);
    for (auto it = prepared.begin(); it != prepared.end();) {
        if (std::get<0>(it->first) == picture) {
            preparedBytes -= std::int64_t(it->second.copy.width) * it->second.copy.height * bytesPerPixel;
            SDL_DestroyTexture(it->second.copy.texture);
            it = prepared.erase(it);
        } else {
            ++it;
        }
    }
}
