#pragma once
// A mono sample buffer being built. A looping track wraps: whatever is added past its end (the
// tail of a note that rings over the loop point) continues at its start, and its effects run
// round the loop until they settle, so the last sample leads into the first one as smoothly as
// any two neighbours. A one-shot track simply cuts at its end.
#include <cstddef>
#include <vector>

namespace SoundGen {

class Track {
public:
    Track(int sampleRate, double seconds, bool looping);

    int SampleRate() const { return m_sampleRate; }
    std::size_t Length() const { return m_samples.size(); }
    bool Looping() const { return m_looping; }
    std::vector<float>& Samples() { return m_samples; }
    const std::vector<float>& Samples() const { return m_samples; }

    // Adds `voice` starting at `seconds`.
    void Add(double seconds, const std::vector<float>& voice, float gain = 1.0f);

    // Feedback echo (the room a child's song is played in); wraps for a looping track.
    void Echo(double delaySeconds, float feedback, float mix);
    // One-pole low-pass that softens the top end.
    void LowPass(double cutoffHz);
    // Removes any constant offset.
    void RemoveDc();
    // Scales so the loudest sample reaches `peak` (0..1).
    void Normalise(float peak);
    // Short ramps at both ends of a one-shot so it starts and stops without a click.
    void Fade(double inSeconds, double outSeconds);

private:
    int m_sampleRate;
    bool m_looping;
    std::vector<float> m_samples;
};

}  // namespace SoundGen
