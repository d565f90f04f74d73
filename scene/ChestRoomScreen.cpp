/*
 * Builds the chest room popup as a hidden tree of objects under the root. AddChestRoom adds the
 * ChestManager before the chests and the key row, since both are wired to it as they are made.
 * Each chest carries its own opening clips, whose tracks reach their targets by object name, so
 * the names given here are part of the wiring. Drawing orders are offsets from screenOrder. Last,
 * the room and its manager go to the menu's settings, and the passed animator gets the clip that
 * brings the room in.
 */
#include "scene/MenuScreens.h"

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/ParticleEffect.h"
#include "engine/TouchArea.h"
#include "menus/ChestButton.h"
#include "menus/ChestManager.h"
#include "menus/GemFlight.h"
#include "menus/MenuController.h"
#include "scene/PopupParts.h"
#include "scene/SceneParts.h"
#include "store/ChestDeal.h"

#include <string>

namespace {

// The room's card holds the best reward, three rows of three chests, the key
// row and the buttons; it is taller than the other popups' cards.
constexpr float roomY = -0.2f;
constexpr Vec2 roomSize{6.1f, 9.9f};
constexpr float roomRibbonY = 4.75f;
constexpr float bestRewardLabelY = 3.85f;
constexpr float previewY = 3.05f;
constexpr float previewGlowSize = 1.5f;
constexpr Vec2 foundMarkAt{0.85f, 2.65f};

// The chests, from the top left, row by row.
constexpr float chestColumnX = 1.75f;
constexpr float chestRowY[] = {1.55f, -0.05f, -1.65f};
constexpr Vec2 chestSize{1.45f, 1.3f};
// Larger than the picture, so that a near miss still counts, yet smaller than the grid's steps of
// 1.75 and 1.6: neighbouring areas stay 0.1 apart and one tap can't land in two chests.
constexpr Vec2 chestTouchSize{1.65f, 1.5f};
// The reward rises out of the chest to here.
constexpr float rewardRise = 0.55f;
constexpr Vec2 gemPlateSize{1.3f, 0.52f};

constexpr float keyRowY = -3.5f;
constexpr Vec2 keyPlateSize{5.2f, 1.3f};
constexpr float keySpacing = 0.8f;
constexpr float keySize = 0.62f;
// Falls inside the key panel, which spans -4.15 to -2.85 (keyRowY plus or minus half of 1.3), so
// this button and the key row can't show together without overlapping.
constexpr float videoButtonY = -2.95f;
constexpr float closeButtonY = -4.2f;

// A chest rocks on its creak (the chest sound's), then pops open; the best
// reward's reveal lasts longer and ends larger, under turning rays.
constexpr float lidOpensAt = 0.6f;
constexpr float riseSeconds = 0.45f;
constexpr float bestRiseSeconds = 1.3f;

struct Look {
    ItemType type;
    Vec2 size;
};

// The item's picture by type: balls round, flippers long, backgrounds upright.
constexpr Look itemLooks[] = {
    {ItemType::ball, {0.95f, 0.95f}}, {ItemType::flipper, {1.7f, 0.42f}}, {ItemType::background, {0.72f, 1.15f}}};

// Offsets added to the room's order. The steps between them leave places for neighbours: the gem
// icon and amount take rewardLayer + 1, and the rays take itemLayer - 1, which is 7, over the gem
// plate and just behind the item.
enum Layer : int {
    cardLayer = 0,
    chestLayer = 2,
    rewardLayer = 5,
    itemLayer = 8,
    sparkleLayer = 10,
    // Over the gem counter the gems fly into.
    flightLayer = 20,
};

// One picture of each item type, hidden; the room sets and shows the best reward's.
void AddItemPictures(Engine& engine, GameObject* parent, int order, SpriteRenderer* (&pictures)[3])
{
    // Pictures are stored by the enum's value, so the three values must be 0, 1 and 2 to fill the
    // array. AddChestRoom then reads index 0 as the ball, 1 as the flipper and 2 as the
    // background.
    for (const Look& look : itemLooks) {
        GameObject* picture = AddObject(engine, "Item" + std::to_string(static_cast<int>(look.type)), parent, {});
        pictures[static_cast<int>(look.type)] = AddPicture(*picture, "", look.size, order);
        picture->SetActive(false);
    }
}

// The shared look of the chests' sparks; callers choose how many, how fast and on which layer.
// Speeds spread from half the given one up to it, so 3.5 gives 1.75 to 3.5. The effect is returned
// so that a caller can go on changing it, as AddChest does with the best reward's palette.
ParticleEffect* AddSparkle(GameObject& object, int burst, float speed, int order)
{
    auto* sparkle = object.AddComponent<ParticleEffect>();
    sparkle->burstCount = burst;
    sparkle->lifetime = 0.7f;
    sparkle->duration = 0.7f;
    sparkle->minimumSpeed = speed / 2;
    sparkle->maximumSpeed = speed;
    sparkle->gravity = 2;
    sparkle->startSize = 0.22f;
    sparkle->endSize = 0.04f;
    sparkle->palette = {Color::FromHex(0xFFF3B0), Color::FromHex(0xFFD54A), Color::FromHex(0xFFFFFF)};
    // The same gold with zero alpha, so the sparks fade while they shrink instead of vanishing at
    // once.
    sparkle->endColor = Color::FromHex(0xFFD54A, 0);
    sparkle->maximumSpin = 360;
    sparkle->image = "art/spark.svg";
    sparkle->sortingOrder = order;
    return sparkle;
}

// The chest rocks on its creak, the lid pops open and the reward rises out;
// the best reward rises larger, its rays turning behind it.
AnimationClip Opening(bool bestReward)
{
    constexpr float t = lidOpensAt;
    // Sets the clip's length: 0.6 + 0.45 = 1.05 seconds for gems, 0.6 + 1.3 = 1.9 for the best
    // reward.
    float rise = bestReward ? bestRiseSeconds : riseSeconds;
    AnimationClip clip(t + rise);
    // Paths start from the chest, which holds the animator, and must match the names AddChest
    // gives its children.
    AnimationTrack& rock = clip.Track("Visual", AnimatedProperty::Rotation);
    constexpr float rocking[] = {0, -6, 6, -5, 5, -3, 0};
    // Seven keys with six equal steps, 0.1 second each for a lid that opens at 0.6. The first and
    // last angles are 0, so the chest stands straight when the lid pops.
    for (int i = 0; i < 7; ++i)
        rock.Key(t * static_cast<float>(i) / 6, rocking[i]);
    clip.Track("Visual", AnimatedProperty::ScaleUniform)
        .Key(0, 1)
        .Key(t - 0.05f, 0.94f)
        .Key(t + 0.08f, 1.15f)
        .Key(t + 0.18f, 0.96f)
        .Key(t + 0.26f, 1);
    // The closed and open pictures swap at one moment, and the reward appears with them. AddChest
    // passes the same constant to the button as revealDelay, so a change to it moves both.
    clip.Track("Visual/Closed", AnimatedProperty::Visible).Key(0, 1).Key(t, 0);
    clip.Track("Visual/Open", AnimatedProperty::Visible).Key(0, 0).Key(t, 1);
    clip.Track("Reward", AnimatedProperty::Visible).Key(0, 0).Key(t, 1);
    // The climb takes riseSeconds for both kinds: the best reward is in place at 1.05 seconds and
    // spends the rest of its clip turning its rays and settling its size.
    clip.Track("Reward", AnimatedProperty::PositionY).Key(t, 0).Key(t + riseSeconds, rewardRise);
    AnimationTrack& scale = clip.Track("Reward", AnimatedProperty::ScaleUniform);
    if (bestReward) {
        scale.Key(t, 0.2f).Key(t + 0.5f, 1.6f).Key(t + 0.8f, 1.15f).Key(t + rise, 1.2f);
        clip.Track("Reward/Rays", AnimatedProperty::Visible).Key(0, 0).Key(t, 1);
        clip.Track("Reward/Rays", AnimatedProperty::Rotation).Key(t, 0).Key(t + rise, 200);
        clip.Track("Reward/Rays", AnimatedProperty::ScaleUniform).Key(t, 0.5f).Key(t + 0.5f, 1.5f).Key(t + rise, 1.1f);
    } else {
        scale.Key(t, 0.3f).Key(t + 0.3f, 1.1f).Key(t + riseSeconds, 1);
    }
    return clip;
}

// Builds one chest and ties its parts to a ChestButton. chestNo counts from 0 and must stay below
// 9, since dividing it by 3 picks one of the three rows.
ChestButton* AddChest(Engine& engine, GameObject* room, ChestManager& manager, int chestNo, int order)
{
    // Chest 5 gets column 5 % 3 - 1 = 1 and row 5 / 3 = 1, so it stands at {1.75, -0.05}, the
    // right end of the middle row.
    Vec2 at{(chestNo % 3 - 1) * chestColumnX, chestRowY[chestNo / 3]};
    GameObject* chest = AddObject(engine, "Chest" + std::to_string(chestNo), room, at);
    auto* area = chest->AddComponent<TouchArea>();
    area->size = chestTouchSize;
    area->order = order;
    // Keeps the chest's pictures apart from the reward, so that rocking and squeezing them leaves
    // the reward upright and the touch area as it was.
    GameObject* visual = AddObject(engine, "Visual", chest, {});
    GameObject* closed = AddObject(engine, "Closed", visual, {});
    AddPicture(*closed, "art/chest_closed.svg", chestSize, order + chestLayer);
    GameObject* open = AddObject(engine, "Open", visual, {});
    AddPicture(*open, "art/chest_open.svg", chestSize, order + chestLayer);
    open->SetActive(false);

    GameObject* reward = AddObject(engine, "Reward", chest, {});
    // Only the best reward's reveal shows them.
    GameObject* rays = AddIcon(engine, reward, "art/glow.svg", {}, 1.7f, order + itemLayer - 1);
    rays->name = "Rays";
    rays->SetActive(false);
    // The opening clips switch Reward on but have no track for Gems, so the plate stays hidden
    // until it is switched on separately; the button holds it as gemReward.
    GameObject* gems = AddObject(engine, "Gems", reward, {});
    AddPicture(*gems, "art/counter_pill.svg", gemPlateSize, order + rewardLayer);
    AddIcon(engine, gems, "art/gem.svg", {-0.36f, 0}, 0.4f, order + rewardLayer + 1);
    TextField* amount = AddText(engine, gems, "Amount", {0.17f, 0}, 0.36f, order + rewardLayer + 1, numberColor, 0.7f);
    gems->SetActive(false);
    reward->SetActive(false);

    auto* button = chest->AddComponent<ChestButton>();
    button->chestNo = chestNo;
    button->chestManager = &manager;
    button->buttonObject = visual;
    button->rewardObject = reward;
    button->gemReward = gems;
    button->gemText = amount;
    button->chestOpenFX = AddSparkle(*chest, 26, 3.5f, order + sparkleLayer);
    // Placed where the reward comes to rest, not at the chest's middle.
    GameObject* burst = AddObject(engine, "BestRewardBurst", chest, {0, rewardRise});
    button->bestRewardFX = AddSparkle(*burst, 90, 6, order + sparkleLayer);
    button->bestRewardFX->palette.push_back(Color::FromHex(0xFF4FA3));
    button->bestRewardFX->palette.push_back(Color::FromHex(0x4FC3FF));
    button->revealDelay = lidOpensAt;
    auto* animator = chest->AddComponent<Animator>();
    // Entered at the first frame, so that a shut chest stays as it was made.
    animator->AddState("Shut", AnimationClip());
    animator->AddState("OpenChest", Opening(false));
    animator->AddState("OpenBestReward", Opening(true));
    button->chestAnimator = animator;
    return button;
}

// An empty slot lies under each key at the same spot, so a hidden key leaves its slot in view. The
// keys stand at x -0.8, 0 and 0.8 and go to the manager from left to right.
void AddKeyRow(Engine& engine, GameObject* room, ChestManager& manager, int order)
{
    GameObject* row = AddObject(engine, "RemainingKeys", room, {0, keyRowY});
    AddPicture(*row, "art/task_panel.svg", keyPlateSize, order + 1);
    for (int i = 0; i < 3; ++i) {
        Vec2 at{(i - 1) * keySpacing, 0.22f};
        AddIcon(engine, row, "art/key_slot.svg", at, keySize, order + 2);
        manager.keys[i] = AddIcon(engine, row, "art/key.svg", at, keySize, order + 3);
    }
    AddLabel(engine, row, "Chest_KeyHint", {0, -0.36f}, 0.3f, order + 3, subtitleColor, keyPlateSize.x - 0.4f);
    manager.remainingKeys = row;
}

} // namespace

