#include "bots/HumanPlayer.h"

#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>

HumanPlayer::HumanPlayer(std::uint32_t seed) : generator(seed) {}

float HumanPlayer::Normal(float mean, float deviation, float bound)
{
    // The standard distributions' algorithms are each library's own; made
    // here from the generator's raw numbers, which the standard fixes, a
    // seed's draws stay the same when the library changes. Box-Muller, with
    // u kept off zero for the log.
    auto unit = [this] { return static_cast<float>(generator() >> 8) * (1.0f / 16777216.0f); };
    for (;;) {
        float u = 1.0f - unit();
        float v = unit();
        float z = std::sqrt(-2.0f * std::log(u)) * std::cos(6.2831853f * v);
        if (std::fabs(z) <= bound)
            return mean + deviation * z;
    }
}

float HumanPlayer::ReactionDelay() { return Normal(reactionMean, reactionDeviation, 2); }

float HumanPlayer::PressError() { return Normal(0, pressDeviation, 3); }

AutoPlayer::Flick HumanPlayer::Performed(Flick planned)
{
    return {std::max(shortestTap, planned.press + PressError()),
            std::max(shortestTap, Normal(planned.hold, holdDeviation, 3)),
            std::max(shortestTap, planned.lowered + PressError())};
}

void HumanPlayer::BeforeSceneUnload()
{
    AutoPlayer::BeforeSceneUnload();
    seenBall = nullptr;
}

Vec2 HumanPlayer::SeenVelocity(GameObject& ball, float now)
{
    Vec2 at = ball.position().xy();
    Vec2 velocity = &ball == seenBall && now > seenTime ? (at - seenAt) * (1 / (now - seenTime)) : Vec2{0, 0};
    seenBall = &ball;
    seenAt = at;
    seenTime = now;
    return velocity;
}
