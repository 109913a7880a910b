#pragma once
// Bigger versions of job 2 for the frame benchmarks: a copy of content/ in a fresh folder under
// the temp directory whose levels/W1Job2.json (build index 3) is job 2 on its flat corridor
// (FlatJob2.json, as it was before the world map) rewritten, removed again when the copy goes. tools/make-bench-content writes the same levels for the windowed game: change
// both together.

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace bh {

class BenchContent {
public:
    enum class Level {
        Shipped,     // the content as shipped (job 2 on the world map)
        Job2,        // job 2 on its flat corridor
        Scenery11x,  // ten more rows beside every row of trees and rocks: 11 times the scenery
        Road35km,    // the road carried on to 35 km in long legs, its rows running the whole way
        Objects30k,  // rows added beside the rows until the scene holds 30,000 objects
    };

    explicit BenchContent(Level level);
    ~BenchContent();
    BenchContent(const BenchContent&) = delete;
    BenchContent& operator=(const BenchContent&) = delete;

    const std::filesystem::path& folder() const { return folder_; }

    // The level object ({"name": ..., "road": ...}) of job 2 rewritten as `level` makes it.
    static nlohmann::json rewritten(nlohmann::json job2, Level level);

private:
    std::filesystem::path folder_;
    bool owned_ = false;
};

}  // namespace bh
