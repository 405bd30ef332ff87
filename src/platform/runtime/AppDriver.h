#pragma once

#include "platform/runtime/Script.h"
#include "platform/scene/Vector.h"

#include <functional>
#include <map>
#include <string>

namespace purrnal {

class Node;
class Runtime;

/// Drives a Runtime the way a person would, by the names of its controls: scripts and tests speak through
/// it. Every step either happens fully or fails with a one-line reason and changes nothing; frames run
/// with the fixed delta. Holds a reference to the Runtime, which must outlive it.
class AppDriver {
public:
    /// Writes a PNG of the current frame; set by the program when it can draw.
    using Screenshooter = std::function<bool(const std::string& path, std::string& error)>;

    explicit AppDriver(Runtime& runtime, double frameDelta = 1.0 / 60);
    void setScreenshooter(Screenshooter shoot) { m_shoot = std::move(shoot); }

    /// The control a NAME of a script means: "@action" (the first shown button wired to that operation),
    /// a path ("Panel/#0/Text") or a node name; of several with one name the first shown one wins. nullptr
    /// for none, and once the program has stopped.
    Node* findControl(const std::string& name) const;

    bool tap(const std::string& name, std::string& error);
    /// Taps `name` when a person could (shown, on the screen, uncovered, interactable); otherwise does
    /// nothing and succeeds. A name no control has is still an error, so a misspelt name never passes.
    bool tapIfShown(const std::string& name, std::string& error);
    bool type(const std::string& name, const std::string& text, std::string& error);
    bool submit(const std::string& name, std::string& error);
    bool slide(const std::string& name, float value, std::string& error);
    /// A finger drag in screen pixels (origin top left), over `seconds` of frames.
    bool drag(Vec2 from, Vec2 to, double seconds, std::string& error);
    /// Puts a finger down at a screen pixel (lifting it first if it is down) and runs one frame.
    bool press(Vec2 at, std::string& error, int finger = 0);
    /// Moves a finger that is down to a screen pixel in even steps over `seconds` of frames (one frame
    /// for 0 seconds).
    bool move(Vec2 to, double seconds, std::string& error, int finger = 0);
    /// Lifts a finger that is down where it is and runs one frame.
    bool release(std::string& error, int finger = 0);
    void tilt(Vec2 acceleration);
    /// Lets `seconds` pass: frames while running, background time while paused.
    void wait(double seconds);
    void frames(int count);
    bool setNow(const std::string& dateTime, std::string& error);
    void pause();
    void resume();
    bool restart(std::string& error);
    bool shot(const std::string& path, std::string& error);
    bool dump(const std::string& path, std::string& error);

    /// Runs one step of a script; the error names the step's line.
    bool run(const ScriptStep& step, std::string& error);
    /// Runs a whole script source, stopping at the first step that cannot be done.
    bool runScript(const std::string& source, std::string& error);

    /// The screen pixel (origin top left) at the centre of a canvas node.
    Vec2 screenPointOf(const Node& node) const;
    Runtime& runtime() { return m_runtime; }

private:
    /// True, with the reason, once the program has stopped (a restart could not reopen the store).
    bool stopped(std::string& error) const;
    bool tapControl(const std::string& name, bool onlyIfShown, std::string& error);
    bool checkReachable(const Node& node, const std::string& name, std::string& error) const;
    /// The control T of a shown, uncovered node of that name, or nullptr with the reason.
    template <class T> T* reachable(const std::string& name, const char* kind, std::string& error);
    /// Scrolls the scroll views around a control so that it lies inside them.
    void bringIntoView(const Node& node);
    bool onScreen(Vec2 pixel) const;

    Runtime& m_runtime;
    double m_frameDelta;
    /// The fingers the driver holds down, by id, and where they are.
    std::map<int, Vec2> m_fingers;
    Screenshooter m_shoot;
};

/// Writes text to a file, or to standard output for "-"; false with an error naming the path.
bool writeTextFile(const std::string& path, const std::string& text, std::string& error);

} // namespace purrnal
