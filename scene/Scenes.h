#pragma once

class Engine;

// Registers the game's scenes ("MainScene") with the engine.
void RegisterScenes(Engine& engine);
