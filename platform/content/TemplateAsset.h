#pragma once
// A template file (content/templates/<name>.json) read once and kept by the library: the object
// tree it describes, ready to be built into any scene, at load time or at run time.

#include <string>

#include "platform/content/BuildPlan.h"
#include "platform/content/ObjectDef.h"
#include "platform/core/ObjectTemplate.h"

namespace bh {

class ContentLibrary;

class TemplateAsset final : public ObjectTemplate {
public:
    TemplateAsset(ContentLibrary& library, std::string name, std::string file);

    const std::string& name() const override { return name_; }
    // Builds a copy of the tree under `parent` and resolves its references. References that find
    // nothing in this scene are logged and left null (a running game has no load to fail), and
    // told to `problems` when given, so the caller can decide whether the copy is of any use.
    GameObject& build(Scene& scene, GameObject* parent, std::vector<std::string>* problems) const override;

    const std::string& file() const { return file_; }
    const ObjectDef& root() const { return root_; }
    // The name its root object gets when an instance does not rename it.
    const std::string& objectName() const { return objectName_; }
    const BuildPlan& plan() const { return plan_; }
    // False while the file is still being read (a template naming itself is caught this way).
    bool ready() const { return ready_; }
    // The library hands over the read tree; throws ContentError when its overrides are wrong.
    void define(ObjectDef root);

private:
    ContentLibrary& library_;
    std::string name_;
    std::string file_;
    ObjectDef root_;
    std::string objectName_;
    BuildPlan plan_;
    bool ready_ = false;
};

}  // namespace bh
