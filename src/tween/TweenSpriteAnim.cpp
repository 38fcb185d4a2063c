/*
 * Plays picture clips by giving a CTween one segment per clip, running from 0 to 1. The component
 * is itself the tween's target, and it ignores the interpolated value: only CurIdx decides which
 * clip is shown. The first Play runs Setup if nobody has; before that, Stop and FastForward do
 * nothing.
 */
#include "tween/TweenSpriteAnim.h"

#include "core/ImageElementExt.h"
#include "platform/os/Log.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"


namespace Tamsel::Tween {

void TweenSpriteAnim::Describe(Platform::TypeBuilder<TweenSpriteAnim>& t) {
    t.Field("m_tweenData", &TweenSpriteAnim::m_tweenData);
    t.Field("m_clips", &TweenSpriteAnim::m_clips);
    t.Field("m_clipPositions", &TweenSpriteAnim::m_clipPositions);
    t.Field("m_loopData", &TweenSpriteAnim::m_loopData);
    t.Method("Play", &TweenSpriteAnim::Play);
    t.Method("Stop", &TweenSpriteAnim::Stop);
    t.Method("FastForward", &TweenSpriteAnim::FastForward);
    t.Method("Replay", &TweenSpriteAnim::Replay);
}

void TweenSpriteAnim::Setup() {
    Platform::SceneObject* target = m_tweenData.m_otherTarget.Get();
    // A reference that was never set falls back to this component's own object, while a destroyed
    // one leaves target null, so the frames do not jump to another object.
    if (!target) {
        if (m_tweenData.m_otherTarget.IsGone())
            Platform::Log::Warning("tween \"" + m_tweenData.m_id + "\" on " + GetSceneObject().Path() +
                                   ": its other target has been destroyed; frames are not shown");
        else
            target = &GetSceneObject();
    }
    m_image = target ? target->GetComponent<Platform::Image>() : nullptr;
    if (target && !m_image)
        Platform::Log::Error("tween \"" + m_tweenData.m_id + "\": " + target->Path() + " has no Image to show frames on");
    // Made even when no image was found, so Play can rely on m_tween; SetTargetData then shows
    // nothing.
    m_tween = std::make_unique<CTween<TweenAnimData>>(*this, m_tweenData.m_id);
}

void TweenSpriteAnim::Play() {
    if (!m_tween) Setup();
    if (m_clips.empty()) {
        Platform::Log::Error("tween \"" + m_tweenData.m_id + "\" on " + GetSceneObject().Path() +
                             ": a frame animation needs at least one clip");
        // Ends a run that an earlier Play may have started.
        m_tween->Stop();
        return;
    }
    std::vector<TweenLerpData> segments;
    segments.reserve(m_clips.size());
    for (const SpriteAnimData& clip : m_clips) segments.emplace_back(0.0f, 1.0f, clip.m_duration, 0.0f);
    m_tween->Play(std::move(segments), m_loopData);
}

void TweenSpriteAnim::Stop() {
    if (m_tween) m_tween->Stop();
}

void TweenSpriteAnim::FastForward() {
    if (m_tween) m_tween->FastForward();
}

void TweenSpriteAnim::Replay() {
    Stop();
    Play();
}

TweenAnimData& TweenSpriteAnim::GetTargetData(TweenAnimData& data) {
    // One value, matching the one-element segments that Play builds.
    data.TargetData = {0.0f};
    return data;
}

void TweenSpriteAnim::SetTargetData(const TweenAnimData& data) {
    Platform::Image* image = m_image.Get();
    // The image can disappear during play, and the index is checked against the clips before it is
    // used.
    if (!image || data.CurIdx < 0 || data.CurIdx >= static_cast<std::int32_t>(m_clips.size())) return;
    const auto index = static_cast<std::size_t>(data.CurIdx);
    const SpriteAnimData& clip = m_clips[index];
    image->SetSprite(clip.m_sprite);
    if (clip.m_maxSize > 0.0f && clip.m_sprite) {
        ImageElementExt::SetMaxSize(*image, clip.m_maxSize);
    }
    // Positions may be fewer than clips: with three clips and two positions, the third leaves the
    // image where it is.
    if (index < m_clipPositions.size()) image->Rect().SetAnchoredPosition(m_clipPositions[index]);
}

}  // namespace Tamsel::Tween
