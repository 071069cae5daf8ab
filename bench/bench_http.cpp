// The server client's cost over the transport it rides on, against the loopback test
// server: 200 GETs through ServerManager (requests, routines on TimeManager, replies
// read as tables, frames stepped until every callback ran) against 200 GETs on a bare
// libcurl multi loop, 16 in flight at a time on both sides. Both in real time (they
// wait for the server), in alternating rounds, each side's best round.
//
// Then one frame's poll of the HTTP client with 50 requests in flight (the server holds
// their replies), in CPU time, as a share of a 60 Hz frame.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <cstdio>
#include <functional>
#include <thread>
#include <memory>
#include <string>
#include <vector>

#include "bench/RatioReporter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/HttpClient.h"
#include "services/online/ServerSettings.h"
#include "social/online/ServerManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/server/TestServer.h"

namespace {

constexpr int REQUESTS = 200;
constexpr int PARALLEL = 16;
constexpr int IN_FLIGHT = 50;
constexpr double FRAME_NS = 16.7e6;

quillrun::testing::TestServer* server = nullptr;

std::size_t Discard(char*, std::size_t size, std::size_t count, void*) { return size * count; }

CURL* BareGet(CURLM* multi, const std::string& url) {
    CURL* e = curl_easy_init();
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, Discard);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_multi_add_handle(multi, e);
    return e;
}

// 200 GETs, at most PARALLEL at a time (more would only test the server's backlog).
void BareCurlMulti(benchmark::State& state) {
    const std::string url = server->baseUrl() + "games/5";
    CURLM* multi = curl_multi_init();
    for (auto _ : state) {
        int started = 0, done = 0;
        while (started < PARALLEL) {
            BareGet(multi, url);
            ++started;
        }
        while (done < REQUESTS) {
            int running = 0;
            curl_multi_perform(multi, &running);
            int queued = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
                if (msg->msg != CURLMSG_DONE) continue;
                CURL* e = msg->easy_handle;
                curl_multi_remove_handle(multi, e);
                curl_easy_cleanup(e);
                ++done;
                if (started < REQUESTS) {
                    BareGet(multi, url);
                    ++started;
                }
            }
            if (done < REQUESTS) curl_multi_poll(multi, nullptr, 0, 1, nullptr);
        }
    }
    curl_multi_cleanup(multi);
}

// The same through the game's client: each reply's callback sends the next request,
// and frames are stepped (yielding between them, as a frame loop does) until all ran.
void ThroughServerManager(benchmark::State& state) {
    for (auto _ : state) {
        int started = 0, done = 0;
        std::function<void()> next = [&] {
            ++started;
            Tolvane::ServerManager::Get("games/{gameId}", Tolvane::ServerManager::TableSucceed([&](const Tolvane::ValueTable* t) {
                                            if (t) ++done;
                                            if (started < REQUESTS) next();
                                        }));
        };
        while (started < PARALLEL) next();
        while (done < REQUESTS) {
            engine::Engine::Step();
            std::this_thread::yield();
        }
    }
}

void PollWithRequestsInFlight(benchmark::State& state) {
    server->SetHostileMode(quillrun::testing::HostileMode::SlowReply);
    std::vector<std::shared_ptr<engine::HttpOperation>> held;
    for (int i = 0; i < IN_FLIGHT; ++i) {
        held.push_back(engine::HttpClient::Send({engine::HttpMethod::Get, server->baseUrl() + "games/5", {}, {}}));
    }
    for (int i = 0; i < 20; ++i) engine::HttpClient::Poll(); // connected and waiting
    for (auto _ : state) engine::HttpClient::Poll();
    state.counters["inFlight"] = static_cast<double>(engine::HttpClient::inFlight());
    for (auto& op : held) engine::HttpClient::Cancel(op);
    server->SetHostileMode(quillrun::testing::HostileMode::None);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    engine::Log::SetConsoleEnabled(false);
    engine::testing::TempDir data;
    engine::EngineOptions options;
    options.assetsDir = data.path() / "assets";
    options.dataDir = data.path() / "data";
    std::filesystem::create_directories(options.assetsDir);
    engine::Engine::Init(options);
    quillrun::testing::TestServerOptions serverOptions;
    serverOptions.maxRequests = 1 << 30;
    serverOptions.maxLifetime = std::chrono::seconds(600);
    quillrun::testing::TestServer testServer(serverOptions);
    if (!testServer.Start()) return 1;
    server = &testServer;
    auto& settings = Tolvane::ServerSettings::current();
    settings.domain = testServer.baseUrl();
    settings.offlineMode = false;

    constexpr int ROUNDS = 7;
    for (int round = 0; round < ROUNDS; ++round) {
        benchmark::RegisterBenchmark("BareCurlMulti", BareCurlMulti)->UseRealTime()->Iterations(3);
        benchmark::RegisterBenchmark("ThroughServerManager", ThroughServerManager)->UseRealTime()->Iterations(3);
    }
    benchmark::RegisterBenchmark("PollWithRequestsInFlight", PollWithRequestsInFlight)->Iterations(2000);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    if (const auto ratio = reporter.Ratio("ThroughServerManager", "BareCurlMulti")) {
        std::printf("%d loopback GETs through ServerManager / a bare libcurl multi loop ratio: %.2f (goal: at most 1.3)\n",
                    REQUESTS, *ratio);
    }
    if (const auto poll = reporter.TimeNs("PollWithRequestsInFlight")) {
        std::printf("a frame's HTTP poll with %d requests in flight (%.1f us) / a 60 Hz frame ratio: %.4f (goal: at most "
                    "0.01)\n",
                    IN_FLIGHT, *poll / 1000.0, *poll / FRAME_NS);
    }
    testServer.Stop();
    engine::Engine::Shutdown();
    return 0;
}
