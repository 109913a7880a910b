/*
 * Answers questions about the road map from its two tables, nodes and roads, which refer to each
 * other by index. armsAt looks outward from one node and finds each road's direction and stop
 * line, and turnsAt builds on it to list the curves between pairs of arms. resolve instead follows
 * named roads from node to node and joins their corners into one list. Nothing is cached and
 * nothing in the tables is changed, so each call reflects their present contents.
 */
#include "game/level/RoadNetwork.h"

#include <algorithm>
#include <cmath>

namespace bh {

namespace {

// Lengths and directions are taken without height, so a slope does not alter distances along the
// map.
glm::vec3 flat(const glm::vec3& v) { return {v.x, 0.0f, v.z}; }

// The road's corners in the order driven away from `outbound`'s end.
std::vector<glm::vec3> cornersAway(const RoadNetwork::Road& r, bool outbound) {
    // A copy, so reversing it leaves the network's own corner list alone.
    std::vector<glm::vec3> c = r.corners;
    if (!outbound) std::reverse(c.begin(), c.end());
    return c;
}

// The point `s` m from the first corner along the first leg of `corners`, its height on the leg.
glm::vec3 alongFirstLeg(const std::vector<glm::vec3>& corners, float s) {
    // Needs at least two corners. The distance is horizontal but the share is applied to the whole
    // leg: 10 m along a leg of (30, 3, 40) is a fifth of its 50 m, giving (6, 0.6, 8). The share
    // stops at 1, so the point never passes the second corner, and a leg without horizontal length
    // gives the first.
    const glm::vec3 leg = corners[1] - corners[0];
    const float len = glm::length(flat(leg));
    return corners[0] + leg * (len > 0.0f ? std::min(s / len, 1.0f) : 0.0f);
}

}  // namespace

// Names must match exactly. With duplicates the first wins, and -1 means there is none.
int RoadNetwork::findNode(const std::string& name) const {
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].name == name) return static_cast<int>(i);
    return -1;
}

int RoadNetwork::findRoad(const std::string& name) const {
    for (std::size_t i = 0; i < roads.size(); ++i)
        if (roads[i].name == name) return static_cast<int>(i);
    return -1;
}

// Both directions point away from the node, so arms at a right angle bend by 90 degrees and take
// radius * tan(45), 40 m at the default radius. Arms 120 degrees apart take about 23 m, and the
// reach grows steeply as they fold together. The clamp keeps rounding from pushing the dot product
// past 1, where acos gives NaN.
float RoadNetwork::turnReach(const Arm& a, const Arm& b) const {
    const float angle = std::acos(std::clamp(glm::dot(a.direction, b.direction), -1.0f, 1.0f));
    // The turn between two arms bends by pi - angle; straight on (angle pi) takes nothing.
    const float bend = 3.14159265f - angle;
    return bend < 0.01f ? 0.0f : radius * std::tan(bend / 2.0f);
}

// Works in two passes, because a stop line depends on the directions of all the other arms.
std::vector<RoadNetwork::Arm> RoadNetwork::armsAt(int node) const {
    std::vector<Arm> arms;
    for (std::size_t i = 0; i < roads.size(); ++i) {
        const Road& r = roads[i];
        // Both ends are tested, so a road that starts and ends at this node yields two arms.
        for (const bool outbound : {true, false}) {
            if ((outbound ? r.from : r.to) != node) continue;
            const std::vector<glm::vec3> c = cornersAway(r, outbound);
            Arm a;
            a.road = static_cast<int>(i);
            a.outbound = outbound;
            const glm::vec3 d = flat(c[1] - c[0]);
            // Coinciding corners have no direction, and normalizing them would give NaN, so +z
            // stands in.
            a.direction = glm::length(d) > 0.0f ? glm::normalize(d) : glm::vec3(0, 0, 1);
            arms.push_back(a);
        }
    }
    // Stop lines just short of the widest turn any arm's traffic can make here.
    for (Arm& a : arms) {
        // Half the width is the least reach at a junction. At a right-angled crossroads with 10 m
        // roads and a 40 m radius the turns win, and the line stands 41 m out.
        float reach = roads[static_cast<std::size_t>(a.road)].width / 2.0f;
        for (const Arm& b : arms)
            if (&a != &b) reach = std::max(reach, turnReach(a, b));
        // Where only one or two arms meet there is no junction to keep clear, so the stop distance
        // is just 1 m.
        if (arms.size() < 3) reach = 0.0f;
        a.stopDistance = reach + 1.0f;
        const Road& r = roads[static_cast<std::size_t>(a.road)];
        const std::vector<glm::vec3> c = cornersAway(r, a.outbound);
        // Traffic coming in drives on the right of its own way in, the left of ours out.
        const glm::vec3 left{-a.direction.z, 0.0f, a.direction.x};
        // A quarter of the width is the middle of the incoming half, 2.5 m on a 10 m road. On a
        // first leg shorter than stopDistance the line stands at the second corner, though
        // stopDistance keeps its full value.
        a.stopLine = alongFirstLeg(c, a.stopDistance) + left * (r.width / 4.0f);
    }
    return arms;
}

