// The benchmark: one flat JSON object of figures measured in one run.
// Every key is listed in the README; later figures are added, never renamed.

#include "app/EngineSetup.h"
#include "bots/DropSweep.h"
#include "bots/ShotSweep.h"
#include "bots/SweepBoard.h"
#include "core/GameController.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Renderable.h"
#include "menus/MenuController.h"
#include "platform/Audio.h"
#include "platform/DataFolder.h"
#include "platform/KeyValueStore.h"
#include "platform/Renderer.h"
#include "scene/BoardLayout.h"

#include <nlohmann/json.hpp>

#include <SDL.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// When the process started, as the game counts its start to first frame.
const auto processStart = Clock::now();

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

// The least a window costs on this display: SDL started for video, a window
// of the game's size with the renderer named (the software one the game
// draws with, into the window's own surface, or an accelerated one),
// cleared and presented once. Runs in a process of its own (the benchmark
// started again) and prints its time from start; exits 1 when SDL could not.
int RunSdlWindowFloor(bool accelerated)
{
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return 1;
    if (!accelerated)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, accelerated ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE)
               : nullptr;
    if (!renderer)
        return 1;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    std::cout << Milliseconds(processStart, Clock::now()) << std::endl;
    SDL_Quit();
    return 0;
}

// A bare SDL program left alone: a window of this size drawn in software,
// drawn again only when the display asks (it was uncovered), until SIGTERM.
int RunSdlIdleFloor(const std::string& size)
{
    int width = 0, height = 0;
    if (std::sscanf(size.c_str(), "%dx%d", &width, &height) != 2 || SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return 1;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window =
        SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer)
        return 1;
    for (bool draw = true;;) {
        if (draw) {
            SDL_SetRenderDrawColor(renderer, 16, 24, 32, 255);
            SDL_RenderClear(renderer);
            SDL_RenderPresent(renderer);
        }
        SDL_Event event;
        if (!SDL_WaitEvent(&event) || event.type == SDL_QUIT)
            break;
        draw = event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED;
    }
    SDL_Quit();
    return 0;
}

// Starts a program with its standard error thrown away, and its standard
// output too unless `output` is the end of a pipe to write it into (`unused`
// is the pipe's other end, closed in the child); its process id, or -1.
pid_t Launch(std::vector<std::string> arguments, int output = -1, int unused = -1)
{
    pid_t child = fork();
    if (child == 0) {
        if (output >= 0) {
            dup2(output, STDOUT_FILENO);
            close(output);
            close(unused);
        } else {
            std::freopen("/dev/null", "w", stdout);
        }
        std::freopen("/dev/null", "w", stderr);
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return child;
}

// Runs a program to its end; its standard output, or nothing when it failed.
// `peakRssMb`, when given, gets its peak resident memory.
std::string RunProcess(std::vector<std::string> arguments, double* peakRssMb = nullptr)
{
    int out[2];
    if (pipe(out) != 0)
        return {};
    pid_t child = Launch(std::move(arguments), out[1], out[0]);
    close(out[1]);
    std::string output;
    char buffer[256];
    for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(got));
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (peakRssMb)
        *peakRssMb = usage.ru_maxrss / 1024.0;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? output : std::string();
}

bool HasDisplay(const std::string& figures)
{
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"))
        return true;
    std::cerr << figures << ": no display (DISPLAY and WAYLAND_DISPLAY are unset)\n";
    return false;
}

// The game's first frame in a window (start to the first present, from its
// report) and the bare SDL floors, software and accelerated, taken in turns
// so that all see the display as it is; medians of 5. Null, with the reason
// on standard error, without a display.
void MeasureWindowFirstFrame(const std::string& dataDir, nlohmann::json& figures)
{
    figures["window_first_frame_ms"] = nullptr;
    figures["sdl_window_floor_ms"] = nullptr;
    figures["sdl_window_floor_accel_ms"] = nullptr;
    if (!HasDisplay("window_first_frame_ms and sdl_window_floor_ms"))
        return;
    std::string report = dataDir + "/window-report.json";
    std::vector<double> game, floor, accelerated;
    for (int i = 0; i < 5; ++i) {
        for (auto [renderer, times] : {std::pair{"software", &floor}, std::pair{"accelerated", &accelerated}}) {
            std::string floorOutput = RunProcess({"/proc/self/exe", "--sdl-window-floor", renderer});
            if (floorOutput.empty()) {
                std::cerr
                    << "window_first_frame_ms and sdl_window_floor_ms: SDL cannot open a window on this display\n";
                return;
            }
            times->push_back(std::stod(floorOutput));
        }
        std::filesystem::remove(report);
        RunProcess({RIMSHOT_GAME_BINARY, "--frames", "1", "--data-dir", dataDir, "--report", report});
        nlohmann::json fields = nlohmann::json::parse(std::ifstream(report), nullptr, false);
        if (!fields.is_object() || fields.value("headless", true)) {
            std::cerr << "window_first_frame_ms and sdl_window_floor_ms: the game could not open a window\n";
            return;
        }
        game.push_back(fields.value("startToFirstFrameMs", 0.0));
    }
    figures["window_first_frame_ms"] = Median(game);
    figures["sdl_window_floor_ms"] = Median(floor);
    figures["sdl_window_floor_accel_ms"] = Median(accelerated);
}

