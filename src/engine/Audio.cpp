/*
 * Plays music and effects through SDL2_mixer, or merely records the calls when no such player is
 * installed. Callers reach the current player through audio(), which falls back to the recording
 * one until setAudio() installs another. The mixer player starts SDL's audio subsystem in open(),
 * but gets the mixer and opens the device in ready(), which play and preload calls go through
 * first. Loaded sounds stay cached until the player is destroyed.
 */
#include "engine/Audio.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <set>

#include <fmt/format.h>

#include "engine/SdlLibraries.h"
#include "engine/TextureCache.h"
#include "platform/Log.h"
#include "platform/StderrCapture.h"

namespace engine {

namespace {

float clampVolume(float v) { return v >= 0.0f ? std::min(v, 1.0f) : 0.0f; }  // NaN gives 0

// Once per run, however many times a device is looked for.
void noSoundDevice() {
    static bool told = false;
    if (!told) platform::Log::write("Audio: no sound device; running without sound");
    told = true;
}

std::unique_ptr<Audio>& current() {
    static std::unique_ptr<Audio> a;
    return a;
}

}  // namespace

// ---- headless: records every call --------------------------------------------------------------

void HeadlessAudio::playMusic(const std::string& file, bool loop) {
    // Recorded before the check, so a repeated request shows in the record while m_musicStarts
    // counts real starts only.
    record("playMusic", file);
    if (file == m_music) return;  // already playing: not restarted
    m_music = file;
    m_musicLoop = loop;
    ++m_musicStarts;
}

void HeadlessAudio::stopMusic() {
    // Recorded first, while the name of the stopped track is still there.
    record("stopMusic", m_music);
    m_music.clear();
    m_musicLoop = false;
}

bool HeadlessAudio::isMusicPlaying() const { return !m_music.empty(); }
std::string HeadlessAudio::currentMusic() const { return m_music; }

int HeadlessAudio::playEffect(const std::string& file, bool loop) {
    record(loop ? "playEffectLooped" : "playEffect", file);
    // One-shot effects get an id too but are not tracked, so stopping one is recorded with an
    // empty name.
    int id = m_nextEffect++;
    if (loop) m_looping.emplace_back(id, file);
    return id;
}

void HeadlessAudio::stopEffect(int id) {
    auto it = std::find_if(m_looping.begin(), m_looping.end(), [id](auto& e) { return e.first == id; });
    record("stopEffect", it == m_looping.end() ? std::string() : it->second);
    if (it != m_looping.end()) m_looping.erase(it);
}

void HeadlessAudio::stopAllEffects() {
    record("stopAllEffects", "");
    m_looping.clear();
}

void HeadlessAudio::preloadEffect(const std::string& file) { record("preloadEffect", file); }
void HeadlessAudio::preloadMusic(const std::string& file) { record("preloadMusic", file); }

void HeadlessAudio::setMusicVolume(float v) {
    m_musicVolume = clampVolume(v);
    // Records the value after clamping: a request for 1.5 is recorded as 1.
    record("setMusicVolume", fmt::format("{}", m_musicVolume));
}
float HeadlessAudio::musicVolume() const { return m_musicVolume; }

void HeadlessAudio::setEffectsVolume(float v) {
    m_effectsVolume = clampVolume(v);
    record("setEffectsVolume", fmt::format("{}", m_effectsVolume));
}
float HeadlessAudio::effectsVolume() const { return m_effectsVolume; }

std::vector<int> HeadlessAudio::loopingEffects() const {
    std::vector<int> ids;
    for (auto& e : m_looping) ids.push_back(e.first);
    return ids;
}

// ---- SDL2_mixer ------------------------------------------------------------------------------

namespace {

class MixerAudio final : public Audio {
public:
    MixerAudio() = default;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    // The sound system's driver: the device and the mixer library behind it (with its dozens of
    // codec libraries) are opened when the first sound is loaded or played, not at start.
    bool open() {
        platform::StderrCapture chatter;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            chatter.take();
            noSoundDevice();
            return false;
        }
        // Tells the destructor to give the subsystem back, even if the mixer was never needed.
        m_sdl = true;
        return true;
    }
    // False (said once) when the mixer cannot be had: the client then runs on silently.
    bool ready() {
        // The device is tried once: after a success or a failure, later calls return the same
        // answer without another attempt.
        if (m_open || m_failed) return m_open;
        m_mix = SdlLibraries::mixer();
        // Set ahead of the attempt so that both early returns leave it standing; success clears it
        // further down.
        m_failed = true;
        if (!m_mix) return false;
        // Without a device the driver's library prints a line for every name it tries; one line
        // of ours says what they amount to.
        platform::StderrCapture chatter;
        m_mix->Init(MIX_INIT_MP3 | MIX_INIT_OGG);
        if (m_mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
            chatter.take();
            noSoundDevice();
            return false;
        }
        chatter.passOn();
        m_failed = false;
        m_open = true;
        // The channels have to exist before Volume(-1) below can set them. While all 32 are busy,
        // a further effect is not started and playEffect() returns 0.
        m_mix->AllocateChannels(32);
        // Volumes may have been set before the device was open, when the setters could only store
        // them. A volume of 0.5 becomes 64 of the mixer's 128.
        m_mix->VolumeMusic(static_cast<int>(m_musicVolume * MIX_MAX_VOLUME));
        m_mix->Volume(-1, static_cast<int>(m_effectsVolume * MIX_MAX_VOLUME));
        return true;
    }

