#pragma once
// Every sound of the app, by its resource name: the interface effects and the two music loops. All are mono at kSampleRate; the loops repeat seamlessly.
#include "Track.h"

#include <string>
#include <vector>

namespace SoundGen {

class SoundBank {
public:
    static constexpr int kSampleRate = 22050;

    struct Sound {
        std::string name;
        std::vector<float> samples;
    };
    // Renders all of them (deterministic: the same samples on every run).
    static std::vector<Sound> RenderAll();

    static Track Button();
    static Track Pop();
    static Track PickColor();
    static Track ColorPageSelect();
    static Track LevelSelect();
    // A soft falling "bloop" for throwing a picture away.
    static Track Delete();
    // The in-app gallery: turning a page, tapping a picture (it grows), throwing a picture away.
    static Track GalleryPage();
    static Track GalleryPicture();
    static Track GalleryDelete();
    // Cheerful: 150 beats a minute, eight bars, mallets over plucked chords, bass and soft drums.
    static Track MenuLoop();
    // Calm: 72 beats a minute, four bars, a music box over a slow pad.
    static Track GameplayLoop();
};

}  // namespace SoundGen
