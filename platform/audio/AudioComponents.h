#pragma once
// Registers AudioSource for scene files: "clipName" (a clip of the AudioSystem's library, such as
// a registered cue), "volume", "pitch", "loop", "playOnAwake", "ignorePause".

namespace bh {

class ComponentRegistry;

void registerAudioComponents(ComponentRegistry& registry);

}  // namespace bh
