/*
 * Shows tween values on a label, either as its text or as its colour and alpha. Number writes pass
 * through FormatWhole, whose empty result tells SetTargetData to leave the label alone.
 */
#include "tween/TargetText.h"

#include "core/LabelExt.h"
#include "platform/os/Log.h"
#include "platform/scene/SceneObject.h"

#include <cmath>

namespace Tamsel::Tween {

std::unique_ptr<TargetText> TargetText::Create(Platform::SceneObject& go) {
    auto* label = go.GetComponent<Platform::Label>();
    // The label must already exist on the object; none is added, and the caller gets null to
    // handle.
    if (!label) {
        Platform::Log::Error("tween: " + go.Path() + " has no Label to animate");
        return nullptr;
    }
    return std::make_unique<TargetText>(*label);
}

std::string TargetText::FormatWhole(float value) {
    // Converting NaN or infinity to an integer is undefined, so both are turned away before the
    // cast.
    if (!std::isfinite(value)) return {};
    // std::round takes halves away from zero; the integer conversion turns -0 into 0.
    const double rounded = std::round(static_cast<double>(value));
    return std::to_string(static_cast<long long>(rounded));
}

void TargetText::SetTargetData(const TweenNumberData& data) {
    auto* label = m_label.Get();
    if (!label || data.TargetData.empty()) return;
    std::string text = FormatWhole(data.TargetData[0]);
    // Comparing first means the label is set when the whole number changes, not on each update:
    // 11.6 and 12.3 both give "12", so the second write is skipped.
    if (!text.empty() && text != label->Text()) label->SetText(std::move(text));
}

TweenColorData& TargetText::GetTargetData(TweenColorData& data) {
    if (auto* label = m_label.Get()) {
        const Platform::Color c = label->GetColor();
        data.TargetData = {c.r, c.g, c.b, c.a};
    } else {
        data.TargetData.assign(TweenColorData::kSize, 0.0f);
    }
    return data;
}

void TargetText::SetTargetData(const TweenColorData& data) {
    if (auto* label = m_label.Get()) LabelExt::SetColor(*label, data.TargetData);
}

TweenFadeData& TargetText::GetTargetData(TweenFadeData& data) {
    if (auto* label = m_label.Get()) data.TargetData = {label->Alpha()};
    else data.TargetData.assign(TweenFadeData::kSize, 0.0f);
    return data;
}

void TargetText::SetTargetData(const TweenFadeData& data) {
    auto* label = m_label.Get();
    if (label && !data.TargetData.empty()) label->SetAlpha(data.TargetData[0]);
}

}  // namespace Tamsel::Tween
