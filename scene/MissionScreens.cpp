#include "scene/MenuScreens.h"

#include "engine/GameObject.h"
#include "engine/TouchArea.h"
#include "menus/MenuController.h"
#include "scene/PopupParts.h"

void AddMissionScreens(Engine& engine, GameObject* root, MenuController& menu)
{
    // Back and continue share a place: the controller shows one of them.
    Popup missions = AddPopup(engine, root, "MissionsPopup", "Missions_Title",
                              {{"Common_Back", "CloseMissionsPopup", lowerButtonY, ButtonStyle::secondary},
                               {"Common_Continue", "CloseMissionCompletedPopup", lowerButtonY}});
    menu.missionsPopup = missions.object;
    menu.missionPopupBackButton = &missions.buttons[0]->gameObject();
    menu.missionPopupContinueButton = &missions.buttons[1]->gameObject();
}
