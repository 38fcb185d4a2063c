#pragma once
// Places notes on a track by beat, at a tempo: the sequencer of the music loops.
#include "Track.h"
#include "Voices.h"

namespace SoundGen {

enum class Instrument { Marimba, MusicBox, Pluck, Pad, Bass, Kick, Shaker };

class Song {
public:
    Song(Track& track, const Voices& voices, double beatsPerMinute)
        : m_track(track), m_voices(voices), m_secondsPerBeat(60.0 / beatsPerMinute) {}

    double SecondsPerBeat() const { return m_secondsPerBeat; }
    // A note starting at `beat` (from 0) that is held for `beats`; mallets and bells ring on
    // past it by their own decay.
    void Note(Instrument instrument, double beat, double beats, int midi, float gain);
    // Several notes at once.
    void Chord(Instrument instrument, double beat, double beats, std::initializer_list<int> midis, float gain);

private:
    Track& m_track;
    const Voices& m_voices;
    double m_secondsPerBeat;
};

}  // namespace SoundGen
