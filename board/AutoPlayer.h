#pragma once

#include "core/GameTypes.h"
#include "engine/EngineSystem.h"
#include "engine/Math.h"

class GameObject;

// The --autoplay bot: plays the board like a careful player, from what a
// player sees (the ball's and the baskets' positions and how they move) and
// through the touch alone (Input::PointerDown and PointerUp, low on the
// screen). It taps to start a waiting level; it times its shot on a ball
// dropping from the start point by the press timings the shot sweep found
// for the basket's side and its height when the ball gets there; any other
// ball it catches on a raised flipper, lets roll and flicks across.
//
// A system the application adds to the engine (after the physics, so each
// step sees the bodies where that step left them); it lives as long as the
// engine and finds the ball and baskets afresh after every scene load.
class AutoPlayer : public EngineSystem {
public:
    void FixedStep(float step) override;
    void BeforeSceneUnload() override;

private:
    struct Basket {
        Side side = Side::right;
        float height = 0;
        float climb = 0;
    };

    void Press();
    void Release();
    bool FindBasket(Basket& basket);
    // The height a basket will be at in `seconds`, bobbing or not.
    float HeightIn(const Basket& basket, float seconds) const;
    void PlanDropShot(Vec2 velocity, const Basket& basket, float step);

    bool holding = false;
    bool shotPlanned = false;
    float pressAt = 0;
    float releaseAt = 0;
    bool cradling = false;
    float restingSince = -1;
    bool haveLast = false;
    Vec2 lastBall;
    float lastBasketY = 0;
    bool haveBasket = false;
    GameObject* lastBallObject = nullptr;
};
