/*
 * Opens and closes a crossing from the train's position along world z. Each frame onUpdate decides
 * whether the train is near and passes that to setClosed, which switches stoppers and lamps only
 * on a change; then it moves the arms towards the angle for the new state. The arms lag behind
 * closed_, so open() and closed() are both false while they rise.
 */
#include "game/world/LevelCrossing.h"

#include <algorithm>
#include <cmath>

#include "platform/content/ComponentRegistry.h"
#include "platform/core/Euler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/traffic/TrafficService.h"

namespace bh {
namespace {

const Color kLampOn{1.0f, 0.12f, 0.08f, 1.0f};
const Color kLampOff{0.25f, 0.05f, 0.05f, 1.0f};

}  // namespace

void LevelCrossing::describe(ComponentType<LevelCrossing>& t) {
    t.field("train", &LevelCrossing::train)
        .field("closeBefore", &LevelCrossing::closeBefore)
        .field("openAfter", &LevelCrossing::openAfter)
        .field("trainLength", &LevelCrossing::trainLength)
        .field("arms", &LevelCrossing::arms)
        .field("lamps", &LevelCrossing::lamps)
        .field("stoppers", &LevelCrossing::stoppers);
}

void LevelCrossing::onStart() {
    for (GameObject* s : stoppers)
        if (s) TrafficService::of(scene()).addStopper(*s);
    closed_ = true;  // so that setClosed does its work once
    setClosed(false);
    armAngle_ = kArmUp;
    for (GameObject* a : arms)
        if (a) a->transform().setLocalRotation(quatFromEuler({-kArmUp, 0.0f, 0.0f}));
}

void LevelCrossing::onUpdate() {
    const float dt = runtime().time().deltaTime();
    bool coming = false;
    if (train && train->activeInHierarchy()) {
        const float nose = train->transform().position().z;
        const float here = transform().position().z;
        // With the defaults and the crossing at z = 0, this holds while the nose is between -250
        // and 80, where the tail is 20 m past.
        coming = nose > here - closeBefore && nose - trainLength < here + openAfter;
    }
    setClosed(coming);
    const float target = closed_ ? 0.0f : kArmUp;
    const float step = kArmSpeed * dt;
    // The last step lands exactly on the target instead of overshooting; the full 80 degrees take
    // 2 s.
    armAngle_ = std::abs(target - armAngle_) <= step ? target : armAngle_ + std::copysign(step, target - armAngle_);
    for (GameObject* a : arms)
        if (a) a->transform().setLocalRotation(quatFromEuler({-armAngle_, 0.0f, 0.0f}));  // up: nose up
    if (closed_) {
        flash_ = std::fmod(flash_ + dt, kFlashPeriod);
        const bool first = flash_ < 0.5f * kFlashPeriod;
        // Even and odd lamps swap every half period, so one group is lit at a time.
        for (std::size_t i = 0; i < lamps.size(); ++i)
            if (lamps[i])
                if (auto m = lamps[i]->instanceMaterial(0)) m->setColor((i % 2 == 0) == first ? kLampOn : kLampOff);
    }
}

void LevelCrossing::setClosed(bool closed) {
    // onUpdate calls this every frame; without the return flash_ would keep going back to zero and
    // the lamps would not alternate.
    if (closed == closed_) return;
    closed_ = closed;
    flash_ = 0.0f;
    for (GameObject* s : stoppers) setActive(s, closed);
    if (!closed)
        for (MeshRenderer* l : lamps)
            if (l)
                if (auto m = l->instanceMaterial(0)) m->setColor(kLampOff);
}

}  // namespace bh
