// The three store screens over the menus' scene: the pages and their items,
// equipping, the gem purchase, the random item for a video, the tabs and the
// way back.

#include "engine/Log.h"
#include "engine/ParticleEffect.h"
#include "menus/PagerController.h"
#include "menus/StoreButton.h"
#include "menus/StoreManager.h"
#include "tests/menus/MenuFixture.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

namespace {

struct StoreCase {
    ItemType type;
    MenuOperation opener;
    const char* prefix;
    int pages;
    int gemPage;
    int price;
};

const StoreCase stores[] = {
    {ItemType::ball, &MenuController::OpenBallStore, "ball", 4, 3, 200},
    {ItemType::flipper, &MenuController::OpenFlipperStore, "flipper", 4, 3, 200},
    {ItemType::background, &MenuController::OpenBackgroundStore, "bg", 3, 2, 300},
};

class StoreScreenTest : public MenuFixture {
protected:
    StoreManager& Store(ItemType type) const { return *menu().StoreFor(type); }

    // Opens the store and waits out its redraw and the fade.
    StoreManager& Open(const StoreCase& c)
    {
        (menu().*c.opener)();
        Frames(80);
        return Store(c.type);
    }

    static bool Shown(const GameObject* object) { return object && object->activeInHierarchy(); }

    static GameObject* Item(const StoreManager& store, int itemNo)
    {
        for (StoreButton* button : store.gameObject().GetComponentsInChildren<StoreButton>())
            if (!button->storeTabButton && button->itemNo == itemNo)
                return &button->gameObject();
        return nullptr;
    }

    static StoreButton& Button(const StoreManager& store, int itemNo)
    {
        return *Item(store, itemNo)->GetComponent<StoreButton>();
    }

    // The items whose "equipped" mark shows.
    static std::vector<int> Equipped(const StoreManager& store)
    {
        std::vector<int> marked;
        for (StoreButton* button : store.gameObject().GetComponentsInChildren<StoreButton>())
            if (!button->storeTabButton && Shown(button->itemActiveImage.get()))
                marked.push_back(button->itemNo);
        return marked;
    }

    std::vector<nlohmann::json> TransactionsFrom(const std::string& source) const
    {
        std::vector<nlohmann::json> found;
        for (const nlohmann::json& line : Transactions())
            if (line["source"] == source)
                found.push_back(line);
        return found;
    }

    // Turns to the page by its dot and waits out the slide.
    void TurnTo(StoreManager& shop, int pageNo)
    {
        TapObject(&shop.pagerButtons[static_cast<std::size_t>(pageNo - 1)]->gameObject());
        Frames(60);
        ASSERT_EQ(shop.pageNo, pageNo);
    }
};

} // namespace

// Nine items to a page in catalog order, each page of one unlock type, and
// the action buttons of that type under it.
TEST_F(StoreScreenTest, EachPageHoldsNineItemsOfOneUnlockTypeAndShowsItsOwnButtons)
{
    LaunchMenus();
    for (const StoreCase& c : stores) {
        SCOPED_TRACE(c.prefix);
        StoreManager& shop = Open(c);
        ASSERT_EQ(shop.itemsOnPage.size(), static_cast<std::size_t>(c.pages));
        ASSERT_EQ(shop.pagerButtons.size(), static_cast<std::size_t>(c.pages));
        for (int pageNo = 1; pageNo <= c.pages; ++pageNo) {
            SCOPED_TRACE(pageNo);
            if (pageNo != shop.pageNo)
                TurnTo(shop, pageNo);
            std::vector<int> expected(9);
            std::iota(expected.begin(), expected.end(), 9 * (pageNo - 1));
            std::vector<int> onPage = shop.itemsOnPage[static_cast<std::size_t>(pageNo - 1)];
            std::ranges::sort(onPage);
            EXPECT_EQ(onPage, expected);
            UnlockType kind = pageNo < c.gemPage    ? UnlockType::byVideo
                              : pageNo == c.gemPage ? UnlockType::byCoin
                                                    : UnlockType::byChest;
            EXPECT_EQ(shop.PageKind(pageNo), kind);
            for (int itemNo : onPage) {
                std::vector<int> sameKind = StoreItems::GetLockedItemsByUnlockType(c.type, kind);
                // Item 0 is unlocked from the start; every other item of the page is of the page's kind.
                EXPECT_TRUE(itemNo == 0 || std::ranges::find(sameKind, itemNo) != sameKind.end()) << itemNo;
            }
            EXPECT_NEAR(shop.page->localPosition.x, -shop.distanceBetweenPages * static_cast<float>(pageNo - 1), 1e-4f);
            EXPECT_EQ(Shown(shop.storeButtons[0].get()), kind == UnlockType::byVideo);
            EXPECT_EQ(Shown(shop.storeButtons[1].get()), kind == UnlockType::byCoin);
            EXPECT_EQ(Shown(shop.storeButtons[2].get()), kind == UnlockType::byCoin);
            EXPECT_EQ(Shown(shop.storeButtons[3].get()), kind == UnlockType::byChest);
            for (const Ref<PagerController>& dot : shop.pagerButtons)
                EXPECT_EQ(Shown(dot->pagerOn.get()), dot->pagerNo == pageNo) << dot->pagerNo;
        }
        menu().CloseStore();
        Frames(2);
        LaunchMenus();
    }
}

