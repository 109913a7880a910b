#pragma once
// The services the game's components reach through the runtime: settings, ads, analytics and
// web links. Headless runs never start a browser: their links are only recorded.

#include <filesystem>
#include <iosfwd>
#include <memory>

#include "platform/services/AdService.h"
#include "platform/services/Analytics.h"
#include "platform/services/ProcessSpawner.h"
#include "platform/services/Settings.h"
#include "platform/services/WebLinks.h"

namespace bh {
class Runtime;
}

namespace bh::app {

class GameServices {
public:
    GameServices(Runtime& runtime, const std::filesystem::path& contentRoot, const std::filesystem::path& profile,
                 bool openLinksForReal, std::ostream& out);
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

private:
    Runtime& runtime_;
    Settings settings_;
    std::unique_ptr<ProcessSpawner> spawner_;
    std::unique_ptr<WebLinks> links_;
    std::unique_ptr<AdService> ads_;
    std::unique_ptr<Analytics> analytics_;
};

}  // namespace bh::app
