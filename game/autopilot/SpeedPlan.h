#pragma once
// How fast the computer player may go at a point of its line: no faster than the bends ahead
// allow at a comfortable sideways pull, and slow enough to come down to every speed point
// ahead (a stop is a speed point of 0) at a comfortable braking rate. Down a grade it plans
// slower, the steeper the slower, and reaches that speed before the grade begins: a loaded rig
// brakes worse downhill, and gravity keeps pushing while the brakes work.

#include <vector>

namespace bh {

class LanePath;

class SpeedPlan {
public:
    float cruise = 16.0f;       // m/s on a straight
    float sidePull = 1.6f;      // m/s² in a bend
    float braking = 1.2f;       // m/s² when slowing for what is ahead
    float crawl = 1.5f;         // m/s: the least a bend ever asks for
    float horizon = 220.0f;     // m looked ahead
    float descentSlowing = 4.0f;  // share of cruise given up per unit of downhill grade
    float slowestDescent = 0.6f;  // share of cruise kept on the steepest grade
    static constexpr float kOverrun = 3.0f;  // m past a stop that still counts as at it

    struct Point {
        float at = 0.0f;     // route distance
        float speed = 0.0f;  // m/s allowed there (and, for a zone, up to `until`)
        float until = -1.0f; // < at: a single point; otherwise a zone [at, until]
    };
    void clearPoints() { points_.clear(); }
    void addPoint(float at, float speed, float until = -1.0f) { points_.push_back({at, speed, until}); }

    // The speed allowed at route distance `distance`.
    float limitAt(const LanePath& path, float distance) const;
    // The speed from which `braking` comes down to `target` within `metres`.
    float approach(float target, float metres) const;
    // The cruise allowed on a grade (rise per metre, negative downhill).
    float cruiseOn(float grade) const;

private:
    std::vector<Point> points_;
};

}  // namespace bh
