/*
 * Turns queued device events into the state that components read during a frame. Each update first
 * clears what lasts a single frame, then applies the queued events in order, and last works out
 * the named axes from the keys, gamepad and wheel as they now stand. The axes must come last
 * because they read the state the events have just changed. Touches and their sources sit in two
 * parallel lists that have to grow and shrink together.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

namespace bh {

namespace {
template <class... Fs>
struct Overloaded : Fs... {
    using Fs::operator()...;
};
template <class... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

// Lands exactly on the target once it is within one step, so a value never swings around it.
float moveTowards(float from, float to, float step) {
    if (std::abs(to - from) <= step) return to;
    return from + (to > from ? step : -step);
}
}  // namespace

Input::Input() {
    for (const VirtualAxis& a : defaultAxes()) defineAxis(a);
}

// Defining a name again replaces the old axis, resets its values to 0 and drops its override.
void Input::defineAxis(const VirtualAxis& axis) { axes_[axis.name] = AxisState{axis, 0.0f, 0.0f, 0.0f, std::nullopt}; }

const VirtualAxis* Input::findAxis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? nullptr : &it->second.def;
}

// Unknown names are ignored. The value shows from the next update, and after clearing, a key axis
// ramps on from where the override left it.
void Input::setAxisOverride(std::string_view name, std::optional<float> value) {
    if (auto it = axes_.find(name); it != axes_.end()) it->second.override = value;
}

const Touch* Input::findTouch(int fingerId) const {
    for (const Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool Input::anyKeyDown() const { return std::any_of(down_.begin(), down_.end(), [](bool b) { return b; }); }

// Gives the lowest id not listed: with 0 and 2 in use, the next finger gets 1. A touch that ended
// in this update is still listed, so its id is not reused until the next one.
int Input::freeFingerId() const {
    for (int id = 0;; ++id)
        if (!findTouch(id)) return id;
}

// Finished touches are skipped because the same source can lift and come down again within one
// frame, leaving its old touch in the list beside the new one.
Touch* Input::touchFromSource(PointerSource source) {
    for (std::size_t i = 0; i < touches_.size(); ++i)
        if (sources_[i] == source && touches_[i].phase != TouchPhase::Ended && touches_[i].phase != TouchPhase::Canceled)
            return &touches_[i];
    return nullptr;
}

void Input::update(float dt) {
    // What ended last frame is gone; what stays is still until an event says otherwise.
    for (std::size_t i = touches_.size(); i-- > 0;) {
        if (touches_[i].phase == TouchPhase::Ended || touches_[i].phase == TouchPhase::Canceled) {
            touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(i));
            sources_.erase(sources_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }
    down_.fill(false);
    up_.fill(false);
    padDown_.fill(false);
    wheel_ = 0.0f;

    std::vector<InputEvent> pending;
    // The queue is emptied before the events are applied, so a deferred lift put back into it
    // waits for the next update.
    pending.swap(queue_);
    std::vector<InputEvent> deferred;
    for (const InputEvent& e : pending) apply(e, deferred);
    // A finger that came down and lifted within one frame still shows a Began frame first.
    queue_.insert(queue_.begin(), deferred.begin(), deferred.end());

    for (auto& [name, s] : axes_) {
        const VirtualAxis& a = s.def;
        if (a.wheelScale != 0.0f) {
            // The wheel has no held position, so its axis follows this frame's notches without
            // smoothing and returns to 0 when scrolling stops.
            s.raw = s.value = wheel_ * a.wheelScale;
        } else {
            const float keys = keyDirection(a);
            const float pad = padValue(a);
            if (keys != 0.0f) {
                // With snap, reversing from -0.6 to a positive key starts again from 0 instead of
                // first working off the old direction.
                if (a.snap && s.value * keys < 0.0f) s.value = 0.0f;
                // With a sensitivity of 3 and a frame of 0.02 s, the value moves 0.06 towards the
                // held key.
                s.value = moveTowards(s.value, keys, a.sensitivity * dt);
            } else {
                s.value = moveTowards(s.value, 0.0f, a.gravity * dt);
            }
            s.raw = std::abs(pad) > std::abs(keys) ? pad : keys;
            s.analog = pad;
            // A stronger stick takes over at once, unsmoothed: value 0.2 and pad -0.8 give -0.8.
            // When the stick is let go, the value falls back at the gravity rate.
            if (std::abs(pad) > std::abs(s.value)) s.value = pad;
        }
        // Written last, so an override beats keys, pad and wheel alike.
        if (s.override) s.raw = s.value = s.analog = *s.override;
    }
}

void Input::apply(const InputEvent& e, std::vector<InputEvent>& deferred) {
    std::visit(Overloaded{
                   [&](const PointerDown& d) {
                       Touch t;
                       t.fingerId = freeFingerId();
                       t.position = d.position;
                       t.phase = TouchPhase::Began;
                       t.fromMouse = d.source == kMouseSource;
                       touches_.push_back(t);
                       sources_.push_back(d.source);
                       if (d.source == kMouseSource) mouse_ = d.position;
                   },
                   [&](const PointerMove& m) {
                       if (m.source == kMouseSource) mouse_ = m.position;
                       Touch* t = touchFromSource(m.source);
                       if (!t) return;
                       // Several moves in one frame add up: from 10 to 14 to 19 gives a delta of
                       // 9.
                       t->deltaPosition += m.position - t->position;
                       t->position = m.position;
                       // Began is kept even if the finger already moved, or the frame would never
                       // show the touch starting.
                       if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
                   },
                   [&](const PointerUp& u) {
                       Touch* t = touchFromSource(u.source);
                       if (!t) return;
                       // The touch stays Began for this frame. The next update makes it Stationary
                       // and then applies the deferred lift, which ends it.
                       if (t->phase == TouchPhase::Began) {
                           deferred.push_back(u);
                           return;
                       }
                       t->deltaPosition += u.position - t->position;
                       t->position = u.position;
                       t->phase = TouchPhase::Ended;
                   },
                   [&](const PointerCancel& c) {
                       Touch* t = touchFromSource(c.source);
                       if (!t) return;
                       if (t->phase == TouchPhase::Began) {
                           deferred.push_back(c);
                           return;
                       }
                       t->phase = TouchPhase::Canceled;
                   },
                   [&](const MouseMove& m) { mouse_ = m.position; },
                   [&](const KeyChange& k) {
                       const std::size_t i = index(k.key);
                       if (i >= kKeys) return;
                       // Only real changes count, so a repeated down is not a new press. A press
                       // and release within one frame sets both flags, though the key ends up not
                       // held.
                       if (k.down && !held_[i]) down_[i] = true;
                       if (!k.down && held_[i]) up_[i] = true;
                       held_[i] = k.down;
                   },
                   [&](const WheelScroll& w) { wheel_ += w.notches; },
                   [&](const GamepadAxisChange& a) { padAxes_[static_cast<std::size_t>(a.axis)] = a.value; },
                   [&](const GamepadButtonChange& b) {
                       const auto i = static_cast<std::size_t>(b.button);
                       if (b.down && !padHeld_[i]) padDown_[i] = true;
                       padHeld_[i] = b.down;
                   },
                   [&](const AccelerometerReading& r) {
                       accel_ = r.acceleration;
                       hasAccelerometer_ = true;
                   },
               },
               e);
}

// Each side counts once however many of its keys are held, and opposite sides cancel to 0.
float Input::keyDirection(const VirtualAxis& a) const {
    float d = 0.0f;
    for (Key k : a.positive)
        if (key(k)) {
            d += 1.0f;
            break;
        }
    for (Key k : a.negative)
        if (key(k)) {
            d -= 1.0f;
            break;
        }
    return d;
}

float Input::padValue(const VirtualAxis& a) const {
    float v = 0.0f;
    if (a.gamepad) v += gamepadAxis(*a.gamepad) * (a.invertGamepad ? -1.0f : 1.0f);
    if (a.gamepadNegative) v -= gamepadAxis(*a.gamepadNegative);
    if (std::abs(v) < a.deadZone) return 0.0f;
    // Rescale so the value starts from 0 at the dead zone's edge.
    const float sign = v > 0.0f ? 1.0f : -1.0f;
    // With a dead zone of 0.2, a stick at 0.6 gives 0.4 / 0.8 = 0.5. The dead zone must stay below
    // 1 for this division.
    return sign * std::min(1.0f, (std::abs(v) - a.deadZone) / (1.0f - a.deadZone));
}

float Input::axis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second.value;
}

float Input::axisAnalog(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second.analog;
}

// Queues releases instead of clearing the arrays, so they pass through apply in the next update
// like any device event.
void Input::releaseGamepad() {
    for (std::size_t i = 0; i < kButtons; ++i)
        if (padHeld_[i]) queue_.push_back(GamepadButtonChange{static_cast<GamepadButton>(i), false});
    for (std::size_t i = 0; i < padAxes_.size(); ++i)
        if (padAxes_[i] != 0.0f) queue_.push_back(GamepadAxisChange{static_cast<GamepadAxis>(i), 0.0f});
}

float Input::axisRaw(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second.raw;
}

glm::vec3 Input::acceleration() const {
    if (hasAccelerometer_) return accel_;
    const float x = 0.5f * axis("Horizontal");
    // z completes a vector of length 1 g: full right gives x 0.5 and z about -0.87, which tilt()
    // reads as 1. The max keeps the root valid if an override pushes x beyond 1.
    return {x, 0.0f, -std::sqrt(std::max(0.0f, 1.0f - x * x))};
}

float Input::tilt() const { return std::clamp(acceleration().x / 0.5f, -1.0f, 1.0f); }

}  // namespace bh
