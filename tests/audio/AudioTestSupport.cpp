/*
 * Gives the audio tests a real resource folder and a ready-made audio system. SetUp writes short
 * WAV clips and an index.json that maps resource names to files, then starts resources and the
 * audio device. Build creates the system with its pool and optional music player, and Frame drives
 * whatever m_system points to, so one of the two must be set first. m_index is the source of the
 * index file: whoever changes it rewrites the file and initialises resources again.
 */
#include "AudioTestSupport.h"

#include "platform/media/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/sound/AudioClip.h"
#include "platform/sound/AudioDevice.h"
#include "platform/sound/AudioSource.h"

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace AudioTest {

namespace {

// Writes the low byte first, as WAV requires, whatever the byte order of the host: 22050 (0x5622)
// in 4 bytes becomes 22 56 00 00.
void Put(std::ofstream& f, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xff));
}

// A quiet 440 Hz tone, 16-bit mono at 22050 Hz.
void WriteWav(const std::filesystem::path& path, double seconds) {
    const int rate = 22050;
    const auto n = static_cast<std::uint32_t>(seconds * rate);
    std::ofstream f(path, std::ios::binary);
    f.write("RIFF", 4);
    // The RIFF size leaves out the first 8 bytes of the file: 36 bytes of remaining header plus 2
    // per sample. A 0.1 s clip has 2205 samples, so 4446.
    Put(f, 36 + n * 2, 4);
    f.write("WAVEfmt ", 8);
    // The format chunk: 16 bytes long, format 1 (PCM), 1 channel, sample rate, bytes per second, 2
    // bytes per frame, 16 bits per sample.
    Put(f, 16, 4);
    Put(f, 1, 2);
    Put(f, 1, 2);
    Put(f, rate, 4);
    Put(f, rate * 2, 4);
    Put(f, 2, 2);
    Put(f, 16, 2);
    f.write("data", 4);
    Put(f, n * 2, 4);
    // Samples pass through int16_t first, since converting a negative double straight to an
    // unsigned type is undefined; -1 ends up as 0xffff.
    for (std::uint32_t i = 0; i < n; ++i)
        Put(f, static_cast<std::uint16_t>(static_cast<std::int16_t>(3000.0 * std::sin(i * 2.0 * 3.14159265 * 440.0 / rate))), 2);
}

}  // namespace

void AudioFixture::SetUp() {
    Platform::Log::SetConsoleLevel(Platform::LogLevel::Error);
    m_temp.emplace("fern_audio");
    m_dir = m_temp->Path();
    std::filesystem::create_directories(m_dir / "sounds");
    std::filesystem::create_directories(m_dir / "music");
    std::filesystem::create_directories(m_dir / "empty");
    const std::pair<const char*, double> clips[] = {{"sounds/beep", 0.1},          {"sounds/tone", 0.25},
                                                    {"sounds/long", 2.0},          {"sounds/bg_kids_menu", 0.5},
                                                    {"sounds/bg_kids_gameplay", 0.5}, {"music/song_a", 0.3},
                                                    {"music/song_b", 0.4},        {"music/long_song", 2.0}};
    m_index.clear();
    for (const auto& [resource, seconds] : clips) {
        WriteWav(m_dir / (std::string(resource) + ".wav"), seconds);
        m_index[resource] = std::string(resource) + ".wav";
    }
    WriteIndex();
    ASSERT_TRUE(Platform::Resources::Init(m_dir.string()));
    // The clip cache and the scene manager are shared by the whole process, so what an earlier
    // test left in them is dropped.
    Platform::AudioClip::ClearCache();
    Platform::AudioDevice::Init();
    Platform::SceneManager::Instance().Reset();
}

void AudioFixture::WriteIndex() {
    std::string index = "{\"format\":1,\"files\":{";
    bool first = true;
    for (const auto& [resource, file] : m_index) {
        // The comma goes in front of every entry but the first. Names are written unescaped, so
        // they must not contain quotes or backslashes.
        index += std::string(first ? "" : ",") + "\"" + resource + "\":\"" + file + "\"";
        first = false;
    }
    index += "}}";
    std::ofstream(m_dir / "index.json") << index;
}

