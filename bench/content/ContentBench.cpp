// Loading a scene of 1,000 objects, three components each, with references between them: the
// file is read and checked on the loading thread, then built and resolved in one go.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/content/ContentLibrary.h"
#include "platform/content/SceneLoadJob.h"
#include "platform/core/Runtime.h"

namespace bh {
namespace {

// Covers plain values, a vector, a color and two kinds of reference, to an object and to a
// component. The names in describe must match the field keys that object() writes.
class Part : public Component {
public:
    int id = 0;
    float mass = 0.0f;
    glm::vec3 offset{0.0f};
    Color tint;
    GameObject* anchor = nullptr;
    Part* next = nullptr;
    static void describe(ComponentType<Part>& t) {
        t.field("id", &Part::id)
            .field("mass", &Part::mass)
            .field("offset", &Part::offset)
            .field("tint", &Part::tint)
            .field("anchor", &Part::anchor)
            .field("next", &Part::next);
    }
};

class Spin : public Component {
public:
    float speed = 0.0f;
    // The scene file gives this by name, as "InOutQuad", so loading also has to turn text into an
    // enum value.
    Ease ease = Ease::Linear;
    static void describe(ComponentType<Spin>& t) { t.field("speed", &Spin::speed).field("ease", &Spin::ease); }
};

class Label : public Component {
public:
    std::string text;
    std::vector<int> codes;
    static void describe(ComponentType<Label>& t) { t.field("text", &Label::text).field("codes", &Label::codes); }
};

// Writes one object as JSON by joining strings. Nothing is escaped, so names and paths must not
// contain quotes or backslashes. An empty next becomes null, and children is a finished
// comma-separated list whose key is left out when it is empty. The id also sets the position: id
// 10 gives x = 10 % 7 = 3.
std::string object(const std::string& name, int id, const std::string& anchor, const std::string& next,
                   const std::string& children) {
    return R"({"name": ")" + name + R"(", "transform": {"position": [)" + std::to_string(id % 7) +
           R"(, 0, 1], "rotation": [0, 45, 0]}, "components": [)" +
           R"({"type": "Part", "fields": {"id": )" + std::to_string(id) +
           R"(, "mass": 1.5, "offset": [0, 1, 2], "tint": [1, 0.5, 0.25], "anchor": ")" + anchor +
           R"(", "next": )" + (next.empty() ? std::string("null") : "\"" + next + "\"") + R"(}},)" +
           R"({"type": "Spin", "fields": {"speed": 90, "ease": "InOutQuad"}},)" +
           R"({"type": "Label", "fields": {"text": "part )" + std::to_string(id) + R"(", "codes": [1, 2, 3]}}])" +
           (children.empty() ? "" : R"(, "children": [)" + children + "]") + "}";
}

std::string named(const char* prefix, int n) {
    std::string s(prefix);
    s += std::to_string(n);
    return s;
}

// 100 groups of a root and 9 children: 1,000 objects, 3,000 components, 2,000 references.
std::string generatedScene() {
    std::string roots;
    int id = 0;
    // Children are numbered before their root: group 0 gives its children ids 1 to 9 and its root
    // 10, and the last root gets 1000.
    for (int g = 0; g < 100; ++g) {
        const std::string group = named("/G", g);
        std::string children;
        for (int c = 0; c < 9; ++c) {
            // Each child points to its next sibling by full path, so /G0/P0 names /G0/P1. P8 has
            // no next and ends the chain with null.
            const std::string next = c < 8 ? group + named("/P", c + 1) : std::string();
            if (c) children += ",";
            children += object(named("P", c), ++id, group, next, "");
        }
        if (g) roots += ",";
        // A root is its own anchor. Its next is the following group's root, which comes later in
        // the file, and (99 + 1) % 100 = 0 closes the ring at G0.
        roots += object(named("G", g), ++id, group, named("/G", (g + 1) % 100), children);
    }
    return R"({"name": "Bench", "objects": [)" + roots + "]}";
}

// A content root in a temporary directory holding the generated scene as build index 0.
struct BenchContent {
    ComponentRegistry registry;
    // The process id keeps benchmarks running at the same time out of each other's directory.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("bh-content-bench-" + std::to_string(::getpid()));
    std::unique_ptr<ContentLibrary> library;
    ManualClock clock;
    std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>(clock);

    BenchContent() {
        // These names must match the "type" strings that object() writes.
        registry.add<Part>("Part");
        registry.add<Spin>("Spin");
        registry.add<Label>("Label");
        std::filesystem::create_directories(root / "scenes");
        // The unnamed stream closes at the end of the statement, so the file is complete before
        // the library is made.
        std::ofstream(root / "scenes" / "Bench.json") << generatedScene();
        std::ofstream(root / "build.json") << R"({"scenes": ["scenes/Bench.json"]})";
        library = std::make_unique<ContentLibrary>(registry, root);
    }
    ~BenchContent() {
        // Both are released by hand because members would otherwise be destroyed only after this
        // body, when the directory is already gone. The registry and the clock they were built
        // with are still alive here.
        runtime.reset();
        library.reset();
        std::filesystem::remove_all(root);
    }
    // Steps the job until it reports that it is done. On an error it marks the benchmark as
    // skipped and returns false; the caller must then break, since SkipWithError does not leave
    // the loop by itself.
    bool finish(benchmark::State& state, SceneLoadJob& job) {
        while (!job.step()) {
        }
        if (job.error().empty()) return true;
        state.SkipWithError(job.error().c_str());
        return false;
    }
};

// The whole load: read and checked on the loading thread, then built and resolved.
void BM_LoadScene1000(benchmark::State& state) {
    BenchContent b;
    // An error set before the loop keeps it from running at all, so no load is started from a
    // library that failed to open.
    if (!b.library->open().empty()) state.SkipWithError("build.json");
    b.library->setBudget(BuildBudget{1e9, 0});
    std::size_t objects = 0;
    for (auto _ : state) {
        auto job = b.library->startLoad(0, *b.runtime);
        if (!b.finish(state, *job)) break;
        auto scene = job->take();
        objects = scene->objectCount();
        // Tearing down the scene and the job is kept out of the measured time. Left to the end of
        // the scope, they would be destroyed with the timer running.
        state.PauseTiming();
        scene.reset();
        job.reset();
        state.ResumeTiming();
    }
    // Shows that the timed load really built the scene: 100 groups of 10 make 1000. It stays 0 if
    // no load succeeded.
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_LoadScene1000)->Unit(benchmark::kMillisecond);

// Only the main thread's share (build and resolve), which the per-step budget slices over frames.
void BM_BuildOnMainThread1000(benchmark::State& state) {
    BenchContent b;
    if (!b.library->open().empty()) state.SkipWithError("build.json");
    for (auto _ : state) {
        // Starting the job and stepping it until the file is parsed happen off the clock. The
        // budget is then changed to the one BM_LoadScene1000 uses, and only the remaining steps
        // are timed.
        state.PauseTiming();
        b.library->setBudget(BuildBudget{1e9, 1});
        auto job = b.library->startLoad(0, *b.runtime);
        while (!job->parsed()) job->step();
        b.library->setBudget(BuildBudget{1e9, 0});
        state.ResumeTiming();
        if (!b.finish(state, *job)) break;
        state.PauseTiming();
        // The scene is taken and destroyed in one statement, while the timer is still paused.
        job->take().reset();
        job.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildOnMainThread1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bh
