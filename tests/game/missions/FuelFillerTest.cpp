/*
 * Checks the pump's trigger in two ways, always through the gas-station panel it opens. The first
 * two tests move the spawned truck and let real physics make the contacts. The last one calls the
 * enter and exit handlers itself, so that the order in which single colliders come and go is
 * exact. Stored fuel and money have to be in the profile before start(), because the level reads
 * them as it starts.
 */
#include <map>
#include <string>
#include <vector>

#include "game/missions/FuelFiller.h"
#include "game/profile/ProfileKeys.h"
#include "tests/game/missions/FuelLevel.h"

namespace bh::test {
namespace {

// Puts the truck somewhere and lets the physics report what it touches.
void park(FuelLevel& h, const glm::vec3& at) {
    h.truck().transform().setPosition(at);
    for (int i = 0; i < 3; ++i) h.frame();
}

TEST(FuelFiller, EachVisitToThePumpOpensTheStationPanelAndLeavingClosesIt) {
    FuelLevel h;
    // 62.4 litres are missing; the quote counts 62 whole litres at $40 each, which makes $2480.
    h.store.setFloat(profile::truckFuel(0), 37.6f);
    h.start();
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE(visit);
        park(h, kPumpAt);
        EXPECT_TRUE(h.get<FuelFiller>("/Pump").isFuelFilling);
        EXPECT_TRUE(h.shown("/HUD/GasStation"));
        EXPECT_EQ(h.text("/HUD/GasStation/FuelTankText"), "62L");
        EXPECT_EQ(h.text("/HUD/GasStation/TotalCostText"), "$2480");

        // The pump area reaches from z 53 to 67, so this is well outside it and the second visit
        // has to begin with a new enter.
        park(h, {0.0f, 0.5f, -60.0f});
        EXPECT_FALSE(h.get<FuelFiller>("/Pump").isFuelFilling);
        EXPECT_FALSE(h.shown("/HUD/GasStation"));
    }
}

TEST(FuelFiller, FillingAtThePumpTakesTheQuotedPrice) {
    FuelLevel h;
    h.store.setInt(profile::PlayerMoney, 1000);
    h.store.setFloat(profile::truckFuel(0), 37.6f);
    h.start();
    park(h, kPumpAt);
    ASSERT_TRUE(h.shown("/HUD/GasStation"));
    h.fuel().FillFuel();
    // 1000 - 2480: the fill is not refused when the balance is too small, it takes the balance
    // below zero.
    EXPECT_EQ(h.store.getInt(profile::PlayerMoney), -1480);
    EXPECT_EQ(h.text("/HUD/MoneyDeduct/Price"), "- $2480");
}

// What reaches the pump area, collider by collider, and whether the panel is open after each.
struct Touch {
    bool enters;
    const char* collider;  // "cab" and "body" belong to the truck, tagged "Player"
    const char* tag;
};

struct SequenceCase {
    const char* what;
    std::vector<Touch> touches;
    const char* panel;  // after each touch: 'o' open, '-' closed
};

TEST(FuelFiller, ThePanelStaysOpenWhileAnyPartOfTheTruckIsAtThePump) {
    const SequenceCase cases[] = {
        {"in and out with one collider", {{true, "cab", "Player"}, {false, "cab", "Player"}}, "o-"},
        {"the cab leaves while the body is still in",
         {{true, "cab", "Player"}, {true, "body", "Player"}, {false, "cab", "Player"}, {false, "body", "Player"}},
         "ooo-"},
        {"traffic and the trailer open nothing",
         {{true, "car", "AI"}, {true, "trailer", "Trailer"}, {false, "car", "AI"}},
         "---"},
        {"a leaving traffic car does not close it",
         {{true, "cab", "Player"}, {true, "car", "AI"}, {false, "car", "AI"}}, "ooo"},
    };
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.what);
        FuelLevel h;
        h.start();
        FuelFiller& pump = h.get<FuelFiller>("/Pump");
        std::map<std::string, GameObject*> colliders;
        std::string seen;
        for (const Touch& t : c.touches) {
            // A reference into the map: the object made on the first touch is kept there, so a
            // later exit reports the same collider that entered.
            GameObject*& o = colliders[t.collider];
            if (!o) o = &h.runtime.scene()->createObject(t.collider);
            const Contact contact{o, t.tag};
            if (t.enters) pump.onTriggerEnter(contact);
            else pump.onTriggerExit(contact);
            seen += h.shown("/HUD/GasStation") ? 'o' : '-';
        }
        EXPECT_EQ(seen, c.panel);
    }
}

}  // namespace
}  // namespace bh::test