void AudioFixture::AddAsset(const std::string& resource, const std::string& file, const std::string& text) {
    std::filesystem::create_directories((m_dir / file).parent_path());
    std::ofstream(m_dir / file) << text;
    m_index[resource] = file;
    WriteIndex();
    // A failing ASSERT leaves only this helper; the calling test carries on with the failure
    // recorded.
    ASSERT_TRUE(Platform::Resources::Init(m_dir.string()));
}

void AudioFixture::TearDown() {
    // Scene objects go first, then the cached clips, and the folder that held their files last.
    Platform::SceneManager::Instance().Reset();
    Platform::AudioClip::ClearCache();
    m_temp.reset();
}

void AudioFixture::Build(int poolSize, bool withBgm, const std::string& sfxFolder) {
    using namespace Tamsel::Audio;
    m_systemObject = Platform::SceneObject::Create("AudioSystem");
    m_system = m_systemObject->AddComponent<AudioSystem>();
    Platform::SceneObject* sfxObject = Platform::SceneObject::Create("Sfx", m_systemObject);
    m_sfx = sfxObject->AddComponent<SfxManager>();
    m_sfx->SetPath(sfxFolder);
    m_pool.clear();
    for (int i = 0; i < poolSize; ++i) {
        Platform::SceneObject* p = Platform::SceneObject::Create("Player" + std::to_string(i), sfxObject);
        p->AddComponent<Platform::AudioSource>();
        m_pool.push_back(p->AddComponent<CSound>());
    }
    m_sfx->SetSources(m_pool);
    if (withBgm) {
        Platform::SceneObject* bgmObject = Platform::SceneObject::Create("Bgm", m_systemObject);
        m_bgm = bgmObject->AddComponent<BgmManager>();
        m_bgm->SetPath("music");
        Platform::SceneObject* p = Platform::SceneObject::Create("MusicPlayer", bgmObject);
        p->AddComponent<Platform::AudioSource>();
        m_bgm->SetSourceSound(p->AddComponent<CSound>());
        m_bgm->SetBgms({BgmLevelsData{{BgmLevelData("song_a", 1, false, 0.0f), BgmLevelData("song_b", 1, false, 0.0f)}},
                        BgmLevelsData{{BgmLevelData("song_b", -1, true, 0.0f)}}, BgmLevelsData{},
                        BgmLevelsData{{BgmLevelData("long_song", -1, false, 0.0f)}}});
    }
    // Called last, so that the managers are initialised with their folders, players and playlists
    // already set.
    m_system->InitSystem();
}

void AudioFixture::Frame(float dt) {
    Platform::SceneManager::Instance().Update(dt);
    m_system->UpdateSystem(dt);
    Platform::SceneManager::Instance().EndOfFrame();
}

int AudioFixture::BusyPlayers() const {
    int n = 0;
    // A pool player's object is active while it is in use and inactive while it is free.
    for (const auto* p : m_pool) n += p->GetSceneObject().ActiveSelf() ? 1 : 0;
    return n;
}

int AudioFixture::CountStarts(Tamsel::Audio::CSound& player, int frames) {
    const Platform::AudioSource& source = player.Source();
    int starts = 0;
    bool wasPlaying = source.IsPlaying();
    float lastTime = source.Time();
    for (int i = 0; i < frames; ++i) {
        Frame();
        const bool playing = source.IsPlaying();
        // A start is a change from silent to playing, or a time that runs backwards while playing,
        // which catches a restart within one frame: 0.28 followed by 0.02 counts. A clip already
        // running at the call does not.
        if (playing && (!wasPlaying || source.Time() < lastTime)) ++starts;
        wasPlaying = playing;
        lastTime = source.Time();
    }
    return starts;
}

}  // namespace AudioTest
