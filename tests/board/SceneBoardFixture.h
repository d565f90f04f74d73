#pragma once

#include "app/EngineSetup.h"
#include "board/BoardController.h"
#include "store/StoreItems.h"
#include "tests/core/GameFixture.h"

// The game's own "MainScene" with a level started at once, as after a
// restart: the board as the player gets it.
class SceneBoardFixture : public GameFixture {
protected:
    void Play(GameMode mode, int level, int challenge = 0)
    {
        store.SetInt("currentLevel", level);
        store.SetInt("rated", 1);
        StoreItems::unlockItemCounter = 0;
        engine.reset();
        engine = std::make_unique<Engine>();
        SetUpGameEngine(*engine);
        engine->LoadSceneImmediately("MainScene");
        Frames(1);
        controller().gameMode = mode;
        controller().currentChallengeNumber = challenge;
        controller().startGame = true;
        engine->LoadScene("MainScene");
        Frames(2);
    }

    // A short touch high on the screen.
    void Tap()
    {
        Input::PointerDown({540, 200});
        Frames(1);
        Input::PointerUp({540, 200});
        Frames(1);
    }

    BoardController& board() const { return *BoardController::instance; }
};
