/*
 * Runs frames one after another until one returns false, sleeping off whatever time a frame leaves
 * unused.
 */
#include "platform/MainLoop.h"

#include "engine/Time.h"

#include <SDL.h>

#include <algorithm>

void MainLoop::Run(std::function<bool()> frame, std::function<void()> finish, std::function<double()> rest)
{
    Uint64 frequency = SDL_GetPerformanceFrequency();
    for (;;) {
        Uint64 start = SDL_GetPerformanceCounter();
        if (!frame())
            break;
        // A target rate below 1 counts as 1. At 60, a frame that took 10 ms sleeps 6.
        double frameBudget = 1.0 / std::max(1, Time::targetFrameRate());
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
        double resting = rest ? rest() : 0;
        // The null pointer leaves the waking event queued.
        if (resting > frameBudget)
            SDL_WaitEventTimeout(nullptr, static_cast<int>((resting - spent) * 1000));
        else if (spent < frameBudget)
            SDL_Delay(static_cast<Uint32>((frameBudget - spent) * 1000));
    }
    finish();
}
