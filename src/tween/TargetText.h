#pragma once
// Drives an object's text label: a number shown as a whole number (rounded, halves away from
// zero; the label has no "current number", so reading gives the data back unchanged), the
// label's colour (channels as far as the values go) and its alpha. Held by a handle: once the
// label is gone, reads give zeros and writes do nothing.
#include "platform/scene/Object.h"
#include "platform/ui/Label.h"
#include "tween/ITweenTarget.h"
#include "tween/ITweenTargetData.h"

#include <memory>
#include <string>

namespace Tamsel::Tween {

class TargetText : public ITweenTarget<TweenNumberData>,
                   public ITweenTarget<TweenColorData>,
                   public ITweenTarget<TweenFadeData> {
public:
    explicit TargetText(Platform::Label& label) : m_label(&label) {}
    // Null (and an error logged) when the object has no label.
    static std::unique_ptr<TargetText> Create(Platform::SceneObject& go);

    TweenNumberData& GetTargetData(TweenNumberData& data) override { return data; }
    void SetTargetData(const TweenNumberData& data) override;
    TweenColorData& GetTargetData(TweenColorData& data) override;
    void SetTargetData(const TweenColorData& data) override;
    TweenFadeData& GetTargetData(TweenFadeData& data) override;
    void SetTargetData(const TweenFadeData& data) override;

    // The number as the label shows it: "12" for 11.5, "-3" for -2.5, "0" for -0.2. Empty for a
    // value that is not finite.
    static std::string FormatWhole(float value);

private:
    Platform::Handle<Platform::Label> m_label;
};

}  // namespace Tamsel::Tween
