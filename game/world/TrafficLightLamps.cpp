/*
 * Polls the traffic on each update for the colour of one approach and recolours the lamp materials
 * to match. The approach is picked once, by the first update that finds the traffic started, and
 * kept in junction_ and approach_. Until then, or if no lane fits, the lamps are left as they are.
 */
#include "game/world/TrafficLightLamps.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/traffic/TrafficService.h"
#include "platform/traffic/TrafficSystem.h"

namespace bh {
namespace {

// Lit and dark, per lamp: red, yellow, green.
const Color kLit[3] = {{1.0f, 0.18f, 0.12f, 1.0f}, {1.0f, 0.72f, 0.12f, 1.0f}, {0.2f, 1.0f, 0.42f, 1.0f}};
const Color kDark[3] = {{0.28f, 0.07f, 0.06f, 1.0f}, {0.3f, 0.24f, 0.08f, 1.0f}, {0.08f, 0.24f, 0.12f, 1.0f}};

glm::vec3 flat(glm::vec3 v) {
    v.y = 0.0f;
    return v;
}

}  // namespace

void TrafficLightLamps::describe(ComponentType<TrafficLightLamps>& t) {
    t.field("red", &TrafficLightLamps::red).field("yellow", &TrafficLightLamps::yellow).field("green", &TrafficLightLamps::green);
}

void TrafficLightLamps::bind() {
    const auto* traffic = scene().findSystem<TrafficService>();
    if (!traffic || !traffic->started()) return;
    // Set before the search, whatever its result: a post with no fitting lane keeps junction_ at
    // −1 and doesn't search again on later frames.
    looked_ = true;
    const TrafficSystem& system = *traffic->system();
    const LaneGraph& g = system.graph();
    const glm::vec3 post = transform().position();
    const glm::vec3 facing = flat(transform().forward());
    float best = kReach;
    for (std::size_t i = 0; i < g.lanes().size(); ++i) {
        const LaneGraph::Lane& l = g.lanes()[i];
        if (l.road < 0 || l.junction < 0 || l.stopLine < 0.0f) continue;
        if (!g.junctions()[static_cast<std::size_t>(l.junction)].lights) continue;
        const int lane = static_cast<int>(i);
        // Slopes are left out of the comparison; between level unit vectors 0.7 lets the lane
        // differ from the post's facing by about 45°.
        if (glm::dot(flat(g.directionAt(lane, l.stopLine)), facing) < 0.7f) continue;
        const float d = glm::length(flat(g.pointAt(lane, l.stopLine) - post));
        if (d < best) {
            best = d;
            junction_ = l.junction;
            approach_ = l.approach;
        }
    }
}

void TrafficLightLamps::onUpdate() {
    if (!looked_) bind();
    if (junction_ < 0) return;
    const auto* traffic = scene().findSystem<TrafficService>();
    if (!traffic || !traffic->started()) return;
    show(traffic->system()->light(junction_).colour(approach_));
}

void TrafficLightLamps::show(TrafficLight::Colour c) {
    const int lit = c == TrafficLight::Colour::Red ? 0 : c == TrafficLight::Colour::Yellow ? 1 : 2;
    // Materials are touched only when the colour changes; shown_ starts at −1, so the first call
    // paints every lamp that is set.
    if (lit == shown_) return;
    shown_ = lit;
    MeshRenderer* lamps[3] = {red, yellow, green};
    for (int k = 0; k < 3; ++k)
        if (lamps[k])
            if (auto m = lamps[k]->instanceMaterial(0)) m->setColor(k == lit ? kLit[k] : kDark[k]);
}

}  // namespace bh
