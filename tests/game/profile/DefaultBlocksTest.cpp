/*
 * Checks the blocks that fill a player's profile with default values, each protected by a guard
 * key that marks it as done. The tests run single blocks, or the startup sequence of block A, menu
 * blocks and garage blocks, against an in-memory store and compare what it then holds. A recording
 * wrapper around that store exposes the order of writes. The guard has to come last: a launch cut
 * short before it leaves the block open to run again, while a finished block must never overwrite
 * the player's progress.
 */
#include <gtest/gtest.h>

#include <map>

#include "game/profile/DefaultBlocks.h"
#include "game/profile/ProfileKeys.h"
#include "platform/store/MemoryStore.h"

namespace bh::profile {
namespace {

// Remembers the order of writes, to check that every guard is written last.
class RecordingStore : public KeyValueStore {
public:
    std::int32_t getInt(std::string_view k) const override { return inner.getInt(k); }
    float getFloat(std::string_view k) const override { return inner.getFloat(k); }
    std::string getString(std::string_view k) const override { return inner.getString(k); }
    bool has(std::string_view k) const override { return inner.has(k); }
    // The key is noted before the write is passed on, and the comma operator guarantees that
    // order. Reads are not recorded, so a block that only looks at its guard leaves the list
    // empty.
    void setInt(std::string_view k, std::int32_t v) override { order.emplace_back(k), inner.setInt(k, v); }
    void setFloat(std::string_view k, float v) override { order.emplace_back(k), inner.setFloat(k, v); }
    void setString(std::string_view k, std::string_view v) override { order.emplace_back(k), inner.setString(k, v); }
    std::vector<StoreEntry> entries() const override { return inner.entries(); }
    MemoryStore inner;
    std::vector<std::string> order;
};

// A sorted map makes two profiles comparable whatever order the store lists its entries in.
std::map<std::string, StoreValue> asMap(const KeyValueStore& s) {
    std::map<std::string, StoreValue> m;
    for (auto& e : s.entries()) m.emplace(e.key, e.value);
    return m;
}

// The profile of a fresh install after the splash, the menu and the garage, written out from
// what a player has then rather than block by block.
std::map<std::string, StoreValue> firstRunProfile() {
    std::map<std::string, StoreValue> m;
    // Indexed by truck number. Truck 7 has paint 8, so the loop expects "Truck7Color" to be 8 and
    // "Truck7Color8" to be marked as bought.
    const int paint[] = {4, 3, 1, 4, 1, 3, 3, 8};
    for (int n = 0; n < 8; ++n) {
        m[truckColor(n)] = paint[n];
        m[truckColorBought(n, paint[n])] = kDone;
        m[truckWheel(n)] = 0;
        m[truckWheelBought(n, 0)] = kDone;
        m[truckRim(n)] = 0;
        m[truckRimBought(n, 0)] = kDone;
        m[truckGrill(n)] = kNone;
        m[truckHood(n)] = kNone;
        m[truckFuel(n)] = 100.0f;
    }
    // All eight trucks have default parts and fuel, but only truck 0 is owned.
    m[truck(0)] = kOwned;
    m[std::string(PlayerMoney)] = 5000;
    m[std::string(CurrentTruckID)] = 0;
    m[std::string(trailersUnlocked)] = 0;
    m[std::string(gameLevels)] = 1;
    m[std::string(gameLevels2)] = 1;
    m[std::string(gameLevels3)] = 1;
    m[std::string(gameGraphic)] = 2;
    m[std::string(gameResolution)] = 2;
    m[std::string(gameController)] = 0;
    m[std::string(gameSensitivity)] = 0.45f;
    m[std::string(showHands)] = 0;
    m[std::string(isEffectEnable)] = 0;
    for (auto guard : {GameUpdate, isWorld3, isGameSetting, TruckFuel, FirstRun, FirstRun2, TruckCustomize})
        m[std::string(guard)] = kDone;
    return m;
}

// Block A comes first, so on a fresh install it runs before any other default exists.
void firstPass(KeyValueStore& s) {
    runDefaultBlockA(s);
    runMenuDefaultBlocks(s);
    runGarageDefaultBlocks(s);
}

TEST(ProfileKeys, BuildsKeysFromWordsAndPlainDecimals) {
    EXPECT_EQ(key("Truck", 3, "Color", 4), "Truck3Color4");
    EXPECT_EQ(trailerSlot(0), "0Trailer");
    EXPECT_EQ(truckGrill(7), "Truck7Grill");
    EXPECT_EQ(truckFuel(10), "TruckFuel10");
    EXPECT_EQ(key("Truck", -1, "Hood"), "Truck-1Hood");
}

TEST(DefaultBlocks, AFreshInstallEndsWithTheFirstRunProfileAndASecondPassChangesNothing) {
    MemoryStore s;
    firstPass(s);
    EXPECT_EQ(asMap(s), firstRunProfile());
    // The checkpoint key is not part of the expected profile, and reading it must not look like a
    // finished block.
    EXPECT_NE(s.getInt(checkpoint), kDone);
    firstPass(s);
    EXPECT_EQ(asMap(s), firstRunProfile());
}

TEST(DefaultBlocks, EachBlockWritesItsGuardLastAndRunsOnlyOnce) {
    using Block = bool (*)(KeyValueStore&);
    const std::pair<Block, std::string_view> blocks[] = {
        {runDefaultBlockA, GameUpdate}, {runDefaultBlockB, isWorld3},  {runDefaultBlockC, isGameSetting},
        {runDefaultBlockD, TruckFuel},  {runDefaultBlockE, FirstRun},  {runDefaultBlockF, FirstRun2},
        {runDefaultBlockG, TruckCustomize},
    };
    // Every block gets its own empty store, which shows that none needs another to have run before
    // it.
    for (auto [block, guard] : blocks) {
        RecordingStore s;
        EXPECT_TRUE(block(s)) << guard;
        ASSERT_FALSE(s.order.empty());
        EXPECT_EQ(s.order.back(), guard);
        // Together with the check on the last entry, this rules out an earlier write of the guard
        // as well.
        EXPECT_EQ(std::count(s.order.begin(), s.order.end(), std::string(guard)), 1);
        // Clears only the list of writes. The stored values stay, so the second call finds the
        // guard set and must write nothing.
        s.order.clear();
        EXPECT_FALSE(block(s)) << guard;
        EXPECT_TRUE(s.order.empty()) << guard;
    }
}

TEST(DefaultBlocks, BlockAWritesInItsListedOrder) {
    RecordingStore s;
    runDefaultBlockA(s);
    // 19 keys: four for paint, seven each for trucks 6 and 7, and the guard.
    const std::vector<std::string> expected = {
        "Truck6Color", "Truck6Color3", "Truck7Color", "Truck7Color8",
        "Truck6Wheel", "Truck6Rim", "Truck6Grill", "Truck6Hood", "Truck6Wheel0", "Truck6Rim0", "TruckFuel6",
        "Truck7Wheel", "Truck7Rim", "Truck7Grill", "Truck7Hood", "Truck7Wheel0", "Truck7Rim0", "TruckFuel7",
        "GameUpdate"};
    EXPECT_EQ(s.order, expected);
    EXPECT_EQ(s.getInt("Truck7Grill"), -1);
    EXPECT_EQ(s.getFloat("TruckFuel7"), 100.0f);
}

TEST(DefaultBlocks, BlockAOnAProfileFromBeforeTrucksSixAndSevenLeavesProgressAlone) {
    MemoryStore s;
    // Leaving out block A gives a profile that has the other defaults but nothing for trucks 6 and
    // 7. The values set below differ from the defaults, so a block that reset them would be
    // noticed.
    runMenuDefaultBlocks(s);
    runGarageDefaultBlocks(s);
    s.setInt(PlayerMoney, -250);
    s.setInt(truck(3), kOwned);
    s.setInt(truckColor(3), 6);
    s.setInt(truckColorBought(3, 6), kDone);
    s.setFloat(truckFuel(3), 2.5f);
    auto before = asMap(s);

    EXPECT_TRUE(runDefaultBlockA(s));
    auto after = asMap(s);
    // at() throws for a missing key, so a removed entry fails the test as well as a changed one.
    for (const auto& [k, v] : before) EXPECT_EQ(after.at(k), v) << k;
    EXPECT_EQ(s.getInt("Truck6Color"), 3);
    EXPECT_EQ(s.getInt("Truck7Color8"), kDone);
    EXPECT_EQ(s.getFloat("TruckFuel6"), 100.0f);
    // The 19 keys that block A writes are all new here; a smaller growth would mean it had written
    // over an existing one.
    EXPECT_EQ(after.size(), before.size() + 19);
}

TEST(DefaultBlocks, TheIntFuelGuardAndTheFloatFuelKeysAreDistinct) {
    MemoryStore s;
    runDefaultBlockD(s);
    EXPECT_EQ(s.getInt(TruckFuel), kDone);
    EXPECT_EQ(s.getFloat(truckFuel(0)), 100.0f);
    // Fuel that has been used up must stay used up: the guard stops block D from filling the tank
    // to 100 again.
    s.setFloat(truckFuel(0), 42.0f);
    EXPECT_EQ(s.getInt(TruckFuel), kDone);
    EXPECT_FALSE(runDefaultBlockD(s));
    EXPECT_EQ(s.getFloat(truckFuel(0)), 42.0f);
}

TEST(DefaultBlocks, ABlockCutShortRunsAgainInFull) {
    MemoryStore s;
    s.setInt(truck(0), kOwned);  // a launch killed after the first write of block E
    // The block decides by its guard alone. Finding truck 0 already owned does not stop it, so the
    // money and the guard still get written.
    EXPECT_TRUE(runDefaultBlockE(s));
    EXPECT_EQ(s.getInt(PlayerMoney), 5000);
    EXPECT_EQ(s.getInt(FirstRun), kDone);
}

}  // namespace
}  // namespace bh::profile
