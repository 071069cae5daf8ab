// The server client against the loopback server: offline answers, completed paths
// and fields, the headers of each member, and what each failure kind receives under
// each hostile reply.
#include <fstream>
#include <optional>

#include <gtest/gtest.h>

#include "engine/platform/DataFolder.h"
#include "tests/social/OnlineFixture.h"

using quillrun::testing::HostileMode;
using Tolvane::ServerManager;
using Tolvane::ValueTable;

namespace {

// Callbacks hold an Outcome by reference, so it has to stay alive until its request has settled. A
// request whose callbacks never run leaves every field at its default, which is how a test tells
// "no answer" from "an answer with nothing in it".
struct Outcome {
    bool succeeded = false;
    bool failed = false;
    std::optional<ValueTable> table; // the success or failure table, when one came
    bool noTable = false;            // a callback ran with no table
    std::optional<std::string> text;
    std::vector<std::string> texts;
    std::vector<ValueTable> list;
};

} // namespace

class ServerClientTest : public OnlineTest {
protected:
    // The table is copied out during the callback, so the test never keeps the client's pointer. A
    // null pointer sets noTable, while an empty table is stored as a present but empty optional;
    // the tests rely on telling the two apart.
    ServerManager::TableSucceed OnTable(Outcome& o) {
        return [&o](const ValueTable* t) {
            o.succeeded = true;
            if (t) o.table = *t; else o.noTable = true;
        };
    }
    // Writes the same table and noTable fields as OnTable, so a test has to look at succeeded or
    // failed to know which callback filled them.
    ServerManager::TableFailed OnTableFailed(Outcome& o) {
        return [&o](const ValueTable* t) {
            o.failed = true;
            if (t) o.table = *t; else o.noTable = true;
        };
    }
    // The text stays optional. A callback given no text and a callback that never ran both leave
    // it empty, and only the failed flag separates them.
    ServerManager::TextFailed OnText(Outcome& o) {
        return [&o](const std::optional<std::string>& t) {
            o.failed = true;
            o.text = t;
        };
    }
    ServerManager::TextListFailed OnTexts(Outcome& o) {
        return [&o](const std::vector<std::string>& t) {
            o.failed = true;
            o.texts = t;
        };
    }
    ServerManager::ListSucceed OnList(Outcome& o) {
        return [&o](const std::vector<ValueTable>& l) {
            o.succeeded = true;
            o.list = l;
        };
    }
};

