#pragma once

#include "core/GameTypes.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Signal.h"
#include "menus/MenuOperation.h"

#include <string>

class TouchArea;

// The one button of every menu and popup. A tap on its touch area plays the
// press animation on its visual and then runs its MenuController operation
// (MenuController::CallMethod). A video button carries a cover
// that greys it out and a touch area that is off while no rewarded video is
// ready; it follows AdManager's availability events while enabled. A store or
// challenge button can carry an indicator mark, set by its scene tag. A star
// of the rate popup lights the stars as soon as a finger lands on it.
//
// A component of the button's object, made with its scene; it listens to the
// gestures and the ad events only while enabled.
class ButtonManager : public Component {
public:
    bool isRateStarButton = false;
    // 1 to 5.
    int starNo = 0;
    // Scaled while pressed; empty: no press animation, the call goes at once.
    Ref<GameObject> buttonObject;
    // Shown while no rewarded video is ready; empty: not a video button.
    Ref<GameObject> buttonOff;
    Ref<TouchArea> coll;
    // Builds the indicator mark; empty: no indicator logic at start.
    Engine::Template buttonIndicatorTemplate;
    Ref<GameObject> buttonIndicator;
    float waitTime = 0.1f;

    // The scene names what a tap runs; the name is resolved here, once. An
    // unknown one is an error in the debug log ("no operation named"), which
    // the asset check reports, and the button stays dead: false.
    bool SetMethodName(std::string_view name);
    // Empty for a rate star: landing on it is all it does.
    const std::string& methodName() const { return method; }
    // Whether the name resolved to something a tap runs.
    virtual bool RunsAnOperation() const { return operation != nullptr; }

    void SetButton();
    void SetButtonOn();
    void SetButtonOff();
    // Shows the mark when the button's tag has something to point at; the
    // end-of-level popups call it again after their gem transfer.
    void SetButtonIndicator();
    void InstantiateButtonIndicator();

protected:
    // What a tap comes to once the press has played: the MenuController
    // operation.
    virtual void RunOperation();
    // What the name stands for on this kind of button; false for nothing.
    virtual bool Resolve(std::string_view name);
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Unsubscribe();
    void On_TouchStart(Vec2 at);
    void On_SimpleTap(GameObject* touched);

    std::string method;
    MenuOperation operation = nullptr;
    Connection touchStarted;
    Connection tapped;
    Subscription available;
    Subscription unavailable;
};
