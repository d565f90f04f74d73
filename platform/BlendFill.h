#pragma once

#include <SDL.h>

// A solid colour laid over part of an ARGB8888 surface, with exactly the
// arithmetic of SDL's blended fill (each channel c*a/255 + d*(255-a)/255,
// alpha a + da*(255-a)/255, both divisions rounding down) but two channels
// at a time: through SDL the fading full-screen layer costs more than the
// rest of the frame. The area is clipped to the surface; an XRGB8888 surface
// (RGB888, a window's) gets the same colour channels; a surface of another
// format is left alone and false returned.
bool BlendFill(SDL_Surface& target, SDL_Rect area, SDL_Color color);
