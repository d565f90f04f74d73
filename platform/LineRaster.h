#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// What a line with an opaque core lays on an ARGB8888 screen (or a window's
// XRGB8888), kept as runs of pixels, so a line that stays put (the rails) is
// not filled again every frame: SDL's software renderer blends each of a
// line's edge triangles through a temporary surface of its own, which cost
// more than the backdrop. Made from bands of the line's bounds, each from
// two layers cleared to transparent: one with the core filled and one with
// the faded edges, both filled without blending. A pixel of the core copies
// its colour, one of an edge only is blended with SDL's arithmetic of a
// blended ARGB8888 blit, and one of both gets the edge blended over the core.
// A pixel under two edge triangles, which the screen shows blended twice,
// cannot be held: such a line is not to be kept.
class LineRaster {
public:
    // For a screen of this size.
    LineRaster(int screenWidth, int screenHeight) : width(screenWidth), height(screenHeight) {}
    // The band of the screen whose top left corner is at (`left`, `top`),
    // as wide and as tall as the layers.
    void AddBand(const SDL_Surface& core, const SDL_Surface& edges, int left, int top);
    // False, and nothing drawn, on a surface of another format or size.
    bool DrawOnto(SDL_Surface& screen) const;

private:
    struct Run {
        int x = 0;
        int y = 0;
        int length = 0;
        bool copied = false;
        std::size_t first = 0;
    };
    int width = 0;
    int height = 0;
    std::vector<Run> runs;
    std::vector<std::uint32_t> pixels;
};
