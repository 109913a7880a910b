/*
 * Checks that a toll lane takes 500 from the stored balance once per pass of the player's truck.
 * Two tests load a level and move the truck through the lane, so the contacts arise from the
 * moving colliders; the other two call the gate's methods directly and so set the exact order of
 * events. The rule under test is that a charge shuts out further charges until a collider tagged
 * "Player" leaves. Results are read back from the profile store and from the log lines "toll
 * enter" and "toll exit".
 */
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/missions/TollGate.h"
#include "game/profile/ProfileKeys.h"
#include "platform/ui/Text.h"
#include "tests/game/missions/MissionHarness.h"

namespace bh::test {
namespace {

// A toll lane as a level holds it, and a truck of two solid boxes (cab and body, 1 m apart)
// 10 m before it.
constexpr const char* kTollLane = R"({"name": "toll", "objects": [
    {"name": "SFXManager", "components": [{"type": "AudioSource"}, {"type": "SFXManager"}]},
    {"name": "MoneyDeduct", "active": false, "children": [{"name": "Price", "components": [{"type": "Text"}]}]},
    {"name": "TollLane", "transform": {"position": [0, 1, 0]}, "components": [
        {"type": "BoxCollider", "fields": {"size": [4, 3, 2], "isTrigger": true}},
        {"type": "TollGate", "fields": {"sfx": "/SFXManager", "MoneyDeductUI": "/MoneyDeduct",
                                        "price": "/MoneyDeduct/Price"}}]},
    {"name": "Truck", "transform": {"position": [0, 1, -10]},
     "components": [{"type": "RigidBody", "fields": {"isKinematic": true}}],
     "children": [
        {"name": "Cab", "tag": "Player", "transform": {"position": [0, 0, 2]},
         "components": [{"type": "BoxCollider", "fields": {"size": [2, 2, 3]}}]},
        {"name": "Body", "tag": "Player", "transform": {"position": [0, 0, -2]},
         "components": [{"type": "BoxCollider", "fields": {"size": [2, 2, 3]}}]}]}
]})";

