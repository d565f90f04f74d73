// The benchmark: one flat JSON object of figures measured in one run.
// Every key is listed in the README; later figures are added, never renamed.

#include "app/EngineSetup.h"
#include "core/GameController.h"
#include "bots/DropSweep.h"
#include "bots/ShotSweep.h"
#include "bots/SweepBoard.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Renderable.h"
#include "platform/Audio.h"
#include "platform/DataFolder.h"
#include "platform/KeyValueStore.h"
#include "platform/Renderer.h"
#include "scene/BoardLayout.h"

#include <nlohmann/json.hpp>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point start, Clock::time_point end)
{
    return std::chrono::duration<double, std::milli>(end - start).count();
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    std::size_t index = std::min(values.size() - 1, static_cast<std::size_t>(fraction * values.size()));
    return values[index];
}

// Wall time of a fresh headless game process that runs one frame and quits:
// start, first frame and a clean exit, so an upper bound of start to first frame.
double StartToFirstFrameMs(const std::string& dataDir)
{
    std::vector<double> runs;
    for (int i = 0; i < 5; ++i) {
        auto start = Clock::now();
        pid_t child = fork();
        if (child == 0) {
            std::freopen("/dev/null", "w", stderr);
            execl(RIMSHOT_GAME_BINARY, RIMSHOT_GAME_BINARY, "--headless", "--frames", "1", "--data-dir",
                  dataDir.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return -1;
        runs.push_back(Milliseconds(start, Clock::now()));
    }
    return Median(runs);
}

// Wall time of each frame (updates, physics, nets) of the bare board with
// this many balls in play, pressed and released like a player would, and
// every ball dropped in again once it has drained.
double BoardStepP99Ms(int balls)
{
    SweepBoard board(Side::right, 1.2f);
    for (int i = 1; i < balls; ++i)
        board.AddBall({-2.0f + 0.8f * static_cast<float>(i), 4.5f});
    std::vector<double> steps;
    for (int frame = 0; frame < 2000; ++frame) {
        if (frame % 120 == 90)
            board.Press();
        if (frame % 120 == 110)
            board.Release();
        if (board.ballPosition().y < -BoardLayout::cameraHalfHeight)
            board.DropBall(BoardLayout::ballStart);
        auto start = Clock::now();
        board.Step();
        steps.push_back(Milliseconds(start, Clock::now()));
    }
    return Percentile(steps, 0.99);
}

double PeakRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

} // namespace

int main()
{
    Log::SetQuiet(true);
    std::string dataDir = (std::filesystem::temp_directory_path() / ("rimshot-bench-" + std::to_string(getpid()))).string();
    DataFolder::Set(dataDir);
    nlohmann::json figures;
    figures["start_to_first_frame_ms"] = StartToFirstFrameMs(dataDir);

    KeyValueStore store("");
    KeyValueStore::SetShared(&store);
    Audio::Open(true);
    Screen::SetSize(1080, 1920);
    {
        Engine engine;
        SetUpGameEngine(engine);

        std::vector<double> loads;
        for (int i = 0; i < 41; ++i) {
            auto start = Clock::now();
            engine.LoadSceneImmediately("MainScene");
            loads.push_back(Milliseconds(start, Clock::now()));
        }
        figures["scene_load_ms"] = Median(loads);
        // The scene is the board: its load is the board's load.
        figures["board_load_ms"] = Median(loads);

        std::vector<double> updates, physics, steps;
        for (int frame = 0; frame < 1000; ++frame) {
            engine.Frame(0.01f);
            updates.push_back(engine.lastFrameTimes().updateMs);
            physics.push_back(engine.lastFrameTimes().physicsMs);
            steps.push_back(engine.lastFrameTimes().updateMs + engine.lastFrameTimes().physicsMs);
        }
        figures["frame_update_ms"] = Median(updates);
        figures["frame_physics_ms"] = Median(physics);
        figures["frame_step_p99_ms"] = Percentile(steps, 0.99);

        Renderer renderer(1080, 1920, RIMSHOT_RESOURCE_DIR);
        // The median of 41 renders of the frame as it stands.
        auto medianRender = [&] {
            std::vector<double> renders;
            for (int i = 0; i < 41; ++i) {
                auto start = Clock::now();
                renderer.Draw(CollectDrawList(engine));
                renders.push_back(Milliseconds(start, Clock::now()));
            }
            return Median(renders);
        };
        figures["frame_render_ms"] = medianRender();

        // A level in play: started directly, touched, the ball in flight, and
        // the screen change's 0.7 s fade over.
        GameController::instance->startGame = true;
        engine.LoadSceneImmediately("MainScene");
        Input::PointerDown({540, 300});
        engine.Frame(0.01f);
        Input::PointerUp({540, 300});
        for (int frame = 0; frame < 75; ++frame)
            engine.Frame(0.01f);
        figures["render_1080x1920_ms"] = medianRender();

        // The same level halfway through the fade of a screen change: the
        // dark layer over the whole screen at half strength.
        GameController::instance->PlayFadeOutAnimation();
        for (int frame = 0; frame < 35; ++frame)
            engine.Frame(0.01f);
        figures["render_fade_1080x1920_ms"] = medianRender();
    }

    ShotSweep::Summary shots = ShotSweep::Run(ShotSweep::AllPlacements(0.1f, 8));
    figures["basket_positions_tried"] = shots.tried;
    figures["basket_positions_scorable"] = shots.scorable;
    DropSweep::Summary drops = DropSweep::Run(3000, 7);
    figures["random_drops"] = drops.drops;
    figures["traps"] = drops.traps;
    figures["hoop_passes"] = drops.passes;
    figures["unregistered_passes"] = drops.unregisteredPasses;
    figures["false_baskets"] = drops.falseBaskets;
    figures["play_step_p99_ms"] = BoardStepP99Ms(1);
    figures["shootout_step_p99_ms"] = BoardStepP99Ms(5);
    Audio::Close();
    figures["peak_rss_mb"] = PeakRssMb();
    std::filesystem::remove_all(dataDir);
    std::cout << figures.dump(2) << std::endl;
    return 0;
}
