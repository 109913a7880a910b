#pragma once
// A load context that resolves nothing, for reading field values that never name another object
// or a template: a level file's colours, a test that sets one field.

#include <functional>
#include <string>
#include <string_view>

#include "platform/content/ComponentRegistry.h"

namespace bh {

class NullLoadContext final : public LoadContext {
public:
    explicit NullLoadContext(const ComponentRegistry& registry) : registry_(registry) {}

    // The reference is dropped: `assign` never runs.
    void resolveLater(std::string path, std::function<std::string(GameObject*)> assign) override;
    // Always null, with "no templates here".
    const ObjectTemplate* findTemplate(std::string_view name, std::string& error) override;
    const ComponentRegistry& registry() const override { return registry_; }

private:
    const ComponentRegistry& registry_;
};

}  // namespace bh
