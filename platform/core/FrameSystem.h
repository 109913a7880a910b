#pragma once
// A piece of the engine that takes part in the frame besides the components: input, the
// physics world, tweens, rendering. Runtime-wide systems are registered on the Runtime; a
// scene's own systems (its physics world) live and die with the scene.

namespace bh {

class Scene;

class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    // First thing in a frame (input is read here).
    virtual void beginFrame() {}
    // In every physics step, after the components' physics hooks (the world steps here, then
    // trigger and collision events go out).
    virtual void fixedStep(float /*dt*/) {}
    // After the frame hooks and the routines (tweens advance here).
    virtual void animate() {}
    // Last thing in a frame; `interpolation` is the leftover fraction of a physics step.
    virtual void endFrame(float /*interpolation*/) {}
    // A scene loading in the background is built and waits for its switch: its objects exist,
    // their hooks have not run (the renderer gets ready to draw it here, behind the loading
    // screen). Runtime-wide systems only.
    virtual void sceneBuilt(Scene& /*scene*/) {}
    // A scene took over: its objects were created and enabled, none has started or drawn yet.
    // Runtime-wide systems only.
    virtual void sceneEntered(Scene& /*scene*/) {}
};

}  // namespace bh
