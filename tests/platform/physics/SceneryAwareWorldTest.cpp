// The world that skips the sleeping static scenery steps exactly as Bullet's own world does:
// the same scene built in both, bit for bit the same poses, speeds, sleep and island tags after
// every step, while bodies fall, stack, sleep, wake and objects come and go.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include "platform/physics/SceneryAwareWorld.h"

namespace bh {
namespace {

// One complete Bullet world with the scene in it. Objects are known by their place in `objects`,
// which must mean the same in both rigs, so places are never reused or closed up.
struct Rig {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btGhostPairCallback ghosts;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
    btBoxShape ground{btVector3(50.0f, 0.5f, 50.0f)};
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    explicit Rig(bool sceneryAware) {
        // The kind of world is the one difference between two rigs; everything else is built
        // alike, so a mismatch comes from the world.
        world = sceneryAware ? std::make_unique<SceneryAwareWorld>(&dispatcher, &broadphase, &solver, &config)
                             : std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, &solver, &config);
        // Bullet then refreshes the bounding boxes of active objects only, which leaves sleeping
        // scenery out of that pass.
        world->setForceUpdateAllAabbs(false);
        // A pair-caching ghost object learns of its overlaps through this callback, so it must be
        // in place before the sensor is added.
        broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghosts);
    }
    ~Rig() {
        // The world holds plain pointers, and `objects` is destroyed before it, so everything
        // still present is taken out first. Places emptied by `remove` are skipped.
        for (auto& o : objects)
            if (o) world->removeCollisionObject(o.get());
    }
    btCollisionObject& scenery(const btVector3& at, btCollisionShape& shape) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(&shape);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
        o->forceActivationState(ISLAND_SLEEPING);
        world->addCollisionObject(o.get());
        objects.push_back(std::move(o));
        return *objects.back();
    }
    // A mass of zero makes a kinematic body, moved by code alone. There is no motion state, so the
    // pose is read and written directly on the body.
    btRigidBody& body(const btVector3& at, float mass) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f) box.calculateLocalInertia(mass, inertia);
        auto b = std::make_unique<btRigidBody>(mass, nullptr, &box, inertia);
        b->setWorldTransform(btTransform(btQuaternion(0.1f, 0.2f, 0.0f), at));
        if (mass == 0.0f) {
            b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            // Bullet puts a static body to sleep when it is added, and a zero mass marks the body
            // static. This state is not overwritten by that, so it must be set before the add.
            b->forceActivationState(DISABLE_DEACTIVATION);
        }
        world->addRigidBody(b.get());
        objects.push_back(std::move(b));
        return static_cast<btRigidBody&>(*objects.back());
    }
    void sensor(const btVector3& at) {
        auto g = std::make_unique<btPairCachingGhostObject>();
        g->setCollisionShape(&box);
        g->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        g->setCollisionFlags(g->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        world->addCollisionObject(g.get());
        objects.push_back(std::move(g));
    }
    // The world lets go before the object is freed. The emptied place stays, so later indices
    // still fit; an index may be removed only once.
    void remove(std::size_t i) {
        world->removeCollisionObject(objects[i].get());
        objects[i].reset();
    }

    // Static ground and rows of static blocks, boxes dropped onto both, a kinematic pusher
    // and a sensor.
    void build() {
        // The order of creation fixes the indices that `step` uses: 0 is the ground, 1 to 40 the
        // blocks, 41 to 64 the falling boxes, 65 the pusher and 66 the sensor.
        scenery(btVector3(0, -0.5f, 0), ground);
        for (int i = 0; i < 40; ++i) scenery(btVector3(-10.0f + static_cast<float>(i % 8) * 2.5f, 0.5f,
                                                        -5.0f + static_cast<float>(i / 8) * 2.5f), box);
        for (int i = 0; i < 24; ++i)
            body(btVector3(-9.0f + static_cast<float>(i % 6) * 3.1f, 3.0f + static_cast<float>(i / 6) * 1.7f,
                           -4.0f + static_cast<float>(i % 5) * 2.2f),
                 5.0f + static_cast<float>(i));
        body(btVector3(-14, 0.6f, 0), 0.0f);
        sensor(btVector3(0, 1, 0));
    }
    void step(int n) {
        btRigidBody& pusher = static_cast<btRigidBody&>(*objects[65]);
        btTransform t = pusher.getWorldTransform();
        t.setOrigin(t.getOrigin() + btVector3(0.05f, 0, 0));
        pusher.setWorldTransform(t);
        // Frame time and fixed step are equal, so each call runs one substep and carries no
        // remainder over. The changes below take effect from the next step on.
        world->stepSimulation(0.02f, 1, 0.02f);
        if (n == 120) remove(3);   // a static block
        if (n == 150) remove(50);  // a body
        if (n == 180) scenery(btVector3(3, 0.5f, 8), box);
        // Dropped right above the block added 20 steps earlier, so new scenery has to stop a new
        // body.
        if (n == 200) body(btVector3(3, 4, 8), 3.0f);
        if (n == 330) static_cast<btRigidBody&>(*objects[45]).applyCentralImpulse(btVector3(0, 40, 0));
    }
};

TEST(SceneryAwareWorld, StepsBitForBitAsBulletsOwnWorld) {
    Rig stock(false), aware(true);
    stock.build();
    aware.build();
    int asleep = 0;
    for (int n = 0; n < 400; ++n) {
        stock.step(n);
        aware.step(n);
        ASSERT_EQ(stock.objects.size(), aware.objects.size());
        for (std::size_t i = 0; i < stock.objects.size(); ++i) {
            const btCollisionObject* a = stock.objects[i].get();
            const btCollisionObject* b = aware.objects[i].get();
            if (!a) continue;
            // Exact equality, with no tolerance: a difference in rounding would grow over the
            // following steps.
            ASSERT_TRUE(a->getWorldTransform() == b->getWorldTransform()) << "object " << i << " step " << n;
            ASSERT_EQ(a->getActivationState(), b->getActivationState()) << "object " << i << " step " << n;
            ASSERT_EQ(a->getIslandTag(), b->getIslandTag()) << "object " << i << " step " << n;
            if (const btRigidBody* ra = btRigidBody::upcast(a)) {
                const btRigidBody* rb = btRigidBody::upcast(b);
                ASSERT_TRUE(ra->getLinearVelocity() == rb->getLinearVelocity()) << "object " << i << " step " << n;
                ASSERT_TRUE(ra->getAngularVelocity() == rb->getAngularVelocity()) << "object " << i << " step " << n;
                // Static blocks and the sensor are no rigid bodies and the pusher never sleeps, so
                // only dropped boxes are counted.
                if (n == 300) asleep += a->getActivationState() == ISLAND_SLEEPING;
            }
        }
        // Catches a contact pair that one world keeps and the other lacks, even while the poses
        // still agree.
        ASSERT_EQ(stock.dispatcher.getNumManifolds(), aware.dispatcher.getNumManifolds()) << "step " << n;
    }
    // The run went through bodies falling asleep, so the sleeping paths were compared too.
    EXPECT_GT(asleep, 5);
}

}  // namespace
}  // namespace bh
