#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <optional>
#include <vector>

class GameObject;
class HingeJoint2D;

// One flipper of the pair: turns the player's touch into the direction of
// its hinge motor. There is no left or right control; a touch anywhere lifts
// both flippers and letting go lowers them. The joint's limits hold the
// flipper between its rest and raised angles; the motor only pushes towards
// one or the other. A press and release within one frame (a quick click or
// key tap) still lifts them, for a flick. With the shot assist, a press a
// little early for the shot from a cradle waits for its moment (ShotAssist).
//
// A component on each flipper of the flipper-pair template, which the board
// makes at setup and again after a revive, and destroys one second after a
// lost ball.
class FlipperController : public Component {
public:
    bool isKeyPress = false;
    // Motor speed at rest in degrees per second; its sign picks the rest
    // direction, and a press drives the opposite way.
    float speed = 0;
    // One picture per flipper of the store, by item number.
    std::vector<Ref<GameObject>> flipperImages;

    void SetFlipperImage();

protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    struct Motor {
        float motorSpeed = 0;
        float maxMotorTorque = 0;
    };

    Ref<HingeJoint2D> myHingeJoint;
    Motor motor2D;
    // A press the shot assist holds fires at this time.
    std::optional<float> firesAt;
    // A lift that outlasts its press (a tap within a frame, a fired press
    // let go of) comes down at this time.
    std::optional<float> lowersAt;
};
