/*
 * Keeps a cache of the fingers on the screen and hands them out to screen areas. Each Update of
 * TouchInputManager stores the engine's current touches and drops those that end, and the static
 * calls read that cache through the instance. An active finger sits in either the unreserved or
 * the reserved list, and reserving moves it across. ScreenAreaControl filters the unreserved
 * fingers by position, and ScreenAreaTapInput raises its events from the fingers that pass.
 */
#include "services/input/TouchInput.h"

#include <algorithm>

#include "engine/data/TypeRegistry.h"
#include "engine/render/Screen.h"

ENGINE_REGISTER_TYPE(Tolvane::InputSystem::TouchInputManager, "Tolvane.InputSystem.TouchInputManager", engine::Script)
ENGINE_REGISTER_TYPE(Tolvane::InputSystem::ScreenAreaControl, "Tolvane.InputSystem.ScreenAreaControl", engine::Script)
ENGINE_REGISTER_TYPE(Tolvane::InputSystem::ScreenAreaTapInput, "Tolvane.InputSystem.ScreenAreaTapInput",
                     Tolvane::InputSystem::ScreenAreaControl)

namespace Tolvane::InputSystem {

namespace {

bool Contains(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }
// Drops every copy of the id, keeps the order of the rest and does nothing when the id is absent.
void Erase(std::vector<int>& list, int id) { list.erase(std::remove(list.begin(), list.end(), id), list.end()); }
// The list is static so that a caller can hold the returned reference even when there is no
// manager instance.
const std::vector<int>& NoIds() {
    static const std::vector<int> none;
    return none;
}

bool Ending(engine::TouchPhase p) { return p == engine::TouchPhase::Ended || p == engine::TouchPhase::Canceled; }

} // namespace

// --- TouchInputManager --------------------------------------------------------------

void TouchInputManager::OnEnable() {
    activeFingerIDs_.clear();
    activeTouches_.clear();
    unReservedFingerIDs_.clear();
    reservedFingerIDs_.clear();
}

void TouchInputManager::Update() {
    for (const engine::Touch& t : engine::Input::touches()) {
        if (Ending(t.phase)) {
            Unregister(t.fingerId);
        } else {
            Register(t);
        }
    }
}

void TouchInputManager::OnDisable() { ReleaseAll(); }

void TouchInputManager::Register(const engine::Touch& touch) {
    // The record is overwritten on each call so position and tap count stay current, while the id
    // lists change only on first sight; a reserved finger therefore stays reserved as it moves.
    activeTouches_[touch.fingerId] = touch;
    if (!Contains(activeFingerIDs_, touch.fingerId)) {
        activeFingerIDs_.push_back(touch.fingerId);
        unReservedFingerIDs_.push_back(touch.fingerId);
    }
}

void TouchInputManager::Unregister(int fingerId) {
    activeTouches_.erase(fingerId);
    if (Contains(activeFingerIDs_, fingerId)) {
        // Unreserve must come first: it puts a reserved id back into the unreserved list, and the
        // erase below then clears it. In the other order the id would stay behind there without an
        // active finger.
        Unreserve(fingerId);
        Erase(activeFingerIDs_, fingerId);
        Erase(unReservedFingerIDs_, fingerId);
    }
}

void TouchInputManager::ReleaseAll() {
    // Works on a copy because Unregister erases from activeFingerIDs_ during the loop.
    const std::vector<int> ids = activeFingerIDs_;
    for (int id : ids) Unregister(id);
}

void TouchInputManager::Unreserve(int fingerId) {
    // An id that is not reserved stops here, so a stray call cannot add an unknown finger to the
    // unreserved list.
    if (!Contains(reservedFingerIDs_, fingerId)) return;
    if (!Contains(unReservedFingerIDs_, fingerId)) unReservedFingerIDs_.push_back(fingerId);
    Erase(reservedFingerIDs_, fingerId);
}

int TouchInputManager::Reserve(const engine::Touch& touch) {
    if (!Contains(reservedFingerIDs_, touch.fingerId)) {
        Erase(unReservedFingerIDs_, touch.fingerId);
        reservedFingerIDs_.push_back(touch.fingerId);
    }
    return touch.fingerId;
}

// Leaves the output argument untouched when it returns false, which happens without an instance or
// without a record for the finger.
bool TouchInputManager::GetCachedTouch(int fingerId, engine::Touch& touch) {
    const TouchInputManager* m = instance();
    if (!m) return false;
    auto it = m->activeTouches_.find(fingerId);
    if (it == m->activeTouches_.end()) return false;
    touch = it->second;
    return true;
}

std::vector<engine::Touch> TouchInputManager::GetUnreservedTouches() {
    std::vector<engine::Touch> out;
    const TouchInputManager* m = instance();
    if (!m) return out;
    for (int id : m->unReservedFingerIDs_) {
        if (auto it = m->activeTouches_.find(id); it != m->activeTouches_.end()) out.push_back(it->second);
    }
    return out;
}

// The reference shows the live list, which reserving and unreserving change, so copy it before a
// loop that does either.
const std::vector<int>& TouchInputManager::GetUnReservedFingerIDs() {
    const TouchInputManager* m = instance();
    return m ? m->unReservedFingerIDs_ : NoIds();
}

int TouchInputManager::ReserveTouch(int fingerId) {
    engine::Touch t;
    if (!GetCachedTouch(fingerId, t)) return -1;
    return ReserveTouch(t);
}

int TouchInputManager::ReserveTouch(const engine::Touch& touch) {
    TouchInputManager* m = instance();
    return m ? m->Reserve(touch) : touch.fingerId;
}

void TouchInputManager::UnReserveTouch(int fingerId) {
    if (TouchInputManager* m = instance()) m->Unreserve(fingerId);
}

int TouchInputManager::GetReservedTouch(int reserveKey) {
    const TouchInputManager* m = instance();
    return m && Contains(m->reservedFingerIDs_, reserveKey) ? reserveKey : -1;
}

bool TouchInputManager::GetSingleTouchDown() {
    return engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
}

bool TouchInputManager::GetSingleTouch() {
    if (engine::Input::touchCount() == 0) return false;
    return !Ending(engine::Input::GetTouch(0).phase);
}

bool TouchInputManager::GetSingleTouchUp() {
    return engine::Input::touchCount() > 0 && Ending(engine::Input::GetTouch(0).phase);
}

// Rebuilds last frame's positions by subtracting each finger's move. Fingers now at x 100 and 300
// that moved +10 and -10 were at 90 and 310, so the result is 220 - 200 = 20.
float TouchInputManager::GetPinchGesture() {
    if (engine::Input::touchCount() != 2) return 0.0f;
    const engine::Touch a = engine::Input::GetTouch(0), b = engine::Input::GetTouch(1);
    const engine::Vector2 aPrev = a.position - a.deltaPosition, bPrev = b.position - b.deltaPosition;
    return (aPrev - bPrev).magnitude() - (a.position - b.position).magnitude();
}

engine::Vector2 TouchInputManager::GetTwoFingerDrag() {
    if (engine::Input::touchCount() != 2) return {};
    const engine::Touch a = engine::Input::GetTouch(0), b = engine::Input::GetTouch(1);
    // A positive dot product means the moves are less than 90 degrees apart. Moves (10, 0) and (6,
    // 2) give 60 and so the mean (8, 1); a finger at rest gives 0 and no drag.
    if (engine::Vector2::Dot(a.deltaPosition, b.deltaPosition) > 0.0f)
        return (a.deltaPosition + b.deltaPosition) * 0.5f;
    return {};
}

bool TouchInputManager::GetMultiTap(int tapAmount) {
    return engine::Input::touchCount() == 1 && engine::Input::GetTouch(0).tapCount == tapAmount;
}

engine::Vector2 TouchInputManager::ConvertFromPixelToViewport(engine::Vector2 p) {
    return {p.x / static_cast<float>(engine::Screen::width()), p.y / static_cast<float>(engine::Screen::height())};
}

// One divisor for both axes keeps a length the same in either direction: on a 1920 by 1080 screen
// 192 pixels give 0.1, across or up.
float TouchInputManager::ConvertFromPixelToViewport(float pixels) {
    return pixels / static_cast<float>(std::max(engine::Screen::width(), engine::Screen::height()));
}

// --- ScreenAreaControl --------------------------------------------------------------

void ScreenAreaControl::OnEnable() { validTouchIDs_.clear(); }
// Goes through UnRegisterValidTouch for each finger, so an override of that hook hears of every
// release, whereas OnEnable just clears the list.
void ScreenAreaControl::OnDisable() { ReleaseAllTouches(); }

void ScreenAreaControl::RegisterAllValidTouches() {
    const std::vector<engine::Touch> touches = TouchInputManager::GetUnreservedTouches();
    const std::vector<int> unreserved = TouchInputManager::GetUnReservedFingerIDs();
    // Fingers that were lifted or reserved since the last call are collected first and removed
    // afterwards, because UnRegisterValidTouch changes the list being walked.
    std::vector<int> gone;
    for (int id : validTouchIDs_) {
        if (!Contains(unreserved, id) && !Contains(gone, id)) gone.push_back(id);
    }
    for (int id : gone) UnRegisterValidTouch(id);
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    for (const engine::Touch& t : touches) {
        const float x = t.position.x * (1.0f / w), y = t.position.y * (1.0f / h);
        // Both edges count as inside, so areas that share an edge both accept a finger exactly on
        // it. The test runs on each call, so a finger can slide in or out.
        if (viewportRegionMin.x <= x && x <= viewportRegionMax.x && viewportRegionMin.y <= y &&
            y <= viewportRegionMax.y) {
            RegisterValidTouch(t);
        } else {
            UnRegisterValidTouch(t.fingerId);
        }
    }
}

// Called again on each pass for a finger that stays inside, hence the duplicate test; an override
// must also expect repeats.
void ScreenAreaControl::RegisterValidTouch(const engine::Touch& touch) {
    if (!Contains(validTouchIDs_, touch.fingerId)) validTouchIDs_.push_back(touch.fingerId);
}

void ScreenAreaControl::UnRegisterValidTouch(int fingerId) { Erase(validTouchIDs_, fingerId); }

void ScreenAreaControl::ReleaseAllTouches() {
    const std::vector<int> ids = validTouchIDs_;
    for (int id : ids) UnRegisterValidTouch(id);
}

// --- ScreenAreaTapInput -------------------------------------------------------------

void ScreenAreaTapInput::Update() {
    RegisterAllValidTouches();
    // Handlers run inside this loop and may cause the list to change, so it walks a copy.
    const std::vector<int> ids = validTouchIDs_;
    for (int id : ids) {
        engine::Touch t;
        if (!TouchInputManager::GetCachedTouch(id, t)) continue;
        // Both limits are inclusive: with 2 and 3, a double or triple tap raises both events.
        if (minTapCount <= t.tapCount && t.tapCount <= maxTapCount) {
            tapEvent.Raise();
            tapCountEvent.Raise(t.tapCount);
        }
    }
}

} // namespace Tolvane::InputSystem
