#pragma once
// A sound clip (WAV or OGG Vorbis), loaded from a file or from the app's resources. Clips are
// shared by every source that plays them, so they live in shared_ptr; resource clips are loaded
// once and cached by resource path. A clip's name is its file name without the extension.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct Mix_Chunk;

namespace Platform {

class AudioClip {
public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // nullptr (and a warning naming the file) when the file is missing or no WAV/OGG sound.
    static std::shared_ptr<AudioClip> LoadFile(const std::string& path);
    // A clip of the app's resources ("sounds/pop"), loaded once and shared. nullptr (logged once
    // per path) when there is no such resource or it is no sound.
    static std::shared_ptr<AudioClip> LoadResource(std::string_view resourcePath);
    // Every clip directly in a resource folder ("sounds"), sorted by name; unusable files are
    // logged and left out.
    static std::vector<std::shared_ptr<AudioClip>> LoadAllResources(std::string_view folder);
    static void ClearCache();

    const std::string& Name() const { return m_name; }
    // Resource path ("sounds/pop"), or empty for a clip loaded from a file.
    const std::string& ResourcePath() const { return m_resourcePath; }
    const std::string& FilePath() const { return m_filePath; }
    float Length() const { return m_length; }   // seconds
    int Frequency() const { return m_frequency; }
    int Channels() const { return m_channels; }

    // The mixer's copy of the samples, loaded when the device is open; nullptr while silent.
    Mix_Chunk* Chunk();
    // Frees the mixer data of every clip (the device is closing).
    static void ReleaseAllChunks();

private:
    AudioClip() = default;
    static std::shared_ptr<AudioClip> Load(const std::string& path, std::string* error);
    void ReleaseChunk();

    std::string m_name;
    std::string m_resourcePath;
    std::string m_filePath;
    float m_length = 0.0f;
    int m_frequency = 0;
    int m_channels = 0;
    Mix_Chunk* m_chunk = nullptr;
    bool m_chunkFailed = false;   // reported once; not retried until the device reopens
};

}  // namespace Platform
