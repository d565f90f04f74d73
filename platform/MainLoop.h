#pragma once

#include <functional>

// Drives the frames of a run in a window. On the desktop the loop paces each
// frame to the engine's target rate and calls `finish` once a frame returns
// false. A browser gives the page its frames itself: there Run never returns
// to its caller, whose stack is left behind for good, and `finish` runs when a
// frame returns false, so what the two functions use must not live on a stack.
//
// `rest`, when given, is asked after each frame how long the screen may stay
// as it is: on the desktop the next frame then waits that long, or until an
// event (a touch, the window uncovered) comes, rather than a frame's time.
namespace MainLoop {
void Run(std::function<bool()> frame, std::function<void()> finish, std::function<double()> rest = {});
}
