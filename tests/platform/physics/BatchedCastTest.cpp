// The batched cast meets static boxes with a slab test of its own instead of Bullet's mesh walk.
// Here it must find what Bullet's own ray test finds on the same boxes, built as Bullet builds a
// static box (a triangle mesh), for a seeded random set of rotated, scaled boxes and rays: misses,
// hits, grazes past an edge or along a face, and starts inside a box.
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <glm/gtc/quaternion.hpp>

#include "tests/platform/physics/PhysicsFixture.h"

namespace bh::test {
namespace {

// Uniform numbers from a fixed-seed engine, the same on every standard library.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : engine_(seed) {}
    float uniform(float lo, float hi) {
        return lo + (hi - lo) * static_cast<float>(static_cast<double>(engine_()) / 4294967296.0);
    }
    int index(int n) { return static_cast<int>(engine_() % static_cast<std::uint32_t>(n)); }
    glm::vec3 inCube(float half) { return {uniform(-half, half), uniform(-half, half), uniform(-half, half)}; }
    glm::vec3 direction() {
        for (;;) {
            const glm::vec3 v = inCube(1.0f);
            const float l = glm::length(v);
            if (l > 0.1f && l <= 1.0f) return v / l;
        }
    }
    glm::quat rotation() {
        for (;;) {
            const glm::vec4 v(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1), uniform(-1, 1));
            const float l = glm::length(v);
            if (l > 0.1f && l <= 1.0f) return glm::normalize(glm::quat(v.w, v.x, v.y, v.z));
        }
    }

private:
    std::mt19937 engine_;
};

// One box as Bullet holds a static box collider: twelve outward-wound triangles in its pose.
struct ReferenceBox {
    ReferenceBox(const glm::vec3& centre, const glm::quat& rotation, const glm::vec3& halfExtents)
        : position(centre), turn(rotation), half(halfExtents) {
        for (int i = 0; i < 8; ++i)
            corners[i] = btVector3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
        const int faces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                                  {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
        for (const auto& f : faces) mesh.addTriangle(corners[f[0]], corners[f[1]], corners[f[2]]);
        shape = std::make_unique<btBvhTriangleMeshShape>(&mesh, true);
        object.setCollisionShape(shape.get());
        object.setWorldTransform(btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w),
                                             btVector3(centre.x, centre.y, centre.z)));
    }
    glm::vec3 toWorld(const glm::vec3& local) const { return position + turn * local; }

    glm::vec3 position;
    glm::quat turn;
    glm::vec3 half;
    btVector3 corners[8];
    btTriangleMesh mesh;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
    btCollisionObject object;
    GameObject* ours = nullptr;
};

struct Expected {
    bool hit = false;
    float distance = 0.0f;
    glm::vec3 normal{0.0f};
    const ReferenceBox* box = nullptr;
    bool tied = false;  // another box is hit within a millimetre of the closest
};

// Bullet's closest hit along the ray over every box.
Expected bulletsAnswer(const std::vector<std::unique_ptr<ReferenceBox>>& boxes, const Ray& ray) {
    const glm::vec3 end = ray.origin + ray.direction * ray.length;
    const btVector3 from(ray.origin.x, ray.origin.y, ray.origin.z);
    const btVector3 to(end.x, end.y, end.z);
    btTransform fromT, toT;
    fromT.setIdentity();
    fromT.setOrigin(from);
    toT.setIdentity();
    toT.setOrigin(to);
    Expected e;
    float second = 0.0f;
    for (const auto& b : boxes) {
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        btCollisionWorld::rayTestSingle(fromT, toT, &b->object, b->shape.get(), b->object.getWorldTransform(), cb);
        if (!cb.hasHit()) continue;
        const float d = cb.m_closestHitFraction * ray.length;
        if (e.hit && d >= e.distance) {
            if (!e.tied || d < second) second = d;
            e.tied = true;
            continue;
        }
        if (e.hit) {
            second = e.distance;
            e.tied = true;
        }
        e.hit = true;
        e.distance = d;
        e.normal = glm::normalize(glm::vec3(cb.m_hitNormalWorld.x(), cb.m_hitNormalWorld.y(), cb.m_hitNormalWorld.z()));
        e.box = b.get();
    }
    e.tied = e.tied && second - e.distance < 1e-3f;
    return e;
}

