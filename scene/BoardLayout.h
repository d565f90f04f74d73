#pragma once

#include "engine/Math.h"

// The board's measurements and feel, in world units (the camera shows
// ±5.68 vertically on phones and tablets, ±6.92 on tall phones; ±3.2
// across on phones and tall phones, ±4.26 on tablets). The scene builder
// makes the board from these; the shot sweeps and the bot read the same
// numbers, so a change here is measured by the sweeps at once. Right-hand
// values; the left side is their mirror.
struct BoardLayout {
    // Physics layers: zones and pick-ups react to balls only, and flippers
    // touch nothing but balls (not the guides they sit against).
    static constexpr int defaultLayer = 0;
    static constexpr int ballLayer = 8;
    static constexpr int zoneLayer = 9;
    static constexpr int flipperLayer = 10;

    static constexpr float gravity = -9.81f;

    // Half the height the camera shows on phones and tablets; start-up widens
    // it on tall phones. A ball below its negative has left the screen.
    static constexpr float cameraHalfHeight = 5.68f;

    // Ball.
    static constexpr float ballRadius = 0.3f;
    static constexpr float ballGravityScale = 1.8f;
    static constexpr float ballBounciness = 0.35f;
    static constexpr float ballFriction = 0.2f;
    static constexpr float ballDensity = 1;
    static constexpr Vec2 ballStart{1.3f, 3.5f};
    static constexpr Vec2 shootoutBallStart{1.3f, 3.5f};
    // A falling shootout ball below this is lost: under every point a ball
    // can rest on the flippers, above the bottom of the view.
    static constexpr float shootoutThreshold = -5.0f;

    // Walls.
    static constexpr float wallX = 3.15f;
    static constexpr float ceilingY = 5.55f;
    static constexpr float shoulderY = 4.4f;
    // The side wall ends here and the guide slants down to the flipper.
    static constexpr float guideTopY = -2.3f;
    static constexpr float wallBounciness = 0.3f;
    static constexpr float wallFriction = 0.1f;

    // Flippers: pivot, length from the pivot to the tip, and angles from
    // level (negative: tip down).
    static constexpr Vec2 flipperPivot{1.85f, -3.9f};
    static constexpr float flipperLength = 1.5f;
    static constexpr float flipperPivotRadius = 0.15f;
    static constexpr float flipperTipRadius = 0.08f;
    static constexpr float flipperRestAngle = -33;
    // Raised no higher than this, a flick from the cradle sends the ball up
    // to the arch across in a flatter arc, which carries it to the hoop over
    // a wider spread of press times (about 70 ms instead of 30).
    static constexpr float flipperRaisedAngle = 25;
    static constexpr float flipperMotorSpeed = 620;
    static constexpr float flipperMotorTorque = 5000;
    static constexpr float flipperDensity = 4;
    static constexpr float flipperFriction = 0.3f;
    static constexpr float flipperBounciness = 0.1f;
    // A ball let down from the right cradle is about here (give or take the
    // reach) when a press sends it across; the hint's ring lies there.
    static constexpr Vec2 shotSpot{1.24f, -3.77f};
    static constexpr float shotSpotReach = 0.2f;

    // Baskets: x of the backboard's face in play and parked, the ranges of
    // the height of the rim, and the hoop along x from the backboard
    // (towards the middle of the board).
    static constexpr float basketFrontX = 2.95f;
    static constexpr float basketBackX = 5.6f;
    static constexpr float basketLowest = -0.2f;
    static constexpr float basketHighest = 2.6f;
    static constexpr float pingpongBound = 1.2f;
    static constexpr float rimBackX = 0.06f;
    static constexpr float rimFrontX = 1.06f;
    static constexpr float rimRadius = 0.07f;
    static constexpr float backboardBottom = -0.35f;
    // A shot from the cradle comes down the wall over the hoop; a taller
    // backboard catches it on its top edge and throws it back out, which cut
    // the lowest hoops' timing window to 30 ms. Up to about 0.7 above the rim
    // it keeps clear of that fall (windows of 50 ms or more everywhere).
    static constexpr float backboardTop = 0.6f;
    static constexpr float backboardThickness = 0.12f;
    static constexpr float rimBounciness = 0.3f;
    static constexpr float enlargedScale = 1.35f;
    // Rim zone and exit zone, overlapping below the rim line (y = 0). A
    // ball touches the exit zone about when its centre crosses the rim line
    // (exactly so in an enlarged hoop, a little above it in a normal one),
    // so one bouncing on the rim or rising to just under it does not arm it.
    // The band where both meet is too close under the rim for a ball to
    // reach it from the side.
    static constexpr float rimZoneBottom = -0.05f;
    static constexpr float rimZoneTop = 0.2f;
    static constexpr float exitZoneBottom = -0.95f;
    static constexpr float exitZoneTop = -0.22f;
    // Both zones are narrower than the opening, so a ball passing outside
    // the rim cannot touch them.
    static constexpr float zoneHalfWidth = 0.25f;

    static constexpr float hoopCentreX() { return (rimBackX + rimFrontX) / 2; }
};
