// quillrun-devserver: the test server as a program, for trying the game's online
// features in the window. Loopback only; it stops on SIGINT or SIGTERM, or after
// --lifetime seconds.
//
//   quillrun-devserver [--port N] [--version-android N] [--lifetime S]
//
// It knows the redeem codes GOOD1 (100 coins, once) and EVERYONE (50 gems, reusable)
// and prints one line per request.
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include <unistd.h>

#include "tests/support/server/TestServer.h"

namespace {
volatile std::sig_atomic_t stopRequested = 0;
void OnSignal(int) { stopRequested = 1; }
} // namespace

int main(int argc, char** argv) {
    quillrun::testing::TestServerOptions options;
    options.port = 8787;
    options.maxRequests = 100000;
    options.maxLifetime = std::chrono::seconds(3600);
    options.logRequests = true;
    int versionAndroid = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        const int value = std::atoi(argv[i + 1]);
        if (flag == "--port") {
            options.port = value;
        } else if (flag == "--version-android") {
            versionAndroid = value;
        } else if (flag == "--lifetime") {
            options.maxLifetime = std::chrono::seconds(value);
        } else {
            std::cerr << "quillrun-devserver: unknown flag " << flag << "\n";
            return 2;
        }
    }
    quillrun::testing::TestServer server(options);
    server.SetVersionAndroid(versionAndroid);
    server.AddRedeemCode("GOOD1", {nlohmann::json::array({{{"type", "1"}, {"amount", "100"}, {"id", "0"}}}), false});
    server.AddRedeemCode("EVERYONE", {nlohmann::json::array({{{"type", "2"}, {"amount", "50"}, {"id", "0"}}}), true});
    if (!server.Start()) {
        std::cerr << "quillrun-devserver: cannot listen on 127.0.0.1:" << options.port << "\n";
        return 1;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::cout << "quillrun-devserver: listening on " << server.baseUrl() << std::endl;
    while (!stopRequested && server.isRunning()) ::usleep(100'000);
    server.Stop();
    std::cout << "quillrun-devserver: stopped" << std::endl;
    return 0;
}
