#pragma once
// The static client of the maker's REST server. A caller names a path relative
// to the server's base address, optionally form fields, a JSON table or extra
// headers, and two callbacks; the request goes out at once through the engine's
// HTTP client and a routine on TimeManager waits for it, then hands the reply to
// the success callback (a table, or a list of tables) or the failure to the
// failure callback (a table, a text or a list of texts). With no server
// configured (offline mode or an empty domain) nothing is sent and the success
// callback runs at once with an empty table or list.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/platform/HttpClient.h"
#include "foundation/data/Value.h"

namespace Tolvane {

class ServerManager {
public:
    // No table when the reply is not a JSON object.
    using TableSucceed = std::function<void(const ValueTable* reply)>;
    using ListSucceed = std::function<void(const std::vector<ValueTable>& reply)>;
    using TableFailed = std::function<void(const ValueTable* error)>;
    // No text when the server's "error" or "message" is not a text.
    using TextFailed = std::function<void(const std::optional<std::string>& error)>;
    using TextListFailed = std::function<void(const std::vector<std::string>& errors)>;
    // Form fields and headers, in the order they go out.
    using Fields = engine::HttpHeaders;

    static constexpr std::string_view CONNECTION_ERROR =
        "Please make sure you have Internet connection and try again later.";
    // A file in the data folder whose fields replace the settings asset's (development).
    static constexpr std::string_view LOCAL_SETTINGS_FILE = "server-settings.json";

    // --- GET ------------------------------------------------------------------------
    static engine::RoutineHandle Get(std::string_view requestString, TableSucceed onSucceed, TableFailed onFailed = {},
                                     const Fields& header = {});
    static engine::RoutineHandle Get(std::string_view requestString, TableSucceed onSucceed, TextFailed onFailed,
                                     const Fields& header = {});
    static engine::RoutineHandle Get(std::string_view requestString, TableSucceed onSucceed, TextListFailed onFailed,
                                     const Fields& header = {});
    static engine::RoutineHandle Get(std::string_view requestString, ListSucceed onSucceed, TextFailed onFailed = {},
                                     const Fields& header = {});
    static engine::RoutineHandle Get(std::string_view requestString, ListSucceed onSucceed, TableFailed onFailed,
                                     const Fields& header = {});
    static engine::RoutineHandle GetWithToken(std::string_view requestString, TableSucceed onSucceed, TableFailed onFailed);
    static engine::RoutineHandle GetWithToken(std::string_view requestString, TableSucceed onSucceed, TextFailed onFailed);
    static engine::RoutineHandle GetWithToken(std::string_view requestString, ListSucceed onSucceed, TextFailed onFailed);
    static engine::RoutineHandle GetWithToken(std::string_view requestString, ListSucceed onSucceed, TableFailed onFailed);

    // --- POST -----------------------------------------------------------------------
    // An empty form.
    static engine::RoutineHandle Post(std::string_view requestString, TableSucceed onSucceed, TableFailed onFailed);
    static engine::RoutineHandle Post(std::string_view requestString, TableSucceed onSucceed, TextFailed onFailed);
    static engine::RoutineHandle Post(std::string_view requestString, TableSucceed onSucceed, TextListFailed onFailed);
    // Form fields.
    static engine::RoutineHandle Post(std::string_view requestString, const Fields& dict, TableSucceed onSucceed,
                                      TableFailed onFailed);
    static engine::RoutineHandle Post(std::string_view requestString, const Fields& dict, TableSucceed onSucceed,
                                      TextListFailed onFailed);
    // Adds "Accept: application/json".
    static engine::RoutineHandle Post(std::string_view requestString, const Fields& dict, TableSucceed onSucceed,
                                      TextFailed onFailed);
    static engine::RoutineHandle Post(std::string_view requestString, const Fields& dict, const Fields& header,
                                      TableSucceed onSucceed, TextFailed onFailed);
    static engine::RoutineHandle Post(std::string_view requestString, const Fields& dict, const Fields& header,
                                      TableSucceed onSucceed, TableFailed onFailed);
    static engine::RoutineHandle PostWithToken(std::string_view requestString, const Fields& dict, TableSucceed onSucceed,
                                               TableFailed onFailed);
    static engine::RoutineHandle PostWithToken(std::string_view requestString, const Fields& dict, TableSucceed onSucceed,
                                               TextFailed onFailed);
    // A JSON table.
    static engine::RoutineHandle Post(std::string_view requestString, const ValueTable& postJson, TableSucceed onSucceed,
                                      TableFailed onFailed);

    // --- PUT ------------------------------------------------------------------------
    // The fields as a JSON object of texts.
    static engine::RoutineHandle Put(std::string_view requestString, const Fields& dict, TableSucceed onSucceed,
                                     TableFailed onFailed);
    static engine::RoutineHandle Put(std::string_view requestString, const Fields& dict, TableSucceed onSucceed,
                                     TextFailed onFailed);
    static engine::RoutineHandle Put(std::string_view requestString, const Fields& dict, const Fields& header,
                                     TableSucceed onSucceed, TableFailed onFailed);
    static engine::RoutineHandle Put(std::string_view requestString, const Fields& dict, const Fields& header,
                                     TableSucceed onSucceed, TextFailed onFailed);
    static engine::RoutineHandle PutWithToken(std::string_view requestString, const Fields& dict, TableSucceed onSucceed,
                                              TableFailed onFailed);
    static engine::RoutineHandle PutWithToken(std::string_view requestString, const Fields& dict, TableSucceed onSucceed,
                                              TextFailed onFailed);
    static engine::RoutineHandle Put(std::string_view requestString, const ValueTable& dataHt, TableSucceed onSucceed,
                                     TableFailed onFailed);

    static void SetToken(std::string token);

    // --- helpers (public for tests) -----------------------------------------------------------------
    // "{gameId}" and then "{playerId}" replaced by their numbers.
    static std::string CheckDynamicParameters(std::string_view text);
    // No request goes out: offline mode, or no server address configured.
    static bool isOffline();
    static int _gameId();
    static std::string _domain();
    // Forgets the settings and the token (tests, a new data folder).
    static void ResetForTests();

    // Defined in the source file.
    struct Callbacks;
    struct Body;

private:
    static engine::RoutineHandle Send(engine::HttpMethod method, std::string_view requestString, Body body,
                                      Fields headers, Callbacks callbacks);
    static Fields TokenHeaders(bool json);
};

} // namespace Tolvane
