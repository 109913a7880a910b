/*
 * Records each argument list, then answers with the preset failure text.
 */
#include "platform/services/RecordingProcessSpawner.h"

namespace bh {

std::string RecordingProcessSpawner::spawn(const std::vector<std::string>& argv) {
    requests_.push_back(argv);
    return failure_;
}

}  // namespace bh
