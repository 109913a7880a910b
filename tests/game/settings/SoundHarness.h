#pragma once
// A scene on a manual clock with the null sound backend (it records every play), the game's
// synthesized cues in the clip library and a memory profile; scene files are read by the real
// loader.

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/settings/CueSynth.h"
#include "game/settings/SettingsComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/SceneLoadJob.h"
#include "platform/core/Runtime.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/UiComponents.h"
#include "tests/support/SceneSteps.h"

namespace bh::test {

struct SoundHarness {
    ComponentRegistry registry;
    ContentLibrary content{registry, std::filesystem::temp_directory_path()};
    MemoryStore store;
    ManualClock clock;
    Runtime runtime{clock};
    NullAudioBackend backend;
    AudioSystem audio{runtime, backend};

    SoundHarness() {
        registerUiComponents(registry);
        registerAudioComponents(registry);
        registerSettingsComponents(registry);
        runtime.addSystem(audio);
        runtime.services().provide<KeyValueStore>(store);
        CueOptions quiet;
        quiet.allowSpeech = false;
        CueSynth synth(quiet);
        for (Cue cue : {Cue::MoneyPaid, Cue::TrailerCouple, Cue::Reward, Cue::GearShift, Cue::Click, Cue::Toggle,
                        Cue::Purchase, Cue::Engine})
            audio.clips().add(synth.make(cue));
    }
    ~SoundHarness() { runtime.removeSystem(audio); }

    // Builds the scene file and makes it current; "" or the loader's message.
    std::string load(const std::string& text) {
        auto job = content.startLoadFromText("sounds.json", text, runtime);
        if (std::string error = finishLoadInto(runtime, *job); !error.empty()) return error;
        frame();  // components start
        return {};
    }
    void frame(double dt = 0.02) { stepFrame(clock, runtime, dt); }
    template <class T>
    T& get(const char* path) {
        GameObject* o = runtime.scene()->findIncludingInactive(path);
        EXPECT_NE(o, nullptr) << path;
        T* c = o ? o->getComponent<T>() : nullptr;
        if (!c) throw std::runtime_error(std::string("no such component at ") + path);
        return *c;
    }
};

}  // namespace bh::test
