#include "app/Application.h"

#include "app/AssetCheck.h"
#include "app/EngineSetup.h"
#include "bots/AutoPlayer.h"
#include "bots/HumanPlayer.h"
#include "bots/PopupDecliner.h"
#include "core/GameController.h"
#include "menus/Screens.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Renderable.h"
#include "engine/Report.h"
#include "engine/Time.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/DataFolder.h"
#include "platform/Device.h"
#include "platform/InputScript.h"
#include "platform/InputSource.h"
#include "platform/KeyValueStore.h"
#include "platform/MainLoop.h"
#include "platform/Renderer.h"
#include "services/AdMediationService.h"
#include "services/LocalizationManager.h"
#include "services/RemoteConfig.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>

namespace {
constexpr int headlessWidth = 1080;
constexpr int headlessHeight = 1920;
// Headless runs advance a fixed frame so that they reproduce exactly.
constexpr float headlessFrameSeconds = 0.01f;

const auto processStart = std::chrono::steady_clock::now();

// The signal that asked the run to end, 0 while none has.
volatile std::sig_atomic_t stopSignal = 0;

void RememberStopSignal(int number) { stopSignal = number; }

// Stored texts, the device model and paths are whatever the system holds, not
// always UTF-8; a byte that is not is written as U+FFFD rather than refused.
std::string DumpOutsideText(const nlohmann::json& value)
{
    return value.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

double MillisecondsSinceStart()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - processStart).count();
}
} // namespace

Application::Application(Options runOptions) : options(std::move(runOptions)) {}

// A terminal closed, Ctrl-C, Ctrl-\ or a system shutting down: each ends the
// run as a quit does, with the last save and the report, rather than losing
// the play since the last save point. SDL's own handlers would cover only two.
void Application::CatchStopSignals()
{
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = RememberStopSignal;
    sigemptyset(&action.sa_mask);
    for (int number : {SIGTERM, SIGINT, SIGHUP, SIGQUIT})
        sigaction(number, &action, nullptr);
}

Application::~Application()
{
    Report::Unregister("application");
    renderer.reset();
    engine.reset();
    KeyValueStore::SetShared(nullptr);
    store.reset();
    Audio::Close();
    if (window)
        SDL_DestroyWindow(window);
    SDL_Quit();
}

int Application::Run()
{
    Log::SetVerbose(options.verbose);
    if (options.dataDir.empty())
        DataFolder::UseDefault();
    else
        DataFolder::Set(options.dataDir);
    if (options.checkAssets)
        return RunAssetCheck();
    // A store dump is a developer's look, not a run: it keeps the last run's log,
    // and may look while a game plays on the folder. A folder another game
    // holds gets nothing of this run, not even its log.
    std::string holder;
    bool claimed = !options.dumpStore && DataFolder::Claim(holder);
    if (claimed)
        Log::SetFile(DataFolder::File("debug.log"));

    OpenStore(holder);
    if (options.dumpStore) {
        // An empty object would pass for an empty store.
        if (!store->Loaded()) {
            std::cerr << "rimshot: " << store->NotSavingBecause() << "\n";
            return 1;
        }
        std::cout << DumpOutsideText(store->ToJson()) << std::endl;
        return 0;
    }

    if (!options.deviceModel.empty())
        Device::SetModel(options.deviceModel);
    if (!options.systemLanguage.empty())
        Device::SetSystemLanguage(options.systemLanguage);
    Device::SetOffline(options.offline);
    if (!options.now.empty()) {
        LocalDateTime start;
        Clock::Parse(options.now.c_str(), start);
        Clock::StartAt(start);
    }
    AdMediationService::Fill fill = AdMediationService::Fill::ready;
    AdMediationService::ParseFill(options.adFill, fill);
    AdMediationService::Configure(fill, options.adVideoSeconds);
    RemoteConfig::UseFile(options.remoteConfig);
    if (!options.inputScript.empty()) {
        inputScript = std::make_unique<InputScript>();
        if (!inputScript->Load(options.inputScript))
            Log::Error("cannot read the input script " + options.inputScript + "; playing without it");
    }
    if (!options.recordFile.empty())
        recorder = std::make_unique<InputRecorder>();

    // A window is phone-shaped to fit a desktop screen; --screen sets it
    // exactly. It opens with the first frame (OpenWindow).
    int width = options.screenWidth ? options.screenWidth : options.headless ? headlessWidth : 540;
    int height = options.screenHeight ? options.screenHeight : options.headless ? headlessHeight : 960;
    Screen::SetSize(width, height);
    renderer = options.headless ? std::make_unique<Renderer>(width, height, RIMSHOT_RESOURCE_DIR)
                                : std::make_unique<Renderer>(RIMSHOT_RESOURCE_DIR);
    // A headless run without --now reads a clock that starts at noon of the
    // current day, so that two runs of the same day (missions, seeds from the
    // clock) play alike; noon keeps clear of midnight and of clock changes.
    if (options.headless && options.now.empty()) {
        LocalDateTime noon = Clock::Now();
        noon.hour = 12;
        noon.minute = 0;
        noon.second = 0;
        noon.millisecond = 0;
        Clock::StartAt(noon);
    }
    // In a window the device opens after the first frame, off its path.
    if (options.headless || options.mute)
        Audio::Open(true);
    Device::SetOpensLinks(!options.headless);

    SetUpEngine();
    if (options.headless) {
        RunHeadless();
        Finish();
    } else {
        if (!options.frameTimes.empty()) {
            frameTimes.open(options.frameTimes);
            if (!frameTimes)
                Log::Error("cannot write the frame times to " + options.frameTimes);
        }
        MainLoop::Run([this] { return WindowedFrame(); }, [this] { Finish(); }, [this] { return RestSeconds(); });
    }
    return exitCode;
}

