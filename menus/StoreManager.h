#pragma once

#include "core/GameTypes.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Event.h"
#include "engine/Ref.h"

#include <array>
#include <optional>
#include <vector>

class PagerController;
class SwipeManager;

// One store screen: the catalog's items of one type as buttons on pages side
// by side, nine to a page, in the blocks of their unlock type (video pages,
// then the gem page, then the chest page). The page container slides a page
// at a time on a swipe, or to a page on its pager dot; the action buttons of
// the page's kind show, and the three tabs carry a mark while a gem item of
// their store can be bought. Tapping an item equips it when it is unlocked.
//
// A component of the screen's object, built the first time MenuController
// opens it in a scene and shown and hidden by it; each showing redraws it
// 0.1 s later. `pageNo` survives hiding. The item buttons fill `itemsOnPage`
// as they start.
class StoreManager : public Component {
public:
    // Shared by the three stores; their listeners are the item buttons of
    // the screen shown. The equipped item changed or the screen needs
    // redrawing; an item was just unlocked.
    static inline Event OnChangeActiveItem;
    static inline Event OnUnlockNewItem;

    ItemType itemType = ItemType::ball;
    // Scene values.
    Ref<GameObject> storeTopTransform;
    int noOfPages = 1;
    // 1-based.
    int pageNo = 1;
    float distanceBetweenPages = 9;
    Ref<GameObject> page;
    float moveTime = 0.5f;
    Ref<GameObject> pagerParentObj;
    Engine::Template pagerTemplate;
    float distanceBetweenPagers = 0.5f;
    // [0] on the video pages, [1] and [2] on the gem page, [3] on the chest page.
    std::array<Ref<GameObject>, 4> storeButtons;
    // By the tab's ItemType.
    std::array<Ref<GameObject>, 3> tabIndicators;
    // Greys the gem purchase while the balance is short of the price.
    Ref<GameObject> shortOfGemsCover;

    bool isMoving = false;
    // The item numbers on each page, in page order.
    std::vector<std::vector<int>> itemsOnPage;
    // By page number - 1.
    std::vector<Ref<PagerController>> pagerButtons;

    // The page of each unlock type in this store: the video pages come
    // first, then the gem page, then the chest page.
    static int GemPage(ItemType type);
    UnlockType PageKind(int pageNumber) const;

    void SetStoreItems();
    void UpdateUIElements();
    // The three tab marks, and the gem purchase's cover.
    void SetTabIndicators();
    // Ignored during a slide; the callers keep to the pages there are.
    void GoToNextPage();
    void GoToPreviousPage();
    // A pager dot's page, in one slide.
    void GoToPage(int pageNumber);
    void SwipeLeft();
    void SwipeRight();
    // An item button that starts on this screen.
    void AddItem(int pageNumber, int itemNo);

    std::vector<int> GetLockedItemsOnPage(int pageNumber) const;
    // A locked item of the page shown, drawn from the store's stream; none
    // when every item of the page is unlocked.
    std::optional<int> SelectRandomItemOnPage() const;
    // Unlocks and equips the item.
    void UnlockNewItem(int itemNo);
    // An item button was pressed: equips an unlocked item; sends the equip
    // event and redraws whatever the state.
    void ChangeActiveItem(int itemNo);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void SetPagers();
    // The container at the current page, and the page's action buttons.
    void PlacePages();
    Routine Slide(float distance);

    Connection swiped;
};

// What the store's analytics events and gem sources begin with: "ball",
// "flipper" or "bg".
const char* StoreEventPrefix(ItemType type);

// Whether a gem item of this type is still locked and the balance pays for
// it at the price of that type's store, built or not; false without a price.
bool Affordable(ItemType type);
