/*
 * Carries a collectible from its place on the board to the counter. Start registers it with the
 * board, a touch then starts the MoveObject routine, and the count is reported at the end of that
 * flight. Between touch and arrival the piece is taken but not yet counted.
 */
#include "board/ObjectCollector.h"

#include "board/BoardController.h"
#include "core/RandomStreams.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "platform/Collider2D.h"

void ObjectCollector::Start()
{
    BoardController* board = BoardController::instance;
    if (board && board->state().challengeType == ChallengeType::star) {
        if (collectedObjects[0])
            collectedObjects[0]->SetActive(false);
        if (collectedObjects[1])
            collectedObjects[1]->SetActive(true);
    }
    if (board) {
        objectTransferPoint = board->settings.collectedObjectCounter;
        board->AddCollectable(gameObject());
    }
    // Neighbours float out of step.
    Invoke([this] { PlayFloatAnimation(); }, RandomStreams::effects.Range(0, 0.3f));
}

void ObjectCollector::Update()
{
    if (glow && glow->activeInHierarchy())
        glow->localRotation += rotationSpeed * Time::deltaTime();
    gameObject().SetRotation(0);
}

void ObjectCollector::OnTriggerEnter(GameObject&) { CollectObject(); }

void ObjectCollector::CollectObject()
{
    if (taken)
        return;
    taken = true;
    if (coll)
        coll->SetEnabled(false);
    if (objectAnimator)
        objectAnimator->SetEnabled(false);
    // Hiding the glow also ends its turning, since Update skips an inactive one.
    if (glow)
        glow->SetActive(false);
    PlayFX(objectCollectSound);
    StartRoutine(MoveObject());
}

void ObjectCollector::PlayFloatAnimation()
{
    if (objectAnimator)
        objectAnimator->Play("ObjectFloatAnimation");
}

Routine ObjectCollector::MoveObject()
{
    Vec3 from = gameObject().position();
    float start = Time::time();
    // The target is read anew each frame, so a moving counter is followed. With moveTime 0.8, 0.2
    // s in gives t = 0.25, a quarter of the way. Without a counter the flight is skipped, yet the
    // piece still counts.
    while (Time::time() - start < moveTime && objectTransferPoint) {
        float t = (Time::time() - start) / moveTime;
        Vec3 to = objectTransferPoint->position();
        gameObject().SetPosition({Lerp(from.x, to.x, t), Lerp(from.y, to.y, t), Lerp(from.z, to.z, t)});
        co_await NextFrame{};
    }
    // The loop's last step has t below 1, so the piece is placed exactly here.
    if (objectTransferPoint)
        gameObject().SetPosition(objectTransferPoint->position());
    co_await NextFrame{};
    UpdateObjectCount();
}

void ObjectCollector::UpdateObjectCount()
{
    if (BoardController* board = BoardController::instance)
        board->CollectableCounted(gameObject());
    gameObject().SetActive(false);
}
