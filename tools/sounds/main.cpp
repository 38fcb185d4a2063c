// fern_soundgen <folder>: writes every sound of the app as "<folder>/<name>.wav".
#include "SoundBank.h"
#include "WavFile.h"

#include <cstdio>
#include <string>

// Exits with 2 for wrong usage, 1 if at least one sound could not be written, and 0 otherwise. The
// output folder must already exist, because opening a file does not create it.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    int failures = 0;
    for (const auto& sound : SoundGen::SoundBank::RenderAll()) {
        const std::string path = folder + "/" + sound.name + ".wav";
        if (!SoundGen::WavFile::Write(path, sound.samples, SoundGen::SoundBank::kSampleRate)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            ++failures;
            // Carries on so that one run reports every file that fails.
            continue;
        }
        std::printf("%s: %.2f s\n", path.c_str(), static_cast<double>(sound.samples.size()) / SoundGen::SoundBank::kSampleRate);
    }
    return failures == 0 ? 0 : 1;
}