enum class Kind { Aimed, Wild, Inside, PastAnEdge, JustInsideAnEdge, AlongAFace, Count };
const char* const kKindNames[] = {"aimed at a box", "in any direction", "from inside a box", "just past an edge",
                                  "just inside an edge", "along a face"};

// A ray of the given kind about box `b`.
Ray makeRay(Dice& dice, const ReferenceBox& b, Kind kind) {
    const glm::vec3 h = b.half;
    Ray r;
    r.length = dice.uniform(5.0f, 60.0f);
    switch (kind) {
        case Kind::Aimed: {
            const glm::vec3 target = b.toWorld(dice.inCube(1.0f) * h);
            r.origin = target + dice.direction() * dice.uniform(2.0f, 30.0f) + dice.direction() * glm::length(h);
            r.direction = glm::normalize(target - r.origin);
            r.length = glm::distance(target, r.origin) + dice.uniform(0.5f, 10.0f);
            break;
        }
        case Kind::Wild:
            r.origin = b.position + dice.inCube(25.0f);
            r.direction = dice.direction();
            break;
        case Kind::Inside:
            r.origin = b.toWorld(dice.inCube(0.95f) * h);
            r.direction = dice.direction();
            r.length = dice.uniform(0.2f, 2.5f) * glm::length(h);  // some end inside the box
            break;
        case Kind::PastAnEdge:
        case Kind::JustInsideAnEdge:
        case Kind::AlongAFace: {
            // A face (axis a, side s), and an edge of it along axis c at the far end of axis e.
            const int a = dice.index(3);
            const float s = dice.index(2) ? 1.0f : -1.0f;
            const int e = (a + 1 + dice.index(2)) % 3;
            const int c = 3 - a - e;
            const float side = dice.index(2) ? 1.0f : -1.0f;
            // Clear of Bullet's own edge tolerance (a tenth of a millimetre per metre of face).
            const float margin = 0.01f + 0.002f * glm::length(h);
            glm::vec3 onFace(0.0f);
            onFace[a] = s * h[a];
            onFace[c] = dice.uniform(-0.9f, 0.9f) * h[c];
            glm::vec3 inward(0.0f);
            inward[a] = -s;
            if (kind == Kind::AlongAFace) {
                // Parallel to the face, a little above it: Bullet and the slabs both pass by.
                onFace[e] = dice.uniform(-0.9f, 0.9f) * h[e];
                onFace[a] += s * margin;
                glm::vec3 along(0.0f);
                along[e] = dice.uniform(-1.0f, 1.0f);
                along[c] = dice.uniform(-1.0f, 1.0f);
                if (glm::length(along) < 0.1f) along[e] = 1.0f;
                const glm::vec3 d = glm::normalize(along);
                r.origin = b.toWorld(onFace - d * (glm::length(h) * 3.0f));
                r.direction = b.turn * d;
                break;
            }
            onFace[e] = side * (h[e] + (kind == Kind::PastAnEdge ? margin : -margin));
            // Coming in steeply onto the face plane, never along it.
            glm::vec3 d = inward;
            d[e] += dice.uniform(-0.8f, 0.8f);
            d[c] += dice.uniform(-0.8f, 0.8f);
            d = glm::normalize(d);
            const float before = dice.uniform(1.0f, 20.0f);
            r.origin = b.toWorld(onFace - d * before);
            r.direction = b.turn * d;
            r.length = before + dice.uniform(0.5f, 10.0f);
            break;
        }
        case Kind::Count:
            break;
    }
    return r;
}

// A hit on an edge of the box (two faces within a millimetre) may take either face's normal, as
// long as it faces back along the ray.
bool onEdgeFacing(const ReferenceBox& b, const RaycastHit& hit, const Ray& r) {
    const glm::vec3 local = glm::inverse(b.turn) * (hit.point - b.position);
    int faces = 0;
    bool matches = false;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(std::abs(local[i]) - b.half[i]) > 1e-3f) continue;
        ++faces;
        glm::vec3 axis(0.0f);
        axis[i] = 1.0f;
        matches = matches || std::abs(glm::dot(hit.normal, b.turn * axis)) > 0.9999f;
    }
    return faces >= 2 && matches && glm::dot(hit.normal, r.direction) <= 0.0f;
}

