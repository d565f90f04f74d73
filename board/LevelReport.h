#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

class BoardController;

// What the headless report says of the level on the board: its kind, target,
// clock, score and collectibles as the board has them, and what the board
// alone remembers for it (how the level ended, the background it showed,
// the bonus types it offered, and every ending of the run).
//
// Owned by its BoardController and living as long; it reads the board's
// state. The run's endings outlive the boards, since a restart or a reload
// replaces the board.
class LevelReport {
public:
    explicit LevelReport(const BoardController& owner) : board(owner) {}

    // Registers the board's section of the report while the board lives.
    void Register();
    // The board is going: the report keeps what it last said of the level.
    void KeepLast();

    // `how`: "won", "lost", "restarted", "out_of_balls", "time_is_up", "all_collected".
    void RecordEnd(const char* how);
    // A revive put the level back in play.
    void ClearEnd() { levelEnd.clear(); }
    void NoteBackground(std::string name) { backgroundShown = std::move(name); }
    void NoteBonus(std::string type) { bonusTypesSeen.push_back(std::move(type)); }
    // The run's timing, for the player model's figures: the first start of
    // play, and its first point.
    void NotePlayStart();
    void NotePoint();

    void Fill(nlohmann::json& fields) const;

private:
    const BoardController& board;
    std::string levelEnd;
    std::string backgroundShown;
    std::vector<std::string> bonusTypesSeen;
    static inline std::vector<std::string> levelEndsThisRun;
    // Seconds of game time from the run's first start of play to its first
    // point and to each ending; the time of that start, negative before it.
    static inline double playStartTime = -1;
    static inline double firstBasketSeconds = -1;
    static inline std::vector<double> levelEndSecondsThisRun;
};
