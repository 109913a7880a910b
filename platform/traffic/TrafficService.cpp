/*
 * Ties the traffic simulation to the scene: it pools the car objects, tells the simulation what
 * the physics world holds, and moves the cars to where the simulation wants them. Nothing drives
 * until start() has made the system; a view test or stopper given earlier is kept and handed over
 * then. Each fixedStep reports loose cars, stoppers and obstacles, steps the system, then drives
 * the cars. One slot number indexes slots_, cars_ and the system's cars. A car in play is either
 * on its lane and steered from here, or loose after a hit and left to the physics.
 */
#include "platform/traffic/TrafficService.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/traffic/TrafficCarContact.h"

namespace bh {
namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kSettledSpeed = 0.3f;  // m/s: a loose car this slow has come to rest

glm::quat facing(const glm::vec3& forward) {
    const glm::vec3 f = glm::normalize(forward);
    // Yaw turns the car about the vertical, then pitch tips it about its own right axis, so it
    // gets no roll. A positive turn about +x dips the nose, hence the minus sign: forward (0, 0.6,
    // 0.8) gives yaw 0 and a pitch of about -37 degrees, nose up.
    const float yaw = std::atan2(f.x, f.z);
    const float pitch = -std::asin(std::clamp(f.y, -1.0f, 1.0f));
    return glm::angleAxis(yaw, kUp) * glm::angleAxis(pitch, glm::vec3(1.0f, 0.0f, 0.0f));
}

}  // namespace

TrafficService::TrafficService(Scene& scene) : scene_(scene), physics_(PhysicsWorld::of(scene)) {}

TrafficService::~TrafficService() = default;

TrafficService& TrafficService::of(Scene& scene) {
    // Added on first use; later calls find the same one.
    if (auto* t = scene.findSystem<TrafficService>()) return *t;
    PhysicsWorld::of(scene);
    return static_cast<TrafficService&>(scene.addSystem(std::make_unique<TrafficService>(scene)));
}

void TrafficService::start(const TrafficRoads& roads, const Start& how) {
    // A second start changes nothing: the first one's roads, cars and settings stay.
    if (system_) return;
    centre_ = how.centre;
    // The raw pointer can't tell whether the object still exists, so this token is tested before
    // the pointer is followed.
    if (centre_) centreAlive_ = centre_->lifetime();
    std::vector<glm::vec2> sizes;
    if (!how.pool.empty() && how.count > 0) {
        // Cars are made under an inactive holder and put away one by one, so none of their
        // hooks runs before the traffic brings it into play.
        poolRoot_ = &scene_.createObject("TrafficCars");
        poolRoot_->setActive(false);
        for (int i = 0; i < how.count; ++i) {
            // Templates are dealt out in turn: with three of them, car 4 gets template 1. A null
            // template is passed over, which leaves fewer cars than asked for but no gap in the
            // slot numbers.
            const ObjectTemplate* t = how.pool[static_cast<std::size_t>(i) % how.pool.size()];
            if (!t) continue;
            // Placed at the origin without a turn, so the box positions read below count from the
            // car's own origin.
            GameObject& car = scene_.instantiate(*t, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), poolRoot_);
            car.setActive(false);
            Slot slot;
            slot.object = &car;
            slot.body = car.getComponent<RigidBody>();
            // The car's extent along its length and across, from its boxes.
            // (A car without boxes is taken as 4.5 m by 1.8 m.)
            float zMin = 1e9f, zMax = -1e9f, xHalf = 0.0f;
            for (BoxCollider* box : car.getComponentsInChildren<BoxCollider>()) {
                if (box->isTrigger()) continue;
                const glm::vec3 at = box->gameObject().transform().position() + box->center();
                const glm::vec3 half = 0.5f * box->size() * box->gameObject().transform().lossyScale();
                zMin = std::min(zMin, at.z - half.z);
                zMax = std::max(zMax, at.z + half.z);
                xHalf = std::max(xHalf, std::abs(at.x) + half.x);
            }
            // Limits still inverted mean that no solid box was found.
            if (zMin > zMax) {
                zMin = -2.25f;
                zMax = 2.25f;
                xHalf = 0.9f;
            }
            // The simulation places the middle of the car's length, the object its own origin, and
            // this is the distance between them. Boxes from z = -1 to z = 3.5 give 1.25, so
            // activate() and drive() put the origin 1.25 m behind the simulated position.
            slot.middle = 0.5f * (zMin + zMax);
            car.addComponent<TrafficCarContact>(*this, static_cast<int>(slots_.size()));
            if (slot.body) {
                slot.body->setNeverSleep(true);
                // Lets carHit and gatherObstacles tell traffic cars from other bodies and find
                // their slots.
                carBodies_[slot.body] = static_cast<int>(slots_.size());
            }
            sizes.emplace_back(zMax - zMin, 2.0f * xHalf);
            slots_.push_back(slot);
            cars_.push_back(&car);
        }
        // The holder can go active now because each car beneath it is inactive itself; from here
        // on activate() brings them in one at a time.
        poolRoot_->setActive(true);
    }
    TrafficSettings settings;
    settings.count = how.count;
    settings.minDistanceToAdd = how.minDistanceToAdd;
    settings.distanceToRemove = how.distanceToRemove;
    settings.greenLightTime = how.greenLightTime;
    settings.yellowLightTime = how.yellowLightTime;
    system_ = std::make_unique<TrafficSystem>(LaneGraph(roads), settings, std::move(sizes));
    // The hooks read system_->cars(), so system_ has to be assigned before they can run.
    system_->setHooks([this](int slot) { activate(slot); }, [this](int slot) { deactivate(slot); });
    if (visible_) system_->setViewTest(visible_);
    for (Stopper& s : stoppers_) {
        float half = 4.0f;
        if (auto* box = s.object->getComponent<BoxCollider>()) half = 0.5f * box->size().x * s.object->transform().lossyScale().x;
        s.id = system_->addStopper(s.object->transform().position(), half);
    }
}

