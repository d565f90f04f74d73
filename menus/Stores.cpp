// MenuController's store operations: opening a store over the home screen or
// an end popup and going back there, the tabs between the stores, and the gem
// purchase of a random item. The screens themselves are StoreManager's.

#include "menus/MenuController.h"

#include "engine/Log.h"
#include "platform/KeyValueStore.h"
#include "menus/MenuAnalytics.h"
#include "menus/MenuScene.h"
#include "menus/StoreManager.h"
#include "services/AttributionService.h"
#include "store/StoreItems.h"

#include <string>

using namespace MenuAnalytics;
using namespace MenuScene;

namespace {

// How long the home buttons stay after a store opens over them.
constexpr float ballStoreHomeDelay = 0.5f;
constexpr float otherStoreHomeDelay = 0.7f;

// The attribution event of each store's opening, by ItemType.
constexpr const char* openedAttribution[] = {"ballStoreTapped", "flipperStoreTapped", "backgroundStoreTapped"};

std::string Named(ItemType type, const char* suffix) { return StoreEventPrefix(type) + std::string(suffix); }

// Guards the arrays indexed by type; a value outside the three stores must be stopped before it
// becomes an index.
bool Valid(ItemType type) { return static_cast<int>(type) >= 0 && static_cast<int>(type) <= 2; }

// A store opened or switched to starts on its gem page while a gem item is in hand.
void ToGemPageIfAffordable(StoreManager& store, int price)
{
    // Otherwise pageNo is left alone, and the store shows the page it was last on.
    if (Game().totalGemCount >= price)
        store.pageNo = StoreManager::GemPage(store.itemType);
}

} // namespace

// Only looks the store up and never builds it, so the result can be null; BuiltStore is the one
// that builds first.
StoreManager* MenuController::StoreFor(ItemType type) const
{
    switch (type) {
    case ItemType::ball: return settings.ballStoreManager.get();
    case ItemType::flipper: return settings.flipperStoreManager.get();
    case ItemType::background: return settings.backgroundStoreManager.get();
    }
    return nullptr;
}

int MenuController::ItemPrice(ItemType type) const
{
    return Valid(type) ? settings.itemPrices[static_cast<int>(type)] : 0;
}

StoreManager* MenuController::BuiltStore(ItemType type)
{
    // Must come before the lookup, so that a screen built just now is found by it.
    if (Valid(type))
        BuildOnce(settings.storeBuilders[static_cast<int>(type)]);
    return StoreFor(type);
}

StoreManager* MenuController::ShownStore() const
{
    // Tests the whole hierarchy, so a store that is active under a hidden parent does not count as
    // shown.
    for (ItemType type : StoreItems::itemTypes)
        if (StoreManager* store = StoreFor(type); store && store->gameObject().activeInHierarchy())
            return store;
    return nullptr;
}

void MenuController::OpenBallStore() { OpenStore(ItemType::ball); }

void MenuController::OpenFlipperStore() { OpenStore(ItemType::flipper); }

void MenuController::OpenBackgroundStore() { OpenStore(ItemType::background); }

void MenuController::OpenStore(ItemType type)
{
    AttributionService::TrackEvent(openedAttribution[static_cast<int>(type)]);
    SetAsideWhatIsUnder(type == ItemType::ball ? ballStoreHomeDelay : otherStoreHomeDelay);
    StoreManager* store = BuiltStore(type);
    if (!store) {
        Log::Warning("MenuController: the scene has no " + std::string(ItemTypeName(type)) + " store");
        return;
    }
    // Set before the screen is activated, because OnEnable places the container from pageNo. Done
    // afterwards, the old page would show until the delayed redraw.
    ToGemPageIfAffordable(*store, ItemPrice(type));
    store->gameObject().SetActive(true);
    Track(Named(type, "_store_tapped"), 0);
}

void MenuController::CloseStore()
{
    // When there is nothing to go back to, the store stays open.
    if (!BackToWhatWasUnder())
        return;
    DisableSettingsButton();
    if (StoreManager* store = ShownStore())
        store->gameObject().SetActive(false);
}

void MenuController::ChangeTab(ItemType oldTab, ItemType newTab)
{
    Fade();
    if (!Valid(oldTab) || !Valid(newTab) || oldTab == newTab)
        return;
    // The old tab's store is only looked up, since it should be the one on screen, while the new
    // one may have to be built. If either is missing, nothing is switched.
    StoreManager* from = StoreFor(oldTab);
    StoreManager* to = BuiltStore(newTab);
    if (!from || !to)
        return;
    ToGemPageIfAffordable(*to, ItemPrice(newTab));
    // Hidden before the other is shown, so ShownStore never has two to choose from and only one
    // screen's buttons hear the shared events.
    from->gameObject().SetActive(false);
    to->gameObject().SetActive(true);
    Track(Named(newTab, "_store_tapped"), 0);
}

void MenuController::UnlockRandomBallItem() { UnlockRandomItem(ItemType::ball); }

void MenuController::UnlockRandomFlipperItem() { UnlockRandomItem(ItemType::flipper); }

void MenuController::UnlockRandomBackgroundItem() { UnlockRandomItem(ItemType::background); }

void MenuController::UnlockRandomItem(ItemType type)
{
    StoreManager* store = StoreFor(type);
    // The random pick is made from the page at pageNo, so requiring the gem page keeps gems from
    // buying a video or chest item.
    if (!store || store->pageNo != StoreManager::GemPage(type))
        return;
    // Checked ahead of the payment, so no gems are taken when nothing is left to unlock.
    if (store->GetLockedItemsOnPage(store->pageNo).empty()) {
        Log::Info("MenuController: every gem item of the " + std::string(ItemTypeName(type)) +
                  " store is unlocked; nothing to buy");
        return;
    }
    // Sent before the balance is compared, so a tap without enough gems is counted too.
    AttributionService::TrackEvent("gemUnlockRandomTapped");
    int price = ItemPrice(type);
    if (Game().totalGemCount < price)
        return;
    // Drawn only once the balance is known to suffice; a refused purchase does not advance the
    // store's random stream.
    std::optional<int> item = store->SelectRandomItemOnPage();
    {
        // The gems paid and the item bought reach the store as one.
        KeyValueStore::SaveTogether together(KeyValueStore::Shared());
        Game().UpdateGemCount(-price);
        if (item)
            StoreItems::UnlockItem(type, *item);
    }
    TrackGems(0, -price, Named(type, "_store_unlock_random"));
    Track(Named(type, "_store_gem_unlock_random_tapped"), 0);
    // The payment may have put other items out of reach: with a price of 500 everywhere, going
    // from 900 to 400 clears the marks of all three tabs and brings up the cover.
    store->SetTabIndicators();
    // Raised directly instead of through UnlockNewItem, which would unlock the item a second time.
    // It comes after the save block has closed, so listeners run outside it.
    if (item)
        StoreManager::OnUnlockNewItem.Invoke();
}