// On failure error is set and the corners gathered so far stay in the result, so callers must look
// at error before using them. firstReversed decides only for a single road; with more, the shared
// node does.
RoadNetwork::Route RoadNetwork::resolve(const std::vector<std::string>& roadNames, bool firstReversed) const {
    Route out;
    if (roadNames.empty()) {
        out.error = "a route needs at least one road";
        return out;
    }
    int at = -1;  // the node the route has reached
    for (std::size_t i = 0; i < roadNames.size(); ++i) {
        const std::string where = "roads[" + std::to_string(i) + "] \"" + roadNames[i] + "\"";
        const int ri = findRoad(roadNames[i]);
        if (ri < 0) {
            out.error = where + ": no road of that name on the map";
            return out;
        }
        const Road& r = roads[static_cast<std::size_t>(ri)];
        bool outbound = !firstReversed;
        if (i == 0 && roadNames.size() > 1) {
            // The first road runs towards the node it shares with the second.
            const int next = findRoad(roadNames[1]);
            // An unknown or unconnected second road is not reported here; the next pass of the
            // loop does that under the second road's own name.
            if (next >= 0) {
                const Road& n = roads[static_cast<std::size_t>(next)];
                if (r.to == n.from || r.to == n.to) outbound = true;
                else if (r.from == n.from || r.from == n.to) outbound = false;
            }
        } else if (i > 0) {
            // If both ends of a road are at this node, it is driven from its first.
            if (r.from == at) outbound = true;
            else if (r.to == at) outbound = false;
            else {
                out.error = where + ": does not start or end at node \"" + nodes[static_cast<std::size_t>(at)].name +
                            "\", where " + "roads[" + std::to_string(i - 1) + "] \"" + roadNames[i - 1] + "\" ends";
                return out;
            }
            // out holds the first road's values, so every road on the route must equal it exactly.
            if (r.width != out.width || r.lanes != out.lanes) {
                out.error = where + ": its width or lanes differ from the road before it";
                return out;
            }
        }
        if (i == 0) {
            out.width = r.width;
            out.lanes = r.lanes;
            // The start node goes in once and each road then adds its far end, so three roads give
            // four nodes.
            out.nodes.push_back(outbound ? r.from : r.to);
        }
        const std::vector<glm::vec3> c = cornersAway(r, outbound);
        // The shared node is already the last corner.
        out.corners.insert(out.corners.end(), c.begin() + (i == 0 ? 0 : 1), c.end());
        at = outbound ? r.to : r.from;
        out.nodes.push_back(at);
    }
    return out;
}

std::vector<std::vector<glm::vec3>> RoadNetwork::turnsAt(int node) const {
    std::vector<std::vector<glm::vec3>> out;
    const std::vector<Arm> arms = armsAt(node);
    // Taking j after i visits each pair once. A right-angled crossroads has six pairs; the two
    // straight ones are skipped, which leaves four turns.
    for (std::size_t i = 0; i < arms.size(); ++i)
        for (std::size_t j = i + 1; j < arms.size(); ++j) {
            const float reach = turnReach(arms[i], arms[j]);
            if (reach <= 0.0f) continue;
            const Road& a = roads[static_cast<std::size_t>(arms[i].road)];
            const Road& b = roads[static_cast<std::size_t>(arms[j].road)];
            // Half a metre beyond the reach leaves each leg slightly longer than the curve takes,
            // unless the arm's first leg is too short for it. The node's own position is the
            // middle corner, to be rounded.
            const glm::vec3 p = alongFirstLeg(cornersAway(a, arms[i].outbound), reach + 0.5f);
            const glm::vec3 q = alongFirstLeg(cornersAway(b, arms[j].outbound), reach + 0.5f);
            out.push_back({p, nodes[static_cast<std::size_t>(node)].position, q});
        }
    return out;
}

}  // namespace bh
