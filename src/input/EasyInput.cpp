/*
 * Owns the listener tables and touch state of the normal and late passes, and hands both to one
 * input service by reference. The frame callbacks forward to that service, which reads the touches
 * and calls the listeners, while registration fills the tables. Setup runs once, from awake or
 * from the first registration, whichever comes first. The touch queries at the end bypass all of
 * this and read the device's current touches directly.
 */
#include "input/EasyInput.h"

#include "platform/device/DeviceInput.h"

#include <cstdio>

namespace Quillfen::Event {

using purrnal::Touch;
using purrnal::TouchPhase;

namespace {

void fillTable(TouchActionTable& table) {
    table.clear();
    for (TouchType type : kAllTouchTypes)
        table[type] = std::make_shared<std::vector<TouchAction>>();
}

// The slot can be missing or null: a removed type was erased, and a finger's table starts empty.
// The list is made on demand here, so a type takes listeners again after a removal.
void append(TouchActionTable& table, TouchType type, TouchAction callback) {
    TouchActionList& list = table[type];
    if (!list)
        list = std::make_shared<std::vector<TouchAction>>();
    list->push_back(std::move(callback));
}

} // namespace

// The service keeps references to these members, so they are reset in place and must not move
// while it lives. Running this again would drop listeners already registered, which is why callers
// check mInitialised first.
void EasyInput::Init() {
    mEventData = EventData{};
    mLateEventData = EventData{};
    mTouchAtionsWithFingerIdDic.clear();
    mLateUpdateTouchActionsWithFingerIdDic.clear();
    fillTable(mGlobalTouchActionDic);
    fillTable(mGlobalLateUpdateTouchActionDic);
    // A scene change frees this component with its scene, so the unload rule (OnUnloaded) has no
    // notification to wait for here; a host that keeps EasyInput across scenes calls it.
    mBaseInputService = std::make_unique<MobileInputService>(
        node().scene(), mGlobalTouchActionDic, mGlobalLateUpdateTouchActionDic, mTouchAtionsWithFingerIdDic,
        mLateUpdateTouchActionsWithFingerIdDic, mEventData, mLateEventData);
    mInitialised = true;
}

void EasyInput::awake() {
    SimpleSingleton::awake();
    // A listener registered before activation has already caused the setup, and a second one would
    // lose it.
    if (!mInitialised)
        Init();
}

void EasyInput::update() {
    if (mInitialised)
        mBaseInputService->OnUpdate();
}

void EasyInput::lateUpdate() {
    if (mInitialised)
        mBaseInputService->OnLateUpdate();
}

void EasyInput::AddGlobalListener(TouchType touchType, TouchAction callback) {
    if (!mInitialised)
        Init();
    append(mGlobalTouchActionDic, touchType, std::move(callback));
}

void EasyInput::AddGlobalLateUpdateListener(TouchType touchType, TouchAction callback) {
    if (!mInitialised)
        Init();
    append(mGlobalLateUpdateTouchActionDic, touchType, std::move(callback));
}

bool EasyInput::addPerFinger(FingerTouchActionTable& table, TouchType touchType, int index,
                             TouchAction callback) {
    if (!mInitialised)
        Init();
    // No listener is stored for a two-finger type, since the per-finger tables never serve these
    // events; false is returned, and both callers ignore it.
    if (isTwoFingerType(touchType)) {
        std::fprintf(stderr, "%.*s is not support. Use global action to instead.\n",
                     static_cast<int>(touchTypeName(touchType).size()), touchTypeName(touchType).data());
        return false;
    }
    append(table[index], touchType, std::move(callback));
    return true;
}

void EasyInput::AddListener(TouchType touchType, int index, TouchAction callback) {
    addPerFinger(mTouchAtionsWithFingerIdDic, touchType, index, std::move(callback));
}

void EasyInput::AddLateUpdateListener(TouchType touchType, int index, TouchAction callback) {
    addPerFinger(mLateUpdateTouchActionsWithFingerIdDic, touchType, index, std::move(callback));
}

void EasyInput::RemoveAllGlobalListener(TouchType touchType) {
    // Erasing (not emptying) keeps a walk in progress on the old list whole.
    mGlobalTouchActionDic.erase(touchType);
    mGlobalLateUpdateTouchActionDic.erase(touchType);
}

void EasyInput::RemoveAllListener(int fingerId, TouchType touchType) {
    if (auto finger = mTouchAtionsWithFingerIdDic.find(fingerId); finger != mTouchAtionsWithFingerIdDic.end())
        finger->second.erase(touchType);
}

void EasyInput::OnUnloaded() {
    for (TouchActionTable* table : {&mGlobalTouchActionDic, &mGlobalLateUpdateTouchActionDic}) {
        // Fresh lists, so that a walk in progress finishes on the old ones.
        for (auto& [type, list] : *table)
            list = std::make_shared<std::vector<TouchAction>>();
    }
}

const std::vector<Touch>& EasyInput::touches() const {
    // Static, so that the reference returned without a device input service stays valid after the
    // call.
    static const std::vector<Touch> none;
    auto* input = node().scene().services().find<purrnal::DeviceInput>();
    return input ? input->state().touches : none;
}

purrnal::Vec3 EasyInput::GetTouchPosition(int index) const {
    const auto& all = touches();
    // The index counts this frame's touches and is not a finger id. The sign is tested first
    // because a negative value would turn into a huge size_t.
    if (index < 0 || static_cast<size_t>(index) >= all.size())
        return {};
    return {all[static_cast<size_t>(index)].position.x, all[static_cast<size_t>(index)].position.y, 0};
}

namespace {

bool ended(const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled;
}
bool held(const Touch& t) {
    return t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary;
}

} // namespace

// The three two-finger queries can overlap: touches in phases Began and Stationary satisfy this
// one and GetTwoFinger, while Moved and Ended satisfy GetTwoFinger and GetTwoFingerEnd. A third
// touch makes all three false.
bool EasyInput::GetTwoFingerBegin() const {
    const auto& t = touches();
    return t.size() == 2 && ((t[0].phase == TouchPhase::Began && !ended(t[1])) ||
                             (t[1].phase == TouchPhase::Began && !ended(t[0])));
}

bool EasyInput::GetTwoFinger() const {
    const auto& t = touches();
    return t.size() == 2 && (held(t[0]) || held(t[1]));
}

bool EasyInput::GetTwoFingerEnd() const {
    const auto& t = touches();
    return t.size() == 2 && (ended(t[0]) || ended(t[1]));
}

bool EasyInput::CheckOverSceneNode() const {
    const auto& t = touches();
    return !t.empty() && EventData::IsPointerOverUIObject(node().scene(), t[0].position);
}

} // namespace Quillfen::Event
