/*
 * Holds one primary and one secondary network for the whole process, both created as desktop
 * networks on first use and replaceable afterwards.
 */
#include "platform/ads/AdNetworks.h"

#include "platform/ads/DesktopPrimaryAdNetwork.h"
#include "platform/ads/DesktopSecondaryAdNetwork.h"

namespace Platform {

namespace {
struct Networks {
    std::unique_ptr<IPrimaryAdNetwork> primary = std::make_unique<DesktopPrimaryAdNetwork>();
    std::unique_ptr<ISecondaryAdNetwork> secondary = std::make_unique<DesktopSecondaryAdNetwork>();
};
Networks& State() {
    static Networks networks;
    return networks;
}
}  // namespace

IPrimaryAdNetwork& AdNetworks::Primary() { return *State().primary; }
ISecondaryAdNetwork& AdNetworks::Secondary() { return *State().secondary; }

// The assignment destroys the network held before, so a reference obtained earlier from Primary()
// must not be used after this call. SetSecondary works the same way.
void AdNetworks::SetPrimary(std::unique_ptr<IPrimaryAdNetwork> network) {
    State().primary = network ? std::move(network) : std::make_unique<DesktopPrimaryAdNetwork>();
}

void AdNetworks::SetSecondary(std::unique_ptr<ISecondaryAdNetwork> network) {
    State().secondary = network ? std::move(network) : std::make_unique<DesktopSecondaryAdNetwork>();
}

}  // namespace Platform
