#include "platform/vehicle/WheeledVehicle.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "platform/core/Euler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/VehicleAssist.h"
#include "platform/vehicle/VehicleAxle.h"

namespace bh {

namespace {
constexpr float kHoldSpeed = 0.3f;      // m/s: below this a braked wheel holds fast
constexpr float kHoldTeleport = 0.5f;   // m: a held wheel this far off was moved (a tow), not crept
constexpr float kStillSpeed = 0.05f;    // m/s and rad/s: still enough to fall asleep
constexpr float kSleepAfter = 2.0f;     // s of stillness
constexpr float kBumpStiffness = 10.0f; // times the spring rate once the travel is used up
const char kVehicles = 0;  // the key of the scene's list of vehicles
}  // namespace

WheeledVehicle::WheeledVehicle() = default;

WheeledVehicle::~WheeledVehicle() {
    for (VehicleAssist* a : assists_) a->vehicle_ = nullptr;
    if (partner_ && partner_->partner_ == this) partner_->setPartner(nullptr);
}

void WheeledVehicle::onCreate() { collectAxles(); }

void WheeledVehicle::onEnable() { scene().list(&kVehicles, *this); }
void WheeledVehicle::onDisable() { scene().unlist(&kVehicles, *this); }

const std::vector<Component*>& WheeledVehicle::listed(const Scene& scene) { return scene.listed(&kVehicles); }

void WheeledVehicle::onStart() {
    collectAxles();
    if (body_) body_->setNeverSleep(true);
}

void WheeledVehicle::onDestroy() {
    for (VehicleAssist* a : assists_) a->vehicle_ = nullptr;
    assists_.clear();
    if (partner_ && partner_->partner_ == this) partner_->setPartner(nullptr);
    partner_ = nullptr;
}

void WheeledVehicle::collectAxles() {
    body_ = gameObject().getComponent<RigidBody>();
    axles_ = gameObject().getComponentsInChildren<VehicleAxle>();
    for (VehicleAxle* axle : axles_) {
        // The axle object sits at the middle of the axle; its wheels are at either end.
        const glm::vec3 middle = transform().inverseTransformPoint(axle->transform().position());
        const glm::vec3 side = transform().inverseTransformDirection(axle->transform().right());
        axle->wheels()[0].mountLocal = middle - side * axle->halfTrack;
        axle->wheels()[1].mountLocal = middle + side * axle->halfTrack;
        axle->wheels()[0].visual = axle->leftWheel;
        axle->wheels()[1].visual = axle->rightWheel;
    }
    ignore_[0] = body_;
    ignoreCount_ = body_ ? 1 : 0;
}

void WheeledVehicle::setBrakeInput(float brake) { brake_ = std::clamp(brake, 0.0f, 1.0f); }
void WheeledVehicle::setHandbrakeInput(float handbrake) { handbrake_ = std::clamp(handbrake, 0.0f, 1.0f); }

float WheeledVehicle::speed() const { return body_ ? glm::length(body_->velocity()) : 0.0f; }

float WheeledVehicle::forwardSpeed() const {
    return body_ ? glm::dot(body_->velocity(), transform().forward()) : 0.0f;
}

int WheeledVehicle::wheelsInContact() const {
    int n = 0;
    for (const VehicleAxle* a : axles_)
        for (const RayWheel& w : a->wheels()) n += w.inContact();
    return n;
}

void WheeledVehicle::setPartner(WheeledVehicle* partner) {
    partner_ = partner;
    ignore_[1] = partner ? partner->body() : nullptr;
    ignoreCount_ = body_ ? 1 : 0;
    if (ignore_[1]) {
        ignore_[ignoreCount_] = ignore_[1];
        ++ignoreCount_;
    }
}

void WheeledVehicle::addAssist(VehicleAssist& assist) {
    if (std::find(assists_.begin(), assists_.end(), &assist) == assists_.end()) assists_.push_back(&assist);
}

void WheeledVehicle::removeAssist(VehicleAssist& assist) { std::erase(assists_, &assist); }

float WheeledVehicle::assistedThrottle(float throttle) const {
    for (const VehicleAssist* a : assists_)
        if (a->active()) throttle = a->limitThrottle(throttle, speed());
    return throttle;
}

void WheeledVehicle::prepareStep(float) {}

float WheeledVehicle::drivenRollingSpeed() const {
    float sum = 0.0f;
    int n = 0;
    for (const VehicleAxle* a : axles_) {
        if (!a->driven) continue;
        for (const RayWheel& w : a->wheels())
            if (w.inContact()) {
                sum += w.forces().rollingSpeed;
                ++n;
            }
    }
    return n ? sum / static_cast<float>(n) : forwardSpeed();
}

void WheeledVehicle::onFixedUpdate() {
    if (!body_ || !body_->isActiveAndEnabled()) return;
    // The wheels push at world points: a truck just towed elsewhere must be there in Bullet too,
    // or those pushes act with the old place as their lever.
    body_->followTransform();
    PhysicsWorld& world = PhysicsWorld::of(scene());
    // This step's pose starts as the last one (asleep, the wheels keep it).
    for (VehicleAxle* axle : axles_)
        for (RayWheel& w : axle->wheels()) {
            w.previousPose_ = w.pose_;
            w.previousPoseStep_ = w.poseStep_;
            w.poseStep_ = world.steps() + 1;
        }
    const float dt = runtime().time().fixedDeltaTime();
    prepareStep(dt);
    updateSleep(dt);
    if (asleep_) return;

    const glm::vec3 v = transform().inverseTransformDirection(body_->velocity());
    localAcceleration_ = (v - lastLocalVelocity_) / dt;
    lastLocalVelocity_ = v;

    castWheels(world);
    gripWheels(world, dt);
}

void WheeledVehicle::castWheels(PhysicsWorld& world) {
    const Transform& t = transform();
    // One look at the pose for all the wheels: each world-space query walks the hierarchy.
    const glm::vec3 origin = t.position();
    const glm::quat rotation = t.rotation();
    const glm::vec3 up = rotation * kUp;
    CastFilter filter;
    filter.ignore = std::span<RigidBody* const>(ignore_.data(), ignoreCount_);
    rays_.clear();
    for (VehicleAxle* axle : axles_)
        for (RayWheel& w : axle->wheels())
            rays_.push_back(Ray{origin + rotation * w.mountLocal, -up, axle->restLength + axle->wheelRadius});
    hits_.resize(rays_.size());
    if (foundSize_ < rays_.size()) {
        found_ = std::make_unique<bool[]>(rays_.size());
        foundSize_ = rays_.size();
    }
    world.raycastAll(rays_, hits_, std::span<bool>(found_.get(), rays_.size()), filter);
    std::size_t k = 0;
    for (VehicleAxle* axle : axles_) {
        for (RayWheel& w : axle->wheels()) {
            const std::size_t ray = k++;
            const glm::vec3 mount = rays_[ray].origin;
            const RaycastHit& hit = hits_[ray];
            w.contact_ = found_[ray];
            if (!w.contact_) {
                w.compression_ = 0.0f;
                w.suspensionLength_ = axle->restLength;
                w.suspensionForce_ = 0.0f;
                w.ground_ = nullptr;
                w.forces_ = WheelForces{};
                continue;
            }
            w.point_ = hit.point;
            w.normal_ = hit.normal;
            w.ground_ = hit.body;
            w.suspensionLength_ = std::clamp(hit.distance - axle->wheelRadius, 0.0f, axle->restLength);
            w.compression_ = axle->restLength - w.suspensionLength_;
            // Compression speed from how fast the mount moves towards the ground: a wheel that just
            // touched down has no history to difference.
            glm::vec3 rel = body_->pointVelocity(mount);
            if (w.ground_) rel -= w.ground_->pointVelocity(hit.point);
            const float rate = -glm::dot(rel, up);
            float force = axle->stiffness * w.compression_ + axle->damping * rate;
            // Travel used up: the bump stop takes over before the frame meets the ground.
            if (hit.distance < axle->wheelRadius)
                force += axle->stiffness * kBumpStiffness * (axle->wheelRadius - hit.distance);
            force = std::clamp(force, 0.0f, axle->maxForce());
            w.suspensionForce_ = force;
            // Along the ground's normal: whatever the body's pitch, the springs push no sideways
            // share; everything along the ground is the tyre's, and friction-limited.
            body_->addForceAtPosition(hit.normal * force, hit.point);
            if (w.ground_ && !w.ground_->isKinematic()) w.ground_->addForceAtPosition(-hit.normal * force, hit.point);
        }
    }
}

void WheeledVehicle::gripWheels(PhysicsWorld& world, float dt) {
    const Transform& t = transform();
    const glm::vec3 origin = t.position();
    const glm::quat rotation = t.rotation();
    const glm::quat inverse = glm::inverse(rotation);
    const glm::vec3 up = rotation * kUp;
    const glm::vec3 forward = rotation * kForward;
    const float throttleNow = throttle();
    const float steer = steerAngle();

    int driven = 0;
    for (const VehicleAxle* a : axles_)
        if (a->driven)
            for (const RayWheel& w : a->wheels()) driven += w.inContact();
    const float drivePerWheel = driven ? driveForce() / static_cast<float>(driven) : 0.0f;

    // The steered wheels' heading, once for all of them.
    const glm::vec3 steeredHeading = glm::angleAxis(glm::radians(steer), up) * forward;
    for (VehicleAxle* axle : axles_) {
        for (RayWheel& w : axle->wheels()) {
            const float wheelSteer = axle->steered ? steer : 0.0f;
            w.pose_.steerDegrees = wheelSteer;
            const glm::vec3 heading = axle->steered ? steeredHeading : forward;
            if (!w.contact_) {
                w.pose_.localPosition = w.mountLocal - kUp * w.suspensionLength_;
                w.holding_ = false;
                continue;
            }
            const glm::vec3 n = w.normal_;
            glm::vec3 f = heading - n * glm::dot(heading, n);
            if (glm::dot(f, f) < 1e-8f) continue;
            f = glm::normalize(f);
            const glm::vec3 side = glm::normalize(glm::cross(n, f));

            glm::vec3 slip = body_->pointVelocity(w.point_);
            if (w.ground_) slip -= w.ground_->pointVelocity(w.point_);
            WheelForces& wf = w.forces_;
            wf.rollingSpeed = glm::dot(slip, f);
            wf.load = w.suspensionForce_ * std::max(0.0f, glm::dot(up, n));
            wf.grip = axle->friction * wf.load;
            wf.brake = brake_ * axle->brakeForce + (axle->handbrake ? handbrake_ * axle->handbrakeForce : 0.0f);
            wf.drive = axle->driven ? drivePerWheel : 0.0f;
            for (const VehicleAssist* a : assists_)
                if (a->active()) a->adjustWheel(wf);

            // Past the tyre's grip a braked wheel locks and a driven one spins: both slide, and a
            // sliding tyre has little left for cornering.
            const bool locked = wf.brake > wf.grip;
            const bool spinning = std::abs(wf.drive) > wf.grip;
            w.locked_ = locked;
            const float sliding = 0.8f * wf.grip;
            const float drive = spinning ? std::copysign(sliding, wf.drive) : wf.drive;
            float roll = (locked ? sliding : wf.brake) + axle->rollingResistance * wf.load;
            const bool holding = std::abs(wf.rollingSpeed) < kHoldSpeed && throttleNow <= 0.0f &&
                                 (brake_ > 0.0f || (axle->handbrake && handbrake_ > 0.0f));
            if (holding) roll = std::max(roll, wf.grip);
            roll = std::min(roll, wf.grip);
            const float used = std::min(std::max(std::abs(drive), locked ? wf.grip : wf.brake), wf.grip);
            const float share = used / std::max(wf.grip, 1.0f);
            float sideGrip = wf.grip * std::sqrt(std::max(0.1f, 1.0f - share * share));
            if (locked) sideGrip = 0.3f * wf.grip;
            else if (spinning) sideGrip = 0.5f * wf.grip;

            if (drive != 0.0f) {
                body_->addForceAtPosition(f * drive, w.point_);
                if (w.ground_ && !w.ground_->isKinematic()) w.ground_->addForceAtPosition(-f * drive, w.point_);
            }
            // A held wheel is also pulled back to where it stopped, so the solver's small leftovers
            // never add up to a creep.
            float sideDrift = 0.0f;
            float rollDrift = 0.0f;
            if (holding && !w.ground_) {
                // A vehicle put somewhere else holds where it now stands instead of being pulled back.
                if (!w.holding_ || glm::length(origin + rotation * w.holdLocal_ - w.holdAnchor_) > kHoldTeleport) {
                    w.holdLocal_ = inverse * (w.point_ - origin);
                    w.holdAnchor_ = w.point_;
                }
                const glm::vec3 drift = origin + rotation * w.holdLocal_ - w.holdAnchor_;
                sideDrift = glm::dot(drift, side);
                rollDrift = glm::dot(drift, f);
            }
            w.holding_ = holding && !w.ground_;
            w.grip_.applyForNextStep(world, *body_, w.ground_,
                                     WheelGrip{w.point_, side, f, sideGrip, roll, sideDrift, rollDrift}, dt);

            w.pose_.localPosition = w.mountLocal - kUp * w.suspensionLength_;
            w.pose_.spinDegrees = std::fmod(w.pose_.spinDegrees + glm::degrees(wf.rollingSpeed / axle->wheelRadius) * dt, 360.0f);
        }
    }
    // The renderer reads the visual wheels' transforms. Under their axle (the usual place) they
    // are set in the axle's space, which needs no world matrices.
    for (VehicleAxle* axle : axles_) {
        Transform& at = axle->transform();
        const bool underAxle = at.parent() == &t;
        const glm::quat axleInverse = glm::inverse(at.localRotation());
        for (RayWheel& w : axle->wheels()) {
            if (!w.visual) continue;
            Transform& vt = w.visual->transform();
            const glm::quat turn = w.pose_.localRotation();
            if (underAxle && vt.parent() == &at) {
                vt.setLocalPosition(axleInverse * (w.pose_.localPosition - at.localPosition()));
                vt.setLocalRotation(axleInverse * turn);
            } else {
                vt.setPosition(origin + rotation * w.pose_.localPosition);
                vt.setRotation(rotation * turn);
            }
        }
    }
}

void WheeledVehicle::updateSleep(float dt) {
    if (asleep_) {
        // Something touched the body (Bullet woke it), or someone wants to drive.
        if (!body_->isSleeping() || !maySleep()) wakeUp();
        return;
    }
    const bool still = glm::length(body_->velocity()) < kStillSpeed && glm::length(body_->angularVelocity()) < kStillSpeed;
    stillTime_ = still && maySleep() ? stillTime_ + dt : 0.0f;
    if (stillTime_ >= kSleepAfter && (!partner_ || partner_->maySleep())) goToSleep();
}

void WheeledVehicle::goToSleep() {
    asleep_ = true;
    stillTime_ = 0.0f;
    body_->sleep();
    onSleep.invoke();
    if (partner_ && !partner_->asleep_) partner_->followPartnerSleep(true);
}

void WheeledVehicle::followPartnerSleep(bool asleep) {
    if (asleep && !asleep_) goToSleep();
    else if (!asleep && asleep_) wake();
}

void WheeledVehicle::wake() {
    asleep_ = false;
    stillTime_ = 0.0f;
    if (body_) body_->wakeUp();
    lastLocalVelocity_ = glm::vec3(0.0f);
    onWake.invoke();
    if (partner_ && partner_->asleep_) partner_->followPartnerSleep(false);
}

void WheeledVehicle::wakeUp() {
    stillTime_ = 0.0f;
    if (asleep_) wake();
}

void WheeledVehicle::onCollisionEnter(const Contact& contact) {
    if (glm::length(contact.impulse) > hitImpulse) onHit.invoke();
}

}  // namespace bh
