#pragma once
// The first-run defaults of the profile, in seven blocks. Each block runs only while its guard
// is not 5, writes its values in order and its guard last, so a block cut short by a killed
// process simply runs again on the next launch.
//   A: trucks 6 and 7 (splash start-up)      B: world 3 jobs      C: settings      D: fuel
//   E: starting truck, money and paint      F: truck 5           G: parts of trucks 0 to 4
// B, C and D run when the main menu is created; E, F and G when the garage starts.

namespace bh {
class KeyValueStore;
}

namespace bh::profile {

// Each returns true when it ran (its guard was not yet 5).
bool runDefaultBlockA(KeyValueStore& store);
bool runDefaultBlockB(KeyValueStore& store);
bool runDefaultBlockC(KeyValueStore& store);
bool runDefaultBlockD(KeyValueStore& store);
bool runDefaultBlockE(KeyValueStore& store);
bool runDefaultBlockF(KeyValueStore& store);
bool runDefaultBlockG(KeyValueStore& store);

// The three moments at which the game runs them.
void runMenuDefaultBlocks(KeyValueStore& store);    // B, C, D
void runGarageDefaultBlocks(KeyValueStore& store);  // E, F, G

}  // namespace bh::profile
