#pragma once

#include "core/GameTypes.h"

#include <optional>
#include <string>
#include <vector>

// Proof that every basket the game can put in play can be scored from the
// flippers: for each placement (side, height, and for a bobbing basket the
// phase of its movement) it drops the ball from the start point and searches
// press timings (press at `pressAt`, hold for `holdFor`) until one scores, a
// basket counting exactly when the basket's zones register it; failing
// that, it catches the ball on the raised flippers and searches the shot
// from the cradle across from the basket. The benchmark
// runs the whole sweep; a test runs a few placements.
class ShotSweep {
public:
    struct Placement {
        Side side = Side::right;
        float height = 0;
        bool moving = false;
        // Seconds into the bobbing when the ball is dropped.
        float phase = 0;
        std::string Describe() const;
    };
    struct Shot {
        float pressAt = 0;
        float holdFor = 0;
    };
    // Press times, in seconds after the flippers are let down under a ball
    // at rest in the cradle across from the basket, that score: the widest
    // unbroken run of them (`from` to `to`, both scoring), 0 wide for none.
    // The seconds are a player's: at a slower game speed the board moves
    // slower in them.
    struct Window {
        float from = 0;
        float to = 0;
        bool any = false;
        float width() const { return any ? to - from + step : 0; }
        // The press times are tried this far apart, the physics' step.
        static constexpr float step = 0.01f;
    };
    struct Summary {
        int tried = 0;
        int scorable = 0;
        std::vector<Placement> unscorable;
    };

    // Every placement the baskets' rules can draw, heights every `step`
    // units over each rule's range (duplicates dropped), and bobbing
    // baskets of both sides at `phases` phases over a period.
    static std::vector<Placement> AllPlacements(float step = 0.1f, int phases = 8);
    // Whether this shot scores on this placement.
    static bool Scores(const Placement& placement, const Shot& shot);
    // The press timings searched, most promising first.
    static std::vector<Shot> Candidates();
    // The first scoring shot for the placement; `hint` shots are tried
    // before the full search (the last hit of a neighbouring placement).
    static std::optional<Shot> FindShot(const Placement& placement, const std::vector<Shot>& hints = {});
    static Summary Run(const std::vector<Placement>& placements);
    // Whether the shot from the cradle across from the basket, pressed
    // `pressAfter` seconds after the flippers are let down, scores, with the
    // game at this speed (percent).
    static bool ScoresFromCradle(const Placement& placement, float pressAfter, int speedPercent = 100);
    // Press times are tried over the span a shot can score in at full
    // speed, stretched by a slower speed.
    static Window CradleWindow(const Placement& placement, int speedPercent = 100);
};
