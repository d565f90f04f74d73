#include "bots/HumanPlayer.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

#include <algorithm>
#include <cmath>

HumanPlayer::HumanPlayer(std::uint32_t seed, float reactionMeanSeconds, float spreadSeconds)
    : generator(seed), reaction(reactionMeanSeconds), spread(spreadSeconds)
{
}

namespace {
// Wall-clock seconds of the hand in game seconds.
float InGameTime(float seconds)
{
    int speed = Time::speedPercent();
    return speed == 100 ? seconds : seconds * static_cast<float>(speed) / 100;
}
} // namespace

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

float HumanPlayer::ReactionDelay() { return InGameTime(Normal(reaction, reactionDeviation, 2)); }

float HumanPlayer::PressError() { return InGameTime(Normal(0, spread, 3)); }

AutoPlayer::Flick HumanPlayer::Performed(Flick planned)
{
    float tap = InGameTime(shortestTap);
    return {std::max(tap, planned.press + PressError()),
            std::max(tap, planned.hold + InGameTime(Normal(0, holdDeviation, 3))),
            std::max(tap, planned.lowered + PressError())};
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
