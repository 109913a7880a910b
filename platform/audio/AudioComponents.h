#pragma once
// Registers AudioSource for scene files: "clipName" (a cue name such as "engine"), "volume",
// "pitch", "loop", "playOnAwake", "ignorePause".

namespace bh {

class ComponentRegistry;

void registerAudioComponents(ComponentRegistry& registry);

}  // namespace bh
