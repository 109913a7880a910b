#pragma once
// Where the profile and the settings live, following the XDG base directory conventions:
// progress is data ($XDG_DATA_HOME), settings are configuration ($XDG_CONFIG_HOME).

#include <filesystem>

namespace bh {

// $XDG_DATA_HOME/backhaul/profile.db, or ~/.local/share/backhaul/profile.db when XDG_DATA_HOME is
// unset, empty or not an absolute path.
std::filesystem::path defaultProfilePath();

// $XDG_CONFIG_HOME/backhaul/settings.json, or ~/.config/backhaul/settings.json likewise.
std::filesystem::path defaultSettingsPath();

}  // namespace bh
