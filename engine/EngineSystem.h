#pragma once

class DrawList;

// A facility that takes part in the frame beside the components: physics,
// animation, particles, tweens, gestures. Systems are owned by the engine and
// called in the order they were added.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Once per fixed physics step, after the components' FixedUpdate.
    virtual void FixedStep(float /*step*/) {}
    // Once per frame, after the components' Update and before delayed calls and routines.
    virtual void Update(float /*deltaTime*/) {}
    // Before a scene load tears the old scene down.
    virtual void BeforeSceneUnload() {}
};
