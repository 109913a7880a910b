#pragma once
// The jobs the build list holds, as a table for people to read: world, number, build index,
// length driven to the target bay, reward, bonus, trailer and what the job has on its way.
// `backhaul jobs` prints it and the README carries it, so both say what the content says.

#include <string>
#include <vector>

namespace bh {

class ContentLibrary;
class LevelDocument;

class JobTable {
public:
    struct Row {
        int world = 1;
        int levelnum = 0;
        int buildIndex = -1;
        bool randomJob = false;
        float length = 0.0f;  // m, from the start to the target bay
        int reward = 0;
        int bonus = 0;
        int trailer = 0;
        std::string trailerKind;  // "box", "tanker"... from the trailer's template
        std::string features;
    };

    // Every job of the build list by world and number, the random job after them; free roam is
    // no job. Throws the level file's own error when one cannot be read.
    static std::vector<Row> read(const ContentLibrary& content);
    // A Markdown table, one line per row, ending in a newline.
    static std::string markdown(const std::vector<Row>& rows);
    // "pickup, rain, 7.5 % climb, 3 roads": what a driver meets on the job.
    static std::string features(const LevelDocument& level);
    // The steepest climb and descent of the road before the target bay, in per cent (0 when flat).
    static float steepestClimb(const LevelDocument& level);
    static float steepestDescent(const LevelDocument& level);
};

}  // namespace bh
