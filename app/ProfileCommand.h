#pragma once
// `backhaul profile dump | get KEY | set KEY int|float|string VALUE`: read and edit a profile
// from the shell.

#include <iosfwd>
#include <string>
#include <vector>

namespace bh {
class KeyValueStore;
}

namespace bh::app {

// `command` starts with "profile". Returns the exit status (0 ok, 1 key not set, 2 bad use).
int runProfileCommand(const std::vector<std::string>& command, KeyValueStore& store, std::ostream& out,
                      std::ostream& err);

}  // namespace bh::app
