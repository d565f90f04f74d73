/*
 * Runs the sound manager, and separate sources that follow its sound switch, inside a launched
 * game. Results are read from outside: the mute flags, the key-value store, the history and
 * playing voices kept by Audio, and the analytics file. The manager reads its switches from the
 * store when it wakes, so a test that needs a stored setting writes it before calling Start. Later
 * changes go through ToggleSoundEffects, which writes the store and raises the events that
 * speakers listen to. Volumes are compared after a frame has run, while mute flags change within
 * the call itself.
 */
#include "core/RandomStreams.h"
#include "platform/Audio.h"
#include "platform/AudioSource.h"
#include "services/SoundFXOutput.h"
#include "services/SoundManager.h"
#include "tests/core/GameFixture.h"

#include <optional>

namespace {
// A ball-like object with a sound source of its own, wired to its output the
// way the board's objects are.
class Speaker : public Component {
public:
    SoundFXOutput efxSource;

protected:
    void OnEnable() override
    {
        // The source has to be assigned first, because an output without one ignores the calls
        // that follow. Following the switch brings only later toggles, so the present state is
        // applied separately by the last call.
        efxSource = gameObject().GetComponent<AudioSource>();
        efxSource.FollowSoundSwitch();
        efxSource.MuteIfSoundFXOff();
    }
    // From here on a toggle leaves the mute flag as it was; the next OnEnable brings it up to
    // date.
    void OnDisable() override { efxSource.StopFollowingSoundSwitch(); }
};

// The game launched with its lasting objects and the sound manager.
class SoundManagerTest : public GameFixture {
protected:
    // The history is static and would carry over from one test to the next, while several tests
    // check its size or index it from 0.
    SoundManagerTest() { Audio::ClearHistory(); }

    // The two overloads let the std::visit call below choose SetInt or SetString by the type a
    // case holds.
    void Put(const std::string& key, int value) { store.SetInt(key, value); }
    void Put(const std::string& key, const std::string& value) { store.SetString(key, value); }

    SoundManager& Start()
    {
        // Launch comes first because it provides the engine that the next line dereferences, also
        // after a test has reset it. The returned manager lives no longer than that engine.
        Launch();
        AddSoundManager(*engine);
        return *SoundManager::instance;
    }

    Speaker& MakeSpeaker()
    {
        GameObject* object = engine->CreateObject("ball");
        // The object stays inactive until both components are on it, so OnEnable finds the
        // AudioSource. It runs within SetActive(true), so the speaker returned is already wired
        // and muted if need be.
        object->SetActive(false);
        object->AddComponent<AudioSource>();
        auto* speaker = object->AddComponent<Speaker>();
        object->SetActive(true);
        return *speaker;
    }

    static std::vector<AudioSource*> Channels(const SoundManager& manager)
    {
        return {manager.efxSource.get(), manager.efxSource2.get(), manager.efxSource3.get()};
    }

    // The custom events written to the analytics record, in order.
    std::vector<std::string> SentEvents() const
    {
        std::vector<std::string> names;
        for (const nlohmann::json& line : ReadLines("analytics.jsonl")) {
            if (line["kind"] != "event")
                continue;
            // These checks run for each event in each test that calls this: level 0 and no
            // parameters.
            EXPECT_EQ(line["level"], 0);
            EXPECT_TRUE(line["parameters"].empty());
            names.push_back(line["name"]);
        }
        return names;
    }

    // The heard volume of the one voice now playing this clip.
    static float HeardVolume(const std::string& clip)
    {
        for (const Audio::Playback& playback : Audio::Playing())
            if (playback.clip == clip)
                return playback.volume;
        // The -1 lies outside the volumes 0 and 1 that the tests expect, so the caller's own
        // comparison fails as well.
        ADD_FAILURE() << clip << " is not playing";
        return -1;
    }
};
} // namespace

