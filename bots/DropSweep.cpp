#include "bots/DropSweep.h"

#include "board/BasketController.h"
#include "bots/SweepBoard.h"
#include "engine/Animator.h"
#include "scene/BoardLayout.h"

#include <algorithm>
#include <cmath>

namespace {

using L = BoardLayout;

constexpr float dropSeconds = 8;
// A registration and the fall across the rim line that makes it lie within
// this time of each other. The registration usually follows; it comes first
// when the ball leaves the zone under the net upwards before it drops
// through, as a ball sitting on the zone's top does when a bobbing hoop
// moves down under it.
constexpr float registerWithin = 1.0f;
constexpr float lostBelow = -L::cameraHalfHeight;
// The ball counts as resting while it stays this close to where it settled.
constexpr float restRadius = 0.08f;
// A ball whose centre comes down across the rim line, between the rims, has
// gone through the hoop when it came from at least this far above the line.
// One that came from lower down popped up from under the rim and fell back:
// the basket counts it once it has cleared the zone under the net, which grows
// with an enlarged hoop while the ball does not, so it clears it about 0.08
// over the line in a normal hoop and at the line in an enlarged one. Such a
// ball may register or not; it only excuses a registration. Shots from above
// come from far higher than this.
constexpr float clearlyAbove = 0.15f;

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

void DropSweep::Judge::Step(float now, Vec2 ball, Vec2 rim, float halfOpening, int registered)
{
    // Relative to the rim, which may be bobbing.
    float rise = ball.y - rim.y;
    if (peak >= 0 && rise < 0 && std::fabs(ball.x - rim.x) < halfOpening) {
        lastCrossing = now;
        registrationWaiting = false;
        // The repeat guard drops a second ball through within half a second, by design.
        if (peak >= clearlyAbove && now - lastRegistration > BasketController::repeatGuard) {
            lastPass = now;
            ++passes;
            passWaiting = true;
        }
    }
    peak = rise < 0 ? -1 : std::max(peak, rise);
    if (registered > registrations) {
        registrations = registered;
        lastRegistration = now;
        passWaiting = false;
        registrationWaiting = now - lastCrossing > registerWithin;
    }
    if (passWaiting && now - lastPass > registerWithin) {
        ++unregisteredPasses;
        passWaiting = false;
    }
    if (registrationWaiting && now - lastRegistration > registerWithin) {
        ++falseBaskets;
        registrationWaiting = false;
    }
}

void DropSweep::Judge::Finish()
{
    if (passWaiting)
        ++unregisteredPasses;
    if (registrationWaiting)
        ++falseBaskets;
    passWaiting = registrationWaiting = false;
}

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
        Judge judge(dropSeconds);
        while (judge.Watching(board.time())) {
            if (board.time() >= nextToggle) {
                pressed ? board.Release() : board.Press();
                pressed = !pressed;
                nextToggle = board.time() + draw.Range(0.05f, pressed ? 0.8f : 2.5f);
            }
            board.Step();
            float now = board.time();
            Vec2 at = board.ballPosition();
            judge.Step(now, at, board.rimCentre(), board.rimHalfOpening(), board.baskets());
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
        judge.Finish();
        summary.passes += judge.passes;
        summary.unregisteredPasses += judge.unregisteredPasses;
        summary.falseBaskets += judge.falseBaskets;
    }
    return summary;
}
