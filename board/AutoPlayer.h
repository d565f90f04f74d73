#pragma once

#include "core/GameTypes.h"
#include "engine/EngineSystem.h"
#include "engine/Math.h"

class GameObject;

// The --autoplay bot: plays the board like a careful player, from what a
// player sees (the balls' and the basket's positions and how they move) and
// through the touch alone (Input::PointerDown and PointerUp, low on the
// screen). It taps to start a waiting level. Then it keeps the ball: it holds
// the flippers up so a ball coming down at the sides rolls into the crook of
// a raised flipper (the cradle), and for a ball coming down near the middle
// it lowers them in time and swings them up through it. From a cradle it
// passes the ball to the other flipper when the basket is on the other side;
// on the basket's side it lets the ball roll, tosses it up with a short
// flick and hits it as it comes down. A miss comes down again and is kept.
// On a board of diamonds or stars without baskets it shoots the same way
// from either cradle, until nothing is left to take.
//
// Shots are timed on the ball as it moves, not by the clock alone: a
// flipper comes to rest anywhere within the physics' slop past its stop,
// depending on how it got there, so the same touches from a cradle do not
// give the same throw twice.
//
// A system the application adds to the engine (after the physics, so each
// step sees the bodies where that step left them); it lives as long as the
// engine and finds the balls and baskets afresh at every step. Without a
// board (the bare board of the sweeps) it finds them by tag and name.
class AutoPlayer : public EngineSystem {
public:
    void FixedStep(float step) override;
    void BeforeSceneUnload() override;

private:
    struct Basket {
        Side side = Side::right;
        // In its place on the board, not sliding in or out.
        bool inPlace = false;
    };
    // What the bot is doing with the ball beyond keeping it.
    enum class Move { keep, pass, toss, aim };

    void Press();
    void Release();
    GameObject* FindBall() const;
    bool FindBasket(Basket& basket) const;
    // Diamonds or stars are left to take.
    static bool Collecting();
    void Keep(Vec2 at, Vec2 velocity, const Basket& basket, float now);
    void Begin(Move next, float now);

    bool holding = false;
    Move move = Move::keep;
    float moveStart = 0;
    // How long before the tossed ball would touch the flipper it is hit.
    float shotLead = 0;
    // When the ball came to rest in a cradle; negative while it moves.
    float restingSince = -1;
    // The ball seen last: a new one starts afresh.
    GameObject* lastBall = nullptr;
};
