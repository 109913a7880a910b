#pragma once
// The game's settings: the ad service's game identifier and test mode, the three web addresses
// and the ad simulation knobs.
//
// The committed defaults (content/settings.json) are read first; the player's own file
// ($XDG_CONFIG_HOME/backhaul/settings.json) then overrides them key by key, in the same layout:
//
//   {"ads": {"testMode": false, "simulation": {"fillRate": {"rewarded": 0.5}}}}
//
// A key that is wrong (a value of the wrong type or out of range, a key nobody knows) keeps
// its default, and the file it is in gets one message that names the file and every such key.
// Settings are only ever read: the player's file is never rewritten.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/AdSimulation.h"
#include "platform/services/WebAddresses.h"

namespace bh {

struct LoadedSettings;

struct Settings {
    std::string adGameId = "0000000";
    bool adTestMode = true;
    WebAddresses web{"https://example.com/store/backhaul", "https://example.com/backhaul",
                     "https://example.com/social/backhaul-games"};
    AdSimulation adSimulation;

    // The defaults, then the user's file. A user file that does not exist is not a problem;
    // a defaults file must exist and set every key.
    static LoadedSettings load(const std::filesystem::path& defaultsFile, const std::filesystem::path& userFile);
    // The user's file at its usual place (defaultSettingsPath()).
    static LoadedSettings load(const std::filesystem::path& defaultsFile);

    friend bool operator==(const Settings&, const Settings&) = default;
};

struct LoadedSettings {
    Settings settings;
    // One plain message per file with something wrong in it; empty when all went well.
    std::vector<std::string> notices;
};

}  // namespace bh
