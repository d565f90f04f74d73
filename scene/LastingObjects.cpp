/*
 * Creates the objects that outlast a scene and wires the player state's signals to missions,
 * challenges, store, analytics and menus, so that GameController needn't know those layers. The
 * wiring comes first, so signals sent while the controller wakes already have listeners.
 */
#include "scene/LastingObjects.h"

#include "core/GameController.h"
#include "engine/Engine.h"
#include "engine/Renderable.h"
#include "menus/MenuController.h"
#include "progression/Challenges.h"
#include "progression/DailyMissions.h"
#include "services/AdManager.h"
#include "services/AnalyticsService.h"
#include "services/LocalizationManager.h"
#include "services/RemoteConfig.h"
#include "store/StoreItems.h"

#include <vector>

namespace {

void LoadGameState()
{
    LocalizationManager::GetActiveLanguage();
    DailyMissions::GetMissionProgress();
    DailyMissions::GetMissionDeadline();
    for (ItemType type : StoreItems::itemTypes)
        StoreItems::SetItemStates(type);
    // A second pass, so that all types have their item states before locked items are asked for.
    for (ItemType type : StoreItems::itemTypes)
        StoreItems::GetLockedItems(type);
    // Needs the active language for the task texts.
    Challenges::UpdateChallenges();
}

void EnableAnalytics(GameController& game)
{
    // Stays false when the remote configuration has no such value.
    game.alternateFirstTenLevels = RemoteConfig::GetInstance().GetBool("first10", false);
    AnalyticsService::Transaction("gem", game.currentLevel, 0, game.totalGemCount, "initial");
}

void ShowGemCount(int total, int amount)
{
    // A scene without menus (a test board) has no counter to update.
    if (MenuController::instance)
        MenuController::instance->UpdateGemCountText(total - MenuController::instance->GemsToFlyIn());
    // Spending gems doesn't take mission progress back.
    if (amount > 0)
        DailyMissions::AddProgress(MissionType::gem, amount);
}

void OpenRatePopup()
{
    if (MenuController::instance)
        MenuController::instance->OpenRatePopup();
}

} // namespace

void ConnectLayers()
{
    // Static, so it outlives scene reloads. Subscribing again on a reload would run each handler
    // twice and count 5 gained gems as 10.
    static std::vector<Connection> connections;
    if (!connections.empty())
        return;
    connections.push_back(GameController::OnLoadGameState.Subscribe(LoadGameState));
    connections.push_back(GameController::OnAnalyticsEnabled.Subscribe(EnableAnalytics));
    connections.push_back(GameController::OnGemCountChanged.Subscribe(ShowGemCount));
    connections.push_back(GameController::OnRatePopupDue.Subscribe(OpenRatePopup));
    connections.push_back(GameController::OnSaveProgress.Subscribe(DailyMissions::SaveMissionProgress));
    connections.push_back(LocalizationManager::OnRebuildCatalogTexts.Subscribe(Challenges::UpdateChallenges));
}

void AddLastingObjects(Engine& engine)
{
    ConnectLayers();
    GameObject* root = engine.CreateObject("GameController");
    // Wakes only once its scene values are in place.
    root->SetActive(false);
    GameObject* layer = engine.CreateObject("DarkLayer", root);
    // Switched off by itself, so it stays hidden when the root is switched on below.
    layer->SetActive(false);
    auto* sprite = layer->AddComponent<SpriteRenderer>();
    sprite->color = {0, 0, 0, 1};
    // Above the screens and popups, below a rewarded video.
    sprite->sortingOrder = 20000;
    auto* controller = root->AddComponent<GameController>();
    controller->darkLayer_Sprite = sprite;
    root->SetActive(true);

    engine.CreateObject("AdManager")->AddComponent<AdManager>();
}
