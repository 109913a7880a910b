#include "app/AutopilotRun.h"

#include <ostream>

#include "game/autopilot/Autopilot.h"
#include "game/level/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"

namespace bh::app {

namespace {
constexpr int kSplashScene = 0;
constexpr int kMenuScene = 1;

bool isLevel(const Scene& scene) {
    for (const auto& o : scene.objects())
        if (o->getComponent<GameManager>()) return true;
    return false;
}
}  // namespace

AutopilotRun::AutopilotRun(Runtime& runtime, std::ostream& out, bool scripted)
    : runtime_(runtime), out_(out), scripted_(scripted) {
    runtime_.services().provide(report_);
    runtime_.onSceneSwitched([this](Scene& s) { sceneSwitched(s); });
}

AutopilotRun::~AutopilotRun() {
    if (runtime_.services().find<AutopilotReport>() == &report_) runtime_.services().withdraw<AutopilotReport>();
}

void AutopilotRun::sceneSwitched(Scene& scene) {
    if (placed_ && !scripted_) return;
    if (isLevel(scene)) {
        placed_ = true;
        auto& pilot = scene.createObject("Autopilot").addComponent<Autopilot>();
        pilot.timeLimit = static_cast<float>(kTimeLimit);
        return;
    }
    if (scripted_) return;
    // The splash goes on to the menu when there is no saved job: nothing to drive.
    if (scene.buildIndex() == kMenuScene) {
        noJob_ = true;
        out_ << "autopilot: no job to drive (start one with --scene N, or let the splash resume a saved job)\n"
             << std::flush;
    } else if (scene.buildIndex() != kSplashScene) {
        // A scene without a level controller (the test track, say) never ends by itself.
        noJob_ = true;
        out_ << "autopilot: scene " << scene.buildIndex() << " (" << scene.name()
             << ") has no job to drive\n" << std::flush;
    }
}

bool AutopilotRun::finished() {
    if (noJob_) return true;
    // The script decides when a scripted run ends, unless a job could not be finished.
    if (scripted_) return report_.outcome == AutopilotReport::Outcome::GaveUp;
    if (!report_.done()) return false;
    const double now = runtime_.time().time();
    if (doneAt_ < 0.0) doneAt_ = now;
    // A finished job pressed continue: stay until the menu is there, then leave.
    if (report_.outcome == AutopilotReport::Outcome::Finished) {
        const Scene* s = runtime_.scene();
        if ((!s || s->buildIndex() != kMenuScene) && now - doneAt_ < kMenuWait) return false;
    }
    return true;
}

int AutopilotRun::exitStatus() const {
    return report_.outcome == AutopilotReport::Outcome::Finished && !noJob_ ? 0 : kGaveUp;
}

}  // namespace bh::app
