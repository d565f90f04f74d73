/*
 * Adds speed times frame time to the target's rotation, if one is set.
 */
#include "core/ObjectConfigurationManager.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

void ObjectConfigurationManager::Update()
{
    if (rotatingObject)
        rotatingObject->localRotation += rotationSpeed * Time::deltaTime();
}