void AddChestRoom(Engine& engine, GameObject* root, MenuController& menu, Animator& animator)
{
    int order = screenOrder;
    GameObject* room = AddObject(engine, "ChestRoom", root, {0, roomY});
    // Hidden while it is built, so that nothing of it wakes before it shows.
    room->SetActive(false);
    AddPicture(*room, "art/chest_room_panel.svg", roomSize, order + cardLayer);
    // Undoes the room's own offset, -0.2 + 0.2 = 0, which centres the backdrop on the root and not
    // on the card.
    GameObject* backdrop = AddObject(engine, "Backdrop", room, {0, -roomY});
    AddPicture(*backdrop, "", backdropSize, order - 1)->color = backdropColor;
    GameObject* ribbon = AddObject(engine, "Ribbon", room, {0, roomRibbonY});
    AddPicture(*ribbon, "art/popup_ribbon.svg", ribbonSize, order + 1);
    Popup popup{room, ribbon, {}, order};
    AddTitle(engine, popup, "Chest_Title");

    auto* manager = room->AddComponent<ChestManager>();
    AddLabel(engine, room, "Chest_BestReward", {0, bestRewardLabelY}, 0.34f, order + 2, subtitleColor);
    GameObject* preview = AddObject(engine, "BestReward", room, {0, previewY});
    AddIcon(engine, preview, "art/glow.svg", {}, previewGlowSize, order + 1);
    SpriteRenderer* previews[3];
    AddItemPictures(engine, preview, order + 2, previews);
    manager->popupBallImage = previews[0];
    manager->popupFlipperImage = previews[1];
    manager->popupBackgroundImage = previews[2];
    manager->bestRewardFound = AddIcon(engine, room, "art/check_mark.svg", foundMarkAt, 0.5f, order + 4);

    for (int chestNo = 0; chestNo < ChestDeal::noOfChests; ++chestNo)
        manager->chests.push_back(AddChest(engine, room, *manager, chestNo, order));
    // The chest that holds the best reward takes it from here when it opens.
    SpriteRenderer* found[3];
    AddItemPictures(engine, room, order + itemLayer, found);
    manager->bestReward_ball = found[0];
    manager->bestReward_flipper = found[1];
    manager->bestReward_background = found[2];

    manager->gemFlight = AddGemFlight(engine, room, order + flightLayer, ChestDeal::GemsOf(Rewards::fifteenGems));
    AddKeyRow(engine, room, *manager, order);
    using S = ButtonStyle;
    AddButton(engine, room, {"Chest_Get3Keys", "WatchAdToGetKeys", videoButtonY, S::video}, order);
    AddButton(engine, room, {"Common_Close", "CloseChestPopup", closeButtonY, S::secondary}, order);
    // Looked up by operation name, so these strings must match the specs above; the pointers are
    // used right below.
    manager->watchAdToGetKeysButton = room->Find("WatchAdToGetKeys");
    manager->closePopupButton = room->Find("CloseChestPopup");
    manager->watchAdToGetKeysButton->SetActive(false);
    manager->closePopupButton->SetActive(false);

    menu.settings.chestPopup = room;
    menu.settings.chestManager = manager;
    animator.AddState("ChestRoomOpenAnimation", PopupOpening(room->name));
}
