/*
 * Turns component hooks into lines of text, written as the component's id, a dot and the hook's
 * name, so tests can compare the order of calls across objects. Probes write to a journal that the
 * test owns and reads afterwards.
 */
#pragma once
// A component that writes every hook it receives into a shared journal.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace bh::test {

struct Journal {
    std::vector<std::string> lines;
    void add(const std::string& s) { lines.push_back(s); }
    // Compares whole lines: "a.create" does not match "aa.create".
    bool has(const std::string& s) const {
        for (const auto& l : lines)
            if (l == s) return true;
        return false;
    }
    int count(const std::string& s) const {
        int n = 0;
        // Each comparison gives 0 or 1, so the sum is the number of equal lines.
        for (const auto& l : lines) n += (l == s);
        return n;
    }
};

class Probe : public Component {
public:
    // Keeps a reference to the journal, which must therefore outlive the probe. Teardown of a
    // scene still writes to it, so tests declare the journal before the scene's owner.
    Probe(Journal& journal, std::string id) : journal_(journal), id_(std::move(id)) {}
    void onCreate() override { journal_.add(id_ + ".create"); }
    void onEnable() override { journal_.add(id_ + ".enable"); }
    void onStart() override { journal_.add(id_ + ".start"); }
    void onFixedUpdate() override { journal_.add(id_ + ".fixed"); }
    void onUpdate() override { journal_.add(id_ + ".update"); }
    void onLateUpdate() override { journal_.add(id_ + ".late"); }
    void onDisable() override { journal_.add(id_ + ".disable"); }
    void onDestroy() override { journal_.add(id_ + ".destroy"); }

private:
    Journal& journal_;
    std::string id_;
};

}  // namespace bh::test
