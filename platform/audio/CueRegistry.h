#pragma once
// The sounds a game makes itself instead of reading them from files, registered by name before
// the sound starts: whether each one loops and how its samples are made (or the samples
// themselves). AudioSystem::addCues turns every cue into a clip of its name, so sources and scene
// files play it by that name; code may keep the handle add() gave back instead.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bh {

class AudioClip;

// Mono samples in -1..1 at AudioClip::kSampleRate.
using CueSamples = std::vector<float>;
using CueMaker = std::function<CueSamples()>;

class CueHandle {
public:
    CueHandle() = default;
    explicit operator bool() const { return index_ >= 0; }
    bool operator==(const CueHandle&) const = default;

private:
    friend class CueRegistry;
    explicit CueHandle(int index) : index_(index) {}
    int index_ = -1;
};

class CueRegistry {
public:
    // An empty handle (and nothing changes) when the name is empty or taken, or there is no maker.
    CueHandle add(std::string name, bool loops, CueMaker make);
    CueHandle add(std::string name, bool loops, CueSamples samples);

    // An empty handle for a name never added.
    CueHandle find(std::string_view name) const;
    // Every cue, in the order it was added.
    std::vector<CueHandle> all() const;
    std::size_t size() const { return cues_.size(); }

    // Of a handle this registry gave out.
    const std::string& name(CueHandle cue) const;
    bool loops(CueHandle cue) const;
    // Runs the cue's maker: a clip of the cue's name. Null for an empty handle.
    std::shared_ptr<AudioClip> make(CueHandle cue) const;

private:
    struct Entry {
        std::string name;
        bool loops = false;
        CueMaker make;
    };
    const Entry& at(CueHandle cue) const;

    std::vector<Entry> cues_;
};

}  // namespace bh
