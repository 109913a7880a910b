/*
 * Rebuilds the guide mesh each late update while the truck is in reverse with a trailer, and hides
 * it otherwise. The rig's present pose and steering go into predictTrailerReverse, the samples it
 * returns are kept in path_, and build turns them into flat strips in world coordinates. onStart
 * has to run first, because it creates the mesh that build refills.
 */
#include "game/level/ReversingGuide.h"

#include <cmath>

#include "game/cameras/RigShape.h"
#include "game/missions/SpawnedTruckSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/TrailerVehicle.h"
#include "platform/vehicle/VehicleAxle.h"
#include "platform/vehicle/VehicleController.h"

namespace bh {

// playerSpawner has to be set: onLateUpdate asks it for the truck every frame.
void ReversingGuide::describe(ComponentType<ReversingGuide>& t) {
    t.field("playerSpawner", &ReversingGuide::playerSpawner).required()
        .field("length", &ReversingGuide::length)
        .field("lineWidth", &ReversingGuide::lineWidth)
        .field("lift", &ReversingGuide::lift);
}

namespace {

// Drops the height: in the 2D vectors below, y holds world z.
glm::vec2 ground(const glm::vec3& p) { return {p.x, p.z}; }

// The mean world position of the vehicle's unsteered axles (its own origin when it has none).
glm::vec3 rearAxles(const WheeledVehicle& vehicle) {
    // Two unsteered axles at z = -3 and z = -4 give -3.5. The count check at the end avoids
    // dividing by zero when every axle steers.
    glm::vec3 sum{0.0f};
    int count = 0;
    for (const VehicleAxle* axle : vehicle.axles())
        if (!axle->steered) {
            sum += axle->transform().position();
            ++count;
        }
    return count ? sum / static_cast<float>(count) : vehicle.transform().position();
}

}  // namespace

// Without a renderer the path is still predicted and path() still works; there is just nothing to
// draw it.
void ReversingGuide::onStart() {
    renderer_ = gameObject().getComponent<MeshRenderer>();
    mesh_ = std::make_shared<Mesh>("reversingGuide");
    if (renderer_) {
        renderer_->setMesh(mesh_);
        renderer_->setCastShadows(false);
        renderer_->setReceiveShadows(false);
    }
    show(false);
}

void ReversingGuide::onLateUpdate() {
    GameObject* truck = playerSpawner->GetSpawnedTruck();
    const RigShape rig = truck ? RigShape::of(*truck) : RigShape{};
    // An absent truck leaves the default RigShape and ends up here as well. A negative gear means
    // reverse, so neutral hides the lines too.
    if (!rig.truck || !rig.trailer || rig.truck->currentGear() >= 0) {
        show(false);
        return;
    }
    const Transform& tractor = truck->transform();
    const Transform& trailer = rig.trailer->transform();
    TrailerPose pose;
    pose.truckRear = ground(rearAxles(*rig.truck));
    pose.truckHeading = ground(tractor.forward());
    pose.trailerAxle = ground(rearAxles(*rig.trailer));
    // Has to come before build, which reads path_ and not an argument.
    path_ = predictTrailerReverse(rig, pose, rig.truck->steeringAngle(), length);
    build(trailer.position(), trailer.up(), rig.halfWidth);
    show(true);
}

// Keeps shown_, path_ and the renderer in agreement. The mesh keeps its last geometry while
// hidden, and it is refilled before the next show(true).
void ReversingGuide::show(bool on) {
    shown_ = on;
    if (!on) path_.clear();
    if (renderer_ && renderer_->enabled() != on) renderer_->setEnabled(on);
}

// A trailer tipped nearly on its side would make the division by up.y below blow up, so a level
// plane through planePoint is used instead.
void ReversingGuide::build(const glm::vec3& planePoint, const glm::vec3& planeUp, float halfWidth) {
    // Heights from the trailer's ground plane, so the lines lie on a bay's slope as the trailer does.
    const glm::vec3 up = std::abs(planeUp.y) > 0.2f ? planeUp : glm::vec3(0.0f, 1.0f, 0.0f);
    auto at = [&](const glm::vec2& p) {
        // Solves the plane equation for the height. If up.z / up.y is 0.1, a point 10 m further
        // along z lies 1 m lower.
        const float y = planePoint.y - (up.x * (p.x - planePoint.x) + up.z * (p.y - planePoint.z)) / up.y;
        return glm::vec3(p.x, y + lift, p.y);
    };
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    // Each pair is one end of the strip. The corners are stored as a0, a1, b1, b0 so that they run
    // round the rim, which the index list relies on.
    auto quad = [&](const glm::vec2& a0, const glm::vec2& a1, const glm::vec2& b0, const glm::vec2& b1) {
        const auto base = static_cast<std::uint32_t>(vertices.size());
        for (const glm::vec2& p : {a0, a1, b1, b0}) vertices.push_back({at(p), up, {0.0f, 0.0f}});
        // Wound both ways: seen from above whichever way the path bends.
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u, 0u, 2u, 1u, 0u, 3u, 2u}) indices.push_back(base + i);
    };
    const float half = lineWidth * 0.5f;
    for (float side : {-1.0f, 1.0f})
        for (std::size_t i = 1; i < path_.size(); ++i) {
            const TrailerPathSample& s0 = path_[i - 1];
            const TrailerPathSample& s1 = path_[i];
            // The heading turned a quarter: (0, 1) gives (1, 0). With halfWidth 1.25 and lineWidth
            // 0.2 a strip covers 1.15 to 1.35 m from the middle. Neighbouring strips compute their
            // common edge from the same sample, so they join without gaps.
            const glm::vec2 r0{s0.heading.y, -s0.heading.x};
            const glm::vec2 r1{s1.heading.y, -s1.heading.x};
            const glm::vec2 c0 = s0.end + r0 * (side * halfWidth);
            const glm::vec2 c1 = s1.end + r1 * (side * halfWidth);
            quad(c0 - r0 * half, c0 + r0 * half, c1 - r1 * half, c1 + r1 * half);
        }
    if (!path_.empty()) {
        // The bar across where the end arrives.
        const TrailerPathSample& last = path_.back();
        const glm::vec2 r{last.heading.y, -last.heading.x};
        const glm::vec2 f = last.heading * half;
        quad(last.end - r * halfWidth + f, last.end - r * halfWidth - f, last.end + r * halfWidth + f,
             last.end + r * halfWidth - f);
    }
    // Cleared first, or each frame's strips would be added to those of the last.
    mesh_->clear();
    mesh_->addSubmesh(vertices, indices);
}

}  // namespace bh
