/*
 * Adds four component classes to the registry, each under a string equal to its class name; scene
 * files go by that string, so it must stay when a class is renamed.
 */
#include "game/profile/ProfileComponents.h"

#include "game/profile/LoadingScreen.h"
#include "game/profile/LoadingScreenBarSystem.h"
#include "game/profile/SplashScreen.h"
#include "game/profile/gameStartup.h"
#include "platform/content/ComponentRegistry.h"

namespace bh {

void registerProfileComponents(ComponentRegistry& registry) {
    registry.add<gameStartup>("gameStartup");
    registry.add<SplashScreen>("SplashScreen");
    registry.add<LoadingScreenBarSystem>("LoadingScreenBarSystem");
    registry.add<LoadingScreen>("LoadingScreen");
}

}  // namespace bh
