#include "board/DropSweep.h"

#include "board/BasketController.h"
#include "board/SweepBoard.h"
#include "engine/Animator.h"
#include "scene/BoardLayout.h"

#include <cmath>

namespace {

using L = BoardLayout;

constexpr float dropSeconds = 8;
// A registration follows a pass through the rim within this time.
constexpr float registerWithin = 1.0f;
constexpr float lostBelow = -5.68f;
// The ball counts as resting while it stays this close to where it settled.
constexpr float restRadius = 0.08f;
// A ball falls through the hoop when its centre comes down across the rim
// line from at least this far above it, between the rims.
constexpr float fallFrom = 0.05f;

// xorshift32: a fixed sequence for a seed on every compiler.
class Draws {
public:
    explicit Draws(std::uint32_t seed) : state(seed ? seed : 1) {}
    float Unit()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
    float Range(float lower, float upper) { return lower + (upper - lower) * Unit(); }
    bool Chance(float p) { return Unit() < p; }

private:
    std::uint32_t state;
};

bool OnTheFlippers(Vec2 at)
{
    return at.y < L::flipperPivot.y + 0.7f && std::fabs(at.x) < L::flipperPivot.x + 0.4f;
}

} // namespace

DropSweep::Summary DropSweep::Run(int drops, std::uint32_t seed)
{
    Draws draw(seed);
    Summary summary;
    for (int i = 0; i < drops; ++i) {
        ++summary.drops;
        Side side = draw.Chance(0.5f) ? Side::left : Side::right;
        bool moving = draw.Chance(0.3f);
        SweepBoard board(side, draw.Range(L::basketLowest, L::basketHighest), moving, draw.Range(0, 6.3f));
        if (draw.Chance(0.3f))
            board.basket().basketAnimator->SetBool("enlarge", true);
        board.DropBall({draw.Range(-L::wallX + 0.4f, L::wallX - 0.4f), draw.Range(-2.5f, 5)},
                       {draw.Range(-8, 8), draw.Range(-8, 8)});
        float nextToggle = draw.Range(0.1f, 1.5f);
        bool pressed = false;
        Vec2 restPoint = board.ballPosition();
        float restSince = board.time();
        // The basket's repeat guard runs from its start as if it had just scored.
        float lastPass = -10, lastRegistration = 0;
        int registrations = 0;
        bool passWaiting = false;
        bool aboveRim = false;
        while (board.time() < dropSeconds) {
            if (board.time() >= nextToggle) {
                pressed ? board.Release() : board.Press();
                pressed = !pressed;
                nextToggle = board.time() + draw.Range(0.05f, pressed ? 0.8f : 2.5f);
            }
            board.Step();
            float now = board.time();
            Vec2 at = board.ballPosition();
            Vec2 rim = board.rimCentre();
            // Relative to the rim, which may be bobbing.
            bool crossedDown = aboveRim && at.y < rim.y;
            aboveRim = at.y > rim.y + fallFrom || (aboveRim && !crossedDown);
            if (crossedDown && std::fabs(at.x - rim.x) < board.rimHalfOpening()) {
                lastPass = now;
                // The repeat guard drops a second ball through within half a second, by design.
                if (now - lastRegistration > BasketController::repeatGuard) {
                    ++summary.passes;
                    passWaiting = true;
                }
            }
            if (board.baskets() > registrations) {
                registrations = board.baskets();
                lastRegistration = now;
                passWaiting = false;
                if (now - lastPass > registerWithin)
                    ++summary.falseBaskets;
            }
            if (passWaiting && now - lastPass > registerWithin) {
                ++summary.unregisteredPasses;
                passWaiting = false;
            }
            if ((at - restPoint).Length() > restRadius) {
                restPoint = at;
                restSince = now;
            } else if (now - restSince > restSeconds && !OnTheFlippers(at)) {
                ++summary.traps;
                break;
            }
            if (at.y < lostBelow)
                break;
        }
        if (passWaiting)
            ++summary.unregisteredPasses;
    }
    return summary;
}
