#pragma once

#include "app/EngineSetup.h"
#include "core/GameTypes.h"
#include "engine/Gestures.h"
#include "menus/MenuController.h"
#include "scene/Popups.h"
#include "services/AdManager.h"
#include "store/StoreItems.h"
#include "tests/core/GameFixture.h"

#include <string>
#include <vector>

// Languages that read either way, for the rows that must follow the
// reading direction. English last, so the tests that follow run in it.
struct ReadingDirection {
    Language language;
    bool fromTheRight;
};
inline constexpr ReadingDirection readingDirections[] = {
    {Language::German, false}, {Language::Arabic, true}, {Language::Persian, true}, {Language::English, false}};

// A game whose "MainScene" holds the lasting objects and the menus and
// nothing of the board, so that the menu flow runs over real scene loads,
// taps and simulated videos. Analytics go out from the start.
class MenuFixture : public GameFixture {
protected:
    struct Sent {
        std::string name;
        int level = 0;
        nlohmann::json parameters;
    };

    // Records sent before the launch are not looked at again.
    void LaunchMenus()
    {
        analyticsSeen = ReadLines("analytics.jsonl").size();
        attributionSeen = ReadLines("attribution.jsonl").size();
        engine.reset();
        // A launch counts the end-of-level item offers afresh.
        StoreItems::unlockItemCounter = 0;
        engine = std::make_unique<Engine>();
        engine->AddSystem<Gestures>();
        engine->RegisterScene("MainScene", [](Engine& scene) {
            scene.CreateObject("Main Camera")->AddComponent<Camera>();
            AddLastingObjects(scene);
            AddMenuScreens(scene);
        });
        engine->LoadSceneImmediately("MainScene");
        Frames(1);
    }

    // The real "MainScene", board included, under the home screen of `level`;
    // the rate prompt is out of the way.
    void LaunchGame(int level)
    {
        KeyValueStore::Shared().SetInt("currentLevel", level);
        KeyValueStore::Shared().SetInt("rated", 1);
        engine.reset();
        StoreItems::unlockItemCounter = 0;
        engine = std::make_unique<Engine>();
        SetUpGameEngine(*engine);
        engine->LoadSceneImmediately("MainScene");
        Frames(1);
    }

    // Initialisation and the first video load take 1.5 s.
    void WaitForAVideo()
    {
        Frames(160);
        ASSERT_TRUE(AdMediationService::Instance().isRewardedVideoAvailable());
    }

    MenuController& menu() const { return *MenuController::instance; }

    void Tap(Vec2 pixels)
    {
        Input::PointerDown(pixels);
        engine->Frame(0.01f);
        Input::PointerUp(pixels);
        engine->Frame(0.01f);
    }

    // Every scene load brings its own camera.
    void TapObject(const GameObject* object)
    {
        ASSERT_NE(object, nullptr);
        Tap(Camera::Main()->WorldToScreen(object->position().xy()));
    }

    // The button of a shown popup that runs `operation`, and its press
    // animation (0.2 s), after which the call is due 0.1 s later.
    void TapButton(const Ref<GameObject>& popup, const std::string& operation)
    {
        ASSERT_TRUE(popup);
        TapObject(Descendant(*popup, operation));
        Frames(pressFrames);
    }

    // The first object of this name under `parent`, at any depth.
    static GameObject* Descendant(const GameObject& parent, const std::string& name)
    {
        for (const auto& child : parent.children()) {
            if (child->name == name)
                return child.get();
            if (GameObject* found = Descendant(*child, name))
                return found;
        }
        return nullptr;
    }

    // The end popups' buttons come in a while after they open.
    static constexpr int successButtonsFrames = 250;
    static constexpr int declineFrames = 205;

    static constexpr int pressFrames = 23;

    std::vector<Sent> Events() const
    {
        std::vector<Sent> found;
        for (const nlohmann::json& line : Lines("event"))
            found.push_back({line["name"], line["level"], line["parameters"]});
        return found;
    }

    std::vector<Sent> EventsNamed(const std::string& name) const
    {
        std::vector<Sent> found;
        for (const Sent& sent : Events())
            if (sent.name == name)
                found.push_back(sent);
        return found;
    }

    std::vector<nlohmann::json> Transactions() const { return Lines("transaction"); }

    std::vector<std::string> EventNames() const
    {
        std::vector<std::string> names;
        for (const Sent& sent : Events())
            names.push_back(sent.name);
        return names;
    }

    std::vector<std::string> AttributionEvents() const
    {
        std::vector<std::string> names;
        std::vector<nlohmann::json> lines = ReadLines("attribution.jsonl");
        for (std::size_t i = attributionSeen; i < lines.size(); ++i)
            names.push_back(lines[i]["event"]);
        return names;
    }

private:
    std::vector<nlohmann::json> Lines(const std::string& kind) const
    {
        std::vector<nlohmann::json> found;
        std::vector<nlohmann::json> lines = ReadLines("analytics.jsonl");
        for (std::size_t i = analyticsSeen; i < lines.size(); ++i)
            if (lines[i]["kind"] == kind)
                found.push_back(lines[i]);
        return found;
    }

    std::size_t analyticsSeen = 0;
    std::size_t attributionSeen = 0;
};
