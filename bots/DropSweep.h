#pragma once

#include "engine/Math.h"

#include <cstdint>

// Proof that the board neither traps nor loses baskets: many random drops
// (anywhere on the board, any velocity, any basket in play, bobbing or not,
// enlarged or not) played with random presses. It counts balls that come to
// rest anywhere but on the flippers for more than two seconds, and balls
// that fall down through the hoop's opening from above it (seen from the
// ball's path, apart from the zones) without the basket registering them,
// and the reverse: registrations without any fall across the rim line. Its
// random draws come from its own generator, seeded here, never from the
// game's shared one.
class DropSweep {
public:
    static constexpr float restSeconds = 2;

    struct Summary {
        int drops = 0;
        int traps = 0;
        int passes = 0;
        int unregisteredPasses = 0;
        int falseBaskets = 0;
    };

    // Watches one drop, step by step, from the ball's path and the basket's
    // count: which falls through the hoop the basket missed, and which of
    // its registrations no fall explains. Time starts at 0 with the drop.
    class Judge {
    public:
        explicit Judge(float seconds) : dropSeconds(seconds) {}
        // Whether the drop goes on: a pass or a registration near its end is
        // watched until its other half comes or is late.
        bool Watching(float now) const { return now < dropSeconds || passWaiting || registrationWaiting; }
        // After each physics step: the ball's centre, the centre of the rim
        // line and its half opening (the basket may bob or grow), and the
        // baskets the basket has registered so far.
        void Step(float now, Vec2 ball, Vec2 rim, float halfOpening, int registrations);
        // The drop is over: what still waits was missed.
        void Finish();

        int passes = 0;
        int unregisteredPasses = 0;
        int falseBaskets = 0;

    private:
        float dropSeconds;
        float lastPass = -10;
        float lastCrossing = -10;
        // The basket's repeat guard runs from its start as if it had just scored.
        float lastRegistration = 0;
        int registrations = 0;
        bool passWaiting = false;
        bool registrationWaiting = false;
        // Highest the centre got over the rim line since it last came up
        // over it; below zero while it is under the line.
        float peak = -1;
    };

    static Summary Run(int drops, std::uint32_t seed);
};
