#include "bots/ShotSweep.h"

#include "board/BasketController.h"
#include "bots/SweepBoard.h"
#include "engine/Time.h"
#include "scene/BoardLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

using L = BoardLayout;

// A shot that has not scored this long after the release has missed.
constexpr float followSeconds = 3;
constexpr float lostBelow = -L::cameraHalfHeight;
// The shot from a cradle: the flippers up this long, then down this long.
constexpr float flickHold = 0.1f;
constexpr float flickPause = 0.06f;

// The height ranges the baskets' rules draw from (regular easy levels by
// side, every other level and mode, the right basket in a shootout).
struct Rule {
    Side side;
    float lower;
    float upper;
};
constexpr Rule rules[] = {
    {Side::right, 0.1f, 2.4f},
    {Side::left, 0.4f, 1.6f},
    {Side::right, L::basketLowest, L::basketHighest},
    {Side::left, L::basketLowest, L::basketHighest},
    {Side::right, 1.0f, L::basketHighest},
};

// Plays the board on until `until`, doing `act` before each step: whether a
// basket counted before the ball left the screen.
template <class Act>
bool FollowShot(SweepBoard& board, float until, Act act)
{
    while (board.time() < until) {
        act();
        board.Step();
        if (board.baskets() > 0)
            return true;
        if (board.ballPosition().y < lostBelow)
            return false;
    }
    return false;
}

} // namespace

std::string ShotSweep::Placement::Describe() const
{
    char text[96];
    std::snprintf(text, sizeof text, "%s basket at %.2f%s", side == Side::left ? "left" : "right", height,
                  moving ? " bobbing" : "");
    std::string described = text;
    if (moving) {
        std::snprintf(text, sizeof text, ", phase %.2f s", phase);
        described += text;
    }
    return described;
}

std::vector<ShotSweep::Placement> ShotSweep::AllPlacements(float step, int phases)
{
    std::vector<Placement> placements;
    auto known = [&placements](Side side, float height) {
        return std::any_of(placements.begin(), placements.end(), [&](const Placement& p) {
            return !p.moving && p.side == side && std::fabs(p.height - height) < 1e-4f;
        });
    };
    for (const Rule& rule : rules) {
        int count = static_cast<int>(std::floor((rule.upper - rule.lower) / step + 1e-3f));
        for (int i = 0; i <= count; ++i) {
            float height = std::min(rule.upper, rule.lower + static_cast<float>(i) * step);
            if (!known(rule.side, height))
                placements.push_back({rule.side, height, false, 0});
        }
        if (!known(rule.side, rule.upper))
            placements.push_back({rule.side, rule.upper, false, 0});
    }
    constexpr float period = 6.2831853f;
    for (Side side : {Side::left, Side::right})
        for (int i = 0; i < phases; ++i)
            placements.push_back({side, 1, true, period * static_cast<float>(i) / static_cast<float>(phases)});
    return placements;
}

bool ShotSweep::Scores(const Placement& placement, const Shot& shot)
{
    SweepBoard board(placement.side, placement.height, placement.moving, placement.phase);
    float releaseAt = shot.pressAt + shot.holdFor;
    bool pressed = false, released = false;
    return FollowShot(board, releaseAt + followSeconds, [&] {
        if (!pressed && board.time() >= shot.pressAt) {
            board.Press();
            pressed = true;
        }
        if (pressed && !released && board.time() >= releaseAt) {
            board.Release();
            released = true;
        }
    });
}

std::vector<ShotSweep::Shot> ShotSweep::Candidates()
{
    std::vector<Shot> shots;
    for (float hold : {0.15f, 0.4f, 1.0f})
        for (int i = 0; i <= 70; ++i)
            shots.push_back({0.6f + 0.02f * static_cast<float>(i), hold});
    return shots;
}

std::optional<ShotSweep::Shot> ShotSweep::FindShot(const Placement& placement, const std::vector<Shot>& hints)
{
    for (const Shot& shot : hints)
        if (Scores(placement, shot))
            return shot;
    for (const Shot& shot : Candidates())
        if (Scores(placement, shot))
            return shot;
    return std::nullopt;
}

ShotSweep::Summary ShotSweep::Run(const std::vector<Placement>& placements)
{
    Summary summary;
    std::vector<Shot> hints;
    for (const Placement& placement : placements) {
        ++summary.tried;
        std::optional<Shot> shot = FindShot(placement, hints);
        if (!shot) {
            // The ball caught first and shot from the cradle across.
            if (CradleWindow(placement).any)
                ++summary.scorable;
            else
                summary.unscorable.push_back(placement);
            continue;
        }
        ++summary.scorable;
        // Neighbouring placements tend to fall to the same few shots.
        std::erase_if(hints, [&](const Shot& s) { return s.pressAt == shot->pressAt && s.holdFor == shot->holdFor; });
        hints.insert(hints.begin(), *shot);
        if (hints.size() > 6)
            hints.pop_back();
    }
    return summary;
}

bool ShotSweep::ScoresFromCradle(const Placement& placement, float pressAfter, int speedPercent)
{
    SweepBoard board(placement.side, placement.height, placement.moving, placement.phase);
    Time::SetSpeedPercent(speedPercent);
    // The player's flick lasts as long on the board whatever its speed.
    float slowing = 100.0f / static_cast<float>(speedPercent);
    float across = placement.side == Side::right ? -1.0f : 1.0f;
    board.DropBall({across * L::ballStart.x, L::ballStart.y});
    // Caught on the raised flippers, it rolls into the crook and lies still.
    board.Press();
    float still = 0;
    while (still < 0.1f) {
        board.Step();
        still = board.ballVelocity().Length() < 0.05f ? still + SweepBoard::frameSeconds : 0;
        if (board.time() > 5 * slowing || board.ballPosition().y < lostBelow)
            return false;
    }
    board.Release();
    float pressAt = board.time() + pressAfter - 1e-4f;
    while (board.time() < pressAt)
        board.Step();
    // A flick, as a player's: up for a tenth of a second, down a moment,
    // then held up to catch a miss.
    board.Press();
    bool lowered = false, caught = false;
    return FollowShot(board, pressAt + followSeconds * slowing, [&] {
        if (!lowered && board.time() >= pressAt + flickHold * slowing) {
            board.Release();
            lowered = true;
        }
        if (!caught && board.time() >= pressAt + (flickHold + flickPause) * slowing) {
            board.Press();
            caught = true;
        }
    });
}

ShotSweep::Window ShotSweep::CradleWindow(const Placement& placement, int speedPercent)
{
    Window widest, run;
    float slowing = 100.0f / static_cast<float>(speedPercent);
    for (int i = 0; i <= 60 * 100 / speedPercent; ++i) {
        float pressAfter = 0.2f * slowing + Window::step * static_cast<float>(i);
        bool hit = ScoresFromCradle(placement, pressAfter, speedPercent);
        if (!hit) {
            run = {};
            continue;
        }
        if (!run.any)
            run = {pressAfter, pressAfter, true};
        run.to = pressAfter;
        if (run.width() > widest.width())
            widest = run;
    }
    return widest;
}
