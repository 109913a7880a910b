#pragma once
// What the build list offers to play: for every level file in it, its build index and the job's
// own values (world, number, title, reward, bonus), read once when the game starts. The menu's
// job list is made from it, so a level added to the build list shows up
// without a change to the menu.

#include <string>
#include <vector>

namespace bh {

class ContentLibrary;
class DebugLog;

class LevelCatalog {
public:
    struct Entry {
        int buildIndex = -1;
        std::string file;  // relative to the content root
        int world = 1;
        int levelnum = 1;
        std::string title;  // what the job list calls it
        int reward = 0;
        int bonus = 0;
        bool pickup = false;
        bool openWorld = false;  // free roam: no job, never resumed
        bool randomJob = false;  // the menu's quick job: drawn, never listed
    };

    // Every level file of the build list; a file that cannot be read is left out and named in
    // `log` (its scene still says what is wrong when it is loaded).
    static LevelCatalog read(const ContentLibrary& content, DebugLog* log = nullptr);

    const std::vector<Entry>& entries() const { return entries_; }
    void add(Entry e) { entries_.push_back(std::move(e)); }
    // The jobs of a world's job list, by their number; free-roam levels and the random job are
    // not in it.
    std::vector<Entry> jobsOf(int world) const;

    // The title a job gets when its file gives none.
    static std::string defaultTitle(bool pickup) { return pickup ? "Pickup" : "Delivery"; }

private:
    std::vector<Entry> entries_;
};

}  // namespace bh