// Offline is reached in two ways: the flag alone, then an empty domain with the flag off.
TEST_F(ServerClientTest, OfflineEveryMemberAnswersAtOnceWithNothingAndSendsNothing) {
    for (const bool emptyDomain : {false, true}) {
        auto& settings = Tolvane::ServerSettings::current();
        settings.offlineMode = !emptyDomain;
        // In the flag's pass the domain still names the running server, so a request sent by
        // mistake would arrive there and be counted at the end.
        settings.domain = emptyDomain ? "" : server.baseUrl();
        Outcome table, list, post;
        const auto handle = ServerManager::Get("games/{gameId}", OnTable(table), OnTableFailed(table));
        ServerManager::Get("leaderboards/scores", OnList(list), OnText(list));
        ServerManager::Post("players", ServerManager::Fields{{"udid", "x"}}, OnTable(post), OnText(post));
        // Before the calls returned: no routine, no failure.
        EXPECT_TRUE(handle.IsEmpty());
        // Success comes with a table that is present and empty, not with a null one; the middle
        // test also guards the dereference.
        EXPECT_TRUE(table.succeeded && table.table && table.table->empty());
        EXPECT_TRUE(list.succeeded && list.list.empty());
        EXPECT_TRUE(post.succeeded);
        EXPECT_FALSE(table.failed || list.failed || post.failed);
        // A few steps give a request that was started late the chance to show up before the
        // in-flight count is read.
        Step(3);
        EXPECT_EQ(engine::HttpClient::inFlight(), 0u);
    }
    // Read after both passes, so it covers all six calls.
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(ServerClientTest, PathsAndFieldsAreCompletedAndEachMemberSendsItsHeaders) {
    // Set before the calls, because {playerId} is filled from it. {gameId} is not set in this test
    // and comes out as 5.
    Tolvane::ServerPlayerManager::SetPlayerId(812);
    Outcome scores, posted;
    // Only the success callback is passed; the failure callback may be left out.
    ServerManager::Get("leaderboards/scores?game_id={gameId}&player_id={playerId}", OnList(scores));
    // The text mixes placeholders in the path with one in a field value, so both places have to be
    // completed.
    ServerManager::Post("leaderboards/score?game_id={gameId}&hack=1",
                        ServerManager::Fields{{"score", "40"}, {"player_id", "{playerId}"}, {"name", "Zoë & Co"}},
                        OnTable(posted), OnText(posted));
    ASSERT_TRUE(Settle());
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    // Both requests are under way together, so neither order of arrival is assumed and the pair is
    // told apart by method.
    const auto& get = requests[0].method == "GET" ? requests[0] : requests[1];
    const auto& post = requests[0].method == "GET" ? requests[1] : requests[0];
    EXPECT_EQ(get.target, "/leaderboards/scores?game_id=5&player_id=812");
    EXPECT_EQ(get.Header("Authorization"), "");
    EXPECT_EQ(post.target, "/leaderboards/score?game_id=5&hack=1");
    // Fields keep the order they were given in. The letter ë is two bytes in UTF-8 and becomes
    // %C3%AB, a space becomes %20 and not a plus sign, and the ampersand becomes %26 so that it
    // cannot start a new field.
    EXPECT_EQ(post.body, "score=40&player_id=812&name=Zo%C3%AB%20%26%20Co");
    EXPECT_EQ(post.Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(post.Header("Accept"), "application/json");
    EXPECT_TRUE(scores.succeeded);
    EXPECT_TRUE(posted.succeeded);
}

TEST_F(ServerClientTest, JsonBodiesAndTheTokenMembers) {
    Outcome a, b, c;
    // No player id is set in this test, so the path ends in /players/0. The {gameId} inside a
    // field value is completed too, and arrives as the JSON string "5", not as a number.
    ServerManager::Put("players/{playerId}", ServerManager::Fields{{"name", "Ada"}, {"game", "{gameId}"}}, OnTable(a),
                       OnTableFailed(a));
    ServerManager::GetWithToken("games/{gameId}", OnTable(b), OnTableFailed(b));
    // The first two requests finish before a token exists, so GetWithToken is seen without one.
    ASSERT_TRUE(Settle());
    ServerManager::SetToken("s3cret-token");
    // Debug mode is on before the only request that carries the token, so the log check at the end
    // covers the request that could print it.
    Tolvane::ServerSettings::current().debugMode = true;
    ServerManager::PutWithToken("players/1", ServerManager::Fields{{"name", "Bo"}}, OnTable(c), OnTableFailed(c));
    ASSERT_TRUE(Settle());
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);
    for (const auto& r : requests) {
        // The plain Put is recognised by its target. It sends text/json while PutWithToken sends
        // application/json, and the test pins both.
        if (r.method == "PUT" && r.target == "/players/0") {
            EXPECT_EQ(r.body, R"({"name":"Ada","game":"5"})");
            EXPECT_EQ(r.Header("Content-Type"), "text/json");
        } else if (r.method == "GET") {
            // No token, no Authorization header.
            EXPECT_EQ(r.Header("Authorization"), "");
            EXPECT_EQ(r.Header("Accept"), "application/json");
        } else {
            // This branch takes whatever the other two did not, so an unexpected request fails on
            // its target.
            EXPECT_EQ(r.target, "/players/1");
            EXPECT_EQ(r.Header("Authorization"), "Bearer s3cret-token");
            EXPECT_EQ(r.Header("Content-Type"), "application/json");
        }
    }
    // The debug logs name addresses and bodies, never the token.
    EXPECT_TRUE(Logged("ServerManager:Put - url="));
    EXPECT_FALSE(Logged("s3cret-token"));
}

TEST_F(ServerClientTest, EachFailureKindReceivesWhatTheErrorBodySays) {
    // One row per reply. With ErrorsTable the text callback gets the first message, the list
    // callback gets both, and the table callback gets the table keyed by "code". With ErrorText
    // the list callback gets only the client's status text, not the message in the body.
    struct Case {
        HostileMode mode;
        const char* text;                  // the text-kind callback's text
        std::vector<std::string> texts;    // the text-list callback's texts
        const char* tableKey;              // the only key of the table-kind callback's table
    } cases[] = {
        {HostileMode::ErrorText, "bad code", {"HTTP error 400"}, "error"},
        {HostileMode::MessageText, "bad code", {"HTTP error 400"}, "error"},
        {HostileMode::ErrorsTable, "bad code", {"bad code", "second message"}, "code"},
        {HostileMode::ServerError, ServerManager::CONNECTION_ERROR.data(), {"HTTP error 500"}, "error"},
    };
    server.SetErrorTexts("bad code");
    for (const Case& c : cases) {
        server.SetHostileMode(c.mode);
        Outcome text, texts, table;
        // The same path is asked three times, once per failure kind, each with its own Outcome so
        // that the results cannot overwrite each other.
        ServerManager::Get("redeem/X", OnTable(text), OnText(text));
        ServerManager::Get("redeem/X", OnTable(texts), OnTexts(texts));
        ServerManager::Get("redeem/X", OnTable(table), OnTableFailed(table));
        ASSERT_TRUE(Settle());
        EXPECT_FALSE(text.succeeded || texts.succeeded || table.succeeded);
        // The mode's number is printed on failure, since nothing else says which row of the loop
        // failed.
        EXPECT_EQ(text.text, std::optional<std::string>(c.text)) << static_cast<int>(c.mode);
        EXPECT_EQ(texts.texts, c.texts) << static_cast<int>(c.mode);
        // Asserted, because the lines after it dereference the table.
        ASSERT_TRUE(table.table) << static_cast<int>(c.mode);
        ASSERT_EQ(table.table->size(), 1u);
        EXPECT_EQ(table.table->begin()->first, c.tableKey);
    }
    // The body's own "error" is not what the table kind receives: the client's text is.
    server.SetHostileMode(HostileMode::ErrorText);
    Outcome table;
    ServerManager::Get("redeem/X", OnTable(table), OnTableFailed(table));
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(table.table);
    // The loop compared only the key, which is "error" with either text; the value is what
    // separates them.
    EXPECT_EQ(*table.table->Find("error")->AsString(), "HTTP error 400");
}

TEST_F(ServerClientTest, NoConnectionAndATimeOutGiveTheConnectionText) {
    server.SetHostileMode(HostileMode::SlowReply);
    // Starting from a copy of the current options changes the total timeout and leaves the others
    // as they were.
    engine::HttpClientOptions quick = engine::HttpClient::options();
    quick.totalTimeout = std::chrono::milliseconds(300);
    engine::HttpClient::SetOptions(quick);
    Outcome slow, slowList;
    ServerManager::Get("games/5", OnTable(slow), OnText(slow));
    ServerManager::Get("games/5", OnTable(slowList), OnTexts(slowList));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(slow.text, std::optional<std::string>(ServerManager::CONNECTION_ERROR));
    ASSERT_EQ(slowList.texts.size(), 1u);
    // The text kind gets the fixed connection text, but the list kind gets the client's own
    // message, so only a part of it is matched.
    EXPECT_NE(slowList.texts[0].find("timed out"), std::string::npos);

    // The configured address stays the same but nothing answers there any more, which makes this a
    // failed connection and not a timeout.
    server.Stop();
    Outcome refused;
    ServerManager::Get("games/5", OnTable(refused), OnText(refused));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(refused.text, std::optional<std::string>(ServerManager::CONNECTION_ERROR));
}

TEST_F(ServerClientTest, RepliesOfTheWrongShape) {
    // An array for a table: no table. An object for a list: logged, no callback at all.
    server.SetHostileMode(HostileMode::EmptyArray);
    Outcome table;
    ServerManager::Get("games/5", OnTable(table), OnTableFailed(table));
    ASSERT_TRUE(Settle());
    // JSON of the wrong shape still counts as a success here, so a success callback has to be
    // ready for a null table.
    EXPECT_TRUE(table.succeeded && table.noTable);

    server.SetHostileMode(HostileMode::EmptyObject);
    Outcome list;
    ServerManager::Get("leaderboards/scores", OnList(list), OnText(list));
    ASSERT_TRUE(Settle());
    // Both flags stay false although the request has settled: a list caller cannot count on one of
    // its callbacks running.
    EXPECT_FALSE(list.succeeded || list.failed);
    EXPECT_TRUE(Logged("ServerManager:WaitForRequest - Failed: url="));

    // Not JSON at all, and a body over the cap.
    server.SetHostileMode(HostileMode::NotJson);
    Outcome garbage;
    ServerManager::Get("games/5", OnTable(garbage), OnText(garbage));
    ASSERT_TRUE(Settle());
    // The mode changes only after the garbage reply has settled, so each request meets the reply
    // meant for it.
    server.SetHostileMode(HostileMode::Oversized);
    Outcome huge;
    ServerManager::Get("games/5", OnTable(huge), OnText(huge));
    ASSERT_TRUE(Settle());
    // A body that cannot be parsed ends like the array above, as a success without a table, while
    // a body over the cap is a failure with the connection text.
    EXPECT_TRUE(garbage.succeeded && garbage.noTable);
    EXPECT_EQ(huge.text, std::optional<std::string>(ServerManager::CONNECTION_ERROR));
}

TEST_F(ServerClientTest, ALocalSettingsFileNamesTheDevelopmentServer) {
    auto& settings = Tolvane::ServerSettings::current();
    // An empty domain alone means offline, so being online further down can only come from the
    // file.
    settings.domain = "";
    {
        // The inner scope closes the stream, so the whole JSON is on disk before the manager is
        // reset and asked.
        std::ofstream out(engine::DataFolder::Get() / ServerManager::LOCAL_SETTINGS_FILE);
        out << R"({"domain": ")" << server.baseUrl() << R"(", "offlineMode": false})";
    }
    ServerManager::ResetForTests();
    EXPECT_FALSE(ServerManager::isOffline());
    Outcome o;
    ServerManager::Get("games/{gameId}", OnTable(o), OnTableFailed(o));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(o.succeeded);
    EXPECT_EQ(server.requestCount(), 1u);
}
