#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

class SpriteRenderer;
class TextField;

// The home screen's mode buttons: endless mode in the left column; store,
// missions and challenges in the right column, each laid out a device-
// dependent part of a button width in from its screen edge; the diamond
// level for a video while one is ready; and the best endless score. The
// buttons slide in when the screen opens and slide out, no longer taking
// taps, when the player's first touch starts the level.
//
// A component of the home button group (MenuController::home), made with
// each scene; the group lives until the scene is loaded again.
class HomeButtonsManager : public Component {
public:
    Ref<GameObject> endlessModeButton;
    Ref<GameObject> storeButton;
    Ref<GameObject> missionsButton;
    Ref<GameObject> challengesButton;
    Ref<GameObject> diamondLevelButton;
    // Its width is the button width the layout counts in.
    Ref<SpriteRenderer> buttonSprite;
    // Where each button stands in the scene (off screen) and where it stands
    // when shown; SetButtonPositions fills both.
    Vec3 endlessModeButton_startPosition;
    Vec3 storeButton_startPosition;
    Vec3 missionsButton_startPosition;
    Vec3 challengesButton_startPosition;
    Vec3 endlessModeButton_EndPosition;
    Vec3 storeButton_EndPosition;
    Vec3 missionsButton_EndPosition;
    Vec3 challengesButton_EndPosition;
    Ref<TextField> bestScoreText;

    void SetBestScore();
    void SetButtonPositions();
    // Stops a slide-in still running and slides the buttons out; the group
    // hides once they are off screen. Called by the board's first touch.
    void HideHomeButtons();

protected:
    void OnEnable() override;
    void Start() override;

private:
    Routine ShowButtons();
    Routine HideButtons();
    // Every button at the factor's point from `from` (start or end) to the other.
    void PlaceButtons(bool fromStart, float factor);
};
