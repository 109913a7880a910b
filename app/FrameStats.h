#pragma once
// The frame-time figures of a run for --stats: each frame's wall time and the main thread's CPU
// time in it, summed up at exit as median, 99th percentile and maximum.

#include <string>
#include <vector>

namespace bh::app {

class FrameStats {
public:
    // Seconds of CPU the calling thread has used so far.
    static double threadCpuSeconds();
    // Seconds on a steady wall clock, whatever clock the game itself runs on.
    static double wallSeconds();

    void add(double wallSeconds, double cpuSeconds);
    // What the frame drew: triangles and draw calls of every camera (shadow passes left out).
    void addDrawn(long long triangles, int drawCalls);
    int frames() const { return static_cast<int>(wall_.size()); }
    // The frame last added was the first to draw scene `buildIndex` (a level's first frame is
    // where work left for first use shows).
    void markFirstFrame(int buildIndex);

    struct Figures {
        double median = 0.0, p99 = 0.0, max = 0.0;  // milliseconds
    };
    // Nearest rank: the smallest time that at least that share of the frames does not exceed.
    static Figures figures(std::vector<double> seconds);
    Figures wall() const { return figures(wall_); }
    Figures cpu() const { return figures(cpu_); }

    // The lines --stats prints; `preset` names the graphics the frames were drawn at. The drawn
    // line gives the median and largest frame, over the frames that drew anything.
    std::string report(const std::string& preset) const;

private:
    struct FirstFrame {
        int buildIndex;
        double wallSeconds;
    };
    std::vector<double> wall_, cpu_;
    std::vector<long long> triangles_;
    std::vector<int> drawCalls_;
    std::vector<FirstFrame> firstFrames_;
};

}  // namespace bh::app
