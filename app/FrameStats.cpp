/*
 * Gathers samples frame by frame and turns them into the text for --stats. add() keeps wall and
 * CPU times in two lists of equal length, while addDrawn() has lists of its own that may be
 * shorter, as frames that drew nothing are left out. markFirstFrame() copies the last wall time,
 * so it has to follow add() for the same frame. Sorting works on copies, which leaves the stored
 * lists in frame order.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace bh::app {

double FrameStats::threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double FrameStats::wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void FrameStats::add(double wallSeconds, double cpuSeconds) {
    wall_.push_back(wallSeconds);
    cpu_.push_back(cpuSeconds);
}

void FrameStats::addDrawn(long long triangles, int drawCalls) {
    if (triangles <= 0 && drawCalls <= 0) return;  // a frame with nothing on screen (or no window)
    triangles_.push_back(triangles);
    drawCalls_.push_back(drawCalls);
}

void FrameStats::markFirstFrame(int buildIndex) {
    if (!wall_.empty()) firstFrames_.push_back({buildIndex, wall_.back()});
}

FrameStats::Figures FrameStats::figures(std::vector<double> seconds) {
    // Without this, back() below would read from an empty vector.
    if (seconds.empty()) return {};
    std::sort(seconds.begin(), seconds.end());
    auto rank = [&](double share) {
        const auto n = static_cast<double>(seconds.size());
        // Ranks count from 1, hence the minus 1. With 150 frames a share of 0.99 gives 148.5,
        // rounded up to rank 149 and so index 148.
        const auto i = static_cast<std::size_t>(std::max(1.0, std::ceil(share * n))) - 1;
        return seconds[std::min(i, seconds.size() - 1)] * 1000.0;
    };
    return {rank(0.5), rank(0.99), seconds.back() * 1000.0};
}

std::string FrameStats::report(const std::string& preset) const {
    auto line = [](const char* what, const Figures& f) {
        char text[128];
        std::snprintf(text, sizeof text, "stats: %s ms median %.3f p99 %.3f max %.3f\n", what, f.median, f.p99, f.max);
        return std::string(text);
    };
    std::string drawn;
    if (!triangles_.empty()) {
        // Takes the lower of two middle values, so the median is a count some frame really had:
        // four frames give index 1.
        auto middleAndTop = [](auto v) {
            std::sort(v.begin(), v.end());
            return std::pair{v[(v.size() - 1) / 2], v.back()};
        };
        const auto [triangles, mostTriangles] = middleAndTop(triangles_);
        const auto [calls, mostCalls] = middleAndTop(drawCalls_);
        char text[160];
        std::snprintf(text, sizeof text, "stats: drawn triangles median %lld max %lld, draw calls median %d max %d\n", triangles,
                      mostTriangles, calls, mostCalls);
        drawn = text;
    }
    std::string text = "stats: " + std::to_string(frames()) + " frames, graphics " + preset + "\n" + line("wall", wall()) +
                       line("cpu", cpu()) + drawn;
    for (const FirstFrame& f : firstFrames_) {
        char row[96];
        std::snprintf(row, sizeof row, "stats: first frame of scene %d: wall ms %.3f\n", f.buildIndex, f.wallSeconds * 1000.0);
        text += row;
    }
    return text;
}

}  // namespace bh::app
