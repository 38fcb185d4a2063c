#pragma once
// A web GET request: text, bytes or a decoded texture from an http, https or file address.
//
//   Platform::Routine GetJson(std::string url) {
//       auto request = WebRequest::Get(url);
//       co_await request.SendWebRequest();          // finishes on a later frame
//       if (request.Result() != WebRequestResult::Success)
//           Log::Warning("catalogue : " + request.Error());
//       else Use(request.Text());
//   }                                               // the request is released here
//
// Transfers run over libcurl's multi interface, stepped once per frame on the main thread by
// WebRequests::Step(); nothing here blocks. The address is requested exactly as given, without
// headers of our own; redirects are followed (at most 10, to http and https only). Settings:
// "net.connectTimeoutSeconds" (15), "net.totalTimeoutSeconds" (60) and "net.maxBodyBytes"
// (64 MiB), read when the request is sent.
//
// Result kinds: Success; ConnectionError (no connection, time-out, too many redirects, a body over
// the size cap, a missing or refused file, an unsupported address); ProtocolError (HTTP status
// 400 or more; the body is kept); DataProcessingError (a texture request whose body is no PNG or
// JPEG: there is then no texture).
//
// file:// addresses (see FileUri) are served locally, on the next step, without libcurl, and only
// inside the app's data folder or its asset root: an address that comes from a downloaded
// catalogue must not read the user's other files. ResponseCode() is 200 for a file that was read.
#include "platform/media/Texture2D.h"
#include "platform/routine/Routine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

enum class WebRequestResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

// "InProgress", "Success", "ConnectionError", "ProtocolError", "DataProcessingError".
const char* WebRequestResultName(WebRequestResult result);

struct WebRequestState;

class WebRequest {
public:
    // Body kept as text and bytes.
    static WebRequest Get(std::string url);
    // Body decoded into a new texture once the transfer succeeds.
    static WebRequest GetTexture(std::string url);

    WebRequest(WebRequest&& other) noexcept;
    WebRequest& operator=(WebRequest&& other) noexcept;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    ~WebRequest();   // aborts a transfer still under way

    // Starts the transfer (once; later calls do nothing).
    void Send();
    // Send() and a wait that ends when the request is done (or was disposed).
    WaitUntil SendWebRequest();

    bool IsDone() const;
    WebRequestResult Result() const;
    const char* ResultName() const { return WebRequestResultName(Result()); }
    // Empty on success; otherwise what went wrong ("HTTP/1.1 404 Not Found", "Timeout was reached").
    const std::string& Error() const;
    // HTTP status of the last response (after redirects); 0 when there was none.
    long ResponseCode() const;
    const std::string& Url() const;

    std::string Text() const;
    const std::vector<std::uint8_t>& Bytes() const;
    // The decoded texture of a GetTexture request that succeeded; otherwise nullptr.
    std::shared_ptr<Texture2D> Texture() const;

    // Stops a transfer under way: it ends as a ConnectionError "Request aborted".
    void Abort();
    // Aborts and frees the body, the texture and the transfer; the result kind and error stay.
    void Dispose();

    // Id used by the frame stepper; unique in the process.
    std::uint64_t Id() const;

private:
    explicit WebRequest(std::unique_ptr<WebRequestState> state);
    std::unique_ptr<WebRequestState> m_state;
};

}  // namespace Platform
