// The engine's HTTP client against loopback servers: what goes on the wire, each
// kind of failure, time-outs, certificate checks, the address rule and the
// cancel at shutdown. Nothing here leaves the machine.
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/HttpClient.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/server/TestCertificate.h"
#include "tests/support/server/TestServer.h"

namespace {

using namespace engine;
using quillrun::testing::HostileMode;
using quillrun::testing::RawHttpCapture;
using quillrun::testing::TestServer;
using Clock = std::chrono::steady_clock;

// Sends requests from within a running engine. Send returns an operation at once, and it finishes
// while frames are stepped, so a test has to keep stepping before it looks at the result.
class HttpClientTest : public engine::testing::EngineFixture {
protected:
    // Steps frames until the request is done, for at most `limit` of real time.
    int StepUntilDone(const std::shared_ptr<HttpOperation>& op, std::chrono::seconds limit = std::chrono::seconds(20)) {
        // A steady clock is not moved by changes to the system time, so the limit holds.
        const auto deadline = Clock::now() + limit;
        int frames = 0;
        // Reaching the limit ends the loop without a failure. Callers that need a finished request
        // assert isDone themselves; an operation that is already done gives 0 frames.
        while (!op->isDone() && Clock::now() < deadline) {
            Step();
            ++frames;
            std::this_thread::yield();
        }
        return frames;
    }