void TrafficService::setViewTest(TrafficSystem::ViewTest visible) {
    // Kept as well as passed on: start() gives it to a system made later, and fixedStep asks it
    // whether a loose car is in view.
    visible_ = std::move(visible);
    if (system_) system_->setViewTest(visible_);
}

void TrafficService::addStopper(GameObject& stopper) {
    // The id stays -1 until a system exists; start() then registers those that came early, and
    // fixedStep leaves out ids below 0.
    stoppers_.push_back({&stopper, stopper.lifetime(), -1});
    if (system_) {
        float half = 4.0f;
        if (auto* box = stopper.getComponent<BoxCollider>()) half = 0.5f * box->size().x * stopper.transform().lossyScale().x;
        stoppers_.back().id = system_->addStopper(stopper.transform().position(), half);
    }
}

void TrafficService::clearArea(const glm::vec3& point, float radius) {
    if (system_) system_->clearArea(point, radius);
}

int TrafficService::slotOf(const GameObject* object) const {
    // Climbs through the parents, so a child part of a car leads to the car's slot too. An object
    // outside the pool gives -1.
    for (const GameObject* o = object; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
        for (std::size_t i = 0; i < cars_.size(); ++i)
            if (cars_[i] == o) return static_cast<int>(i);
    return -1;
}

void TrafficService::activate(int slot) {
    Slot& s = slots_[static_cast<std::size_t>(slot)];
    const auto& car = system_->cars()[static_cast<std::size_t>(slot)];
    s.looseTime = 0.0f;
    // The pose is set while the car is still inactive, so it doesn't show up where it last left
    // play.
    s.object->transform().setPosition(car.position - glm::normalize(car.forward) * s.middle);
    s.object->transform().setRotation(facing(car.forward));
    s.object->setActive(true);
    if (s.body) {
        s.body->followTransform();
        s.body->setVelocity(car.forward * car.v);
        s.body->setAngularVelocity(glm::vec3(0.0f));
    }
}

void TrafficService::deactivate(int slot) {
    Slot& s = slots_[static_cast<std::size_t>(slot)];
    // Clears the motion left over from play before the car goes back to the pool.
    if (s.body) {
        s.body->setVelocity(glm::vec3(0.0f));
        s.body->setAngularVelocity(glm::vec3(0.0f));
    }
    s.object->setActive(false);
}

void TrafficService::carHit(int slot, const Contact& contact) {
    if (!system_ || slot < 0 || slot >= static_cast<int>(slots_.size())) return;
    const auto& car = system_->cars()[static_cast<std::size_t>(slot)];
    // A car that is already loose is not loosened or counted again, however many contacts follow.
    if (!car.active || car.loose || !contact.other) return;
    // Only a moving body knocks a car off its lane: not the ground, not another car on its lane.
    RigidBody* other = nullptr;
    for (GameObject* o = contact.other; o && !other; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
        other = o->getComponent<RigidBody>();
    if (!other || other->isKinematic()) return;
    // A loose car does count as a moving body, so one wreck can knock further cars off their
    // lanes.
    if (const auto it = carBodies_.find(other); it != carBodies_.end()) {
        const auto& o = system_->cars()[static_cast<std::size_t>(it->second)];
        if (o.active && !o.loose) return;
    }
    system_->loosen(slot);
    ++hits_;
}

const TrafficService::Footprint& TrafficService::footprintOf(RigidBody& body) {
    Footprint& f = footprints_[&body];
    // Cached per body and measured again only when the number of parts changes; a body without
    // parts is redone on each call.
    if (f.parts == body.parts().size() && f.parts > 0) return f;
    f.parts = body.parts().size();
    const Transform& t = body.gameObject().transform();
    const glm::quat inv = glm::inverse(t.rotation());
    glm::vec3 lo{1e9f}, hi{-1e9f};
    for (Collider* c : body.parts()) {
        glm::vec3 half;
        const Transform& ct = c->gameObject().transform();
        // A collider that can't give box extents is taken as a cube of 1 m.
        if (!c->boxHalfExtents(ct.lossyScale(), half)) half = glm::vec3(0.5f);
        const glm::vec3 at = inv * (ct.position() + ct.rotation() * c->center() - t.position());
        const glm::quat rel = inv * ct.rotation();
        // The box's extent along the body's axes, whatever its own turn.
        glm::vec3 ext{0.0f};
        for (int a = 0; a < 3; ++a) {
            glm::vec3 axis{0.0f};
            axis[a] = half[a];
            // Adding the absolute values of the turned half axes gives the box that encloses the
            // part. Half sizes 1, 0.5, 2 turned 90 degrees about y become 2, 0.5, 1.
            ext += glm::abs(rel * axis);
        }
        lo = glm::min(lo, at - ext);
        hi = glm::max(hi, at + ext);
    }
    // With no parts the limits are still inverted and would give negative sizes, so a 2 m cube
    // stands in.
    if (f.parts == 0) {
        lo = glm::vec3(-1.0f);
        hi = glm::vec3(1.0f);
    }
    f.centre = 0.5f * (lo + hi);
    f.half = 0.5f * (hi - lo);
    return f;
}

void TrafficService::gatherObstacles() {
    std::vector<TrafficSystem::Obstacle> obstacles;
    const glm::vec3 centre = centre_ && !centreAlive_.expired() ? centre_->transform().position() : glm::vec3(0.0f);
    // Reaches 30 m past the distance at which cars are removed, so a car near that edge still has
    // the obstacles ahead of it in the list.
    const float range = system_->settings().distanceToRemove + 30.0f;
    for (RigidBody* b : physics_.bodies()) {
        if (b->isKinematic() || !b->inWorld()) continue;
        if (const auto it = carBodies_.find(b); it != carBodies_.end()) {
            const auto& car = system_->cars()[static_cast<std::size_t>(it->second)];
            // The system already knows the cars on their lanes. Loose ones are listed, since they
            // now move as the physics takes them.
            if (car.active && !car.loose) continue;
        }
        const Transform& t = b->gameObject().transform();
        glm::vec3 d = t.position() - centre;
        d.y = 0.0f;
        if (centre_ && glm::length(d) > range) continue;
        const Footprint& f = footprintOf(*b);
        TrafficSystem::Obstacle o;
        o.position = t.position() + t.rotation() * f.centre;
        o.forward = t.rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
        o.velocity = b->velocity();
        o.halfLength = f.half.z;
        o.halfWidth = f.half.x;
        obstacles.push_back(o);
    }
    system_->setObstacles(std::move(obstacles));
}

void TrafficService::drive(int slot, float dt) {
    Slot& s = slots_[static_cast<std::size_t>(slot)];
    const auto& car = system_->cars()[static_cast<std::size_t>(slot)];
    const glm::vec3 fwd = glm::normalize(car.forward);
    const glm::vec3 target = car.position - fwd * s.middle;
    const glm::quat rot = facing(fwd);
    Transform& t = s.object->transform();
    // Without a body there are no velocities to set, so the car is put straight in place.
    if (!s.body) {
        t.setPosition(target);
        t.setRotation(rot);
        return;
    }
    // Velocities that carry the body to its next place over the coming step.
    s.body->setVelocity((target - t.position()) / dt);
    glm::quat delta = rot * glm::inverse(t.rotation());
    // A quaternion and its negative are the same rotation, and w >= 0 picks the shorter way round.
    // A w of -0.996 would read as about 350 degrees; negated, it is about 10.
    if (delta.w < 0.0f) delta = -delta;
    const float angle = 2.0f * std::acos(std::clamp(delta.w, -1.0f, 1.0f));
    const glm::vec3 axis{delta.x, delta.y, delta.z};
    const float len = glm::length(axis);
    // The whole remaining turn is spread over one step: 5 degrees at dt = 0.02 s asks for 250
    // degrees per second. With no turn left the axis has no length to divide by.
    s.body->setAngularVelocity(len > 1e-6f ? axis / len * (angle / dt) : glm::vec3(0.0f));
    // It rides on its lane, not on its wheels: hold it up against gravity.
    s.body->addForce(-physics_.gravity() * s.body->mass());
}

void TrafficService::fixedStep(float dt) {
    if (!system_) return;
    const bool haveCentre = centre_ && !centreAlive_.expired();
    const glm::vec3 centre = haveCentre ? centre_->transform().position() : glm::vec3(0.0f);
    // Loose cars: followed where the physics takes them, and taken out of play in time.
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const auto& car = system_->cars()[i];
        if (!car.active || !car.loose) continue;
        Slot& s = slots_[i];
        s.looseTime += dt;
        const glm::vec3 p = s.object->transform().position();
        // Reported before the system steps, so it works with where the physics has taken the car.
        system_->setLoosePosition(static_cast<int>(i), p);
        glm::vec3 d = p - centre;
        d.y = 0.0f;
        const bool settled = !s.body || glm::length(s.body->velocity()) < kSettledSpeed;
        const bool unseen = !visible_ || !visible_(p);
        // Distance alone is enough to remove a car. Nearer by, it must have been loose longer than
        // kLooseLife, be at rest and be out of view; a car without a body counts as at rest, and
        // without a view test as unseen.
        if (glm::length(d) > system_->settings().distanceToRemove || (s.looseTime > kLooseLife && settled && unseen))
            system_->release(static_cast<int>(i));
    }
    // A stopper that is gone or inactive no longer holds up traffic. The lifetime is tested first,
    // because the object can't be asked once it is gone.
    for (Stopper& st : stoppers_)
        if (st.id >= 0) system_->setStopperActive(st.id, !st.alive.expired() && st.object->activeInHierarchy());
    gatherObstacles();
    if (haveCentre) system_->setCentre(centre);
    system_->step(dt);
    // Has to follow step(), as drive() aims each body at the position the system has just worked
    // out.
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const auto& car = system_->cars()[i];
        if (car.active && !car.loose) drive(static_cast<int>(i), dt);
    }
}

}  // namespace bh
