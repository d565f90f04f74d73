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
// key is held and the chest is still shut, it opens: the sparkle, the chest
// sound, the reward rising out of it, and the gems flying to the counter or
// the best reward unlocked and equipped. The reward and the key it cost are
// saved together before anything of it is shown or reported.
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
    float waitTime = 0.1f;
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

    Connection tapped;
};