TEST_F(SoundManagerTest, StoredSettingsAtWake)
{
    struct Case {
        const char* name;
        // An empty optional leaves the key out of the store, which is different from storing 0.
        std::optional<KeyValueStore::Value> soundFXOn;
        std::optional<KeyValueStore::Value> hapticOn;
        bool muted;
        bool useHaptics;
    };
    // Only a stored integer 0 turns a switch off here. For example 7 and -3 give unmuted channels
    // and haptics on, and both keys then read 1.
    const Case cases[] = {
        {"fresh install", std::nullopt, std::nullopt, false, true},
        {"both on", 1, 1, false, true},
        {"sound off", 0, 1, true, true},
        {"haptics off", 1, 0, false, false},
        {"both off", 0, 0, true, false},
        // A damaged value counts as on and is repaired, so the switches still flip.
        {"odd values", 7, -3, false, true},
        {"texts", "off", "", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store outlives the engine, and the manager writes both keys when it wakes. Without
        // the deletes, a case with an absent value would start with what the case before it left
        // behind.
        engine.reset();
        store.DeleteKey("SoundFXOn");
        store.DeleteKey("HapticOn");
        for (const auto& [key, value] : {std::pair{"SoundFXOn", c.soundFXOn}, std::pair{"HapticOn", c.hapticOn}}) {
            if (value)
                std::visit([&](const auto& stored) { Put(key, stored); }, *value);
        }

        SoundManager& manager = Start();
        for (AudioSource* channel : Channels(manager))
            EXPECT_EQ(channel->mute, c.muted);
        EXPECT_EQ(controller().useHaptics, c.useHaptics);
        // The default of -1 matches neither 0 nor 1, so a key that was not written back fails the
        // check.
        EXPECT_EQ(store.GetInt("SoundFXOn", -1), c.muted ? 0 : 1);
        EXPECT_EQ(store.GetInt("HapticOn", -1), c.useHaptics ? 1 : 0);
    }
}

TEST_F(SoundManagerTest, SwitchedOffAtStartEverySoundIsSilent)
{
    store.SetInt("SoundFXOn", 0);
    SoundManager& manager = Start();
    // Made after the switch went off, so it is muted by reading the setting in OnEnable and not by
    // an event.
    Speaker& ball = MakeSpeaker();
    manager.PlayFX("cheer");
    manager.PlaySecondaryFX("buzzer");
    manager.PlayAuxilaryFX("double_score");
    ball.efxSource.Play("bounce");
    Frames(1);
    // Muted sounds still play, at volume 0, so all four voices must be present. The assertion also
    // keeps the loop below from passing over an empty list.
    ASSERT_EQ(Audio::Playing().size(), 4u);
    for (const Audio::Playback& playback : Audio::Playing())
        EXPECT_EQ(playback.volume, 0) << playback.clip;
}

TEST_F(SoundManagerTest, LastsAcrossLoadsAndADuplicateRemovesItself)
{
    // Start is not used here, because the manager has to be created by the scene itself, once for
    // each load.
    engine = std::make_unique<Engine>();
    engine->RegisterScene("MainScene", [](Engine& e) {
        e.CreateObject("Main Camera")->AddComponent<Camera>();
        AddLastingObjects(e);
        AddSoundManager(e);
    });
    engine->LoadSceneImmediately("MainScene");
    SoundManager* first = SoundManager::instance;
    ASSERT_NE(first, nullptr);
    first->ToggleSoundEffects();

    engine->LoadSceneImmediately("MainScene");
    Frames(1);
    EXPECT_EQ(SoundManager::instance, first);
    EXPECT_EQ(engine->ComponentsOfType<SoundManager>().size(), 1u);
    // The channels keep their state; the duplicate did not read the store again.
    for (AudioSource* channel : Channels(*first))
        EXPECT_TRUE(channel->mute);
    // Three sources are one manager's channels. Six would mean that the duplicate went but left
    // its own behind.
    EXPECT_EQ(engine->ComponentsOfType<AudioSource>().size(), 3u);
}

TEST_F(SoundManagerTest, EachChannelPlaysOneClipAndKeepsItsOwnPitch)
{
    SoundManager& manager = Start();
    // Distinct pitches show in the history which channel played a clip.
    manager.efxSource2->pitch = 1.3f;
    manager.efxSource3->pitch = 0.8f;

    manager.PlayFX("cheer");
    manager.PlaySecondaryFX("key");
    manager.PlayAuxilaryFX("double_score");
    EXPECT_TRUE(manager.efxSource->isPlaying());
    EXPECT_TRUE(manager.efxSource2->isPlaying());
    EXPECT_TRUE(manager.efxSource3->isPlaying());

    // A second sound on the secondary channel cuts the first; the others play on.
    manager.PlaySecondaryFX("buzzer");
    std::vector<std::string> playing;
    for (const Audio::Playback& playback : Audio::Playing())
        playing.push_back(playback.clip);
    // The voices stand in the order they started. "key" is gone because "buzzer" took over its
    // channel.
    EXPECT_EQ(playing, (std::vector<std::string>{"cheer", "double_score", "buzzer"}));

    const auto& history = Audio::history();
    // The history also keeps the sound that was cut, so it has four entries while three play.
    // Entries 1 and 3 share the pitch 1.3 of the secondary channel.
    ASSERT_EQ(history.size(), 4u);
    EXPECT_FLOAT_EQ(history[0].pitch, 1);
    EXPECT_FLOAT_EQ(history[1].pitch, 1.3f);
    EXPECT_FLOAT_EQ(history[2].pitch, 0.8f);
    EXPECT_FLOAT_EQ(history[3].pitch, 1.3f);
}

TEST_F(SoundManagerTest, RandomizedPitchStaysInItsRangeAndTheNextSoundIsBackToDefault)
{
    SoundManager& manager = Start();
    // A fixed seed makes the 200 draws the same on every run.
    RandomStreams::effects.InitState(17);
    // Both starting values lie outside the range 0.9 to 1.1 on the far side, so the first draw
    // replaces them.
    float lowest = 10;
    float highest = 0;
    for (int i = 0; i < 200; ++i) {
        manager.PlayRandomizedFX("coin");
        lowest = std::min(lowest, manager.efxSource->pitch);
        highest = std::max(highest, manager.efxSource->pitch);
    }
    EXPECT_GE(lowest, 0.9f);
    EXPECT_LE(highest, 1.1f);
    // The range is 0.2 wide. A spread above 0.15 shows that the draws use most of it and do not
    // cluster around one value.
    EXPECT_GT(highest - lowest, 0.15f);

    manager.PlayFX("cheer");
    EXPECT_FLOAT_EQ(Audio::history().back().pitch, 1);

    // The range and the default are scene values.
    manager.lowPitchRange = manager.highPitchRange = 1.25f;
    // With both ends of the range at 1.25 a draw can give nothing else. A default other than 1
    // shows that PlayFX takes its pitch from this field and not from a constant.
    manager.defaultPitch = 0.95f;
    manager.PlayRandomizedFX("coin");
    EXPECT_FLOAT_EQ(Audio::history().back().pitch, 1.25f);
    manager.PlayFX("coin");
    EXPECT_FLOAT_EQ(Audio::history().back().pitch, 0.95f);
}

TEST_F(SoundManagerTest, ToggleMutesChannelsAndListenersAndBack)
{
    SoundManager& manager = Start();
    Speaker& ball = MakeSpeaker();
    // Declared before the subscriptions that capture them by reference, so the counters are
    // destroyed after them.
    int onCount = 0;
    int offCount = 0;
    Subscription on = SoundManager::OnToggleSoundFXOn.Subscribe([&] { ++onCount; });
    Subscription off = SoundManager::OnToggleSoundFXOff.Subscribe([&] { ++offCount; });
    manager.PlayFX("cheer");
    ball.efxSource.Play("bounce");
    Frames(1);
    EXPECT_EQ(HeardVolume("cheer"), 1);

    manager.ToggleSoundEffects();
    EXPECT_EQ(store.GetInt("SoundFXOn"), 0);
    EXPECT_EQ(offCount, 1);
    EXPECT_EQ(onCount, 0);
    for (AudioSource* channel : Channels(manager))
        EXPECT_TRUE(channel->mute);
    EXPECT_TRUE(ball.efxSource->mute);
    // What is playing goes quiet at once, not only the next sound.
    Frames(1);
    EXPECT_EQ(HeardVolume("cheer"), 0);
    EXPECT_EQ(HeardVolume("bounce"), 0);
    // An object made while the switch is off starts muted.
    EXPECT_TRUE(MakeSpeaker().efxSource->mute);

    manager.ToggleSoundEffects();
    EXPECT_EQ(store.GetInt("SoundFXOn"), 1);
    EXPECT_EQ(onCount, 1);
    for (AudioSource* channel : Channels(manager))
        EXPECT_FALSE(channel->mute);
    EXPECT_FALSE(ball.efxSource->mute);
    Frames(1);
    // The clip was never stopped: it ran on at volume 0 and is heard again at 1.
    EXPECT_EQ(HeardVolume("cheer"), 1);
}

TEST_F(SoundManagerTest, ToggleIsSavedForTheNextSession)
{
    std::string path = (folder / "player.db").string();
    std::filesystem::create_directories(folder);
    auto fileStore = std::make_unique<KeyValueStore>(path);
    // The file store must be the shared one before Start, since the manager reads and writes its
    // settings as it wakes.
    KeyValueStore::SetShared(fileStore.get());
    Start().ToggleSoundEffects();
    // The order matters. The engine's objects go while the file store is still alive, then the
    // shared pointer moves back to the fixture's store, and only then is the file store destroyed.
    engine.reset();
    KeyValueStore::SetShared(&store);
    fileStore.reset();

    KeyValueStore reopened(path);
    EXPECT_EQ(reopened.GetInt("SoundFXOn", -1), 0);
    // Nobody toggled haptics; the 1 was written when the manager woke.
    EXPECT_EQ(reopened.GetInt("HapticOn", -1), 1);
}

TEST_F(SoundManagerTest, AnalyticsOnlyWhileReady)
{
    SoundManager& manager = Start();
    // Two toggles return the switch to on, so the second pair again goes off and then on.
    controller().readyToSendBrindleEvents = false;
    manager.ToggleSoundEffects();
    manager.ToggleSoundEffects();
    EXPECT_TRUE(SentEvents().empty());

    controller().readyToSendBrindleEvents = true;
    manager.ToggleSoundEffects();
    manager.ToggleSoundEffects();
    // Exactly two names also shows that toggles made while not ready are dropped, not sent later.
    EXPECT_EQ(SentEvents(), (std::vector<std::string>{"SFX_disabled", "SFX_enabled"}));
}

TEST_F(SoundManagerTest, ToggleLeavesAnUnreadableSwitchAlone)
{
    SoundManager& manager = Start();
    // One counter serves both events, because neither may be raised.
    int raised = 0;
    Subscription off = SoundManager::OnToggleSoundFXOff.Subscribe([&] { ++raised; });
    Subscription on = SoundManager::OnToggleSoundFXOn.Subscribe([&] { ++raised; });
    // Waking repairs a text like this, but a toggle does not. With the key deleted, the second
    // toggle must not create it either.
    store.SetString("SoundFXOn", "loud");
    manager.ToggleSoundEffects();
    store.DeleteKey("SoundFXOn");
    manager.ToggleSoundEffects();
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(store.HasKey("SoundFXOn"));
    EXPECT_FALSE(manager.efxSource->mute);
    EXPECT_TRUE(Log::Contains("sound switch"));
}

TEST_F(SoundManagerTest, HeavyImpactOnlyWhileHapticsAreOn)
{
    Start();
    // The pulse counter is static, so the checks compare with its value before the call.
    int before = Device::hapticPulseCount();
    SoundManager::HeavyImpact();
    EXPECT_EQ(Device::hapticPulseCount(), before + 1);
    controller().useHaptics = false;
    SoundManager::HeavyImpact();
    EXPECT_EQ(Device::hapticPulseCount(), before + 1);
}

TEST_F(SoundManagerTest, MissingChannelsAreReplaced)
{
    engine = std::make_unique<Engine>();
    AddLastingObjects(*engine);
    // Added bare, without the channels that AddSoundManager sets up.
    auto* manager = engine->CreateObject("SoundManager")->AddComponent<SoundManager>();
    EXPECT_TRUE(Log::Contains("missing a channel"));
    manager->PlayFX("cheer");
    manager->PlaySecondaryFX("buzzer");
    manager->PlayAuxilaryFX("ding");
    // Three voices at once need three separate sources; on a shared one each clip would cut the
    // one before and leave a single voice.
    EXPECT_EQ(Audio::Playing().size(), 3u);
}

TEST_F(SoundManagerTest, AnOutputFollowsTheSwitchOnlyWhileItsObjectIsEnabled)
{
    SoundManager& manager = Start();
    Speaker& ball = MakeSpeaker();
    ball.efxSource.Play("bounce");
    ball.efxSource.Play("ding");
    Frames(1);
    // A new clip cuts the one before on the same source.
    ASSERT_EQ(Audio::Playing().size(), 1u);
    EXPECT_EQ(Audio::Playing().front().clip, "ding");

    ball.gameObject().SetActive(false);
    manager.ToggleSoundEffects();
    EXPECT_FALSE(ball.efxSource->mute) << "a disabled object no longer hears the switch";
    // Enabled again while the switch is off, it starts muted.
    ball.gameObject().SetActive(true);
    EXPECT_TRUE(ball.efxSource->mute);
    // This toggle reaches the speaker only because enabling it also subscribed it again.
    manager.ToggleSoundEffects();
    EXPECT_FALSE(ball.efxSource->mute);
}

TEST_F(SoundManagerTest, AnOutputWithoutASourceIgnoresEveryCall)
{
    Start();
    // With the switch stored as off, MuteIfSoundFXOff has a reason to mute, and must still do
    // nothing without a source.
    store.SetInt("SoundFXOn", 0);
    SoundFXOutput output;
    output.FollowSoundSwitch();
    output.Play("bounce");
    output.Mute();
    output.Unmute();
    output.MuteIfSoundFXOff();
    // Raised directly, so that anything the output subscribed runs without a source too.
    SoundManager::OnToggleSoundFXOn.Invoke();
    EXPECT_FALSE(output);
    EXPECT_TRUE(Audio::history().empty());
}