void Application::Finish()
{
    if (stopSignal != 0)
        Log::Info("signal " + std::to_string(stopSignal) + " ends the run");
    engine->NotifyApplicationQuit();
    store->Save();
    WriteReport();
    // A recording that did not reach its file is a failed run, whatever the
    // game did: whoever asked for it would otherwise replay nothing.
    if (recorder && !recorder->Write(options.recordFile)) {
        Log::Error("cannot write the recording to " + options.recordFile);
        exitCode = 1;
    }
}

// The check lays out boards of its own: on a memory-only store and in a
// scratch folder, so the player's progress, log and analytics stay as they are.
int Application::RunAssetCheck()
{
    std::error_code ignored;
    auto scratch = std::filesystem::temp_directory_path(ignored) /
                   ("rimshot-asset-check-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    DataFolder::Set(scratch.string());
    KeyValueStore memory("");
    KeyValueStore::SetShared(&memory);
    Screen::SetSize(headlessWidth, headlessHeight);
    std::vector<std::string> missing = CheckAssets();
    KeyValueStore::SetShared(nullptr);
    std::filesystem::remove_all(scratch, ignored);
    for (const std::string& line : missing)
        std::cerr << "missing: " << line << "\n";
    if (!missing.empty())
        return 1;
    std::cout << "every picture, clip, text and font the boards use is there\n";
    return 0;
}

bool Application::OpenStore(const std::string& holder)
{
    if (!holder.empty()) {
        std::string why = "the progress in " + DataFolder::Path() + " is in use by " + holder +
                          "; this game runs without saving (--data-dir chooses another folder)";
        Log::Error(why);
        store = std::make_unique<KeyValueStore>(DataFolder::File("player.db"), why);
    } else {
        store = std::make_unique<KeyValueStore>(DataFolder::File("player.db"));
    }
    KeyValueStore::SetShared(store.get());
    if (options.storeValues.empty())
        return true;
    for (const auto& [key, value] : options.storeValues) {
        if (const int* number = std::get_if<int>(&value))
            store->SetInt(key, *number);
        else
            store->SetString(key, std::get<std::string>(value));
    }
    return store->Save();
}

// The first frame's pictures and texts start rasterizing on worker threads
// before video starts, the slowest part of opening a window; the first Draw
// waits for what is not done by then.
bool Application::OpenWindow(const DrawList& firstFrame)
{
    renderer->Prefetch(firstFrame, Screen::width(), Screen::height());
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Warning(std::string("cannot start video: ") + SDL_GetError());
        return false;
    }
    // No high-DPI drawable: pointer positions and screen pixels stay one scale.
    // A run that saves nothing says so where the player looks, not only in the log.
    std::string title = store->NotSavingBecause().empty() ? "Rimshot"
                                                           : "Rimshot - not saving: " + store->NotSavingBecause();
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Screen::width(),
                              Screen::height(), SDL_WINDOW_RESIZABLE);
    if (!window) {
        Log::Warning(std::string("cannot open a window: ") + SDL_GetError());
        return false;
    }
    if (!renderer->Open(window))
        return false;
    Screen::SetSize(renderer->width(), renderer->height());
    inputSource = std::make_unique<InputSource>();
    inputSource->onPause = [this](bool paused) { engine->NotifyApplicationPause(paused); };
    return true;
}

