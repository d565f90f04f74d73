#pragma once

#include "board/SoundFXComponent.h"
#include "engine/Event.h"
#include "engine/Ref.h"

#include <string>
#include <vector>

class CircleCollider2D;
class GameObject;
class RigidBody2D;

// One ball on the board. The physics moves it; this adds the look chosen in
// the store, the bounce sound that follows the impact, the wait at the start
// until play begins, the release of a waiting shootout ball, the shootout
// miss test, and the visual end of the ball on a win (dissolve) or a
// shootout miss (puff).
//
// A component on the root of every ball made from the board's ball template.
// The board creates the balls and keeps them in BoardController::balls; a
// ball lives until the board removes it, or until it removes itself half a
// second after a shootout miss.
class BallController : public SoundFXComponent {
public:
    std::string dribbleSound;
    std::string puffFXSound;
    // One picture per ball of the store, by item number.
    std::vector<Ref<GameObject>> ballImages;
    Ref<GameObject> disappearFX;
    Ref<GameObject> puffFX;
    Ref<GameObject> trailFX;
    Ref<RigidBody2D> rb2D;

    void SetBallImage();
    void ActivateBall();
    void CheckBallHeight();
    void ExplodeBall();
    void DissolveBall();
    void Dissolve();
    void DestroyBall();

    void OnCollisionEnter(const Collision& collision) override;

    // Loudness of the last bounce, 0 to 1.
    float lastVolume() const { return volume; }

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    // Still and out of reach of everything, at the ball's start.
    void Hold();
    void Drop();
    // The shelf fades once the ball has left it.
    void LeaveShelf();
    void GiveWayTo(GameObject* effect);
    bool InBoardBalls() const;

    float volume = 0;
    float currentHeight = -2;
    bool reachedMaxHeight = false;
    bool checkBallHeight = false;
    bool destroyBall = false;
    // Held at the start until play begins.
    bool waitingForPlay = false;
    Ref<CircleCollider2D> coll;
    float gravityScale = 1;
    Subscription levelCleared;
    Subscription activateBall;
};
