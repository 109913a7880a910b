#pragma once
// The two loops every scene test steps: a scene load run to its end on the test's own thread,
// and a frame of an exact length on a manual clock.

#include <string>

#include "platform/core/Clock.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneLoading.h"

namespace bh::test {

// Steps the job until its scene is built or the build failed; "" or the loader's message.
inline std::string finishLoad(SceneBuildJob& job) {
    while (!job.step()) {
    }
    return job.error();
}

// Runs the job to its end and makes its scene current; "" or the loader's message, with the
// current scene left as it was.
inline std::string finishLoadInto(Runtime& runtime, SceneBuildJob& job) {
    std::string error = finishLoad(job);
    if (error.empty()) runtime.adoptScene(job.take());
    return error;
}

// One frame, `dt` seconds after the last.
inline void stepFrame(ManualClock& clock, Runtime& runtime, double dt) {
    clock.advance(dt);
    runtime.frame();
}

}  // namespace bh::test
