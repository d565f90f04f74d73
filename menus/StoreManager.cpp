/*
 * Runs one store screen: places its pages, dots and action buttons, and picks and unlocks its
 * items. Nearly everything is derived from pageNo, which changes first while the container slides
 * after it. A showing places the page at once and redraws the items a little later; item buttons
 * register through AddItem and then follow the two shared events. Prices and the balance are read
 * anew at each redraw of the tab marks.
 */
#include "menus/StoreManager.h"

#include "core/RandomStreams.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "menus/MenuAnalytics.h"
#include "menus/MenuController.h"
#include "menus/MenuScene.h"
#include "menus/PagerController.h"
#include "store/StoreItems.h"
#include "store/SwipeManager.h"

#include <algorithm>
#include <string>

using namespace MenuScene;

// Redrawn this long after each showing.
static constexpr float redrawDelay = 0.1f;
// The top bar's height, clear of the notch on a tall screen.
static constexpr Vec3 topBarAt{0, 5.15f, -0.1f};
static constexpr Vec3 tallTopBarAt{0, 5.9f, -0.1f};
static constexpr int itemsPerPage = 9;

int StoreManager::GemPage(ItemType type) { return type == ItemType::background ? 2 : 3; }

// Pages before the gem page are video pages and those after it are chest pages. Page 2 is
// therefore a gem page for backgrounds, whose gem page is 2, but a video page for balls, whose gem
// page is 3.
UnlockType StoreManager::PageKind(int pageNumber) const
{
    int gemPage = GemPage(itemType);
    return pageNumber < gemPage    ? UnlockType::byVideo
           : pageNumber == gemPage ? UnlockType::byCoin
                                   : UnlockType::byChest;
}

// Sized before the item buttons register, because AddItem drops a number whose page has no list
// here. A negative page count is raised to 0, as the cast would turn it into a huge size.
void StoreManager::Awake() { itemsOnPage.assign(static_cast<std::size_t>(std::max(noOfPages, 0)), {}); }

void StoreManager::OnEnable()
{
    // The page the opener chose, at once; its items once the buttons have started.
    PlacePages();
    Invoke([this] { SetStoreItems(); }, redrawDelay);
    if (auto* swipes = gameObject().GetComponent<SwipeManager>())
        swiped = swipes->swiped.Subscribe([this](Direction direction) {
            if (direction == Direction::left)
                SwipeLeft();
            else if (direction == Direction::right)
                SwipeRight();
        });
}

void StoreManager::OnDisable()
{
    swiped.Reset();
    // The slide's routine ends with the screen; the next showing places the pages from pageNo.
    isMoving = false;
}

void StoreManager::Start()
{
    if (MenuController* menu = MenuController::instance) {
        menu->DisableSettingsButton();
        menu->ShowTotalGemCounter();
    }
    if (storeTopTransform)
        storeTopTransform->localPosition = Game().deviceType == DeviceClass::tallPhone ? tallTopBarAt : topBarAt;
    SetPagers();
}

void StoreManager::SetPagers()
{
    if (noOfPages < 2 || !pagerParentObj || !pagerTemplate)
        return;
    // Centres the row of dots on x 0: with three pages 0.5 apart the parent stands at -0.5 and its
    // dots at 0, 0.5 and 1 within it, so they appear at -0.5, 0 and 0.5.
    pagerParentObj->localPosition.x = distanceBetweenPagers * static_cast<float>(1 - noOfPages) * 0.5f;
    pagerButtons.clear();
    for (int i = 1; i <= noOfPages; ++i) {
        GameObject* dot =
            gameObject().engine().Instantiate(pagerTemplate, "Pager" + std::to_string(i), pagerParentObj.get());
        dot->localPosition = {distanceBetweenPagers * static_cast<float>(i - 1), 0, 0};
        auto* pager = dot->GetComponent<PagerController>();
        if (!pager)
            continue;
        pager->pagerNo = i;
        // UpdateUIElements reaches only dots already in pagerButtons, so a new one gets its state
        // here.
        SetShown(pager->pagerOn, i == pageNo);
        pagerButtons.push_back(pager);
    }
}

void StoreManager::SetStoreItems()
{
    MenuController* menu = MenuController::instance;
    if (menu)
        menu->UpdateGemCountText(Game().totalGemCount);
    PlacePages();
    SetTabIndicators();
    OnChangeActiveItem.Invoke();
}

void StoreManager::PlacePages()
{
    // Page 1 has the container at 0; each later page moves it one page width left, so page 3 at a
    // width of 9 gives -18.
    if (page)
        page->localPosition.x = distanceBetweenPages * static_cast<float>(1 - pageNo);
    UpdateUIElements();
}

void StoreManager::UpdateUIElements()
{
    // Compared by pagerNo, not by place in the list, since SetPagers leaves out a dot without a
    // PagerController.
    for (const Ref<PagerController>& pager : pagerButtons)
        if (pager)
            SetShown(pager->pagerOn, pager->pagerNo == pageNo);
    if (pageNo < 1 || pageNo > noOfPages)
        return;
    UnlockType kind = PageKind(pageNo);
    SetShown(storeButtons[0], kind == UnlockType::byVideo);
    SetShown(storeButtons[1], kind == UnlockType::byCoin);
    SetShown(storeButtons[2], kind == UnlockType::byCoin);
    SetShown(storeButtons[3], kind == UnlockType::byChest);
}

