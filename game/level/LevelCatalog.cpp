/*
 * Reads the header values of each level in the build list without building the full level
 * document. Each scene file is parsed as JSON, and those with a "level" object become entries in
 * build-list order; the rest are passed over, with a log line if a file could not be read or
 * parsed. Missing or wrongly typed values fall back to defaults, so one bad field does not lose
 * the level.
 */
#include "game/level/LevelCatalog.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/content/ContentLibrary.h"
#include "platform/core/DebugLog.h"

namespace bh {

namespace {

using nlohmann::json;

// The type is checked before get, so a string or a fraction such as 2.5 gives the fallback instead
// of an exception or a cut-off number.
int intOr(const json& level, const char* key, int fallback) {
    const auto it = level.find(key);
    return it != level.end() && it->is_number_integer() ? it->get<int>() : fallback;
}
bool boolOr(const json& level, const char* key, bool fallback) {
    const auto it = level.find(key);
    return it != level.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

}  // namespace

LevelCatalog LevelCatalog::read(const ContentLibrary& content, DebugLog* log) {
    LevelCatalog catalog;
    const std::vector<std::string>& scenes = content.scenes();
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        if (scenes[i].empty()) continue;  // an index kept free
        std::string text;
        try {
            text = content.readText(scenes[i]);
        } catch (const std::exception& e) {
            if (log) log->write(std::string("level list: ") + e.what());
            continue;
        }
        // With exceptions turned off, malformed text comes back as a discarded value, which the
        // next check catches.
        const json doc = json::parse(text, nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) {
            if (log) log->write("level list: " + content.displayName(scenes[i]) + " is not readable JSON");
            continue;
        }
        const auto level = doc.find("level");
        if (level == doc.end() || !level->is_object()) continue;  // a scene file, not a level
        Entry e;
        // The index is the position in the full scene list, so skipped scenes leave gaps: with
        // slot 1 empty, the entries carry 0 and 2.
        e.buildIndex = static_cast<int>(i);
        e.file = scenes[i];
        e.world = intOr(*level, "world", 1);
        e.levelnum = intOr(*level, "levelnum", 1);
        e.reward = intOr(*level, "reward", 0);
        e.bonus = intOr(*level, "bonus", 0);
        e.pickup = boolOr(*level, "pickup", false);
        e.openWorld = boolOr(*level, "openWorld", false);
        e.randomJob = boolOr(*level, "randomJob", false);
        // Overrides any number in the file. The level controller's unlock works from levelnum + 1,
        // which for 0 is only job 1.
        if (e.randomJob) e.levelnum = 0;
        const auto title = level->find("title");
        e.title = title != level->end() && title->is_string() ? title->get<std::string>() : defaultTitle(e.pickup);
        catalog.entries_.push_back(std::move(e));
    }
    return catalog;
}

std::vector<LevelCatalog::Entry> LevelCatalog::jobsOf(int world) const {
    std::vector<Entry> jobs;
    for (const Entry& e : entries_)
        if (e.world == world && !e.openWorld && !e.randomJob) jobs.push_back(e);
    // Sorts copies, leaving the catalog in build order; jobs sharing a number stay in that order
    // too.
    std::stable_sort(jobs.begin(), jobs.end(), [](const Entry& a, const Entry& b) { return a.levelnum < b.levelnum; });
    return jobs;
}

}  // namespace bh
