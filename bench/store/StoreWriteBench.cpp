// Main-thread write latency of the SQLite profile. The bar is a frame's worth of slack: no
// single write may take 1 ms or more, which is what the background checkpointer is for.
//
// Each write is timed on its own with steady_clock; the counters are the distribution over
// 100,000 writes (median, p99, p99.9, max, in microseconds), how many writes reached 1 ms, how
// often a write had to wait for a lock (busy_waits: the background thread had the write lock),
// how many checkpoints ran meanwhile and how long the WAL file got.
//
// BACKHAUL_BENCH_DIR picks the directory for the profile (default: the system temp dir), so the
// numbers can be taken on the disk a player would use.

#include "platform/store/SqliteStore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {
namespace fs = std::filesystem;

constexpr int kWrites = 100000;

class BenchDir {
public:
    BenchDir() {
        const char* base = std::getenv("BACKHAUL_BENCH_DIR");
        std::string pattern =
            ((base && *base) ? fs::path(base) : fs::temp_directory_path()) / "bh-store-bench-XXXXXX";
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~BenchDir() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The writes a session makes, in a plausible mix: the wallet and XP after deliveries, fuel and
// odometer ticking while driving, damage after bumps, contract progress, and now and then a new
// key for a finished delivery. Most keys repeat; about one write in a hundred adds a key.
struct ProfileWrite {
    std::string key;
    bool isInt;
    std::int32_t i;
    float f;
};

std::vector<ProfileWrite> sessionWrites() {
    static const char* const floatKeys[] = {
        "TruckFuel",          "TruckFuel0",          "TruckFuel1",       "TruckOdometer",
        "TruckDamage.Engine", "TruckDamage.Cabin",   "Trailer.Damage",   "Stats.DistanceKm",
        "Settings.Audio.Music", "Camera.Chase.Distance"};
    static const char* const intKeys[] = {"Money", "Xp", "Level", "Stats.Deliveries",
                                          "Stats.Fines", "Garage.Slot0.Truck"};
    std::vector<ProfileWrite> writes;
    writes.reserve(kWrites);
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int n = 0; n < kWrites; ++n) {
        const std::uint32_t r = next();
        if (n % 100 == 99) {
            writes.push_back({"Delivery." + std::to_string(n) + ".Reward", true,
                              static_cast<std::int32_t>(r % 5000), 0.0f});
        } else if (r % 3 == 0) {
            writes.push_back({intKeys[r % std::size(intKeys)], true, static_cast<std::int32_t>(n), 0.0f});
        } else if (r % 3 == 1) {
            writes.push_back({"Contract." + std::to_string(r % 40) + ".Progress", false, 0,
                              static_cast<float>(n) * 0.001f});
        } else {
            writes.push_back({floatKeys[r % std::size(floatKeys)], false, 0, static_cast<float>(n) * 0.25f});
        }
    }
    return writes;
}

// Runs the session, pausing `pause` after every `burst` writes (a frame's writes, then the rest
// of the frame) and calling maintenance() after every `sceneEvery` writes (a scene load, timed
// apart), and reports the latency distribution.
void runSession(benchmark::State& state, int burst, std::chrono::microseconds pause, int sceneEvery) {
    BenchDir dir;
    if (dir.path().empty()) {
        state.SkipWithError("could not make a directory for the profile");
        return;
    }
    const fs::path file = dir.path() / "profile.db";
    const std::vector<ProfileWrite> writes = sessionWrites();
    std::vector<double> micros;
    micros.reserve(writes.size());
    double maintenanceMaxMs = 0.0;
    std::uintmax_t walPeak = 0;
    bh::SqliteStore::Stats stats;

    for (auto _ : state) {
        bh::SqliteStore::OpenResult opened = bh::SqliteStore::open(file);
        if (!opened.store) {
            state.SkipWithError(opened.notice.c_str());
            return;
        }
        bh::SqliteStore& store = *opened.store;
        for (std::size_t n = 1; n <= writes.size(); ++n) {
            const ProfileWrite& w = writes[n - 1];
            const auto start = std::chrono::steady_clock::now();
            if (w.isInt) {
                store.setInt(w.key, w.i);
            } else {
                store.setFloat(w.key, w.f);
            }
            const auto end = std::chrono::steady_clock::now();
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());

            if (burst > 0 && n % static_cast<std::size_t>(burst) == 0) std::this_thread::sleep_for(pause);
            if (sceneEvery > 0 && n % static_cast<std::size_t>(sceneEvery) == 0) {
                const auto before = std::chrono::steady_clock::now();
                store.maintenance();
                const auto after = std::chrono::steady_clock::now();
                maintenanceMaxMs = std::max(
                    maintenanceMaxMs, std::chrono::duration<double, std::milli>(after - before).count());
            }
            if (n % 1000 == 0) {
                std::error_code ec;
                fs::path wal = file;
                wal += "-wal";
                walPeak = std::max(walPeak, fs::file_size(wal, ec));
            }
        }
        stats = store.stats();
    }

    std::vector<double> sorted = micros;
    std::sort(sorted.begin(), sorted.end());
    const auto at = [&](double q) {
        return sorted[static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1))];
    };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["p999_us"] = at(0.999);
    state.counters["max_us"] = sorted.back();
    state.counters["writes_1ms_or_more"] =
        static_cast<double>(sorted.end() - std::lower_bound(sorted.begin(), sorted.end(), 1000.0));
    state.counters["busy_waits"] = static_cast<double>(stats.busyWaits);
    state.counters["checkpoints"] = static_cast<double>(stats.checkpoints);
    state.counters["failed_writes"] = static_cast<double>(stats.failedWrites);
    state.counters["wal_peak_MB"] = static_cast<double>(walPeak) / (1024.0 * 1024.0);
    if (sceneEvery > 0) state.counters["maintenance_max_ms"] = maintenanceMaxMs;
}

// As fast as the main thread can go, with no scene load: the checkpointer never finds a quiet
// moment to restart the WAL, so it grows for the whole run.
void BM_BackToBackWrites(benchmark::State& state) { runSession(state, 0, {}, 0); }

// Fifty writes, then 2 ms of "frame": the checkpointer folds the WAL between bursts and
// restarts it once it is long.
void BM_BurstsOfWrites(benchmark::State& state) {
    runSession(state, 50, std::chrono::microseconds(2000), 0);
}

// The same with a scene load every 10,000 writes, where the main thread restarts the WAL.
void BM_BurstsWithSceneLoads(benchmark::State& state) {
    runSession(state, 50, std::chrono::microseconds(2000), 10000);
}

BENCHMARK(BM_BackToBackWrites)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BurstsOfWrites)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BurstsWithSceneLoads)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
