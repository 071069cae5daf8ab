/*
 * Runs a small HTTP or HTTPS server that records what the game client sends and answers either by
 * the game's protocol or with a chosen kind of bad reply. A library thread accepts connections,
 * each request passes through Handle and, in normal mode, on to HandleProtocol, and a watchdog
 * thread ends the server when its lifetime is over. Tests change the replies and read the records
 * from their own thread, so this shared state is guarded by one mutex. The second class works on
 * plain sockets instead: it takes a single connection and keeps the request's bytes exactly as
 * they arrived.
 */
#include "tests/support/server/TestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <iostream>

namespace quillrun::testing {

namespace {

std::string Lower(std::string text) {
    // The unsigned char parameter matters: tolower is undefined for negative values, which bytes
    // above 127 can have as plain char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Decodes form text, where "a+b%21" becomes "a b!". A percent sign without two hex digits after it
// is kept as it is, so broken input does not throw.
std::string PercentDecode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
                   std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The first field with the key wins. A missing field and an empty one both give an empty string.
std::string FieldOf(const std::vector<std::pair<std::string, std::string>>& fields, const std::string& key) {
    for (const auto& [k, v] : fields) {
        if (k == key) return v;
    }
    return {};
}

// The whole text has to be a number: "12" gives 12, but "12abc" gives the fallback because only
// two characters were used. Empty and overflowing text makes stoi throw and ends in the fallback
// as well.
int ToInt(const std::string& text, int fallback = 0) {
    try {
        std::size_t used = 0;
        const int value = std::stoi(text, &used);
        return used == text.size() ? value : fallback;
    } catch (...) {
        return fallback;
    }
}

// The text has a fixed layout whose first 10 characters are the date; SamplePeriod cuts it there.
std::string UtcText(std::time_t at) {
    std::tm tm{};
    gmtime_r(&at, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &tm);
    return buffer;
}

nlohmann::json Tier(const char* keyName, int key, int type, int amount, int itemId = 0) {
    return {{keyName, key}, {"type", type}, {"amount", amount}, {"item_id", itemId}};
}

} // namespace

// Header names are compared without regard to case, as HTTP requires; with repeated headers the
// first one is returned.
std::string RecordedRequest::Header(const std::string& name) const {
    const std::string key = Lower(name);
    for (const auto& [n, v] : headers) {
        if (Lower(n) == key) return v;
    }
    return {};
}

// Splits the body at "&" and then at the first "=", and decodes only afterwards, so an encoded
// "%26" inside a value does not split it. "a=1&b" gives (a, 1) and (b, empty).
std::vector<std::pair<std::string, std::string>> RecordedRequest::FormFields() const {
    std::vector<std::pair<std::string, std::string>> out;
    std::size_t start = 0;
    while (start < body.size()) {
        std::size_t amp = body.find('&', start);
        if (amp == std::string::npos) amp = body.size();
        const std::string_view pair = std::string_view(body).substr(start, amp - start);
        const std::size_t eq = pair.find('=');
        out.emplace_back(PercentDecode(pair.substr(0, eq)), eq == std::string_view::npos ? "" : PercentDecode(pair.substr(eq + 1)));
        start = amp + 1;
    }
    return out;
}

TestServer::TestServer(TestServerOptions options) : options_(std::move(options)) { period_ = SamplePeriod(); }

TestServer::~TestServer() { Stop(); }

// Binds first and starts the threads after that, so a false return leaves no thread behind. Stop
// must come before another Start, since assigning to a thread that is still joinable ends the
// process.
bool TestServer::Start() {
    if (options_.tls) {
        server_ = std::make_unique<httplib::SSLServer>(options_.certFile.c_str(), options_.keyFile.c_str());
    } else {
        server_ = std::make_unique<httplib::Server>();
    }
    if (!server_->is_valid()) return false;
    server_->set_read_timeout(5, 0);
    server_->set_write_timeout(5, 0);
    // Each connection serves one request, so an idle kept-alive connection cannot hold up a later
    // Stop.
    server_->set_keep_alive_max_count(1);
    // 1 << 20 is 1,048,576 bytes; the library refuses larger bodies before they reach the handler.
    server_->set_payload_max_length(1 << 20);
    // The library listens with a backlog of 5: a client with more connections opening at
    // once loses SYNs and waits a second for the retry. Listening again on the bound
    // socket raises the backlog.
    const auto listening = std::make_shared<int>(-1); // the library keeps the hook
    server_->set_socket_options([listening](int sock) {
        // Setting a hook replaces the library's own socket options, so they are applied here by
        // hand.
        httplib::default_socket_options(sock);
        *listening = sock;
    });
    const auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        RecordedRequest rec;
        rec.method = req.method;
        rec.target = req.target;
        for (const auto& [name, value] : req.headers) {
            // The library adds these four entries to the headers itself; leaving them out keeps
            // the record to what the client sent.
            if (name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT") continue;
            rec.headers.emplace_back(name, value);
        }
        rec.body = req.body;
        std::multimap<std::string, std::string> params(req.params.begin(), req.params.end());
        const Reply reply = Handle(rec, req.path, params);
        res.status = reply.status;
        res.set_content(reply.body, reply.contentType.c_str());
        if (options_.logRequests) {
            std::cout << rec.method << " " << rec.target << " -> " << reply.status << " " << reply.body.substr(0, 200) << std::endl;
        }
    };
    server_->Get(R"(/.*)", handler);
    server_->Post(R"(/.*)", handler);
    server_->Put(R"(/.*)", handler);
    if (options_.port > 0) {
        if (!server_->bind_to_port(options_.host.c_str(), options_.port)) return false;
        port_ = options_.port;
    } else {
        // Without a fixed port the system picks a free one, so servers running side by side do not
        // collide. The number is known only from here on.
        port_ = server_->bind_to_any_port(options_.host.c_str());
        if (port_ <= 0) return false;
    }
    if (*listening >= 0) ::listen(*listening, SOMAXCONN);
    {
        std::lock_guard lock(mutex_);
        // The flags are set before the threads start: after an earlier Stop, stopping_ would still
        // be true and the new watchdog would finish at once.
        running_ = true;
        stopping_ = false;
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    watchdog_ = std::thread([this] {
        std::unique_lock lock(mutex_);
        // wait_for returns false only when the lifetime ran out with no stop requested. running_
        // stays true in that case, so a later Stop still joins both threads.
        if (!stopped_.wait_for(lock, options_.maxLifetime, [this] { return stopping_; })) {
            stopping_ = true;
            stopped_.notify_all();
            // Released before stopping, because handlers still at work may need the mutex to
            // finish.
            lock.unlock();
            server_->stop();
        }
    });
    // A stop before the thread entered its accept loop would be missed (and the join would
    // hang): wait until it runs, bounded.
    for (int i = 0; i < 5000 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

// Can be called repeatedly, and the destructor does so: once running_ is false it returns at once.
// The lock is given up before the joins, since the watchdog and the handlers take the same mutex
// and the join would otherwise wait forever.
void TestServer::Stop() {
    {
        std::lock_guard lock(mutex_);
        if (!running_) return;
        running_ = false;
        stopping_ = true;
    }
    // Wakes the watchdog and any handler held in WaitWhileSlow; stopping_ was set under the lock,
    // so neither can miss it.
    stopped_.notify_all();
    if (server_) server_->stop();
    if (thread_.joinable()) thread_.join();
    if (watchdog_.joinable()) watchdog_.join();
}

// Turns false when the watchdog ends the server, even before anyone has called Stop.
bool TestServer::isRunning() const {
    std::lock_guard lock(mutex_);
    return running_ && !stopping_;
}

// With port 0 in the options the address is right only after Start has succeeded.
std::string TestServer::baseUrl() const {
    return std::string(options_.tls ? "https" : "http") + "://" + options_.host + ":" + std::to_string(port_) + "/";
}

// Returns a copy, so the caller can look through it while further requests are being recorded.
std::vector<RecordedRequest> TestServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::size_t TestServer::requestCount() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

// Also makes room under maxRequests, which is compared with the number of records held.
void TestServer::ClearRequests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

// Applies from the next request on; Handle reads the mode once, so a request already in progress
// keeps the old one.
void TestServer::SetHostileMode(HostileMode mode) {
    std::lock_guard lock(mutex_);
    mode_ = mode;
}

// The second text appears only in ErrorsTable replies; the first also serves ErrorText and
// MessageText.
void TestServer::SetErrorTexts(std::string first, std::string second) {
    std::lock_guard lock(mutex_);
    firstError_ = std::move(first);
    secondError_ = std::move(second);
}

void TestServer::SetOversizedBytes(std::size_t bytes) {
    std::lock_guard lock(mutex_);
    oversizedBytes_ = bytes;
}

void TestServer::SetVersionAndroid(nlohmann::json value) {
    std::lock_guard lock(mutex_);
    versionAndroid_ = std::move(value);
}

// Codes must be added in upper case, because the lookup converts the requested code to upper case
// but not the stored one. Adding a code again replaces its entry, redeemed count included.
void TestServer::AddRedeemCode(const std::string& code, RedeemCode entry) {
    std::lock_guard lock(mutex_);
    codes_[code] = std::move(entry);
}

int TestServer::RedeemedCount(const std::string& code) const {
    std::lock_guard lock(mutex_);
    const auto it = codes_.find(code);
    return it == codes_.end() ? 0 : it->second.redeemed;
}

void TestServer::SetCurrentLeaderboard(nlohmann::json period) {
    std::lock_guard lock(mutex_);
    period_ = std::move(period);
}

// A list that is not empty replaces the ranking worked out from posted scores; an empty one brings
// that ranking back.
void TestServer::SetScores(nlohmann::json list) {
    std::lock_guard lock(mutex_);
    scores_ = std::move(list);
}

void TestServer::SetHighscores(nlohmann::json list) {
    std::lock_guard lock(mutex_);
    highscores_ = std::move(list);
}

void TestServer::SetRewardState(nlohmann::json table) {
    std::lock_guard lock(mutex_);
    rewardState_ = std::move(table);
}

// A null reply restores the normal answer with a fresh player id.
void TestServer::SetRegistrationReply(nlohmann::json reply) {
    std::lock_guard lock(mutex_);
    registrationReply_ = std::move(reply);
}

int TestServer::playerCount() const {
    std::lock_guard lock(mutex_);
    return players_;
}

int TestServer::scoreTotal(int playerId) const {
    std::lock_guard lock(mutex_);
    const auto it = scoreTotals_.find(playerId);
    return it == scoreTotals_.end() ? 0 : it->second;
}

nlohmann::json TestServer::SamplePeriod() {
    const std::time_t now = std::time(nullptr);
    nlohmann::json period;
    // Adding a day and keeping only the date gives the next midnight in UTC: at 15:30 the period
    // ends in 8.5 hours.
    period["end_at"] = UtcText(now + 86400).substr(0, 10) + " 00:00:00";
    period["utc"] = UtcText(now);
    period["rank_rewards"] = {Tier("rank", 1, 2, 50), Tier("rank", 3, 2, 20), Tier("rank", 10, 1, 500)};
    period["score_rewards"] = {Tier("score", 1000, 2, 10), Tier("score", 500, 1, 300), Tier("score", 100, 1, 100)};
    return period;
}

// Holds the reply back until the server stops, so the client's own timeout has to act first.
// wait_for releases the mutex meanwhile, so other requests still get through.
void TestServer::WaitWhileSlow() {
    std::unique_lock lock(mutex_);
    stopped_.wait_for(lock, options_.maxLifetime, [this] { return stopping_; });
}

TestServer::Reply TestServer::Handle(const RecordedRequest& request, const std::string& path,
                                     const std::multimap<std::string, std::string>& params) {
    HostileMode mode;
    {
        std::lock_guard lock(mutex_);
        // A refused request is not recorded: with maxRequests at 3, the fourth gets 503 and the
        // count stays at 3.
        if (static_cast<int>(requests_.size()) >= options_.maxRequests) return {503, R"({"error": "too many requests"})"};
        // Recorded before the mode is looked at, so tests can also count requests that get a bad
        // reply.
        requests_.push_back(request);
        mode = mode_;
    }
    // The lock is no longer held here, because WaitWhileSlow and several cases lock the mutex
    // themselves and it cannot be locked twice by one thread.
    switch (mode) {
    case HostileMode::None: break;
    case HostileMode::SlowReply: WaitWhileSlow(); return {200, "{}"};
    case HostileMode::ServerError:
        return {500, "<html><body><h1>500 Internal Server Error</h1></body></html>", "text/html"};
    case HostileMode::NotJson: return {200, "this is not json {", "text/plain"};
    case HostileMode::Oversized: {
        std::lock_guard lock(mutex_);
        // Leading spaces are legal in JSON, so only the size is unusual: 1000 bytes of padding
        // make a valid body of 1002.
        return {200, std::string(oversizedBytes_, ' ') + "{}"};
    }
    case HostileMode::ErrorsTable: {
        std::lock_guard lock(mutex_);
        return {422, nlohmann::json{{"errors", {{"code", {firstError_, secondError_}}}}}.dump()};
    }
    case HostileMode::ErrorText: {
        std::lock_guard lock(mutex_);
        return {400, nlohmann::json{{"error", firstError_}}.dump()};
    }
    case HostileMode::MessageText: {
        std::lock_guard lock(mutex_);
        return {400, nlohmann::json{{"message", firstError_}}.dump()};
    }
    case HostileMode::EmptyObject: return {200, "{}"};
    case HostileMode::EmptyArray: return {200, "[]"};
    }
    std::lock_guard lock(mutex_);
    return HandleProtocol(request, path, params);
}

// The caller holds mutex_ for the whole call, so nothing in here may lock it again, the public
// getters included.
TestServer::Reply TestServer::HandleProtocol(const RecordedRequest& request, const std::string& path,
                                             const std::multimap<std::string, std::string>& params) {
    const auto fields = request.FormFields();
    const auto param = [&](const char* key) {
        const auto it = params.find(key);
        return it == params.end() ? std::string() : it->second;
    };
    const bool get = request.method == "GET";
    const bool post = request.method == "POST";
    if (get && path.rfind("/games/", 0) == 0) return {200, nlohmann::json{{"version_android", versionAndroid_}}.dump()};
    if (post && path == "/players") {
        // Counted even when a set reply is returned, but only the normal answer uses up an id.
        ++players_;
        if (!registrationReply_.is_null()) return {200, registrationReply_.dump()};
        return {200, nlohmann::json{{"id", nextPlayerId_++}}.dump()};
    }
    if (post && path.rfind("/players/", 0) == 0) return {200, "{}"};
    if (get && path.rfind("/redeem/", 0) == 0) {
        // Codes are kept in upper case; the client sends them as typed.
        std::string code = path.substr(8);
        std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        auto it = codes_.find(code);
        if (it == codes_.end()) return {404, R"({"error": "Invalid redeem code."})"};
        RedeemCode& entry = it->second;
        // A single-use code works once: the first request raises redeemed to 1 and the next gets
        // this 400. Refused requests do not raise the count.
        if (!entry.reusable && entry.redeemed > 0) return {400, R"({"error": "Redeem code has already been used."})"};
        ++entry.redeemed;
        nlohmann::json reply{{"rewards", entry.rewards}};
        if (entry.reusable) reply["reusable"] = "1";
        return {200, reply.dump()};
    }
    if (get && path == "/leaderboards/current") return {200, period_.dump()};
    if (get && path == "/leaderboards/scores") {
        if (!scores_.empty()) return {200, scores_.dump()};
        std::vector<std::pair<int, int>> rows(scoreTotals_.begin(), scoreTotals_.end());
        // Highest total first. Ranks follow position, so equal totals still get different ranks:
        // 500, 300 and 300 become 1, 2 and 3.
        std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        nlohmann::json list = nlohmann::json::array();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            list.push_back({{"player_id", rows[i].first}, {"name", "Player " + std::to_string(rows[i].first)},
                            {"rank", static_cast<int>(i) + 1}, {"score", rows[i].second}});
        }
        return {200, list.dump()};
    }
    if (get && path == "/leaderboards/highscores") return {200, highscores_.dump()};
    if (get && path == "/leaderboards/rewards") return {200, rewardState_.dump()};
    if (post && path == "/leaderboards/score") {
        const int player = ToInt(FieldOf(fields, "player_id"));
        // Creates the player's total at 0 on the first post. Scores add up, so posts of 120 and 80
        // are answered with 120 and then 200.
        int& total = scoreTotals_[player];
        total += ToInt(FieldOf(fields, "score"));
        return {200, nlohmann::json{{"score", total}}.dump()};
    }
    if (post && path == "/leaderboards/player_rewards") return {200, "{}"};
    (void)param;
    return {404, R"({"error": "Not found"})"};
}

// --- RawHttpCapture -----------------------------------------------------------------------

RawHttpCapture::RawHttpCapture(std::string reply) : reply_(std::move(reply)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose; getsockname below reads back which port it was.
    addr.sin_port = 0;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listener_, 4) != 0) {
        return;
    }
    socklen_t len = sizeof addr;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, when the socket already listens and port_ is set, so a client can connect as
    // soon as the constructor returns. If the setup failed there is no thread, and the destructor
    // skips the join.
    thread_ = std::thread([this] { Serve(); });
}

RawHttpCapture::~RawHttpCapture() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    // Joined before the listener is closed, since the thread may still be polling it.
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) ::close(listener_);
}

