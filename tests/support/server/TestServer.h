#pragma once
// A server of the game's REST protocol on 127.0.0.1 and a free port, for tests
// and for the window check (quillrun-devserver). It keeps its state in memory
// (players, redeem codes, the current leaderboard period and its scores, the
// newest version), records every request, and can turn hostile: slow replies,
// error pages, bodies that are not JSON, oversized bodies and the three error
// bodies. It serves a bounded number of requests for a bounded time, then
// answers 503 / stops by itself, so a faulty test cannot leave it running.
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace httplib {
class Server;
}

namespace quillrun::testing {

struct RecordedRequest {
    std::string method;
    std::string target; // path and query as sent, e.g. "/leaderboards/current?game_id=5"
    // As the server library hands them over (sorted by name; the on-wire order is
    // checked with RawHttpCapture).
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string Header(const std::string& name) const;
    // A form body's fields in order, decoded.
    std::vector<std::pair<std::string, std::string>> FormFields() const;
};

enum class HostileMode {
    None,
    SlowReply,     // holds every reply until the server stops (or maxLifetime)
    ServerError,   // 500 with an HTML page
    NotJson,       // 200 with a body that is no JSON
    Oversized,     // 200 with a body of oversizedBytes
    ErrorsTable,   // 422 {"errors": {"code": ["<first>", "<second>"]}}
    ErrorText,     // 400 {"error": "<text>"}
    MessageText,   // 400 {"message": "<text>"}
    EmptyObject,   // 200 {}
    EmptyArray,    // 200 []
};

struct RedeemCode {
    nlohmann::json rewards = nlohmann::json::array(); // [{"type": "1", "amount": "100", "id": "0"}, ...]
    bool reusable = false;
    int redeemed = 0; // times the server granted it
};

struct TestServerOptions {
    bool tls = false;
    std::string certFile; // PEM, for tls
    std::string keyFile;
    int maxRequests = 500;
    std::chrono::seconds maxLifetime{60};
    bool logRequests = false; // one line per request on stdout (the dev server)
    std::string host = "127.0.0.1";
    int port = 0; // 0: a free port
};

class TestServer {
public:
    explicit TestServer(TestServerOptions options = {});
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    // Binds and starts serving on a thread; false when the port cannot be bound.
    bool Start();
    // Stops serving (slow replies are let go first); the port then refuses connections.
    void Stop();
    bool isRunning() const;
    int port() const { return port_; }
    // "http://127.0.0.1:<port>/" (https for tls): the client's domain.
    std::string baseUrl() const;

    std::vector<RecordedRequest> requests() const;
    std::size_t requestCount() const;
    void ClearRequests();

    void SetHostileMode(HostileMode mode);
    void SetErrorTexts(std::string first, std::string second = "second message");
    void SetOversizedBytes(std::size_t bytes);

    // --- protocol state -------------------------------------------------------------
    void SetVersionAndroid(nlohmann::json value);
    void AddRedeemCode(const std::string& code, RedeemCode entry);
    int RedeemedCount(const std::string& code) const;
    // The reply to leaderboards/current (any JSON).
    void SetCurrentLeaderboard(nlohmann::json period);
    void SetScores(nlohmann::json list);
    void SetHighscores(nlohmann::json list);
    void SetRewardState(nlohmann::json table);
    // The reply to POST players (default {"id": <next id>}, ids from 57).
    void SetRegistrationReply(nlohmann::json reply);
    int playerCount() const;
    int scoreTotal(int playerId) const;

    // A period ending in a day, with score tiers 1000/500/100 and rank tiers 1/3/10.
    static nlohmann::json SamplePeriod();

private:
    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
    };
    Reply Handle(const RecordedRequest& request, const std::string& path,
                 const std::multimap<std::string, std::string>& params);
    Reply HandleProtocol(const RecordedRequest& request, const std::string& path,
                         const std::multimap<std::string, std::string>& params);
    void WaitWhileSlow();

    TestServerOptions options_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::thread watchdog_;
    int port_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    bool running_ = false;
    std::vector<RecordedRequest> requests_;
    HostileMode mode_ = HostileMode::None;
    std::string firstError_ = "first message";
    std::string secondError_ = "second message";
    std::size_t oversizedBytes_ = 4 << 20;

    nlohmann::json versionAndroid_ = 1;
    std::map<std::string, RedeemCode> codes_;
    nlohmann::json period_;
    nlohmann::json scores_ = nlohmann::json::array();
    nlohmann::json highscores_ = nlohmann::json::array();
    nlohmann::json rewardState_ = nlohmann::json::object();
    nlohmann::json registrationReply_;
    int nextPlayerId_ = 57;
    int players_ = 0;
    std::map<int, int> scoreTotals_;
};

// Accepts one connection on 127.0.0.1, keeps the raw request (head and body as
// sent) and answers 200 with `reply`; for on-wire checks of header order and
// body bytes.
class RawHttpCapture {
public:
    explicit RawHttpCapture(std::string reply = "{}");
    ~RawHttpCapture();
    RawHttpCapture(const RawHttpCapture&) = delete;
    RawHttpCapture& operator=(const RawHttpCapture&) = delete;
    int port() const { return port_; }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    // Waits (bounded) for the request; "" when none came.
    std::string WaitForRequest(std::chrono::milliseconds timeout = std::chrono::milliseconds(10'000));
    // The header lines of the captured head, in order, as "Name: value".
    std::vector<std::string> HeaderLines() const;
    std::string RequestLine() const;
    std::string Body() const;

private:
    void Serve();
    int listener_ = -1;
    int port_ = 0;
    std::string reply_;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable done_;
    bool captured_ = false;
    bool stop_ = false;
    std::string raw_;
};

} // namespace quillrun::testing
