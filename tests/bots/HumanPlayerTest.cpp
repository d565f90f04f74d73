#include "bots/HumanPlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

struct Spread {
    const char* name;
    std::function<float(HumanPlayer&)> draw;
    float mean;
    // The normal's own deviation and the bound (in deviations) past which it is drawn again.
    float deviation;
    float bound;
};

const Spread spreads[] = {
    {"reaction", [](HumanPlayer& player) { return player.ReactionDelay(); }, HumanPlayer::reactionMean,
     HumanPlayer::reactionDeviation, 2},
    {"press", [](HumanPlayer& player) { return player.PressError(); }, 0, HumanPlayer::pressDeviation, 3},
};

} // namespace

// Many draws stay inside the stated bounds and come out with the stated mean
// and (truncated) spread: a slip of units or of a sign shows at once.
TEST(HumanPlayer, DrawsReactionsAndErrorsAsStated)
{
    // The standard deviation of a normal cut at 2 and at 3 deviations.
    auto truncated = [](float bound) { return bound == 2 ? 0.880f : 0.986f; };
    for (const Spread& spread : spreads) {
        SCOPED_TRACE(spread.name);
        HumanPlayer player(7);
        constexpr int count = 20000;
        double sum = 0, squares = 0;
        for (int i = 0; i < count; ++i) {
            float value = spread.draw(player);
            ASSERT_GE(value, spread.mean - spread.bound * spread.deviation - 1e-6f);
            ASSERT_LE(value, spread.mean + spread.bound * spread.deviation + 1e-6f);
            sum += value;
            squares += value * value;
        }
        double mean = sum / count;
        double deviation = std::sqrt(squares / count - mean * mean);
        EXPECT_NEAR(mean, spread.mean, 0.002);
        EXPECT_NEAR(deviation, spread.deviation * truncated(spread.bound), 0.002);
    }
}