void RawHttpCapture::Serve() {
    const auto stopping = [this] {
        std::lock_guard lock(mutex_);
        return stop_;
    };
    int client = -1;
    while (!stopping()) {
        pollfd p{listener_, POLLIN, 0};
        // The short wait lets the loop notice stop_ within about 50 ms, where a plain accept would
        // block until a client came.
        if (::poll(&p, 1, 50) > 0) {
            client = ::accept(listener_, nullptr, nullptr);
            break;
        }
    }
    if (client < 0) return;
    std::string raw;
    std::size_t expected = std::string::npos;
    char buffer[4096];
    // Idle waits add up over the whole request and are not reset by new data: 200 of 50 ms allow
    // about 10 seconds of silence in total.
    for (int idle = 0; idle < 200 && !stopping();) {
        pollfd p{client, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) {
            ++idle;
            continue;
        }
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        raw.append(buffer, static_cast<std::size_t>(n));
        const std::size_t headEnd = raw.find("\r\n\r\n");
        if (headEnd != std::string::npos && expected == std::string::npos) {
            std::size_t length = 0;
            const std::string head = Lower(raw.substr(0, headEnd));
            const std::size_t at = head.find("\r\ncontent-length:");
            // 17 is the length of the searched text, line break included. Only the copy in head is
            // lowered, so raw keeps the client's own spelling.
            if (at != std::string::npos) length = static_cast<std::size_t>(std::stoul(head.substr(at + 17)));
            // 4 stands for the blank line's "\r\n\r\n": a head of 100 bytes with a content length
            // of 20 is complete at 124 bytes.
            expected = headEnd + 4 + length;
        }
        if (expected != std::string::npos && raw.size() >= expected) break;
    }
    const std::string answer = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                               std::to_string(reply_.size()) + "\r\nConnection: close\r\n\r\n" + reply_;
    (void)::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
    ::close(client);
    {
        // Published after the answer was sent, so a client can have its reply before the request
        // is visible here; call WaitForRequest before the other readers.
        std::lock_guard lock(mutex_);
        raw_ = std::move(raw);
        captured_ = true;
    }
    done_.notify_all();
}

