#pragma once

#include "board/BoardController.h"
#include "bots/SweepBoard.h"
#include "core/GameController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "scene/BoardLayout.h"

#include <gtest/gtest.h>

#include <memory>

// The bare board of the sweeps (physics, playfield, flippers, a basket in
// play, a ball) and, when a test asks, a board and a game controller whose
// fields the test sets: both sit on inactive objects, so none of their own
// start-up runs and the pieces under test see exactly the state given.
class BoardPiecesFixture : public ::testing::Test {
protected:
    BoardPiecesFixture() { Log::ClearRecent(); }
    ~BoardPiecesFixture() override
    {
        BoardController::instance = nullptr;
        GameController::instance = nullptr;
        table.reset();
    }

    SweepBoard& Table(Side side = Side::right, float height = 1.0f)
    {
        // One engine at a time: the old board goes first.
        table.reset();
        table = std::make_unique<SweepBoard>(side, height);
        return *table;
    }

    BoardController& Board()
    {
        GameObject* holder = Engine::Current().CreateObject("Test Board");
        holder->SetActive(false);
        BoardController::instance = holder->AddComponent<BoardController>();
        BoardController::instance->settings.shootoutTreshold = BoardLayout::shootoutThreshold;
        return *BoardController::instance;
    }

    GameController& Game()
    {
        GameObject* holder = Engine::Current().CreateObject("Test Game");
        holder->SetActive(false);
        GameController::instance = holder->AddComponent<GameController>();
        return *GameController::instance;
    }

    void Steps(int count)
    {
        for (int i = 0; i < count; ++i)
            table->Step();
    }

    std::unique_ptr<SweepBoard> table;
};
