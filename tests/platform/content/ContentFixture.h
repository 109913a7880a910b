#pragma once
// A content root in a fresh temporary directory, a registry with the test components, a library
// on that root and a runtime on a manual clock.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/content/ContentLibrary.h"
#include "platform/content/SceneLoadJob.h"
#include "platform/core/Runtime.h"
#include "TestComponents.h"
#include "tests/support/SceneSteps.h"

namespace bh::test {

class ContentFixture : public ::testing::Test {
protected:
    ContentFixture() {
        static std::atomic<int> serial{0};
        root = std::filesystem::temp_directory_path() /
               ("bh-content-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        std::filesystem::create_directories(root);
        registerTestComponents(registry);
        library = std::make_unique<ContentLibrary>(registry, root);
        runtime.setSceneSource(library.get());
    }
    ~ContentFixture() override {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    void write(const std::string& relative, const std::string& text) {
        const auto path = root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    // Writes build.json for these scene files and opens the library on it.
    void openWith(const std::vector<std::string>& scenes) {
        std::string list;
        for (const auto& s : scenes) list += (list.empty() ? "\"" : ", \"") + s + "\"";
        write("build.json", "{\"scenes\": [" + list + "]}");
        ASSERT_EQ(library->open(), "");
    }

    // Builds a scene from text to the end; null and `error` set when it failed.
    std::unique_ptr<Scene> build(const std::string& text, std::string& error, const std::string& file = "inline.json") {
        auto job = library->startLoadFromText(file, text, runtime);
        error = finishLoad(*job);
        return error.empty() ? job->take() : nullptr;
    }

    void frame() { stepFrame(clock, runtime, 0.02); }

    // Steps frames until the load is done or failed. The loading thread is real, so this waits
    // for it in wall time, with a generous cap so a broken load cannot hang the suite.
    void frameUntilSettled(const SceneLoad& load) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!load.isDone() && !load.failed() && std::chrono::steady_clock::now() < giveUp) {
            frame();
            if (load.progress() == 0.0f) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // In this order: the runtime (and its loads) goes before the library they read from.
    std::filesystem::path root;
    ComponentRegistry registry;
    std::unique_ptr<ContentLibrary> library;
    ManualClock clock;
    Runtime runtime{clock};
};

}  // namespace bh::test
