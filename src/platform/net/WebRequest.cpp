/*
 * Gives callers a movable handle on a WebRequestState that the stepper in WebRequests fills in.
 * Construction registers the state, Send starts it, the accessors read what it holds so far, and
 * destruction unregisters it. A moved-from request has no state and answers with fixed values:
 * done, ConnectionError, and an error text that says so.
 */
#include "platform/net/WebRequest.h"

#include "platform/net/WebRequestState.h"
#include "platform/net/WebRequests.h"

namespace Platform {

namespace {
// The accessors return references, so these fallbacks must outlive the call.
const std::string kMovedAway = "the request was moved away";
const std::vector<std::uint8_t> kNoBytes;
const std::string kNoText;
}  // namespace

const char* WebRequestResultName(WebRequestResult result) {
    switch (result) {
        case WebRequestResult::InProgress: return "InProgress";
        case WebRequestResult::Success: return "Success";
        case WebRequestResult::ConnectionError: return "ConnectionError";
        case WebRequestResult::ProtocolError: return "ProtocolError";
        case WebRequestResult::DataProcessingError: return "DataProcessingError";
    }
    return "Unknown";
}

// The registry keeps a raw pointer to the state. The state lives on the heap, so its address holds
// when the WebRequest moves, and a move needs no new registration.
WebRequest::WebRequest(std::unique_ptr<WebRequestState> state) : m_state(std::move(state)) {
    WebRequests::Register(*m_state);
}

WebRequest WebRequest::Get(std::string url) {
    auto state = std::make_unique<WebRequestState>();
    state->url = std::move(url);
    return WebRequest(std::move(state));
}

WebRequest WebRequest::GetTexture(std::string url) {
    auto state = std::make_unique<WebRequestState>();
    state->url = std::move(url);
    state->wantTexture = true;
    return WebRequest(std::move(state));
}

WebRequest::WebRequest(WebRequest&& other) noexcept = default;

WebRequest& WebRequest::operator=(WebRequest&& other) noexcept {
    if (this != &other) {
        // The old state must leave the registry before the next line frees it, or the registry's
        // pointer would dangle.
        if (m_state) WebRequests::Unregister(*m_state);
        m_state = std::move(other.m_state);
    }
    return *this;
}

WebRequest::~WebRequest() {
    if (m_state) WebRequests::Unregister(*m_state);
}

void WebRequest::Send() {
    // Cancelling sets Done, so a request aborted before it was sent cannot be started afterwards
    // either.
    if (m_state && m_state->phase == WebRequestState::Phase::Created) WebRequests::Begin(*m_state);
}

WaitUntil WebRequest::SendWebRequest() {
    Send();
    const std::uint64_t id = Id();
    // Captures the id rather than `this`, so the wait outlives a moved or destroyed request; an id
    // no longer registered counts as finished.
    return WaitUntil{[id] { return WebRequests::IsDoneOrGone(id); }};
}

bool WebRequest::IsDone() const { return !m_state || m_state->phase == WebRequestState::Phase::Done; }

WebRequestResult WebRequest::Result() const {
    return m_state ? m_state->result : WebRequestResult::ConnectionError;
}

const std::string& WebRequest::Error() const { return m_state ? m_state->error : kMovedAway; }

long WebRequest::ResponseCode() const { return m_state ? m_state->responseCode : 0; }

const std::string& WebRequest::Url() const { return m_state ? m_state->url : kNoText; }

std::string WebRequest::Text() const {
    if (!m_state) return {};
    return std::string(m_state->body.begin(), m_state->body.end());
}

const std::vector<std::uint8_t>& WebRequest::Bytes() const { return m_state ? m_state->body : kNoBytes; }

std::shared_ptr<Texture2D> WebRequest::Texture() const { return m_state ? m_state->texture : nullptr; }

void WebRequest::Abort() {
    if (m_state) WebRequests::Cancel(*m_state, "Request aborted");
}

void WebRequest::Dispose() {
    if (!m_state) return;
    // Comes first so that nothing is still writing to the body when it is freed. A request already
    // done keeps its result, since Cancel returns early for it.
    Abort();
    std::vector<std::uint8_t>().swap(m_state->body);
    m_state->texture.reset();
}

std::uint64_t WebRequest::Id() const { return m_state ? m_state->id : 0; }

}  // namespace Platform
