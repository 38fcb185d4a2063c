#include "platform/sound/ChannelRepeat.h"

#include <SDL_mixer.h>

#include <array>
#include <atomic>

namespace Platform {

namespace {

// One word per channel: the limit in the high half, the restarts made in the low half. Both
// threads change it only by compare-and-swap, so a restart and a new limit never cross.
struct Slot {
    std::atomic<std::uint64_t> word{0};
    std::atomic<Mix_Chunk*> chunk{nullptr};
};
static_assert(std::atomic<std::uint64_t>::is_always_lock_free, "the audio thread must never block on a channel word");

// Constant-initialised, so the audio thread may read it at any time.
std::array<Slot, ChannelRepeat::kMaxChannels> g_slots;

constexpr std::uint64_t Pack(std::uint32_t limit, std::uint32_t count) { return (std::uint64_t{limit} << 32) | count; }
constexpr std::uint32_t LimitOf(std::uint64_t word) { return static_cast<std::uint32_t>(word >> 32); }
constexpr std::uint32_t CountOf(std::uint64_t word) { return static_cast<std::uint32_t>(word); }

// Sets the limit, keeping the count; returns the word it replaced.
std::uint64_t ExchangeLimit(Slot& slot, std::uint32_t limit) {
    std::uint64_t word = slot.word.load();
    while (!slot.word.compare_exchange_weak(word, Pack(limit, CountOf(word)))) {
    }
    return word;
}

// Runs with the audio lock held: on the audio thread when a chunk plays to its end, or on the
// main thread inside a halt or a new play on the channel (those are never restarted, because the
// main thread lowers the limit first). SDL's mutexes are recursive, so Mix_PlayChannel may take
// the lock again here; the mixer then goes on mixing this channel in the same buffer from the
// start of the chunk.
void SDLCALL OnChannelFinished(int channel) {
    if (!ChannelRepeat::Supports(channel)) return;
    Slot& slot = g_slots[static_cast<std::size_t>(channel)];
    std::uint64_t word = slot.word.load();
    do {
        if (CountOf(word) >= LimitOf(word)) return;
    } while (!slot.word.compare_exchange_weak(word, word + 1));
    Mix_Chunk* chunk = slot.chunk.load();
    if (chunk && Mix_PlayChannel(channel, chunk, 0) >= 0) return;
    // Cannot happen for a channel the main thread started; if it does, stop trying (the source
    // then sees a silent channel and its next Play starts the clip afresh).
    ExchangeLimit(slot, 0);
}

}  // namespace

void ChannelRepeat::Install() { Mix_ChannelFinished(&OnChannelFinished); }

void ChannelRepeat::Uninstall() { Mix_ChannelFinished(nullptr); }

void ChannelRepeat::BlockAll() {
    for (Slot& slot : g_slots) ExchangeLimit(slot, 0);
}

void ChannelRepeat::Forget(const Mix_Chunk* chunk) {
    // A restart already under way finishes under the audio lock, which Mix_FreeChunk waits for
    // before it takes the chunk off every channel.
    for (Slot& slot : g_slots)
        if (slot.chunk.load() == chunk) ExchangeLimit(slot, 0);
}

int ChannelRepeat::Start(int channel, Mix_Chunk* chunk, std::uint32_t limit) {
    if (!Supports(channel)) return Mix_PlayChannel(channel, chunk, 0);
    Slot& slot = g_slots[static_cast<std::size_t>(channel)];
    // What played before ends inside Mix_PlayChannel (or just before it): no restart for it.
    slot.word.store(Pack(0, 0));
    slot.chunk.store(chunk);
    const int result = Mix_PlayChannel(channel, chunk, 0);
    if (result >= 0) slot.word.store(Pack(limit, 0));
    return result;
}

std::uint32_t ChannelRepeat::SetLimit(int channel, std::uint32_t limit) {
    if (!Supports(channel)) return 0;
    return CountOf(ExchangeLimit(g_slots[static_cast<std::size_t>(channel)], limit));
}

std::uint32_t ChannelRepeat::Restarts(int channel) {
    if (!Supports(channel)) return 0;
    return CountOf(g_slots[static_cast<std::size_t>(channel)].word.load());
}

}  // namespace Platform
