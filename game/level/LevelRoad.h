#pragma once
// The centreline of a level's road as a content author writes it: corner points joined by
// straights, each inner corner rounded by a circular curve of the road's radius. Pure geometry,
// so the level loader can use it on its loading thread.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace bh {

class LevelRoad {
public:
    // One straight or curve of the rounded centreline.
    struct Piece {
        bool curve = false;
        float start = 0.0f;   // distance from the road's start, m
        float length = 0.0f;  // m
        glm::vec3 from{0.0f};
        glm::vec3 to{0.0f};
        glm::vec3 entry{0.0f, 0.0f, 1.0f};  // unit direction of travel where the piece begins
        // Curves only: centre, radius and the turn in radians (positive turns right).
        glm::vec3 centre{0.0f};
        float radius = 0.0f;
        float turn = 0.0f;
    };

    // Rounds every inner corner of `corners` with `radius`. Returns "" or what is wrong, naming
    // the point by its index ("point 3: ...").
    std::string build(const std::vector<glm::vec3>& corners, float radius);

    float length() const { return length_; }
    const std::vector<Piece>& pieces() const { return pieces_; }
    // The centreline point `distance` m from the start (clamped to the ends).
    glm::vec3 pointAt(float distance) const;
    // Unit direction of travel at `distance`, horizontal.
    glm::vec3 directionAt(float distance) const;
    // Heading in degrees 0..360 about +y (0 faces +z, 90 faces +x) at `distance`.
    float headingAt(float distance) const;
    // Horizontal distance from `p` to the nearest point of the centreline.
    float offsetFrom(const glm::vec3& p) const;
    // The same when it is below `reach`, else `reach` or more; only looks at the pieces near
    // `p`, so a level can check thousands of things against a long road.
    float offsetWithin(const glm::vec3& p, float reach) const;
    // Points along the centreline, no further apart than `step` m (and 3 degrees on curves).
    std::vector<glm::vec3> sample(float step) const;
    // The tightest curve radius, or 0 when the road has no curve.
    float tightestRadius() const;

    // How messages write a number of metres or degrees: one decimal at most ("474.2", "60").
    static std::string number(float v);

    // Right of a direction of travel, horizontal.
    static glm::vec3 rightOf(const glm::vec3& direction) { return {direction.z, 0.0f, -direction.x}; }

private:
    const Piece& pieceAt(float distance) const;
    static float offsetFrom(const Piece& piece, const glm::vec3& p);
    void indexPieces();
    static std::int64_t cellOf(float x, float z);

    std::vector<Piece> pieces_;
    float length_ = 0.0f;
    // Square cells of the ground and the pieces that pass through or near each.
    std::unordered_map<std::int64_t, std::vector<std::uint32_t>> cells_;
};

}  // namespace bh
