#pragma once

#include "core/GameTypes.h"
#include "engine/Math.h"

#include <optional>

class BoardController;

// The shot from a cradle, and the assist that forgives an early one. A ball
// lying still in the crook of a raised flipper (the cradle) rolls down its
// flipper the same way every time the flippers are let down, so the press
// that sends it across into the basket comes a known time after the release,
// by the basket's height. With the shot assist on, a press up to
// `forgiven` seconds before that moment is held and fired at it.
//
// Held by the board, which the scene hands the layout, and followed every
// frame; the flippers ask it whether a press is to wait. The bots aim with
// the same moment.
class ShotAssist {
public:
    // Of the board (BoardLayout): the right flipper's pivot, and the lowest
    // and highest rim of a basket.
    struct Layout {
        Vec2 flipperPivot;
        float basketLowest = 0;
        float basketHighest = 0;
    };
    Layout layout;

    static constexpr float forgiven = 0.25f;
    // A press fired by the assist after its player let go lifts the
    // flippers this long, a flick.
    static constexpr float firedFlick = 0.1f;

    // Seconds after the flippers are let down under a ball at rest in a
    // cradle at which a press sends it across into the basket of this
    // height; a bobbing basket gets the press that scores at any height.
    float CradleShotPress(float basketHeight, bool bobbing) const;
    // A ball here, moving this fast, lies in a cradle.
    bool InCradle(Vec2 at, Vec2 velocity) const;

    // Follows the balls and the touch; called by the board every frame.
    void Follow(const BoardController& board, float now);
    // When a press at `now` is to be held, the moment it fires.
    std::optional<float> HeldUntil(float now) const;

private:
    // A ball lay still in a cradle under the raised flippers in the last frame.
    bool ballCradled = false;
    Side cradleSide = Side::left;
    // The moment the shot scores since the flippers were let down under it.
    std::optional<float> scoringAt;
};
