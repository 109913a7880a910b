#pragma once
// Every sound the game plays, made by CueSynth (no sound files to ship) and registered with the
// audio layer under its name when the game starts (registerGameCues).

#include <string_view>

namespace bh {

enum class Cue {
    Engine,         // loop; its pitch follows the rpm (1 = idle)
    Horn,           // loop while the horn is held
    Click,          // button
    Toggle,         // switch flipped
    Purchase,       // something bought
    MoneyPaid,      // coins handed over (tolls, fuel)
    Reward,         // job paid, level done
    GearShift,
    TrailerCouple,
    WarningBeep,
    Wiper,          // one sweep
    Rain,           // loop
    Thunder,
    TrainHorn,
    Hammering,      // works at a loading bay
    MetalClank,
    Destination,    // the spoken "destination reached"
    Count
};

// The clip name of a cue: "engine", "horn", "click", "toggle", "purchase", "moneyPaid",
// "reward", "gearShift", "trailerCouple", "warningBeep", "wiper", "rain", "thunder",
// "trainHorn", "hammering", "metalClank", "destination".
std::string_view cueName(Cue cue);
bool cueLoops(Cue cue);

}  // namespace bh
