/*
 * Builds one Settings object from two JSON files, the defaults first and the user's file second,
 * so a usable value in the second replaces the first's and an unusable one leaves it standing. A
 * table pairs each dotted path with a reader that checks a value and stores it. A recursive walk
 * over the parsed document turns each entry into such a path and looks it up there. Problems never
 * stop the walk: they are gathered per file, joined into one notice and returned beside the
 * settings.
 */
#include "platform/services/Settings.h"

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/content/JsonText.h"
#include "platform/services/WebLinks.h"
#include "platform/store/ProfileLocation.h"

namespace bh {
namespace fs = std::filesystem;

namespace {

using json = nlohmann::json;

// One key of the file: its dotted path and how its value is taken. `read` returns "" when the
// value was taken, else what was wrong with it (and the setting is left as it was).
struct Key {
    // A view, so it must point at text that outlives the table; the string literals in keys() do.
    std::string_view path;
    std::function<std::string(const json&, Settings&)> read;
};

std::string shown(const json& value) { return JsonText::shown(value); }

std::string expected(std::string_view what, const json& got) {
    return "expected " + std::string(what) + ", got " + shown(got);
}

// Stream formatting drops trailing zeros, so a bound of 60.0 reads "60" in a message, where
// std::to_string would give "60.000000".
std::string number(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// `get` returns a reference to the field inside the given Settings, so one checking routine serves
// every flag and the table row only says where the value goes.
template <class Get>
Key boolKey(std::string_view path, Get get) {
    return {path, [get](const json& v, Settings& s) -> std::string {
                if (!v.is_boolean()) return expected("true or false", v);
                get(s) = v.get<bool>();
                return {};
            }};
}

// A number in [min, max], stored as a float.
template <class Get>
Key rangeKey(std::string_view path, double min, double max, std::string_view unit, Get get) {
    // Captured by value because the reader stays in the table long after this call returns. `unit`
    // is itself a view, so it has to be a literal as well.
    return {path, [=](const json& v, Settings& s) -> std::string {
                // With the unit " of seconds" and the bounds 0 and 60 this reads "a number of
                // seconds from 0 to 60".
                const std::string what = "a number" + std::string(unit) + " from " + number(min) + " to " + number(max);
                if (!v.is_number()) return expected(what, v);
                const double d = v.get<double>();
                // Both bounds are allowed: a fill rate of exactly 0 or 1 passes. The finite test
                // is needed because NaN compares false with both bounds and would slip through,
                // and the whole check runs on the double, before narrowing to float.
                if (!std::isfinite(d) || d < min || d > max) return expected(what, v);
                get(s) = static_cast<float>(d);
                return {};
            }};
}

template <class Get>
Key addressKey(std::string_view path, Get get) {
    return {path, [get](const json& v, Settings& s) -> std::string {
                if (!v.is_string()) return expected("an http or https address", v);
                const std::string url = v.get<std::string>();
                // What browsers and servers take for sure; a longer one is a paste gone wrong.
                constexpr std::size_t kLongestAddress = 2048;
                // Counted in bytes, and exactly 2048 still passes. A longer text is turned away
                // before WebLinks looks at it.
                if (url.size() > kLongestAddress)
                    return "an address is at most " + std::to_string(kLongestAddress) + " characters, got " + shown(v);
                if (const std::string why = WebLinks::refusal(url); !why.empty()) return why + ", got " + shown(v);
                get(s) = url;
                return {};
            }};
}

// The table is built on the first call and lives until the program ends, which keeps the pointers
// findKey hands out valid. A row added here makes the key known in both files and also obliges the
// defaults file to hold it, or loading reports it missing.
const std::vector<Key>& keys() {
    static const std::vector<Key> all = {
        {"ads.gameId",
         [](const json& v, Settings& s) -> std::string {
             // The type test has to come first, since get<std::string>() throws on a value that is
             // not a string.
             if (!v.is_string() || v.get<std::string>().empty()) return expected("the game's identifier as a non-empty string", v);
             s.adGameId = v.get<std::string>();
             return {};
         }},
        boolKey("ads.testMode", [](Settings& s) -> bool& { return s.adTestMode; }),
        rangeKey("ads.simulation.fillRate.interstitial", 0.0, 1.0, "",
                 [](Settings& s) -> float& { return s.adSimulation.interstitialFillRate; }),
        rangeKey("ads.simulation.fillRate.banner", 0.0, 1.0, "",
                 [](Settings& s) -> float& { return s.adSimulation.bannerFillRate; }),
        rangeKey("ads.simulation.fillRate.rewarded", 0.0, 1.0, "",
                 [](Settings& s) -> float& { return s.adSimulation.rewardedFillRate; }),
        rangeKey("ads.simulation.loadLatencySeconds", 0.0, 60.0, " of seconds",
                 [](Settings& s) -> float& { return s.adSimulation.loadLatencySeconds; }),
        boolKey("ads.simulation.initFailure", [](Settings& s) -> bool& { return s.adSimulation.initFailure; }),
        boolKey("ads.simulation.showFailure", [](Settings& s) -> bool& { return s.adSimulation.showFailure; }),
        {"ads.simulation.rewardedCompletion",
         [](const json& v, Settings& s) -> std::string {
             const std::string what = R"("completed", "skipped" or "unknown")";
             if (!v.is_string()) return expected(what, v);
             const std::string mode = v.get<std::string>();
             if (mode == "completed") s.adSimulation.rewardedCompletion = AdShowCompletion::Completed;
             else if (mode == "skipped") s.adSimulation.rewardedCompletion = AdShowCompletion::Skipped;
             else if (mode == "unknown") s.adSimulation.rewardedCompletion = AdShowCompletion::Unknown;
             else return expected(what, v);
             return {};
         }},
        rangeKey("ads.simulation.closeCountdownSeconds", 0.0, 60.0, " of seconds",
                 [](Settings& s) -> float& { return s.adSimulation.closeCountdownSeconds; }),
        {"ads.simulation.seed",
         [](const json& v, Settings& s) -> std::string {
             // Tests how the number is stored, not just its value: -1 is refused, and so is 7.0,
             // which is held as floating point though it is whole.
             if (!v.is_number_unsigned()) return expected("a whole number of 0 or more", v);
             s.adSimulation.seed = v.get<std::uint64_t>();
             return {};
         }},
        addressKey("web.storePage", [](Settings& s) -> std::string& { return s.web.storePage; }),
        addressKey("web.webPage", [](Settings& s) -> std::string& { return s.web.webPage; }),
        addressKey("web.socialPage", [](Settings& s) -> std::string& { return s.web.socialPage; }),
    };
    return all;
}

// Null when the path is not a complete key; a group such as "ads" is not found here.
const Key* findKey(std::string_view path) {
    for (const Key& k : keys())
        if (k.path == path) return &k;
    return nullptr;
}

// A path that holds keys below it ("ads", "ads.simulation").
bool isGroup(std::string_view path) {
    // The dot test keeps matches to whole segments: "ads.sim" begins "ads.simulation.seed", but
    // the next character is 'u', so it is no group. The size test comes first so that the index
    // stays in range.
    for (const Key& k : keys())
        if (k.path.size() > path.size() && k.path.starts_with(path) && k.path[path.size()] == '.') return true;
    return false;
}

// What one file's walk shares across its recursion. `settings` is a reference, so accepted values
// land in the caller's object at once, and `seen` only matters for finding keys the defaults file
// lacks.
struct Reading {
    Settings& settings;
    std::vector<std::string> problems;
    std::set<std::string, std::less<>> seen;
    // Entries the reader left out (a key given twice, a number too large), by path.
    std::map<std::string, std::string, std::less<>> skipped;
};

// For {"ads": {"testMode": true}} the first level forms "ads", a group, and the nested call forms
// "ads.testMode", a key whose reader runs.
void walk(const json& object, const std::string& prefix, Reading& r) {
    for (const auto& [name, value] : object.items()) {
        const std::string path = prefix.empty() ? name : prefix + "." + name;
        // Checked before the key lookup, so whatever value the document still holds under this
        // path is not applied.
        if (const auto it = r.skipped.find(path); it != r.skipped.end()) {
            // Neither value of a repeated key counts, and a number too large is none: the default stays.
            if (findKey(path)) r.seen.insert(path);
            r.problems.push_back(JsonText::quote(path) + ": " + it->second);
            // Erased once reported; what remains after the walk is exactly what it did not reach,
            // and applyFile reports that separately.
            r.skipped.erase(it);
        } else if (const Key* k = findKey(path)) {
            // Marked before the value is checked, so a bad value in the defaults file is reported
            // once and not also as missing.
            r.seen.insert(path);
            if (std::string why = k->read(value, r.settings); !why.empty())
                r.problems.push_back(JsonText::quote(path) + ": " + why);
        } else if (isGroup(path)) {
            if (value.is_object()) walk(value, path, r);
            else r.problems.push_back(JsonText::quote(path) + ": " + expected("an object of settings", value));
        } else {
            r.problems.push_back(JsonText::quote(path) + ": not a setting this game knows (a typo?)");
        }
    }
}

// The file's bytes; `missing` when there is no file at all, `error` when it cannot be read.
struct FileText {
    bool missing = false;
    std::string error;
    std::string text;
};

FileText readText(const fs::path& file) {
    FileText out;
    std::error_code ec;
    // The overload taking an error code reports failure through the status instead of throwing.
    const fs::file_status st = fs::status(file, ec);
    if (!fs::exists(st)) {
        out.missing = true;
        return out;
    }
    out.error = JsonText::readFile(file, out.text);
    return out;
}

// Each early return comes before anything is written to `settings`, so a file that is absent,
// unreadable or not a JSON object leaves the values from before intact.
void applyFile(const fs::path& file, bool isDefaults, Settings& settings, std::vector<std::string>& notices) {
    const std::string name = file.string();
    const std::string untouched = isDefaults ? "" : " The file was left as it is.";
    const std::string fallback = isDefaults ? "the values built into the game are used" : "the defaults are used";

    const FileText read = readText(file);
    if (read.missing) {
        // Only a missing defaults file is worth a notice; a player without a settings file of
        // their own is an ordinary case.
        if (isDefaults) notices.push_back("The default settings file " + name + " is missing; " + fallback + ".");
        return;
    }
    if (!read.error.empty()) {
        notices.push_back("The settings file " + name + " could not be read (" + read.error + "); " + fallback + "." +
                          untouched);
        return;
    }
    json root;
    std::vector<JsonText::Skipped> skipped;
    try {
        root = JsonText::parseLenient(read.text, skipped);
    } catch (const JsonText::Error& e) {
        notices.push_back("The settings file " + name + " cannot be used (" + e.what() + "); " + fallback + "." +
                          untouched);
        return;
    }
    if (!root.is_object()) {
        notices.push_back("The settings file " + name + " should hold a JSON object, got " + shown(root) + "; " +
                          fallback + "." + untouched);
        return;
    }

    Reading r{settings, {}, {}, {}};
    // emplace keeps the first problem recorded for a path, so an entry listed twice yields one
    // message.
    for (const JsonText::Skipped& s : skipped) r.skipped.emplace(s.entry, s.problem);
    try {
        walk(root, "", r);
    } catch (const std::exception& e) {
        // Not expected from a parsed document; still one notice, with what was read so far kept.
        r.problems.push_back(JsonText::plain(e));
    }
    // Left out somewhere the walk does not go (inside an array, or below a value that is no group).
    for (const auto& [entry, problem] : r.skipped) r.problems.push_back(JsonText::quote(entry) + ": " + problem);
    // Must follow the walk, which fills `seen`. The user's file is exempt because it need only
    // name the settings it changes.
    if (isDefaults)
        for (const Key& k : keys())
            if (!r.seen.contains(k.path)) r.problems.push_back("\"" + std::string(k.path) + "\": missing");
    if (r.problems.empty()) return;

    std::string notice = "The settings file " + name + " has " +
                         (r.problems.size() == 1 ? std::string("a setting") : std::string("settings")) +
                         " the game cannot use: ";
    // A file of thousands of stray keys still makes one readable line.
    constexpr std::size_t kMostListed = 10;
    for (std::size_t i = 0; i < r.problems.size() && i < kMostListed; ++i) notice += (i ? "; " : "") + r.problems[i];
    // With 13 problems the notice lists ten and ends "; and 3 more".
    if (r.problems.size() > kMostListed) notice += "; and " + std::to_string(r.problems.size() - kMostListed) + " more";
    notice += ". The game uses its " + std::string(isDefaults ? "built-in" : "default") + " values there." + untouched;
    notices.push_back(std::move(notice));
}

}  // namespace

LoadedSettings Settings::load(const fs::path& defaultsFile, const fs::path& userFile) {
    LoadedSettings out;
    // The order gives the user's file the last word. If the defaults set closeCountdownSeconds to
    // 5 and the user's file says 90, the reader refuses 90 as above 60, 5 stays, and a notice says
    // so.
    applyFile(defaultsFile, true, out.settings, out.notices);
    applyFile(userFile, false, out.settings, out.notices);
    return out;
}

LoadedSettings Settings::load(const fs::path& defaultsFile) { return load(defaultsFile, defaultSettingsPath()); }

}  // namespace bh
