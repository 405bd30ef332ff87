/*
 * Drives a running program the way a person would, by direct calls or by a script. Controls are
 * found by name, scrolled into view and hit-tested before they are tapped or edited, and the steps
 * that act on the interface run whole frames of m_frameDelta so the program has reacted by the
 * time they return. runScript parses the source and passes its steps in order to run, which calls
 * the matching method; the first failure ends the script with its reason in `error`. m_fingers
 * holds the last position of the fingers that press put down, which move and release need; taps
 * bypass it.
 */
#include "platform/runtime/AppDriver.h"

#include "platform/dates/DateTimeText.h"
#include "platform/dates/LocalClock.h"
#include "platform/device/DeviceInput.h"
#include "platform/runtime/Quoted.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneDump.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/HitTest.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerDispatcher.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiRect.h"

#include <cmath>
#include <cstdio>
#include <fstream>

namespace purrnal {

namespace {

// Looks only at the root of the node's tree, and gives nullptr when the root has no scaler; both
// callers then count one canvas unit as one pixel.
const CanvasScaler* scalerOf(const Node& node) {
    const Node& root = node.root();
    return root.get<CanvasScaler>();
}

} // namespace

// The path "-" stands for standard output, flushed at once so the text does not lag behind later
// steps.
bool writeTextFile(const std::string& path, const std::string& text, std::string& error) {
    if (path == "-") {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
        return true;
    }
    // Binary mode writes line ends as they are on every platform.
    std::ofstream out(path, std::ios::binary);
    out << text;
    // Closing pushes out buffered data, so the check below catches a failed open, a failed write
    // and a failed flush alike.
    out.close();
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

// The frame length must be above zero, because move and wait divide by it.
AppDriver::AppDriver(Runtime& runtime, double frameDelta) : m_runtime(runtime), m_frameDelta(frameDelta) {}

// True means the caller must give up, and `error` then says why; while the program runs, `error`
// is left alone.
bool AppDriver::stopped(std::string& error) const {
    if (m_runtime.running())
        return false;
    error = m_runtime.stopReason().empty() ? "the program is not running"
                                           : "the program has stopped: " + m_runtime.stopReason();
    return true;
}

// Understands three forms: "@action" finds a Button by its action, "Menu/Play" finds Play by path
// from a node called Menu, and anything else is a plain node name. The first active match wins. If
// none is active the first match is returned all the same, so that the caller can say "hidden"
// rather than "no control".
Node* AppDriver::findControl(const std::string& name) const {
    if (!m_runtime.running())
        return nullptr;
    Scene& scene = m_runtime.scene();
    Node* firstShown = nullptr;
    Node* first = nullptr;
    auto consider = [&](Node& node) {
        if (!first)
            first = &node;
        if (!firstShown && node.activeInHierarchy())
            firstShown = &node;
    };
    // A lone "@" has no action after it and is looked up as a node name.
    if (name.size() > 1 && name[0] == '@') {
        std::string_view action(name.c_str() + 1);
        scene.walk([&](Node& node) {
            if (auto* button = node.get<Button>(); button && button->action == action)
                consider(node);
        });
    } else {
        // Without a slash, find gives npos and the head is the whole name.
        size_t slash = name.find('/');
        std::string_view head = std::string_view(name).substr(0, slash);
        scene.walk([&](Node& node) {
            if (node.name() != head)
                return;
            // A node with the right head but no such path below it is passed over, and the walk
            // goes on to others of the same name.
            Node* target =
                slash == std::string::npos ? &node : node.find(std::string_view(name).substr(slash + 1));
            if (target)
                consider(*target);
        });
    }
    return firstShown ? firstShown : first;
}

// Gives the pixel at which to tap a node: its centre, or the middle of its visible part when it
// has a UiRect. tapControl and checkReachable both use it, so the point tested is worked out the
// same way as the point pressed.
Vec2 AppDriver::screenPointOf(const Node& node) const {
    Vec2 screen = m_runtime.config().screenSize;
    const CanvasScaler* scaler = scalerOf(node);
    // Stands in when the root has no scaler: as many units high as the screen has pixels, centred
    // like the conversion in checkReachable.
    CanvasScaler fallback;
    fallback.unitsHigh = screen.y;
    const CanvasScaler& s = scaler ? *scaler : fallback;
    Vec3 p = node.worldPosition();
    Vec2 centre = s.canvasToScreen({p.x, p.y}, screen);
    const UiRect* rect = node.get<UiRect>();
    if (!rect)
        return centre;
    // A control partly off the screen is tapped in the middle of what the screen shows of it.
    Vec3 scale = node.worldScale();
    // Sizes are in canvas units, hence the division. The absolute value keeps a mirrored node,
    // with a negative scale, from swapping its edges.
    float halfW = std::fabs(rect->size().x * scale.x) / 2 / s.unitsPerPixel(screen);
    float halfH = std::fabs(rect->size().y * scale.y) / 2 / s.unitsPerPixel(screen);
    // On a screen 1080 wide, a centre at 1060 with a half width of 100 spans 960 to 1160; it is
    // cut to 960 to 1080, so the tap lands at 1020.
    float left = std::max(0.f, centre.x - halfW), right = std::min(screen.x, centre.x + halfW);
    float top = std::max(0.f, centre.y - halfH), bottom = std::min(screen.y, centre.y + halfH);
    // Nothing of the control is on the screen. Its true centre is returned, which onScreen then
    // refuses.
    if (left > right || top > bottom)
        return centre;
    return {(left + right) / 2, (top + bottom) / 2};
}

void AppDriver::bringIntoView(const Node& node) {
    // As a person would, scroll each view around a shown control until the control is inside it.
    if (!node.activeInHierarchy())
        return;
    const Node* inner = &node;
    // Works outwards: the nearest view scrolls to the control, then the next view out scrolls to
    // that inner view.
    for (ScrollView* view = enclosingScrollView(node); view; view = enclosingScrollView(view->node())) {
        view->scrollIntoView(*inner);
        inner = &view->node();
    }
}

bool AppDriver::onScreen(Vec2 pixel) const {
    Vec2 screen = m_runtime.config().screenSize;
    return pixel.x >= 0 && pixel.y >= 0 && pixel.x <= screen.x && pixel.y <= screen.y;
}

// Tests whether a touch at the node's tap point would land on it. The checks run from the plainest
// reason to the subtlest, so the message names the first thing that stands in the way.
bool AppDriver::checkReachable(const Node& node, const std::string& name, std::string& error) const {
    if (!node.activeInHierarchy()) {
        error = quoted(name) + " is hidden";
        return false;
    }
    if (node.space() != Space::Canvas || !node.get<UiRect>()) {
        error = quoted(name) + " is not an interface control";
        return false;
    }
    Vec2 pixel = screenPointOf(node);
    if (!onScreen(pixel)) {
        error = quoted(name) + " is off the screen";
        return false;
    }
    Vec2 screen = m_runtime.config().screenSize;
    const CanvasScaler* scaler = scalerOf(node);
    // Without a scaler the canvas has its origin at the screen's centre with y up: on 1080 × 1920,
    // pixel (640, 860) becomes (100, 100).
    Vec2 point =
        scaler ? scaler->screenToCanvas(pixel, screen) : Vec2{pixel.x - screen.x / 2, screen.y / 2 - pixel.y};
    Node* hit = hitTest(m_runtime.scene(), point);
    if (!hit) {
        error = quoted(name) + " takes no taps (nothing there reacts)";
        return false;
    }
    // The hit counts if it is the node, something inside it such as a button's label, or a Button
    // around it when the script named the label. An enclosing node that is no Button does not
    // count.
    bool same =
        hit == &node || hit->isDescendantOf(node) || (node.isDescendantOf(*hit) && hit->get<Button>());
    if (!same) {
        error = quoted(name) + " is covered by " + quoted(hit->name());
        return false;
    }
    return true;
}

bool AppDriver::tap(const std::string& name, std::string& error) {
    return tapControl(name, false, error);
}

bool AppDriver::tapIfShown(const std::string& name, std::string& error) {
    return tapControl(name, true, error);
}

// With `onlyIfShown` a control that cannot be tapped is skipped as a success, but a stopped
// program or an unknown name still fails, so a misspelt name does not pass unnoticed.
bool AppDriver::tapControl(const std::string& name, bool onlyIfShown, std::string& error) {
    if (stopped(error))
        return false;
    Node* node = findControl(name);
    if (!node) {
        error = "no control named " + quoted(name);
        return false;
    }
    // Must come before the check and the tap point, as scrolling moves the control.
    bringIntoView(*node);
    // Kept apart from `error`, so that a skipped step leaves no message behind.
    std::string why;
    bool tappable = checkReachable(*node, name, why);
    // The button may sit above the named node, so naming a label still respects its button's
    // state.
    if (auto* button = findInParents<Button>(node);
        tappable && button && (!button->interactable || !button->enabled)) {
        why = quoted(name) + " is not interactable";
        tappable = false;
    }
    if (!tappable) {
        if (onlyIfShown)
            return true; // not there for a person to tap: nothing to do
        error = why;
        return false;
    }
    Vec2 pixel = screenPointOf(*node);
    // Press and release get a frame each, so the program sees the finger down in one and up in the
    // next. Both use the same pixel, even if the control moves in between.
    m_runtime.input().press(0, pixel);
    frames(1);
    m_runtime.input().release(0, pixel);
    frames(1);
    return true;
}

// Finds a control, makes sure it carries a T, scrolls it into view and checks that a touch would
// reach it. On failure it returns nullptr, and `error` tells an unknown name from a node of the
// wrong kind.
template <class T> T* AppDriver::reachable(const std::string& name, const char* kind, std::string& error) {
    Node* node = findControl(name);
    T* control = node ? node->get<T>() : nullptr;
    if (!control) {
        error = node ? quoted(name) + " is no " + kind : "no control named " + quoted(name);
        return nullptr;
    }
    bringIntoView(*node);
    return checkReachable(*node, name, error) ? control : nullptr;
}

bool AppDriver::type(const std::string& name, const std::string& text, std::string& error) {
    if (stopped(error))
        return false;
    InputField* field = reachable<InputField>(name, "input field", error);
    if (!field)
        return false;
    if (!field->interactable) {
        error = quoted(name) + " is not interactable";
        return false;
    }
    // The field still has the focus when this returns unless the program moves it, as nothing here
    // takes it away.
    m_runtime.pointer().focus(field);
    field->setText(text);
    frames(1);
    return true;
}

bool AppDriver::submit(const std::string& name, std::string& error) {
    if (stopped(error))
        return false;
    InputField* field = reachable<InputField>(name, "input field", error);
    if (!field)
        return false;
    // Submitting works by taking the focus away, so the field is given it first in case it was
    // elsewhere.
    m_runtime.pointer().focus(field);
    m_runtime.pointer().focus(nullptr);
    frames(1);
    return true;
}

bool AppDriver::slide(const std::string& name, float value, std::string& error) {
    if (stopped(error))
        return false;
    Slider* slider = reachable<Slider>(name, "slider", error);
    if (!slider)
        return false;
    if (!slider->interactable) {
        error = quoted(name) + " is not interactable";
        return false;
    }
    // A value outside the range is refused rather than clamped, so a script's mistake shows; both
    // ends are allowed.
    if (value < slider->minValue() || value > slider->maxValue()) {
        error = quoted(name) + " goes from " + std::to_string(slider->minValue()) + " to " +
                std::to_string(slider->maxValue());
        return false;
    }
    slider->setValue(value);
    frames(1);
    return true;
}

bool AppDriver::press(Vec2 at, std::string& error, int finger) {
    if (stopped(error))
        return false;
    if (!onScreen(at)) {
        error = "the point lies off the screen";
        return false;
    }
    // Pressing a finger that is already down lifts it first at its last position, so the input
    // gets a release between the two presses.
    if (auto held = m_fingers.find(finger); held != m_fingers.end())
        m_runtime.input().release(finger, held->second);
    m_runtime.input().press(finger, at);
    m_fingers[finger] = at;
    frames(1);
    return true;
}

bool AppDriver::move(Vec2 to, double seconds, std::string& error, int finger) {
    if (stopped(error))
        return false;
    auto held = m_fingers.find(finger);
    if (held == m_fingers.end()) {
        error = "move of finger " + std::to_string(finger) + ", which is not down";
        return false;
    }
    if (!onScreen(to)) {
        error = "the point lies off the screen";
        return false;
    }
    // Copied, because the loop overwrites the entry that `held` points to.
    Vec2 from = held->second;
    // Half a second at 1/60 s a frame makes 30 steps. Zero seconds still makes one, which jumps
    // straight to the end.
    int steps = std::max(1, static_cast<int>(std::lround(seconds / m_frameDelta)));
    for (int i = 1; i <= steps; ++i) {
        // Each point is worked out from the start, so rounding does not add up and the last step
        // uses the full distance. Storing it keeps the position that a later release will use.
        m_fingers[finger] = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
        m_runtime.input().move(finger, m_fingers[finger]);
        frames(1);
    }
    return true;
}

bool AppDriver::release(std::string& error, int finger) {
    if (stopped(error))
        return false;
    auto held = m_fingers.find(finger);
    if (held == m_fingers.end()) {
        error = finger == 0 ? "release without a press"
                            : "release of finger " + std::to_string(finger) + ", which is not down";
        return false;
    }
    // The finger lifts where it last was, so a release needs no point.
    m_runtime.input().release(finger, held->second);
    m_fingers.erase(held);
    frames(1);
    return true;
}

bool AppDriver::drag(Vec2 from, Vec2 to, double seconds, std::string& error) {
    // Both ends are checked before the press, so a bad end point does not leave the finger down
    // halfway.
    if (!onScreen(from) || !onScreen(to)) {
        error = "the drag leaves the screen";
        return false;
    }
    return press(from, error) && move(to, seconds, error) && release(error);
}

// Runs no frame itself; the program meets the new tilt in the next step that runs one.
void AppDriver::tilt(Vec2 acceleration) {
    m_runtime.input().setAcceleration({acceleration.x, acceleration.y, 0});
}

// A count of zero or less runs nothing.
void AppDriver::frames(int count) {
    for (int i = 0; i < count; ++i)
        m_runtime.runFrame(m_frameDelta, m_frameDelta);
}

void AppDriver::wait(double seconds) {
    // A paused program gets no frames; the time passes in the background instead.
    if (m_runtime.paused()) {
        m_runtime.passTimeInBackground(seconds);
        return;
    }
    // Rounds to whole frames: 1 s at 1/60 s is 60 frames, and less than half a frame is none.
    frames(static_cast<int>(std::lround(seconds / m_frameDelta)));
}

// Text that cannot be read leaves the clock as it was.
bool AppDriver::setNow(const std::string& dateTime, std::string& error) {
    auto moment = parseCommandLineDateTime(dateTime);
    if (!moment) {
        error = "cannot read the date-time " + quoted(dateTime) + " (write it like 2024-09-17 10:00:00)";
        return false;
    }
    m_runtime.localClock().setNow(*moment);
    return true;
}

void AppDriver::pause() {
    m_runtime.pause();
}

void AppDriver::resume() {
    m_runtime.resume();
}

// Fingers held in the old run are forgotten, so a later move or release needs a new press. There
// is no check for a stopped program, so a script can restart one.
bool AppDriver::restart(std::string& error) {
    m_fingers.clear();
    return m_runtime.restart(error);
}

bool AppDriver::shot(const std::string& path, std::string& error) {
    if (stopped(error))
        return false;
    // Drawing is optional: without a screenshot function the step fails with a message.
    if (!m_shoot) {
        error = "this program cannot draw screenshots";
        return false;
    }
    return m_shoot(path, error);
}

bool AppDriver::dump(const std::string& path, std::string& error) {
    if (stopped(error))
        return false;
    return writeTextFile(path, dumpSceneJson(m_runtime.scene()), error);
}

// Relies on the parser for the required numbers, which are read by position without a check. Only
// trailing ones may be missing: press takes x, y and a finger, move takes x, y, a finger and
// seconds, and a missing finger or duration counts as 0.
bool AppDriver::run(const ScriptStep& step, std::string& error) {
    using Kind = ScriptStep::Kind;
    const auto& n = step.numbers;
    bool ok = true;
    switch (step.kind) {
    case Kind::Tap:
        ok = tap(step.name, error);
        break;
    case Kind::TapIfShown:
        ok = tapIfShown(step.name, error);
        break;
    case Kind::Type:
        ok = type(step.name, step.text, error);
        break;
    case Kind::Submit:
        ok = submit(step.name, error);
        break;
    case Kind::Slide:
        ok = slide(step.name, n[0], error);
        break;
    case Kind::Drag:
        ok = drag({n[0], n[1]}, {n[2], n[3]}, n[4], error);
        break;
    case Kind::Press:
        ok = press({n[0], n[1]}, error, n.size() > 2 ? static_cast<int>(n[2]) : 0);
        break;
    case Kind::Move:
        ok = move({n[0], n[1]}, n.size() > 3 ? n[3] : 0, error, n.size() > 2 ? static_cast<int>(n[2]) : 0);
        break;
    case Kind::Release:
        ok = release(error, n.empty() ? 0 : static_cast<int>(n[0]));
        break;
    case Kind::Tilt:
        tilt({n[0], n[1]});
        break;
    case Kind::Wait:
        wait(n[0]);
        break;
    case Kind::Frames:
        frames(static_cast<int>(n[0]));
        break;
    case Kind::Now:
        ok = setNow(step.text, error);
        break;
    case Kind::Pause:
        pause();
        break;
    case Kind::Resume:
        resume();
        break;
    case Kind::Restart:
        ok = restart(error);
        break;
    case Kind::Shot:
        ok = shot(step.text, error);
        break;
    case Kind::Dump:
        ok = dump(step.text, error);
        break;
    }
    if (!ok)
        error = "line " + std::to_string(step.line) + ": " + error;
    return ok;
}

bool AppDriver::runScript(const std::string& source, std::string& error) {
    // The whole source is parsed before the first step runs, so a script that does not parse
    // changes nothing in the program. A step that fails later does not undo the ones before it.
    auto steps = parseScript(source, error);
    if (!steps)
        return false;
    for (const ScriptStep& step : *steps) {
        if (!run(step, error))
            return false;
    }
    return true;
}

} // namespace purrnal
