/*
 * Builds the ball, flipper and background stores, each from its row in a table of looks.
 * AddStoreScreen picks the row, asks the controller for the price and lets AddStore build a hidden
 * screen, whose StoreManager receives the pages, tabs, pager dots and buttons it works with. The
 * finished manager is stored in the menu's settings under its type. SetStorePrices hands over the
 * price list while the menus are built, before the builders that call AddStoreScreen are set.
 */
#include "scene/MenuScreens.h"

#include "engine/Engine.h"
#include "engine/ParticleEffect.h"
#include "engine/TouchArea.h"
#include "menus/ButtonManager.h"
#include "menus/MenuController.h"
#include "menus/PagerController.h"
#include "menus/StoreButton.h"
#include "menus/StoreManager.h"
#include "scene/PopupParts.h"
#include "scene/SceneParts.h"
#include "store/StoreItems.h"
#include "store/SwipeManager.h"

#include <array>
#include <string>

namespace {

// Over the board and under the home buttons, which leave under the fade; the
// store's own pieces above them.
constexpr int backdropOrder = screenOrder - 10;
// Pieces use up to six orders above this, so the store ends at 1016, below the popups that open
// over another screen at 1050.
constexpr int storeOrder = screenOrder + 10;

const Color storeBackdropColor = Color::FromHex(0x101D33);
const Color lockedTileColor = Color::FromHex(0x22344F);
const Color unlockedTileColor = Color::FromHex(0x2F5685);
const Color equippedRingColor = Color::FromHex(0xFFB020);
const Color lockedVeilColor = Color::FromHex(0x050A12, 0.35f);
// Translucent, so that the label and price under the cover can still be made out.
const Color shortOfGemsColor = Color::FromHex(0x4A5563, 0.78f);
const Color pagerOffColor = Color::FromHex(0x5D6F8A);
const Color pagerOnColor = Color::FromHex(0xFFC93A);

// What every gem item of the ball, flipper and background store costs.
constexpr std::array<int, 3> itemPrices{200, 200, 300};

constexpr float tabY = 4.05f;
constexpr Vec2 tabSize{2.0f, 0.8f};
// Three tabs 2.0 wide leave gaps of 0.1 and end at 3.1 to either side, just inside the smallest
// view of 3.2.
constexpr float tabSpacing = 2.1f;

// A page: three rows of three tiles.
constexpr float columnX[] = {-2.05f, 0, 2.05f};
// Rows and columns are both 2.05 apart, which leaves 0.15 between tiles of 1.9. The lowest tiles
// end at -2.6, just above the dots' touch squares, which begin at -2.65.
constexpr float rowY[] = {2.45f, 0.4f, -1.65f};
constexpr float tileSize = 1.9f;
constexpr float ringWidth = 0.08f;
// The thumbnail sits a little above the middle, clear of the "equipped" pill.
constexpr float pictureY = 0.12f;
constexpr float badgeSize = 0.5f;

constexpr float pagerY = -3.05f;
// A little more than pagerTouchSize, so that the touch squares of neighbouring dots do not
// overlap.
constexpr float pagerSpacing = 0.85f;
constexpr float pagerTouchSize = 0.8f;

constexpr float actionY = -4.2f;
constexpr Vec2 actionSize{3.0f, 1.0f};
// Two buttons side by side at -1.6 and 1.6 span -3.1 to -0.1 and 0.1 to 3.1. A button on its own
// stands at 0.
constexpr float actionX = 1.6f;

// What sets one store apart from the others; layout and colours are shared.
struct StoreLook {
    ItemType type;
    const char* name;
    const char* titleKey;
    // At nine tiles a page this must cover the type's item count, since AddPages makes no tile
    // past the last page: four pages hold up to 36 items.
    int pages;
    // The thumbnail's size on its tile.
    Vec2 picture;
    // Operations of the two random unlocks, paid by a video or by gems. AddActionButton also uses
    // them as the buttons' object names.
    const char* randomVideo;
    const char* randomGems;
};

// AddStoreScreen indexes this by the value of ItemType, so the rows must keep that enumeration's
// order.
const StoreLook looks[] = {
    {ItemType::ball,
     "BallStore",
     "Store_Balls",
     4,
     {1.25f, 1.25f},
     "WatchAdToUnlockRandomBallItem",
     "UnlockRandomBallItem"},
    {ItemType::flipper,
     "FlipperStore",
     "Store_Flippers",
     4,
     {1.7f, 0.425f},
     "WatchAdToUnlockRandomFlipperItem",
     "UnlockRandomFlipperItem"},
    {ItemType::background,
     "BackgroundStore",
     "Store_Backgrounds",
     3,
     {0.9f, 1.465f},
     "WatchAdToUnlockRandomBackgroundItem",
     "UnlockRandomBackgroundItem"},
};

// Flippers go by the ball count, so the two stores rely on having the same number of items.
int ItemCount(ItemType type)
{
    return type == ItemType::background ? StoreItems::noOfBackgroundItems : StoreItems::noOfBallItems;
}

// A rectangle of one colour, for backdrops, tiles, veils and the edges of the ring.
GameObject* AddFill(Engine& engine, GameObject* parent, const char* name, Vec2 at, Vec2 size, Color color, int order)
{
    GameObject* fill = AddObject(engine, name, parent, at);
    AddPicture(*fill, "", size, order)->color = color;
    return fill;
}

// A mark in the tab's top corner while a gem item of that store can be bought.
GameObject* AddTabIndicator(Engine& engine, GameObject* tab, int order)
{
    // Centred at 0.8, 0.3 on the tab, so that the glow reaches slightly past its top and side. Its
    // orders lie above the tab's label.
    GameObject* mark = AddObject(engine, "TabIndicator", tab, {tabSize.x / 2 - 0.2f, tabSize.y / 2 - 0.1f});
    AddPicture(*mark, "art/glow.svg", {0.5f, 0.5f}, order + 3);
    AddIcon(engine, mark, "art/gem.svg", {}, 0.3f, order + 4);
    mark->SetActive(false);
    return mark;
}

// Each store builds its own full row of three tabs, so switching stores does not move tabs between
// screens. The indicators are filed by the value of the type they stand for, not by the store they
// are in.
void AddTabs(Engine& engine, GameObject* screen, StoreManager& store, const StoreLook& look)
{
    GameObject* row = AddObject(engine, "Tabs", screen, {0, tabY});
    for (const StoreLook& other : looks) {
        // The type's value also gives the place: 0 goes to -2.1, 1 to the middle and 2 to 2.1.
        int index = static_cast<int>(other.type);
        GameObject* tab =
            AddObject(engine, std::string("Tab_") + other.name, row, {(static_cast<float>(index) - 1) * tabSpacing, 0});
        // The shown store's tab is lit and takes no tap.
        bool current = other.type == look.type;
        AddPicture(*tab, current ? "art/button_orange.svg" : "art/button_blue.svg", tabSize, storeOrder + 1);
        AddLabel(engine, tab, other.titleKey, {0, 0.03f}, 0.3f, storeOrder + 2, titleColor, tabSize.x - 0.4f);
        store.tabIndicators[index] = AddTabIndicator(engine, tab, storeOrder);
        auto* area = tab->AddComponent<TouchArea>();
        area->size = tabSize;
        area->order = storeOrder;
        // Here itemType is the store the tab stands in and tabType the one it names; for the
        // current tab they are equal.
        tab->AddConfiguredComponent<StoreButton>([&](StoreButton& button) {
            button.itemType = look.type;
            button.storeTabButton = true;
            button.tabType = other.type;
            if (!current)
                button.buttonObject = tab;
        });
    }
}

// The tile's looks, by shape as well as colour: locked, a dark tile with the
// picture dimmed, a padlock in the corner and the sign of how it is won; unlocked, a
// light tile in full colour; equipped, a gold ring, a tick and a label.
void AddItemButton(Engine& engine, GameObject* pageObject, const StoreLook& look, int pageNo, int itemNo, Vec2 at)
{
    GameObject* item = AddObject(engine, "Item" + std::to_string(itemNo), pageObject, at);
    auto* area = item->AddComponent<TouchArea>();
    area->size = {tileSize, tileSize};
    area->order = storeOrder;
    // The looks sit under a child of their own, which becomes the button's buttonObject below. The
    // touch area and the burst stay outside it on the item.
    GameObject* visual = AddObject(engine, "Visual", item);
    std::string picture = StoreItems::ImagePath(look.type, itemNo);

    // The look a tile starts with. The veil shares the picture's order and is added after it,
    // while the padlock and the sign lie one order higher and so are not dimmed.
    GameObject* locked = AddObject(engine, "Locked", visual);
    AddFill(engine, locked, "Tile", {}, {tileSize, tileSize}, lockedTileColor, storeOrder + 1);
    AddPicture(*AddObject(engine, "Picture", locked, {0, pictureY}), picture.c_str(), look.picture, storeOrder + 2);
    // A veil rather than a tint: a plain translucent fill costs the software renderer far less.
    AddFill(engine, locked, "Veil", {}, {tileSize, tileSize}, lockedVeilColor, storeOrder + 2);
    AddIcon(engine, locked, "art/lock.svg", {tileSize / 2 - 0.3f, tileSize / 2 - 0.3f}, badgeSize, storeOrder + 3);
    // Each type has its own table, indexed by item number; the caller has already checked that
    // number against ItemCount.
    UnlockType unlock = look.type == ItemType::ball      ? StoreItems::ballItemUnlockTypes[itemNo]
                        : look.type == ItemType::flipper ? StoreItems::flipperItemUnlockTypes[itemNo]
                                                         : StoreItems::backgroundItemUnlockTypes[itemNo];
    // Anything other than video or coin gets the key, the sign that the chest note under the pages
    // uses too.
    const char* sign = unlock == UnlockType::byVideo  ? "art/icon_video.svg"
                       : unlock == UnlockType::byCoin ? "art/gem.svg"
                                                      : "art/key.svg";
    AddIcon(engine, locked, sign, {-tileSize / 2 + 0.3f, -tileSize / 2 + 0.3f}, 0.4f, storeOrder + 3);

    GameObject* unlocked = AddObject(engine, "Unlocked", visual);
    AddFill(engine, unlocked, "Tile", {}, {tileSize, tileSize}, unlockedTileColor, storeOrder + 1);
    AddPicture(*AddObject(engine, "Picture", unlocked, {0, pictureY}), picture.c_str(), look.picture, storeOrder + 2);
    unlocked->SetActive(false);

    // Has no tile or picture of its own: it is an overlay, at orders 4 and 5, for the unlocked
    // look and must be shown together with it.
    GameObject* equipped = AddObject(engine, "Equipped", visual);
    // Half the tile less half the ring: (1.9 - 0.08) / 2 = 0.91. Each strip then covers 0.87 to
    // 0.95, flush with the tile's edge and not beyond it.
    float edge = (tileSize - ringWidth) / 2;
    AddFill(engine, equipped, "RingTop", {0, edge}, {tileSize, ringWidth}, equippedRingColor, storeOrder + 4);
    AddFill(engine, equipped, "RingBottom", {0, -edge}, {tileSize, ringWidth}, equippedRingColor, storeOrder + 4);
    AddFill(engine, equipped, "RingLeft", {-edge, 0}, {ringWidth, tileSize}, equippedRingColor, storeOrder + 4);
    AddFill(engine, equipped, "RingRight", {edge, 0}, {ringWidth, tileSize}, equippedRingColor, storeOrder + 4);
    AddIcon(engine, equipped, "art/check_mark.svg", {tileSize / 2 - 0.28f, tileSize / 2 - 0.28f}, badgeSize,
            storeOrder + 5);
    // The pill is centred at -0.73 and reaches up to -0.56; a ball's picture ends at -0.505, just
    // above it.
    GameObject* label = AddObject(engine, "Label", equipped, {0, -tileSize / 2 + 0.22f});
    AddPicture(*label, "art/counter_pill.svg", {1.6f, 0.34f}, storeOrder + 4);
    AddLabel(engine, label, "Store_Equipped", {0, 0}, 0.24f, storeOrder + 5, titleColor, 1.3f);
    equipped->SetActive(false);

    GameObject* burst = AddObject(engine, "UnlockFX", item);
    auto* effect = burst->AddComponent<ParticleEffect>();
    effect->burstCount = 40;
    effect->image = "art/spark.svg";
    effect->startColor = equippedRingColor;
    effect->minimumSpeed = 1;
    effect->maximumSpeed = 3;
    effect->lifetime = 0.7f;
    effect->startSize = 0.3f;
    effect->sortingOrder = storeOrder + 6;
    // A different seed for each tile of a store, starting from 1 for item 0.
    effect->seed = static_cast<std::uint32_t>(itemNo + 1);

    // The button gets the three looks to switch between, the page it belongs to and the burst, so
    // they must all exist by now.
    item->AddConfiguredComponent<StoreButton>([&](StoreButton& button) {
        button.itemType = look.type;
        button.itemNo = itemNo;
        button.pageNo = pageNo;
        button.itemLockedImage = locked;
        button.itemUnlockedImage = unlocked;
        button.itemActiveImage = equipped;
        button.buttonObject = visual;
        button.unlockFX = effect;
    });
}

// Lays the pages side by side, the first at 0 and the others each one distance further right. The
// distance comes from the StoreManager, so that layout and paging use the same step.
GameObject* AddPages(Engine& engine, GameObject* screen, const StoreLook& look, float distance)
{
    GameObject* pages = AddObject(engine, "Pages", screen);
    for (int pageNo = 1; pageNo <= look.pages; ++pageNo) {
        GameObject* pageObject =
            AddObject(engine, "Page" + std::to_string(pageNo), pages, {distance * static_cast<float>(pageNo - 1), 0});
        for (int slot = 0; slot < 9; ++slot) {
            // Pages count from 1 and items from 0: slot 4 of page 2 is item 9 + 4 = 13, in column
            // 4 % 3 = 1 and row 4 / 3 = 1, the middle tile. Slots past the last item stay empty.
            int itemNo = (pageNo - 1) * 9 + slot;
            if (itemNo < ItemCount(look.type))
                AddItemButton(engine, pageObject, look, pageNo, itemNo, {columnX[slot % 3], rowY[slot / 3]});
        }
    }
    return pages;
}

// The dots: a small grey one for every page, a bigger gold one over it for the page shown.
void AddPagerDot(GameObject& dot)
{
    // Handed to the StoreManager as its pager template, so it receives nothing but the dot's
    // object and gets the engine from that. The dot's place is not set here.
    Engine& engine = dot.engine();
    auto* area = dot.AddComponent<TouchArea>();
    // Four times as wide as the grey dot, to be easy to hit.
    area->size = {pagerTouchSize, pagerTouchSize};
    area->order = storeOrder;
    AddPicture(dot, "art/dot.svg", {0.2f, 0.2f}, storeOrder + 1)->color = pagerOffColor;
    GameObject* on = AddObject(engine, "On", &dot);
    AddPicture(*on, "art/dot.svg", {0.34f, 0.34f}, storeOrder + 2)->color = pagerOnColor;
    on->SetActive(false);
    dot.AddConfiguredComponent<PagerController>([on](PagerController& pager) { pager.pagerOn = on; });
}

GameObject* AddActionButton(Engine& engine, GameObject* screen, const char* label, const char* operation, float x,
                            ButtonStyle style)
{
    GameObject* button = AddObject(engine, operation, screen, {x, actionY});
    AddPicture(*button, style == ButtonStyle::video ? "art/button_blue.svg" : "art/button_orange.svg", actionSize,
               storeOrder + 1);
    ButtonManager* manager = MakeButton(*button, actionSize, storeOrder, operation);
    // Left edge of the free room inside the button, -1.2 at first. With a video the icon is
    // centred at -1.0 and the edge moves to -0.7; the label is then centred at 0.35 and at most
    // 1.95 wide, from -0.625 to 1.325, clear of the icon.
    float left = -actionSize.x / 2 + 0.3f;
    if (style == ButtonStyle::video) {
        AddIcon(engine, button, "art/icon_video.svg", {left + 0.2f, 0.03f}, 0.45f, storeOrder + 2);
        left += 0.5f;
        AddLabel(engine, button, label, {left / 2 + actionSize.x / 4 - 0.05f, 0.03f}, 0.34f, storeOrder + 2, titleColor,
                 actionSize.x / 2 - left - 0.25f);
        AddVideoCover(*manager, actionSize, storeOrder);
    } else {
        // Raised by 0.2 to leave the lower half for the price that AddPrice puts at -0.2.
        AddLabel(engine, button, label, {0, 0.2f}, 0.3f, storeOrder + 2, titleColor, actionSize.x - 0.5f);
    }
    return button;
}

// The gem page's purchase shows its price under its label.
void AddPrice(Engine& engine, GameObject* button, int price)
{
    // At the same order as the label, so that the cover for a short balance lies over both.
    AddIcon(engine, button, "art/gem.svg", {-0.3f, -0.2f}, 0.3f, storeOrder + 2);
    AddText(engine, button, "Price", {0.15f, -0.2f}, 0.3f, storeOrder + 2, numberColor, 1.0f)->text =
        std::to_string(price);
}

// Over the purchase while the balance is short: it still answers a tap, which buys nothing.
GameObject* AddShortOfGemsCover(Engine& engine, GameObject* button)
{
    // Only a picture, with no touch area, so the tap still belongs to the button beneath.
    GameObject* cover = AddObject(engine, "ShortOfGems", button);
    AddPicture(*cover, "art/button_grey.svg", actionSize, storeOrder + 3)->color = shortOfGemsColor;
    cover->SetActive(false);
    return cover;
}

// Built around its parent's origin with no height of its own. The StoreManager gets the whole row
// as storeTopTransform, so title and way back can be moved as one.
GameObject* AddTopBar(Engine& engine, GameObject* screen, const StoreLook& look)
{
    GameObject* top = AddObject(engine, "StoreTop", screen);
    AddLabel(engine, top, look.titleKey, {0, 0}, 0.46f, storeOrder + 2, titleColor, 3.0f);
    GameObject* back = AddObject(engine, "CloseStore", top, {-2.65f, 0});
    AddPicture(*back, "art/button_round.svg", {0.8f, 0.8f}, storeOrder + 1);
    // Kept apart from its round button because the two are treated differently below: the button
    // swaps sides, the arrow also turns round.
    GameObject* arrow = AddIcon(engine, back, "art/arrow_back.svg", {-0.03f, 0.02f}, 0.44f, storeOrder + 2);
    MakeButton(*back, {0.8f, 0.8f}, storeOrder, "CloseStore");
    // The row reads from the right as the gem counter does, which then sits
    // in the left corner: the way back goes to the right one, pointing right.
    FollowReadingDirection(top, {back}, {arrow});
    return top;
}

// Returns with the screen still inactive; showing it is left to others.
StoreManager* AddStore(Engine& engine, GameObject* root, const StoreLook& look, int price)
{
    GameObject* screen = AddObject(engine, look.name, root);
    // Hidden while it is built, so that nothing of it wakes before it shows.
    screen->SetActive(false);
    AddFill(engine, screen, "Backdrop", {}, backdropSize, storeBackdropColor, backdropOrder);
    screen->AddComponent<SwipeManager>();
    // The parts are built inside the configuring call because they need the manager itself: the
    // pages read its distance, and the tabs write their indicators into it.
    auto* store = screen->AddConfiguredComponent<StoreManager>([&](StoreManager& manager) {
        manager.itemType = look.type;
        manager.noOfPages = look.pages;
        manager.storeTopTransform = AddTopBar(engine, screen, look);
        manager.page = AddPages(engine, screen, look, manager.distanceBetweenPages);
        manager.pagerParentObj = AddObject(engine, "Pagers", screen, {0, pagerY});
        manager.distanceBetweenPagers = pagerSpacing;
        manager.pagerTemplate = AddPagerDot;
        // The slots have fixed meanings: 0 the video unlock, 1 the gem unlock, 2 the video for
        // gems and 3 the chest note. Slots 1 and 2 stand side by side, while 0 and 3 share the
        // middle and must not show together.
        manager.storeButtons[0] =
            AddActionButton(engine, screen, "Store_UnlockRandom", look.randomVideo, 0, ButtonStyle::video);
        manager.storeButtons[1] =
            AddActionButton(engine, screen, "Store_UnlockRandom", look.randomGems, -actionX, ButtonStyle::primary);
        // Price and cover hang on the gem button, so slot 1 has to be filled first.
        AddPrice(engine, manager.storeButtons[1].get(), price);
        manager.shortOfGemsCover = AddShortOfGemsCover(engine, manager.storeButtons[1].get());
        manager.storeButtons[2] =
            AddActionButton(engine, screen, "Common_Get50Gems", "WatchAdToGetGems", actionX, ButtonStyle::video);
        // A note in a button's slot: it has no touch area or operation, but is hidden and shown
        // like the others.
        GameObject* note = AddObject(engine, "ChestNote", screen, {0, actionY});
        AddIcon(engine, note, "art/key.svg", {0, 0.25f}, 0.5f, storeOrder + 2);
        AddLabel(engine, note, "Store_ChestPage", {0, -0.25f}, 0.36f, storeOrder + 2, textColor, 5.6f);
        manager.storeButtons[3] = note;
        // The store shows those of its page's kind.
        for (const Ref<GameObject>& button : manager.storeButtons)
            button->SetActive(false);
        AddTabs(engine, screen, manager, look);
    });
    return store;
}

} // namespace

// Indexed by item type, in the order ball, flipper, background.
void SetStorePrices(MenuController& menu) { menu.settings.itemPrices = itemPrices; }

// Builds one store for each call. The price is written into the button's text here, so the
// controller must have its prices before this runs.
void AddStoreScreen(Engine& engine, GameObject* root, MenuController& menu, ItemType type)
{
    const StoreLook& look = looks[static_cast<int>(type)];
    StoreManager* store = AddStore(engine, root, look, menu.ItemPrice(type));
    // Each type has a field of its own in the settings, which stays untouched until that store is
    // built.
    switch (type) {
    case ItemType::ball: menu.settings.ballStoreManager = store; break;
    case ItemType::flipper: menu.settings.flipperStoreManager = store; break;
    case ItemType::background: menu.settings.backgroundStoreManager = store; break;
    }
}
