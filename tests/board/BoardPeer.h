#pragma once

#include "board/BoardController.h"

// What a test arranges on a board before the piece under test sees it: the
// level's state, the next shootout ball's release, the end asked for.
struct BoardPeer {
    static BoardState& Level(BoardController& board) { return board.level; }
    static bool& NextBallDue(BoardController& board) { return board.activateNextBall; }
    static LevelOutcome& Outcome(BoardController& board) { return board.outcome; }
};
