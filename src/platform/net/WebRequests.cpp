#include "platform/net/WebRequests.h"

#include "platform/media/ImageDecodeQueue.h"
#include "platform/net/FileUri.h"
#include "platform/net/LocalFileSource.h"
#include "platform/net/WebRequestState.h"
#include "platform/os/DataFolder.h"
#include "platform/os/Log.h"
#include "platform/os/Settings.h"

#include <curl/curl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cctype>
#include <cmath>
#include <limits>
#include <map>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace Platform {

namespace {

constexpr float kDefaultConnectTimeoutSeconds = 15.0f;
constexpr float kDefaultTotalTimeoutSeconds = 60.0f;
constexpr int kDefaultMaxBodyBytes = 64 * 1024 * 1024;
constexpr long kMaxRedirects = 10;

// Bodies up to this size stay in memory; a larger one goes on in a temporary file in the cache
// folder and is read back once, at its final size, when the transfer ends. A growing buffer
// would hold up to twice the body while it grows (a 64 MiB body peaked at +143 MB).
constexpr std::size_t kInMemoryBodyBytes = 1024 * 1024;

// One libcurl easy handle and what its callbacks write into.
struct Transfer {
    CURL* easy = nullptr;
    WebRequestState* state = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::size_t received = 0;
    int spillFd = -1;           // the temporary file of a large body, once there is one
    std::string spillPath;
    std::string spillError;     // why the body could not be stored
    bool inMemoryOnly = false;  // no temporary file could be made: the body stays in memory

    void DropSpill() {
        if (spillFd >= 0) ::close(spillFd);
        if (!spillPath.empty()) ::unlink(spillPath.c_str());
        spillFd = -1;
        spillPath.clear();
    }
};

// Set once the registry has been destroyed at process exit; requests that are released later
// (by routines freed after it) then have nothing left to detach from.
bool g_registryGone = false;

struct Registry {
    CURLM* multi = nullptr;
    bool curlInitialised = false;
    std::uint64_t nextId = 0;
    std::unordered_map<std::uint64_t, WebRequestState*> live;
    std::map<std::uint64_t, Transfer> transfers;   // by request id
    std::vector<std::uint64_t> localQueue;         // served by the next Step

    ~Registry() {
        AbortAll("Request aborted");
        g_registryGone = true;
    }

    bool EnsureCurl() {
        if (multi) return true;
        if (!curlInitialised) {
            if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return false;
            curlInitialised = true;
        }
        multi = curl_multi_init();
        return multi != nullptr;
    }

