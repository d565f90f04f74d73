/*
 * Drives the sound and haptic switches of the settings popup and checks the stored value, the off
 * marks, the effect on sounds and pulses, and the analytics record. Start launches the game, adds
 * the sound manager and builds the hidden popup; Open then shows it and runs a frame, so Start has
 * to come first. The haptic switch acts on the store and the controller directly, while the sound
 * switch goes through the sound manager. The tests therefore also cover what happens when that
 * manager is gone.
 */
#include "platform/AudioSource.h"
#include "services/SettingsMenuManager.h"
#include "services/SoundManager.h"
#include "tests/core/GameFixture.h"

#include <optional>

namespace {
// The settings popup as the scene makes it: hidden, with both off marks
// hidden, under a screen that holds the manager.
class SettingsMenuManagerTest : public GameFixture {
protected:
    // Launch comes first because it makes the engine the other steps use. The popup is hidden
    // before the component is added, so the marks are already wired when Open enables it.
    void Start()
    {
        Launch();
        AddSoundManager(*engine);
        popup = engine->CreateObject("SettingsPopup");
        popup->SetActive(false);
        soundMark = engine->CreateObject("SoundFXOffToggle", popup);
        hapticMark = engine->CreateObject("HapticOffToggle", popup);
        soundMark->SetActive(false);
        hapticMark->SetActive(false);
        settings = popup->AddComponent<SettingsMenuManager>();
        settings->soundFXOffToggle = soundMark;
        settings->hapticOffToggle = hapticMark;
    }

    // Needs Start before it. The frame gives the popup's components their first update after being
    // shown.
    void Open()
    {
        popup->SetActive(true);
        Frames(1);
    }

    // Reads the analytics file line by line and keeps only records of kind "event", in the order
    // written.
    std::vector<std::string> SentEvents() const
    {
        std::vector<std::string> names;
        for (const nlohmann::json& line : ReadLines("analytics.jsonl"))
            if (line["kind"] == "event")
                names.push_back(line["name"]);
        return names;
    }

    // The engine owns these objects. After engine.reset() the pointers are stale until Start fills
    // them again.
    GameObject* popup = nullptr;
    GameObject* soundMark = nullptr;
    GameObject* hapticMark = nullptr;
    SettingsMenuManager* settings = nullptr;
};
} // namespace

