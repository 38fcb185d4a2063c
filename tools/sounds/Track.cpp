/*
 * Mixes rendered voices into one mono buffer of fixed length, then processes that buffer in place.
 * Add accumulates, so overlapping notes sum with no limit on level. Each effect rewrites m_samples
 * as it stands, which makes call order matter: a voice added after Echo or LowPass misses that
 * effect, and the level set by Normalise holds only until a later call changes the samples.
 */
#include "Track.h"

#include <algorithm>
#include <cmath>

namespace SoundGen {

namespace {
constexpr double kPi = 3.14159265358979323846;
// Laps an effect runs round a loop before its output is kept: enough for echoes and filters to
// reach their steady state, so the result is periodic.
constexpr int kSettleLaps = 6;
}  // namespace

Track::Track(int sampleRate, double seconds, bool looping)
    : m_sampleRate(sampleRate), m_looping(looping), m_samples(static_cast<std::size_t>(std::lround(seconds * sampleRate)), 0.0f) {}

void Track::Add(double seconds, const std::vector<float>& voice, float gain) {
    const std::size_t n = m_samples.size();
    if (n == 0) return;
    const long start = std::lround(seconds * m_sampleRate);
    for (std::size_t i = 0; i < voice.size(); ++i) {
        long at = start + static_cast<long>(i);
        if (m_looping) {
            // A C++ remainder keeps the sign of the dividend, so a negative position needs n added
            // back: with n = 100, position 105 becomes 5 and -3 becomes 97.
            at %= static_cast<long>(n);
            if (at < 0) at += static_cast<long>(n);
        } else if (at < 0 || at >= static_cast<long>(n)) {
            continue;
        }
        m_samples[static_cast<std::size_t>(at)] += voice[i] * gain;
    }
}

void Track::Echo(double delaySeconds, float feedback, float mix) {
    const std::size_t n = m_samples.size();
    const std::size_t d = static_cast<std::size_t>(std::lround(delaySeconds * m_sampleRate));
    if (n == 0 || d == 0) return;
    const std::vector<float> dry = m_samples;
    if (m_looping) {
        // wet[i] = feedback * (dry[i - d] + wet[i - d]), run round the loop until it settles.
        std::vector<float> wet(n, 0.0f);
        for (int lap = 0; lap < kSettleLaps; ++lap)
            for (std::size_t i = 0; i < n; ++i) {
                // Adding n before subtracting keeps the unsigned index from underflowing, and d %
                // n permits a delay longer than the loop: n = 10, d = 13, i = 2 reads slot 9.
                const std::size_t j = (i + n - d % n) % n;
                wet[i] = feedback * (dry[j] + wet[j]);
            }
        for (std::size_t i = 0; i < n; ++i) m_samples[i] = dry[i] + mix * wet[i];
    } else {
        std::vector<float> wet(n, 0.0f);
        // Starting at d keeps i - d in range. An impulse of 1 with feedback 0.5 and mix 0.4 comes
        // back as 0.2, then 0.1.
        for (std::size_t i = d; i < n; ++i) wet[i] = feedback * (dry[i - d] + wet[i - d]);
        for (std::size_t i = 0; i < n; ++i) m_samples[i] = dry[i] + mix * wet[i];
    }
}

void Track::LowPass(double cutoffHz) {
    const std::size_t n = m_samples.size();
    if (n == 0) return;
    const float a = static_cast<float>(1.0 - std::exp(-2.0 * kPi * cutoffHz / m_sampleRate));
    const std::vector<float> in = m_samples;
    float y = 0.0f;
    const int laps = m_looping ? kSettleLaps : 1;
    for (int lap = 0; lap < laps; ++lap)
        for (std::size_t i = 0; i < n; ++i) {
            // y carries over between laps, so the start of the loop is filtered with the state
            // left by its end. Reading from the copy keeps a later lap from filtering the signal
            // twice.
            y += a * (in[i] - y);
            m_samples[i] = y;
        }
}

void Track::RemoveDc() {
    if (m_samples.empty()) return;
    double sum = 0.0;
    for (float s : m_samples) sum += s;
    const float mean = static_cast<float>(sum / static_cast<double>(m_samples.size()));
    for (float& s : m_samples) s -= mean;
}

void Track::Normalise(float peak) {
    float max = 0.0f;
    for (float s : m_samples) max = std::max(max, std::fabs(s));
    // A silent track stays silent instead of dividing by zero.
    if (max <= 0.0f) return;
    const float k = peak / max;
    for (float& s : m_samples) s *= k;
}

void Track::Fade(double inSeconds, double outSeconds) {
    const std::size_t n = m_samples.size();
    const std::size_t in = std::min(n, static_cast<std::size_t>(inSeconds * m_sampleRate));
    const std::size_t out = std::min(n, static_cast<std::size_t>(outSeconds * m_sampleRate));
    // With in = 4 the gains are 0, 0.25, 0.5 and 0.75; a zero-length ramp skips the loop, and so
    // the division.
    for (std::size_t i = 0; i < in; ++i) m_samples[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (std::size_t i = 0; i < out; ++i) m_samples[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

}  // namespace SoundGen
