#pragma once
// The engine's HTTP client: requests go out over libcurl's multi interface and
// are polled once a frame on the main thread (before the frame's routines), so
// nothing blocks and every outcome arrives on the main thread. Requests sent
// during a frame start together at its end. Each request has
// a connect and a total time-out, certificate and host checks are always on,
// plain http is refused off loopback, a reply is capped in size, and whatever is
// in flight at shutdown (or at the next Init) is cancelled without an outcome.
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/AsyncOperation.h"

namespace engine {

enum class HttpMethod { Get, Post, Put };

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    // Sent in this order; a later header of a name (any case) replaces the
    // value of the earlier one in its place.
    HttpHeaders headers;
    // POST and PUT only.
    std::string body;
};

// One request in flight; routines `co_await` it. Done once the reply or a
// transport failure is in; a cancelled request never turns done.
class HttpOperation : public AsyncOperation {
public:
    // 0 when no reply came.
    long status() const { return status_; }
    const std::string& body() const { return body_; }
    // The transport failure's text (no connection, time-out, refused address,
    // reply too large ...); empty when a reply came.
    const std::string& error() const { return error_; }
    bool isTransportError() const { return !error_.empty(); }
    // A transport failure or a status of 400 or above.
    bool isFailure() const { return isTransportError() || status_ >= 400; }
    bool isCancelled() const { return cancelled_; }
    const std::string& url() const { return url_; }

private:
    friend class HttpClient;
    std::string url_;
    long status_ = 0;
    std::string body_;
    std::string error_;
    bool cancelled_ = false;
};

struct HttpClientOptions {
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds totalTimeout{30'000};
    // Replies above this many bytes fail ("reply too large").
    std::size_t maxReplyBytes = 1 << 20;
    // A PEM file of extra trusted authorities (empty: the system's only).
    std::string caFile;
};

class HttpClient {
public:
    static constexpr std::string_view REPLY_TOO_LARGE = "The reply is larger than the client accepts";
    static constexpr std::string_view ADDRESS_REFUSED = "Only https addresses are allowed off the loopback host";

    // Queues the request; it starts at the end of the frame (or at the next Poll).
    // An address that IsAllowedAddress refuses gives an operation that is already
    // done with a transport failure.
    static std::shared_ptr<HttpOperation> Send(HttpRequest request);
    // Stops a request in flight: it never turns done. Nothing for a done one.
    static void Cancel(const std::shared_ptr<HttpOperation>& operation);
    // Moves every request on and completes those that finished. The engine
    // calls it once a frame; tests may call it while they wait.
    static void Poll();
    // Cancels everything in flight (shutdown).
    static void CancelAll();
    static std::size_t inFlight();

    // https anywhere; http only to a loopback host (127.0.0.0/8, ::1, localhost).
    static bool IsAllowedAddress(std::string_view url);
    // The fields as an application/x-www-form-urlencoded body (UTF-8, percent-encoded).
    static std::string FormBody(const HttpHeaders& fields);
    // The text percent-encoded as one path segment (everything but A-Z a-z 0-9 - . _ ~).
    static std::string EscapeSegment(std::string_view text);

    static const HttpClientOptions& options();
    static void SetOptions(const HttpClientOptions& options);
    // The documented defaults again.
    static void ResetOptions();
};

} // namespace engine
