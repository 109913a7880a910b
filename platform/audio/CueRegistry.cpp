/*
 * Keeps cues in a vector and uses the position of each as its handle; entries are only appended,
 * so a handle keeps naming the same cue. Sound data is produced when a clip is made, not when the
 * cue is added.
 */
#include "platform/audio/CueRegistry.h"

#include <stdexcept>

#include "platform/audio/AudioClip.h"

namespace bh {

CueHandle CueRegistry::add(std::string name, bool loops, CueMaker make) {
    if (name.empty() || !make || find(name)) return {};
    cues_.push_back({std::move(name), loops, std::move(make)});
    return CueHandle(static_cast<int>(cues_.size()) - 1);
}

CueHandle CueRegistry::add(std::string name, bool loops, CueSamples samples) {
    // The maker returns a copy of the samples it holds, so the same cue can be made more than
    // once.
    return add(std::move(name), loops, [samples = std::move(samples)] { return samples; });
}

CueHandle CueRegistry::find(std::string_view name) const {
    for (std::size_t i = 0; i < cues_.size(); ++i)
        if (cues_[i].name == name) return CueHandle(static_cast<int>(i));
    return {};
}

std::vector<CueHandle> CueRegistry::all() const {
    std::vector<CueHandle> out;
    for (std::size_t i = 0; i < cues_.size(); ++i) out.push_back(CueHandle(static_cast<int>(i)));
    return out;
}

// The one place a handle becomes an entry; an empty handle throws like an index past the end.
const CueRegistry::Entry& CueRegistry::at(CueHandle cue) const {
    if (!cue || static_cast<std::size_t>(cue.index_) >= cues_.size())
        throw std::out_of_range("not a cue of this registry");
    return cues_[static_cast<std::size_t>(cue.index_)];
}

const std::string& CueRegistry::name(CueHandle cue) const { return at(cue).name; }
bool CueRegistry::loops(CueHandle cue) const { return at(cue).loops; }

std::shared_ptr<AudioClip> CueRegistry::make(CueHandle cue) const {
    // Checked first because at() would throw for an empty handle.
    if (!cue) return nullptr;
    const Entry& e = at(cue);
    return std::make_shared<AudioClip>(e.name, e.make());
}

}  // namespace bh
