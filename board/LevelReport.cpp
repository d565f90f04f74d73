/*
 * Fills one section of the run's report from the board's state and from notes the board leaves
 * here. Register ties the section to the live board; KeepLast registers a stored copy under the
 * same name when the board goes. Endings and timings are static, so they carry across boards
 * within a run, while the other notes start afresh with each board.
 */
#include "board/LevelReport.h"

#include "board/BoardController.h"
#include "core/GameController.h"
#include "engine/Report.h"
#include "engine/Time.h"

#include <nlohmann/json.hpp>

void LevelReport::Register()
{
    Report::Register("BoardController", [this](nlohmann::json& fields) { Fill(fields); });
}

void LevelReport::KeepLast()
{
    nlohmann::json fields;
    Fill(fields);
    // The fields are captured by value, not this, so the section can still be written after the
    // board is gone.
    Report::Register("BoardController", [fields](nlohmann::json& out) { out.update(fields); });
}

void LevelReport::RecordEnd(const char* how)
{
    levelEnd = how;
    levelEndsThisRun.push_back(how);
    // Pushed alongside the ending, so both lists keep the same length; an end before play ever
    // started counts as 0 seconds.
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
    const BoardState& level = board.state();
    fields["levelType"] = level.levelType;
    fields["targetScore"] = level.targetScore;
    fields["challengeDuration"] = level.challengeDuration;
    fields["shootoutBallCount"] = level.shootoutBallCount;
    Side side = level.basketSide;
    fields["basketSide"] = side == Side::left ? "left" : side == Side::right ? "right" : "both";
    fields["bigHoop"] = level.bigHoop;
    fields["background"] = backgroundShown;
    fields["counterCount"] = level.counters.size();
    fields["score"] = level.score;
    fields["collectedObjectCount"] = level.collectedObjectCount;
    // The level's clock; "levelGameTime" is its older name, kept for the
    // scripts that read it.
    fields["gameTime"] = level.gameTime;
    fields["levelGameTime"] = level.gameTime;
    if (GameController::instance)
        fields["keysHeld"] = GameController::instance->noOfKeysCollected;
    fields["bonusTypesSeen"] = bonusTypesSeen;
    fields["levelEnd"] = levelEnd;
    // A restart or a reload replaces the board; the run keeps every ending.
    fields["levelEnds"] = levelEndsThisRun;
    fields["levelEndSeconds"] = levelEndSecondsThisRun;
    // Written as JSON null until a point is scored, since 0 would read as an instant one.
    fields["firstBasketSeconds"] = firstBasketSeconds < 0 ? nlohmann::json() : nlohmann::json(firstBasketSeconds);
    fields["failType"] = level.failType;
}