// With a gem item's price in hand a store opens on its gem page, with one gem
// less where it was left; buying takes exactly the price and unlocks and
// equips one locked gem item, and with one gem less takes and unlocks nothing.
TEST_F(StoreScreenTest, TheGemPageSellsARandomLockedItemForExactlyItsPrice)
{
    for (const StoreCase& c : stores)
        // Short first: the purchase stays in the store for the later launches.
        for (int gems : {c.price - 1, c.price}) {
            SCOPED_TRACE(std::string(c.prefix) + " with " + std::to_string(gems) + " gems");
            store.SetInt("totalGemCount", gems);
            LaunchMenus();
            StoreManager& shop = Open(c);
            bool enough = gems >= c.price;
            EXPECT_EQ(shop.pageNo, enough ? c.gemPage : 1);
            EXPECT_EQ(Shown(shop.tabIndicators[static_cast<int>(c.type)].get()), enough);
            if (!enough)
                TurnTo(shop, c.gemPage);
            EXPECT_EQ(Shown(shop.shortOfGemsCover.get()), !enough);
            std::vector<int> lockedBefore = shop.GetLockedItemsOnPage(c.gemPage);
            ASSERT_EQ(lockedBefore.size(), 9u);
            TapButton(&shop.gameObject(), std::string("UnlockRandom") +
                                              (c.type == ItemType::ball      ? "Ball"
                                               : c.type == ItemType::flipper ? "Flipper"
                                                                             : "Background") +
                                              "Item");
            Frames(11);
            EXPECT_EQ(AttributionEvents().back(), "gemUnlockRandomTapped");
            std::vector<int> lockedAfter = shop.GetLockedItemsOnPage(c.gemPage);
            if (!enough) {
                EXPECT_EQ(controller().totalGemCount, gems);
                EXPECT_EQ(lockedAfter, lockedBefore);
                EXPECT_TRUE(TransactionsFrom(std::string(c.prefix) + "_store_unlock_random").empty());
                continue;
            }
            EXPECT_EQ(controller().totalGemCount, 0);
            EXPECT_EQ(store.GetInt("totalGemCount"), 0);
            ASSERT_EQ(lockedAfter.size(), 8u);
            int bought = StoreItems::ActiveItemIndex(c.type);
            EXPECT_NE(std::ranges::find(lockedBefore, bought), lockedBefore.end());
            EXPECT_EQ(std::ranges::find(lockedAfter, bought), lockedAfter.end());
            EXPECT_EQ(StoreItems::GetItemState(c.type, bought), ItemState::unlocked);
            EXPECT_EQ(Equipped(shop), std::vector<int>{bought});
            EXPECT_TRUE(Button(shop, bought).unlockFX->isPlaying());
            EXPECT_FALSE(Button(shop, lockedAfter[0]).unlockFX->isPlaying());
            // Nothing left to buy with: the mark goes and the purchase greys.
            EXPECT_FALSE(Shown(shop.tabIndicators[static_cast<int>(c.type)].get()));
            EXPECT_TRUE(Shown(shop.shortOfGemsCover.get()));
            std::vector<nlohmann::json> paid = TransactionsFrom(std::string(c.prefix) + "_store_unlock_random");
            ASSERT_EQ(paid.size(), 1u);
            EXPECT_EQ(paid[0]["amount"], -c.price);
            EXPECT_EQ(EventsNamed(std::string(c.prefix) + "_store_gem_unlock_random_tapped").size(), 1u);
        }
}