    void Detach(Transfer& t) {
        curl_multi_remove_handle(multi, t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
        t.DropSpill();
    }

    void AbortAll(const char* why) {
        for (auto& [id, t] : transfers) {
            Detach(t);
            Finish(*t.state, WebRequestResult::ConnectionError, why);
        }
        transfers.clear();
        for (std::uint64_t id : localQueue) {
            auto it = live.find(id);
            if (it != live.end()) Finish(*it->second, WebRequestResult::ConnectionError, why);
        }
        localQueue.clear();
        for (auto& [id, state] : live) {
            if (state->decodeTicket == 0 || state->phase == WebRequestState::Phase::Done) continue;
            ImageDecodeQueue::Cancel(state->decodeTicket);
            state->decodeTicket = 0;
            Finish(*state, WebRequestResult::ConnectionError, why);
        }
        if (multi) curl_multi_cleanup(multi);
        multi = nullptr;
        if (curlInitialised) curl_global_cleanup();
        curlInitialised = false;
    }

    static void Finish(WebRequestState& s, WebRequestResult result, std::string error) {
        s.result = result;
        s.error = std::move(error);
        if (result == WebRequestResult::ConnectionError) s.body.clear();
        s.phase = WebRequestState::Phase::Done;
    }
};

Registry* GetRegistry() {
    if (g_registryGone) return nullptr;
    static Registry registry;
    return &registry;
}

bool HasPrefixIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// Time-outs from a millisecond to a day: anything else (3e30 seconds, a negative number, text)
// falls back to the default with a warning instead of wrapping round to a tiny time-out.
constexpr float kMinSeconds = 0.001f;
constexpr float kMaxSeconds = 24.0f * 60.0f * 60.0f;

long SettingMilliseconds(const char* name, float fallback) {
    const float seconds = Settings::GetFloat(name, fallback, kMinSeconds, kMaxSeconds);
    return std::max(1L, std::lround(static_cast<double>(seconds) * 1000.0));
}

std::size_t SettingMaxBody() {
    return static_cast<std::size_t>(
        Settings::GetInt("net.maxBodyBytes", kDefaultMaxBodyBytes, 1, std::numeric_limits<int>::max()));
}

std::string OverCapText(const WebRequestState& s) {
    return "response body larger than the limit of " + std::to_string(s.maxBodyBytes) + " bytes";
}

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Moves the body received so far into a new temporary file in the cache folder. False when
// there is no such file to be had: the body then stays in memory (still within the cap).
bool StartSpill(Transfer& t) {
    const std::string folder = DataFolder::CachePath();
    const std::string path = folder + "/download.tmp-" + std::to_string(::getpid()) + "-" + std::to_string(t.state->id);
    const int fd = folder.empty() ? -1 : ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::Warning("web requests: no cache folder for a large download (" +
                     std::string(folder.empty() ? "it cannot be created" : std::strerror(errno)) + "); it stays in memory");
        t.inMemoryOnly = true;
        return false;
    }
    t.spillFd = fd;
    t.spillPath = path;
    std::vector<std::uint8_t>& body = t.state->body;
    if (!WriteAll(fd, reinterpret_cast<const char*>(body.data()), body.size())) {
        t.spillError = std::string("cannot store the download: ") + std::strerror(errno);
        return true;
    }
    std::vector<std::uint8_t>().swap(body);
    return true;
}

// Reads a spilled body back into memory at its final size and removes the file.
bool FinishSpill(Transfer& t) {
    if (t.spillFd < 0) return true;
    std::vector<std::uint8_t>& body = t.state->body;
    body.resize(t.received);
    std::size_t done = 0;
    while (done < body.size()) {
        const ssize_t n = ::pread(t.spillFd, body.data() + done, body.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            t.spillError = "cannot read the stored download back";
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    t.DropSpill();
    return t.spillError.empty();
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    WebRequestState& s = *t->state;
    if (n > s.maxBodyBytes - t->received) {
        s.bodyOverCap = true;
        return 0;  // makes libcurl stop the transfer with a write error
    }
    if (t->spillFd < 0 && !t->inMemoryOnly && s.body.size() + n > kInMemoryBodyBytes) StartSpill(*t);
    if (!t->spillError.empty()) return 0;
    if (t->spillFd >= 0) {
        if (!WriteAll(t->spillFd, data, n)) {
            t->spillError = std::string("cannot store the download: ") + std::strerror(errno);
            return 0;
        }
    } else {
        s.body.insert(s.body.end(), data, data + n);
    }
    t->received += n;
    return n;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    std::string_view line(data, n);
    if (line.substr(0, 5) == "HTTP/") {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) line.remove_suffix(1);
        t->state->statusLine = std::string(line);
    }
    return n;
}

bool Configure(Transfer& t) {
    WebRequestState& s = *t.state;
    CURL* e = t.easy;
    bool ok = true;
    auto set = [&ok](CURLcode code) { ok = ok && code == CURLE_OK; };
    set(curl_easy_setopt(e, CURLOPT_URL, s.url.c_str()));
    set(curl_easy_setopt(e, CURLOPT_HTTPGET, 1L));
    set(curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https"));
    set(curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L));
    set(curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects));
    // A server must not be able to redirect us to a local file or any other protocol.
    set(curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"));
    set(curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, s.connectTimeoutMs));
    set(curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, s.totalTimeoutMs));
    set(curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(s.maxBodyBytes)));
    set(curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody));
    set(curl_easy_setopt(e, CURLOPT_WRITEDATA, &t));
    set(curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader));
    set(curl_easy_setopt(e, CURLOPT_HEADERDATA, &t));
    set(curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer));
    set(curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L));
    set(curl_easy_setopt(e, CURLOPT_NOPROGRESS, 1L));
    return ok;
}

