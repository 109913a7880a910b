#pragma once
// Every component type a scene file may name: the platform's (interface, rendering, sound,
// physics, vehicles) and the game's own; and the level files scenes may be written as. Also every
// sound cue the game makes, by the names its components and scene files play.

namespace bh {
class ComponentRegistry;
class CueRegistry;
void registerGameComponents(ComponentRegistry& registry);
void registerGameCues(CueRegistry& cues);
}  // namespace bh
