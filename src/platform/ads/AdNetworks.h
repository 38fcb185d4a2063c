#pragma once
// The process's advertising networks. On the desktop they are DesktopPrimaryAdNetwork and
// DesktopSecondaryAdNetwork; tests and simulations may put others in place. Main thread only.
#include "platform/ads/PrimaryAdNetwork.h"
#include "platform/ads/SecondaryAdNetwork.h"

#include <memory>

namespace Platform {

class AdNetworks {
public:
    static IPrimaryAdNetwork& Primary();
    static ISecondaryAdNetwork& Secondary();
    // nullptr puts the desktop network back.
    static void SetPrimary(std::unique_ptr<IPrimaryAdNetwork> network);
    static void SetSecondary(std::unique_ptr<ISecondaryAdNetwork> network);
};

}  // namespace Platform
