#pragma once

class Engine;

// Puts the lasting objects in the scene: "GameController" (with its dark
// layer) and "AdManager", and on the first call connects the player state's
// signals to the layers above it, in the order start-up loads them. The scene
// builder calls it on every load, after making the camera and before anything
// that reads the player state; on reloads the new copies remove themselves.
void AddLastingObjects(Engine& engine);

// Connects the player state's and the language's signals to the layers above
// them, once for the whole process (later calls do nothing), as the lasting
// objects live; AddLastingObjects calls it first.
void ConnectLayers();