    ~MixerAudio() override {
        // The order matters: playback stops before the sounds are freed, and the sounds are freed
        // while the mixer is still open.
        if (m_open) {
            m_mix->HaltChannel(-1);
            m_mix->HaltMusic();
            for (auto& [file, music] : m_musics) m_mix->FreeMusic(music);
            for (auto& [file, chunk] : m_chunks) m_mix->FreeChunk(chunk);
            m_mix->CloseAudio();
        }
        if (m_sdl) {
            if (m_mix) m_mix->Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }

    void playMusic(const std::string& file, bool loop) override {
        if (!ready()) return;
        // While the same track plays, the call changes nothing, not even its looping. A track that
        // has ended by itself starts again.
        if (file == m_musicFile && m_mix->PlayingMusic()) return;
        m_mix->HaltMusic();
        // Forgotten before loading, so a failed load leaves no current track instead of the old
        // one's name.
        m_music = nullptr;
        m_musicFile.clear();
        m_music = loadMusic(file);
        if (!m_music) return;
        m_musicFile = file;
        m_mix->VolumeMusic(static_cast<int>(m_musicVolume * MIX_MAX_VOLUME));
        // For music the number counts plays, so 1 plays once; for effects it counts repeats, so
        // playEffect() passes 0 for once.
        m_mix->PlayMusic(m_music, loop ? -1 : 1);
    }

    // m_musicFile keeps its value, but currentMusic() and playMusic() also ask the mixer whether
    // music is playing, so the same track can be started again.
    void stopMusic() override {
        if (m_open) m_mix->HaltMusic();
    }
    bool isMusicPlaying() const override { return m_open && m_music && m_mix->PlayingMusic(); }
    std::string currentMusic() const override { return isMusicPlaying() ? m_musicFile : std::string(); }

    // Returns 0 when nothing was started; ids begin at 1.
    int playEffect(const std::string& file, bool loop) override {
        if (!ready()) return 0;
        Mix_Chunk* chunk = load(file);
        if (!chunk) return 0;
        int channel = m_mix->PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) return 0;
        m_mix->Volume(channel, static_cast<int>(m_effectsVolume * MIX_MAX_VOLUME));
        int id = m_nextEffect++;
        // Channels are reused; an id only stops the effect it started.
        for (auto it = m_effects.begin(); it != m_effects.end();)
            it = it->second.first == channel ? m_effects.erase(it) : std::next(it);
        // If effect 3 ended on channel 5 and effect 9 now gets that channel, 3 has left the map
        // and stopEffect(3) does not touch 9. Ended effects stay listed until their channel is
        // reused or they are stopped.
        m_effects[id] = {channel, chunk};
        return id;
    }

