#pragma once

// Whether this build can start threads of its own. A page in a browser runs
// on one thread unless it is served cross-origin isolated, which the game
// does not ask of whoever serves it: there the work meant for a thread is
// done where it is asked for.
#ifdef __EMSCRIPTEN__
inline constexpr bool canStartThreads = false;
#else
inline constexpr bool canStartThreads = true;
#endif
