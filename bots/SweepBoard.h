#pragma once

#include "core/GameTypes.h"
#include "engine/Engine.h"
#include "engine/Math.h"

#include <memory>

class BasketController;
class GameObject;
class RigidBody2D;

// The bare board of the shot sweeps: a fresh engine with the game's physics,
// the playfield, the flipper pair, one basket in play and one ball, all made
// by the scene's own templates, with no level logic around them (so the
// flippers follow the touch and the basket counts every ball through it).
// The touch goes through Input like a player's. Made for one shot or one
// drop and thrown away; only one may exist at a time, as engines go.
class SweepBoard {
public:
    static constexpr float frameSeconds = 0.01f;

    // A basket placed in play at `height`; when `moving`, it bobs as in a
    // level, `phase` seconds into its movement when the board starts.
    SweepBoard(Side side, float height, bool moving = false, float phase = 0);
    ~SweepBoard();
    SweepBoard(const SweepBoard&) = delete;
    SweepBoard& operator=(const SweepBoard&) = delete;

    // Drops the ball at a point with a velocity.
    void DropBall(Vec2 at, Vec2 velocity = {});
    // One more ball at a point (a shootout's balls in flight), pushing the net too.
    void AddBall(Vec2 at);
    void Press();
    void Release();
    void Step();

    // Seconds since the board was made, on the player's clock: at a slower
    // game speed (Time::SetSpeedPercent) the board moves slower in them.
    float time() const;
    Vec2 ballPosition() const;
    Vec2 ballVelocity() const;
    // Rim line centre of the basket in play (world), and its half opening.
    Vec2 rimCentre() const;
    float rimHalfOpening() const;
    int baskets() const;
    BasketController& basket() const { return *basketInPlay; }

private:
    std::unique_ptr<Engine> engine;
    BasketController* basketInPlay = nullptr;
    void AddToNet(GameObject& ballObject);

    GameObject* ball = nullptr;
    RigidBody2D* ballBody = nullptr;
};