// Gives an empty string when the time runs out first. Later calls return the same request at once,
// as captured_ stays set.
std::string RawHttpCapture::WaitForRequest(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    done_.wait_for(lock, timeout, [this] { return captured_; });
    return raw_;
}

std::vector<std::string> RawHttpCapture::HeaderLines() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> lines;
    const std::size_t headEnd = raw_.find("\r\n\r\n");
    // Starting at the first line break skips the request line. The lines keep their order and
    // letter case, which parsed headers may lose.
    std::size_t start = raw_.find("\r\n");
    while (start != std::string::npos && start < headEnd) {
        start += 2;
        const std::size_t end = raw_.find("\r\n", start);
        lines.push_back(raw_.substr(start, end - start));
        start = end;
    }
    return lines;
}

std::string RawHttpCapture::RequestLine() const {
    std::lock_guard lock(mutex_);
    return raw_.substr(0, raw_.find("\r\n"));
}

std::string RawHttpCapture::Body() const {
    std::lock_guard lock(mutex_);
    const std::size_t headEnd = raw_.find("\r\n\r\n");
    // The bytes after the blank line, not decoded; empty when the head never ended.
    return headEnd == std::string::npos ? std::string() : raw_.substr(headEnd + 4);
}

} // namespace quillrun::testing
