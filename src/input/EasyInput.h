#pragma once

#include "demo/SimpleSingleton.h"
#include "input/BaseInputService.h"
#include "input/TouchActions.h"

#include <memory>

namespace Quillfen::Event {

/// The scene-wide entry to the touch toolkit. Components reach it with `EasyInput::Instance(scene)` and
/// register listeners for every finger (global) or for one finger id, in the normal pass (update) or the
/// late pass (after all other per-frame work). A listener added while events are being dispatched hears
/// the event being dispatched if it is of the type being walked, and every later one; listeners dropped
/// while dispatching stop from the next event. A copy of the component starts with empty tables.
class EasyInput : public purrnal::Cloneable<EasyInput, SimpleSingleton<EasyInput>> {
public:
    EasyInput() = default;
    EasyInput(const EasyInput& other) : Cloneable(other) {}

    void awake() override;
    void update() override;
    void lateUpdate() override;

    /// Appends a listener of a type for every finger, normal pass.
    void AddGlobalListener(TouchType touchType, TouchAction callback);
    /// The same for the late pass.
    void AddGlobalLateUpdateListener(TouchType touchType, TouchAction callback);
    /// Appends a listener of a type for finger id `index`, normal pass. The two-finger types are refused
    /// with a logged error (they exist only for global listeners).
    void AddListener(TouchType touchType, int index, TouchAction callback);
    /// The same for the late pass.
    void AddLateUpdateListener(TouchType touchType, int index, TouchAction callback);
    /// Drops every global listener of a type, both passes; the type takes new ones afterwards.
    void RemoveAllGlobalListener(TouchType touchType);
    /// Drops every listener of a type for one finger, normal pass only.
    void RemoveAllListener(int fingerId, TouchType touchType);
    /// A scene was unloaded: empties every global list of both passes; per-finger listeners stay.
    void OnUnloaded();

    /// The position of this frame's touch number `index` (z = 0); the origin when there is no such touch.
    purrnal::Vec3 GetTouchPosition(int index) const;
    /// Exactly two touches, one in its first frame and the other neither ended nor cancelled.
    bool GetTwoFingerBegin() const;
    /// Exactly two touches, at least one moving or stationary.
    bool GetTwoFinger() const;
    /// Exactly two touches, at least one ended or cancelled.
    bool GetTwoFingerEnd() const;
    /// The first touch is over an interface element (false without touches or an interface).
    bool CheckOverSceneNode() const;

    /// The touch state of each pass; empty until the first registration or activation.
    const EventData& eventData() const { return mEventData; }
    const EventData& lateEventData() const { return mLateEventData; }

private:
    void Init();
    bool addPerFinger(FingerTouchActionTable& table, TouchType touchType, int index, TouchAction callback);
    const std::vector<purrnal::Touch>& touches() const;

    bool mInitialised = false;
    TouchActionTable mGlobalTouchActionDic;
    TouchActionTable mGlobalLateUpdateTouchActionDic;
    FingerTouchActionTable mTouchAtionsWithFingerIdDic;
    FingerTouchActionTable mLateUpdateTouchActionsWithFingerIdDic;
    EventData mEventData;
    EventData mLateEventData;
    std::unique_ptr<BaseInputService> mBaseInputService;
};

} // namespace Quillfen::Event