    std::shared_ptr<HttpOperation> Get(const std::string& url, HttpHeaders headers = {}) {
        // The last field is the body, left empty for a GET.
        return HttpClient::Send({HttpMethod::Get, url, std::move(headers), {}});
    }
};

TEST(HttpAddressRule, HttpsAnywhereAndPlainHttpOnlyOnLoopback) {
    struct Case {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://api.example.com/games/5", true},
        {"http://api.example.com/games/5", false},
        {"http://127.0.0.1:8080/games/5", true},
        {"http://127.4.5.6/x", true},
        {"http://localhost:1/x", true},
        {"http://LOCALHOST:1/x", true},
        {"http://[::1]:9/x", true},
        {"http://128.0.0.1/x", false},
        {"http://127.0.0.1.example.com/x", false},
        {"http://localhost.example.com/x", false},
        {"http://10.0.0.2/x", false},
        {"ftp://127.0.0.1/x", false},
        {"file:///etc/passwd", false},
        {"games/5", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(HttpClient::IsAllowedAddress(c.url), c.allowed) << c.url;
}

TEST(HttpEncoding, FormBodiesAndPathSegmentsArePercentEncodedUtf8) {
    // A space becomes %20 and not a plus sign. Escaping & and = inside a value keeps it from
    // splitting into further pairs. The ë is two bytes in UTF-8, hence %C3%AB, and an empty value
    // still leaves its name and equals sign.
    EXPECT_EQ(HttpClient::FormBody({{"udid", "a b&c=d"}, {"name", "Zoë"}, {"empty", ""}}),
              "udid=a%20b%26c%3Dd&name=Zo%C3%AB&empty=");
    EXPECT_EQ(HttpClient::EscapeSegment("AB12"), "AB12");
    // With the slash, question mark and hash escaped, the text stays one path segment and cannot
    // climb a folder or start a query. Dots are left as they are.
    EXPECT_EQ(HttpClient::EscapeSegment("../x?y#z"), "..%2Fx%3Fy%23z");
}

TEST_F(HttpClientTest, AFormPostGoesOutWithItsHeadersInOrderAndItsBodyBytes) {
    RawHttpCapture capture(R"({"id": 57})");
    // Header names do not depend on case, so "Accept" and "accept" are the same header given
    // twice.
    HttpRequest request{HttpMethod::Post, capture.baseUrl() + "players?x=1",
                        {{"Content-Type", "application/x-www-form-urlencoded"},
                         {"Accept", "application/json"},
                         {"X-First", "1"},
                         {"accept", "text/json"}},
                        HttpClient::FormBody({{"udid", "u 1"}, {"game_id", "5"}})};
    auto op = HttpClient::Send(request);
    StepUntilDone(op);
    ASSERT_TRUE(op->isDone());
    EXPECT_FALSE(op->isFailure()) << op->error();
    EXPECT_EQ(op->status(), 200);
    EXPECT_EQ(op->body(), R"({"id": 57})");
    // The captured request is read only after this wait, so that the checks do not run on a
    // request still coming in.
    capture.WaitForRequest();
    EXPECT_EQ(capture.RequestLine(), "POST /players?x=1 HTTP/1.1");
    EXPECT_EQ(capture.Body(), "udid=u%201&game_id=5");
    std::vector<std::string> ours;
    for (const std::string& line : capture.HeaderLines()) {
        // rfind with position 0 matches only at the start of the line. The filter leaves out lines
        // the request did not set, such as Host, which HTTP/1.1 requires.
        if (line.rfind("Content-Type", 0) == 0 || line.rfind("Accept", 0) == 0 || line.rfind("X-", 0) == 0) ours.push_back(line);
    }
    // The later "accept" replaced the earlier value in its place.
    EXPECT_EQ(ours, (std::vector<std::string>{"Content-Type: application/x-www-form-urlencoded", "Accept: text/json", "X-First: 1"}));
}

TEST_F(HttpClientTest, GetAndPutReachTheServerAndStatusesFromFourHundredFail) {
    TestServer server;
    ASSERT_TRUE(server.Start());
    // All three requests are sent before any frame is stepped, so they are under way together, and
    // stepping for one also moves the others on.
    auto ok = Get(server.baseUrl() + "games/5");
    auto missing = Get(server.baseUrl() + "nothing/here");
    auto put = HttpClient::Send({HttpMethod::Put, server.baseUrl() + "players/3", {{"Content-Type", "text/json"}}, R"({"a":"b"})"});
    StepUntilDone(ok);
    StepUntilDone(missing);
    StepUntilDone(put);
    EXPECT_FALSE(ok->isFailure());
    EXPECT_EQ(ok->body(), R"({"version_android":1})");
    EXPECT_TRUE(missing->isFailure());
    // A 404 is a failure, yet the exchange itself worked. A transport error is kept for requests
    // that got no usable reply.
    EXPECT_FALSE(missing->isTransportError());
    EXPECT_EQ(missing->status(), 404);
    EXPECT_EQ(server.requestCount(), 3u);
    const auto requests = server.requests();
    bool sawPut = false;
    // The requests may arrive in any order, so the PUT is found by its method and not by its
    // position.
    for (const auto& r : requests) {
        if (r.method == "PUT") {
            sawPut = true;
            EXPECT_EQ(r.target, "/players/3");
            EXPECT_EQ(r.body, R"({"a":"b"})");
            EXPECT_EQ(r.Header("Content-Type"), "text/json");
        }
    }
    EXPECT_TRUE(sawPut);
}

TEST_F(HttpClientTest, HostileRepliesEachFailOrPassAsTheirKind) {
    TestServer server;
    ASSERT_TRUE(server.Start());
    // Starting from the current options changes just the one field and keeps the rest.
    HttpClientOptions small = HttpClient::options();
    small.maxReplyBytes = 64 * 1024;
    HttpClient::SetOptions(small);
    struct Case {
        HostileMode mode;
        bool failure;
        bool transport;
        long status;
    } cases[] = {
        {HostileMode::ServerError, true, false, 500},   {HostileMode::NotJson, false, false, 200},
        {HostileMode::Oversized, true, true, 0},        {HostileMode::ErrorsTable, true, false, 422},
        {HostileMode::ErrorText, true, false, 400},     {HostileMode::MessageText, true, false, 400},
    };
    // A reply that is not JSON passes, because the client judges the status and not the content.
    // An oversized reply counts as a transport error with status 0, even though the server did
    // answer.
    for (const Case& c : cases) {
        // Each operation is finished before the next mode is set, so a reply cannot belong to the
        // wrong case.
        server.SetHostileMode(c.mode);
        auto op = Get(server.baseUrl() + "games/5");
        StepUntilDone(op);
        ASSERT_TRUE(op->isDone());
        EXPECT_EQ(op->isFailure(), c.failure) << static_cast<int>(c.mode);
        EXPECT_EQ(op->isTransportError(), c.transport) << static_cast<int>(c.mode);
        EXPECT_EQ(op->status(), c.status) << static_cast<int>(c.mode);
        if (c.mode == HostileMode::Oversized) {
            EXPECT_EQ(op->error(), HttpClient::REPLY_TOO_LARGE);
        }
        if (c.mode == HostileMode::ServerError) {
            EXPECT_NE(op->body().find("<html>"), std::string::npos);
        }
    }
}

TEST_F(HttpClientTest, ARefusedConnectionIsATransportFailure) {
    TestServer server;
    ASSERT_TRUE(server.Start());
    // The address is taken while the server runs; after Stop nothing listens on that port and the
    // connection is refused.
    const std::string url = server.baseUrl() + "games/5";
    server.Stop();
    auto op = Get(url);
    StepUntilDone(op);
    ASSERT_TRUE(op->isDone());
    EXPECT_TRUE(op->isTransportError());
    EXPECT_FALSE(op->error().empty());
}

TEST_F(HttpClientTest, AReplySlowerThanTheTimeOutFailsSoonAfterItWhileFramesGoOn) {
    TestServer server;
    ASSERT_TRUE(server.Start());
    server.SetHostileMode(HostileMode::SlowReply);
    HttpClientOptions quick = HttpClient::options();
    quick.totalTimeout = std::chrono::milliseconds(300);
    HttpClient::SetOptions(quick);
    // Taken before the request is sent, so the measured time covers the whole wait.
    const auto start = Clock::now();
    auto op = Get(server.baseUrl() + "games/5");
    const int frames = StepUntilDone(op);
    const auto took = Clock::now() - start;
    ASSERT_TRUE(op->isDone());
    EXPECT_TRUE(op->isTransportError());
    EXPECT_NE(op->error().find("timed out"), std::string::npos) << op->error();
    // Not before the time-out (the client's own clock may start a little after ours).
    EXPECT_GE(took, std::chrono::milliseconds(250));
    // Bounded well above the time-out so a loaded machine passes; a client without a
    // time-out would wait for the server's whole lifetime (60 s).
    EXPECT_LT(took, std::chrono::seconds(15));
    // The frames went on while it waited: the poll never blocks.
    EXPECT_GT(frames, 1);
}

TEST_F(HttpClientTest, AnUntrustedCertificateIsRefusedAndAcceptedOnceItIsTheAuthority) {
    quillrun::testing::TestCertificate cert;
    ASSERT_TRUE(quillrun::testing::MakeSelfSignedCertificate(dataDir(), {"127.0.0.1"}, {}, cert));
    quillrun::testing::TestServerOptions tls;
    tls.tls = true;
    tls.certFile = cert.certFile.string();
    tls.keyFile = cert.keyFile.string();
    TestServer server(tls);
    ASSERT_TRUE(server.Start());
    // Plain http to loopback is allowed too. Without this check a server that had dropped TLS
    // would make the certificate tests below meaningless.
    ASSERT_EQ(server.baseUrl().rfind("https://", 0), 0u);

    // No authority vouches for a self-signed certificate, so with the options as they stand the
    // handshake has to fail.
    auto untrusted = Get(server.baseUrl() + "games/5");
    StepUntilDone(untrusted);
    EXPECT_TRUE(untrusted->isTransportError());

    HttpClientOptions trusting = HttpClient::options();
    // A self-signed certificate is its own issuer, so naming it as the authority file is enough
    // for it to verify.
    trusting.caFile = cert.certFile.string();
    HttpClient::SetOptions(trusting);
    auto trusted = Get(server.baseUrl() + "games/5");
    StepUntilDone(trusted);
    EXPECT_FALSE(trusted->isFailure()) << trusted->error();
    EXPECT_EQ(trusted->body(), R"({"version_android":1})");
}

TEST_F(HttpClientTest, ATrustedCertificateForAnotherHostIsRefused) {
    quillrun::testing::TestCertificate cert;
    // The certificate names only other.invalid, while the client connects to 127.0.0.1.
    ASSERT_TRUE(quillrun::testing::MakeSelfSignedCertificate(dataDir(), {}, {"other.invalid"}, cert));
    quillrun::testing::TestServerOptions tls;
    tls.tls = true;
    tls.certFile = cert.certFile.string();
    tls.keyFile = cert.keyFile.string();
    TestServer server(tls);
    ASSERT_TRUE(server.Start());
    HttpClientOptions trusting = HttpClient::options();
    // Trusting the certificate rules out an unknown issuer as the cause, so the refusal must come
    // from the host name.
    trusting.caFile = cert.certFile.string();
    HttpClient::SetOptions(trusting);
    auto op = Get(server.baseUrl() + "games/5");
    StepUntilDone(op);
    EXPECT_TRUE(op->isTransportError());
}

TEST_F(HttpClientTest, ARefusedAddressFailsAtOnceWithoutAConnection) {
    auto op = Get("http://api.example.com/games/5");
    // No frame is stepped here: Send itself returns the operation already done, and nothing is
    // counted as in flight.
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->error(), HttpClient::ADDRESS_REFUSED);
    EXPECT_EQ(HttpClient::inFlight(), 0u);
}

TEST_F(HttpClientTest, RequestsInFlightAtShutdownAreCancelledAndNeverComplete) {
    TestServer server;
    ASSERT_TRUE(server.Start());
    // A slow reply keeps the request open through the two frames below, so that Shutdown finds it
    // unfinished.
    server.SetHostileMode(HostileMode::SlowReply);
    auto op = Get(server.baseUrl() + "games/5");
    bool completed = false;
    auto token = op->completed.Subscribe([&] { completed = true; });
    EXPECT_EQ(HttpClient::inFlight(), 1u);
    Step(2);
    Engine::Shutdown();
    EXPECT_EQ(HttpClient::inFlight(), 0u);
    EXPECT_TRUE(op->isCancelled());
    // A poll after Shutdown must not bring the request back. Cancelled is an end state of its own:
    // isDone stays false and the completed event does not fire, so code that waits for isDone
    // alone would go on waiting.
    HttpClient::Poll();
    EXPECT_FALSE(op->isDone());
    EXPECT_FALSE(completed);
}

} // namespace