// What the first frame does not need starts once it is shown.
void Application::StartAfterFirstFrame()
{
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Info(std::string("no game controllers: ") + SDL_GetError());
    // After every other start of an SDL subsystem: SDL counts them unguarded.
    if (!options.mute)
        Audio::OpenInBackground();
}

void Application::SetUpEngine()
{
    engine = std::make_unique<Engine>();
    SetUpGameEngine(*engine);
    // After the physics, so the bot sees each step's outcome.
    if (options.humanPlayer)
        engine->AddSystem<HumanPlayer>(options.seed, options.humanReactionMs / 1000.0f, options.humanSpreadMs / 1000.0f);
    else if (options.autoplay)
        engine->AddSystem<AutoPlayer>();
    if (options.soak)
        engine->AddSystem<PopupDecliner>();
    Report::Register("application", [this](nlohmann::json& fields) {
        fields["headless"] = options.headless;
        fields["frames"] = Time::frameCount();
        // Since start-up, in game time; "gameTime" is the level's clock.
        fields["engineTime"] = Time::timeAsDouble();
        fields["scene"] = engine->sceneName();
        fields["sceneLoads"] = engine->sceneLoadCount();
        fields["screenWidth"] = Screen::width();
        fields["screenHeight"] = Screen::height();
        fields["dataDir"] = DataFolder::Path();
        fields["startToFirstFrameMs"] = startToFirstFrameMs;
        fields["audioSilent"] = Audio::isSilent();
        // The signal that ended the run, 0 when it ended by itself.
        fields["stopSignal"] = static_cast<int>(stopSignal);
        // Why this run saves nothing, as the window's title says it; empty while it saves.
        fields["storeNotSaving"] = store->NotSavingBecause();
    });
    engine->LoadSceneImmediately("MainScene");
    if (ChoosesTheBoard())
        LoadChosenBoard();
    if (const ScreenEntry* screen = FindScreen(options.open))
        OpenAtStart(*engine, *screen);
    Language language;
    if (LocalizationManager::LanguageFromCode(options.language, language))
        LocalizationManager::ChangeActiveLanguage(language);
}

bool Application::ChoosesTheBoard() const
{
    return !options.mode.empty() || options.level > 0 || options.start || ModeForScreen();
}

// A screen that the game shows during a level is opened over that level's board.
std::optional<GameMode> Application::ModeForScreen() const
{
    const ScreenEntry* screen = FindScreen(options.open);
    return screen ? screen->duringLevelOf : std::nullopt;
}

// As the game's own flow commands do: set the play context, then load the
// scene afresh so the board is laid out for it.
void Application::LoadChosenBoard()
{
    GameController* game = GameController::instance;
    if (!game) {
        Log::Error("no GameController after start-up; --mode, --level and --start are ignored");
        return;
    }
    static const std::map<std::string, GameMode> modes{{"regular", GameMode::regular},
                                                       {"endless", GameMode::endless},
                                                       {"challenge", GameMode::challenge},
                                                       {"diamond", GameMode::diamond}};
    if (auto found = modes.find(options.mode); found != modes.end())
        game->gameMode = found->second;
    else if (std::optional<GameMode> mode = ModeForScreen())
        game->gameMode = *mode;
    game->currentChallengeNumber = options.challengeNumber;
    if (options.level > 0)
        game->currentLevel = options.level;
    game->startGame = options.start;
    engine->LoadSceneImmediately("MainScene");
}

void Application::RunHeadless(long long firstFrame)
{
    for (long long frame = firstFrame; stopSignal == 0 && (options.frames < 0 || frame < options.frames); ++frame) {
        if (inputScript)
            inputScript->ApplyDue(Time::unscaledTimeAsDouble());
        if (recorder)
            recorder->Observe(Time::unscaledTimeAsDouble());
        engine->Frame(headlessFrameSeconds);
        if (frame == 0)
            startToFirstFrameMs = MillisecondsSinceStart();
        // Without a frame limit a headless run would never end; one second of play stands in.
        if (options.frames < 0 && frame >= 100)
            break;
    }
    if (!options.screenshot.empty())
        SaveScreenshot();
}

