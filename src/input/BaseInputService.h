#pragma once

#include "input/TouchActions.h"
#include "platform/device/ClickDistance.h"

namespace purrnal {
class Scene;
struct DeviceState;
} // namespace purrnal

namespace Quillfen::Event {

/// Reads the platform's raw input once per pass, keeps the finger records of that pass's EventData up to
/// date, recognises the touch events and calls their listeners. Subclasses say only where the raw touches
/// come from. Holds references to EasyInput's tables and EventData, which must outlive it.
class BaseInputService {
public:
    /// Longest time from the previous lift to this one for a double click, seconds.
    static constexpr double MIN_DOUBLE_CLICK_INTERVAL = 0.3;
    /// A finger must be down strictly longer than this for a long press, seconds.
    static constexpr double MIN_LONGPRESS_DURATION = 1.0;
    /// A long press needs the finger closer than this to where it went down, millimetres.
    static constexpr double MIN_LONGPRESS_DISTANCE = 3.0;
    /// A click needs the lift closer than this to the touch-down, millimetres (the interface's own).
    static constexpr double MIN_CLICK_DISTANCE = purrnal::kClickDistanceMillimetres;

    BaseInputService(const purrnal::Scene& scene, TouchActionTable& globalTouchActionsDic,
                     TouchActionTable& globalLateUpdateTouchActionsDic,
                     FingerTouchActionTable& touchAtionsWithFingerIdDic,
                     FingerTouchActionTable& lateUpdateTouchActionsWithFingerIdDic, EventData& eventData,
                     EventData& lateEventData);
    virtual ~BaseInputService() = default;
    BaseInputService(const BaseInputService&) = delete;
    BaseInputService& operator=(const BaseInputService&) = delete;

    /// The normal pass, once a frame.
    void OnUpdate();
    /// The late pass, after all other per-frame work.
    void OnLateUpdate();

protected:
    /// Reads the touches in their first frame: StartTouch, then OnTouchDown.
    virtual void CheckTouchDown(TouchActionTable& global, FingerTouchActionTable& perFinger,
                                EventData& data) = 0;
    /// Reads the touches that moved or stayed: UpdateTouch, then OnTouch when the finger has a record.
    virtual void CheckTouch(TouchActionTable& global, FingerTouchActionTable& perFinger, EventData& data) = 0;
    /// Reads the touches that ended: EndTouch, then OnTouchUp when the finger has a record.
    virtual void CheckTouchUp(TouchActionTable& global, FingerTouchActionTable& perFinger,
                              EventData& data) = 0;

    void OnTouchDown(TouchActionTable& global, FingerTouchActionTable& perFinger, EventData& data);
    void OnTouch(TouchActionTable& global, FingerTouchActionTable& perFinger, EventData& data);
    void OnTouchUp(TouchActionTable& global, FingerTouchActionTable& perFinger, EventData& data);
    /// The finger's own listeners of the type, then the global ones; two-finger events use finger −1.
    static void OnActions(TouchActionTable& global, FingerTouchActionTable& perFinger, EventData& data,
                          int fingerId, TouchType type);

    /// This frame's raw input, and the real time since the app started.
    const purrnal::DeviceState& device() const;
    double now() const;
    /// The distance between two touch positions in millimetres on this screen.
    double millimetres(purrnal::Vec2 a, purrnal::Vec2 b) const;
    const purrnal::Scene& scene() const { return m_scene; }

    TouchActionTable& globalTouchActionsDic;
    TouchActionTable& globalLateUpdateTouchActionsDic;
    FingerTouchActionTable& touchAtionsWithFingerIdDic;
    FingerTouchActionTable& lateUpdateTouchActionsWithFingerIdDic;
    EventData& eventData;
    EventData& lateEventData;

private:
    const purrnal::Scene& m_scene;
};

/// Reads the touch screen: the platform's touches by index, 0 upwards. This is the service EasyInput
/// installs.
class MobileInputService : public BaseInputService {
public:
    using BaseInputService::BaseInputService;

protected:
    void CheckTouchDown(TouchActionTable& global, FingerTouchActionTable& perFinger,
                        EventData& data) override;
    void CheckTouch(TouchActionTable& global, FingerTouchActionTable& perFinger, EventData& data) override;
    void CheckTouchUp(TouchActionTable& global, FingerTouchActionTable& perFinger, EventData& data) override;
};

/// Turns mouse buttons 0 and 1 into the touches of fingers 0 and 1, for devices with a pointer. While
/// held, button 0 follows the pointer; button 1 stays where it went down.
class StandardInputService : public BaseInputService {
public:
    using BaseInputService::BaseInputService;

protected:
    void CheckTouchDown(TouchActionTable& global, FingerTouchActionTable& perFinger,
                        EventData& data) override;
    void CheckTouch(TouchActionTable& global, FingerTouchActionTable& perFinger, EventData& data) override;
    void CheckTouchUp(TouchActionTable& global, FingerTouchActionTable& perFinger, EventData& data) override;

private:
    purrnal::Touch synthesise(int button, purrnal::TouchPhase phase) const;

    /// The last synthesised touch of each button at its press and at its release.
    std::map<int, purrnal::Touch> touches;
    std::map<int, purrnal::Touch> endTouches;
};

} // namespace Quillfen::Event
