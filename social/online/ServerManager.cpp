/*
 * Sends the game's HTTP requests and hands each reply to the callback shape the caller chose. The
 * public overloads differ only in method, body, headers and callback types; MakeCallbacks records
 * which types were passed, and they end in Send. Send answers at once when offline, otherwise
 * builds the request and starts a WaitForRequest routine. That routine waits for the operation,
 * then InvokeSucceedCallback or InvokeFailedCallback parses the body into the recorded shape. The
 * token and the note of when the local settings file was read live in one static State, so
 * SetToken must come before the token calls that need it.
 */
#include "social/online/ServerManager.h"

#include <fstream>
#include <sstream>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "foundation/data/MiniJsonExtensions.h"
#include "services/online/ServerSettings.h"
#include "services/time/TimeManager.h"
#include "social/online/ServerPlayerManager.h"

namespace Tolvane {

using engine::HttpMethod;
using engine::Log;

// The shape the success callback expects: one JSON object, or an array of objects.
enum class SuccessKind { Table, List };
// The shape the failure callback expects: the error table, a single message, or a list of
// messages.
enum class FailureKind { Table, Text, TextList };

// One request's callbacks. The two kinds say which of the function members count, so a kind and
// its function must be set together, as MakeCallbacks does; the other members stay empty.
struct ServerManager::Callbacks {
    SuccessKind successKind = SuccessKind::Table;
    FailureKind failureKind = FailureKind::Table;
    TableSucceed onTable;
    ListSucceed onList;
    TableFailed onTableFailed;
    TextFailed onTextFailed;
    TextListFailed onTextListFailed;
    // Looks only at the function that belongs to successKind. An empty one is allowed and means
    // the caller doesn't want the reply.
    bool hasSucceed() const { return successKind == SuccessKind::Table ? bool(onTable) : bool(onList); }
};

// What goes out as the body, and how the debug log names it.
struct ServerManager::Body {
    // None, the default, is what the Get overloads pass as {}. EmptyForm still sends the form
    // content type but leaves the body text empty.
    enum class Kind { None, EmptyForm, Form, Json } kind = Kind::None;
    Fields fields;
    std::string json;
    static Body EmptyForm() { return Make(Kind::EmptyForm, {}, {}); }
    static Body Form(Fields fields) { return Make(Kind::Form, std::move(fields), {}); }
    static Body Json(std::string json) { return Make(Kind::Json, {}, std::move(json)); }
    static Body Make(Kind kind, Fields fields, std::string json) {
        Body b;
        b.kind = kind;
        b.fields = std::move(fields);
        b.json = std::move(json);
        return b;
    }
};

namespace {

// State shared by all calls. It has no lock, so nothing here guards it against use from several
// threads.
struct State {
    bool settingsRead = false;
    std::string token;
    // The data folder generation the override was last read for; a different current value makes
    // Settings() read again.
    std::uint64_t dataFolderGeneration = 0;
};

// Built on first call, so it is usable even from another file's static initialisation.
State& S() {
    static State state;
    return state;
}

// Long bodies are cut in logs: a hostile reply must not flood them.
std::string ForLog(std::string_view text) {
    // The limit counts bytes, not characters. A 600-byte body is logged as its first 512 bytes
    // followed by "...(600 bytes)".
    constexpr std::size_t LIMIT = 512;
    if (text.size() <= LIMIT) return std::string(text);
    return std::string(text.substr(0, LIMIT)) + "...(" + std::to_string(text.size()) + " bytes)";
}

// Reads the development override once per data folder: a JSON object whose known
// fields replace the settings asset's.
ServerSettings& Settings() {
    State& s = S();
    // The override is written into the shared settings object itself, so code that reads
    // ServerSettings::current() directly, such as WaitForRequest, sees the overridden values too.
    ServerSettings& settings = ServerSettings::current();
    if (!s.settingsRead || s.dataFolderGeneration != engine::DataFolder::generation()) {
        // Both marks are set before the file is opened, so a missing or malformed file is not
        // tried again on each request. A file added later is noticed only when the generation
        // changes.
        s.settingsRead = true;
        s.dataFolderGeneration = engine::DataFolder::generation();
        const auto path = engine::DataFolder::Get() / ServerManager::LOCAL_SETTINGS_FILE;
        std::ifstream in(path);
        if (in) {
            std::stringstream text;
            text << in.rdbuf();
            // With exceptions turned off, malformed text gives a discarded value, which is not an
            // object and so lands in the error branch below, leaving the settings as they were.
            const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
            if (!doc.is_object()) {
                Log::Error("ServerManager - {0} is not a JSON object; the settings asset holds", path.string());
            } else {
                // Each field is taken only if present and of the right type; otherwise the current
                // value stays. For example, {"gameId": "7", "debugMode": true} changes debugMode
                // alone, because "7" is a string.
                if (auto it = doc.find("domain"); it != doc.end() && it->is_string()) settings.domain = it->get<std::string>();
                if (auto it = doc.find("gameId"); it != doc.end() && it->is_number_integer()) settings.gameId = it->get<int>();
                if (auto it = doc.find("offlineMode"); it != doc.end() && it->is_boolean()) settings.offlineMode = it->get<bool>();
                if (auto it = doc.find("debugMode"); it != doc.end() && it->is_boolean()) settings.debugMode = it->get<bool>();
                Log::Info("ServerManager - settings from {0}: domain={1}, offlineMode={2}", path.string(), settings.domain,
                          settings.offlineMode);
            }
        }
    }
    return settings;
}

// The search resumes after the inserted text, so a replacement that contains the placeholder is
// not expanded again and the loop ends. For "{gameId}-{gameId}" and "7", the first hit at 0 gives
// "7-{gameId}", the search goes on from 1, and the result is "7-7". The text to find must not be
// empty.
std::string ReplaceAll(std::string text, std::string_view what, std::string_view with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
    return text;
}

// Strings are returned through AsString rather than ToString, so other kinds of value are the only
// ones that depend on ToString's formatting.
std::string AsText(const Value& v) {
    if (const std::string* s = v.AsString()) return *s;
    return v.ToString();
}

// The texts of the list under the first key of "errors", when that is the form.
std::optional<std::vector<std::string>> ErrorsList(const ValueTable& source) {
    // For {"errors": {"name": ["taken", "too short"]}} this returns "taken" and "too short". Only
    // the first entry in the table's own order is read; messages under further keys are left out.
    const Value* errors = source.Find("errors");
    const ValueTable* table = errors ? errors->AsTable() : nullptr;
    if (!table || table->empty()) return std::nullopt;
    const ValueList* list = table->begin()->second.AsList();
    // An empty list counts as no list, so a returned vector has at least one text. The Text case
    // of InvokeFailedCallback relies on this when it calls front().
    if (!list || list->empty()) return std::nullopt;
    std::vector<std::string> texts;
    for (const Value& v : *list) texts.push_back(AsText(v));
    return texts;
}

// Runs for a request that did not fail in transport or status; the body may still be something
// other than the expected JSON.
void InvokeSucceedCallback(const ServerManager::Callbacks& cb, const std::string& url, const engine::HttpOperation& op,
                           bool debug) {
    if (debug) Log::Info("ServerManager:WaitForRequest - Succeed: url={0}, text={1}", url, ForLog(op.body()));
    if (!cb.hasSucceed()) return;
    if (cb.successKind == SuccessKind::Table) {
        const std::optional<ValueTable> table = MiniJsonExtensions::hashtableFromJson(op.body());
        // The callback gets null when the body doesn't parse as an object, so it must check. The
        // table is a local here: a handler that needs it later must copy it.
        cb.onTable(table ? &*table : nullptr);
        return;
    }
    const std::optional<ValueList> list = MiniJsonExtensions::arrayListFromJson(op.body());
    std::vector<ValueTable> tables;
    std::string why = list ? "" : "the reply is not a JSON array";
    if (list) {
        for (const Value& v : *list) {
            const ValueTable* t = v.AsTable();
            if (!t) {
                // One element of the wrong kind rejects the whole reply. For [{"id": 1}, 5] the
                // callback is not run with the one good row; the reason is logged instead, even
                // with debugMode off.
                why = "an element of the reply is not a JSON object";
                break;
            }
            tables.push_back(*t);
        }
    }
    if (!why.empty()) {
        Log::Error("ServerManager:WaitForRequest - Failed: url={0}, text={1}, exception={2}", url, ForLog(op.body()), why);
        return;
    }
    cb.onList(tables);
}

void InvokeFailedCallback(const ServerManager::Callbacks& cb, const std::string& url, const engine::HttpOperation& op,
                          bool debug) {
    // A status failure has no transport text; the status stands in for it.
    const std::string clientError = op.isTransportError() ? op.error() : "HTTP error " + std::to_string(op.status());
    if (debug) {
        Log::Error("ServerManager:WaitForRequest - Failed: url={0}, text={1}, error={2}", url, ForLog(op.body()), clientError);
    }
    // A transport failure may leave no body, so the error text is parsed in its place. Plain text
    // such as "HTTP error 503" is not JSON, so source stays empty and each case below uses its
    // fallback.
    const std::optional<ValueTable> source =
        MiniJsonExtensions::hashtableFromJson(op.body().empty() ? clientError : op.body());
    switch (cb.failureKind) {
    case FailureKind::Table: {
        if (!cb.onTableFailed) return;
        if (source && source->Contains("errors")) {
            // The handler gets the inner "errors" table, not the whole reply, and gets null when
            // "errors" is not itself an object. Like the success table, it lives only for this
            // call.
            cb.onTableFailed(source->Find("errors")->AsTable());
        } else {
            // Without "errors" the handler still gets a table, with the single entry "error"
            // holding the transport text or the status, such as "HTTP error 404".
            const ValueTable error{{"error", Value(clientError)}};
            cb.onTableFailed(&error);
        }
        return;
    }
    case FailureKind::TextList: {
        if (!cb.onTextListFailed) return;
        std::optional<std::vector<std::string>> texts;
        if (source && source->Contains("errors")) texts = ErrorsList(*source);
        // The list handed over is never empty: if the reply has no usable "errors" list, it holds
        // just the client error.
        cb.onTextListFailed(texts ? *texts : std::vector<std::string>{clientError});
        return;
    }
    case FailureKind::Text: {
        if (!cb.onTextFailed) return;
        // The general connection message stands unless the reply offers something better, tried in
        // the order "errors", "error", "message". Given {"error": "full", "message": "try later"}
        // the handler gets "full". An "errors" entry in another form keeps the general message and
        // the other two keys are not consulted.
        std::optional<std::string> text = std::string(ServerManager::CONNECTION_ERROR);
        if (source) {
            if (source->Contains("errors")) {
                if (auto texts = ErrorsList(*source)) text = texts->front();
            } else if (const Value* error = source->Find("error")) {
                // A value that is present but not a string clears the text, so the handler must be
                // ready for an empty optional.
                text = error->AsString() ? std::optional<std::string>(*error->AsString()) : std::nullopt;
            } else if (const Value* message = source->Find("message")) {
                text = message->AsString() ? std::optional<std::string>(*message->AsString()) : std::nullopt;
            }
        }
        cb.onTextFailed(text);
        return;
    }
    }
}

// The parameters are taken by value because the coroutine outlives Send's locals; references would
// dangle once it suspends. Its own share of op also keeps the body and status readable after the
// wait.
engine::Routine WaitForRequest(std::shared_ptr<engine::HttpOperation> op, std::string url, ServerManager::Callbacks cb) {
    co_await std::shared_ptr<engine::AsyncOperation>(op);
    // Read after the wait, so the reply is logged by the debug setting in force when it arrives,
    // not when the request was sent.
    const bool debug = ServerSettings::current().debugMode;
    if (op->isFailure()) {
        InvokeFailedCallback(cb, url, *op, debug);
    } else {
        InvokeSucceedCallback(cb, url, *op, debug);
    }
}

} // namespace

// An empty domain counts as offline too, since there would be no host to build a URL from. Going
// through Settings() makes sure the local override has been applied before the decision.
bool ServerManager::isOffline() {
    const ServerSettings& settings = Settings();
    return settings.offlineMode || settings.domain.empty();
}

int ServerManager::_gameId() { return Settings().gameId; }
std::string ServerManager::_domain() { return Settings().domain; }

// Fills placeholders in the request path, in form values and in JSON text. With game 7 and player
// 42, "games/{gameId}/players/{playerId}" becomes "games/7/players/42". Other text in braces is
// left alone.
std::string ServerManager::CheckDynamicParameters(std::string_view text) {
    std::string out(text);
    if (out.find("{gameId}") != std::string::npos) out = ReplaceAll(out, "{gameId}", std::to_string(_gameId()));
    // The player id is asked for only when the text needs it, so requests without the placeholder
    // don't depend on ServerPlayerManager.
    if (out.find("{playerId}") != std::string::npos) {
        out = ReplaceAll(out, "{playerId}", std::to_string(ServerPlayerManager::playerId()));
    }
    return out;
}

engine::RoutineHandle ServerManager::Send(HttpMethod method, std::string_view requestString, Body body, Fields headers,
                                          Callbacks cb) {
    // Offline counts as success with empty data: the success callback runs before Send returns,
    // with an empty table or list, and the failure callback doesn't run. Callers must therefore
    // have their own state ready before calling, and must expect the returned handle to be empty.
    if (isOffline()) {
        if (cb.successKind == SuccessKind::Table) {
            const ValueTable empty;
            if (cb.onTable) cb.onTable(&empty);
        } else if (cb.onList) {
            cb.onList({});
        }
        return {};
    }
    // Domain and path are joined with nothing between them, so one of the two has to supply the
    // slash.
    const std::string url = _domain() + CheckDynamicParameters(requestString);
    engine::HttpRequest request;
    request.method = method;
    request.url = url;
    const bool debug = Settings().debugMode;
    switch (body.kind) {
    case Body::Kind::None:
        if (debug) Log::Info("ServerManager:Get - url={0}", url);
        break;
    case Body::Kind::EmptyForm:
        if (debug) Log::Info("ServerManager:Post - url={0}", url);
        request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
        break;
    case Body::Kind::Form: {
        // Placeholders are filled before the form is encoded, because percent-encoding would turn
        // the braces into %7B and %7D and they would no longer match. Keys are sent as given; only
        // values are filled.
        for (auto& [key, value] : body.fields) value = CheckDynamicParameters(value);
        if (debug) Log::Info("ServerManager:Post - url={0}, request={1}", url, MiniJsonExtensions::toJson(body.fields).value_or("{}"));
        request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
        request.body = engine::HttpClient::FormBody(body.fields);
        break;
    }
    case Body::Kind::Json:
        // The replacement works on the finished JSON text, so it reaches nested values and keys as
        // well. A quoted "{playerId}" stays a JSON string, such as "42".
        request.body = CheckDynamicParameters(body.json);
        if (debug) Log::Info("ServerManager:{0} - url={1}, json={2}", method == HttpMethod::Put ? "Put" : "Post", url, request.body);
        request.headers.emplace_back("Content-Type", "text/json");
        break;
    }
    // The caller's headers are added after the body's own content type; nothing here replaces an
    // entry with the same name.
    for (auto& h : headers) request.headers.push_back(std::move(h));
    auto op = engine::HttpClient::Send(std::move(request));
    // The request is already handed to the HTTP client; the routine only waits for it and runs the
    // callbacks. url is copied into the routine because it is needed again for the logs.
    return TimeManager::Start(WaitForRequest(std::move(op), url, std::move(cb)));
}

// Builds the headers at the moment of the call, so a later SetToken affects only requests made
// after it.
ServerManager::Fields ServerManager::TokenHeaders(bool json) {
    Fields headers{{"Accept", "application/json"}};
    if (json) headers.emplace_back("Content-Type", "application/json");
    // No token, no header: an empty bearer would tell the server nothing and look like a login attempt.
    if (!S().token.empty()) headers.emplace_back("Authorization", "Bearer " + S().token);
    return headers;
}

// Setting an empty string works as a sign-out: TokenHeaders then leaves the Authorization header
// off.
void ServerManager::SetToken(std::string token) { S().token = std::move(token); }

// Clears the token and also the read mark, so the next use of Settings() reads the local file
// again.
void ServerManager::ResetForTests() { S() = State{}; }

// --- members ---------------------------------------------------------------------------------

namespace {
// Picks the kinds at compile time from the exact callback types. This works because the public
// overloads have already converted a caller's lambda to one of the named function types; a raw
// lambda passed here would fall into the else branches. Inside this template S is the type
// parameter and hides the function S().
template <class S, class F> ServerManager::Callbacks MakeCallbacks(S onSucceed, F onFailed) {
    ServerManager::Callbacks cb;
    if constexpr (std::is_same_v<S, ServerManager::TableSucceed>) {
        cb.successKind = SuccessKind::Table;
        cb.onTable = std::move(onSucceed);
    } else {
        cb.successKind = SuccessKind::List;
        cb.onList = std::move(onSucceed);
    }
    if constexpr (std::is_same_v<F, ServerManager::TableFailed>) {
        cb.failureKind = FailureKind::Table;
        cb.onTableFailed = std::move(onFailed);
    } else if constexpr (std::is_same_v<F, ServerManager::TextFailed>) {
        cb.failureKind = FailureKind::Text;
        cb.onTextFailed = std::move(onFailed);
    } else {
        // Any failure type not matched above lands here, so a new one needs its own branch as well
        // as its own FailureKind.
        cb.failureKind = FailureKind::TextList;
        cb.onTextListFailed = std::move(onFailed);
    }
    return cb;
}
} // namespace

engine::RoutineHandle ServerManager::Get(std::string_view r, TableSucceed onSucceed, TableFailed onFailed, const Fields& header) {
    return Send(HttpMethod::Get, r, {}, header, MakeCallbacks(std::move(onSucceed), std::move(onFailed)));
}
engine::RoutineHandle ServerManager::Get(std::string_view r, TableSucceed onSucceed, TextFailed onFailed, const Fields& header) {
    return Send(HttpMethod::Get, r, {}, header, MakeCallbacks(std::move(onSucceed), std::move(onFailed)));
}
engine::RoutineHandle ServerManager::Get(std::string_view r, TableSucceed onSucceed, TextListFailed onFailed, const Fields& header) {
    return Send(HttpMethod::Get, r, {}, header, MakeCallbacks(std::move(onSucceed), std::move(onFailed)));
}
engine::RoutineHandle ServerManager::Get(std::string_view r, ListSucceed onSucceed, TextFailed onFailed, const Fields& header) {
    return Send(HttpMethod::Get, r, {}, header, MakeCallbacks(std::move(onSucceed), std::move(onFailed)));
}
engine::RoutineHandle ServerManager::Get(std::string_view r, ListSucceed onSucceed, TableFailed onFailed, const Fields& header) {
    return Send(HttpMethod::Get, r, {}, header, MakeCallbacks(std::move(onSucceed), std::move(onFailed)));
}
engine::RoutineHandle ServerManager::GetWithToken(std::string_view r, TableSucceed onSucceed, TableFailed onFailed) {
    return Send(HttpMethod::Get, r, {}, TokenHeaders(false), MakeCallbacks(std::move(onSucceed), std::move(onFailed)));
}
engine::RoutineHandle ServerManager::GetWithToken(std::string_view r, TableSucceed onSucceed, TextFailed onFailed) {
    return Send(HttpMethod::Get, r, {}, TokenHeaders(false), MakeCallbacks(std::move(onSucceed), std::move(onFailed)));
}
engine::RoutineHandle ServerManager::GetWithToken(std::string_view r, ListSucceed onSucceed, TextFailed onFailed) {
    return Send(HttpMethod::Get, r, {}, TokenHeaders(false), MakeCallbacks(std::move(onSucceed), std::move(onFailed)));
}
engine::RoutineHandle ServerManager::GetWithToken(std::string_view r, ListSucceed onSucceed, TableFailed onFailed) {
    return Send(HttpMethod::Get, r, {}, TokenHeaders(false), MakeCallbacks(std::move(onSucceed), std::move(onFailed)));
}

// The overloads without fields send an empty form, so what they have to say must be in the path.
engine::RoutineHandle ServerManager::Post(std::string_view r, TableSucceed onSucceed, TableFailed onFailed) {
    return Send(HttpMethod::Post, r, Body::EmptyForm(), {}, MakeCallbacks(std::move(onSucceed), std::move(onFailed)));
}
engine::RoutineHandle ServerManager::Post(std::string_view r, TableSucceed onSucceed, TextFailed onFailed) {
    return Send(HttpMethod::Post, r, Body::EmptyForm(), {}, MakeCallbacks(std::move(onSucceed), std::move(onFailed)));
}
engine::RoutineHandle ServerManager::Post(std::string_view r, TableSucceed onSucceed, TextListFailed onFailed) {
    return Send(HttpMethod::Post, r, Body::EmptyForm(), {}, MakeCallbacks(std::move(onSucceed), std::move(onFailed)));
}
engine::RoutineHandle ServerManager::Post(std::string_view r, const Fields& dict, TableSucceed onSucceed, TableFailed onFailed) {
    return Send(HttpMethod::Post, r, Body::Form(dict), {}, MakeCallbacks(std::move(onSucceed), std::move(onFailed)));
}
engine::RoutineHandle ServerManager::Post(std::string_view r, const Fields& dict, TableSucceed onSucceed,
                                          TextListFailed onFailed) {
    return Send(HttpMethod::Post, r, Body::Form(dict), {}, MakeCallbacks(std::move(onSucceed), std::move(onFailed)));
}
engine::RoutineHandle ServerManager::Post(std::string_view r, const Fields& dict, TableSucceed onSucceed, TextFailed onFailed) {
    // This overload asks for a JSON reply by itself; the ones that take a header argument send
    // exactly the headers given.
    return Send(HttpMethod::Post, r, Body::Form(dict), {{"Accept", "application/json"}},
                MakeCallbacks(std::move(onSucceed), std::move(onFailed)));
}
engine::RoutineHandle ServerManager::Post(std::string_view r, const Fields& dict, const Fields& header, TableSucceed onSucceed,
                                          TextFailed onFailed) {
    return Send(HttpMethod::Post, r, Body::Form(dict), header, MakeCallbacks(std::move(onSucceed), std::move(onFailed)));
}
engine::RoutineHandle ServerManager::Post(std::string_view r, const Fields& dict, const Fields& header, TableSucceed onSucceed,
                                          TableFailed onFailed) {
    return Send(HttpMethod::Post, r, Body::Form(dict), header, MakeCallbacks(std::move(onSucceed), std::move(onFailed)));
}
engine::RoutineHandle ServerManager::PostWithToken(std::string_view r, const Fields& dict, TableSucceed onSucceed,
                                                   TableFailed onFailed) {
    return Send(HttpMethod::Post, r, Body::Form(dict), TokenHeaders(false), MakeCallbacks(std::move(onSucceed), std::move(onFailed)));
}
engine::RoutineHandle ServerManager::PostWithToken(std::string_view r, const Fields& dict, TableSucceed onSucceed,
                                                   TextFailed onFailed) {
    return Send(HttpMethod::Post, r, Body::Form(dict), TokenHeaders(false), MakeCallbacks(std::move(onSucceed), std::move(onFailed)));
}
engine::RoutineHandle ServerManager::Post(std::string_view r, const ValueTable& postJson, TableSucceed onSucceed,
                                          TableFailed onFailed) {
    // If the table can't be turned into JSON, an empty object is sent instead, so the server still
    // gets a well-formed body.
    return Send(HttpMethod::Post, r, Body::Json(MiniJsonExtensions::toJson(postJson).value_or("{}")), {},
                MakeCallbacks(std::move(onSucceed), std::move(onFailed)));
}

engine::RoutineHandle ServerManager::Put(std::string_view r, const Fields& dict, TableSucceed onSucceed, TableFailed onFailed) {
    // Fields{} is spelled out to choose the overload with headers, which does the work for both
    // this call and PutWithToken.
    return Put(r, dict, Fields{}, std::move(onSucceed), std::move(onFailed));
}
engine::RoutineHandle ServerManager::Put(std::string_view r, const Fields& dict, TableSucceed onSucceed, TextFailed onFailed) {
    return Put(r, dict, Fields{}, std::move(onSucceed), std::move(onFailed));
}
engine::RoutineHandle ServerManager::Put(std::string_view r, const Fields& dict, const Fields& header, TableSucceed onSucceed,
                                         TableFailed onFailed) {
    // Unlike Post, which sends such fields as a form, Put sends them as a JSON object.
    return Send(HttpMethod::Put, r, Body::Json(MiniJsonExtensions::toJson(dict).value_or("{}")), header,
                MakeCallbacks(std::move(onSucceed), std::move(onFailed)));
}
engine::RoutineHandle ServerManager::Put(std::string_view r, const Fields& dict, const Fields& header, TableSucceed onSucceed,
                                         TextFailed onFailed) {
    return Send(HttpMethod::Put, r, Body::Json(MiniJsonExtensions::toJson(dict).value_or("{}")), header,
                MakeCallbacks(std::move(onSucceed), std::move(onFailed)));
}
engine::RoutineHandle ServerManager::PutWithToken(std::string_view r, const Fields& dict, TableSucceed onSucceed,
                                                  TableFailed onFailed) {
    return Put(r, dict, TokenHeaders(true), std::move(onSucceed), std::move(onFailed));
}
engine::RoutineHandle ServerManager::PutWithToken(std::string_view r, const Fields& dict, TableSucceed onSucceed,
                                                  TextFailed onFailed) {
    return Put(r, dict, TokenHeaders(true), std::move(onSucceed), std::move(onFailed));
}
// Takes a ValueTable, so unlike the Fields overloads it can carry numbers and nested data.
engine::RoutineHandle ServerManager::Put(std::string_view r, const ValueTable& dataHt, TableSucceed onSucceed,
                                         TableFailed onFailed) {
    return Send(HttpMethod::Put, r, Body::Json(MiniJsonExtensions::toJson(dataHt).value_or("{}")), {},
                MakeCallbacks(std::move(onSucceed), std::move(onFailed)));
}

} // namespace Tolvane
