/*
 * Brings sensors and solid colliders together, steps the world, and reads which events a
 * `ContactLog` on the objects took down. Each entry holds the kind of event, the step, the other
 * object and its tag, so the tests check how often, when and to whom an event came. Overlaps end
 * in different ways here: by moving apart, by switching an object off, and by turning a trigger
 * back into a solid.
 */
#include "tests/platform/physics/PhysicsFixture.h"

namespace bh::test {
namespace {

using Triggers = PhysicsFixture;

// A mover (kinematic body, or a trigger riding one) slides through a sensor volume.
struct PassCase {
    const char* what;
    bool moverIsTrigger;   // the mover's collider is itself a trigger (a hitch volume)
    bool sensorIsTrigger;  // false: the sensor is a solid static box, which triggers ignore
};

TEST_F(Triggers, EnterOnceStayEveryStepExitOnceToBothObjectsWithTags) {
    const PassCase cases[] = {
        {"body through a sensor", false, true},
        {"trigger on a body through a sensor", true, true},
    };
    for (const PassCase& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& sensor = box("sensor", {0, 0, 0}, {2, 2, 2}, 0.0f, c.sensorIsTrigger);
        sensor.setTag("Sensor");
        auto& sensorLog = sensor.addComponent<ContactLog>();

        GameObject& mover = scene.createObject("mover");
        mover.setTag("Trailer");
        mover.transform().setPosition({-5, 0, 0});
        mover.addComponent<RigidBody>().setKinematic(true);
        // The collider sits on a child while the body and the log sit on the mover. Events must
        // therefore reach the object that has the body, while the sensor is told of the child.
        GameObject& part = scene.createObject("part", &mover);
        part.setTag("Trailer");
        part.addComponent<BoxCollider>(glm::vec3(1.0f)).setTrigger(c.moverIsTrigger);
        auto& moverLog = mover.addComponent<ContactLog>();

        // 0.1 m a step from x = -5 to x = +5, never exactly touching: inside while |x| < 1.5.
        int inside = 0;
        for (int i = 0; i < 100; ++i) {
            // The positions are -4.95, -4.85 and so on, so the mover passes from -1.55 to -1.45
            // and never stands on the limit of 1.5, which is the two half sizes, 1 + 0.5. That
            // makes 30 steps inside.
            mover.transform().setPosition({-5.05f + 0.1f * static_cast<float>(i + 1), 0, 0});
            steps(1);
            inside += std::abs(mover.transform().position().x) < 1.5f;
        }
        for (ContactLog* log : {&sensorLog, &moverLog}) {
            EXPECT_EQ(log->count("enter"), 1);
            EXPECT_EQ(log->count("exit"), 1);
            const ContactLog::Entry* enter = log->first("enter");
            const ContactLog::Entry* exit = log->first("exit");
            ASSERT_TRUE(enter && exit);
            // Stay comes in every step from the entering one up to the step before the exit.
            EXPECT_EQ(log->count("stay"), exit->step - enter->step);
            // The line above ties the stays to the logged steps; this one ties them to the
            // geometry, with one step of slack.
            EXPECT_NEAR(log->count("stay"), inside, 1);
        }
        EXPECT_EQ(sensorLog.first("enter")->other, &part);
        EXPECT_EQ(sensorLog.first("enter")->otherTag, "Trailer");
        EXPECT_EQ(moverLog.first("enter")->other, &sensor);
        EXPECT_EQ(moverLog.first("enter")->otherTag, "Sensor");
        scene.destroy(sensor);
        scene.destroy(mover);
        // Lets the world run once without the old pair before the next case builds its own.
        steps(1);
    }
}

TEST_F(Triggers, IgnoreStaticGeometryAndTheirOwnBody) {
    GameObject& wall = box("wall", {0, 0, 0}, {4, 4, 4});
    auto& wallLog = wall.addComponent<ContactLog>();
    GameObject& sensor = box("sensor", {0, 0, 0}, {2, 2, 2}, 0.0f, true);
    auto& sensorLog = sensor.addComponent<ContactLog>();

    GameObject& truck = scene.createObject("truck");
    // Far from the wall and the sensor, so that the hitch can meet only the truck's own box.
    truck.transform().setPosition({20, 0, 0});
    truck.addComponent<RigidBody>().setKinematic(true);
    truck.addComponent<BoxCollider>(glm::vec3(2.0f));
    GameObject& hitch = scene.createObject("hitch", &truck);
    hitch.addComponent<BoxCollider>(glm::vec3(1.0f)).setTrigger(true);
    auto& hitchLog = hitch.addComponent<ContactLog>();
    steps(20);

    EXPECT_TRUE(wallLog.entries.empty());
    EXPECT_TRUE(sensorLog.entries.empty());
    EXPECT_TRUE(hitchLog.entries.empty());  // inside its own truck's box
}

TEST_F(Triggers, ACollidersGoingAwayEndsItsPairsWithOneExit) {
    GameObject& sensor = box("sensor", {0, 0, 0}, {4, 4, 4}, 0.0f, true);
    auto& sensorLog = sensor.addComponent<ContactLog>();
    GameObject& mover = box("mover", {0, 0, 0}, {1, 1, 1});
    // The box was made without a mass and so without a body. It needs one here, because triggers
    // ignore static geometry.
    mover.addComponent<RigidBody>().setKinematic(true);
    steps(5);
    ASSERT_EQ(sensorLog.count("enter"), 1);
    // The mover is switched off while still deep inside the sensor, so the exit cannot come from
    // the two moving apart.
    mover.setActive(false);
    steps(5);
    EXPECT_EQ(sensorLog.count("exit"), 1);
    EXPECT_EQ(sensorLog.first("exit")->other, &mover);
    // Taken after the exit: five more steps must not add a single stay.
    const int stays = sensorLog.count("stay");
    steps(5);
    EXPECT_EQ(sensorLog.count("stay"), stays);
}

TEST_F(Triggers, ASolidBoxMadeATriggerSensesUntilItIsMadeSolidAgain) {
    GameObject& sensor = box("sensor", {0, 0, 0}, {4, 4, 4});
    auto& log = sensor.addComponent<ContactLog>();
    GameObject& mover = box("mover", {0, 0, 0}, {1, 1, 1});
    mover.addComponent<RigidBody>().setKinematic(true);
    steps(5);
    EXPECT_EQ(log.count("enter"), 0);
    sensor.getComponent<BoxCollider>()->setTrigger(true);
    steps(5);
    EXPECT_EQ(log.count("enter"), 1);
    // Five steps could give about five stays; the lower bound leaves room for when the change
    // takes hold.
    EXPECT_GE(log.count("stay"), 3);
    sensor.getComponent<BoxCollider>()->setTrigger(false);
    // Gives the change back to solid time to take hold before the stays are counted.
    steps(2);
    const int stays = log.count("stay");
    steps(5);
    EXPECT_EQ(log.count("stay"), stays);
    EXPECT_EQ(log.count("enter"), 1);
}

TEST_F(Triggers, ADynamicBodyFallingThroughASensorOntoTheGround) {
    box("ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& sensor = box("sensor", {0, 3, 0}, {4, 1, 4}, 0.0f, true);
    auto& log = sensor.addComponent<ContactLog>();
    GameObject& crate = box("crate", {0, 6, 0}, {1, 1, 1}, 50.0f);
    crate.setTag("Crate");
    auto& crateLog = crate.addComponent<ContactLog>();
    // Three seconds. The fall takes about 1.06 s, and the crate overlaps the sensor while its
    // centre is between y = 4 and y = 2, so it has long left it and come to rest.
    steps(150);

    EXPECT_EQ(log.count("enter"), 1);
    EXPECT_EQ(log.count("exit"), 1);
    EXPECT_EQ(log.first("enter")->otherTag, "Crate");
    // It lands once, with about its momentum at impact: 50 kg from 5.5 m is about 519 N·s.
    EXPECT_EQ(crateLog.count("collision"), 1);
    const float impulse = glm::length(crateLog.first("collision")->impulse);
    // The bound is 60 percent of the momentum at impact, about 312 N·s, as the landing need not
    // pass all of it on in the logged contact.
    EXPECT_GT(impulse, 0.6f * 50.0f * std::sqrt(2.0f * 9.81f * 5.5f));
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
}

}  // namespace
}  // namespace bh::test
