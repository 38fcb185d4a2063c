/*
 * Opens and closes the SDL_mixer output and hands out mixer channel numbers. One shared state
 * holds both, but their lifetimes differ: numbers are given out and taken back whether or not the
 * device is open, and Init() allocates on the mixer however many exist by then. The numbers and
 * the free list survive Shutdown(), so sources keep their channels across a reopen.
 */
#include "platform/sound/AudioDevice.h"

#include "platform/os/Log.h"
#include "platform/sound/AudioClip.h"
#include "platform/sound/ChannelRepeat.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Platform {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkFrames = 1024;

struct DeviceState {
    bool open = false;
    bool subsystem = false;         // SDL's audio subsystem started by us
    bool silenceReported = false;
    int frequency = 0;
    int channels = 0;
    int frameBytes = 0;
    int channelCount = 0;           // channels ever handed out
    std::vector<int> freeChannels;  // returned ones, reused first
};

// Built on first use, so a channel can be acquired before Init() has run.
DeviceState& DeviceStateInstance() {
    static DeviceState state;
    return state;
}

void ReportSilence(const std::string& why) {
    DeviceState& s = DeviceStateInstance();
    if (s.silenceReported) return;
    s.silenceReported = true;
    Log::Warning("audio: no audio device, sounds are silent (" + why + ")");
}

}  // namespace

bool AudioDevice::Init() {
    DeviceState& s = DeviceStateInstance();
    if (s.open) return true;
    // SDL counts subsystem starts, so a retry after a failed open must not start it twice:
    // Shutdown() quits it once.
    if (!s.subsystem) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            ReportSilence(SDL_GetError());
            return false;
        }
        s.subsystem = true;
    }
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        Log::Warning(std::string("audio: OGG support not available: ") + Mix_GetError());
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkFrames) != 0) {
        // The subsystem stays up: quitting it here waits for SDL's device hot-plug thread
        // (up to a tenth of a second with ALSA), which would stall every start without a sound
        // card. Shutdown() quits it.
        ReportSilence(Mix_GetError());
        Mix_Quit();
        return false;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // Keeps what the mixer reports, which may differ from the request. Stereo 16-bit output gives
    // 2 * (16 / 8) = 4 bytes per frame.
    Mix_QuerySpec(&frequency, &format, &channels);
    s.frequency = frequency;
    s.channels = channels;
    s.frameBytes = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    s.open = true;
    Mix_AllocateChannels(s.channelCount);
    ChannelRepeat::Install();
    Log::Info("audio: " + std::to_string(frequency) + " Hz, " + std::to_string(channels) + " channels, driver " +
              (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?"));
    return true;
}

void AudioDevice::Shutdown() {
    DeviceState& s = DeviceStateInstance();
    if (s.open) {
        // Order matters: halting runs the channel-finished callback, which would restart a
        // repeating chunk, so the limits drop to 0 first. Chunks are given up once no channel
        // plays them and before the mixer closes.
        ChannelRepeat::BlockAll();
        Mix_HaltChannel(-1);
        ChannelRepeat::Uninstall();
        AudioClip::ReleaseAllChunks();
        Mix_CloseAudio();
        Mix_Quit();
        s.open = false;
    }
    if (s.subsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.subsystem = false;
    }
    s.silenceReported = false;   // a later start reports its own silence
}

bool AudioDevice::IsOpen() { return DeviceStateInstance().open; }

void AudioDevice::SetPaused(bool paused) {
    if (!DeviceStateInstance().open) return;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

int AudioDevice::AcquireChannel() {
    DeviceState& s = DeviceStateInstance();
    // With 5 and 2 free this returns 2 and keeps 5; with none free and six ever made it returns 6
    // and the count becomes 7.
    if (!s.freeChannels.empty()) {
        // Lowest first, so channel numbers stay compact.
        auto lowest = std::min_element(s.freeChannels.begin(), s.freeChannels.end());
        const int channel = *lowest;
        s.freeChannels.erase(lowest);
        return channel;
    }
    const int channel = s.channelCount++;
    if (s.open) Mix_AllocateChannels(s.channelCount);
    return channel;
}

void AudioDevice::ReleaseChannel(int channel) {
    DeviceState& s = DeviceStateInstance();
    if (channel < 0 || channel >= s.channelCount) return;
    // A second release is ignored: listing a channel twice would hand it to two sources.
    if (std::find(s.freeChannels.begin(), s.freeChannels.end(), channel) != s.freeChannels.end()) return;
    ChannelRepeat::SetLimit(channel, 0);   // nothing restarts on a channel nobody owns
    if (s.open) Mix_HaltChannel(channel);
    s.freeChannels.push_back(channel);
}

int AudioDevice::ChannelCount() { return DeviceStateInstance().channelCount; }
// 0 before the first successful Init(); Shutdown() leaves the last device's values in place.
int AudioDevice::OutputFrequency() { return DeviceStateInstance().frequency; }
int AudioDevice::OutputChannels() { return DeviceStateInstance().channels; }
int AudioDevice::OutputFrameBytes() { return DeviceStateInstance().frameBytes; }

}  // namespace Platform
