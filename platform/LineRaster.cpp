#include "platform/LineRaster.h"

#include <algorithm>
#include <initializer_list>

namespace {

std::uint32_t Channel(std::uint32_t pixel, int shift) { return (pixel >> shift) & 0xFF; }

// SDL blends a picture in the screen's own channel order (its temporary
// triangle surfaces) multiplying each side on its own and rounding each
// product down: s*a/256 + d*(255-a)/256, for alpha too with 255 as the
// picture's side; a fully opaque pixel is copied.
std::uint32_t Blend(std::uint32_t over, std::uint32_t under)
{
    std::uint32_t a = over >> 24;
    if (a == 255)
        return over;
    std::uint32_t blended = 0;
    for (int shift : {0, 8, 16})
        blended |= ((Channel(over, shift) * a >> 8) + (Channel(under, shift) * (255 - a) >> 8)) << shift;
    return blended | (((a * 255 >> 8) + (Channel(under, 24) * (255 - a) >> 8)) << 24);
}

const std::uint32_t* Row(const SDL_Surface& surface, int y)
{
    return reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(surface.pixels) +
                                                  static_cast<std::ptrdiff_t>(y) * surface.pitch);
}

} // namespace

void LineRaster::AddBand(const SDL_Surface& core, const SDL_Surface& edges, int left, int top)
{
    int columns = std::min(core.w, width - left);
    for (int y = top; y < top + core.h && y < height; ++y) {
        const std::uint32_t* coreRow = Row(core, y - top);
        const std::uint32_t* edgeRow = Row(edges, y - top);
        for (int column = 0; column < columns; ++column) {
            // Most of a band is clear of the line.
            if (((coreRow[column] | edgeRow[column]) >> 24) == 0)
                continue;
            std::uint32_t c = coreRow[column], e = edgeRow[column];
            // The core is opaque: what lies under it no longer shows.
            bool copied = (c >> 24) != 0;
            std::uint32_t pixel = !copied ? e : (e >> 24) == 0 ? c : Blend(e, c);
            int x = left + column;
            Run* last = runs.empty() ? nullptr : &runs.back();
            if (!last || last->y != y || last->x + last->length != x || last->copied != copied)
                last = &runs.emplace_back(Run{x, y, 0, copied, pixels.size()});
            ++last->length;
            pixels.push_back(pixel);
        }
    }
}

bool LineRaster::DrawOnto(SDL_Surface& screen) const
{
    Uint32 format = screen.format->format;
    if ((format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) || screen.w != width ||
        screen.h != height || SDL_MUSTLOCK(&screen))
        return false;
    for (const Run& run : runs) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(screen.pixels) +
                                                     static_cast<std::ptrdiff_t>(run.y) * screen.pitch) + run.x;
        const std::uint32_t* source = pixels.data() + run.first;
        if (run.copied) {
            std::copy(source, source + run.length, row);
            continue;
        }
        for (int i = 0; i < run.length; ++i)
            row[i] = Blend(source[i], row[i]);
    }
    return true;
}
