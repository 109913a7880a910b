#pragma once
// Prepares the profile on every launch and, when a job was interrupted, loads its level at once
// through the splash scene's loading screen.

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class LoadingScreenBarSystem;

class gameStartup : public Component {
public:
    static void describe(ComponentType<gameStartup>& t);

    LoadingScreenBarSystem* load = nullptr;  // on a hidden panel of the splash scene

    void onStart() override;
};

}  // namespace bh
