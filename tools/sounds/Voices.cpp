/*
 * Synthesises single notes as float buffers, computing each sample from its index and the sample
 * rate. Marimba, MusicBox and Bass only hand a table of partials to Partials, which sums decaying
 * sines; the other voices run their own loops. Every voice is shaped by Attack and Release, so it
 * starts from zero and fades out at its end. Noise seeds are local to a call, so equal arguments
 * give equal samples. Levels are not limited to 1 here.
 */
#include "Voices.h"

#include <algorithm>
#include <cmath>

namespace SoundGen {

namespace {
constexpr double kTwoPi = 6.28318530717958647692;

// Smooth start (raised cosine) over `attack` seconds.
double Attack(double t, double attack) {
    // Also covers a zero attack, which would otherwise divide by zero below.
    if (attack <= 0.0 || t >= attack) return 1.0;
    return 0.5 - 0.5 * std::cos(3.14159265358979323846 * t / attack);
}
// Smooth end over the last `release` seconds of a `total`-second voice.
double Release(double t, double total, double release) {
    const double left = total - t;
    if (release <= 0.0 || left >= release) return 1.0;
    if (left <= 0.0) return 0.0;
    return 0.5 - 0.5 * std::cos(3.14159265358979323846 * left / release);
}
}  // namespace

// Note 69 is 440 Hz and 12 steps double the frequency, so 81 gives 880 Hz. Fractional notes work
// too.
double Voices::MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// Advances a linear congruential generator that wraps modulo 2^32; the caller owns the state and
// so the sequence. The low 8 bits are dropped because they repeat soonest in such a generator. The
// remaining 24 bits divided by 2^23 span 0 to just under 2, so the result reaches -1 but never 1.
float Voices::Noise(std::uint32_t& state) const {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(static_cast<double>(state >> 8) / 8388608.0 - 1.0);
}

std::vector<float> Voices::Partials(double hz, double seconds, const std::vector<Partial>& partials, double attackSeconds) const {
    const std::size_t n = static_cast<std::size_t>(seconds * m_rate);
    std::vector<float> out(n, 0.0f);
    // Short notes get a shorter release so it cannot swallow them: 0.1 s fades over 0.025 s, while
    // anything from 0.2 s up uses 0.05 s.
    const double release = std::min(0.05, seconds * 0.25);
    for (const Partial& p : partials) {
        const double f = hz * p.ratio;
        // At 44100 Hz the limit is 19845 Hz, so the marimba's 9.2 partial drops out for notes
        // above about 2157 Hz while its lower partials still sound.
        if (f >= m_rate * 0.45) continue;   // keep clear of aliasing
        const double w = kTwoPi * f / m_rate;
        for (std::size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / m_rate;
            out[i] += static_cast<float>(p.amplitude * std::exp(-p.decayPerSecond * t) * std::sin(w * static_cast<double>(i)));
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / m_rate;
        out[i] *= static_cast<float>(Attack(t, attackSeconds) * Release(t, seconds, release));
    }
    return out;
}

std::vector<float> Voices::Marimba(double hz, double seconds) const {
    // Each triple is frequency ratio, amplitude and decay per second. A decay of 3.5 falls to 1/e
    // in about 0.29 s, one of 32 in about 0.03 s, so the overtones colour mainly the strike.
    return Partials(hz, seconds, {{1.0, 1.0, 3.5}, {3.93, 0.22, 14.0}, {9.2, 0.05, 32.0}}, 0.002);
}

std::vector<float> Voices::MusicBox(double hz, double seconds) const {
    return Partials(hz, seconds, {{1.0, 1.0, 1.8}, {2.0, 0.30, 3.5}, {3.0, 0.10, 6.0}, {5.4, 0.04, 12.0}}, 0.0015);
}

std::vector<float> Voices::Pluck(double hz, double seconds) const {
    const std::size_t n = static_cast<std::size_t>(seconds * m_rate);
    // The ring holds a whole number of samples, so pitch is approximate: 44100 / 440 = 100.2
    // becomes 100. The minimum of 2 keeps k and next distinct.
    const std::size_t period = std::max<std::size_t>(2, static_cast<std::size_t>(std::lround(m_rate / hz)));
    std::vector<float> ring(period);
    // Seeding from the pitch gives a repeated note the same noise, and so the same sound.
    std::uint32_t state = static_cast<std::uint32_t>(hz * 1000.0);
    // A soft pluck: the starting noise is smoothed, so the string sounds mellow.
    float prev = 0.0f;
    for (auto& s : ring) {
        prev = 0.5f * prev + 0.5f * Noise(state);
        s = prev;
    }
    std::vector<float> out(n, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t k = i % period;
        const std::size_t next = (k + 1) % period;
        out[i] = ring[k];
        // The slot is refilled after it is output, to be heard one period later. Averaging
        // neighbours dulls high frequencies faster than low ones, and 0.498 + 0.498 = 0.996 makes
        // even the slowest part die away.
        ring[k] = 0.498f * (ring[k] + ring[next]);
    }
    const double release = std::min(0.05, seconds * 0.25);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / m_rate;
        out[i] *= static_cast<float>(Attack(t, 0.003) * Release(t, seconds, release));
    }
    return out;
}

std::vector<float> Voices::Pad(double hz, double seconds) const {
    const double attack = 0.6, release = 1.2;
    // The buffer outlasts the held part by 1.2 s, so a caller placing notes end to end gets
    // overlapping tails.
    const double total = seconds + release;
    const std::size_t n = static_cast<std::size_t>(total * m_rate);
    std::vector<float> out(n, 0.0f);
    // At 440 Hz the other two tones lie near 441.5 and 438.6 Hz, and beat against the first about
    // 1.5 times a second.
    const double detune[3] = {1.0, 1.0035, 0.9968};
    for (double d : detune) {
        const double f = hz * d;
        for (std::size_t i = 0; i < n; ++i) {
            const double ph = kTwoPi * f * static_cast<double>(i) / m_rate;
            // A few soft harmonics: warm rather than pure.
            out[i] += static_cast<float>((std::sin(ph) + 0.25 * std::sin(2.0 * ph) + 0.08 * std::sin(3.0 * ph)) / 3.0);
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / m_rate;
        // Slow breathing swell within the held part, then a long release.
        const double body = t < seconds ? 1.0 : std::exp(-3.0 * (t - seconds));
        // The exponential tail is still near 0.027 at the end of the buffer, so Release brings it
        // down to zero over the last 0.3 s.
        out[i] *= static_cast<float>(Attack(t, attack) * body * Release(t, total, 0.3));
    }
    return out;
}

std::vector<float> Voices::Bass(double hz, double seconds) const {
    return Partials(hz, seconds, {{1.0, 1.0, 1.2}, {2.0, 0.25, 3.0}, {3.0, 0.06, 5.0}}, 0.012);
}

std::vector<float> Voices::SoftKick() const {
    const double seconds = 0.22;
    const std::size_t n = static_cast<std::size_t>(seconds * m_rate);
    std::vector<float> out(n);
    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / m_rate;
        const double f = 48.0 + 90.0 * std::exp(-t * 30.0);
        // Phase is accumulated because the frequency changes with each sample, falling from 138
        // towards 48 Hz; multiplying the current f by t would bend the pitch wrongly.
        phase += kTwoPi * f / m_rate;
        out[i] = static_cast<float>(std::sin(phase) * std::exp(-t * 14.0) * Attack(t, 0.003) * Release(t, seconds, 0.03));
    }
    return out;
}

std::vector<float> Voices::Shaker() const {
    const double seconds = 0.07;
    const std::size_t n = static_cast<std::size_t>(seconds * m_rate);
    std::vector<float> out(n);
    std::uint32_t state = 12345u;
    float prev = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / m_rate;
        const float white = Noise(state);
        const float high = white - prev;   // first difference: a gentle high-pass
        prev = white;
        // The difference of two noise values can approach 2 in size, so 0.5 brings it back within
        // 1.
        out[i] = static_cast<float>(0.5 * high * std::exp(-t * 55.0) * Attack(t, 0.004) * Release(t, seconds, 0.02));
    }
    return out;
}

std::vector<float> Voices::Glide(double fromHz, double toHz, double glideSeconds, double seconds, double decayPerSecond) const {
    const std::size_t n = static_cast<std::size_t>(seconds * m_rate);
    std::vector<float> out(n);
    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / m_rate;
        const double k = std::min(1.0, t / glideSeconds);
        // Equal times give equal pitch ratios: 200 to 800 Hz passes 400 Hz halfway. Both
        // frequencies must be above zero. Once k reaches 1 the pitch stays at toHz.
        const double f = fromHz * std::pow(toHz / fromHz, k);
        phase += kTwoPi * f / m_rate;
        out[i] = static_cast<float>((std::sin(phase) + 0.15 * std::sin(2.0 * phase)) * std::exp(-decayPerSecond * t) *
                                    Attack(t, 0.002) * Release(t, seconds, 0.02));
    }
    return out;
}

}  // namespace SoundGen