// Small pictures decode here at once; bigger ones on the decoding worker, and the request is
// done in the step that delivers them (ImageDecodeQueue), so a big picture never holds up a frame.
void DecodeTexture(WebRequestState& s) {
    const auto finish = [](WebRequestState& st, std::shared_ptr<Texture2D> texture, const std::string& error) {
        if (!texture) {
            Registry::Finish(st, WebRequestResult::DataProcessingError, "the body is not a picture that can be decoded: " + error);
            return;
        }
        st.result = WebRequestResult::Success;
        st.texture = std::move(texture);
        st.phase = WebRequestState::Phase::Done;
    };
    if (ImageDecodeQueue::DecodesAtOnce(s.body)) {
        auto texture = Texture2D::Create(2, 2);
        std::string error;
        finish(s, texture->LoadImage(s.body, &error) ? texture : nullptr, error);
        return;
    }
    const std::uint64_t id = s.id;
    s.result = WebRequestResult::InProgress;
    s.phase = WebRequestState::Phase::Sent;
    s.decodeTicket = ImageDecodeQueue::Submit(s.body, [id, finish](std::shared_ptr<Texture2D> texture, const std::string& error) {
        Registry* r = GetRegistry();
        if (!r) return;
        const auto it = r->live.find(id);
        if (it == r->live.end() || it->second->phase != WebRequestState::Phase::Sent) return;
        it->second->decodeTicket = 0;
        finish(*it->second, std::move(texture), error);
    });
}

void Complete(Registry& r, std::uint64_t id, CURLcode code) {
    auto it = r.transfers.find(id);
    if (it == r.transfers.end()) return;
    Transfer& t = it->second;
    WebRequestState& s = *t.state;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    s.responseCode = status;
    const std::string curlError = t.errorBuffer[0] ? std::string(t.errorBuffer) : curl_easy_strerror(code);
    const bool stored = code != CURLE_OK || FinishSpill(t);
    const std::string spillError = t.spillError;
    r.Detach(t);
    r.transfers.erase(it);

    if (!spillError.empty() || !stored) {
        Registry::Finish(s, WebRequestResult::ConnectionError, spillError);
        return;
    }
    if (code != CURLE_OK) {
        const bool overCap = s.bodyOverCap || code == CURLE_FILESIZE_EXCEEDED;
        Registry::Finish(s, WebRequestResult::ConnectionError, overCap ? OverCapText(s) : curlError);
        return;
    }
    if (status >= 400) {
        Registry::Finish(s, WebRequestResult::ProtocolError,
                         s.statusLine.empty() ? "HTTP " + std::to_string(status) : s.statusLine);
        return;
    }
    if (s.wantTexture) {
        DecodeTexture(s);
        return;
    }
    s.result = WebRequestResult::Success;
    s.phase = WebRequestState::Phase::Done;
}

void ServeLocal(WebRequestState& s) {
    if (FileUri::IsFileUri(s.url)) {
        LocalFileSource::Serve(s);
        if (s.result == WebRequestResult::Success && s.wantTexture) {
            DecodeTexture(s);
            return;
        }
        s.phase = WebRequestState::Phase::Done;
        return;
    }
    Registry::Finish(s, WebRequestResult::ConnectionError,
                     s.url.empty() ? "empty address" : "unsupported address: " + s.url);
}

}  // namespace

void WebRequests::Register(WebRequestState& state) {
    Registry* r = GetRegistry();
    if (!r) return;
    state.id = ++r->nextId;
    r->live[state.id] = &state;
}

void WebRequests::Unregister(WebRequestState& state) {
    Registry* r = GetRegistry();
    if (!r) return;
    Cancel(state, "Request aborted");
    r->live.erase(state.id);
}

