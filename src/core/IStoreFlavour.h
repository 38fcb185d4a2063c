#pragma once
// Which app store this build is made for. The system that knows (the colouring system, from its
// "BillingMode" text) implements it; others look it up once at start:
//
//   auto* store = engine.GetSystem<Tamsel::Core::IStoreFlavour>();
//   const bool amazon = store && store->IsAmazon();
//
// When no system implements it the build is a main-store build.
namespace Tamsel::Core {

class IStoreFlavour {
public:
    virtual ~IStoreFlavour() = default;
    // True when the build targets the Amazon app store.
    virtual bool IsAmazon() const = 0;
};

}  // namespace Tamsel::Core
