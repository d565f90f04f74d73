/*
 * Each frame turns the board's state into two on-screen hints, a lit start zone and a ring at a
 * flipper. Start loads the stored progress and takes the current score as a baseline. Update then
 * counts new points first, so the ring goes out in the same frame the last lesson is learned. Both
 * hints are recomputed from the board every time, and a missing board hides them.
 */
#include "scene/TouchHint.h"

#include "board/BoardController.h"
#include "core/GameController.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Renderable.h"
#include "engine/Time.h"
#include "platform/KeyValueStore.h"
#include "scene/BoardLayout.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using L = BoardLayout;

// Share of the screen's height, from the bottom, where a touch starts a waiting level.
constexpr float startZoneShare = 0.4f;

Color RingColor(bool now) { return Color::FromHex(now ? 0x7CFF6B : 0xFFE0A0, now ? 0.95f : 0.65f); }

} // namespace

void TouchHint::Start()
{
    learnedBaskets = KeyValueStore::Shared().GetInt(basketsKey, 0);
    // The full count is valid and means the lesson is over. A negative one would prolong it: from
    // -5 it would take 8 points to reach 3.
    if (learnedBaskets < 0 || learnedBaskets > basketsToLearn) {
        Log::Warning("TouchHint: stored " + std::string(basketsKey) + " " + std::to_string(learnedBaskets) +
                     " is out of range; counting from 0");
        learnedBaskets = 0;
    }
    if (BoardController* board = BoardController::instance)
        seenScore = board->state().score;
}

void TouchHint::Update()
{
    CountBaskets();
    PlaceStartZone();
    PlaceRing();
}

void TouchHint::CountBaskets()
{
    BoardController* board = BoardController::instance;
    // Without a gain the baseline still follows the score, even downwards, so after a reset to 0
    // the next point counts again.
    if (!board || board->state().score <= seenScore || learnedBaskets >= basketsToLearn) {
        if (board)
            seenScore = board->state().score;
        return;
    }
    // Several points in one frame all count, up to the cap: 2 learned and a score going from 4 to
    // 6 gives min(3, 4) = 3.
    learnedBaskets = std::min(basketsToLearn, learnedBaskets + board->state().score - seenScore);
    seenScore = board->state().score;
    KeyValueStore::Shared().SetInt(basketsKey, learnedBaskets);
}

void TouchHint::PlaceStartZone()
{
    GameObject* zone = startZone.get();
    if (!zone)
        return;
    BoardController* board = BoardController::instance;
    Camera* camera = Camera::Main();
    bool waiting = board && board->state().startGame && camera;
    zone->SetActive(waiting);
    if (!waiting)
        return;
    // The same line the board's start test draws, whatever the screen.
    float bottom = camera->ScreenToWorld({0, 0}).y;
    float top = camera->ScreenToWorld({0, startZoneShare * static_cast<float>(Screen::height())}).y;
    // The zone is centred on its band, so its upper edge lies half the band's height above its own
    // origin.
    zone->SetPosition({0, (bottom + top) / 2, 0});
    if (auto* fill = zone->GetComponent<SpriteRenderer>())
        fill->size = {camera->visibleWidth(), top - bottom};
    if (auto* edge = zone->GetComponent<LineRenderer>())
        edge->points = {{-camera->visibleWidth() / 2, (top - bottom) / 2}, {camera->visibleWidth() / 2, (top - bottom) / 2}};
}

void TouchHint::PlaceRing()
{
    GameObject* shown = ring.get();
    if (!shown)
        return;
    BoardController* board = BoardController::instance;
    GameController* game = GameController::instance;
    GameObject* ball = board && !board->state().balls.empty() ? board->state().balls.front().get() : nullptr;
    // A non-null ball implies a board, so testing it first guards the board access.
    bool teaching = ball && game && game->gameMode == GameMode::regular && board->state().gameInProgress &&
                    learnedBaskets < basketsToLearn;
    Vec2 at = ball ? ball->position().xy() : Vec2{};
    // On its way down to the flippers or on one of them.
    bool near = std::fabs(at.x) > L::flipperPivot.x - L::flipperLength && at.y < L::flipperPivot.y + 2.5f;
    shown->SetActive(teaching && near);
    if (!teaching || !near)
        return;
    // The shot spot is mirrored by the ball's side; x of exactly 0 takes the left.
    float side = at.x > 0 ? 1.0f : -1.0f;
    Vec2 spot = L::shotSpot;
    Vec2 centre{side * spot.x, spot.y};
    shown->SetPosition({centre.x, centre.y, 0});
    float dx = at.x - centre.x, dy = at.y - centre.y;
    bool now = std::sqrt(dx * dx + dy * dy) < L::shotSpotReach;
    // A slow beat draws the eye while the ball is on its way.
    float beat = now ? 1.15f : 1 + 0.06f * std::sin(Time::time() * 6);
    // The beat swings between 0.94 and 1.06 about once a second, then holds at 1.15 within reach.
    shown->localScale = {beat, beat};
    if (auto* arc = shown->GetComponent<ArcRenderer>())
        arc->color = RingColor(now);
}
