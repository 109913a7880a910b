#pragma once
// The game's content on disk, under one root directory: build.json (the scenes by build index),
// the scene files it lists and the templates under templates/. It is the runtime's SceneSource
// (runtime.setSceneSource(&library)) and keeps every template it has read for as long as it lives,
// so it must outlive the scenes and loads made from it.

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/core/Scene.h"  // SceneLoading.h needs Scene complete
#include "platform/core/SceneLoading.h"

namespace bh {

class SceneLoadJob;
class TemplateAsset;

class ContentLibrary final : public SceneSource {
public:
    // Every component type must be in `registry` before the first load; it must outlive the library.
    ContentLibrary(const ComponentRegistry& registry, std::filesystem::path root);
    ~ContentLibrary() override;
    ContentLibrary(const ContentLibrary&) = delete;
    ContentLibrary& operator=(const ContentLibrary&) = delete;

    // Reads build.json: "" or the message. The scene list stays empty until it succeeds.
    std::string open();

    const std::filesystem::path& root() const { return root_; }
    const ComponentRegistry& registry() const { return registry_; }
    // Scene files relative to the root, by build index; "" where the list keeps an index free (null).
    const std::vector<std::string>& scenes() const { return scenes_; }
    // The build index of "scenes/Menu.json", or -1.
    int buildIndexOf(std::string_view sceneFile) const;

    // How much one step() of a load may do (main-thread time per frame).
    const BuildBudget& budget() const { return budget_; }
    void setBudget(const BuildBudget& budget) { budget_ = budget; }

    int sceneCount() const override { return static_cast<int>(scenes_.size()); }
    bool hasScene(int buildIndex) const override {
        return buildIndex >= 0 && buildIndex < sceneCount() && !scenes_[static_cast<std::size_t>(buildIndex)].empty();
    }
    std::unique_ptr<SceneBuildJob> startBuild(int buildIndex, Runtime& runtime) override;
    std::unique_ptr<SceneLoadJob> startLoad(int buildIndex, Runtime& runtime);
    // A scene from JSON text (tests, tools); `file` is how messages name it.
    std::unique_ptr<SceneLoadJob> startLoadFromText(std::string file, std::string text, Runtime& runtime,
                                                    int buildIndex = -1);

    // A template by name, "trucks/Truck0" for templates/trucks/Truck0.json, read once and kept.
    // Null with `error` when it is missing or broken. Safe from any thread.
    const ObjectTemplate* findTemplate(std::string_view name, std::string& error);
    // The same for an object made from the template; refuses a template that contains itself.
    const TemplateAsset* templateForInstance(std::string_view name, std::string& error);

    // How messages name a file under the root: "content/scenes/Splash.json".
    std::string displayName(const std::filesystem::path& relative) const;
    // The whole file; throws ContentError when it cannot be read.
    std::string readText(const std::filesystem::path& relative) const;
    // Reads other files of this folder for a document's expander (the library must outlive it).
    DocumentFiles documentFiles() const;

private:
    const TemplateAsset* loadTemplate(std::string_view name, bool forInstance, std::string& error);

    const ComponentRegistry& registry_;
    std::filesystem::path root_;
    std::vector<std::string> scenes_;
    bool opened_ = false;  // build.json was read, so an empty scene list is what it says
    BuildBudget budget_;
    // Held across a whole template read, which may read the templates it names (same thread).
    std::recursive_mutex templatesMutex_;
    std::map<std::string, std::unique_ptr<TemplateAsset>, std::less<>> templates_;
    std::vector<std::string> reading_;  // templates being read, outermost first
};

}  // namespace bh
