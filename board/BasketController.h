#pragma once

#include "core/GameTypes.h"
#include "board/SoundFXComponent.h"
#include "engine/Event.h"
#include "engine/Ref.h"

#include <cstdint>
#include <string>
#include <utility>

class Animator;
class GameObject;
class ParticleEffect;

// One of the two baskets at the board's edges. It slides in to its playing
// position at a random height (possibly bobbing up and down), counts a ball
// that falls through it (rim zone, then the zone under the net) and tells the
// board, slides back out once scored, carries the level's key, and shows the
// enlarged and double-score states through its animator's "enlarge" and
// "doubleScore" flags.
//
// A component on the root of each basket in "MainScene"; the board reaches
// both through BoardController::leftBasket and rightBasket. Parked outside
// the view between appearances; lives with the scene.
class BasketController : public SoundFXComponent {
public:
    // A second ball through the same basket this soon after the first is not counted.
    static constexpr float repeatGuard = 0.5f;
    static constexpr float slideSeconds = 0.4f;

    // A ball is inside the rim zone; kept by BasketEntryPoint.
    bool ballEnteredBasketZone = false;
    float lastBasketTime = 0;
    Side side = Side::left;
    MovementType movement = MovementType::stationary;
    float xCoord_front = 0;
    float xCoord_back = 0;
    float yLowerBound = 0;
    float yUpperBound = 0;
    float pingpongBound = 0;
    Ref<GameObject> key;
    Ref<ParticleEffect> successFX;
    std::string dunkSound;
    std::string enlargeSound;
    Ref<Animator> basketAnimator;
    bool doPingpongMovement = false;
    float pingpongSpeed = 1;
    float pingpongStartTime = 0;
    bool isPullingBack = false;

    // Baskets accepted since the scene started; what the shot sweeps count.
    int registeredBaskets = 0;

    void Appear();
    void Disappear();
    void RegisterBasket();
    void DetermineMoveType();
    void ActivateKey();
    void EnlargeBasket();
    void ShrinkBasket();
    void SetDoubleScoreIndicator(bool on);
    Routine PushFront();
    Routine PullBack();

    // The height of the bobbing movement at a time of game time; the
    // centre of the movement is y = 1.
    float PingpongHeight(float time) const;
    // The range a stationary basket's height is drawn from on this level.
    std::pair<float, float> HeightRange() const;

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void SetX(float x);
    // The wait of a slide along x to `toX` in slideSeconds, from where the
    // basket is now; it moves the basket as it is checked.
    WaitUntil SlideTo(float toX);

    Subscription enlargeBaskets;
    std::uint64_t slideRoutine = 0;
};
