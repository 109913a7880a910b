#pragma once
// Loading scenes by build index. The content library supplies the SceneSource; the runtime
// drives a load a slice per frame and switches scenes when the load is done and allowed.

#include <memory>
#include <string>

namespace bh {

class Runtime;
class Scene;

// One scene being made: parsed off the main thread, built on it in slices.
class SceneBuildJob {
public:
    virtual ~SceneBuildJob() = default;
    // Main thread, once per frame: does a bounded slice of the build. True once the scene is
    // complete (or the job failed; see error()).
    virtual bool step() = 0;
    // 0..1 share of the work done so far.
    virtual float fraction() const = 0;
    // Non-empty when the build failed; the message names the file, the object and the field.
    virtual const std::string& error() const = 0;
    // The finished scene with its lifecycle still held back (the runtime wakes it on switch).
    virtual std::unique_ptr<Scene> take() = 0;
};

class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual int sceneCount() const = 0;
    // Whether `buildIndex` names a scene (a list may keep an index free).
    virtual bool hasScene(int buildIndex) const { return buildIndex >= 0 && buildIndex < sceneCount(); }
    // Starts making scene `buildIndex`; an invalid index gives a job that fails with a message.
    virtual std::unique_ptr<SceneBuildJob> startBuild(int buildIndex, Runtime& runtime) = 0;
};

// What the game holds while a scene loads in the background.
class SceneLoad {
public:
    explicit SceneLoad(int buildIndex);
    ~SceneLoad();
    SceneLoad(const SceneLoad&) = delete;
    SceneLoad& operator=(const SceneLoad&) = delete;
    int buildIndex() const { return buildIndex_; }
    // 0..0.9 while the scene is built; exactly 0.9 once it is built and the switch is held back;
    // 1 once switched.
    float progress() const { return progress_; }
    // True from the frame in which the new scene took over.
    bool isDone() const { return done_; }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    bool allowSceneActivation() const { return allowActivation_; }
    void setAllowSceneActivation(bool allow) { allowActivation_ = allow; }

private:
    friend class Runtime;
    int buildIndex_;
    float progress_ = 0.0f;
    bool done_ = false;
    bool allowActivation_ = true;
    std::string error_;
    std::unique_ptr<SceneBuildJob> job_;
    std::unique_ptr<Scene> built_;
};

}  // namespace bh
