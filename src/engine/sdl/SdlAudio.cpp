#include "engine/sdl/SdlAudio.h"

#include "engine/Audio.h"

#include <algorithm>
#include <memory>
#include <string>

namespace engine {

namespace {

class AudioOnFirstUse final : public Audio {
public:
    void playMusic(const std::string& file, bool loop) override { real().playMusic(file, loop); }
    // Stops and queries must not go through real(), which would open the device just to silence
    // it.
    void stopMusic() override {
        if (m_real) m_real->stopMusic();
    }
    bool isMusicPlaying() const override { return m_real && m_real->isMusicPlaying(); }
    std::string currentMusic() const override { return m_real ? m_real->currentMusic() : std::string(); }
    int playEffect(const std::string& file, bool loop) override { return real().playEffect(file, loop); }
    void stopEffect(int id) override {
        if (m_real) m_real->stopEffect(id);
    }
    void stopAllEffects() override {
        if (m_real) m_real->stopAllEffects();
    }
    void preloadEffect(const std::string& file) override { real().preloadEffect(file); }
    void preloadMusic(const std::string& file) override { real().preloadMusic(file); }
    void setMusicVolume(float v) override {
        if (m_real)
            m_real->setMusicVolume(v);
        else
            m_musicVolume = clamp(v);
    }
    float musicVolume() const override { return m_real ? m_real->musicVolume() : m_musicVolume; }
    void setEffectsVolume(float v) override {
        if (m_real)
            m_real->setEffectsVolume(v);
        else
            m_effectsVolume = clamp(v);
    }
    float effectsVolume() const override { return m_real ? m_real->effectsVolume() : m_effectsVolume; }

private:
    static float clamp(float v) { return v >= 0.0f ? std::min(v, 1.0f) : 0.0f; }  // NaN gives 0

    // Runs its setup once; a fallback is kept, so the device is not tried again. The remembered
    // volumes are handed over before the caller plays anything, and from then on the player's own
    // values count.
    Audio& real() {
        if (!m_real) {
            m_real = makeMixerAudio();  // says so, once, when there is no device
            if (!m_real) m_real = std::make_unique<HeadlessAudio>();
            m_real->setMusicVolume(m_musicVolume);
            m_real->setEffectsVolume(m_effectsVolume);
        }
        return *m_real;
    }

    std::unique_ptr<Audio> m_real;
    float m_musicVolume = 1.0f, m_effectsVolume = 1.0f;
};

}  // namespace

bool installDesktopAudio() {
    auto mixer = makeMixerAudio();  // says so, once, when there is no device
    // On failure the audio set earlier stays in place.
    if (!mixer) return false;
    setAudio(std::move(mixer));
    return true;
}

void installDesktopAudioOnFirstUse() { setAudio(std::make_unique<AudioOnFirstUse>()); }

}  // namespace engine
