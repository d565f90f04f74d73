#pragma once

#include "core/GameTypes.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

class GameObject;
class ParticleEffect;
class StoreManager;

// A button of a store screen: an item button, which shows its item's state
// (locked, unlocked, equipped) and equips it when pressed, or a tab button,
// which switches to another store. A tap plays the press and then acts.
//
// A component of the button's object, under its store's screen; it follows
// the store's events and the taps only while enabled.
class StoreButton : public Component {
public:
    // The store the button belongs to.
    ItemType itemType = ItemType::ball;
    // Item buttons: the item and its page (1-based).
    int itemNo = 0;
    int pageNo = 1;
    Ref<GameObject> itemLockedImage;
    Ref<GameObject> itemUnlockedImage;
    // The "equipped" mark.
    Ref<GameObject> itemActiveImage;
    // Squeezed when pressed; empty: the button takes no taps.
    Ref<GameObject> buttonObject;
    bool storeTabButton = false;
    // A tab button's store.
    ItemType tabType = ItemType::ball;
    // Played on the button whose item was just unlocked.
    Ref<ParticleEffect> unlockFX;
    float waitTime = 0.1f;

    Ref<StoreManager> storeManager;

    // Item buttons: the look of the item's state.
    void SetButton();
    void UnlockButton();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Unsubscribe();
    void On_SimpleTap(GameObject* touched);
    void Pressed();

    Subscription changed;
    Subscription unlocked;
    Connection tapped;
};

// The store screen an object lies on, or null.
StoreManager* StoreOf(const GameObject& object);