TEST_F(SettingsMenuManagerTest, MarksOnOpeningFollowTheStoredSwitches)
{
    struct Case {
        const char* name;
        int soundFXOn;
        int hapticOn;
        // Set by hand after start-up: what the store holds when the popup opens.
        std::optional<int> soundLater;
        bool markShownByScene;
        bool soundMarkShown;
        bool hapticMarkShown;
    };
    // In the last row the sound switch reads 5 when the popup opens, neither on nor off, so its
    // mark stays shown as the scene had it. The haptic switch still reads 1, so its mark is hidden
    // as usual.
    const Case cases[] = {
        {"both on", 1, 1, std::nullopt, true, false, false},
        {"sound off", 0, 1, std::nullopt, false, true, false},
        {"haptics off", 1, 0, std::nullopt, false, false, true},
        {"an odd value leaves the scene's mark", 1, 1, 5, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.SetInt("SoundFXOn", c.soundFXOn);
        store.SetInt("HapticOn", c.hapticOn);
        Start();
        // Written only after Start, because the sound manager repairs odd values when it wakes and
        // would turn the 5 into 1.
        if (c.soundLater)
            store.SetInt("SoundFXOn", *c.soundLater);
        // The marks start out opposite to at least one expected result, so opening the popup must
        // really change something.
        soundMark->SetActive(c.markShownByScene);
        hapticMark->SetActive(c.markShownByScene);
        Open();
        EXPECT_EQ(soundMark->activeSelf(), c.soundMarkShown);
        EXPECT_EQ(hapticMark->activeSelf(), c.hapticMarkShown);
    }
}

TEST_F(SettingsMenuManagerTest, HapticSwitchStoresAndAppliesAndShowsItsMark)
{
    Start();
    Open();
    // The pulse count belongs to the device and not to this test, so only the difference from here
    // on is compared.
    int pulses = Device::hapticPulseCount();

    settings->ToggleHapticFeedback();
    EXPECT_EQ(store.GetInt("HapticOn", -1), 0);
    EXPECT_FALSE(controller().useHaptics);
    EXPECT_TRUE(hapticMark->activeSelf());
    // With haptics off this call must add no pulse; after the second toggle the same call adds
    // exactly one.
    SoundManager::HeavyImpact();
    EXPECT_EQ(Device::hapticPulseCount(), pulses);

    settings->ToggleHapticFeedback();
    EXPECT_EQ(store.GetInt("HapticOn", -1), 1);
    EXPECT_TRUE(controller().useHaptics);
    EXPECT_FALSE(hapticMark->activeSelf());
    SoundManager::HeavyImpact();
    EXPECT_EQ(Device::hapticPulseCount(), pulses + 1);
    // The sound switch is a separate thing.
    EXPECT_FALSE(soundMark->activeSelf());
    EXPECT_EQ(store.GetInt("SoundFXOn", -1), 1);
}

TEST_F(SettingsMenuManagerTest, HapticSwitchHoldsForTheNextSession)
{
    // A store backed by a file replaces the fixture's own, since the value has to survive the end
    // of the first session.
    std::string path = (folder / "player.db").string();
    std::filesystem::create_directories(folder);
    auto fileStore = std::make_unique<KeyValueStore>(path);
    KeyValueStore::SetShared(fileStore.get());
    Start();
    Open();
    settings->ToggleHapticFeedback();
    // Ends the first session before its store is replaced, so that no component is left using the
    // old store.
    engine.reset();
    fileStore = std::make_unique<KeyValueStore>(path);
    // The assignment above destroyed the first store, so the shared pointer must be renewed before
    // Start reads it.
    KeyValueStore::SetShared(fileStore.get());

    Start();
    EXPECT_FALSE(controller().useHaptics);
    Open();
    EXPECT_TRUE(hapticMark->activeSelf());
    // The engine goes while the file store still exists; then the fixture's store is shared again,
    // because fileStore ends with this test.
    engine.reset();
    KeyValueStore::SetShared(&store);
}

TEST_F(SettingsMenuManagerTest, SoundSwitchGoesThroughTheSoundManager)
{
    Start();
    Open();
    settings->ToggleSoundEffects();
    EXPECT_TRUE(soundMark->activeSelf());
    EXPECT_TRUE(SoundManager::instance->efxSource->mute);
    EXPECT_EQ(store.GetInt("SoundFXOn", -1), 0);

    // The mark follows while the popup is closed too, ready for its next opening.
    popup->SetActive(false);
    // Toggled on the manager itself and not through the popup, so the mark can only have changed
    // by listening to the switch.
    SoundManager::instance->ToggleSoundEffects();
    EXPECT_FALSE(soundMark->activeSelf());
    EXPECT_FALSE(SoundManager::instance->efxSource->mute);
}

TEST_F(SettingsMenuManagerTest, AnalyticsOnlyWhileReady)
{
    Start();
    Open();
    // The flag silences the record and nothing else: the two toggles below still flip the
    // switches, which is why the first event later is haptic_enabled and not haptic_disabled.
    controller().readyToSendBrindleEvents = false;
    settings->ToggleHapticFeedback();
    settings->ToggleSoundEffects();
    EXPECT_TRUE(SentEvents().empty());

    // Both switches are off now.
    controller().readyToSendBrindleEvents = true;
    settings->ToggleHapticFeedback();
    settings->ToggleHapticFeedback();
    settings->ToggleSoundEffects();
    EXPECT_EQ(SentEvents(), (std::vector<std::string>{"haptic_enabled", "haptic_disabled", "SFX_enabled"}));
}

TEST_F(SettingsMenuManagerTest, UnreadableSwitchesAndNoSoundManagerChangeNothing)
{
    Start();
    Open();
    // A text where a number belongs can't be flipped, so the toggle must leave the store, the
    // controller and the mark as they are.
    store.SetString("HapticOn", "yes");
    settings->ToggleHapticFeedback();
    EXPECT_TRUE(controller().useHaptics);
    EXPECT_EQ(store.GetString("HapticOn"), "yes");
    EXPECT_FALSE(hapticMark->activeSelf());

    SoundManager::instance->gameObject().Destroy();
    // The destruction is complete only after a frame. The assertion that follows stops the test if
    // the manager is still there, since the rest would prove nothing.
    Frames(1);
    ASSERT_EQ(SoundManager::instance, nullptr);
    settings->ToggleSoundEffects();
    EXPECT_EQ(store.GetInt("SoundFXOn", -1), 1);
    EXPECT_TRUE(Log::Contains("no sound manager"));
}
