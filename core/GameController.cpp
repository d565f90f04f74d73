/*
 * Start-up runs as one chain in Awake: the device is classified, the camera fitted, the player
 * state and settings loaded, and then signals let the other layers load and analytics begin. From
 * then on gems, levels and rating counts change in the fields first or together with the shared
 * KeyValueStore, which is saved at set points. The rating prompt passes from ShowRatePopup through
 * RequestStoreReview to OpenRatePopup, which only raises a signal. The dark-layer fade runs as a
 * routine over several frames, and a new fade stops the one before.
 */
#include "core/GameController.h"

#include "core/StoredKeys.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Renderable.h"
#include "engine/Report.h"
#include "engine/Time.h"
#include "platform/Device.h"
#include "platform/KeyValueStore.h"

#include <charconv>
#include <limits>
#include <utility>

static constexpr float fadeSeconds = 0.7f;

static const char* GameModeName(GameMode mode)
{
    switch (mode) {
    case GameMode::regular: return "regular";
    case GameMode::endless: return "endless";
    case GameMode::challenge: return "challenge";
    case GameMode::diamond: return "diamond";
    }
    return "unknown";
}

void GameController::Awake()
{
    // A duplicate stops here, before it can load the state again, raise the start-up signals or
    // replace the report.
    if (!ClaimInstance(instance, *this))
        return;
    gameObject().DontDestroyOnLoad();

    // The order matters: ClassifyDevice reads the ratio and the model, and FitScreen reads the
    // class it picks.
    deviceAspectRatio = DeviceAspectRatio();
    deviceID = Device::Model();
    ClassifyDevice();
    FitScreen();
    Time::SetMaximumDeltaTime(0.03f);
    Time::SetTargetFrameRate(100);

    CheckPlayerData();
    access.Load(KeyValueStore::Shared());
    access.Apply();
    // firstGame is known only after CheckPlayerData. The guess is stored before OnLoadGameState is
    // raised, so listeners that read the language there find it.
    if (firstGame)
        DetectSystemLanguage();
    OnLoadGameState.Invoke();
    SetBrindleVariables();
    DisableDeveloperTools();

    // The lambda captures nothing and looks up `instance` each time a report is made, so it shows
    // the current values and adds no fields when there is no controller.
    Report::Register("GameController", [](nlohmann::json& fields) {
        const GameController* self = instance;
        if (!self)
            return;
        fields["deviceType"] = DeviceClassName(self->deviceType);
        fields["deviceAspectRatio"] = self->deviceAspectRatio;
        fields["deviceID"] = self->deviceID;
        fields["cameraSize"] = CameraSize(self->deviceType);
        fields["worldSize"] = {self->worldSize.x, self->worldSize.y};
        fields["startGame"] = self->startGame;
        fields["useHaptics"] = self->useHaptics;
        fields["gameSpeed"] = self->access.gameSpeed;
        fields["paused"] = Time::paused();
        fields["rated"] = self->rated;
        fields["ratePopupShown"] = self->ratePopupShown;
        fields["gamesPlayed"] = self->gamesPlayed;
        fields["showRatePopupAfter"] = self->showRatePopupAfter;
        fields["gameMode"] = GameModeName(self->gameMode);
        fields["currentLevel"] = self->currentLevel;
        fields["currentChallengeNumber"] = self->currentChallengeNumber;
        fields["bestScore"] = self->bestScore;
        fields["totalGemCount"] = self->totalGemCount;
        fields["noOfKeysCollected"] = self->noOfKeysCollected;
        fields["keyCollected"] = self->keyCollected;
        fields["isSaved"] = self->isSaved;
        fields["firstGame"] = self->firstGame;
        fields["readyToSendBrindleEvents"] = self->readyToSendBrindleEvents;
        fields["alternateFirstTenLevels"] = self->alternateFirstTenLevels;
        fields["unlockAll"] = self->unlockAll;
        fields["activeBallItemNo"] = activeBallItemNo;
        fields["activeFlipperItemNo"] = activeFlipperItemNo;
        fields["activeBackgroundItemNo"] = activeBackgroundItemNo;
    });
}

