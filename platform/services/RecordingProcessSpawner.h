#pragma once
// A spawner that starts nothing and remembers what it was asked to start (tests of the game's
// rate, follow and share buttons read it back). It can be told to fail.

#include <string>
#include <vector>

#include "platform/services/ProcessSpawner.h"

namespace bh {

class RecordingProcessSpawner final : public ProcessSpawner {
public:
    std::string spawn(const std::vector<std::string>& argv) override;

    const std::vector<std::vector<std::string>>& requests() const { return requests_; }
    void clear() { requests_.clear(); }
    // Every later spawn reports this error (still recorded); "" starts succeeding again.
    void failWith(std::string error) { failure_ = std::move(error); }

private:
    std::vector<std::vector<std::string>> requests_;
    std::string failure_;
};

}  // namespace bh
