#pragma once

namespace bh {

class ComponentRegistry;

// The computer player that drives a job through the on-screen controls.
void registerAutopilotComponents(ComponentRegistry& registry);

}  // namespace bh
