#pragma once
// What the computer player did in a job, for the summary it prints and for the app that runs
// it: how the job ended, the game time it took, the money before and after, what the tolls and
// the fuel cost, and the analytics events the run logged. The app provides one through the
// runtime's services; without it the autopilot keeps its own.

#include <string>
#include <vector>

namespace bh {

struct AutopilotReport {
    enum class Outcome { Running, Finished, GaveUp };

    Outcome outcome = Outcome::Running;
    std::string reason;      // why it gave up; "" otherwise
    int scene = -1;          // build index of the job's level
    bool tour = false;       // a free-roam level: driven round its road, then home
    double gameSeconds = 0.0;
    int moneyBefore = 0;
    int moneyAfter = 0;
    int tollsPaid = 0;       // dollars
    int tollPasses = 0;
    int fuelPaid = 0;        // dollars, at the pump and for a dry tank
    int fills = 0;
    int freeFills = 0;       // tanks filled by watching an ad
    int reward = 0;          // the level's reward and parking bonus, as paid
    int bonus = 0;
    int trafficHits = 0;     // traffic cars the rig knocked off their lanes
    std::vector<std::string> events;  // analytics events of the run, as "Name" or "Name(param=value)"

    bool done() const { return outcome != Outcome::Running; }
    // The summary, one line each.
    std::vector<std::string> lines() const;
};

}  // namespace bh
