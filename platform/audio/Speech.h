#pragma once
// Text to speech through the espeak-ng program, when it is installed.

#include <memory>
#include <string>

namespace bh {

class AudioClip;

class Speech {
public:
    static bool available();
    // The spoken text as a clip named `name`; null with `error` when espeak-ng is missing or fails.
    static std::shared_ptr<AudioClip> speak(const std::string& text, const std::string& name, std::string& error);
};

}  // namespace bh