TEST_F(StoreScreenTest, ThePurchaseOffTheGemPageDoesNothingAndSendsNothing)
{
    store.SetInt("totalGemCount", 1000);
    LaunchMenus();
    StoreManager& shop = Open(stores[0]);
    TurnTo(shop, 1);
    menu().UnlockRandomBallItem();
    EXPECT_EQ(controller().totalGemCount, 1000);
    EXPECT_TRUE(AttributionEvents().back() != "gemUnlockRandomTapped");
    EXPECT_EQ(StoreItems::GetLockedItemsByUnlockType(ItemType::ball, UnlockType::byCoin).size(), 9u);
}

// A tap equips an unlocked item and moves the mark to it; a locked one stays
// as it is. Either way the store's equip event goes out with the item's name.
TEST_F(StoreScreenTest, TappingAnUnlockedItemEquipsItAndALockedOneOnlySendsTheEvent)
{
    for (const StoreCase& c : stores) {
        SCOPED_TRACE(c.prefix);
        LaunchMenus();
        StoreItems::UnlockItem(c.type, 4);
        StoreItems::ChangeActiveItem(c.type, 0);
        StoreManager& shop = Open(c);
        EXPECT_EQ(Equipped(shop), std::vector<int>{0});
        EXPECT_TRUE(Shown(Button(shop, 4).itemUnlockedImage.get()));
        EXPECT_FALSE(Shown(Button(shop, 4).itemLockedImage.get()));

        TapObject(Item(shop, 4));
        Frames(pressFrames);
        EXPECT_EQ(StoreItems::ActiveItemIndex(c.type), 4);
        EXPECT_EQ(store.GetInt(c.type == ItemType::ball      ? "activeBallItemNo"
                               : c.type == ItemType::flipper ? "activeFlipperItemNo"
                                                             : "activeBackgroundItemNo"),
                  4);
        EXPECT_EQ(Equipped(shop), std::vector<int>{4});

        TapObject(Item(shop, 5));
        Frames(pressFrames);
        EXPECT_EQ(StoreItems::ActiveItemIndex(c.type), 4);
        EXPECT_EQ(Equipped(shop), std::vector<int>{4});
        EXPECT_TRUE(Shown(Button(shop, 5).itemLockedImage.get()));
        EXPECT_FALSE(Shown(Button(shop, 5).itemUnlockedImage.get()));

        std::vector<Sent> equipped = EventsNamed(std::string(c.prefix) + "_equipped");
        ASSERT_EQ(equipped.size(), 2u);
        EXPECT_EQ(equipped[0].level, 0);
        EXPECT_EQ(equipped[0].parameters["item_name"], StoreItems::GetItemName(c.type, 4));
        EXPECT_EQ(equipped[1].parameters["item_name"], StoreItems::GetItemName(c.type, 5));
    }
}

// A stored number outside the catalog shows item 0 as the one equipped.
TEST_F(StoreScreenTest, AnEquippedNumberOutsideTheCatalogShowsItemZero)
{
    struct Case {
        const char* key;
        int stored;
        StoreCase store;
    };
    const Case cases[] = {{"activeBallItemNo", 36, stores[0]},
                          {"activeFlipperItemNo", -1, stores[1]},
                          {"activeBackgroundItemNo", 9999, stores[2]}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        store.SetInt(c.key, c.stored);
        LaunchMenus();
        EXPECT_EQ(Equipped(Open(c.store)), std::vector<int>{0});
    }
}

