#pragma once

#include "engine/EngineSystem.h"
#include "engine/Math.h"

#include <cstddef>
#include <string>

// The other half of the soak bot (--autoplay soak): with the AutoPlayer on
// the board, it goes on through the popups between levels as a player who
// declines every video would, so that one process plays level after level.
// When a popup it knows is the top one shown, it waits as long as a player
// takes to read it, then taps the popup's button that goes on without a
// video (next, try again, later, close); in the chest room it first opens
// chests while it holds keys. It finds that button as a player
// would, from the screens and buttons the menus show, and taps only
// through the pointer.
//
// Every end of a level goes into the debug log, numbered, with how it ended
// and the level played: an outside soak follows the run by those lines.
class PopupDecliner : public EngineSystem {
public:
    // At the fixed steps, before the frame's gestures read the pointer.
    void FixedStep(float step) override;
    void BeforeSceneUnload() override;

private:
    void LogLevelEnds();

    // The popup on top when last looked, and how long it has been there.
    std::string popup;
    float shownFor = 0;
    // The button last tapped on that popup (operation and place); a button
    // still there to tap again after its tap did not work.
    std::string lastTapped;
    // A tap is down until its release, this many steps later.
    int releaseIn = 0;
    Vec2 tapAt;
    std::size_t levelEndsLogged = 0;
    float sinceLevelEndsRead = 0;
    bool wasInPlay = false;
};