void StoreManager::SetTabIndicators()
{
    for (ItemType type : StoreItems::itemTypes) {
        const Ref<GameObject>& mark = tabIndicators[static_cast<int>(type)];
        bool shown = Affordable(type);
        if (mark && mark->activeSelf() != shown)
            mark->SetActive(shown);
    }
    const MenuController* menu = MenuController::instance;
    // A balance equal to the price lifts the cover, in step with the test in Affordable.
    SetShown(shortOfGemsCover, menu && Game().totalGemCount < menu->ItemPrice(itemType));
}

void StoreManager::GoToNextPage()
{
    if (isMoving)
        return;
    // Already the destination while the slide runs, so a screen hidden midway reopens there. The
    // dots and action buttons keep showing the old page until Slide ends.
    pageNo += 1;
    StartRoutine(Slide(-distanceBetweenPages));
}

void StoreManager::GoToPreviousPage()
{
    if (isMoving)
        return;
    pageNo -= 1;
    StartRoutine(Slide(distanceBetweenPages));
}

void StoreManager::GoToPage(int pageNumber)
{
    if (isMoving || pageNumber < 1 || pageNumber > noOfPages || pageNumber == pageNo)
        return;
    // Going to a higher page moves the container left: from page 1 to page 3 at a width of 9 the
    // distance is -18. It takes the same moveTime as a single page.
    float distance = distanceBetweenPages * static_cast<float>(pageNo - pageNumber);
    pageNo = pageNumber;
    StartRoutine(Slide(distance));
}

void StoreManager::SwipeLeft()
{
    if (pageNo < noOfPages)
        GoToNextPage();
}

void StoreManager::SwipeRight()
{
    if (pageNo > 1)
        GoToPreviousPage();
}

// Moves the container by elapsed time, so the duration does not depend on the frame rate. isMoving
// is held meanwhile to turn away further page changes, which would start from a position between
// pages.
Routine StoreManager::Slide(float distance)
{
    if (!page)
        co_return;
    isMoving = true;
    Vec3 start = page->localPosition;
    Vec3 end = start;
    end.x += distance;
    for (float elapsed = 0; elapsed < moveTime;) {
        elapsed += Time::deltaTime();
        float t = std::min(elapsed / moveTime, 1.0f);
        page->localPosition.x = Lerp(start.x, end.x, t);
        co_await NextFrame{};
        // The container may be destroyed while the routine waits for the frame.
        if (!page)
            co_return;
    }
    // Lands exactly on the end position, so rounding does not build up from slide to slide. With a
    // moveTime of 0 the loop is skipped and this line makes the whole move.
    page->localPosition = end;
    isMoving = false;
    UpdateUIElements();
}

void StoreManager::AddItem(int pageNumber, int itemNo)
{
    if (pageNumber < 1 || pageNumber > static_cast<int>(itemsOnPage.size()))
        return;
    itemsOnPage[static_cast<std::size_t>(pageNumber - 1)].push_back(itemNo);
}

// Keeps the page's registered items that the catalog still counts as locked, in the order they
// registered. A page out of range gives an empty list.
std::vector<int> StoreManager::GetLockedItemsOnPage(int pageNumber) const
{
    std::vector<int> locked;
    if (pageNumber < 1 || pageNumber > static_cast<int>(itemsOnPage.size()))
        return locked;
    const std::vector<int>& all = StoreItems::LockedItems(itemType);
    for (int itemNo : itemsOnPage[static_cast<std::size_t>(pageNumber - 1)])
        if (std::ranges::find(all, itemNo) != all.end())
            locked.push_back(itemNo);
    return locked;
}

std::optional<int> StoreManager::SelectRandomItemOnPage() const
{
    std::vector<int> candidates = GetLockedItemsOnPage(pageNo);
    // Returns before the draw, whose range would otherwise run from 0 to -1; the random stream is
    // left untouched. Four candidates draw an index from 0 to 3.
    if (candidates.empty())
        return std::nullopt;
    return candidates[static_cast<std::size_t>(
        RandomStreams::store.RangeInclusive(0, static_cast<int>(candidates.size()) - 1))];
}

void StoreManager::UnlockNewItem(int itemNo)
{
    // The catalog changes before the event, so listeners that read the item's state find it
    // unlocked.
    StoreItems::UnlockItem(itemType, itemNo);
    OnUnlockNewItem.Invoke();
}

void StoreManager::ChangeActiveItem(int itemNo)
{
    if (StoreItems::GetItemState(itemType, itemNo) == ItemState::unlocked)
        StoreItems::ChangeActiveItem(itemType, itemNo);
    MenuAnalytics::Track(StoreEventPrefix(itemType) + std::string("_equipped"), 0,
                         MenuAnalytics::ItemName(itemType, itemNo));
    OnChangeActiveItem.Invoke();
}

const char* StoreEventPrefix(ItemType type)
{
    switch (type) {
    case ItemType::ball: return "ball";
    case ItemType::flipper: return "flipper";
    case ItemType::background: return "bg";
    }
    // Reached only by a value outside the enum; empty rather than null because callers append to
    // it as a string.
    return "";
}

bool Affordable(ItemType type)
{
    const MenuController* menu = MenuController::instance;
    int price = menu ? menu->ItemPrice(type) : 0;
    // A price of 0 stands for no price, so it never counts as affordable, whatever the balance.
    return price > 0 && !StoreItems::GetLockedItemsByUnlockType(type, UnlockType::byCoin).empty() &&
           Game().totalGemCount >= price;
}