// The processor time a running process has used so far, in seconds; -1
// when it is gone.
double CpuSeconds(pid_t process)
{
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the command's name, which may hold spaces, in brackets.
    std::size_t close = text.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    // utime and stime are the 14th and 15th fields; the state is the 3rd.
    for (int i = 3; i < 14 && fields >> field; ++i) {
    }
    double user = 0, system = 0;
    if (!(fields >> user >> system) || field == "Z")
        return -1;
    return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Ends a launched process as a stop signal does; its peak resident memory,
// or -1 when it did not end cleanly.
double EndProcess(pid_t process)
{
    kill(process, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(process, &status, 0, &usage);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? usage.ru_maxrss / 1024.0 : -1;
}

void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// The window sizes of the figures of play and rest: the first one's keys
// have no size in their names.
const char* const windowSizes[] = {"1080x1920", "1440x3200"};

std::string WindowKey(const std::string& size, const std::string& rest)
{
    return size == windowSizes[0] ? "window_" + rest : "window_" + size + "_" + rest;
}

// The home screen left alone, and a bare SDL program that draws only when
// the display asks, side by side at each size: processor time per second
// once started (from the 3rd second to the 13th), and the floor's peak
// resident memory, the least a window of that size drawn in software costs.
void MeasureWindowRest(const std::string& dataDir, nlohmann::json& figures)
{
    for (const std::string size : windowSizes) {
        figures[WindowKey(size, "idle_cpu_per_s")] = nullptr;
        figures["sdl_" + WindowKey(size, "idle_floor_cpu_per_s")] = nullptr;
        figures["sdl_" + WindowKey(size, "rss_floor_mb")] = nullptr;
    }
    if (!HasDisplay("the window's idle figures"))
        return;
    struct Watched {
        std::string key;
        pid_t process;
        double cpu = -1;
    };
    std::vector<Watched> runs;
    for (const std::string size : windowSizes) {
        std::string data = dataDir + "/idle-" + size;
        std::filesystem::create_directories(data);
        runs.push_back(
            {WindowKey(size, "idle_cpu_per_s"), Launch({RIMSHOT_GAME_BINARY, "--screen", size, "--data-dir", data})});
        runs.push_back({"sdl_" + WindowKey(size, "idle_floor"), Launch({"/proc/self/exe", "--sdl-idle-floor", size})});
    }
    constexpr double settle = 3, measured = 10;
    Sleep(settle);
    for (Watched& run : runs)
        run.cpu = CpuSeconds(run.process);
    Sleep(measured);
    for (Watched& run : runs) {
        double cpu = CpuSeconds(run.process);
        double peak = EndProcess(run.process);
        if (cpu < 0 || run.cpu < 0 || peak < 0) {
            std::cerr << run.key << ": the process ended before it was measured\n";
            continue;
        }
        bool floor = run.key.rfind("sdl_", 0) == 0;
        figures[floor ? run.key + "_cpu_per_s" : run.key] = (cpu - run.cpu) / measured;
        if (floor)
            figures[run.key.substr(0, run.key.size() - std::string("idle_floor").size()) + "rss_floor_mb"] = peak;
    }
}

// A minute of the soak bot's play in a window of each size: every frame's
// work (events, update, drawing and presenting, from the game's frame
// times), the worst frame in the 2 s around each level change, processor
// time per second and peak resident memory.
void MeasureWindowPlay(const std::string& dataDir, nlohmann::json& figures)
{
    const char* keys[] = {"level_change_worst_frame_ms",
                          "frames_over_33ms_per_min",
                          "frames_over_16ms_per_min",
                          "frame_work_median_ms",
                          "play_cpu_per_s",
                          "rss_mb",
                          "level_changes"};
    for (const std::string size : windowSizes)
        for (const char* key : keys)
            figures[WindowKey(size, key)] = nullptr;
    if (!HasDisplay("the window's play figures"))
        return;
    constexpr double settle = 2, played = 60;
    for (const std::string size : windowSizes) {
        std::string data = dataDir + "/play-" + size;
        std::string times = data + "/frame-times.txt";
        std::filesystem::create_directories(data);
        pid_t game = Launch({RIMSHOT_GAME_BINARY, "--autoplay", "soak", "--mute", "--screen", size, "--data-dir", data,
                             "--frame-times", times});
        Sleep(settle);
        double cpuBefore = CpuSeconds(game);
        Sleep(played);
        double cpuAfter = CpuSeconds(game);
        double peak = EndProcess(game);
        if (cpuBefore < 0 || cpuAfter < 0 || peak < 0) {
            std::cerr << WindowKey(size, "play figures") << ": the game ended before it was measured\n";
            continue;
        }
        struct Frame {
            double at, workMs;
            long long loads;
        };
        std::vector<Frame> frames;
        std::ifstream in(times);
        for (Frame frame{}; in >> frame.at >> frame.workMs >> frame.loads;)
            frames.push_back(frame);
        std::erase_if(frames, [&](const Frame& frame) { return frame.at < settle; });
        if (frames.size() < 2) {
            std::cerr << WindowKey(size, "play figures") << ": the game wrote no frame times\n";
            continue;
        }
        std::vector<double> work;
        int over33 = 0, over16 = 0, changes = 0;
        double worstAtChange = 0;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            work.push_back(frames[i].workMs);
            over33 += frames[i].workMs > 1000.0 / 30;
            over16 += frames[i].workMs > 1000.0 / 60;
            if (i == 0 || frames[i].loads == frames[i - 1].loads)
                continue;
            ++changes;
            for (const Frame& near : frames)
                if (std::fabs(near.at - frames[i].at) <= 1)
                    worstAtChange = std::max(worstAtChange, near.workMs);
        }
        double minutes = (frames.back().at - frames.front().at) / 60;
        figures[WindowKey(size, "frame_work_median_ms")] = Median(work);
        figures[WindowKey(size, "frames_over_33ms_per_min")] = over33 / minutes;
        figures[WindowKey(size, "frames_over_16ms_per_min")] = over16 / minutes;
        figures[WindowKey(size, "level_changes")] = changes;
        if (changes > 0)
            figures[WindowKey(size, "level_change_worst_frame_ms")] = worstAtChange;
        else
            std::cerr << WindowKey(size, "level_change_worst_frame_ms") << ": no level changed in the minute played\n";
        figures[WindowKey(size, "play_cpu_per_s")] = (cpuAfter - cpuBefore) / played;
        figures[WindowKey(size, "rss_mb")] = peak;
    }
}

// Game seconds played per wall second by the soak bot headless: a fresh
// process playing 1,000 s of game time, start-up included.
double SoakRealtimeFactor(const std::string& dataDir)
{
    constexpr int frames = 100000;
    std::string data = dataDir + "/soak";
    std::filesystem::create_directories(data);
    auto start = Clock::now();
    pid_t game = Launch({RIMSHOT_GAME_BINARY, "--headless", "--autoplay", "soak", "--frames", std::to_string(frames),
                         "--data-dir", data});
    int status = 0;
    waitpid(game, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return frames * 0.01 / (Milliseconds(start, Clock::now()) / 1000);
}

// Peak resident memory of a headless game process on the home screen of
// level 1, which with `render` draws its last frame (for a screenshot).
double GamePeakRssMb(const std::string& dataDir, const std::string& screen, bool render)
{
    std::vector<std::string> arguments{RIMSHOT_GAME_BINARY, "--headless", "--frames", "60", "--screen", screen, "--data-dir", dataDir};
    if (render) {
        arguments.push_back("--screenshot");
        arguments.push_back(dataDir + "/rss.png");
    }
    double peak = -1;
    RunProcess(arguments, &peak);
    return peak;
}

// The slowest frame (update, physics and a software render of the game's
// window size) from a level started on the home screen to three seconds
// into its play, the ball launched: what a late rasterization would spike.
double WorstFrameAfterLoadMs()
{
    Screen::SetSize(540, 960);
    Engine engine;
    SetUpGameEngine(engine);
    engine.LoadSceneImmediately("MainScene");
    Renderer renderer(540, 960, RIMSHOT_RESOURCE_DIR);
    auto frame = [&] {
        auto start = Clock::now();
        engine.Frame(1.0f / 60);
        renderer.Draw(CollectDrawList(engine));
        return Milliseconds(start, Clock::now());
    };
    for (int i = 0; i < 30; ++i)
        frame();
    GameController::instance->startGame = true;
    engine.LoadScene("MainScene");
    double worst = 0;
    for (int i = 0; i < 180; ++i) {
        if (i == 40)
            Input::PointerDown({270, 150});
        if (i == 50)
            Input::PointerUp({270, 150});
        worst = std::max(worst, frame());
    }
    return worst;
}

double PeakRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

} // namespace

// The board's sweeps: every basket position scored from the flippers, the
// shot's timing window from a cradle, and random drops.
void AddSweepFigures(nlohmann::json& figures)
{
    std::vector<ShotSweep::Placement> placements = ShotSweep::AllPlacements(0.1f, 8);
    ShotSweep::Summary shots = ShotSweep::Run(placements);
    figures["basket_positions_tried"] = shots.tried;
    figures["basket_positions_scorable"] = shots.scorable;
    std::vector<double> windows, halfSpeedWindows;
    for (const ShotSweep::Placement& placement : placements) {
        windows.push_back(1000.0 * ShotSweep::CradleWindow(placement).width());
        halfSpeedWindows.push_back(1000.0 * ShotSweep::CradleWindow(placement, 50).width());
    }
    figures["cradle_window_median_ms"] = Median(windows);
    figures["cradle_window_narrowest_ms"] = *std::min_element(windows.begin(), windows.end());
    figures["cradle_window_median_ms_at_half_speed"] = Median(halfSpeedWindows);
    DropSweep::Summary drops = DropSweep::Run(3000, 7);
    figures["random_drops"] = drops.drops;
    figures["traps"] = drops.traps;
    figures["hoop_passes"] = drops.passes;
    figures["unregistered_passes"] = drops.unregisteredPasses;
    figures["false_baskets"] = drops.falseBaskets;
}

int main(int argc, char** argv)
{
    if (argc > 2 && std::string(argv[1]) == "--sdl-window-floor")
        return RunSdlWindowFloor(std::string(argv[2]) == "accelerated");
    if (argc > 2 && std::string(argv[1]) == "--sdl-idle-floor")
        return RunSdlIdleFloor(argv[2]);
    if (argc > 1 && std::string(argv[1]) == "--sweeps") {
        // The board's figures alone, for tuning it.
        Log::SetQuiet(true);
        nlohmann::json figures;
        AddSweepFigures(figures);
        std::cout << figures.dump(2) << std::endl;
        return 0;
    }
    Log::SetQuiet(true);
    std::string dataDir = (std::filesystem::temp_directory_path() / ("rimshot-bench-" + std::to_string(getpid()))).string();
    DataFolder::Set(dataDir);
    nlohmann::json figures;
    figures["start_to_first_frame_ms"] = StartToFirstFrameMs(dataDir);
    MeasureWindowFirstFrame(dataDir, figures);
    MeasureWindowRest(dataDir, figures);
    MeasureWindowPlay(dataDir, figures);
    figures["soak_realtime_factor"] = SoakRealtimeFactor(dataDir);
    for (const char* screen : {"1080x1920", "1440x3200"}) {
        figures[std::string("peak_rss_render_") + screen + "_mb"] = GamePeakRssMb(dataDir, screen, true);
        figures[std::string("peak_rss_norender_") + screen + "_mb"] = GamePeakRssMb(dataDir, screen, false);
    }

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

        // The first opening of a store in the process, from the home screen:
        // the slowest frame (update and render) from the call to the page
        // redrawn and the fade over; then the page as it stands.
        GameController::instance->startGame = false;
        engine.LoadSceneImmediately("MainScene");
        for (int frame = 0; frame < 100; ++frame)
            engine.Frame(0.01f);
        renderer.Draw(CollectDrawList(engine));
        double slowest = 0;
        for (int frame = 0; frame < 80; ++frame) {
            auto start = Clock::now();
            if (frame == 0)
                MenuController::instance->OpenBallStore();
            engine.Frame(0.01f);
            renderer.Draw(CollectDrawList(engine));
            slowest = std::max(slowest, Milliseconds(start, Clock::now()));
        }
        figures["store_open_ms"] = slowest;
        figures["render_store_page_ms"] = medianRender();
    }

    AddSweepFigures(figures);
    figures["worst_frame_after_load_ms"] = WorstFrameAfterLoadMs();
    figures["play_step_p99_ms"] = BoardStepP99Ms(1);
    figures["shootout_step_p99_ms"] = BoardStepP99Ms(5);
    Audio::Close();
    figures["peak_rss_mb"] = PeakRssMb();
    std::filesystem::remove_all(dataDir);
    std::cout << figures.dump(2) << std::endl;
    return 0;
}
