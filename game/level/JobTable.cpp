/*
 * Turns the build list's levels into a Markdown table of jobs. The reader takes the candidates
 * from the level catalog, parses each level in full, and fills a row with its values, its
 * trailer's kind and a phrase of features. The climbs and descents in that phrase come from the
 * height differences of the road's pieces up to the target bay. Rows are sorted before they are
 * returned, and the Markdown writer prints them in the order it gets them. No state is kept
 * between calls.
 */
#include "game/level/JobTable.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <regex>
#include <sstream>

#include "game/level/LevelCatalog.h"
#include "game/level/LevelDocument.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentReader.h"

namespace bh {

namespace {

// A grade below this is gentle enough not to name.
constexpr float kNamedGrade = 3.0f;  // %

// Grades of the road's pieces before the target bay, in per cent (uphill positive).
std::vector<float> gradesToTarget(const LevelDocument& level) {
    // A bay without a distance along the road counts as standing at the road's end.
    const float end = level.targetBay.pose.along.value_or(level.road.length());
    std::vector<float> grades;
    for (const LevelRoad::Piece& p : level.road.pieces()) {
        // A piece that starts before the bay counts whole, even if it runs on past it. Pieces
        // without length are dropped because the grade divides by the length.
        if (p.start >= end || p.length <= 0.0f) continue;
        // Rise over length: 6 m up in an 80 m piece gives 7.5, and 6 m down gives -7.5.
        grades.push_back((p.to.y - p.from.y) / p.length * 100.0f);
    }
    return grades;
}

// Rounds to tenths first, then drops the decimal when it is zero: 7.46 prints as "7.5 %", 8.02 as
// "8 %".
std::string percent(float v) {
    const float tenths = std::round(v * 10.0f) / 10.0f;
    std::ostringstream s;
    if (tenths == std::floor(tenths)) s << static_cast<int>(tenths);
    else s << std::fixed << std::setprecision(1) << tenths;
    return s.str() + " %";
}

std::string kilometres(float metres) {
    std::ostringstream s;
    s << std::fixed << std::setprecision(1) << metres / 1000.0f << " km";
    return s.str();
}

std::string dollars(int amount) {
    std::string digits = std::to_string(std::abs(amount));
    // Walks from the right in steps of three, so earlier insertions don't shift the later
    // positions: "1234567" becomes "1234,567", then "1,234,567". Stopping above 0 keeps a comma
    // from leading "500".
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ",");
    return (amount < 0 ? "-$" : "$") + digits;
}

// "kind=reefer len=13.6 ..." in the trailer template's look words; empty when not there.
std::string trailerKind(const ContentLibrary& content, int trailer) {
    // The kind is optional in a row, so an exception while reading the template yields an empty
    // kind instead of ending the whole table.
    try {
        const std::string text = content.readText("templates/trailers/Trailer" + std::to_string(trailer) + ".json");
        std::smatch m;
        if (std::regex_search(text, m, std::regex("kind=([a-z]+)"))) return m[1];
    } catch (const std::exception&) {
    }
    return "";
}

}  // namespace

float JobTable::steepestClimb(const LevelDocument& level) {
    // Starting from 0 means a road that only descends, or has no pieces, reports 0 and not a
    // negative climb.
    float most = 0.0f;
    for (float g : gradesToTarget(level)) most = std::max(most, g);
    return most;
}

float JobTable::steepestDescent(const LevelDocument& level) {
    float most = 0.0f;
    // Negating the grade lets the same maximum find the steepest fall, returned as a positive
    // number.
    for (float g : gradesToTarget(level)) most = std::max(most, -g);
    return most;
}

std::string JobTable::features(const LevelDocument& level) {
    std::vector<std::string> f;
    f.push_back(level.pickup ? "pickup" : "delivery");
    if (level.randomJob) f.push_back("the quick job");
    if (level.oversized) f.push_back("oversized load");
    // A storm hides the rain entry, so a level with both flags lists only "storm".
    if (level.storm) f.push_back("storm");
    else if (level.rain) f.push_back("rain");
    // The unrounded grade is compared, so 2.96 stays unnamed although it would print as 3 %.
    if (const float up = steepestClimb(level); up >= kNamedGrade) f.push_back(percent(up) + " climb");
    if (const float down = steepestDescent(level); down >= kNamedGrade) f.push_back(percent(down) + " descent");
    // Roads, tolls and gas stations are named only from two upwards; a single one goes
    // unmentioned.
    if (level.routeRoads.size() > 1) f.push_back(std::to_string(level.routeRoads.size()) + " roads");
    if (level.tolls.size() > 1) f.push_back(std::to_string(level.tolls.size()) + " tolls");
    if (level.gasStations.size() > 1) f.push_back(std::to_string(level.gasStations.size()) + " gas stations");
    if (!level.treesHigh.empty()) f.push_back("high vegetation");
    if (level.tutorial) f.push_back("tutorial");
    std::string out;
    for (const std::string& s : f) out += (out.empty() ? "" : ", ") + s;
    return out;
}

std::vector<JobTable::Row> JobTable::read(const ContentLibrary& content) {
    std::vector<Row> rows;
    const LevelCatalog catalog = LevelCatalog::read(content);
    for (const LevelCatalog::Entry& e : catalog.entries()) {
        // Free roam is skipped before its file is parsed as a level document.
        if (e.openWorld) continue;
        const std::string text = content.readText(e.file);
        const LevelDocument level =
            LevelDocument::read(ContentReader::parse(e.file, text)[LevelDocument::kKind], e.file, content.documentFiles());
        Row r;
        r.world = level.world;
        r.levelnum = level.levelnum;
        r.buildIndex = e.buildIndex;
        r.randomJob = level.randomJob;
        // Same fallback as in the grade calculation, so the printed length and the named grades
        // end at the same point.
        r.length = level.targetBay.pose.along.value_or(level.road.length());
        r.reward = level.reward;
        r.bonus = level.bonus;
        r.trailer = level.trailer;
        r.trailerKind = trailerKind(content, level.trailer);
        r.features = features(level);
        rows.push_back(std::move(r));
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        // With exactly one random job in the pair, a goes first only if b is the random one, which
        // puts random jobs last. Rows equal in world and number keep their build-list order.
        if (a.randomJob != b.randomJob) return b.randomJob;
        if (a.world != b.world) return a.world < b.world;
        return a.levelnum < b.levelnum;
    });
    return rows;
}

std::string JobTable::markdown(const std::vector<Row>& rows) {
    std::ostringstream s;
    s << "| world | job | scene | length | reward | bonus | trailer | features |\n";
    s << "| --- | --- | --- | --- | --- | --- | --- | --- |\n";
    for (const Row& r : rows) {
        // The random job shows "quick" in place of a number.
        s << "| " << r.world << " | " << (r.randomJob ? std::string("quick") : std::to_string(r.levelnum)) << " | "
          << r.buildIndex << " | " << kilometres(r.length) << " | " << dollars(r.reward) << " | " << dollars(r.bonus) << " | "
          << r.trailer << (r.trailerKind.empty() ? "" : " " + r.trailerKind) << " | " << r.features << " |\n";
    }
    return s.str();
}

}  // namespace bh
