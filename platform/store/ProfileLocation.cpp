#include "platform/store/ProfileLocation.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace bh {
namespace fs = std::filesystem;

namespace {

// An XDG variable counts only when it holds an absolute path; the convention says to ignore a
// relative one, which would otherwise scatter profiles over whatever directory the game ran in.
fs::path absoluteFromEnv(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return {};
    fs::path p(value);
    return p.is_absolute() ? p : fs::path();
}

fs::path homeDirectory() {
    if (fs::path home = absoluteFromEnv("HOME"); !home.empty()) return home;
    // HOME can be missing under some launchers and service managers; the password database
    // still knows the account's home.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] == '/')
        return found->pw_dir;
    // Nowhere better to go: the working directory, which at least keeps the profile findable.
    std::error_code ec;
    return fs::current_path(ec);
}

fs::path baseDirectory(const char* variable, const char* fallbackUnderHome) {
    if (fs::path base = absoluteFromEnv(variable); !base.empty()) return base;
    return homeDirectory() / fallbackUnderHome;
}

}  // namespace

fs::path defaultProfilePath() {
    return baseDirectory("XDG_DATA_HOME", ".local/share") / "backhaul" / "profile.db";
}

fs::path defaultSettingsPath() {
    return baseDirectory("XDG_CONFIG_HOME", ".config") / "backhaul" / "settings.json";
}

}  // namespace bh