void GameController::OnDestroy()
{
    // A duplicate also ends up here when it is destroyed; without this test it would take away the
    // report of the controller that lives on.
    if (instance != this)
        return;
    ReleaseInstance(instance, *this);
    Report::Unregister("GameController");
}

// Ratios from 1.5 up to the tall threshold keep the default, phone. For example, 1334 by 750 is
// about 1.78, a phone; 2436 by 1125 is about 2.17, tall; 2048 by 1536 is about 1.33, a tablet. The
// tablet test comes last, so it wins over a match by model.
void GameController::ClassifyDevice()
{
    // The threshold is the single-precision 1.9, a little below the 64-bit
    // one, so a screen of exactly 1.9 counts as tall.
    if (deviceID == "iPhone10,3" || deviceID == "iPhone10,6" || deviceAspectRatio > static_cast<double>(1.9f))
        deviceType = DeviceClass::tallPhone;
    if (deviceAspectRatio < 1.5)
        deviceType = DeviceClass::tablet;
}

void GameController::FitScreen()
{
    float size = CameraSize(deviceType);
    if (Camera* camera = Camera::Main())
        camera->orthographicSize = size;
    else
        Log::Warning("GameController: no camera at start-up to fit");
    // Worked out from the device class, not from the camera, so it is set even when there is no
    // camera to fit.
    worldSize = GetWorldSize();
    // A margin so that a camera shake shows no edge.
    if (darkLayer_Sprite)
        darkLayer_Sprite->size = worldSize * 1.2f;
}

float GameController::CameraSize(DeviceClass deviceClass)
{
    // Phones and tablets share one height; the visible width is what differs between them.
    return deviceClass == DeviceClass::tallPhone ? 6.92f : 5.68f;
}

double GameController::DeviceAspectRatio()
{
    return static_cast<double>(Screen::height()) / static_cast<double>(Screen::width());
}

Vec2 GameController::GetWorldSize() const
{
    // The camera size is half the height, hence the 2. A phone of 750 by 1334 gets a height of
    // 11.36 and a width of about 6.39.
    float height = 2 * CameraSize(deviceType);
    return {height * static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()), height};
}

void GameController::CheckPlayerData()
{
    KeyValueStore& store = KeyValueStore::Shared();
    // One look at the whole store tells absent keys from keys holding a text.
    const nlohmann::json stored = store.ToJson();
    // Another build or a hand edit may have left a number as decimal text or
    // a counter below its range; both are read as the nearest sound value.
    auto load = [&](const std::string& key, int fallback, int lowest = std::numeric_limits<int>::min()) {
        auto found = stored.find(key);
        int value = fallback;
        bool sound = false;
        if (found != stored.end() && found->is_number_integer()) {
            value = found->get<int>();
            sound = true;
        } else if (found != stored.end() && found->is_string()) {
            const std::string& text = found->get_ref<const std::string&>();
            // The whole text must be a number: "42" reads as 42, while "12a" stops after 12 with a
            // letter left over, and "+42" or " 42" does not parse at all. These take the fallback.
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            sound = error == std::errc() && end == text.data() + text.size() && !text.empty();
            if (!sound)
                value = fallback;
        }
        // An absent key takes its fallback quietly; only a value that is there and can't be read
        // is worth a warning.
        if (found != stored.end() && !sound)
            Log::Warning("GameController: stored " + key + " is " + Log::Describe(*found) +
                         ", not an integer; reset to " + std::to_string(fallback));
        // A stored gem count of -3 becomes 0. Keys loaded without a lowest value pass this test
        // with any number.
        if (value < lowest) {
            Log::Warning("GameController: stored " + key + " is " + std::to_string(value) + ", below " +
                         std::to_string(lowest) + "; raised to it");
            value = lowest;
        }
        // Writes only what differs from the store: an absent key, a number held as text, or a
        // corrected value. The order of the tests matters, as `found` may be read as a number only
        // once it is known to be one.
        if (found == stored.end() || !found->is_number_integer() || value != found->get<int>())
            store.SetInt(key, value);
        return value;
    };
    firstGame = load(StoredKeys::firstGame, 1) != 0;
    currentLevel = load(StoredKeys::currentLevel, 1, 1);
    totalGemCount = load(StoredKeys::totalGemCount, 0, 0);
    noOfKeysCollected = load(StoredKeys::noOfKeysCollected, 0, 0);
    keyCollected = load(StoredKeys::keyCollected, 0) != 0;
    bestScore = load(StoredKeys::bestScore, 0, 0);
    activeBallItemNo = load(StoredKeys::activeBallItemNo, 0);
    activeFlipperItemNo = load(StoredKeys::activeFlipperItemNo, 0);
    activeBackgroundItemNo = load(StoredKeys::activeBackgroundItemNo, 0);
    gamesPlayed = load(StoredKeys::gamesPlayed, 0, 0);
    ratePopupShown = load(StoredKeys::ratePopupShown, 0) != 0;
    rated = load(StoredKeys::rated, 0) != 0;
    if (store.HasKey(StoredKeys::lastUnlockItem))
        store.DeleteKey(StoredKeys::lastUnlockItem);
    // One save covers all the corrections above.
    store.Save();
}

