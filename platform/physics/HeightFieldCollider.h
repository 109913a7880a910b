#pragma once
// A height field: a regular grid of heights for terrain, as static geometry. The grid's first
// corner is the object's origin; column c, row r stands at (c, height, r) × spacing in the
// object's space. Each cell is split along the diagonal from (c, r) to (c + 1, r + 1), the same
// way for the collider, heightAt() and any mesh drawn from it, so what is drawn is what the
// wheels stand on.

#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/Collider.h"

namespace bh {

class HeightFieldCollider final : public Collider {
public:
    HeightFieldCollider();
    ~HeightFieldCollider() override;

    // `heights` row by row (row r, column c at r × columns + c), in metres; at least 2 × 2.
    void setHeights(int columns, int rows, float spacing, std::vector<float> heights);
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    float spacing() const { return spacing_; }
    const std::vector<float>& heights() const { return heights_; }
    float heightOf(int column, int row) const { return heights_[static_cast<std::size_t>(row * columns_ + column)]; }

    // The surface's height at (x, z) in the object's space, clamped to the grid's edges.
    float heightAt(float x, float z) const;
    // The same for a grid that is not (yet) a collider; `heights` holds columns × rows values.
    static float heightIn(const std::vector<float>& heights, int columns, int rows, float spacing, float x, float z);
    // Unit upward normal of the surface's triangle at (x, z).
    glm::vec3 normalAt(float x, float z) const;

    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;
    static void describe(ComponentType<HeightFieldCollider>& type);

private:
    bool valid() const;
    // The cell holding (x, z) and where in it (0..1 each way).
    void cellAt(float x, float z, int& c, int& r, float& u, float& v) const;

    int columns_ = 0;
    int rows_ = 0;
    float spacing_ = 1.0f;
    std::vector<float> heights_;
    mutable std::vector<float> scaled_;  // what the shape reads in place
};

}  // namespace bh