// The video unlocks a random locked item of the page shown, and only while
// one is left: the last one goes to the last video, and then no video is
// asked for.
TEST_F(StoreScreenTest, TheVideoUnlocksOnlyLockedItemsOfThePageShownUntilNoneIsLeft)
{
    LaunchMenus();
    WaitForAVideo();
    StoreManager& shop = Open(stores[0]);
    TurnTo(shop, 2);
    // All but one of page 2 already won.
    for (int itemNo = 9; itemNo <= 16; ++itemNo)
        StoreItems::UnlockItem(ItemType::ball, itemNo);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        WaitForAVideo();
        TapButton(&shop.gameObject(), "WatchAdToUnlockRandomBallItem");
        Frames(11);
        if (round == 1) {
            EXPECT_FALSE(AdMediationService::IsVideoOnScreen());
            EXPECT_TRUE(Log::Contains("no video asked for"));
            break;
        }
        ASSERT_TRUE(AdMediationService::IsVideoOnScreen());
        EXPECT_EQ(AttributionEvents().back(), "unlockRandomItemVideo");
        Frames(500);
        EXPECT_EQ(StoreItems::GetItemState(ItemType::ball, 17), ItemState::unlocked);
        EXPECT_EQ(StoreItems::ActiveItemIndex(ItemType::ball), 17);
        EXPECT_EQ(Equipped(shop), std::vector<int>{17});
        EXPECT_TRUE(shop.GetLockedItemsOnPage(2).empty());
        // Nothing of the other pages.
        EXPECT_EQ(shop.GetLockedItemsOnPage(1).size(), 8u);
        EXPECT_EQ(EventsNamed("ball_store_rw_unlock_random_tapped").size(), 1u);
    }
}

TEST_F(StoreScreenTest, FiftyGemsForAVideoInAStoreCountForItsTabMarks)
{
    store.SetInt("totalGemCount", 160);
    LaunchMenus();
    WaitForAVideo();
    StoreManager& shop = Open(stores[1]);
    EXPECT_EQ(shop.pageNo, 1);
    TurnTo(shop, 3);
    for (ItemType type : StoreItems::itemTypes)
        EXPECT_FALSE(Shown(shop.tabIndicators[static_cast<int>(type)].get()));
    TapButton(&shop.gameObject(), "WatchAdToGetGems");
    Frames(511);
    EXPECT_EQ(controller().totalGemCount, 210);
    // Balls and flippers cost 200, backgrounds 300.
    EXPECT_TRUE(Shown(shop.tabIndicators[0].get()));
    EXPECT_TRUE(Shown(shop.tabIndicators[1].get()));
    EXPECT_FALSE(Shown(shop.tabIndicators[2].get()));
    std::vector<nlohmann::json> paid = TransactionsFrom("flipper_store_get50_button");
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0]["amount"], 50);
    EXPECT_EQ(EventsNamed("flipper_store_plus50gem_tapped").size(), 1u);
}

// A swipe turns one page, and none past the ends; a page asked for during a slide is dropped.
TEST_F(StoreScreenTest, SwipesTurnOnePageAtATimeAndNeverPastTheEnds)
{
    LaunchMenus();
    StoreManager& shop = Open(stores[2]);
    auto swipe = [&](float dx) {
        Input::PointerDown({540, 1000});
        Frames(1);
        Input::PointerMove({540 + dx, 1000});
        Frames(1);
        Input::PointerUp({540 + dx, 1000});
        Frames(1);
    };
    swipe(120);
    Frames(60);
    EXPECT_EQ(shop.pageNo, 1);
    swipe(-120);
    EXPECT_TRUE(shop.isMoving);
    swipe(-120);
    EXPECT_EQ(shop.pageNo, 2);
    Frames(60);
    EXPECT_FALSE(shop.isMoving);
    EXPECT_NEAR(shop.page->localPosition.x, -shop.distanceBetweenPages, 1e-4f);
    swipe(-120);
    Frames(60);
    swipe(-120);
    Frames(60);
    EXPECT_EQ(shop.pageNo, 3);
    swipe(120);
    Frames(60);
    EXPECT_EQ(shop.pageNo, 2);
}

