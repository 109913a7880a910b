#include "BenchContent.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace bh {

using nlohmann::json;

namespace {

const std::filesystem::path kSource = std::filesystem::path(BACKHAUL_SOURCE_DIR) / "content";
const std::filesystem::path kJob = std::filesystem::path("levels") / "W1Job2.json";
// Job 2 as it was on its own flat corridor, before the world map: one road the rewrites can
// lengthen, so the engine's growth with the level is measured on the same job every time.
const std::filesystem::path kFlatJob2 = std::filesystem::path(BACKHAUL_SOURCE_DIR) / "bench" / "level" / "FlatJob2.json";

constexpr double kRowGap = 10.0;         // m between a row and the next one added beside it
constexpr double kRoadLength = 35000.0;  // m, Road35km's road
constexpr double kLeg = 5000.0;          // m, Road35km's legs up and down
constexpr double kLegStep = 600.0;       // m between two legs
constexpr int kObjects30kRows = 26;      // rows added beside each row: the scene then holds 30,000 objects

// Every row of scenery (an entry with "every") with `extra` more rows beside each of its sides,
// each kRowGap further from the road.
void widen(json& level, int extra) {
    for (json& entry : level["scenery"]) {
        if (!entry.contains("every")) continue;
        json sides = entry["side"].is_array() ? entry["side"] : json::array({entry["side"]});
        const json given = sides;
        for (int k = 1; k <= extra; ++k)
            for (const json& s : given) sides.push_back(s.get<double>() + std::copysign(k * kRowGap, s.get<double>()));
        entry["side"] = sides;
    }
}

// The centreline's length as the game builds it: every inner corner rounded by `radius`.
double roadLength(const json& points, double radius) {
    double length = 0.0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        length += std::hypot(points[i + 1][0].get<double>() - points[i][0].get<double>(),
                             points[i + 1][2].get<double>() - points[i][2].get<double>());
    for (std::size_t i = 0; i + 2 < points.size(); ++i) {
        const double ax = points[i + 1][0].get<double>() - points[i][0].get<double>();
        const double az = points[i + 1][2].get<double>() - points[i][2].get<double>();
        const double bx = points[i + 2][0].get<double>() - points[i + 1][0].get<double>();
        const double bz = points[i + 2][2].get<double>() - points[i + 1][2].get<double>();
        const double cosine = (ax * bx + az * bz) / (std::hypot(ax, az) * std::hypot(bx, bz));
        const double angle = std::acos(std::clamp(cosine, -1.0, 1.0));
        length -= 2.0 * radius * std::tan(angle / 2.0) - radius * angle;
    }
    return length;
}

// Job 2's last straight (it runs along +z) carried on, then legs of kLeg m up and down, kLegStep
// m apart, the last one cut so the road is kRoadLength long. Rows run to its end.
void lengthen(json& level) {
    json& road = level["road"];
    json points = road["points"];
    const double z0 = points.back()[2].get<double>(), z1 = z0 + kLeg;
    double x = points.back()[0].get<double>();
    points.erase(points.size() - 1);
    const double radius = road["radius"].get<double>();
    bool up = true;
    for (;;) {
        // A leg ending `t` m along it makes the road `before + t` long.
        auto legEnd = [&](double t) { return json::array({x, 0, up ? z0 + t : z1 - t}); };
        json trial = points;
        trial.push_back(legEnd(kLeg / 2));
        const double before = roadLength(trial, radius) - kLeg / 2;
        if (before + kLeg >= kRoadLength) {
            points.push_back(legEnd(std::round((kRoadLength - before) * 1000.0) / 1000.0));
            break;
        }
        points.push_back(legEnd(kLeg));
        points.push_back(json::array({x + kLegStep, 0, up ? z1 : z0}));
        x += kLegStep;
        up = !up;
    }
    road["points"] = points;
    for (json& entry : level["scenery"])
        if (entry.contains("every")) entry.erase("to");
}

}  // namespace

json BenchContent::rewritten(json job2, Level level) {
    switch (level) {
        case Level::Shipped:
        case Level::Job2: break;
        case Level::Scenery11x: widen(job2, 10); break;
        case Level::Road35km: lengthen(job2); break;
        case Level::Objects30k: widen(job2, kObjects30kRows); break;
    }
    return job2;
}

BenchContent::BenchContent(Level level) {
    if (level == Level::Shipped) {
        folder_ = kSource;
        return;
    }
    static int made = 0;
    folder_ = std::filesystem::temp_directory_path() /
              ("backhaul-bench-" + std::to_string(getpid()) + "-" + std::to_string(made++));
    std::filesystem::remove_all(folder_);
    std::filesystem::copy(kSource, folder_, std::filesystem::copy_options::recursive);
    owned_ = true;
    json doc;
    std::ifstream(kFlatJob2) >> doc;
    doc["level"] = rewritten(doc["level"], level);
    std::ofstream out(folder_ / kJob);
    out << doc.dump(1) << "\n";
    if (!out) throw std::runtime_error("cannot write " + (folder_ / kJob).string());
}

BenchContent::~BenchContent() {
    if (owned_) {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
}

}  // namespace bh
