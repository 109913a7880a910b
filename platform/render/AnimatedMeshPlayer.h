#pragma once
// Plays a cached sequence of meshes on a MeshRenderer, `speed` frames per second of game time
// (a paused game holds the frame), looping. The game changes the speed while it runs.

#include <memory>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/render/MeshLibrary.h"

namespace bh {

template <class C>
class ComponentType;
class MeshRenderer;

class AnimatedMeshPlayer : public Component {
public:
    static constexpr float kDefaultSpeed = 15.0f;

    MeshSequenceName clip;         // the sequence to play, of the library the scene was read with
    float speed = kDefaultSpeed;   // frames per second; 0 holds, negative plays backwards
    MeshRenderer* renderer = nullptr;  // null: the renderer on this object

    static void describe(ComponentType<AnimatedMeshPlayer>& t);

    void setSpeed(float framesPerSecond) { speed = framesPerSecond; }
    float getSpeed() const { return speed; }
    // Switches to another sequence of the clip's library from its first frame; false (and a log
    // line) when the name is not a sequence there.
    bool setClip(std::string_view name);

    // The frame shown, 0..frameCount()-1; 0 when nothing plays.
    int frame() const { return frame_; }
    int frameCount() const { return frames_ ? static_cast<int>(frames_->size()) : 0; }
    const std::shared_ptr<const MeshSequence>& sequence() const { return frames_; }
    MeshRenderer* target() const { return target_; }

    void onCreate() override;
    void onUpdate() override;

private:
    void resolve();
    void show(int frame);

    std::shared_ptr<const MeshSequence> frames_;
    MeshRenderer* target_ = nullptr;
    double position_ = 0.0;  // in frames, within 0..frameCount()
    int frame_ = 0;
};

}  // namespace bh
