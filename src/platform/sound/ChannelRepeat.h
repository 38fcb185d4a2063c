#pragma once
// Restarts a finished chunk on its mixer channel from the audio thread, so that a clip repeated
// back to back has no silence between its repetitions.
//
// SDL_mixer tells the finished channel to a callback that runs while the mixer holds the audio
// lock, in the middle of filling the output buffer; a chunk started again from that callback is
// mixed on in the same buffer, sample for sample after the end of the previous repetition. (The
// callback may also run on the main thread, inside Mix_HaltChannel and friends, again under the
// lock.) The main thread never asks the audio thread to do anything else: each channel carries a
// limit and a count of restarts, packed into one atomic word, and the callback restarts the chunk
// only while the count is below the limit. Changing the limit returns the count at that very
// instant, so the main thread always knows whether a restart happened before or after its change.
//
// Channels from kMaxChannels on get no restarts (their sources repeat from app logic as before).
// Main thread, except the callback.
#include <cstdint>

struct Mix_Chunk;

namespace Platform {

class ChannelRepeat {
public:
    // A generous bound on sources that repeat seamlessly at once; channels are numbered compactly.
    static constexpr int kMaxChannels = 256;
    static constexpr std::uint32_t kForever = UINT32_MAX;

    // Installs the channel-finished callback (the device has just opened) or removes it.
    static void Install();
    static void Uninstall();
    // Forbids every further restart (before halting all channels).
    static void BlockAll();
    // Forbids restarts of `chunk` on every channel (before it is freed).
    static void Forget(const Mix_Chunk* chunk);

    static bool Supports(int channel) { return channel >= 0 && channel < kMaxChannels; }

    // Plays `chunk` on `channel` from its beginning once, and lets the audio thread start it again
    // up to `limit` times. Restarts of what the channel played before are forbidden first. The
    // count starts at 0. Returns Mix_PlayChannel's result.
    static int Start(int channel, Mix_Chunk* chunk, std::uint32_t limit);
    // Sets how many restarts in all (counted from Start) the audio thread may make; returns the
    // number it had made when the new limit took effect.
    static std::uint32_t SetLimit(int channel, std::uint32_t limit);
    // Restarts made on the audio thread since Start.
    static std::uint32_t Restarts(int channel);
};

}  // namespace Platform
