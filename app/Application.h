#pragma once

#include "app/CommandLine.h"
#include "core/GameTypes.h"
#include "engine/DrawList.h"

#include <fstream>
#include <memory>
#include <optional>

class Engine;
class Renderer;
class InputScript;
class InputRecorder;
class InputSource;
class KeyValueStore;
struct SDL_Window;

// One run of the game: opens the data folder and the store, the window (or the
// headless surface), the sound, and the engine with its systems; loads
// "MainScene"; runs the frame loop until the window closes or the frame limit
// is reached; then tells the game it quits, saves the store and writes the
// report. Made by main and lives for the whole process.
class Application {
public:
    explicit Application(Options options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Returns the process exit code.
    int Run();
    // From the first line of main: a stop signal that comes while the command
    // line is read or the store opens is kept, and ends the run once it can.
    static void CatchStopSignals();

private:
    int RunAssetCheck();
    // Only reads the store when `holder` (another game) holds the folder.
    bool OpenStore(const std::string& holder);
    bool OpenWindow(const DrawList& firstFrame);
    void StartAfterFirstFrame();
    void SetUpEngine();
    bool ChoosesTheBoard() const;
    std::optional<GameMode> ModeForScreen() const;
    void LoadChosenBoard();
    void RunHeadless(long long firstFrame = 0);
    // One frame of a run in a window: its events, the engine's frame, the
    // drawing; false once the run is over.
    bool WindowedFrame();
    // How long the window may wait for an event before its next frame; 0
    // while something moves.
    double RestSeconds() const;
    // The end of a run: the game quits, the store is saved, the report written.
    void Finish();
    void Render();
    void SaveScreenshot();
    void WriteReport() const;

    Options options;
    SDL_Window* window = nullptr;
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<InputSource> inputSource;
    std::unique_ptr<InputScript> inputScript;
    std::unique_ptr<InputRecorder> recorder;
    double startToFirstFrameMs = 0;
    bool quitRequested = false;
    long long windowedFrames = 0;
    std::ofstream frameTimes;
    // The frame on the screen, and how many frames since have been the same.
    std::optional<DrawList> lastDrawn;
    long long quietFrames = 0;
    static constexpr double restSeconds = 0.25;
    unsigned long long lastFrameCounter = 0;
    int exitCode = 0;
};
