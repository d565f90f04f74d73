/*
 * Takes a key the moment something enters its trigger, saves it, then flies its picture to the key
 * row over half a second. CollectKey does the bookkeeping before MoveKey starts, so the key is
 * kept even if the flight is cut short. The flag shared on GameController is what tells the other
 * basket's key to hide, polled in Update.
 */
#include "board/KeyManager.h"

#include "board/BoardController.h"
#include "core/GameController.h"
#include "core/StoredKeys.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "platform/KeyValueStore.h"

void KeyManager::OnTriggerEnter(GameObject&) { CollectKey(); }

void KeyManager::Update()
{
    GameController* game = GameController::instance;
    // The key that was taken set its own flag in CollectKey, so this skips it; hiding it here
    // would make it vanish in mid-flight.
    if (game && game->keyCollected && !keyCollected) {
        keyCollected = true;
        gameObject().SetActive(false);
    }
}

void KeyManager::CollectKey()
{
    GameController* game = GameController::instance;
    // One key per level: a second touch, or the other basket's key, counts nothing.
    if (!game || game->keyCollected)
        return;
    game->keyCollected = true;
    keyCollected = true;
    game->noOfKeysCollected = SaturatingAdd(game->noOfKeysCollected, 1);
    KeyValueStore& store = KeyValueStore::Shared();
    store.SetInt(StoredKeys::keyCollected, 1);
    store.SetInt(StoredKeys::noOfKeysCollected, game->noOfKeysCollected);
    store.Save();
    StartRoutine(MoveKey());
}

Routine KeyManager::MoveKey()
{
    if (fx_rays)
        fx_rays->SetActive(false);
    BoardController* board = BoardController::instance;
    // The count already includes this key: the second key gives slot 1. A count beyond the row
    // leaves no target, and the flight is skipped.
    int slot = GameController::instance ? GameController::instance->noOfKeysCollected - 1 : -1;
    Ref<GameObject> target;
    if (board && slot >= 0 && slot < static_cast<int>(board->settings.keys.size()))
        target = board->settings.keys[slot];

    if (keyImage && target) {
        Vec3 from = keyImage->position();
        float start = Time::time();
        while (Time::time() - start < flightSeconds && keyImage && target) {
            float t = (Time::time() - start) / flightSeconds;
            Vec3 to = target->position();
            keyImage->SetPosition({Lerp(from.x, to.x, t), Lerp(from.y, to.y, t), Lerp(from.z, to.z, t)});
            co_await NextFrame{};
        }
        if (keyImage && target)
            keyImage->SetPosition(target->position());
    }
    co_await NextFrame{};
    if (BoardController::instance)
        BoardController::instance->UpdateKeyCount();
    gameObject().SetActive(false);
}
