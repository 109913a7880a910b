#pragma once
// One scene being loaded: a worker thread reads and checks the file, then each step() on the main
// thread builds a slice of its objects into a new Scene (lifecycle held), then resolves its
// references. A failed load throws the half-built scene away before anything in it woke up.

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/content/BuildPlan.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/content/ObjectDef.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoading.h"

namespace bh {

class ContentLibrary;
class Runtime;

class SceneLoadJob final : public SceneBuildJob {
public:
    // Reads `relative` under the library's root, or uses `text` when one is given; `file` is how
    // messages name it. The library must outlive the job.
    SceneLoadJob(ContentLibrary& library, Runtime& runtime, int buildIndex, std::string file,
                 std::filesystem::path relative, std::optional<std::string> text);
    // A job that fails with `error` at its first step (a bad build index).
    static std::unique_ptr<SceneLoadJob> failedWith(std::string error);
    // Stops and joins the worker; nothing it touches is freed before that.
    ~SceneLoadJob() override;
    SceneLoadJob(const SceneLoadJob&) = delete;
    SceneLoadJob& operator=(const SceneLoadJob&) = delete;

    bool step() override;
    float fraction() const override;
    const std::string& error() const override { return error_; }
    std::unique_ptr<Scene> take() override { return std::move(scene_); }

    // True once the worker is done with the file and the main thread has taken over.
    bool parsed() const { return builder_ != nullptr || finished_; }
    int objectsBuilt() const;
    // Objects the scene will have (templates expanded); known once parsed.
    int objectCount() const { return parsed_ ? parsed_->plan.objectCount() : 0; }

private:
    struct Parsed {
        SceneDef def;
        BuildPlan plan;
    };
    explicit SceneLoadJob(std::string error);
    void work(const std::stop_token& stop);
    // A file written in a registered document kind becomes the scene document it stands for.
    void expandDocumentKind(nlohmann::json& doc) const;
    bool beginBuild();

    ContentLibrary* library_ = nullptr;
    Runtime* runtime_ = nullptr;
    int buildIndex_ = -1;
    std::string file_;
    std::filesystem::path relative_;
    std::optional<std::string> text_;

    // Written by the worker before `workerDone_`; read by the main thread after it.
    std::unique_ptr<Parsed> parsed_;
    std::string workerError_;
    std::atomic<float> parseProgress_{0.0f};
    std::atomic<bool> workerDone_{false};

    std::unique_ptr<Scene> scene_;
    std::unique_ptr<ObjectBuilder> builder_;  // refers to scene_ and parsed_, so it goes first
    int built_ = 0;
    bool finished_ = false;
    std::string error_;
    std::jthread worker_;
};

}  // namespace bh