bool Application::WindowedFrame()
{
    if (options.frames >= 0 && windowedFrames >= options.frames)
        return false;
    long long frame = windowedFrames;
    double frameStart = MillisecondsSinceStart();
    SDL_Event event;
    // The first frame's events wait for the next: there is no renderer to measure the window with yet.
    while (frame > 0 && SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT)
            quitRequested = true;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            Screen::SetSize(renderer->width(), renderer->height());
        // What the window showed is gone or no longer fits: it is drawn again.
        if (event.type == SDL_WINDOWEVENT &&
            (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
            lastDrawn.reset();
        inputSource->Handle(event, Screen::width(), Screen::height());
    }
    if (stopSignal != 0)
        quitRequested = true;
    if (inputScript)
        inputScript->ApplyDue(Time::unscaledTimeAsDouble());
    if (recorder)
        recorder->Observe(Time::unscaledTimeAsDouble());

    Uint64 now = SDL_GetPerformanceCounter();
    if (frame == 0)
        lastFrameCounter = now;
    double elapsed = static_cast<double>(now - lastFrameCounter) / SDL_GetPerformanceFrequency();
    lastFrameCounter = now;
    // After a rest the time waited is played as the frames the engine would
    // have run meanwhile, none longer than its longest step, so game time
    // keeps pace with the clock; a frame late for another reason is cut to
    // that longest step as always.
    long long steps = 1;
    if (RestSeconds() > 0)
        steps = std::clamp<long long>(static_cast<long long>(std::ceil(elapsed / Time::maximumDeltaTime())), 1,
                                      static_cast<long long>(std::ceil(restSeconds / Time::maximumDeltaTime())) + 1);
    if (options.frames >= 0)
        steps = std::min(steps, options.frames - frame);
    for (long long step = 0; step < steps; ++step)
        engine->Frame(static_cast<float>(elapsed / static_cast<double>(steps)));
    windowedFrames += steps;
    DrawList list = CollectDrawList(*engine);
    if (frame == 0 && !OpenWindow(list)) {
        Log::Warning("no window to draw into; running headless");
        options.headless = true;
        renderer = std::make_unique<Renderer>(Screen::width(), Screen::height(), RIMSHOT_RESOURCE_DIR);
        RunHeadless(1);
        return false;
    }
    bool lastFrame = quitRequested || (options.frames >= 0 && windowedFrames >= options.frames);
    // A frame the same as the one on the screen, to a hundredth of a pixel,
    // is neither drawn nor sent.
    float pixel = 2 * list.orthographicSize / static_cast<float>(std::max(1, Screen::height()));
    if (lastDrawn && list.LooksLike(*lastDrawn, pixel / 100)) {
        ++quietFrames;
        if (lastFrame && !options.screenshot.empty())
            SaveScreenshot();
    } else {
        quietFrames = 0;
        renderer->Draw(list);
        if (lastFrame && !options.screenshot.empty())
            SaveScreenshot();
        renderer->Present();
        lastDrawn = std::move(list);
    }
    if (frame == 0) {
        startToFirstFrameMs = MillisecondsSinceStart();
        StartAfterFirstFrame();
    }
    if (frameTimes.is_open())
        frameTimes << frameStart / 1000 << ' ' << MillisecondsSinceStart() - frameStart << ' '
                   << engine->sceneLoadCount() << '\n';
    return !quitRequested;
}

// Once nothing on the screen has changed for half a second, the window
// rests between frames, and wakes for a touch at once. A scripted run keeps
// every frame, so its events are played at the frames they are due.
double Application::RestSeconds() const
{
    constexpr long long framesBeforeRest = 30;
    return quietFrames >= framesBeforeRest && !inputScript ? restSeconds : 0;
}

void Application::Render() { renderer->Draw(CollectDrawList(*engine)); }

void Application::SaveScreenshot()
{
    if (options.headless)
        Render();
    if (renderer->SaveScreenshot(options.screenshot))
        Log::Info("screenshot written to " + options.screenshot);
    else
        Log::Error("cannot write the screenshot " + options.screenshot);
}

void Application::WriteReport() const
{
    if (options.report.empty())
        return;
    std::ofstream out(options.report);
    out << DumpOutsideText(Report::Collect()) << "\n";
    if (!out)
        Log::Error("cannot write the report " + options.report);
}
