/*
 * Runs requests as libcurl easy handles on one shared multi handle, all kept in a single State.
 * Send checks the address, sets up a Transfer and adds it; StartNew or Poll then moves the
 * transfers on, and Poll alone collects results and completes the operations. Cancelling removes
 * the Transfer without completing its operation. Engine hooks drive the passes, and an engine
 * start clears the transfers and options. State has no lock, so calls belong on one thread.
 */
#include "engine/platform/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

struct CurlDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// Owns what curl needs for one request. It lives on the heap because curl holds raw pointers to
// it, to errorText and to the header list; growing the transfers vector moves only the unique_ptr.
// Holding the operation keeps it alive even if the caller drops its own pointer.
struct Transfer {
    std::shared_ptr<HttpOperation> operation;
    std::unique_ptr<CURL, CurlDeleter> easy;
    std::unique_ptr<CURLU, CurlDeleter> url;
    std::unique_ptr<curl_slist, CurlDeleter> headers;
    std::string reply;
    std::size_t cap = 0;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

struct State {
    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers;
    HttpClientOptions options;
    bool started = false; // requests added since the last pass

    // libcurl wants easy handles taken out of the multi handle before they are freed, and the
    // multi handle cleaned up last. With a null multi the list is empty, since Send adds a
    // transfer only once the multi handle exists.
    ~State() {
        for (auto& t : transfers) curl_multi_remove_handle(multi, t->easy.get());
        transfers.clear();
        if (multi) curl_multi_cleanup(multi);
    }
};

State& S() {
    static State state;
    return state;
}

CURLM* Multi() {
    State& s = S();
    if (!s.multi) {
        // Global setup runs once and its result is remembered, so after a failure every later call
        // returns null as well.
        static const bool initialized = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        if (!initialized) return nullptr;
        s.multi = curl_multi_init();
    }
    return s.multi;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Accepts one to three characters that parse completely to at most 255: "256" is too large, and
// "1a" stops before its end.
bool IsDecimalOctet(std::string_view part) {
    if (part.empty() || part.size() > 3) return false;
    int value = 0;
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    return ec == std::errc() && end == part.data() + part.size() && value <= 255;
}

// Only the plain forms: "localhost", "[::1]" and a dotted 127.x.y.z.
bool IsLoopbackHost(std::string_view host) {
    const std::string h = Lower(host);
    if (h == "localhost" || h == "[::1]") return true;
    std::size_t start = 0;
    int parts = 0;
    std::string_view first;
    while (start <= h.size()) {
        const std::size_t dot = h.find('.', start);
        const std::string_view part = std::string_view(h).substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (!IsDecimalOctet(part)) return false;
        if (parts == 0) first = part;
        ++parts;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return parts == 4 && first == "127";
}

std::string UrlPart(CURLU* url, CURLUPart what) {
    char* part = nullptr;
    if (curl_url_get(url, what, &part, 0) != CURLUE_OK || !part) return {};
    // curl allocated the text, so it is copied and then released with curl_free.
    std::string out(part);
    curl_free(part);
    return out;
}

// Parses the address; null when it is not a well-formed http(s) address.
std::unique_ptr<CURLU, CurlDeleter> ParseUrl(std::string_view text, bool& loopback) {
    std::unique_ptr<CURLU, CurlDeleter> url(curl_url());
    if (!url) return nullptr;
    const std::string copy(text);
    if (curl_url_set(url.get(), CURLUPART_URL, copy.c_str(), 0) != CURLUE_OK) return nullptr;
    const std::string scheme = Lower(UrlPart(url.get(), CURLUPART_SCHEME));
    // Judged on the host curl itself parsed, not on the raw text, so the check and the connection
    // agree on where the request goes. Send also uses the result to bypass proxies.
    loopback = IsLoopbackHost(UrlPart(url.get(), CURLUPART_HOST));
    if (scheme == "https" || (scheme == "http" && loopback)) return url;
    return nullptr;
}

std::size_t WriteReply(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    // A reply of exactly cap bytes still fits. With a cap of 1000 and 900 bytes held, a chunk of
    // 100 is kept and one of 101 aborts. curl reports the abort as a write error, so tooLarge
    // tells Poll the real reason.
    if (t->reply.size() + n > t->cap) {
        t->tooLarge = true;
        return 0; // aborts the transfer
    }
    t->reply.append(data, n);
    return n;
}

// Keeps the first spelling and position of a name and the last value: X-A: 1, B: 2, x-a: 3 becomes
// X-A: 3, B: 2.
HttpHeaders Merged(const HttpHeaders& headers) {
    HttpHeaders out;
    for (const auto& [name, value] : headers) {
        const std::string key = Lower(name);
        auto it = std::find_if(out.begin(), out.end(), [&](const auto& h) { return Lower(h.first) == key; });
        if (it != out.end()) {
            it->second = value;
        } else {
            out.emplace_back(name, value);
        }
    }
    return out;
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// One pass over the transfers when requests were added since the last one.
void StartNew() {
    State& s = S();
    if (!s.started || !s.multi) return;
    s.started = false;
    int running = 0;
    // Results are not read here; a transfer that finishes in this pass waits for the next Poll to
    // complete its operation.
    curl_multi_perform(s.multi, &running);
}

[[maybe_unused]] const bool hooked = [] {
    Engine::hooks().sampleInput.Subscribe([] { HttpClient::Poll(); }).Detach();
    Engine::hooks().endOfFrame.Subscribe([] { StartNew(); }).Detach();
    Engine::shuttingDown().Subscribe([] { HttpClient::CancelAll(); }).Detach();
    Engine::initialized().Subscribe([] {
        HttpClient::CancelAll();
        HttpClient::ResetOptions();
    }).Detach();
    return true;
}();
} // namespace

std::shared_ptr<HttpOperation> HttpClient::Send(HttpRequest request) {
    auto op = std::make_shared<HttpOperation>();
    op->url_ = request.url;
    // Completes the operation before Send returns, so the caller receives one that is already done
    // and never enters the transfers list.
    const auto Failed = [](std::shared_ptr<HttpOperation> failed, std::string error) {
        failed->error_ = std::move(error);
        failed->Complete();
        return failed;
    };
    bool loopback = false;
    auto url = ParseUrl(request.url, loopback);
    if (!url) return Failed(op, std::string(ADDRESS_REFUSED));
    // Comes before curl_easy_init so that curl's global setup has run first.
    CURLM* multi = Multi();
    auto t = std::make_unique<Transfer>();
    t->easy.reset(curl_easy_init());
    if (!multi || !t->easy) return Failed(op, "The HTTP client could not start");
    const State& s = S();
    CURL* e = t->easy.get();
    t->operation = op;
    t->url = std::move(url);
    // Limits are copied per request; a later SetOptions affects only requests sent after it.
    t->cap = s.options.maxReplyBytes;
    curl_easy_setopt(e, CURLOPT_CURLU, t->url.get());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect comes back as an ordinary 3xx reply. Following it would reach an address that
    // ParseUrl never checked.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!s.options.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, s.options.caFile.c_str());
    // Keeps curl from using signals for time-outs, which matters in a program with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // A proxy set in the environment would otherwise receive loopback requests too.
    if (loopback) curl_easy_setopt(e, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(s.options.connectTimeout.count()));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(s.options.totalTimeout.count()));
    // Refuses early when the server announces a size above the cap; WriteReply catches replies
    // whose size is not known beforehand.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(s.options.maxReplyBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, WriteReply);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, nullptr);
    if (request.method != HttpMethod::Get) {
        if (request.method == HttpMethod::Put) {
            // The POST fields below make curl send a body; this only replaces the method word.
            curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "PUT");
        } else {
            curl_easy_setopt(e, CURLOPT_POST, 1L);
        }
        // The size has to be set before COPYPOSTFIELDS, which copies that many bytes; without it
        // curl would stop at the first zero byte. The copy is needed because request is gone when
        // Send returns.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
    }
    curl_slist* list = nullptr;
    for (const auto& [name, value] : Merged(request.headers)) {
        // A line break would end the header line and begin another one, and a colon would move the
        // end of the name.
        if (name.empty() || HasLineBreak(name) || HasLineBreak(value) || name.find(':') != std::string::npos) {
            Log::Error("HttpClient - a header with a line break or a bad name was dropped: {0}", name);
            continue;
        }
        // "Name;" is curl's way of sending a header with an empty value.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        list = curl_slist_append(list, line.c_str());
    }
    // A name with nothing after the colon removes a header curl adds itself. Without Expect, curl
    // does not hold back a larger body while waiting for a 100 Continue.
    list = curl_slist_append(list, "Expect:");
    // curl does not copy the list, so the Transfer has to own it for as long as the request runs.
    t->headers.reset(list);
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, list);
    if (curl_multi_add_handle(multi, e) != CURLM_OK) return Failed(op, "The HTTP client could not start");
    S().transfers.push_back(std::move(t));
    // Goes out at the end of this frame (or at the next Poll), in one pass with the
    // frame's other new requests: a pass moves every transfer on, and one per request
    // made a frame that sends many (replies handing on to the next request) several
    // times dearer.
    S().started = true;
    return op;
}

