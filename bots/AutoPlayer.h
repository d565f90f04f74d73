#pragma once

#include "core/GameTypes.h"
#include "engine/EngineSystem.h"
#include "engine/Math.h"

class GameObject;

// The --autoplay bot: plays the board like a careful player, from what a
// player sees (the balls' and the basket's positions and how they move, and
// whether the level takes a touch) and through the touch alone
// (Input::PointerDown and PointerUp, low on the screen). It taps to start a
// waiting level, and lets go while the level ignores touches. Then it keeps
// the ball: it holds the flippers up so a ball coming down at the sides rolls
// into the crook of a raised flipper (the cradle), and for a ball coming down
// near the middle it lowers them in time and swings them up through it.
//
// Once the ball lies still in a cradle it takes one shot: a flick that sends
// the ball up to the arch above the other basket, from where it drops nearly
// straight down through the hoop at any height, bobbing or not. When the
// basket hangs over the cradle, an earlier flick passes the ball across into
// the other cradle, and the shot follows from there. A miss comes down again
// and is kept; a scored ball falls into the cradle under its basket. On a board of diamonds or stars without baskets the bot tosses
// the ball up with a short flick and hits it as it comes down, flinging it
// about the board, until nothing is left to take.
//
// The shot is timed from the moment the flippers are let down: a ball that
// has come to rest in a cradle lies in the same place to within a few
// thousandths, and rolls down its flipper the same way every time.
//
// A system the application adds to the engine (after the physics, so each
// step sees the bodies where that step left them); it lives as long as the
// engine and finds the balls and baskets afresh at every step. Without a
// board (the bare board of the sweeps) it finds them by tag and name.
class AutoPlayer : public EngineSystem {
public:
    // Let the flippers down, then flick them up `press` seconds later for
    // `hold` seconds; after a shot they stay down `lowered` seconds more
    // before they go back up to catch a miss.
    struct Flick {
        float press;
        float hold;
        float lowered;
    };

    void FixedStep(float step) override;
    void BeforeSceneUnload() override;

protected:
    // How the player's eye and hand carry out what the bot decides; this
    // bot's are exact. Each is asked at a known moment of play, so a player
    // drawing them from a seeded generator replays exactly.
    //
    // Seconds from a cue (the level waiting for a touch, the ball at rest in
    // a cradle, a ball bound for the middle) to the response; asked once per cue.
    virtual float ReactionDelay() { return 0; }
    // Seconds a press timed on the ball comes late (negative: early); asked
    // once per cue and per shot at a falling ball.
    virtual float PressError() { return 0; }
    // The flick as the hand performs it; asked once per flick.
    virtual Flick Performed(Flick planned) { return planned; }
    // The ball's velocity as the player reads it; asked once a step.
    virtual Vec2 SeenVelocity(GameObject& ball, float now);

private:
    struct Basket {
        Side side = Side::right;
        // On the board or sliding in: the shot's flight leaves it time to
        // come to its place.
        bool onBoard = false;
        // Of the rim line.
        float height = 0;
        // It moved up or down since the last step.
        bool bobbing = false;
    };
    // What the bot is doing with the ball beyond keeping it.
    enum class Move { keep, flick, aim };

    void Press();
    void Release();
    GameObject* FindBall() const;
    bool FindBasket(Basket& basket) const;
    // Diamonds or stars are left to take.
    static bool Collecting();
    void Keep(Vec2 at, Vec2 velocity, const Basket& basket, float now);
    void Begin(Flick next, Move then, float now);
    // What the player responds to.
    enum class Cue { none, waiting, resting, middle };
    // Whether `wait` seconds and the reaction have passed since the cue was
    // first seen (in an unbroken run of steps); a new cue draws its reaction
    // and press error.
    bool Noticed(Cue seen, float now, float wait = 0);

    bool holding = false;
    Move move = Move::keep;
    float moveStart = 0;
    Flick flick{0, 0, 0};
    // What follows the flick: keeping the ball, or hitting it as it comes down.
    Move afterFlick = Move::keep;
    // Hitting the ball as it comes down this long before it touches the
    // lowered flipper.
    float aimLead = 0;
    Cue cue = Cue::none;
    float cueSince = 0;
    float cueReaction = 0;
    float cueError = 0;
    // The ball seen last: a new one starts afresh.
    GameObject* lastBall = nullptr;
    float lastBasketHeight = 0;
};
