/*
 * Each sound is built on its own fresh track: voices are added at start times in seconds, then
 * echo where used, a low-pass filter, and finishing. The effects place their voices directly and
 * end in FinishEffect, while the two loops place theirs in beats through a Song and finish without
 * a fade. RenderAll runs every builder and pairs its samples with a name. Nothing is shared
 * between sounds, so one can be changed without altering another.
 */
#include "SoundBank.h"

#include "Song.h"
#include "Voices.h"

namespace SoundGen {

namespace {
// The beat counts from the start of the bar, not of the loop; the loops add the bar's own offset.
struct MelodyNote {
    double beat;
    double beats;
    int midi;
};

// A one-shot effect is finished the same way every time: no offset, a click-free start and end,
// a comfortable level below full scale.
void FinishEffect(Track& t, float peak) {
    // The offset goes first, since shifting the signal after the fade would lift its silent ends
    // off zero. Scaling comes last, so the peak is set on the finished signal and the faded ends
    // stay at zero.
    t.RemoveDc();
    t.Fade(0.002, 0.03);
    t.Normalise(peak);
}
}  // namespace

Track SoundBank::Button() {
    Track t(kSampleRate, 0.22, false);
    const Voices v(kSampleRate);
    t.Add(0.0, v.Marimba(Voices::MidiToHz(84), 0.22), 1.0f);
    // The second note is a fifth higher (91 - 84 = 7 semitones). It is rendered shorter because it
    // starts later: 0.025 + 0.19 = 0.215 s, inside the track's 0.22 s.
    t.Add(0.025, v.Marimba(Voices::MidiToHz(91), 0.19), 0.45f);
    t.LowPass(6000);
    FinishEffect(t, 0.8f);
    return t;
}

Track SoundBank::Pop() {
    Track t(kSampleRate, 0.18, false);
    const Voices v(kSampleRate);
    t.Add(0.0, v.Glide(330.0, 1150.0, 0.05, 0.18, 24.0), 1.0f);
    t.Add(0.0, v.Shaker(), 0.25f);
    t.LowPass(7000);
    FinishEffect(t, 0.85f);
    return t;
}

Track SoundBank::PickColor() {
    Track t(kSampleRate, 0.6, false);
    const Voices v(kSampleRate);
    t.Add(0.0, v.MusicBox(Voices::MidiToHz(88), 0.6), 0.8f);
    t.Add(0.07, v.MusicBox(Voices::MidiToHz(95), 0.53), 0.6f);
    // The echo is added before the filter and the fade, so its repeats are softened and faded
    // along with the notes.
    t.Echo(0.09, 0.2f, 0.2f);
    t.LowPass(8000);
    FinishEffect(t, 0.75f);
    return t;
}

Track SoundBank::ColorPageSelect() {
    Track t(kSampleRate, 0.95, false);
    const Voices v(kSampleRate);
    const int notes[] = {72, 76, 79, 84};
    // Each length shrinks by its own delay, so all four notes end together at 0.95 s; the last
    // starts at 0.21 s and lasts 0.74 s.
    for (int i = 0; i < 4; ++i) t.Add(0.07 * i, v.Marimba(Voices::MidiToHz(notes[i]), 0.95 - 0.07 * i), 0.8f);
    t.Add(0.3, v.MusicBox(Voices::MidiToHz(96), 0.65), 0.3f);
    t.Echo(0.11, 0.2f, 0.2f);
    t.LowPass(7500);
    FinishEffect(t, 0.8f);
    return t;
}

Track SoundBank::LevelSelect() {
    Track t(kSampleRate, 1.15, false);
    const Voices v(kSampleRate);
    t.Add(0.0, v.Marimba(Voices::MidiToHz(79), 0.5), 0.7f);
    t.Add(0.09, v.Marimba(Voices::MidiToHz(84), 0.5), 0.7f);
    // Two quick pickup notes lead to one full C major chord at 0.2 s, and its music-box notes last
    // exactly to the track's end at 1.15 s.
    for (int m : {72, 76, 79, 84}) t.Add(0.2, v.MusicBox(Voices::MidiToHz(m), 0.95), 0.45f);
    for (int m : {60, 67}) t.Add(0.2, v.Pluck(Voices::MidiToHz(m), 0.9), 0.35f);
    t.Echo(0.13, 0.22f, 0.25f);
    t.LowPass(7000);
    FinishEffect(t, 0.8f);
    return t;
}

Track SoundBank::Delete() {
    Track t(kSampleRate, 0.4, false);
    const Voices v(kSampleRate);
    // The pitch falls from 700 to 260 Hz, the opposite direction to the rise in Pop.
    t.Add(0.0, v.Glide(700.0, 260.0, 0.22, 0.4, 7.0), 0.9f);
    t.Add(0.0, v.Marimba(Voices::MidiToHz(67), 0.3), 0.35f);
    t.LowPass(5000);
    FinishEffect(t, 0.75f);
    return t;
}

Track SoundBank::GalleryPage() {
    // A soft page flick: a quick shaker brush over two light marimba notes going up.
    Track t(kSampleRate, 0.3, false);
    const Voices v(kSampleRate);
    t.Add(0.0, v.Shaker(), 0.5f);
    t.Add(0.01, v.Marimba(Voices::MidiToHz(79), 0.25), 0.6f);
    t.Add(0.06, v.Marimba(Voices::MidiToHz(86), 0.22), 0.45f);
    t.LowPass(6500);
    FinishEffect(t, 0.75f);
    return t;
}

Track SoundBank::GalleryPicture() {
    // The picture comes closer: a rising glide with a music-box sparkle on top.
    Track t(kSampleRate, 0.45, false);
    const Voices v(kSampleRate);
    t.Add(0.0, v.Glide(440.0, 880.0, 0.1, 0.3, 10.0), 0.6f);
    // Both sparkles run to the very end of the track: 0.08 + 0.37 and 0.14 + 0.31 are each 0.45 s.
    t.Add(0.08, v.MusicBox(Voices::MidiToHz(93), 0.37), 0.5f);
    t.Add(0.14, v.MusicBox(Voices::MidiToHz(100), 0.31), 0.3f);
    t.Echo(0.08, 0.2f, 0.2f);
    t.LowPass(8000);
    FinishEffect(t, 0.75f);
    return t;
}

Track SoundBank::GalleryDelete() {
    // A friendly swoosh downwards ending in a low pluck: gone, nothing scary.
    Track t(kSampleRate, 0.5, false);
    const Voices v(kSampleRate);
    t.Add(0.0, v.Glide(900.0, 200.0, 0.3, 0.4, 6.0), 0.7f);
    t.Add(0.0, v.Shaker(), 0.3f);
    // Starts at 0.28 s, while the glide is still sounding, so the two overlap without a gap, and
    // ends with the track at 0.5 s.
    t.Add(0.28, v.Pluck(Voices::MidiToHz(55), 0.22), 0.6f);
    t.LowPass(4500);
    FinishEffect(t, 0.75f);
    return t;
}

Track SoundBank::MenuLoop() {
    constexpr double kBpm = 150.0;
    constexpr int kBars = 8;
    // The length must be whole bars for the repeat to fall on a first beat: 32 beats of 0.4 s are
    // 12.8 s, or exactly 282240 samples.
    Track t(kSampleRate, kBars * 4 * 60.0 / kBpm, true);
    const Voices v(kSampleRate);
    // The song holds references to the track and voices, so both are declared before it and
    // outlive it.
    Song s(t, v, kBpm);

    // C G Am F C G F G: roots for the bass, triads for the plucked off-beat chords.
    const int roots[kBars] = {48, 43, 45, 41, 48, 43, 41, 43};
    // Each entry is its root plus 7 semitones, so the two tables must be changed together.
    const int fifths[kBars] = {55, 50, 52, 48, 55, 50, 48, 50};
    // The chords are inverted to stay between notes 57 and 67, which keeps the accompaniment from
    // jumping with the roots and below the tune.
    const std::initializer_list<int> triads[kBars] = {{60, 64, 67}, {59, 62, 67}, {57, 60, 64}, {57, 60, 65},
                                                      {60, 64, 67}, {59, 62, 67}, {57, 60, 65}, {59, 62, 67}};
    // The lengths in each bar add up to four beats, so the tune has no rests and no note is held
    // over the bar line.
    const std::vector<MelodyNote> melody[kBars] = {
        {{0, 1, 76}, {1, 1, 79}, {2, .5, 81}, {2.5, .5, 79}, {3, 1, 76}},
        {{0, 1, 74}, {1, 1, 79}, {2, .5, 83}, {2.5, .5, 81}, {3, 1, 79}},
        {{0, 1, 84}, {1, 1, 81}, {2, .5, 79}, {2.5, .5, 76}, {3, 1, 81}},
        {{0, 1, 77}, {1, 1, 81}, {2, 1, 79}, {3, .5, 77}, {3.5, .5, 76}},
        {{0, .5, 76}, {.5, .5, 79}, {1, 1, 84}, {2, .5, 83}, {2.5, .5, 84}, {3, 1, 79}},
        {{0, 1, 86}, {1, 1, 83}, {2, 1, 79}, {3, .5, 81}, {3.5, .5, 83}},
        {{0, 1, 84}, {1, 1, 81}, {2, .5, 77}, {2.5, .5, 79}, {3, 1, 81}},
        {{0, 1.5, 79}, {1.5, .5, 77}, {2, 1, 76}, {3, 1, 74}},
    };
    for (int bar = 0; bar < kBars; ++bar) {
        const double b0 = bar * 4.0;
        for (const MelodyNote& n : melody[bar]) {
            s.Note(Instrument::Marimba, b0 + n.beat, n.beats, n.midi, 0.55f);
            // The second half sparkles: a music box doubles the tune an octave up.
            if (bar >= 4) s.Note(Instrument::MusicBox, b0 + n.beat, n.beats, n.midi + 12, 0.12f);
        }
        s.Note(Instrument::Bass, b0, 1.5, roots[bar], 0.45f);
        // Held for 1.5 beats, the bass lasts 0.6 s plus the 0.1 s added by Song, and stops just
        // before the next one 0.8 s after its start.
        s.Note(Instrument::Bass, b0 + 2, 1.5, fifths[bar], 0.4f);
        s.Chord(Instrument::Pluck, b0 + 1, 0.8, triads[bar], 0.16f);
        s.Chord(Instrument::Pluck, b0 + 3, 0.8, triads[bar], 0.16f);
        s.Note(Instrument::Kick, b0, 0, 0, 0.5f);
        s.Note(Instrument::Kick, b0 + 2, 0, 0, 0.45f);
        // Shakers fall halfway between beats; the last one is at beat 31.5 of 32.
        for (int e = 0; e < 4; ++e) s.Note(Instrument::Shaker, b0 + e + 0.5, 0, 0, 0.22f);
    }
    // Three quarters of a beat, 0.3 s here, so the echo follows the tempo if it changes.
    t.Echo(0.75 * s.SecondsPerBeat(), 0.25f, 0.22f);
    t.LowPass(7000);
    // There is no fade as in FinishEffect, because it would be heard as a dip at every repeat.
    t.RemoveDc();
    t.Normalise(0.7f);
    return t;
}

Track SoundBank::GameplayLoop() {
    constexpr double kBpm = 72.0;
    constexpr int kBars = 4;
    // Sixteen beats at 72 a minute last about 13.33 s, exactly 294000 samples.
    Track t(kSampleRate, kBars * 4 * 60.0 / kBpm, true);
    const Voices v(kSampleRate);
    Song s(t, v, kBpm);

    // Cmaj7 Am7 Fmaj7 G6: a slow, open progression.
    const int roots[kBars] = {48, 45, 41, 43};
    // The first three chords each keep three notes of the one before, so the pad shifts gently;
    // the last keeps only note 64.
    const std::initializer_list<int> chords[kBars] = {{60, 64, 67, 71}, {57, 60, 64, 67}, {57, 60, 64, 65}, {55, 59, 62, 64}};
    const int arpeggio[kBars][4] = {{60, 67, 72, 67}, {57, 64, 69, 64}, {53, 60, 65, 60}, {55, 62, 67, 62}};
    const std::vector<MelodyNote> melody[kBars] = {
        {{0, 1.5, 76}, {1.5, .5, 79}, {2, 2, 83}},
        {{0, 1.5, 84}, {1.5, .5, 83}, {2, 1, 81}, {3, 1, 76}},
        {{0, 1.5, 81}, {1.5, .5, 79}, {2, 1, 77}, {3, 1, 72}},
        {{0, 1, 74}, {1, 1, 79}, {2, 1.5, 71}, {3.5, .5, 74}},
    };
    for (int bar = 0; bar < kBars; ++bar) {
        const double b0 = bar * 4.0;
        s.Chord(Instrument::Pad, b0, 4.0, chords[bar], 0.1f);
        s.Note(Instrument::Bass, b0, 3.5, roots[bar], 0.3f);
        // A beat lasts about 0.83 s here, less than the marimba's 1.2 s minimum, so each arpeggio
        // note rings into the next.
        for (int q = 0; q < 4; ++q) s.Note(Instrument::Marimba, b0 + q, 1, arpeggio[bar][q], 0.14f);
        for (const MelodyNote& n : melody[bar]) s.Note(Instrument::MusicBox, b0 + n.beat, n.beats, n.midi, 0.3f);
    }
    t.Echo(0.5 * s.SecondsPerBeat(), 0.35f, 0.35f);
    t.LowPass(5000);
    t.RemoveDc();
    t.Normalise(0.6f);
    return t;
}

std::vector<SoundBank::Sound> SoundBank::RenderAll() {
    std::vector<Sound> all;
    // The list is written by hand: a new builder is not rendered until it has an entry here.
    all.push_back({"button", Button().Samples()});
    all.push_back({"pop", Pop().Samples()});
    all.push_back({"pickcolor", PickColor().Samples()});
    all.push_back({"colorpageselect", ColorPageSelect().Samples()});
    all.push_back({"levelselect", LevelSelect().Samples()});
    all.push_back({"delete", Delete().Samples()});
    all.push_back({"gallery_page", GalleryPage().Samples()});
    all.push_back({"gallery_picture", GalleryPicture().Samples()});
    all.push_back({"gallery_delete", GalleryDelete().Samples()});
    all.push_back({"bg_kids_menu", MenuLoop().Samples()});
    all.push_back({"bg_kids_gameplay", GameplayLoop().Samples()});
    return all;
}

}  // namespace SoundGen
