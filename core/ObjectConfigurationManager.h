#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

class GameObject;

// A scene decoration's rotator: every frame it turns its target about the
// axis out of the screen, counter-clockwise as the player sees it. A
// component of the scene, made anew by each load.
class ObjectConfigurationManager : public Component {
public:
    Ref<GameObject> rotatingObject;
    // Degrees per second.
    float rotationSpeed = 60;

protected:
    void Update() override;
};
