/*
 * Builds the settings, links, ads and analytics and publishes them in the runtime's services for
 * as long as this object lives. The settings are loaded first because the links and ads are built
 * from them. The runtime must outlive this object.
 */
#include "app/GameServices.h"

#include <ostream>

#include "platform/core/Runtime.h"
#include "platform/services/PosixProcessSpawner.h"
#include "platform/services/RecordingProcessSpawner.h"

namespace bh::app {

GameServices::GameServices(Runtime& runtime, const std::filesystem::path& contentRoot,
                           const std::filesystem::path& profile, bool openLinksForReal, std::ostream& out)
    : runtime_(runtime) {
    LoadedSettings loaded = Settings::load(contentRoot / "settings.json");
    for (const std::string& notice : loaded.notices) out << notice << '\n';
    settings_ = loaded.settings;

    // WebLinks is given a reference to the spawner, so the spawner is made first.
    if (openLinksForReal) spawner_ = std::make_unique<PosixProcessSpawner>();
    else spawner_ = std::make_unique<RecordingProcessSpawner>();
    links_ = std::make_unique<WebLinks>(runtime.log(), *spawner_, settings_.web);
    ads_ = std::make_unique<AdService>(runtime, settings_.adSimulation);
    analytics_ = std::make_unique<Analytics>(runtime, Analytics::fileBeside(profile));

    Services& s = runtime.services();
    s.provide(settings_);
    s.provide(*links_);
    s.provide(*ads_);
    s.provide(*analytics_);
}

GameServices::~GameServices() {
    // Withdrawn before the members are destroyed, so that no lookup finds a dead service.
    Services& s = runtime_.services();
    s.withdraw<Analytics>();
    s.withdraw<AdService>();
    s.withdraw<WebLinks>();
    s.withdraw<Settings>();
}

}  // namespace bh::app
