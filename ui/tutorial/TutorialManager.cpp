/*
 * Chooses, starts and ends tutorials, one at a time. TutorialInitializer calls
 * CheckTutorialTriggers() every second; it makes the first startable tutorial current, and
 * StartCurrentTutorial() starts it directly or after LoadSceneAndStart() has loaded its scene. The
 * shared state is `current`, read through currentTutorial(), which also clears it once the record
 * or its instance is gone. A Tutorial pointer is therefore good only until foreign code runs, such
 * as a hook, an event or a scene load, and is then looked up again. CompleteCurrentTutorial() is
 * the common way out for finished and aborted tutorials.
 */
#include "ui/tutorial/TutorialManager.h"

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/AnalyticsService.h"
#include "services/analytics/GameAnalytics.h"
#include "services/state/StateManager.h"
#include "services/time/TimeManager.h"
#include "ui/tutorial/TutorialPanel.h"
#include "ui/tutorial/TutorialStep.h"
#include "ui/tutorial/TutorialValidator.h"

ENGINE_REGISTER_TYPE(Tolvane::TutorialInitializer, "Tolvane.TutorialInitializer", engine::Script,
                     ENGINE_METHOD(CheckTutorialTriggers))

namespace Tolvane {

namespace {

// The current tutorial by its place in the list of the settings it belongs to, so a
// replaced settings asset never leaves a dangling record.
struct Current {
    engine::Ref<TutorialSettings> owner;
    int index = -1;
    // Its instance was made: from then on, losing the instance ends it.
    bool instanceMade = false;
};
Current current;
// Ids already warned about, so that the check made every second logs each of them once.
std::set<int> loggedWithoutTemplate;

bool IsCompleted(const Tutorial& t) { return t.isCompleted(); }

} // namespace

void TutorialManager::SetCurrent(Tutorial* tutorial) {
    current = {};
    if (!tutorial) return;
    TutorialSettings& s = settings();
    // The match is by address, so the pointer must come from the list of the present settings; a
    // copy of a record leaves no tutorial current.
    for (std::size_t i = 0; i < s.tutorials.size(); ++i) {
        if (&s.tutorials[i] == tutorial) {
            current.owner = &s;
            current.index = static_cast<int>(i);
            return;
        }
    }
}

Tutorial* TutorialManager::currentTutorial() {
    TutorialSettings* s = current.owner.Get();
    if (!s || current.index < 0 || current.index >= static_cast<int>(s->tutorials.size())) {
        current = {};
        return nullptr;
    }
    Tutorial& t = s->tutorials[static_cast<std::size_t>(current.index)];
    if (t.tutorialGO.Get()) current.instanceMade = true;
    // A missing instance alone does not end the tutorial: while its scene loads, or while the copy
    // is being made, tutorialGO is still empty and the record must stay current. Only an instance
    // that was seen and then vanished counts as an end.
    if (current.instanceMade && !t.tutorialGO.Get()) {
        engine::Log::Warning("TutorialManager - Tutorial {0} is no longer running, its instance was destroyed", t.id);
        t.currentStep.Reset();
        current = {};
        return nullptr;
    }
    return &t;
}

bool TutorialManager::isFirstTutorialCompleted() {
    auto& list = tutorials();
    return !list.empty() && list.front().isCompleted();
}

// True for an empty list, unlike isFirstTutorialCompleted(), so with no tutorials the trigger
// check reports that its work is done.
bool TutorialManager::areAllTutorialsCompleted() {
    for (const Tutorial& t : tutorials())
        if (!IsCompleted(t)) return false;
    return true;
}

bool TutorialManager::areCoreTutorialsCompleted() {
    for (const Tutorial& t : tutorials())
        if (t.isCore && !IsCompleted(t)) return false;
    return true;
}

int TutorialManager::totalCoreTutorials() {
    int n = 0;
    for (const Tutorial& t : tutorials()) n += t.isCore ? 1 : 0;
    return n;
}

int TutorialManager::totalCoreTutorialsCompleted() {
    int n = 0;
    // Disabled tutorials count as completed: of three core tutorials with one finished, one
    // disabled and one open, this gives 2 and totalCoreTutorials() gives 3.
    for (const Tutorial& t : tutorials()) n += t.isCore && IsCompleted(t) ? 1 : 0;
    return n;
}

// Starts by id without asking isValidated(), so trigger condition, app state and validator play no
// part. This is how a Manual tutorial can start, since the trigger check never picks one. Nothing
// happens while another tutorial is current.
void TutorialManager::StartTutorial(int id) {
    if (currentTutorial() || areAllTutorialsCompleted()) return;
    Tutorial* t = GetTutorial(id);
    if (!t || t->isCompleted()) return;
    SetCurrent(t);
    StartCurrentTutorial();
}

void TutorialManager::StartCurrentTutorial() {
    Tutorial* t = currentTutorial();
    if (!t) return;
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    // An empty scene name means the tutorial can run in whatever scene is active.
    if (!t->sceneName.empty() && (!active || active->name != t->sceneName)) {
        TimeManager::Start(LoadSceneAndStart());
        return;
    }
    t->StartTutorial();
}

engine::Routine TutorialManager::LoadSceneAndStart() {
    Tutorial* t = currentTutorial();
    if (!t) co_return;
    const std::string sceneName = t->sceneName;
    auto op = engine::SceneManager::LoadSceneAsync(sceneName);
    if (op) co_await op;
    // The load may take many frames, in which the settings or the current tutorial can change, so
    // the pointer from before the wait must not be used.
    t = currentTutorial();
    if (!t) co_return;
    t->StartTutorial();
    if (engine::Scene* scene = engine::SceneManager::GetSceneByName(t->sceneName))
        engine::SceneManager::SetActiveScene(scene);
}

void TutorialManager::StartCurrentTutorialTask(int index) {
    if (Tutorial* t = currentTutorial())
        t->StartTask(index);
    else
        engine::Log::Error(
            "TutorialManager:StartCurrentTutorialStep - Could not start task {0}, currentTutorial=null", index);
}

void TutorialManager::CompleteCurrentTutorialTask(int index) {
    if (Tutorial* t = currentTutorial())
        t->CompleteTask(index);
    else
        engine::Log::Error(
            "TutorialManager::CompleteCurrentTutorialTask - Could not complete task {0}, currentTutorial=null", index);
}

void TutorialManager::CompleteCurrentTutorialSteps(int count) {
    if (Tutorial* t = currentTutorial()) {
        t->CompleteSteps(count);
        return;
    }
    // Without a current tutorial, for example when a step was placed in a scene by hand, one step
    // found there is completed and count is ignored.
    if (TutorialStep* step = engine::FindObjectOfType<TutorialStep>()) {
        step->Complete();
        return;
    }
    engine::Log::Error("TutorialManager::CompleteCurrentTutorialSteps - Failed, currentTutorial=null");
}

void TutorialManager::AbortCurrentTutorial() {
    if (!currentTutorial()) {
        engine::Log::Error(
            "TutorialManager:EndCurrentTutorial - currentTutorial=null, ignore this if debuuging in Editor mode");
        return;
    }
    // An abort takes the same path as a finish: the validator's hook, the completion flag, the
    // event and the analytics call all apply.
    CompleteCurrentTutorial(true);
}

void TutorialManager::CompleteCurrentTutorial(bool doTutorialComplete) {
    Tutorial* t = currentTutorial();
    if (!t) {
        engine::Log::Error(
            "TutorialManager:CompleteCurrentTutorial - currentTutorial=null, ignore this if debuging in Editor.");
        return;
    }
    // Whatever ends the tutorial, the scene is put back first: a lifted target returns
    // to its parent and switched-off buttons come back before the overlay goes.
    if (TutorialStep* step = t->currentStep.Get()) step->ResetTasks();
    const engine::Ref<TutorialSettings> owner = current.owner;
    if (doTutorialComplete)
        if (TutorialValidator* v = t->GetValidator()) v->OnTutorialComplete();
    // The hook may have changed anything; the record is looked up again.
    t = currentTutorial();
    if (!t) return;
    // From here on t is used directly. Reset() empties tutorialGO, so currentTutorial() would now
    // take the instance for lost, log a warning and return null.
    if (t->resetOnComplete) t->Reset();
    // In debugMode the flag is not stored at the end, so the tutorial can be chosen again.
    if (!settings().debugMode && t->setCompleteCondition == SetCompleteCondition::SetCompleteOnEnd)
        t->SetCompleted(true);
    // Copied before the event, because a listener may replace the list that t points into.
    const int id = t->id;
    tutorialCompleted.Raise(*t);
    AnalyticsTutorialComplete(id);
    if (current.owner.Get() == owner.Get()) current = {};
    UI::TutorialPanel::DestroyInstance();
}

void TutorialManager::CompleteTutorial(int id) {
    if (Tutorial* t = GetTutorial(id)) t->SetCompleted(true);
}

void TutorialManager::CompleteTutorial(TutorialValidator* validator) {
    if (Tutorial* t = GetTutorial(validator)) t->SetCompleted(true);
}

bool TutorialManager::IsTutorialCompleted(int id) {
    // Once everything is completed, even an unknown id gives true; before that, an unknown id is
    // logged and gives false.
    if (areAllTutorialsCompleted()) return true;
    Tutorial* t = GetTutorial(id);
    return t && t->isCompleted();
}

bool TutorialManager::IsTutorialRunning(int id) {
    Tutorial* t = currentTutorial();
    return t && t->id == id && t->isRunning();
}

void TutorialManager::SetCurrentTutorialStep(TutorialStep* step) {
    if (Tutorial* t = currentTutorial())
        t->SetCurrentStep(step);
    else
        engine::Log::Error("TutorialManager:SetCurrentTutorialStep - currentTutorial=null, ignore this if debuuging "
                           "in Editor mode");
}

Tutorial* TutorialManager::GetTutorial(int id) {
    for (Tutorial& t : tutorials())
        if (t.id == id) return &t;
    engine::Log::Info("TutorialManager:GetTutorial - Invalid id={0}", id);
    return nullptr;
}

Tutorial* TutorialManager::GetTutorial(std::string_view prefabName) {
    for (Tutorial& t : tutorials())
        if (engine::GameObject* p = t.prefab.Get(); p && p->name == prefabName) return &t;
    engine::Log::Info("TutorialManager:GetTutorial - Invalid prefabName={0}", prefabName);
    return nullptr;
}

// Each comparison may resolve a validator by searching the scene. If two tutorials share a
// validator, the one earlier in the list is returned.
Tutorial* TutorialManager::GetTutorial(TutorialValidator* validator) {
    if (validator)
        for (Tutorial& t : tutorials())
            if (t.GetValidator() == validator) return &t;
    engine::Log::Info("TutorialManager:GetTutorial - Invalid validator={0}",
                      validator ? validator->name : std::string("null"));
    return nullptr;
}

Tutorial* TutorialManager::GetCoreTutorialByIndex(int index) {
    std::vector<Tutorial*> core;
    for (Tutorial& t : tutorials())
        if (t.isCore) core.push_back(&t);
    // Negative indexes count from the end. With four core tutorials, -1 becomes 3 and -4 becomes
    // 0, while -5 becomes -1 and is rejected; the log then shows the shifted value, -1.
    if (index < 0) index += static_cast<int>(core.size());
    if (index < 0 || index >= static_cast<int>(core.size())) {
        engine::Log::Info("TutorialManager:GetTutorial - Invalid index={0}", index);
        return nullptr;
    }
    return core[static_cast<std::size_t>(index)];
}

// Holds one entry for each tutorial that has a validator, so a shared validator appears more than
// once.
std::vector<TutorialValidator*> TutorialManager::GetAllValidators() {
    std::vector<TutorialValidator*> out;
    for (Tutorial& t : tutorials())
        if (TutorialValidator* v = t.GetValidator()) out.push_back(v);
    return out;
}

namespace {
template <class F> void ForEachCurrentTask(F f) {
    Tutorial* t = TutorialManager::currentTutorial();
    if (!t || !t->isRunning()) return;
    // Not null here, because isRunning() has just required a live current step.
    TutorialStep* step = t->currentStep.Get();
    // Handles first: a completion may end the step and the tutorial.
    const std::vector<engine::Ref<TutorialTask>> tasks = step->tasks;
    for (const auto& ref : tasks)
        if (TutorialTask* task = ref.Get(); task && !task->isBeingDestroyed()) f(*task);
}
} // namespace

void TutorialManager::CompleteManualSteps() {
    ForEachCurrentTask([](TutorialTask& task) {
        if (task.completeTrigger == TutoriaCompletelTrigger::Manual) task.DoComplete();
    });
}

void TutorialManager::FireCompleteTrigger(TutoriaCompletelTrigger trigger) {
    ForEachCurrentTask([trigger](TutorialTask& task) { task.ReceiveCompleteTrigger(trigger); });
}

void TutorialManager::CheckSkipTutorialsForOldPlayers() {
    if (areAllTutorialsCompleted()) return;
    for (Tutorial& t : tutorials()) t.CheckCompleteForReturnPlayer();
    coreTutorialsChanged.Raise();
}

void TutorialManager::AnalyticsTutorialStart(int id) {
    GameAnalytics::Init();
    engine::AnalyticsParams f;
    f.Set("tutorial_id", std::to_string(id));
    engine::AnalyticsService::SendStandard("tutorial_start", std::move(f));
}

void TutorialManager::AnalyticsTutorialStep(int id, int stepNumber) {
    GameAnalytics::Init();
    engine::AnalyticsParams f;
    f.Set("step_index", stepNumber);
    f.Set("tutorial_id", std::to_string(id));
    engine::AnalyticsService::SendStandard("tutorial_step", std::move(f));
}

// The id is captured by value, since the record may be reset or replaced within the second before
// the event is sent.
void TutorialManager::AnalyticsTutorialComplete(int id) {
    // Hosted by the time service, so a reload of the main scene in between does not drop it.
    TimeManager::Invoke(
        [id] {
            GameAnalytics::Init();
            engine::AnalyticsParams f;
            f.Set("tutorial_id", std::to_string(id));
            engine::AnalyticsService::SendStandard("tutorial_complete", std::move(f));
        },
        1.0f);
}

// Returns true only when no tutorial is left to complete, which tells the caller to stop checking;
// false means ask again, whether or not one was started.
bool TutorialManager::CheckTutorialTriggers() {
    const int skip = settings().skipCheckingStateMask;
    if (currentTutorial() || static_cast<int>(StateManagement::StateManager::currentState()) == skip) return false;
    if (areAllTutorialsCompleted()) return true;
    Tutorial* chosen = nullptr;
    for (Tutorial& t : tutorials()) {
        if (t.isCompleted()) continue;
        // A tutorial without a template could never run a step; choosing it would
        // block every later one for good.
        if (!t.prefab.Get()) {
            if (loggedWithoutTemplate.insert(t.id).second)
                engine::Log::Warning("TutorialManager:CheckTutorialTriggers - Tutorial {0} has no prefab, skipped",
                                     t.id);
            continue;
        }
        // List order is priority: the search stops at the first match, so validators further down
        // are not asked.
        if (t.isValidated()) {
            chosen = &t;
            break;
        }
    }
    if (chosen) SetCurrent(chosen);
    GameAnalytics::FirstInteraction();
    // When none was chosen there is still no current tutorial, and this call returns without doing
    // anything.
    StartCurrentTutorial();
    return false;
}

void TutorialManager::ResetForTests() {
    current = {};
    loggedWithoutTemplate.clear();
    TutorialStep::ResetStepNumber();
}

// The method is looked up by its name, which is why it is listed in the type registration at the
// top; a rename has to change both places and the method itself.
void TutorialInitializer::Start() { InvokeRepeating("CheckTutorialTriggers", 1.0f, 1.0f); }

void TutorialInitializer::CheckTutorialTriggers() {
    if (!isInstance()) return;
    // Destroying the object also ends the repeating call, so tutorials reopened later are not
    // picked up by this initializer.
    if (TutorialManager::CheckTutorialTriggers()) engine::Destroy(gameObject());
}

} // namespace Tolvane
