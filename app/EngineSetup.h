#pragma once

class Engine;

// Gives a fresh engine the systems the game runs on (physics, gestures,
// tweens) and the game's scenes. Shared by the game and the benchmark so both
// run the same thing.
void SetUpGameEngine(Engine& engine);
