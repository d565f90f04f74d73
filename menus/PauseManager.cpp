#include "menus/PauseManager.h"

#include "board/BoardController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Renderable.h"
#include "engine/Time.h"
#include "menus/MenuController.h"
#include "menus/Screens.h"
#include "services/LocalizationManager.h"

#include <utility>

namespace {
// From the screen's edges to the pause button's middle.
constexpr float cornerInset = 0.55f;
} // namespace

bool PauseManager::CanPause() const
{
    const BoardController* board = BoardController::instance;
    const MenuController* menu = MenuController::instance;
    return board && board->isActiveAndEnabled() && board->state().gameInProgress && !Time::paused() &&
           (!menu || ShownScreens(*menu).empty());
}

void PauseManager::Pause()
{
    if (!CanPause())
        return;
    // Whatever holds the flippers up lets go; the press that resumes is not a shot.
    Input::ReleaseAll();
    Time::SetPaused(true);
    if (pausePopup)
        pausePopup->SetActive(true);
}

void PauseManager::Resume()
{
    if (!Time::paused())
        return;
    Time::SetPaused(false);
    if (pausePopup)
        pausePopup->SetActive(false);
}

void PauseManager::GoHome()
{
    Resume();
    if (MenuController* menu = MenuController::instance)
        menu->GoToHomeScreen();
}

void PauseManager::Update()
{
    if (pauseButton) {
        pauseButton->SetActive(CanPause());
        // Wholly on screen in the top corner the gear leaves free in play,
        // the left one (the right one in a right-to-left language).
        if (const Camera* camera = Camera::Main()) {
            float side = LocalizationManager::IsRightToLeft(LocalizationManager::activeLanguage) ? 1.0f : -1.0f;
            pauseButton->localPosition = {side * (camera->visibleWidth() / 2 - cornerInset),
                                          camera->orthographicSize - cornerInset, pauseButton->localPosition.z};
        }
    }
    bool escape = Input::KeyWentDown("Escape") || Input::KeyWentDown("Pause");
    if (Time::paused() && escape)
        Resume();
    else if (escape)
        Pause();
}

void PauseManager::OnApplicationPause(bool paused)
{
    if (paused)
        Pause();
}

void PauseManager::OnDestroy()
{
    // A scene load (Home) leaves no pause behind.
    if (Time::paused() && pausePopup && pausePopup->activeSelf())
        Time::SetPaused(false);
}

bool PauseButton::Resolve(std::string_view name)
{
    static constexpr std::pair<std::string_view, void (PauseManager::*)()> actions[] = {
        {"PauseGame", &PauseManager::Pause},
        {"ResumeGame", &PauseManager::Resume},
        {"GoHomeFromPause", &PauseManager::GoHome},
    };
    action = nullptr;
    for (const auto& [named, run] : actions)
        if (named == name)
            action = run;
    return action != nullptr;
}

void PauseButton::RunOperation()
{
    if (PauseManager* manager = pause.get(); manager && action)
        (manager->*action)();
}
