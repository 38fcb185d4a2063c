/*
 * Loads sounds in two stages: the file's header gives length, rate and channels at once, while the
 * mixer's decoded copy exists only when the audio device is open. Load does the first and tries
 * the second; Chunk makes up for it later if the device was closed. Resource clips go through a
 * cache by path, and a set of live clips lets ReleaseAllChunks reach cached and uncached ones
 * alike. This shared state has no lock, so calls must not overlap between threads.
 */
#include "platform/sound/AudioClip.h"

#include "platform/media/Resources.h"
#include "platform/os/Files.h"
#include "platform/os/Log.h"
#include "platform/sound/AudioDevice.h"
#include "platform/sound/AudioFileInfo.h"
#include "platform/sound/ChannelRepeat.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

namespace Platform {

namespace {

struct ClipState {
    // Declared first so that it outlives the cache: cached clips leave it when they are freed.
    std::set<AudioClip*> live;                                             // clips that may hold mixer data
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> cache;  // by resource path
    std::set<std::string, std::less<>> reported;                           // unusable paths, logged once
};

ClipState& ClipStateInstance() {
    static ClipState state;
    return state;
}

std::string StemOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto dot = name.find_last_of('.');
    // A dot at the very start does not count as an extension: "sounds/pop.wav" gives "pop",
    // "a.b.ogg" gives "a.b", and ".wav" stays whole.
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

bool IsSoundFile(const std::string& file) {
    const auto dot = file.find_last_of('.');
    if (dot == std::string::npos) return false;
    std::string ext = file.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == "wav" || ext == "ogg";
}

}  // namespace

AudioClip::~AudioClip() {
    ReleaseChunk();
    // Without this, ReleaseAllChunks would later call into a freed clip.
    ClipStateInstance().live.erase(this);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path, std::string* error) {
    auto bytes = Files::ReadAllBytes(path, error);
    if (!bytes) return nullptr;
    const auto info = AudioFileInfo::Read(*bytes, error);
    if (!info) return nullptr;
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->m_filePath = path;
    clip->m_name = StemOf(path);
    clip->m_frequency = info->sampleRate;
    clip->m_channels = info->channels;
    clip->m_length = static_cast<float>(info->seconds);
    ClipStateInstance().live.insert(clip.get());
    // A failed decode does not fail the load: the clip is still returned, with the length from its
    // header.
    clip->Chunk();   // decode now when the device is open, not on the first play
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& path) {
    std::string error;
    auto clip = Load(path, &error);
    if (!clip) Log::Warning("sound not loaded: " + path + ": " + error);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadResource(std::string_view resourcePath) {
    ClipState& s = ClipStateInstance();
    if (auto it = s.cache.find(resourcePath); it != s.cache.end()) return it->second;
    const std::string file = Resources::FilePath(resourcePath);
    std::string error;
    std::shared_ptr<AudioClip> clip;
    if (file.empty())
        error = "no such resource";
    else if (!IsSoundFile(file))
        error = "not a WAV or OGG file: " + file;
    else
        clip = Load(file, &error);
    if (!clip) {
        // insert reports true only for a path not yet in the set, which limits the warning to one.
        // The failure itself is not cached, so the next call tries the file again.
        if (s.reported.insert(std::string(resourcePath)).second)
            Log::Warning("sound not loaded: " + std::string(resourcePath) + ": " + error);
        return nullptr;
    }
    clip->m_resourcePath = std::string(resourcePath);
    clip->m_name = Resources::NameOf(resourcePath);
    // The cache holds a strong reference, so the clip stays loaded after its last user lets go,
    // until ClearCache.
    s.cache.emplace(clip->m_resourcePath, clip);
    return clip;
}

std::vector<std::shared_ptr<AudioClip>> AudioClip::LoadAllResources(std::string_view folder) {
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (const std::string& path : Resources::List(folder))
        if (auto clip = LoadResource(path)) clips.push_back(std::move(clip));
    std::stable_sort(clips.begin(), clips.end(), [](const auto& a, const auto& b) { return a->Name() < b->Name(); });
    return clips;
}

void AudioClip::ClearCache() {
    ClipState& s = ClipStateInstance();
    // Clips still held elsewhere survive this, but loading their path again then creates a second,
    // separate clip.
    s.cache.clear();
    s.reported.clear();
}

Mix_Chunk* AudioClip::Chunk() {
    // A closed device is not recorded as a failure, so a later call can still decode. A real
    // failure is remembered and not tried again until ReleaseChunk resets it.
    if (m_chunk || m_chunkFailed || !AudioDevice::IsOpen()) return m_chunk;
    m_chunk = Mix_LoadWAV(m_filePath.c_str());
    if (!m_chunk) {
        m_chunkFailed = true;
        Log::Warning("sound cannot be played: " + m_filePath + ": " + Mix_GetError());
        return nullptr;
    }
    // The decoded length is exact; the file header's is an estimate for silent playback.
    const int frameBytes = AudioDevice::OutputFrameBytes();
    // alen counts bytes in the device's output format: 176400 bytes at 4 bytes a frame are 44100
    // frames, which at 44100 Hz last 1 second.
    if (frameBytes > 0 && AudioDevice::OutputFrequency() > 0)
        m_length = static_cast<float>(static_cast<double>(m_chunk->alen / static_cast<Uint32>(frameBytes)) /
                                      AudioDevice::OutputFrequency());
    return m_chunk;
}

void AudioClip::ReleaseChunk() {
    if (m_chunk) {
        // ChannelRepeat has to drop the chunk while the pointer is still valid, hence before the
        // free.
        ChannelRepeat::Forget(m_chunk);
        Mix_FreeChunk(m_chunk);
    }
    m_chunk = nullptr;
    m_chunkFailed = false;
}

void AudioClip::ReleaseAllChunks() {
    // ReleaseChunk leaves the live set unchanged, so the loop may call it while iterating. The
    // clips stay usable and decode again through Chunk.
    for (AudioClip* clip : ClipStateInstance().live) clip->ReleaseChunk();
}

}  // namespace Platform
