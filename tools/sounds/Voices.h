#pragma once
// The instruments, each rendering one note into its own buffer (attack, body and release tail):
// soft mallets and bells, a warm pad, a round bass and gentle percussion. Everything is built from
// sine partials with smooth envelopes and filtered noise, so nothing is harsh on small speakers.
#include <cstdint>
#include <vector>

namespace SoundGen {

class Voices {
public:
    explicit Voices(int sampleRate) : m_rate(sampleRate) {}

    static double MidiToHz(double midi);

    // A marimba bar: the fundamental with the bar's high, quickly fading overtones.
    std::vector<float> Marimba(double hz, double seconds) const;
    // A music-box tine: bright, long ringing.
    std::vector<float> MusicBox(double hz, double seconds) const;
    // A plucked string (Karplus-Strong), for chord stabs.
    std::vector<float> Pluck(double hz, double seconds) const;
    // A slow-breathing pad of three slightly detuned tones; `seconds` is the held part.
    std::vector<float> Pad(double hz, double seconds) const;
    // A round bass note.
    std::vector<float> Bass(double hz, double seconds) const;
    // A soft, low drum.
    std::vector<float> SoftKick() const;
    // A quiet shaker tick.
    std::vector<float> Shaker() const;
    // A sine whose pitch glides exponentially from `fromHz` to `toHz` over `glideSeconds`.
    std::vector<float> Glide(double fromHz, double toHz, double glideSeconds, double seconds, double decayPerSecond) const;

private:
    struct Partial {
        double ratio;
        double amplitude;
        double decayPerSecond;
    };
    std::vector<float> Partials(double hz, double seconds, const std::vector<Partial>& partials, double attackSeconds) const;
    // Deterministic noise in [-1, 1] (the same sounds on every run).
    float Noise(std::uint32_t& state) const;

    int m_rate;
};

}  // namespace SoundGen
