#pragma once
// The analytics service: events by name, with or without one named whole number, appended to a
// local store (a SQLite file beside the profile) that tests and tools read back.
//
// checkDependencies answers on a later frame with the service's status; events may be logged
// before that answer, or whatever it is. Every failure (a store that cannot be opened or
// written, an event without a name) is only logged: the game goes on, and events it could not
// store are still in events().
//
// It registers itself as a system of the runtime for as long as it lives; the app also
// provides it as a service.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FrameSystem.h"
#include "platform/services/AnalyticsEvent.h"

struct sqlite3;
struct sqlite3_stmt;

namespace bh {

class Runtime;

enum class AnalyticsStatus {
    Available,
    UnavailableStorage,  // the event store could not be opened: events are kept in memory only
};
std::string_view name(AnalyticsStatus status);

class Analytics final : public FrameSystem {
public:
    // Opens the store at `file`, creating it and its folder; an empty path keeps the events in
    // memory only (and counts as available).
    Analytics(Runtime& runtime, std::filesystem::path file);
    ~Analytics() override;
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    // analytics.db in the profile's folder.
    static std::filesystem::path fileBeside(const std::filesystem::path& profileFile);

    using StatusCallback = std::function<void(AnalyticsStatus)>;
    // Answers on a later frame, never from inside the call.
    void checkDependencies(StatusCallback done);
    // The same, dropped if `owner` (a component's lifetime()) has expired by then.
    void checkDependencies(StatusCallback done, std::weak_ptr<const void> owner);
    AnalyticsStatus status() const { return db_ || file_.empty() ? AnalyticsStatus::Available : AnalyticsStatus::UnavailableStorage; }
    // The handle of the default application, once a check has answered Available; "" before.
    const std::string& defaultApp() const { return app_; }

    void logEvent(std::string_view name);
    void logEvent(std::string_view name, std::string_view parameter, int value);

    // Logged by this run, oldest first.
    const std::vector<AnalyticsEvent>& events() const { return events_; }
    // Everything in the store, from earlier runs too, oldest first (this run's events when the
    // store could not be opened).
    std::vector<AnalyticsEvent> storedEvents() const;
    const std::filesystem::path& file() const { return file_; }

    // Answers the checks that are due.
    void beginFrame() override;

private:
    struct Check {
        std::int64_t frame = 0;
        StatusCallback done;
        std::optional<std::weak_ptr<const void>> owner;
    };
    void open();
    void close();
    void record(AnalyticsEvent event);
    void reportFailure(int code, const std::string& what);

    Runtime& runtime_;
    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    std::vector<AnalyticsEvent> events_;
    std::vector<Check> checks_;
    std::string app_;
    std::set<int> reportedFailures_;  // SQLite codes already logged, so a full disk logs once
};

}  // namespace bh