void WebRequests::Begin(WebRequestState& state) {
    Registry* r = GetRegistry();
    state.phase = WebRequestState::Phase::Sent;
    state.connectTimeoutMs = SettingMilliseconds("net.connectTimeoutSeconds", kDefaultConnectTimeoutSeconds);
    state.totalTimeoutMs = SettingMilliseconds("net.totalTimeoutSeconds", kDefaultTotalTimeoutSeconds);
    state.maxBodyBytes = SettingMaxBody();
    if (!r) {
        Registry::Finish(state, WebRequestResult::ConnectionError, "the app is shutting down");
        return;
    }
    const bool web = HasPrefixIgnoringCase(state.url, "http://") || HasPrefixIgnoringCase(state.url, "https://");
    if (!web) {
        r->localQueue.push_back(state.id);
        return;
    }
    if (!r->EnsureCurl()) {
        Log::Error("web requests: libcurl could not be initialised");
        r->localQueue.push_back(state.id);  // completes as a connection error on the next step
        return;
    }
    Transfer& t = r->transfers[state.id];
    t.state = &state;
    t.easy = curl_easy_init();
    if (!t.easy || !Configure(t) || curl_multi_add_handle(r->multi, t.easy) != CURLM_OK) {
        if (t.easy) curl_easy_cleanup(t.easy);
        r->transfers.erase(state.id);
        Registry::Finish(state, WebRequestResult::ConnectionError, "the request could not be set up");
    }
}

void WebRequests::Cancel(WebRequestState& state, const char* why) {
    Registry* r = GetRegistry();
    if (state.phase == WebRequestState::Phase::Done) return;
    if (r) {
        auto it = r->transfers.find(state.id);
        if (it != r->transfers.end()) {
            r->Detach(it->second);
            r->transfers.erase(it);
        }
        auto& q = r->localQueue;
        q.erase(std::remove(q.begin(), q.end(), state.id), q.end());
    }
    if (state.decodeTicket) ImageDecodeQueue::Cancel(state.decodeTicket);
    state.decodeTicket = 0;
    Registry::Finish(state, WebRequestResult::ConnectionError, why);
}

bool WebRequests::IsDoneOrGone(std::uint64_t id) {
    Registry* r = GetRegistry();
    if (!r) return true;
    auto it = r->live.find(id);
    return it == r->live.end() || it->second->phase == WebRequestState::Phase::Done;
}

std::size_t WebRequests::InFlight() {
    Registry* r = GetRegistry();
    if (!r) return 0;
    std::size_t n = 0;
    for (const auto& [id, s] : r->live)
        if (s->phase == WebRequestState::Phase::Sent) ++n;
    return n;
}

void WebRequests::Step() {
    Registry* r = GetRegistry();
    if (!r) return;
    // Pictures decoded off the main thread since the last step (for texture requests and any
    // other user of the queue), within the frame's budget.
    ImageDecodeQueue::Deliver();
    // Local addresses sent before this step.
    std::vector<std::uint64_t> local;
    local.swap(r->localQueue);
    for (std::uint64_t id : local) {
        auto it = r->live.find(id);
        if (it != r->live.end() && it->second->phase == WebRequestState::Phase::Sent) ServeLocal(*it->second);
    }
    if (!r->multi || r->transfers.empty()) return;

    int running = 0;
    const CURLMcode mc = curl_multi_perform(r->multi, &running);
    if (mc != CURLM_OK) Log::Warning(std::string("web requests: ") + curl_multi_strerror(mc));
    std::vector<std::pair<std::uint64_t, CURLcode>> finished;
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(r->multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        for (const auto& [id, t] : r->transfers)
            if (t.easy == msg->easy_handle) finished.emplace_back(id, msg->data.result);
    }
    for (const auto& [id, code] : finished) Complete(*r, id, code);
}

void WebRequests::Shutdown() {
    if (Registry* r = GetRegistry()) r->AbortAll("Request aborted");
}

}  // namespace Platform
