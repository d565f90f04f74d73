#pragma once

struct BoardSettings;
class Engine;

// The board's scene values around the playfield, filled into the board:
// the top interface (level number, score boards with the counter template,
// key row, time bar, shootout balls, collected-object counter), the start
// and shoot prompts, the compliment, flash, camera shake and confetti, the
// backgrounds, the diamond and star layouts, the no-fail portals, the bonus
// pick-up template and its timer ring. Everything starts hidden that the
// board shows by the level; called by the MainScene builder after the
// camera, the playfield and the menus exist.
void AddBoardInterface(Engine& engine, BoardSettings& board);
