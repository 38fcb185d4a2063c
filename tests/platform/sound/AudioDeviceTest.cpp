// The audio output when the device does not open: the app goes silent at once, without taking
// SDL's audio down in between (that waits for SDL's hot-plug thread and stalled every start on
// machines without a sound card), and a later Shutdown leaves nothing running.
#include "platform/sound/AudioDevice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using Platform::AudioDevice;

TEST(AudioDevice, AFailedOpenKeepsSdlAudioUntilShutdown) {
    AudioDevice::Shutdown();
    // SDL's disk driver starts fine and then fails to open a file in a folder that is not there.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/nonexistent-folder-for-fernlark/out.raw", 1);
    EXPECT_FALSE(AudioDevice::Init());
    EXPECT_FALSE(AudioDevice::IsOpen());
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_FALSE(AudioDevice::Init());   // tried again on the same driver, still silent
    AudioDevice::Shutdown();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);

    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("SDL_DISKAUDIOFILE");
    EXPECT_TRUE(AudioDevice::Init());
    AudioDevice::Shutdown();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

}  // namespace
