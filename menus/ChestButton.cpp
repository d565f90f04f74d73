/*
 * Turns a tap on a chest into a paid reward, then into the show of it. The press started by
 * On_SimpleTap ends in OpenChest, which settles the reward and spends the key inside one store
 * scope before analytics, animation and sound. Reveal runs revealDelay seconds later and changes
 * only the display, going by the chestReward that SetReward left.
 */
#include "menus/ChestButton.h"

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Gestures.h"
#include "engine/ParticleEffect.h"
#include "engine/Renderable.h"
#include "menus/ButtonPress.h"
#include "menus/ChestManager.h"
#include "menus/GemFlight.h"
#include "menus/MenuController.h"
#include "menus/MenuScene.h"
#include "platform/KeyValueStore.h"
#include "services/AdMediationService.h"
#include "services/SoundManager.h"
#include "store/ChestDeal.h"

#include <string>

using namespace MenuScene;

void ChestButton::OnEnable()
{
    if (Gestures* gestures = gameObject().engine().GetSystem<Gestures>())
        tapped = gestures->tap.Subscribe([this](Vec2, GameObject* touched) { On_SimpleTap(touched); });
}

void ChestButton::OnDisable() { tapped.Reset(); }

bool ChestButton::CanOpen() const { return chestManager && !chestOpened && Game().noOfKeysCollected > 0; }

void ChestButton::On_SimpleTap(GameObject* touched)
{
    if (touched != &gameObject() || AdMediationService::IsVideoOnScreen() || !buttonObject)
        return;
    StartRoutine(PressButton(buttonObject, waitTime, [this] {
        // Asked after the press, not at the tap: with one key held and two chests tapped in quick
        // succession, both are pressed, but the second finds no key left and stays shut.
        if (CanOpen())
            OpenChest();
    }));
}

void ChestButton::OpenChest()
{
    // CanOpen must hold on entry, as it is what checks that chestManager is set.
    ChestManager& room = *chestManager;
    room.chestCounter += 1;
    {
        // The reward and the key it costs land in the store together.
        KeyValueStore::SaveTogether together(KeyValueStore::Shared());
        SetReward();
        chestOpened = true;
        room.revealed.push_back(chestReward);
        room.UpdateKeys();
    }
    // The SaveTogether scope has ended here, so the event never goes out ahead of the save.
    room.ReportReward(chestReward);
    if (chestAnimator)
        chestAnimator->Play(chestReward == Rewards::storeItem ? "OpenBestReward" : "OpenChest");
    if (SoundManager::instance)
        SoundManager::instance->PlaySecondaryFX(room.unlockChestSound);
    Invoke([this] { Reveal(); }, revealDelay);
}

void ChestButton::Reveal()
{
    SetShown(rewardObject, true);
    if (chestOpenFX)
        chestOpenFX->Play();
    if (chestReward == Rewards::storeItem) {
        if (bestRewardFX)
            bestRewardFX->Play();
        SetShown(chestManager->bestRewardFound, true);
        if (SoundManager::instance)
            SoundManager::instance->PlayAuxilaryFX(chestManager->bestRewardSound);
        return;
    }
    GemFlight* flight = chestManager->gemFlight.get();
    MenuController* menu = MenuController::instance;
    if (!flight || !menu)
        return;
    // A flight still under way lands first, so each chest's gems count up
    // from where the one before left the counter.
    flight->Finish();
    // With the counter at 40 and a chest worth 5, the gems fly from 40 to 45.
    int shown = menu->gemCounterShown();
    flight->Fly(gameObject().position(), shown, SaturatingAdd(shown, ChestDeal::GemsOf(chestReward)));
}

void ChestButton::SetReward()
{
    ChestManager& room = *chestManager;
    const std::vector<Rewards>& rewards = room.deal.chestRewards;
    // A chestNo outside the deal falls back to threeGems: with nine rewards, 0 to 8 read their own
    // entry, while -1 and 9 take the fallback.
    chestReward = chestNo >= 0 && chestNo < static_cast<int>(rewards.size()) ? rewards[chestNo] : Rewards::threeGems;
    if (chestReward == Rewards::storeItem) {
        if (SpriteRenderer* picture = room.Picture(room.bestRewardItemType, false); picture && rewardObject) {
            // As a child of rewardObject the picture appears when Reveal shows that object.
            picture->gameObject().SetParent(rewardObject.get());
            picture->gameObject().localPosition = {0, 0, -0.1f};
        }
        room.ActivateBestReward();
        return;
    }
    int gems = ChestDeal::GemsOf(chestReward);
    SetShown(gemReward, true);
    if (gemText)
        gemText->text = "+" + std::to_string(gems);
    AddToTotalGemCount(gems);
}

void ChestButton::AddToTotalGemCount(int reward)
{
    MenuController* menu = MenuController::instance;
    // Read before UpdateGemCount changes the balance, so the old number can be put back and Reveal
    // can start its flight from it.
    int shown = menu ? menu->gemCounterShown() : 0;
    Game().UpdateGemCount(reward);
    // The counter keeps what it showed until the gems have flown into it.
    if (menu)
        menu->UpdateGemCountText(shown);
}
