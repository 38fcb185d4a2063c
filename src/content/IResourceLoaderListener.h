#pragma once
// What the download controller tells the level selection system about the catalogue download.
namespace Fernlark::Coloring {

class IResourceLoaderListener {
public:
    virtual ~IResourceLoaderListener() = default;
    // A catalogue request is being sent (the loading view goes up).
    virtual void OnJsonStarted() = 0;
    // A downloaded catalogue was accepted and is now the persister's catalogue.
    virtual void OnJsonDone() = 0;
    // The request failed (no connection, time-out, error status).
    virtual void OnJsonFailed() = 0;
    // The request succeeded but the persister rejected the text: the stored catalogue stays.
    virtual void OnJsonRejected() = 0;
};

}  // namespace Fernlark::Coloring
