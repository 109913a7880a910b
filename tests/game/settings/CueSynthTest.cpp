// The game's sound cues: every one registered under its name with its own recipe, at a level
// that can be heard and does not clip, the looping ones without a seam, the same on every run.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/GameComponents.h"
#include "game/settings/CueSynth.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/CueRegistry.h"

namespace bh {
namespace {

const CueOptions kQuiet{"You have reached your destination", false};

TEST(CueSynth, EveryCueIsRegisteredUnderItsNameAtASaneLevel) {
    CueRegistry cues;
    CueSynth(kQuiet).registerAll(cues);
    ASSERT_EQ(cues.size(), static_cast<std::size_t>(Cue::Count));
    const CueSynth synth(kQuiet);
    for (int c = 0; c < static_cast<int>(Cue::Count); ++c) {
        const Cue cue = static_cast<Cue>(c);
        SCOPED_TRACE(std::string(cueName(cue)));
        const CueHandle handle = cues.find(cueName(cue));
        ASSERT_TRUE(handle);
        EXPECT_EQ(cues.loops(handle), cueLoops(cue));
        auto clip = cues.make(handle);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), cueName(cue));
        EXPECT_EQ(clip->samples(), synth.make(cue)->samples());  // its own recipe, not a neighbour's
        EXPECT_GT(clip->length(), 0.03f);
        EXPECT_LT(clip->length(), 5.0f);
        EXPECT_GT(clip->peak(), 0.2f);
        EXPECT_LE(clip->peak(), 1.0f);
        if (cues.loops(handle)) {
            // The seam is no bigger a step than the clip takes anywhere else.
            const auto& s = clip->samples();
            float largest = 0.0f;
            for (std::size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::abs(s[i] - s[i - 1]));
            EXPECT_LE(std::abs(s.front() - s.back()), largest * 1.01f);
        }
    }
    EXPECT_FALSE(synth.spoke());
}

TEST(CueSynth, CuesAreTheSameOnEveryRun) {
    CueSynth a, b;
    EXPECT_EQ(a.make(Cue::Thunder)->samples(), b.make(Cue::Thunder)->samples());
}

TEST(CueSynth, TheGameRegistersEveryCueAtStart) {
    CueRegistry cues;
    registerGameCues(cues);
    EXPECT_EQ(cues.size(), static_cast<std::size_t>(Cue::Count));
    for (const char* name : {"engine", "horn", "click", "moneyPaid", "destination"})
        EXPECT_TRUE(cues.find(name)) << name;
    EXPECT_TRUE(cues.loops(cues.find("horn")));
    EXPECT_FALSE(cues.loops(cues.find("click")));
}

}  // namespace
}  // namespace bh
