// Where the profile and settings go, for each way the environment can be set up.

#include "platform/store/ProfileLocation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace bh {
namespace {

// Sets (or unsets, with nullopt) an environment variable for the scope, then puts it back.
class ScopedEnv {
public:
    // Keeps the old value first, then applies the new one, so a test can force a variable to be
    // absent as well as set.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // The value is copied into a string because setenv may invalidate the pointer getenv
        // returned. A variable that was set but empty is saved as "", which is not the same as
        // nullopt for one that was unset.
        if (const char* old = std::getenv(name)) saved_ = old;
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (saved_) {
            ::setenv(name_, saved_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // A copy would put the old value back a second time, at the end of some other scope.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the tests here pass string
    // literals.
    const char* name_;
    std::optional<std::string> saved_;
};

struct LocationCase {
    const char* name;
    // nullopt removes the variable and "" sets it to nothing; the table expects the same fallback
    // under HOME for both.
    std::optional<std::string> xdgData;
    std::optional<std::string> xdgConfig;
    const char* profile;
    const char* settings;
};

// A relative value such as "data" counts as not set, and OnlyDataSet shows that each variable
// falls back on its own.
const LocationCase kCases[] = {
    {"XdgSet", "/xdg/data", "/xdg/config", "/xdg/data/backhaul/profile.db",
     "/xdg/config/backhaul/settings.json"},
    {"XdgSetWithTrailingSlash", "/xdg/data/", "/xdg/config/", "/xdg/data/backhaul/profile.db",
     "/xdg/config/backhaul/settings.json"},
    {"XdgUnset", std::nullopt, std::nullopt, "/home/driver/.local/share/backhaul/profile.db",
     "/home/driver/.config/backhaul/settings.json"},
    {"XdgEmpty", "", "", "/home/driver/.local/share/backhaul/profile.db",
     "/home/driver/.config/backhaul/settings.json"},
    {"XdgRelative", "data", "./config", "/home/driver/.local/share/backhaul/profile.db",
     "/home/driver/.config/backhaul/settings.json"},
    {"OnlyDataSet", "/xdg/data", std::nullopt, "/xdg/data/backhaul/profile.db",
     "/home/driver/.config/backhaul/settings.json"},
};

class DefaultPaths : public ::testing::TestWithParam<LocationCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, DefaultPaths, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_P(DefaultPaths, FollowTheXdgConventions) {
    const LocationCase& c = GetParam();
    // The three guards must live until both expectations have run, since the paths are worked out
    // from the environment.
    ScopedEnv home("HOME", "/home/driver");
    ScopedEnv data("XDG_DATA_HOME", c.xdgData);
    ScopedEnv config("XDG_CONFIG_HOME", c.xdgConfig);
    // Paths compare element by element, so a doubled separator left by "/xdg/data/" would not fail
    // here.
    EXPECT_EQ(defaultProfilePath(), std::filesystem::path(c.profile));
    EXPECT_EQ(defaultSettingsPath(), std::filesystem::path(c.settings));
}

TEST(DefaultPathsWithoutHome, StillGiveAnAbsolutePath) {
    ScopedEnv home("HOME", std::nullopt);
    ScopedEnv data("XDG_DATA_HOME", std::nullopt);
    ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
    // Without HOME the exact place is left open; only an absolute path and the expected last names
    // are required.
    EXPECT_TRUE(defaultProfilePath().is_absolute()) << defaultProfilePath();
    EXPECT_EQ(defaultProfilePath().filename(), "profile.db");
    EXPECT_TRUE(defaultSettingsPath().is_absolute()) << defaultSettingsPath();
    EXPECT_EQ(defaultSettingsPath().parent_path().filename(), "backhaul");
}

}  // namespace
}  // namespace bh
