#pragma once
// LoadingPanel: the please-wait overlay. It follows LoadingManager's events (not the
// app state): a request shows its text with dots that grow once a second, an
// optional progress bar, extra text and cancel button; a hide predicate or the
// cancel button hides it at once. LoadSceneButton loads a named scene on click.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/gui/Text.h"
#include "services/loading/Loading.h"
#include "ui/Panel.h"

namespace Tolvane::UI {

class LoadingPanel : public Panel {
public:
    static LoadingPanel* instance() { return _instance.Get(); }

    void Init() override;
    void Reset() override;
    void Hide() override;
    void OnCancelClick();

    void Update() override;
    void OnDisable() override;

    const Loading& loading() const { return _loading; }
    bool hasRequest() const { return hasRequest_; }

    void VisitFields(engine::FieldVisitor& v) {
        Panel::VisitFields(v);
        v.Field("_contentText", _contentText);
        v.Field("_extraText", _extraText);
        v.Field("_progressBarTF", _progressBarTF);
        v.Field("_cancelButtonGO", _cancelButtonGO);
        v.Field("_cancelButtonText", _cancelButtonText);
        v.Field("_isCrossScene", _isCrossScene);
    }

    engine::Ref<engine::Text> _contentText;
    engine::Ref<engine::Text> _extraText;
    engine::Ref<engine::Transform> _progressBarTF;
    engine::Ref<engine::GameObject> _cancelButtonGO;
    engine::Ref<engine::Text> _cancelButtonText;
    bool _isCrossScene = true;

    // One dot step: the text less its end dots, then one dot more, after four none.
    static std::string NextDots(const std::string& text);

private:
    void OnShown(const Loading& loading);
    void OnProgress(float progress);
    void OnContent(const std::string& content);
    void SetContent(const std::string& content);
    void StopDots();
    engine::Routine Dots();

    Loading _loading;
    bool hasRequest_ = false;
    engine::RoutineHandle dots_;
    engine::EventTokenList tokens_;
    static inline engine::Ref<LoadingPanel> _instance;
};

class LoadSceneButton : public engine::Script {
public:
    std::string _sceneName;
    void Awake() override;
    void VisitFields(engine::FieldVisitor& v) { v.Field("_sceneName", _sceneName); }

private:
    engine::EventToken click_;
};

} // namespace Tolvane::UI
