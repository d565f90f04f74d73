#include "platform/BlendFill.h"

#include <cstdint>
#include <cstring>

namespace {

// Four pixels at a time, their sixteen channels widened to 16 bits: a
// product of two bytes then fits, and vector multiplies of 16-bit lanes are
// at hand on every processor the game runs on.
using Channels = std::uint8_t __attribute__((vector_size(16)));
using WideChannels = std::uint16_t __attribute__((vector_size(32)));

// Each channel times `kept`/255 plus the colour's share of it; the division
// rounds down, as (x + 1 + x/256) / 256 does exactly for x up to 255*255.
std::uint32_t BlendPixel(std::uint32_t pixel, std::uint32_t kept, const std::uint16_t share[4])
{
    std::uint32_t blended = 0;
    for (int channel = 0; channel < 4; ++channel) {
        std::uint32_t x = ((pixel >> (8 * channel)) & 0xFF) * kept;
        blended |= (((x + 1 + (x >> 8)) >> 8) + share[channel]) << (8 * channel);
    }
    return blended;
}

} // namespace

// Built twice, and the processor's best chosen when the game starts: with
// AVX2 the sixteen 16-bit lanes are one register, and the fade over the whole
// screen takes two thirds of the time.
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target_clones("avx2", "default")))
#endif
bool BlendFill(SDL_Surface& target, SDL_Rect area, SDL_Color color)
{
    // An XRGB8888 surface (a window's) has the same layout; its unused byte
    // gets the alpha arithmetic, which nothing reads.
    if (target.format->format != SDL_PIXELFORMAT_ARGB8888 && target.format->format != SDL_PIXELFORMAT_RGB888)
        return false;
    SDL_Rect whole{0, 0, target.w, target.h};
    SDL_Rect clipped;
    if (!SDL_IntersectRect(&area, &whole, &clipped))
        return true;
    // At full strength nothing of the old pixels is kept: a plain fill, which
    // SDL writes many pixels at a time (a store screen's backdrop and tiles).
    if (color.a == 255)
        return SDL_FillRect(&target, &clipped, SDL_MapRGBA(target.format, color.r, color.g, color.b, 255)) == 0;
    const std::uint16_t a = color.a;
    const std::uint16_t kept = 255 - a;
    // ARGB8888 words lie in memory as blue, green, red, alpha.
    const std::uint16_t share[4] = {std::uint16_t(color.b * a / 255), std::uint16_t(color.g * a / 255),
                                    std::uint16_t(color.r * a / 255), a};
    WideChannels shares;
    for (int i = 0; i < 16; ++i)
        shares[i] = share[i % 4];
    if (SDL_MUSTLOCK(&target) && SDL_LockSurface(&target) != 0)
        return false;
    const int width = clipped.w;
    for (int y = clipped.y; y < clipped.y + clipped.h; ++y) {
        auto* row = static_cast<Uint8*>(target.pixels) + static_cast<std::ptrdiff_t>(y) * target.pitch + 4 * clipped.x;
        int x = 0;
        for (; x + 4 <= width; x += 4) {
            Channels four;
            std::memcpy(&four, row + 4 * x, sizeof four);
            WideChannels wide = __builtin_convertvector(four, WideChannels) * kept;
            wide = ((wide + 1 + (wide >> 8)) >> 8) + shares;
            four = __builtin_convertvector(wide, Channels);
            std::memcpy(row + 4 * x, &four, sizeof four);
        }
        for (; x < width; ++x) {
            std::uint32_t pixel;
            std::memcpy(&pixel, row + 4 * x, 4);
            pixel = BlendPixel(pixel, kept, share);
            std::memcpy(row + 4 * x, &pixel, 4);
        }
    }
    if (SDL_MUSTLOCK(&target))
        SDL_UnlockSurface(&target);
    return true;
}
