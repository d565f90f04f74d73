#pragma once

#include "core/GameController.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Renderable.h"
#include "platform/DataFolder.h"
#include "platform/Device.h"
#include "platform/KeyValueStore.h"
#include "scene/LastingObjects.h"
#include "services/AdMediationService.h"
#include "services/RemoteConfig.h"
#include "tests/ScratchPath.h"
#include "tests/core/StreamProbe.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

// A launch of the game with its lasting objects over a camera, on a
// memory-only store and a data folder of its own. Relaunch() ends the process
// and starts it again on the same store, as a player's next session.
class GameFixture : public ::testing::Test {
protected:
    GameFixture()
    {
        folder = ScratchPath();
        std::filesystem::remove_all(folder);
        DataFolder::Set(folder.string());
        KeyValueStore::SetShared(&store);
        Screen::SetSize(1080, 1920);
        Device::SetModel("Desktop");
        Device::SetSystemLanguage("English");
        Device::SetOffline(false);
        AdMediationService::Configure(AdMediationService::Fill::ready, 5);
        RemoteConfig::UseFile("");
        Log::ClearRecent();
        // Draws as in a process of its own, whichever tests ran before.
        for (const auto& [name, stream] : NamedStreams())
            *stream = Random();
    }

    ~GameFixture() override
    {
        engine.reset();
        KeyValueStore::SetShared(nullptr);
        // Back to what the platform reports, for the tests that read it.
        Device::SetModel("");
        Device::SetSystemLanguage("");
        Device::SetOffline(false);
        Screen::SetSize(1080, 1920);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    void Launch()
    {
        engine.reset();
        engine = std::make_unique<Engine>();
        camera = engine->CreateObject("Main Camera")->AddComponent<Camera>();
        AddLastingObjects(*engine);
    }

    GameController& controller() const { return *GameController::instance; }

    void Frames(int count, float seconds = 0.01f)
    {
        for (int i = 0; i < count; ++i)
            engine->Frame(seconds);
    }

    std::vector<nlohmann::json> ReadLines(const std::string& fileName) const
    {
        std::vector<nlohmann::json> lines;
        std::ifstream file(DataFolder::File(fileName));
        for (std::string line; std::getline(file, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    void WriteFile(const std::string& fileName, const std::string& text) const
    {
        std::ofstream(DataFolder::File(fileName)) << text;
    }

    std::filesystem::path folder;
    KeyValueStore store{""};
    std::unique_ptr<Engine> engine;
    Camera* camera = nullptr;
};
