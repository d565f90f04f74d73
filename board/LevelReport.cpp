/*
 * Gathers the level's facts into one JSON section of the run's report. While a board lives, a
 * registered callback reads the current one on demand; KeepLast then registers a copied snapshot
 * under the same name. Endings and timings are static, so they carry on from board to board.
 */
#include "board/LevelReport.h"

#include "board/BoardController.h"
#include "core/GameController.h"
#include "engine/Report.h"
#include "engine/Time.h"

#include <nlohmann/json.hpp>

void LevelReport::Register()
{
    // Captures nothing and looks the board up at call time; with no board, it adds no fields.
    Report::Register("BoardController", [](nlohmann::json& fields) {
        if (BoardController::instance)
            BoardController::instance->report.Fill(fields);
    });
}

void LevelReport::KeepLast()
{
    nlohmann::json fields;
    Fill(fields);
    // The fields are captured by value, so this callback never touches the board that is going
    // away.
    Report::Register("BoardController", [fields](nlohmann::json& out) { out.update(fields); });
}

void LevelReport::RecordEnd(const char* how)
{
    levelEnd = how;
    levelEndsThisRun.push_back(how);
    // An ending before play began records 0, which keeps this list in step with levelEndsThisRun.
    // A start at 12 and an ending at 40 record 28.
    levelEndSecondsThisRun.push_back(playStartTime < 0 ? 0 : Time::timeAsDouble() - playStartTime);
}

void LevelReport::NotePlayStart()
{
    if (playStartTime < 0)
        playStartTime = Time::timeAsDouble();
}

void LevelReport::NotePoint()
{
    if (firstBasketSeconds < 0)
        firstBasketSeconds = Time::timeAsDouble() - playStartTime;
}

void LevelReport::Fill(nlohmann::json& fields) const
{
    fields["levelType"] = board.levelType;
    fields["targetScore"] = board.targetScore;
    fields["challengeDuration"] = board.challengeDuration;
    fields["shootoutBallCount"] = board.shootoutBallCount;
    Side side = board.basketSide;
    fields["basketSide"] = side == Side::left ? "left" : side == Side::right ? "right" : "both";
    fields["bigHoop"] = board.bigHoop;
    fields["background"] = backgroundShown;
    fields["counterCount"] = board.counters.size();
    fields["score"] = board.score;
    fields["collectedObjectCount"] = board.collectedObjectCount;
    // The level's clock; "levelGameTime" is its older name, kept for the
    // scripts that read it.
    fields["gameTime"] = board.gameTime;
    fields["levelGameTime"] = board.gameTime;
    if (GameController::instance)
        fields["keysHeld"] = GameController::instance->noOfKeysCollected;
    fields["bonusTypesSeen"] = bonusTypesSeen;
    fields["levelEnd"] = levelEnd;
    // A restart or a reload replaces the board; the run keeps every ending.
    fields["levelEnds"] = levelEndsThisRun;
    fields["levelEndSeconds"] = levelEndSecondsThisRun;
    // Before the first point the field is a JSON null, not a negative time.
    fields["firstBasketSeconds"] = firstBasketSeconds < 0 ? nlohmann::json() : nlohmann::json(firstBasketSeconds);
    fields["failType"] = board.failType;
}
