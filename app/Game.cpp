#include "app/Game.h"

#include <atomic>
#include <csignal>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "app/AutopilotRun.h"
#include "app/ContentFolder.h"
#include "app/FrameStats.h"
#include "app/Gallery.h"
#include "app/GameServices.h"
#include "app/PhysicsPoseSource.h"
#include "app/Platform.h"
#include "app/ProfileCommand.h"
#include "game/GameComponents.h"
#include "game/level/JobTable.h"
#include "game/level/LevelCatalog.h"
#include "game/profile/ProfileKeys.h"
#include "game/autopilot/AutopilotComponents.h"
#include "game/autopilot/PlayerScript.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/CueRegistry.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Runtime.h"
#include "platform/core/Euler.h"
#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/GraphicsSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/ProfileLocation.h"
#include "platform/store/SqliteStore.h"
#include "platform/tween/Tweens.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasPainter.h"
#include "platform/render/FontLibrary.h"
#include "platform/ui/UiInput.h"
#include "platform/vehicle/VehicleCameras.h"

namespace bh::app {

namespace {

std::atomic<bool> stopRequested{false};

constexpr int kScriptFailed = 4;  // exit status when a --script step fails

void requestStop(int) { stopRequested = true; }

std::filesystem::path profilePath(const Options& o) {
    return o.profile ? std::filesystem::path(*o.profile) : defaultProfilePath();
}

// The profile on disk, or a memory profile when it cannot be written (what could be read of it)
// or even a fresh file cannot be made (the game still runs, and says that progress will not be
// kept). What went wrong goes to `log`.
std::unique_ptr<KeyValueStore> openProfile(const Options& o, DebugLog& log, std::ostream& out) {
    auto opened = SqliteStore::open(profilePath(o), &log);
    if (!opened.notice.empty()) out << opened.notice << '\n';
    if (opened.store) return std::move(opened.store);
    out << "Progress will not be saved in this session.\n";
    if (opened.readOnly) return std::move(opened.readOnly);
    return std::make_unique<MemoryStore>();
}

// Puts the player's truck into the view asked for on the command line; false while the scene
// has no truck yet (the level's spawner makes it in its first frame).
bool chooseStartCamera(Runtime& runtime, int view) {
    Scene* scene = runtime.scene();
    if (!scene) return false;
    for (const auto& o : scene->objects())
        if (auto* cameras = o->getComponent<VehicleCameras>(); cameras && !o->isDestroyed()) {
            cameras->SetCamera(view);
            return true;
        }
    return false;
}

// The debug view from above: a camera over the player's truck looking straight down, drawn
// over every other, with the fog and the HUD put away. False while the level has no truck yet.
bool placeTopDownCamera(Runtime& runtime, int metres) {
    Scene* scene = runtime.scene();
    if (!scene) return false;
    const GameObject* truck = nullptr;
    for (const auto& o : scene->objects())
        if (o->getComponent<VehicleCameras>() && !o->isDestroyed()) truck = o.get();
    if (!truck) return false;
    std::vector<Component*> away;
    for (const auto& o : scene->objects())
        for (const auto& c : o->components())
            if (dynamic_cast<Environment*>(c.get()) || dynamic_cast<Canvas*>(c.get())) away.push_back(c.get());
    for (Component* c : away) {
        if (auto* env = dynamic_cast<Environment*>(c)) {
            EnvironmentSettings e = env->settings();
            e.fog = false;
            env->setSettings(e);
        } else {
            c->setEnabled(false);
        }
    }
    const glm::vec3 below = truck->transform().position();
    GameObject& o = scene->createObject("TopDownCamera");
    o.transform().setPosition(below + glm::vec3(0.0f, static_cast<float>(metres), 0.0f));
    o.transform().setRotation(quatFromEuler({90.0f, 0.0f, 0.0f}));
    auto& camera = o.addComponent<Camera>();
    camera.setDepth(1000.0f);
    camera.setFarClip(static_cast<float>(metres) + 3000.0f);
    camera.setNearClip(1.0f);
    camera.setFieldOfView(60.0f);
    return true;
}

}  // namespace

int runProfileTool(const Options& o, std::ostream& out, std::ostream& err) {
    DebugLog log;
    log.setSink([&err](std::string_view line) { err << line << '\n'; });
    auto opened = SqliteStore::open(profilePath(o), &log);
    if (!opened.notice.empty()) err << opened.notice << '\n';
    if (opened.store) return runProfileCommand(o.profileCommand, *opened.store, out, err);
    // A profile that cannot be written can still be looked at.
    const bool reads = o.profileCommand.size() > 1 && o.profileCommand[1] != "set";
    if (opened.readOnly && reads) return runProfileCommand(o.profileCommand, *opened.readOnly, out, err);
    if (opened.readOnly) err << "Nothing was set.\n";
    return 1;
}

int runJobsTool(const Options& o, std::ostream& out, std::ostream& err) {
    ComponentRegistry registry;
    registerGameComponents(registry);
    const ContentFolder found = ContentFolder::find(o.contentDir, ContentFolder::executableDir());
    if (!found.error.empty()) {
        err << found.error << '\n';
        return 1;
    }
    ContentLibrary content(registry, found.folder);
    if (std::string e = content.open(); !e.empty()) {
        err << e << '\n';
        return 1;
    }
    try {
        out << JobTable::markdown(JobTable::read(content));
    } catch (const std::exception& e) {
        err << e.what() << '\n';
        return 1;
    }
    return 0;
}

namespace {

// The systems, services and players of one run around a runtime and its profile and content,
// and the frame loop; returns the exit status.
int play(const Options& o, Runtime& runtime, KeyValueStore& store, ContentLibrary& content, const CueRegistry& cues,
         ManualClock& manualClock, std::vector<ScriptStep> scriptSteps, std::ostream& out, std::ostream& err) {
    Clock& clock = runtime.clock();
    Platform platform(runtime, o, out);
    platform.audio().addCues(cues);  // every sound is made here, before the first frame
    // Touches reach the interface right after input is read; the interface is drawn over the
    // world at the end of the frame.
    UiInput uiInput(runtime, platform.input().input(), &platform.render());
    runtime.addSystem(uiInput);
    CanvasPainter painter(runtime, content.root());
    // The signs along the roads bake their faces from the game's font.
    FontLibrary signFonts(content.root() / "fonts");
    runtime.services().provide(signFonts);
    platform.render().addOverlayPainter(painter);
    Tweens tweens(runtime.time());
    runtime.addSystem(tweens);
    runtime.services().provide(tweens);
    platform.addOutputSystems();
    // Frames between two physics steps draw the bodies part-way; the game reads the step's pose.
    PhysicsPoseSource stepPoses;
    platform.render().setPoseSource(&stepPoses);
    GameServices services(runtime, content.root(), profilePath(o), platform.windowed(), out);
    runtime.services().provide<KeyValueStore>(store);
    runtime.setSceneSource(&content);
    // The menu's job lists are made from the levels the build list holds.
    LevelCatalog catalog = LevelCatalog::read(content, &runtime.log());
    runtime.services().provide(catalog);
    bool startCameraPending = o.camera.has_value();
    bool topDownPending = o.topDown.has_value();
    int firstFrameOf = -1;  // the scene whose first frame comes (or is being drawn) now
    runtime.onSceneSwitched([&](Scene& s) {
        out << "scene " << s.buildIndex() << ' ' << s.name() << '\n' << std::flush;
        firstFrameOf = s.buildIndex();
        startCameraPending = o.camera.has_value();
        topDownPending = o.topDown.has_value();
        store.maintenance();  // a scene load is a quiet moment to tidy the profile's journal
    });

    std::unique_ptr<AutopilotRun> autopilot;
    if (o.autopilot) autopilot = std::make_unique<AutopilotRun>(runtime, out, o.script.has_value());
    std::unique_ptr<PlayerScript> script;
    if (o.script) script = std::make_unique<PlayerScript>(runtime, std::move(scriptSteps));
    if (std::string e = runtime.loadSceneNow(o.scene); !e.empty()) {
        err << e << '\n';
        return 1;
    }

    // --stats: every frame the runtime steps is timed; the figures are printed however the run ends.
    FrameStats stats;
    auto frame = [&] {
        const double wall = FrameStats::wallSeconds(), cpu = FrameStats::threadCpuSeconds();
        runtime.frame();
        if (!o.stats) return;
        stats.add(FrameStats::wallSeconds() - wall, FrameStats::threadCpuSeconds() - cpu);
        stats.addDrawn(platform.render().stats().triangles, platform.render().stats().drawCalls);
        if (firstFrameOf >= 0) stats.markFirstFrame(firstFrameOf);
        firstFrameOf = -1;
    };
    struct PrintAtExit {
        std::function<void()> print;
        ~PrintAtExit() { print(); }
    } printStats{[&] {
        if (!o.stats) return;
        const GraphicsSettings& g = platform.render().settings();
        const std::string preset = "gameGraphic " +
                                   (store.has(profile::gameGraphic) ? std::to_string(store.getInt(profile::gameGraphic))
                                                                    : std::string("not stored")) +
                                   " (quality " +
                                   std::to_string(g.qualityLevelIndex()) + " " + g.quality().name + ", render scale " +
                                   std::to_string(g.renderScale()).substr(0, 4) + ")";
        out << stats.report(preset) << std::flush;
    }};

    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    while (!stopRequested && !platform.quitRequested()) {
        const double frameStart = clock.now();
        if (o.fixedDelta) manualClock.advance(*o.fixedDelta);
        frame();
        if (startCameraPending && chooseStartCamera(runtime, *o.camera)) startCameraPending = false;
        if (topDownPending && placeTopDownCamera(runtime, *o.topDown)) topDownPending = false;
        if (script) {
            script->frame();
            if (script->failed()) return kScriptFailed;  // the script logged why
            if (script->finished() && !(autopilot && autopilot->midJob())) {
                out << "script: all steps done\n" << std::flush;
                return 0;
            }
        }
        if (autopilot && autopilot->finished()) return autopilot->exitStatus();
        if (o.seconds && runtime.time().time() >= *o.seconds) {
            if (o.screenshot) {
                // The picture is read back from the next frame drawn.
                platform.render().requestScreenshot(*o.screenshot);
                frame();
                if (!platform.render().lastScreenshotError().empty()) return 1;
            }
            if (script) {
                if (script->finished()) out << "script: all steps done, but --seconds stopped the job\n";
                else out << "script: failed at step " << script->currentStep() << ": stopped by --seconds\n";
                return kScriptFailed;
            }
            if (autopilot) {
                out << "autopilot: stopped by --seconds before the job was finished\n";
                return AutopilotRun::kGaveUp;
            }
            break;
        }
        const int fps = runtime.time().targetFrameRate();
        if (!o.fixedDelta && fps > 0) clock.sleepUntil(frameStart + 1.0 / fps);
    }
    return autopilot ? autopilot->exitStatus() : 0;
}

}  // namespace

int runGame(const Options& o, std::ostream& out, std::ostream& err) {
    // A broken script is reported before anything starts, not after a minute of play.
    std::vector<ScriptStep> scriptSteps;
    if (o.script) {
        ParsedScript parsed = PlayerScript::load(*o.script);
        if (!parsed.error.empty()) {
            err << parsed.error << '\n';
            return 1;
        }
        scriptSteps = std::move(parsed.steps);
    }

    RealClock realClock;
    ManualClock manualClock;
    Clock& clock = o.fixedDelta || o.gallery ? static_cast<Clock&>(manualClock) : static_cast<Clock&>(realClock);
    Runtime runtime(clock);
    runtime.log().setSink([&out](std::string_view line) { out << line << '\n' << std::flush; });
    std::unique_ptr<KeyValueStore> store = openProfile(o, runtime.log(), out);

    ComponentRegistry registry;
    registerGameComponents(registry);
    // A scene may carry the computer player too (the app adds it itself with --autopilot).
    registerAutopilotComponents(registry);
    CueRegistry cues;
    registerGameCues(cues);

    const ContentFolder found = ContentFolder::find(o.contentDir, ContentFolder::executableDir());
    if (!found.error.empty()) {
        err << found.error << '\n';
        return 1;
    }
    ContentLibrary content(registry, found.folder);
    if (std::string e = content.open(); !e.empty()) {
        err << e << '\n';
        return 1;
    }
    // Fixed-step runs load scenes in whole slices of objects, so they repeat frame for frame.
    if (o.fixedDelta) content.setBudget(BuildBudget{0.0, 200, true});

    const int status = o.gallery ? runGallery(o, runtime, content, manualClock, out, err)
                                 : play(o, runtime, *store, content, cues, manualClock, std::move(scriptSteps), out, err);
    // The scene ends while the content it was made from and the profile it saves to are open.
    runtime.endScene();
    return status;
}

}  // namespace bh::app
