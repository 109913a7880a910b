/*
 * Steps a fractional frame position by game time and gives the matching mesh to a MeshRenderer.
 * The sequence and renderer are looked up at creation and by setClip, so assigning `clip` or
 * `renderer` directly later changes nothing until the next lookup.
 */
#include "platform/render/AnimatedMeshPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/MeshRenderer.h"

namespace bh {

bool AnimatedMeshPlayer::setClip(std::string_view name) {
    // An empty name is accepted without a lookup, while an unknown one leaves the current clip and
    // position untouched.
    if (!name.empty() && !(clip.library && clip.library->hasSequence(name))) {
        runtime().log().write("AnimatedMeshPlayer on " + gameObject().path() + ": no mesh sequence named \"" +
                              std::string(name) + "\"");
        return false;
    }
    clip.name = std::string(name);
    position_ = 0.0;
    resolve();
    return true;
}

void AnimatedMeshPlayer::onCreate() { resolve(); }

void AnimatedMeshPlayer::resolve() {
    target_ = renderer ? renderer : gameObject().getComponent<MeshRenderer>();
    frames_ = clip.empty() || !clip.library ? nullptr : clip.library->sequence(clip.name);
    if (!clip.empty() && !frames_)
        runtime().log().write("AnimatedMeshPlayer on " + gameObject().path() + ": mesh sequence \"" + clip.name +
                              "\" has no frames");
    if (frames_ && !target_)
        runtime().log().write("AnimatedMeshPlayer on " + gameObject().path() + ": no MeshRenderer to play on");
    frame_ = 0;
    show(0);
}

void AnimatedMeshPlayer::onUpdate() {
    const int n = frameCount();
    // This also keeps the fmod below from dividing by zero.
    if (n == 0 || !target_) return;
    // Wrapped every frame, so the position never grows large enough to lose precision.
    position_ = std::fmod(position_ + static_cast<double>(runtime().time().deltaTime()) * speed, n);
    // fmod keeps the sign of its first argument. Playing backwards through 8 frames, 0.25 - 0.5
    // gives -0.25, which becomes 7.75 and shows frame 7.
    if (position_ < 0.0) position_ += n;
    // Adding n to a tiny negative position can round to exactly n, one past the last frame.
    const int f = std::min(static_cast<int>(position_), n - 1);
    if (f != frame_) show(f);
}

void AnimatedMeshPlayer::show(int frame) {
    frame_ = frame;
    if (frames_ && target_) target_->setMesh((*frames_)[static_cast<std::size_t>(frame)]);
}

}  // namespace bh