void GameController::UpdateGemCount(int gemAmount)
{
    totalGemCount = SaturatingAdd(totalGemCount, gemAmount);
    // What counts the gems (the gem mission) is saved with them, not a commit later.
    KeyValueStore::SaveTogether together(KeyValueStore::Shared());
    ResetGemCount();
    // Raised after the new total is stored, while `together` is still in scope. Listeners get the
    // amount as it was passed in, negative for spending.
    OnGemCountChanged.Invoke(totalGemCount, gemAmount);
}

void GameController::ResetGemCount()
{
    KeyValueStore::Shared().SetInt(StoredKeys::totalGemCount, totalGemCount);
    KeyValueStore::Shared().Save();
}

void GameController::AdvanceLevel()
{
    // Stored before the field is raised, because StoreNextLevel adds the 1 itself: from level 5
    // both end at 6, while the other order would store 7.
    StoreNextLevel();
    currentLevel = SaturatingAdd(currentLevel, 1);
}

void GameController::StoreNextLevel()
{
    KeyValueStore& store = KeyValueStore::Shared();
    // Replaying level 3 with 20 stored compares 4 with 20 and keeps 20; winning level 20 then
    // stores 21.
    store.SetInt(StoredKeys::currentLevel,
                 std::max(SaturatingAdd(currentLevel, 1), store.GetInt(StoredKeys::currentLevel, 1)));
    store.Save();
}

void GameController::ResetFirstGameFlag()
{
    firstGame = false;
    KeyValueStore::Shared().SetInt(StoredKeys::firstGame, 0);
}

void GameController::OnApplicationPause(bool isPaused)
{
    // Coming back from the background raises nothing.
    if (isPaused)
        OnSaveProgress.Invoke();
}

void GameController::OnApplicationQuit() { OnSaveProgress.Invoke(); }

void GameController::DetectSystemLanguage()
{
    static constexpr std::pair<const char*, const char*> codes[] = {
        {"Afrikaans", "af-ZA"},  {"Arabic", "ar-SA"},     {"Chinese", "zh-CN"},    {"Czech", "cs-CZ"},
        {"Danish", "da-DK"},     {"Dutch", "nl-NL"},      {"French", "fr-FR"},     {"German", "de-DE"},
        {"Indonesian", "id-ID"}, {"Japanese", "ja-JP"},   {"Korean", "ko-KR"},     {"Norwegian", "no-NO"},
        {"Polish", "pl-PL"},     {"Portuguese", "pt-PT"}, {"Russian", "ru-RU"},    {"Spanish", "es-ES"},
        {"Swedish", "sv-SE"},    {"Thai", "th-TH"},       {"Vietnamese", "vi-VN"},
    };
    std::string language = Device::SystemLanguage();
    // Stays for English and for every name not in the table. Names must match exactly, and each
    // occurs once, so the loop needs no early exit.
    std::string code = "en-US";
    for (const auto& [name, languageCode] : codes)
        if (language == name)
            code = languageCode;
    KeyValueStore::Shared().SetString(StoredKeys::activeLanguage, code);
    KeyValueStore::Shared().Save();
}

