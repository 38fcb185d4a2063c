#pragma once
// The audio output: SDL audio plus SDL_mixer, one mixer channel per AudioSource.
//
// Init() opens the device. Without one (no sound card, no driver) the app stays silent: one log
// line, no failure, and every AudioSource still keeps its playing state by time, so app logic
// (repeats, fades, "is it still playing?") behaves the same with and without sound.
// Main thread only (the mixer's own thread restarts repeating clips, see ChannelRepeat.h).
namespace Platform {

class AudioDevice {
public:
    // True when sound can be heard (a device, or SDL's dummy driver, is open). Safe to call again.
    static bool Init();
    // Stops every channel and closes the device; loaded clips give up their mixer data and reload
    // it when played after a later Init().
    static void Shutdown();
    static bool IsOpen();

    // Pauses or resumes every channel (the app going to the background).
    static void SetPaused(bool paused);

    // A mixer channel for a new source, and back again. Channels are numbered from 0 and are
    // allocated on the mixer as sources are made, also while no device is open.
    static int AcquireChannel();
    static void ReleaseChannel(int channel);
    static int ChannelCount();   // channels handed out or free for reuse

    // Output format while open: frequency in Hz, channel count, bytes per sample frame.
    static int OutputFrequency();
    static int OutputChannels();
    static int OutputFrameBytes();
};

}  // namespace Platform
