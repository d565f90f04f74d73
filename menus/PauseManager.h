#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "menus/ButtonManager.h"

class GameObject;

// The pause in play: a button in the top corner beside the gem counter (where
// the gear is before play), Escape, the Pause key (a gamepad's Start) and the
// window losing focus stop the board's time and open the pause popup, whose
// Resume and Home buttons let it go on or go back to the home screen. Escape
// or Pause again resume. The game's time stands still meanwhile
// (Time::SetPaused): the popup opens and its buttons answer without
// animations, which would wait for that time.
//
// A component of the menus' root, made with each scene.
class PauseManager : public Component {
public:
    Ref<GameObject> pauseButton;
    Ref<GameObject> pausePopup;

    // Only while the level is in play and no screen lies over it.
    bool CanPause() const;
    void Pause();
    void Resume();
    void GoHome();

protected:
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;
};

// One of the pause's buttons, "PauseGame", "ResumeGame" or "GoHomeFromPause":
// it runs its action at once, without the press animation, as the game's
// time stands still while paused.
class PauseButton : public ButtonManager {
public:
    Ref<PauseManager> pause;

    bool RunsAnOperation() const override { return action != nullptr; }

protected:
    void RunOperation() override;
    bool Resolve(std::string_view name) override;

private:
    void (PauseManager::*action)() = nullptr;
};