void GameController::SetBrindleVariables()
{
    // Set before the signal, so a listener that checks the flag through AnalyticsReady finds it
    // up.
    readyToSendBrindleEvents = true;
    OnAnalyticsEnabled.Invoke(*this);
}

void GameController::DisableDeveloperTools()
{
    unlockAll = false;
    for (const Ref<GameObject>& tool : developerTools)
        if (tool)
            tool->SetActive(false);
}

bool GameController::InternetIsReachable() { return Device::InternetReachable(); }

void GameController::ShowRatePopup()
{
    // A result that comes in while offline, or once the game is rated, is not counted at all:
    // gamesPlayed stays as it was.
    if (rated || !InternetIsReachable())
        return;
    RequestStoreReview();
}

// Works in two stages. Until the popup has been shown once, it waits for progress in the level or
// the best score and counts no results. After that it counts results and asks again each time
// enough have come in.
void GameController::RequestStoreReview()
{
    KeyValueStore& store = KeyValueStore::Shared();
    if (ratePopupShown) {
        gamesPlayed = SaturatingAdd(gamesPlayed, 1);
        // Not stored: every launch starts at 4 and the first counted result raises it.
        if (showRatePopupAfter <= 4)
            showRatePopupAfter = 10;
        // Strictly more is needed: with a threshold of 10 the popup opens at the eleventh counted
        // result, and counting restarts from 0.
        if (showRatePopupAfter < gamesPlayed) {
            gamesPlayed = 0;
            OpenRatePopup();
        }
        store.SetInt(StoredKeys::gamesPlayed, gamesPlayed);
        store.Save();
        return;
    }
    // The level counter has already been raised for the won level.
    bool due = (gameMode == GameMode::endless && bestScore >= showRatePopupAfter) ||
               (gameMode == GameMode::regular && showRatePopupAfter < currentLevel);
    // At the starting threshold of 4 the prompt is due when winning level 4 has raised the counter
    // to 5, or when the best endless score is at least 4. The other two modes never make it due.
    if (!due)
        return;
    // Recorded and saved before the popup opens, so if the game ends while it is up, the next
    // launch already counts results instead of asking for the first time again.
    ratePopupShown = true;
    showRatePopupAfter = 10;
    store.SetInt(StoredKeys::ratePopupShown, 1);
    store.Save();
    OpenRatePopup();
}

void GameController::OpenRatePopup()
{
    Log::Info("GameController: the rate popup is due");
    OnRatePopupDue.Invoke();
}

void GameController::PlayFadeOutAnimation()
{
    if (!darkLayer_Sprite) {
        Log::Warning("GameController: no dark layer to fade");
        return;
    }
    // A new fade starts over; the old one would otherwise hide the layer early.
    StopRoutine(fadeRoutine);
    fadeRoutine = StartRoutine(FadeOutDarkLayer());
}

// Leaves the layer hidden but fully black, so it is opaque when it is next switched on.
void GameController::ResetDarkLayer()
{
    if (!darkLayer_Sprite)
        return;
    darkLayer_Sprite->color = {0, 0, 0, 1};
    darkLayer_Sprite->gameObject().SetActive(false);
}

// Needs a dark layer, which PlayFadeOutAnimation checks before starting this.
Routine GameController::FadeOutDarkLayer()
{
    GameObject& layer = darkLayer_Sprite->gameObject();
    // The layer is centred on the camera, wherever that is now; without a camera it stays where it
    // was.
    if (Camera* camera = Camera::Main())
        layer.SetPosition({camera->gameObject().position().x, camera->gameObject().position().y, 0});
    layer.SetActive(true);
    darkLayer_Sprite->color = {0, 0, 0, 1};
    float elapsed = 0;
    while (elapsed < fadeSeconds) {
        elapsed += Time::deltaTime();
        // Opacity falls in a straight line, to 0.5 after 0.35 seconds. The last frame usually
        // overshoots the fade time, and the clamp keeps the opacity from going negative.
        darkLayer_Sprite->color = {0, 0, 0, Clamp01(1 - elapsed / fadeSeconds)};
        co_await NextFrame{};
    }
    // This sets the colour back to black, but hides the layer before the routine gives up control,
    // so no black frame shows.
    ResetDarkLayer();
}
