#pragma once

#include <cstdint>

// Proof that the board neither traps nor loses baskets: many random drops
// (anywhere on the board, any velocity, any basket in play, bobbing or not,
// enlarged or not) played with random presses. It counts balls that come to
// rest anywhere but on the flippers for more than two seconds, and balls
// that fall down through the hoop's opening (seen from the ball's path,
// apart from the zones) without the basket registering them, and the
// reverse: registrations without such a pass. Its random draws come from its
// own generator, seeded here, never from the game's shared one.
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

    static Summary Run(int drops, std::uint32_t seed);
};
