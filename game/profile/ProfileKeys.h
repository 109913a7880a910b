#pragma once
// Every key of the player profile, and the one helper that builds the composed keys
// ("Truck" + N + "Color" + C). Keys are case-sensitive and always used with one value type.

#include <string>
#include <string_view>
#include <type_traits>

namespace bh::profile {

// Value conventions shared by many keys.
inline constexpr int kOwned = 2;  // trucks, trailers, garage spaces
inline constexpr int kDone = 5;   // one-shot flags; also "bought" for cosmetic parts
inline constexpr int kNone = -1;  // no grill / no hood fitted

namespace detail {
inline void append(std::string& out, std::string_view word) { out += word; }
inline void append(std::string& out, const char* word) { out += word; }
template <class Int, std::enable_if_t<std::is_integral_v<Int>, int> = 0>
void append(std::string& out, Int number) {
    out += std::to_string(number);  // plain decimal, no leading zeros, '-' when negative
}
}  // namespace detail

// Joins fixed words and whole numbers without separators: key("Truck", 3, "Color", 4) is
// "Truck3Color4", key(0, "Trailer") is "0Trailer".
template <class... Parts>
std::string key(const Parts&... parts) {
    std::string out;
    (detail::append(out, parts), ...);
    return out;
}

// Money and progress.
inline constexpr std::string_view PlayerMoney = "PlayerMoney";
inline constexpr std::string_view gameLevels = "gameLevels";
inline constexpr std::string_view gameLevels2 = "gameLevels2";
inline constexpr std::string_view gameLevels3 = "gameLevels3";

// Trucks, trailers and garage.
inline constexpr std::string_view CurrentTruckID = "CurrentTruckID";
inline constexpr std::string_view trailersUnlocked = "trailersUnlocked";
inline std::string truck(int n) { return key("Truck", n); }
inline std::string truckColor(int n) { return key("Truck", n, "Color"); }
inline std::string truckColorBought(int n, int c) { return key("Truck", n, "Color", c); }
inline std::string truckWheel(int n) { return key("Truck", n, "Wheel"); }
inline std::string truckWheelBought(int n, int w) { return key("Truck", n, "Wheel", w); }
inline std::string truckRim(int n) { return key("Truck", n, "Rim"); }
inline std::string truckRimBought(int n, int r) { return key("Truck", n, "Rim", r); }
inline std::string truckGrill(int n) { return key("Truck", n, "Grill"); }
inline std::string truckGrillBought(int n, int g) { return key("Truck", n, "Grill", g); }
inline std::string truckHood(int n) { return key("Truck", n, "Hood"); }
inline std::string truckHoodBought(int n, int h) { return key("Truck", n, "Hood", h); }
inline std::string truckFuel(int n) { return key("TruckFuel", n); }  // float, litres
inline std::string trailer(int t) { return key("Trailer", t); }
inline std::string trailerSlot(int k) { return key(k, "Trailer"); }
inline std::string garage(int g) { return key("Garage", g); }

// Resuming an interrupted job.
inline constexpr std::string_view checkpoint = "checkpoint";
inline constexpr std::string_view SaveScene = "SaveScene";
inline constexpr std::string_view LastchkX = "LastchkX";
inline constexpr std::string_view LastchkY = "LastchkY";
inline constexpr std::string_view LastchkZ = "LastchkZ";
inline constexpr std::string_view LastchkRotY = "LastchkRotY";
// 1 when a pickup job's cargo was on the trailer at the last save, so a resumed job carries it.
inline constexpr std::string_view checkpointCargo = "checkpointCargo";

// Settings.
inline constexpr std::string_view gameGraphic = "gameGraphic";
inline constexpr std::string_view gameResolution = "gameResolution";
inline constexpr std::string_view gameController = "gameController";
inline constexpr std::string_view gameSensitivity = "gameSensitivity";  // float
inline constexpr std::string_view showHands = "showHands";
inline constexpr std::string_view VegetationDetails = "VegetationDetails";
inline constexpr std::string_view isEffectEnable = "isEffectEnable";
inline constexpr std::string_view isSoundMute = "isSoundMute";

// Menu, ads and one-shot flags.
inline constexpr std::string_view showInterstitial = "showInterstitial";
inline constexpr std::string_view canShowInterstitial = "canShowInterstitial";
inline constexpr std::string_view RateGame = "RateGame";
inline constexpr std::string_view followInstagram = "followInstagram";
inline constexpr std::string_view showTutorial = "showTutorial";

// Guards of the default blocks A to G.
inline constexpr std::string_view GameUpdate = "GameUpdate";
inline constexpr std::string_view isWorld3 = "isWorld3";
inline constexpr std::string_view isGameSetting = "isGameSetting";
inline constexpr std::string_view TruckFuel = "TruckFuel";  // int guard, not the float "TruckFuel" + N
inline constexpr std::string_view FirstRun = "FirstRun";
inline constexpr std::string_view FirstRun2 = "FirstRun2";
inline constexpr std::string_view TruckCustomize = "TruckCustomize";

}  // namespace bh::profile