// Each tab opens its store where a gem item can be bought, and the way back
// leads where the store was opened from.
TEST_F(StoreScreenTest, TabsSwitchStoresAndClosingGoesBackWhereTheStoreWasOpened)
{
    store.SetInt("totalGemCount", 250);
    LaunchMenus();
    // The level has begun: the home screen is gone.
    menu().settings.home->SetActive(false);
    menu().OpenSuccessPopup();
    Frames(30);
    ASSERT_TRUE(Shown(menu().settings.successPopup.get()));
    StoreManager& balls = Open(stores[0]);
    EXPECT_FALSE(Shown(menu().settings.successPopup.get()));
    EXPECT_EQ(balls.pageNo, 3);
    EXPECT_TRUE(Shown(balls.tabIndicators[1].get()));
    EXPECT_FALSE(Shown(balls.tabIndicators[2].get()));

    TapObject(balls.gameObject().Find("Tabs/Tab_FlipperStore"));
    Frames(pressFrames);
    StoreManager& flippers = Store(ItemType::flipper);
    EXPECT_FALSE(Shown(&balls.gameObject()));
    EXPECT_TRUE(Shown(&flippers.gameObject()));
    EXPECT_EQ(flippers.pageNo, 3);
    TapObject(flippers.gameObject().Find("Tabs/Tab_BackgroundStore"));
    Frames(pressFrames);
    // Short of a background's price: its first page.
    EXPECT_EQ(Store(ItemType::background).pageNo, 1);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"ball_store_tapped", "flipper_store_tapped", "bg_store_tapped"}));
    EXPECT_EQ(AttributionEvents(), std::vector<std::string>{"ballStoreTapped"});

    TapButton(&Store(ItemType::background).gameObject(), "CloseStore");
    Frames(11);
    EXPECT_FALSE(menu().ShownStore());
    EXPECT_TRUE(Shown(menu().settings.successPopup.get()));
    EXPECT_FALSE(menu().SuccessPopupSetAside());

    // From the home screen the store closes by a fresh load.
    menu().GoToHomeScreen();
    Frames(2);
    Open(stores[0]);
    std::uint64_t loads = engine->sceneLoadCount();
    menu().CloseStore();
    Frames(1);
    EXPECT_EQ(engine->sceneLoadCount(), loads + 1);
}

// A load builds none of the stores, nor the challenges, the chest room or
// the unlock item popup: together they cost more than the rest of a load. A store is built when it
// first opens, by its button or by a tab, and once in the scene however
// often it opens again.
TEST_F(StoreScreenTest, AStoreIsBuiltWhenItFirstOpensAndOnceInTheScene)
{
    store.SetInt("totalGemCount", 250);
    LaunchMenus();
    EXPECT_FALSE(menu().settings.challengesPopup);
    EXPECT_FALSE(menu().settings.chestPopup);
    EXPECT_FALSE(menu().settings.unlockItemPopup);
    auto built = [&] {
        std::vector<int> counts;
        for (const char* name : {"BallStore", "FlipperStore", "BackgroundStore"})
            counts.push_back(static_cast<int>(std::ranges::count_if(
                menu().gameObject().children(), [&](const auto& child) { return child->name == name; })));
        return counts;
    };
    EXPECT_EQ(built(), (std::vector<int>{0, 0, 0}));

    // Over an end popup, so that closing the store loads nothing.
    menu().settings.home->SetActive(false);
    menu().OpenSuccessPopup();
    Frames(30);
    StoreManager& balls = Open(stores[0]);
    EXPECT_EQ(built(), (std::vector<int>{1, 0, 0}));
    TapObject(balls.gameObject().Find("Tabs/Tab_FlipperStore"));
    Frames(pressFrames);
    TapObject(Store(ItemType::flipper).gameObject().Find("Tabs/Tab_BallStore"));
    Frames(pressFrames);
    EXPECT_TRUE(Shown(&balls.gameObject()));
    menu().CloseStore();
    Frames(11);
    ASSERT_TRUE(Shown(menu().settings.successPopup.get()));
    EXPECT_EQ(&Open(stores[0]), &balls);
    EXPECT_EQ(built(), (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(balls.pageNo, 3);
}
