/*
 * Turns beats into seconds, has the chosen voice render the note, and mixes the result into the
 * borrowed track at its start time.
 */
#include "Song.h"

#include <algorithm>

namespace SoundGen {

void Song::Note(Instrument instrument, double beat, double beats, int midi, float gain) {
    const double hz = Voices::MidiToHz(midi);
    const double held = beats * m_secondsPerBeat;
    std::vector<float> voice;
    switch (instrument) {
    // The floor lets short notes ring: one beat at 150 beats a minute is 0.4 s, but the marimba
    // still gets 1.2 s.
    case Instrument::Marimba: voice = m_voices.Marimba(hz, std::max(1.2, held)); break;
    case Instrument::MusicBox: voice = m_voices.MusicBox(hz, std::max(2.0, held)); break;
    case Instrument::Pluck: voice = m_voices.Pluck(hz, std::max(0.6, held)); break;
    case Instrument::Pad: voice = m_voices.Pad(hz, held); break;
    case Instrument::Bass: voice = m_voices.Bass(hz, held + 0.1); break;
    // Drums ignore pitch and length, so callers pass 0 for both.
    case Instrument::Kick: voice = m_voices.SoftKick(); break;
    case Instrument::Shaker: voice = m_voices.Shaker(); break;
    }
    m_track.Add(beat * m_secondsPerBeat, voice, gain);
}

void Song::Chord(Instrument instrument, double beat, double beats, std::initializer_list<int> midis, float gain) {
    for (int m : midis) Note(instrument, beat, beats, m, gain);
}

}  // namespace SoundGen
