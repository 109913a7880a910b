#pragma once
// A scripted player for the interface: plays a list of steps from a JSON file
// {"steps": [...]}, one after another, with the same fingers a player has. A tap goes through
// Input as a finger down and, a frame later, up, at the centre of the button on screen, and only
// once the button is there, still, interactable and not covered. Other steps wait for a scene, a
// text, a profile value or the player's truck in a level. Each step that ends writes one line to
// the runtime's log; the first that fails stops the script with the reason.
//
// It lives outside any scene (the app owns it) so one script runs across scene switches; the
// app calls frame() after every runtime frame.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

namespace bh {

class GameObject;
class Runtime;

struct ScriptStep {
    struct Tap {
        std::string path;
    };
    struct Wait {
        double seconds = 0.0;
    };
    struct WaitScene {
        int buildIndex = 0;
    };
    struct ExpectText {
        std::string path;
        std::string text;
    };
    struct ExpectKey {
        std::string key;
        std::variant<int, float, std::string> value;
    };
    struct ExpectTruck {
        int truckTemplate = 0;
        int paint = 0;
    };
    using Action = std::variant<Tap, Wait, WaitScene, ExpectText, ExpectKey, ExpectTruck>;

    static constexpr double kDefaultTimeout = 15.0;  // s

    Action action;
    double timeout = kDefaultTimeout;
    // How the step reads in the log, e.g. "tap /Canvas/StartBtn".
    std::string describe() const;
};

struct ParsedScript {
    std::vector<ScriptStep> steps;
    std::string error;  // non-empty: the file, the step and what is wrong with it
};

class PlayerScript {
public:
    // Reads and checks a whole script; nothing runs when it has an error.
    static ParsedScript load(const std::string& file);
    // The same from text; `file` names it in messages.
    static ParsedScript parse(const std::string& text, const std::string& file);

    PlayerScript(Runtime& runtime, std::vector<ScriptStep> steps);

    // Once per frame, after the runtime's frame.
    void frame();
    bool finished() const { return next_ >= steps_.size() && !failed(); }
    bool failed() const { return !failure_.empty(); }
    // Why the script stopped at currentStep() (empty while it has not failed).
    const std::string& failure() const { return failure_; }
    // 1-based number of the step being played (or the one that failed).
    std::size_t currentStep() const { return next_ + 1; }

private:
    static ParsedScript parseDocument(const nlohmann::json& json, const std::string& file);

    enum class Progress { Waiting, Done };

    Progress play(const ScriptStep& step);
    Progress tap(const ScriptStep::Tap& tap, bool timedOut);
    Progress expectText(const ScriptStep::ExpectText& e, bool timedOut);
    Progress expectKey(const ScriptStep::ExpectKey& e, bool timedOut);
    Progress expectTruck(const ScriptStep::ExpectTruck& e, bool timedOut);
    // Empty when `object` can be tapped at `point` now; otherwise why not.
    std::string untappable(const GameObject* object, const std::string& path, glm::vec2& point) const;
    void fail(const std::string& why);
    void log(const std::string& line);

    Runtime& runtime_;
    std::vector<ScriptStep> steps_;
    std::size_t next_ = 0;
    std::string failure_;

    // The step under way.
    bool started_ = false;
    double startedAt_ = 0.0;      // unscaled clock, for timeouts
    double startedGame_ = 0.0;    // game time, for waits
    std::optional<glm::vec2> lastPoint_;  // a tap target's centre in the frame before
    std::optional<glm::vec2> pressedAt_;  // the finger is down there, to come up next frame
};

}  // namespace bh
