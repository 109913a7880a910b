#include "platform/content/TemplateAsset.h"

#include "platform/content/ObjectBuilder.h"
#include "platform/core/Scene.h"

namespace bh {

TemplateAsset::TemplateAsset(ContentLibrary& library, std::string name, std::string file)
    : library_(library), name_(std::move(name)), file_(std::move(file)) {}

void TemplateAsset::define(ObjectDef root) {
    root_ = std::move(root);
    objectName_ = root_.name ? *root_.name : root_.templ->objectName();
    plan_.add(root_, file_, false);
    ready_ = true;
}

GameObject& TemplateAsset::build(Scene& scene, GameObject* parent, std::vector<std::string>* problems) const {
    // Held here too, so a direct call still wakes the tree only once its references are set.
    scene.holdLifecycle();
    ObjectBuilder builder(scene, library_, plan_, parent, true);
    builder.runToEnd();
    if (problems) problems->insert(problems->end(), builder.problems().begin(), builder.problems().end());
    scene.releaseLifecycle();
    return *builder.root();
}

}  // namespace bh
