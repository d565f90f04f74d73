#pragma once

#include "core/GameTypes.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "store/ChestDeal.h"

#include <array>
#include <string>
#include <vector>

class ChestButton;
class GemFlight;
class SpriteRenderer;

// The chest room: nine chests, a key opens one, and one of them holds a
// locked chest item, the room's best reward, shown above them. When the keys
// run out the player may twice watch a video for three more; then only the
// close button is left, and it leads on to the success popup.
//
// A chest's reward and the key it costs reach the store in one save, so a
// game that is killed or left in the middle of the room has been paid for
// every chest it showed open and has spent a key for each, never more. The
// deal itself lives with the scene: a room left half open is not resumed,
// and the keys still held open the next one.
//
// A component of the room's screen object, made with each scene; the room is
// dealt the first time it shows in a scene.
class ChestManager : public Component {
public:
    ChestDeal deal;
    ItemType bestRewardItemType = ItemType::ball;
    int bestRewardItemNo = 0;
    // A best reward was found to deal; false only when no chest item is left.
    bool bestRewardChosen = false;
    // The best reward above the chests, one picture per item type.
    Ref<SpriteRenderer> popupBallImage;
    Ref<SpriteRenderer> popupFlipperImage;
    Ref<SpriteRenderer> popupBackgroundImage;
    // The picture that the chest holding the best reward shows, one per type.
    Ref<SpriteRenderer> bestReward_ball;
    Ref<SpriteRenderer> bestReward_flipper;
    Ref<SpriteRenderer> bestReward_background;
    // Shown once the best reward's chest has opened.
    Ref<GameObject> bestRewardFound;
    // The key icons, left to right.
    std::array<Ref<GameObject>, 3> keys;
    Ref<GameObject> remainingKeys;
    Ref<GameObject> watchAdToGetKeysButton;
    Ref<GameObject> closePopupButton;
    std::vector<Ref<ChestButton>> chests;
    // The gems of a chest fly into the counter; one flight for the room, so a
    // chest opened while gems still fly puts the counter on the gems before.
    Ref<GemFlight> gemFlight;
    std::string unlockChestSound = "chest_open";
    // Over it, as the best reward comes out.
    std::string bestRewardSound = "bonus_collect";
    bool gotFreeKeys = false;
    bool gotFreeKeysTwice = false;
    // Chests opened in this room.
    int chestCounter = 0;
    // What the opened chests gave, in the order they were opened.
    std::vector<Rewards> revealed;

    // One key spent on a chest just opened; the caller saves.
    void UpdateKeys();
    // Three keys have been added for a video.
    void ResetKeys();
    // Only while no key has come back meanwhile.
    void ActivateClosePopupButton();
    // Unlocks and equips the best reward; the caller saves and then reports it.
    void ActivateBestReward();
    // The best reward's item name, as the key videos' events carry it.
    std::string BestRewardName() const;
    // The analytics of a chest opened and saved.
    void ReportReward(Rewards reward) const;
    // A type's picture above the chests (preview) or inside the chest.
    SpriteRenderer* Picture(ItemType type, bool preview) const;
    bool AllChestsOpen() const { return chestCounter >= ChestDeal::noOfChests; }

protected:
    void Start() override;

private:
    // The key row, or what an empty one offers: a video for three keys (its
    // close button 2 s later) while one is left, else the close button.
    void ShowKeys();
};
