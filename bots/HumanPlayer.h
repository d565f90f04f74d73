#pragma once

#include "bots/AutoPlayer.h"

#include <cstdint>
#include <random>

// The --autoplay human player: the bot's way of playing, with a person's eye
// and hand. It reads the ball's velocity from how far the ball moved on the
// screen since the last step, not from the physics. It responds to a cue
// (the level waiting for a touch, the ball at rest in a cradle, a ball bound
// for the middle) only after a reaction delay, and its timed presses, the
// lengths of its presses and the pauses between them each stray by a random
// error. A press timed on the ball's arrival comes no later than the
// arrival: by then the hand is on its way.
//
// The player's reactions and timing are a person's, on the wall clock: at a
// slower game speed the same hand is that much quicker in game time.
//
// Every draw comes from its own generator, seeded once, and is made at a
// moment the game's state decides, so a seed replays the same run; the
// game's random streams are never touched. Added to the engine by the
// application in place of the bot; lives as long as the engine.
class HumanPlayer : public AutoPlayer {
public:
    // Reaction delay: normal, mean 250 ms (or as given), standard deviation
    // 60 ms, drawn again beyond two deviations (130 to 370 ms).
    static constexpr float reactionMean = 0.25f;
    static constexpr float reactionDeviation = 0.06f;
    // Timing error of a press aimed at a moment: normal, mean 0, standard
    // deviation 50 ms (or as given), drawn again beyond three deviations.
    static constexpr float pressDeviation = 0.05f;
    // A flick's press lasts its planned length plus a normal error of
    // standard deviation 20 ms, drawn again beyond 60 ms; within a flick
    // neither a press nor a pause is shorter than 60 ms, a quick tap.
    static constexpr float holdDeviation = 0.02f;
    static constexpr float shortestTap = 0.06f;

    explicit HumanPlayer(std::uint32_t seed, float reaction = reactionMean, float spread = pressDeviation);

    void BeforeSceneUnload() override;
    float ReactionDelay() override;
    float PressError() override;

protected:
    Flick Performed(Flick planned) override;
    Vec2 SeenVelocity(GameObject& ball, float now) override;

private:
    // A normal draw, drawn again outside `bound` deviations.
    float Normal(float mean, float deviation, float bound);

    std::mt19937 generator;
    float reaction;
    float spread;
    // Where the ball was seen last, and when.
    GameObject* seenBall = nullptr;
    Vec2 seenAt;
    float seenTime = 0;
};
