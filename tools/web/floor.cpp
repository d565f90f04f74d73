// The floor of a page's first frame: a bare SDL program built with the same
// toolchain and libraries as the game, which opens its window at the game's
// size, fills it and shows it once. tools/web/bench.mjs times both pages.
#include <SDL.h>

int main(int, char**)
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return 1;
    SDL_Window* window = SDL_CreateWindow("floor", 0, 0, 1080, 1920, 0);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface)
        return 1;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 12, 26, 72));
    SDL_UpdateWindowSurface(window);
    return 0;
}
