#pragma once
// --autopilot: puts the computer player into the first level the game reaches (the --scene, or
// the job the splash resumes) and tells the main loop when to stop and with which status. The
// player prints its own summary through the debug log. Under a --script the menu is no end: the
// script plays it, and every level it reaches gets a computer player of its own.

#include <iosfwd>

#include "game/autopilot/AutopilotReport.h"

namespace bh {
class Runtime;
class Scene;
}  // namespace bh

namespace bh::app {

class AutopilotRun {
public:
    static constexpr int kGaveUp = 3;             // exit status when the job was not finished
    static constexpr double kTimeLimit = 900.0;   // s of game time for one job
    static constexpr double kMenuWait = 5.0;      // s of game time to see the menu after a job

    AutopilotRun(Runtime& runtime, std::ostream& out, bool scripted = false);
    ~AutopilotRun();
    AutopilotRun(const AutopilotRun&) = delete;
    AutopilotRun& operator=(const AutopilotRun&) = delete;

    // After every frame: true when the run should end.
    bool finished();
    // The exit status once finished (or when the run was stopped another way).
    int exitStatus() const;
    // A job is being driven and is not over yet.
    bool midJob() const { return placed_ && !report_.done(); }

private:
    void sceneSwitched(Scene& scene);

    Runtime& runtime_;
    std::ostream& out_;
    AutopilotReport report_;
    bool scripted_ = false;
    bool placed_ = false;
    bool noJob_ = false;
    double doneAt_ = -1.0;
};

}  // namespace bh::app