// Compares whole lines, so a log line that merely contains the text is not counted.
int logCount(MissionHarness& h, const std::string& line) {
    const auto& lines = h.runtime.log().lines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

struct BalanceCase {
    std::optional<int> before;  // nothing: "PlayerMoney" was never written
    int after;
};

TEST(TollGate, DrivingThroughTakes500WhateverTheBalanceAndShowsIt) {
    const BalanceCase cases[] = {{300, -200}, {500, 0}, {10000, 9500}, {-100, -600}, {std::nullopt, -500}};
    for (const BalanceCase& c : cases) {
        SCOPED_TRACE(c.before ? std::to_string(*c.before) : "absent");
        // A new harness for each case keeps the balance, the log and the play counts of one case
        // out of the next.
        MissionHarness h;
        // With no value written, the charge starts from 0 and ends at -500. No case is refused for
        // lack of money: 300 becomes -200.
        if (c.before) h.store.setInt(profile::PlayerMoney, *c.before);
        ASSERT_EQ(h.load(kTollLane), "");
        h.frame();
        // With the truck at z, the cab covers z+0.5 to z+3.5 and the body z-3.5 to z-0.5, while
        // the lane covers -1 to 1. The body therefore enters at z = -0.5, before the cab leaves at
        // z = 0.5, and must not be charged a second time.
        h.drive(h.object("/Truck"), {0, 1, 10}, 10.0f);

        EXPECT_EQ(h.store.getInt(profile::PlayerMoney), c.after);
        EXPECT_TRUE(h.object("/MoneyDeduct").activeSelf());
        EXPECT_EQ(h.get<Text>("/MoneyDeduct/Price").text(), "- $500");
        EXPECT_EQ(h.backend.countPlays("moneyPaid"), 1);
        EXPECT_EQ(logCount(h, "toll enter"), 1);
        // The cab left while the body was still in the lane: the lane is open again.
        EXPECT_GE(logCount(h, "toll exit"), 1);
        EXPECT_FALSE(h.get<TollGate>("/TollLane").isTollDeducted);
    }
}

TEST(TollGate, BackingOutAndDrivingThroughAgainPaysAgain) {
    MissionHarness h;
    h.store.setInt(profile::PlayerMoney, 2000);
    ASSERT_EQ(h.load(kTollLane), "");
    h.frame();
    GameObject& truck = h.object("/Truck");
    h.drive(truck, {0, 1, 10}, 10.0f);
    // The truck stands wholly beyond the lane at z = 10, so the way back is a new pass with the
    // body entering first: 2000 - 500 - 500 = 1000.
    h.drive(truck, {0, 1, -10}, 10.0f);
    EXPECT_EQ(h.store.getInt(profile::PlayerMoney), 1000);
    EXPECT_EQ(h.backend.countPlays("moneyPaid"), 2);
    EXPECT_EQ(logCount(h, "toll enter"), 2);
}

// What reaches the lane, collider by collider.
struct Touch {
    bool enters;
    const char* collider;  // "cab" and "body" are the truck's, tagged "Player"
    const char* tag;
};

struct SequenceCase {
    const char* what;
    std::vector<Touch> touches;
    // Counts the deductions of 500 and, equally, the "toll enter" lines expected from the whole
    // sequence.
    int charges;
};

// Calls the trigger handlers without any movement, so that orders which are hard to drive can be
// tested. A single "Player" exit reopens the lane even while another of the truck's colliders is
// inside, which is why the second case expects two charges.
TEST(TollGate, OneChargePerPassOfThePlayersColliders) {
    const SequenceCase cases[] = {
        {"two colliders of the truck, one after the other", {{true, "cab", "Player"}, {true, "body", "Player"}}, 1},
        {"one leaves and re-enters while the other is inside",
         {{true, "cab", "Player"}, {true, "body", "Player"}, {false, "cab", "Player"}, {true, "cab", "Player"}},
         2},
        {"both leave, then it comes back",
         {{true, "cab", "Player"}, {false, "cab", "Player"}, {true, "cab", "Player"}},
         2},
        {"traffic and the trailer pay nothing",
         {{true, "car", "AI"}, {true, "trailer", "Trailer"}, {false, "car", "AI"}},
         0},
        {"a leaving traffic car does not reopen the lane",
         {{true, "car", "AI"}, {true, "cab", "Player"}, {false, "car", "AI"}, {true, "body", "Player"}},
         1},
    };
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.what);
        MissionHarness h;
        h.store.setInt(profile::PlayerMoney, 5000);
        auto& toll = h.feature<TollGate>("TollLane", {0, 0, 0}, {4, 3, 2});
        h.frame();
        int exits = 0;
        for (const Touch& t : c.touches) {
            // Each touch gets a new object, even when the name repeats, so a returning cab can't
            // be recognised by its object; the expected counts rest on the tag alone.
            const Contact contact{&h.scene().createObject(t.collider), t.tag};
            if (t.enters) {
                toll.onTriggerEnter(contact);
            } else {
                toll.onTriggerExit(contact);
                // Adds 1 for a "Player" exit and 0 for others, because traffic leaving the lane
                // must not log "toll exit". The std::string makes this a comparison of text, not
                // of pointers.
                exits += std::string(t.tag) == "Player";
            }
        }
        EXPECT_EQ(h.store.getInt(profile::PlayerMoney), 5000 - 500 * c.charges);
        EXPECT_EQ(logCount(h, "toll enter"), c.charges);
        EXPECT_EQ(logCount(h, "toll exit"), exits);
    }
}

// The second charge must start from the 3000 written in between, giving 2500; a balance remembered
// from the first charge would give 0. Both calls deduct with no exit between them, so the limit of
// one charge per pass does not apply to TollMoney itself.
TEST(TollGate, TheChargeIsReadFromTheProfileAtTheMomentOfTheCharge) {
    MissionHarness h;
    h.store.setInt(profile::PlayerMoney, 1000);
    auto& toll = h.feature<TollGate>("TollLane", {0, 0, 0}, {4, 3, 2});
    h.frame();
    toll.TollMoney();
    h.store.setInt(profile::PlayerMoney, 3000);  // a reward paid in between
    toll.TollMoney();
    EXPECT_EQ(h.store.getInt(profile::PlayerMoney), 2500);
    EXPECT_EQ(logCount(h, "toll enter"), 0);  // the log line belongs to the lane, not the charge
}

}  // namespace
}  // namespace bh::test
