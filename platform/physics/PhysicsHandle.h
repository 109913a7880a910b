#pragma once
// What the user pointer of each of our Bullet collision objects says about it.

namespace bh {

class Collider;
class RigidBody;

struct PhysicsHandle {
    Collider* collider = nullptr;  // a static collider or a trigger; null for a body's compound
    RigidBody* body = nullptr;     // the body, or the body a trigger rides on
    bool trigger = false;
    int layer = 0;
    // A static box: the batched wheel rays test it exactly by hand, without Bullet's mesh walk.
    bool box = false;
    float boxHalf[3] = {0.0f, 0.0f, 0.0f};
};

}  // namespace bh