    void stopEffect(int id) override {
        auto it = m_effects.find(id);
        if (it == m_effects.end()) return;
        auto [channel, chunk] = it->second;
        // The effect may have ended by itself, so the channel is halted only if it still plays the
        // same chunk. m_mix is set here because entries are added only after a successful start.
        if (m_mix->Playing(channel) && m_mix->GetChunk(channel) == chunk) m_mix->HaltChannel(channel);
        m_effects.erase(it);
    }

    void stopAllEffects() override {
        // Channel -1 means all effect channels; music is not among them and plays on.
        if (m_open) m_mix->HaltChannel(-1);
        m_effects.clear();
    }

    // Opens the device if need be, so that delay falls here and not at the first playEffect().
    void preloadEffect(const std::string& file) override {
        if (ready()) load(file);
    }
    void preloadMusic(const std::string& file) override {
        if (ready()) loadMusic(file);
    }

    void setMusicVolume(float v) override {
        m_musicVolume = clampVolume(v);
        if (m_open) m_mix->VolumeMusic(static_cast<int>(m_musicVolume * MIX_MAX_VOLUME));
    }
    float musicVolume() const override { return m_musicVolume; }

    void setEffectsVolume(float v) override {
        m_effectsVolume = clampVolume(v);
        // Also changes effects already sounding. Before the device is open the value is only
        // stored, and ready() applies it.
        if (m_open) m_mix->Volume(-1, static_cast<int>(m_effectsVolume * MIX_MAX_VOLUME));
    }
    float effectsVolume() const override { return m_effectsVolume; }

private:
    // Call only after ready() has returned true. Chunks are cached under the name as given, not
    // the resolved path. A failure is not cached, so the next call tries the file again, though
    // reportOnce() logs it a single time.
    Mix_Chunk* load(const std::string& file) {
        if (auto it = m_chunks.find(file); it != m_chunks.end()) return it->second;
        std::string full = TextureCache::instance().fullPath(file);
        Mix_Chunk* chunk = m_mix->LoadWAV(full.c_str());
        if (!chunk) {
            reportOnce(full);
            return nullptr;
        }
        m_chunks.emplace(file, chunk);
        return chunk;
    }

    // A music handle reads its file as it plays; each track is opened once and kept.
    Mix_Music* loadMusic(const std::string& file) {
        if (auto it = m_musics.find(file); it != m_musics.end()) return it->second;
        std::string full = TextureCache::instance().fullPath(file);
        Mix_Music* music = m_mix->LoadMUS(full.c_str());
        if (!music) {
            reportOnce(full);
            return nullptr;
        }
        m_musics.emplace(file, music);
        return music;
    }

    void reportOnce(const std::string& full) {
        if (m_reported.insert(full).second)
            platform::Log::writef("Audio: cannot load '{}': {}", full, SDL_GetError());
    }

    const SdlLibraries::Mixer* m_mix = nullptr;  // set once the device is there
    bool m_sdl = false, m_open = false, m_failed = false;
    // Borrowed from m_musics, which holds the handles the destructor frees; it must not be freed
    // separately.
    Mix_Music* m_music = nullptr;
    std::string m_musicFile;
    std::map<std::string, Mix_Music*> m_musics;
    std::map<std::string, Mix_Chunk*> m_chunks;
    std::map<int, std::pair<int, Mix_Chunk*>> m_effects;  // id -> channel, chunk
    std::set<std::string> m_reported;
    float m_musicVolume = 1.0f, m_effectsVolume = 1.0f;
    int m_nextEffect = 1;
};

}  // namespace

// Null means that SDL's audio could not start, and setAudio() turns null into the headless player.
// A player returned here can still stay silent, since the device is opened later.
std::unique_ptr<Audio> makeMixerAudio() {
    auto a = std::make_unique<MixerAudio>();
    if (!a->open()) return nullptr;
    return a;
}

Audio& audio() {
    auto& a = current();
    if (!a) a = std::make_unique<HeadlessAudio>();
    return *a;
}

// The previous player is destroyed here, so a reference obtained from audio() must not be kept
// across this call.
void setAudio(std::unique_ptr<Audio> a) { current() = a ? std::move(a) : std::make_unique<HeadlessAudio>(); }

}  // namespace engine
