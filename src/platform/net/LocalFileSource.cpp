/*
 * Answers a request for a file address through a chain of tests: address to path, allowed folder,
 * regular file, size, then the read. The first failure ends the chain. The state's maxBodyBytes
 * must be set beforehand, and the phase is left for the caller to move on.
 */
#include "platform/net/LocalFileSource.h"

#include "platform/media/Resources.h"
#include "platform/net/FileUri.h"
#include "platform/net/WebRequestState.h"
#include "platform/os/DataFolder.h"
#include "platform/os/Files.h"
#include "platform/os/Log.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace Platform {

namespace {

void Fail(WebRequestState& state, std::string error) {
    state.result = WebRequestResult::ConnectionError;
    state.error = std::move(error);
    state.body.clear();
}

}  // namespace

bool LocalFileSource::IsInsideAppFolders(const std::string& path) {
    if (Files::ResolvesInside(path, DataFolder::Path())) return true;
    // The asset root is asked for only once Resources is initialised.
    return Resources::IsInitialised() && Files::ResolvesInside(path, Resources::Root());
}

void LocalFileSource::Serve(WebRequestState& state) {
    const auto path = FileUri::ToPath(state.url);
    if (!path) return Fail(state, "malformed file address: " + state.url);
    if (!IsInsideAppFolders(*path)) {
        // Addresses can come from downloaded catalogues; they must not read the user's files.
        Log::Warning("web request refused: file address outside the app's folders: " + state.url);
        return Fail(state, "file address outside the app's folders: " + *path);
    }
    std::error_code ec;
    // A folder fails here just as a missing file does.
    if (!fs::is_regular_file(fs::path(*path), ec)) return Fail(state, "file not found: " + *path);
    const auto size = fs::file_size(fs::path(*path), ec);
    if (ec) return Fail(state, "cannot read " + *path + ": " + ec.message());
    // Compared before reading, so an oversized file is never loaded; a file of exactly the limit
    // passes.
    if (size > state.maxBodyBytes)
        return Fail(state, "response body larger than the limit of " + std::to_string(state.maxBodyBytes) + " bytes");
    std::string error;
    auto bytes = Files::ReadAllBytes(*path, &error);
    if (!bytes) return Fail(state, error.empty() ? "cannot read " + *path : error);
    state.body = std::move(*bytes);
    state.responseCode = 200;
    state.result = WebRequestResult::Success;
}

}  // namespace Platform
