#pragma once

#include "core/GameTypes.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Signal.h"

class Animator;
class ChestManager;
class GameObject;
class ParticleEffect;
class TextField;

// One chest of the chest room. A tap presses it like a button; then, while a
// key is held and the chest is still shut, it opens: the reward and the key
// it costs are saved together before anything of it is shown or reported,
// the lid creaks with the chest sound, and then the chest pops open with a
// sparkle, the reward rising out of it and its gems flying to the counter.
//
// A component of the chest's object, made with the room; it listens to taps
// while enabled.
class ChestButton : public Component {
public:
    // Index into the room's rewards.
    int chestNo = 0;
    Ref<ChestManager> chestManager;
    // Set when opened.
    Rewards chestReward = Rewards::storeItem;
    // Squeezed while pressed.
    Ref<GameObject> buttonObject;
    // Shown when the chest opens; holds the gem reward or the best reward's picture.
    Ref<GameObject> rewardObject;
    Ref<GameObject> gemReward;
    Ref<TextField> gemText;
    Ref<ParticleEffect> chestOpenFX;
    // Plays "OpenChest", or "OpenBestReward" for the chest with the item.
    Ref<Animator> chestAnimator;
    // The larger burst when the chest holds the best reward.
    Ref<ParticleEffect> bestRewardFX;
    float waitTime = 0.1f;
    // From the key's spending to the lid's opening: the creak of the chest
    // sound, which the opening animation shows too.
    float revealDelay = 0;
    bool chestOpened = false;

    // Whether a tap would open it now.
    bool CanOpen() const;
    void OpenChest();
    void SetReward();
    void AddToTotalGemCount(int reward);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void On_SimpleTap(GameObject* touched);
    // The lid opens on what was paid.
    void Reveal();

    Connection tapped;
};
