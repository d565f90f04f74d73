#pragma once

#include "core/GameTypes.h"
#include "board/SoundFXComponent.h"
#include "engine/Ref.h"

#include <array>
#include <string>

class Animator;
class CircleCollider2D;
class GameObject;

// A diamond or a star laid out on the board of a diamond level or a star
// challenge. The ball takes it by touching it; it then flies to the board's
// collected-object counter, and only when it gets there does it count (the
// board decides the level's end from the count). A component on each
// collectible of the layouts; it lives with the scene and is hidden once
// counted.
class ObjectCollector : public SoundFXComponent {
public:
    // Turns continuously behind the collectible.
    Ref<GameObject> glow;
    // Has the state "ObjectFloatAnimation".
    Ref<Animator> objectAnimator;
    // Indexed by CollectedObjectType: the diamond picture, then the star.
    std::array<Ref<GameObject>, 2> collectedObjects;
    // Where it flies: the board's counter, taken when it starts.
    Ref<GameObject> objectTransferPoint;
    std::string objectCollectSound;
    Ref<CircleCollider2D> coll;
    // Degrees per second.
    float rotationSpeed = 70;
    float moveTime = 0.8f;

    void CollectObject();
    void PlayFloatAnimation();
    Routine MoveObject();
    void UpdateObjectCount();

    void OnTriggerEnter(GameObject& other) override;

protected:
    void Start() override;
    void Update() override;

private:
    // Set at the first touch: two balls in one step take it once.
    bool taken = false;
};
