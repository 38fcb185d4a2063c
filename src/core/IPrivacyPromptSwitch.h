#pragma once
// Whether this build shows the privacy-policy prompt at first start. The colouring system (from
// its scene data) implements it; the prompt looks it up at start. Without any system that
// implements it the prompt shows: a privacy notice is never left out by accident.
namespace Tamsel::Core {

class IPrivacyPromptSwitch {
public:
    virtual ~IPrivacyPromptSwitch() = default;
    virtual bool PPTosActive() const = 0;
};

}  // namespace Tamsel::Core
