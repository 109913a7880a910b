/*
 * Formats the run's record as plain text, one string per line without a newline, reading the
 * fields and changing none.
 */
#include "game/autopilot/AutopilotReport.h"

#include <cstdio>

namespace bh {

// Gives the same eight lines in the same order, even when the counts are zero.
std::vector<std::string> AutopilotReport::lines() const {
    std::vector<std::string> out;
    char time[32];
    // One decimal, where std::to_string would print six: 83.46 becomes "83.5".
    std::snprintf(time, sizeof time, "%.1f", gameSeconds);
    // Before the run ends this reads "running", so a summary can be taken midway.
    const char* how = outcome == Outcome::Finished ? "finished" : outcome == Outcome::GaveUp ? "gave up" : "running";
    std::string head = std::string("autopilot: ") + (tour ? "tour" : "job") + " in scene " + std::to_string(scene) + " " + how;
    if (!reason.empty()) head += ": " + reason;
    out.push_back(head);
    out.push_back(std::string("autopilot: game time ") + time + " s");
    out.push_back("autopilot: money before $" + std::to_string(moneyBefore) + ", after $" + std::to_string(moneyAfter));
    out.push_back("autopilot: tolls paid $" + std::to_string(tollsPaid) + " (" + std::to_string(tollPasses) + " passes)");
    out.push_back("autopilot: fuel paid $" + std::to_string(fuelPaid) + " (" + std::to_string(fills) + " paid fills, " +
                  std::to_string(freeFills) + " free)");
    out.push_back("autopilot: reward $" + std::to_string(reward) + ", bonus $" + std::to_string(bonus));
    out.push_back("autopilot: traffic hits " + std::to_string(trafficHits));
    std::string ev = "autopilot: events logged " + std::to_string(events.size());
    // The first event follows a colon, later ones a comma: "2: A, B"; with none the line ends at
    // "0".
    for (std::size_t i = 0; i < events.size(); ++i) ev += (i == 0 ? ": " : ", ") + events[i];
    out.push_back(ev);
    return out;
}

}  // namespace bh
