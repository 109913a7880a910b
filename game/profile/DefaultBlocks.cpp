/*
 * Fills the profile with starting values, one guarded group of keys at a time. A block first asks
 * due() about its guard, writes its values directly or through paint() and stockParts(), and then
 * closes the guard with kDone. The blocks share nothing but the store and never look at what a key
 * already holds, so a block that runs overwrites earlier values.
 */
#include "game/profile/DefaultBlocks.h"

#include "game/profile/ProfileKeys.h"
#include "platform/store/KeyValueStore.h"

namespace bh::profile {

namespace {

constexpr float kFullTank = 100.0f;

// Any number other than 5 counts as not yet run, so changing a guard to something else makes its
// block write its values again.
bool due(const KeyValueStore& store, std::string_view guard) { return store.getInt(guard) != kDone; }

// The fitted colour and the purchase go to separate keys: paint(s, 6, 3) sets "Truck6Color" to 3
// and "Truck6Color3" to 5.
void paint(KeyValueStore& s, int n, int colour) {
    s.setInt(truckColor(n), colour);
    s.setInt(truckColorBought(n, colour), kDone);
}

// The stock wheel and rim fitted and bought, no grill and no hood.
void stockParts(KeyValueStore& s, int n) {
    s.setInt(truckWheel(n), 0);
    s.setInt(truckRim(n), 0);
    s.setInt(truckGrill(n), kNone);
    s.setInt(truckHood(n), kNone);
    s.setInt(truckWheelBought(n, 0), kDone);
    s.setInt(truckRimBought(n, 0), kDone);
}

}  // namespace

bool runDefaultBlockA(KeyValueStore& s) {
    if (!due(s, GameUpdate)) return false;
    // Both paints first, then each truck's parts.
    paint(s, 6, 3);
    paint(s, 7, 8);
    for (int n : {6, 7}) {
        stockParts(s, n);
        s.setFloat(truckFuel(n), kFullTank);
    }
    s.setInt(GameUpdate, kDone);
    return true;
}

bool runDefaultBlockB(KeyValueStore& s) {
    if (!due(s, isWorld3)) return false;
    s.setInt(gameLevels3, 1);
    s.setInt(isWorld3, kDone);
    return true;
}

bool runDefaultBlockC(KeyValueStore& s) {
    if (!due(s, isGameSetting)) return false;
    // Graphics and resolution are stored one above their list entry, so 2 is the entry at index 1.
    s.setInt(gameGraphic, 2);
    s.setInt(gameController, 0);
    s.setInt(gameLevels, 1);
    s.setInt(gameLevels2, 1);
    // The switch is inverted: 0 leaves the camera's post-processing on.
    s.setInt(isEffectEnable, 0);
    s.setInt(showHands, 0);
    s.setInt(gameResolution, 2);
    s.setInt(isGameSetting, kDone);
    return true;
}

bool runDefaultBlockD(KeyValueStore& s) {
    if (!due(s, TruckFuel)) return false;
    for (int n = 0; n <= 4; ++n) s.setFloat(truckFuel(n), kFullTank);
    s.setFloat(gameSensitivity, 0.45f);
    s.setInt(TruckFuel, kDone);
    return true;
}

bool runDefaultBlockE(KeyValueStore& s) {
    if (!due(s, FirstRun)) return false;
    // Truck 0 is the one truck marked as owned here; trucks 1 to 4 get a paint below but no
    // ownership.
    s.setInt(truck(0), kOwned);
    s.setInt(PlayerMoney, 5000);
    s.setInt(CurrentTruckID, 0);
    constexpr int kPaint[] = {4, 3, 1, 4, 1};  // trucks 0 to 4
    for (int n = 0; n < 5; ++n) paint(s, n, kPaint[n]);
    s.setInt(trailersUnlocked, 0);
    s.setInt(FirstRun, kDone);
    return true;
}

bool runDefaultBlockF(KeyValueStore& s) {
    if (!due(s, FirstRun2)) return false;
    paint(s, 5, 3);
    stockParts(s, 5);
    s.setFloat(truckFuel(5), kFullTank);
    s.setInt(FirstRun2, kDone);
    return true;
}

bool runDefaultBlockG(KeyValueStore& s) {
    if (!due(s, TruckCustomize)) return false;
    for (int n = 0; n <= 4; ++n) stockParts(s, n);
    s.setInt(TruckCustomize, kDone);
    return true;
}

void runMenuDefaultBlocks(KeyValueStore& s) {
    runDefaultBlockB(s);
    runDefaultBlockC(s);
    runDefaultBlockD(s);
}

void runGarageDefaultBlocks(KeyValueStore& s) {
    runDefaultBlockE(s);
    runDefaultBlockF(s);
    runDefaultBlockG(s);
}

}  // namespace bh::profile
