/*
 * Compares the installed version with the one the server names and leads an outdated player to the
 * store. Start sends the request, OnVersionReply judges the answer, and ShowUpdateWarning opens a
 * notice whose confirmation runs ConfirmUpdate. Two static flags limit this to one check and one
 * repeated prompt per process.
 */
#include "social/online/InitializeCheckManager.h"

#include <memory>

#include "engine/data/TypeRegistry.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/DeviceInfo.h"
#include "foundation/data/DataUtils.h"
#include "foundation/text/StringUtils.h"
#include "services/localization/LocalizeUtils.h"
#include "services/time/TimeManager.h"
#include "social/online/ServerManager.h"
#include "social/review/StoreReviewManager.h"
#include "ui/Message.h"

ENGINE_REGISTER_TYPE(Tolvane::InitializeCheckManager, "Tolvane.InitializeCheckManager", engine::Script)

namespace Tolvane {

namespace {
// Runs as a routine so that the second prompt appears after a pause and not in the same moment as
// the store call.
engine::Routine ShowAgainLater() {
    co_await engine::WaitForSeconds(InitializeCheckManager::PROMPT_AGAIN_SECONDS);
    InitializeCheckManager::ShowUpdateWarning();
}
} // namespace

void InitializeCheckManager::Start() {
    // The flag is static, so a later instance does not check again. It is set once the request is
    // sent, without waiting for the reply, so a request that fails is not repeated by Start.
    if (!isInstance() || _checked) return;
    StartVersionCheck();
    _checked = true;
}

void InitializeCheckManager::StartVersionCheck() {
    ServerManager::Get("games/{gameId}", ServerManager::TableSucceed([](const ValueTable* reply) { OnVersionReply(reply); }));
}

int InitializeCheckManager::installedVersion() { return StringUtils::ParseToInt(engine::DeviceInfo::version(), 0); }

void InitializeCheckManager::OnVersionReply(const ValueTable* reply) {
    if (!reply) return;
    const Value* value = reply->Find("version_android");
    if (!value) return;
    // A number or its decimal text; a fraction or anything else is no version.
    int latest = 0;
    if (const std::string* text = value->AsString()) {
        latest = DataUtils::TryParseInt(*text).value_or(0);
    } else if (const auto number = value->AsDouble(); number && *number == static_cast<double>(static_cast<int>(*number))) {
        latest = static_cast<int>(*number);
    }
    // Installed 1.4.2 reads as 142, so a reply of 143 prompts and 142 does not. A latest of 0
    // means no usable version and stays silent, while an installed version that cannot be parsed
    // counts as 0 and prompts for any positive one.
    if (latest > 0 && installedVersion() < latest) ShowUpdateWarning();
}

void InitializeCheckManager::ShowUpdateWarning() {
    auto message = std::make_shared<UI::Message>();
    message->format = UI::MessageFormat::Notice;
    message->title = LocalizeUtils::Get(TermCategory::Message, TERM_UPDATE_TITLE);
    message->content = LocalizeUtils::Get(TermCategory::Message, TERM_UPDATE_CONTENT);
    message->confirmCallback = [] { ConfirmUpdate(); };
    message->Show();
}

void InitializeCheckManager::ConfirmUpdate() {
    StoreReviewManager::OpenStore();
    // The player who comes back from the store page without updating sees the prompt once
    // more; a prompt after every confirmation would lock the game.
    if (_promptedAgain || !engine::AppInfo::isMobilePlatform()) return;
    // Set before the routine starts, so confirming the second prompt opens the store and then
    // stops at the test above: at most two prompts per check.
    _promptedAgain = true;
    TimeManager::Start(ShowAgainLater());
}

void InitializeCheckManager::ResetForTests() {
    _checked = false;
    _promptedAgain = false;
}

} // namespace Tolvane
