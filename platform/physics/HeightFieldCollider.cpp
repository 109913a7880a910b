#include "platform/physics/HeightFieldCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

namespace bh {

namespace {

// Bullet centres a height field on its bounding box; the compound puts the grid's first corner
// back on the object's origin and owns the field.
class CornerHeightField final : public btCompoundShape {
public:
    CornerHeightField(std::unique_ptr<btHeightfieldTerrainShape> field, const btVector3& offset)
        : btCompoundShape(false, 1), field_(std::move(field)) {
        btTransform t;
        t.setIdentity();
        t.setOrigin(offset);
        addChildShape(t, field_.get());
    }

private:
    std::unique_ptr<btHeightfieldTerrainShape> field_;
};

}  // namespace

HeightFieldCollider::HeightFieldCollider() = default;
HeightFieldCollider::~HeightFieldCollider() = default;

void HeightFieldCollider::setHeights(int columns, int rows, float spacing, std::vector<float> heights) {
    columns_ = columns;
    rows_ = rows;
    spacing_ = spacing;
    heights_ = std::move(heights);
    shapeChanged();
}

bool HeightFieldCollider::valid() const {
    return columns_ >= 2 && rows_ >= 2 && spacing_ > 0.0f &&
           heights_.size() == static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
}

namespace {

// The cell of a grid holding (x, z) and where in it (0..1 each way), clamped to the grid.
void gridCell(int columns, int rows, float spacing, float x, float z, int& c, int& r, float& u, float& v) {
    const float gx = std::clamp(x / spacing, 0.0f, static_cast<float>(columns - 1));
    const float gz = std::clamp(z / spacing, 0.0f, static_cast<float>(rows - 1));
    c = std::min(static_cast<int>(gx), columns - 2);
    r = std::min(static_cast<int>(gz), rows - 2);
    u = gx - static_cast<float>(c);
    v = gz - static_cast<float>(r);
}

}  // namespace

void HeightFieldCollider::cellAt(float x, float z, int& c, int& r, float& u, float& v) const {
    gridCell(columns_, rows_, spacing_, x, z, c, r, u, v);
}

float HeightFieldCollider::heightIn(const std::vector<float>& heights, int columns, int rows, float spacing, float x,
                                    float z) {
    if (columns < 2 || rows < 2 || !(spacing > 0.0f) ||
        heights.size() != static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows))
        return 0.0f;
    int c, r;
    float u, v;
    gridCell(columns, rows, spacing, x, z, c, r, u, v);
    auto at = [&](int cc, int rr) { return heights[static_cast<std::size_t>(rr * columns + cc)]; };
    const float h00 = at(c, r), h11 = at(c + 1, r + 1);
    // Split along (c, r)–(c + 1, r + 1).
    if (v >= u) return h00 + (at(c, r + 1) - h00) * v + (h11 - at(c, r + 1)) * u;
    return h00 + (at(c + 1, r) - h00) * u + (h11 - at(c + 1, r)) * v;
}

float HeightFieldCollider::heightAt(float x, float z) const {
    return heightIn(heights_, columns_, rows_, spacing_, x, z);
}

glm::vec3 HeightFieldCollider::normalAt(float x, float z) const {
    if (!valid()) return {0.0f, 1.0f, 0.0f};
    int c, r;
    float u, v;
    cellAt(x, z, c, r, u, v);
    float dx, dz;  // rise per metre along x and z
    if (v >= u) {
        dx = (heightOf(c + 1, r + 1) - heightOf(c, r + 1)) / spacing_;
        dz = (heightOf(c, r + 1) - heightOf(c, r)) / spacing_;
    } else {
        dx = (heightOf(c + 1, r) - heightOf(c, r)) / spacing_;
        dz = (heightOf(c + 1, r + 1) - heightOf(c + 1, r)) / spacing_;
    }
    return glm::normalize(glm::vec3(-dx, 1.0f, -dz));
}

std::unique_ptr<btCollisionShape> HeightFieldCollider::makeShape(const glm::vec3& scale) const {
    if (!valid()) return std::make_unique<btEmptyShape>();
    scaled_.resize(heights_.size());
    float lo = heights_[0] * scale.y, hi = lo;
    for (std::size_t i = 0; i < heights_.size(); ++i) {
        scaled_[i] = heights_[i] * scale.y;
        lo = std::min(lo, scaled_[i]);
        hi = std::max(hi, scaled_[i]);
    }
    if (hi - lo < 0.01f) hi = lo + 0.01f;  // a flat field still needs a box to be found in
    auto field = std::make_unique<btHeightfieldTerrainShape>(columns_, rows_, scaled_.data(), lo, hi, 1, true);
    // Flipped quad edges split each cell along (c, r)–(c + 1, r + 1), as heightAt() does.
    field->setLocalScaling(btVector3(spacing_ * scale.x, 1.0f, spacing_ * scale.z));
    // Rays walk the grid cell by cell instead of testing every triangle under their box.
    field->buildAccelerator();
    const btVector3 offset(static_cast<float>(columns_ - 1) * 0.5f * spacing_ * scale.x, (lo + hi) * 0.5f,
                           static_cast<float>(rows_ - 1) * 0.5f * spacing_ * scale.z);
    return std::make_unique<CornerHeightField>(std::move(field), offset);
}

}  // namespace bh
