#pragma once
// The "Start the engine" hint by the HUD's engine button: shown while the player's truck stands
// with its engine off (every job starts that way), hidden once it runs.

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class GameObject;
class PlayerSpawner;

class EnginePrompt : public Component {
public:
    static void describe(ComponentType<EnginePrompt>& t);

    GameObject* prompt = nullptr;
    PlayerSpawner* playerSpawner = nullptr;

    void onUpdate() override;
};

}  // namespace bh