void HttpClient::Poll() {
    State& s = S();
    if (!s.multi || s.transfers.empty()) return;
    int running = 0;
    // This pass also starts the newly added requests, so StartNew need not run for them again.
    s.started = false;
    curl_multi_perform(s.multi, &running);
    std::vector<std::shared_ptr<HttpOperation>> finished;
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(s.multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        // The handle and result are copied out first, because removing the handle below
        // invalidates msg.
        CURL* e = msg->easy_handle;
        const CURLcode result = msg->data.result;
        auto it = std::find_if(s.transfers.begin(), s.transfers.end(), [e](const auto& t) { return t->easy.get() == e; });
        if (it == s.transfers.end()) continue;
        Transfer& t = **it;
        HttpOperation& op = *t.operation;
        if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            op.error_ = std::string(REPLY_TOO_LARGE);
        } else if (result != CURLE_OK) {
            op.error_ = t.errorText[0] ? std::string(t.errorText) : std::string(curl_easy_strerror(result));
            // The text must not stay empty: isTransportError looks only at whether error_ has
            // text.
            if (op.error_.empty()) op.error_ = "The request failed";
        } else {
            // Any HTTP status counts as a reply, so a 404 leaves error_ empty and shows through
            // status.
            curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &op.status_);
            op.body_ = std::move(t.reply);
        }
        // Shares ownership before the erase destroys the Transfer, which may hold the last other
        // reference.
        finished.push_back(t.operation);
        curl_multi_remove_handle(s.multi, e);
        s.transfers.erase(it);
    }
    // Completing runs waiting code, which may send or cancel: the bookkeeping is done first.
    for (auto& op : finished) op->Complete();
}

