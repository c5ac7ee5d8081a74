#pragma once
// Music (looped, one at a time) and sound effects. Headless, every call is recorded.

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Audio {
public:
    virtual ~Audio() = default;
    virtual void playMusic(const std::string& file, bool loop = true) = 0;  // the same file already playing is not restarted
    virtual void stopMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual std::string currentMusic() const = 0;
    virtual int playEffect(const std::string& file, bool loop = false) = 0;  // an id
    virtual void stopEffect(int id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void preloadEffect(const std::string& file) = 0;
    // Opens a music file ahead of its first play; music streams from its file, never decoded whole.
    virtual void preloadMusic(const std::string& file) = 0;
    virtual void setMusicVolume(float v) = 0;
    virtual float musicVolume() const = 0;
    virtual void setEffectsVolume(float v) = 0;
    virtual float effectsVolume() const = 0;
};

class HeadlessAudio : public Audio {
public:
    struct Call {
        std::string op, file;
        bool operator==(const Call&) const = default;
    };

    void playMusic(const std::string& file, bool loop = true) override;
    void stopMusic() override;
    bool isMusicPlaying() const override;
    std::string currentMusic() const override;
    int playEffect(const std::string& file, bool loop = false) override;
    void stopEffect(int id) override;
    void stopAllEffects() override;
    void preloadEffect(const std::string& file) override;
    void preloadMusic(const std::string& file) override;
    void setMusicVolume(float v) override;
    float musicVolume() const override;
    void setEffectsVolume(float v) override;
    float effectsVolume() const override;

    const std::vector<Call>& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }
    bool isMusicLooping() const { return m_musicLoop; }
    int musicStarts() const { return m_musicStarts; }  // plays that really (re)started the music
    // Looped effects started and not stopped; one-shot effects count as finished at once.
    std::vector<int> loopingEffects() const;

private:
    void record(std::string op, std::string file) { m_calls.push_back({std::move(op), std::move(file)}); }

    std::vector<Call> m_calls;
    std::string m_music;
    bool m_musicLoop = false;
    float m_musicVolume = 1.0f, m_effectsVolume = 1.0f;
    int m_musicStarts = 0;
    int m_nextEffect = 1;
    std::vector<std::pair<int, std::string>> m_looping;  // id, file
};

Audio& audio();                           // HeadlessAudio unless a backend installed another
void setAudio(std::unique_ptr<Audio> a);  // null puts a fresh HeadlessAudio back

// The SDL2_mixer backend for a real run; null when no audio device can be opened (the caller
// then keeps the headless one).
std::unique_ptr<Audio> makeMixerAudio();

}  // namespace engine
