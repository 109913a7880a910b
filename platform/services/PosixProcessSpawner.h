#pragma once
// The real spawner: fork twice and exec, so the program (a browser opener) is adopted by init,
// leaves no zombie behind and keeps running after the game quits.

#include "platform/services/ProcessSpawner.h"

namespace bh {

class PosixProcessSpawner final : public ProcessSpawner {
public:
    std::string spawn(const std::vector<std::string>& argv) override;
};

}  // namespace bh