class BatchedCast : public PhysicsFixture {
protected:
    void addBoxes(Dice& dice, int count) {
        for (int i = 0; i < count; ++i) {
            const glm::vec3 at = dice.inCube(40.0f);
            const glm::quat turn = dice.rotation();
            const glm::vec3 size(dice.uniform(0.2f, 8.0f), dice.uniform(0.2f, 8.0f), dice.uniform(0.2f, 8.0f));
            const glm::vec3 scale(dice.uniform(0.3f, 3.0f), dice.uniform(0.3f, 3.0f), dice.uniform(0.3f, 3.0f));
            GameObject& o = scene.createObject("box" + std::to_string(boxes.size()));
            o.transform().setPosition(at);
            o.transform().setRotation(turn);
            o.transform().setLocalScale(scale);
            o.addComponent<BoxCollider>(size);
            boxes.push_back(std::make_unique<ReferenceBox>(at, o.transform().rotation(), size * scale * 0.5f));
            boxes.back()->ours = &o;
        }
    }
    std::vector<std::unique_ptr<ReferenceBox>> boxes;
};

TEST_F(BatchedCast, MeetsRotatedScaledBoxesAsBulletsOwnRayTestDoes) {
    struct Tally {
        int rays = 0, hits = 0;
    };
    Tally tally[static_cast<int>(Kind::Count)];
    for (std::uint32_t seed : {7u, 1234u, 99991u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        for (auto& b : boxes) scene.destroy(*b->ours);
        boxes.clear();
        steps(1);
        Dice dice(seed);
        addBoxes(dice, 30);
        steps(1);

        // Batches of rays about one box each, as a vehicle's wheels come.
        for (const auto& b : boxes) {
            std::vector<Ray> rays;
            std::vector<Kind> kinds;
            for (int k = 0; k < static_cast<int>(Kind::Count); ++k)
                for (int n = 0; n < 6; ++n) {
                    rays.push_back(makeRay(dice, *b, static_cast<Kind>(k)));
                    kinds.push_back(static_cast<Kind>(k));
                }
            std::vector<RaycastHit> hits(rays.size());
            std::unique_ptr<bool[]> found(new bool[rays.size()]());
            const int count = world.raycastAll(rays, hits, std::span<bool>(found.get(), rays.size()));
            int expectedCount = 0;
            for (std::size_t i = 0; i < rays.size(); ++i) {
                const Ray& r = rays[i];
                const Expected e = bulletsAnswer(boxes, r);
                Tally& t = tally[static_cast<int>(kinds[i])];
                ++t.rays;
                t.hits += e.hit;
                expectedCount += e.hit;
                SCOPED_TRACE(std::string(kKindNames[static_cast<int>(kinds[i])]) + ", ray " + std::to_string(i) +
                             " about " + b->ours->name());
                ASSERT_EQ(found[i], e.hit);
                if (!e.hit) continue;
                EXPECT_NEAR(hits[i].distance, e.distance, 1e-3f);
                EXPECT_TRUE(glm::dot(hits[i].normal, e.normal) > 0.9999f || onEdgeFacing(*e.box, hits[i], r))
                    << "ours (" << hits[i].normal.x << ", " << hits[i].normal.y << ", " << hits[i].normal.z
                    << "), Bullet's (" << e.normal.x << ", " << e.normal.y << ", " << e.normal.z << ")";
                EXPECT_LT(glm::distance(hits[i].point, r.origin + r.direction * e.distance), 2e-3f);
                if (!e.tied) {
                    EXPECT_EQ(hits[i].object, e.box->ours);
                }
            }
            EXPECT_EQ(count, expectedCount);
        }
    }
    // The set holds what it claims: hits and misses among the open rays, grazes on both sides of
    // an edge, and starts inside that leave their box.
    const auto share = [&](Kind k) {
        const Tally& t = tally[static_cast<int>(k)];
        return static_cast<float>(t.hits) / static_cast<float>(t.rays);
    };
    EXPECT_GT(share(Kind::Aimed), 0.95f);
    EXPECT_LT(share(Kind::Wild), 0.5f);
    EXPECT_GT(share(Kind::Inside), 0.5f);
    EXPECT_LT(share(Kind::Inside), 1.0f);
    EXPECT_GT(share(Kind::JustInsideAnEdge), 0.95f);
    EXPECT_LT(share(Kind::PastAnEdge), share(Kind::JustInsideAnEdge));
    int total = 0;
    for (const Tally& t : tally) total += t.rays;
    EXPECT_GE(total, 3000);
}

}  // namespace
}  // namespace bh::test