void HttpClient::Cancel(const std::shared_ptr<HttpOperation>& operation) {
    State& s = S();
    auto it = std::find_if(s.transfers.begin(), s.transfers.end(), [&](const auto& t) { return t->operation == operation; });
    if (it == s.transfers.end()) return;
    (*it)->operation->cancelled_ = true;
    // Detached from the multi handle before the erase frees it.
    curl_multi_remove_handle(s.multi, (*it)->easy.get());
    s.transfers.erase(it);
}

void HttpClient::CancelAll() {
    State& s = S();
    for (auto& t : s.transfers) {
        t->operation->cancelled_ = true;
        curl_multi_remove_handle(s.multi, t->easy.get());
    }
    s.transfers.clear();
}

std::size_t HttpClient::inFlight() { return S().transfers.size(); }

bool HttpClient::IsAllowedAddress(std::string_view url) {
    bool loopback = false;
    return ParseUrl(url, loopback) != nullptr;
}

std::string HttpClient::EscapeSegment(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Unsigned, so that bytes above 127 give table indexes from 0 to 15: the UTF-8 pair C3 A9
        // becomes "%C3%A9".
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~') {
            out += ch;
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 0x0F];
        }
    }
    return out;
}

// Fields keep their order and repeated keys are all sent. A space is written as %20, not +: q = "a
// b" and n = "1&2" give "q=a%20b&n=1%262".
std::string HttpClient::FormBody(const HttpHeaders& fields) {
    std::string body;
    for (const auto& [key, value] : fields) {
        if (!body.empty()) body += '&';
        body += EscapeSegment(key);
        body += '=';
        body += EscapeSegment(value);
    }
    return body;
}

const HttpClientOptions& HttpClient::options() { return S().options; }
void HttpClient::SetOptions(const HttpClientOptions& options) { S().options = options; }
void HttpClient::ResetOptions() { S().options = HttpClientOptions{}; }

} // namespace engine
