#pragma once

#include "core/GameController.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

// What the menus' files share about the scene they run on: the game's state,
// which outlives the scene, and its screen objects, any of which the scene
// may leave out.
namespace MenuScene {

inline GameController& Game() { return *GameController::instance; }

inline bool IsShown(const Ref<GameObject>& screen) { return screen && screen->activeInHierarchy(); }

inline void SetShown(const Ref<GameObject>& screen, bool shown)
{
    if (screen)
        screen->SetActive(shown);
}

// The dark layer's fade that goes with every change of screen.
inline void Fade() { Game().PlayFadeOutAnimation(); }

} // namespace MenuScene
