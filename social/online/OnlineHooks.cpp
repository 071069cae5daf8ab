// Fills the hooks the layers below ask of the online features: the cloud-save
// check's question dialog and sign-in state.
#include <memory>

#include "services/save/GameSaveSync.h"
#include "social/gameservices/PlayGameCenterManager.h"
#include "ui/Message.h"

namespace Tolvane {

namespace {

void ShowNotice(std::string title, std::string content, std::function<void()> onConfirm, std::function<void()> onCancel) {
    auto message = std::make_shared<UI::Message>();
    message->format = UI::MessageFormat::Notice;
    message->title = std::move(title);
    message->content = std::move(content);
    message->confirmCallback = std::move(onConfirm);
    message->cancelCallback = std::move(onCancel);
    message->Show();
}

[[maybe_unused]] const bool filled = [] {
    GameSaveSync::isSignedIn = &PlayGameCenterManager::IsSingedIn;
    GameSaveSync::showNotice = &ShowNotice;
    return true;
}();

} // namespace

} // namespace Tolvane
