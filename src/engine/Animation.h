#pragma once
// Animated nodes: FrameAnimation (a sprite stepping through numbered frames), SkeletonNode
// (named movements of our own small skeleton format), ParticleNode (a simple emitter) and
// RenderTexture (a snapshot of a subtree).

#include "engine/Action.h"
#include "engine/Sprite.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Frames prefix + three-digit index + ".png" (battle_fire1_001.png ...), first to
// first + count - 1, each shown totalSeconds / count. Missing frames show placeholders.
std::shared_ptr<Animation> makeFrameAnimation(const std::string& prefix, int first, int count, double totalSeconds);

class FrameAnimation : public Sprite {
public:
    enum class Mode { OnceThenRemove, Forever };
    // Starts at once on the first frame.
    static std::shared_ptr<FrameAnimation> create(const std::string& prefix, int first, int count,
                                                  double totalSeconds, Mode mode);
    const std::shared_ptr<Animation>& animation() const { return m_anim; }

private:
    std::shared_ptr<Animation> m_anim;
};

// Skeleton files (XML):
//   <skeleton>
//     <armature name="ship" width="200" height="80">
//       <bone name="hull" frame="ship_hull.png" x="0" y="0" rotation="0" scale="1" z="0"/>
//       <movement name="normal" duration="1.5" loop="true"/>
//     </armature>
//   </skeleton>
// Bones are sprites of atlas frames placed around the armature's origin; a movement is a named
// span of time (seconds at speed 1) that plays once or loops.
class SkeletonNode : public Node {
public:
    enum class Event { Start, Complete, LoopComplete };
    using Handler = std::function<void(SkeletonNode&, Event, const std::string& movement)>;

    struct Movement {
        std::string name;
        double duration = 0;
        bool loop = false;
    };

    SkeletonNode();
    // Reads the armature from the skeleton file (path through the texture cache's resolver).
    // A missing file or armature gives an empty skeleton (logged) whose movements end at once.
    static std::shared_ptr<SkeletonNode> create(const std::string& file, const std::string& armature);
    // A skeleton file is read once per process; this forgets every file read, so the next create
    // reads it again (a file replaced on disk).
    static void forgetFiles();
    NodeKind kind() const override { return NodeKind::Skeleton; }

    // Plays a movement from its start; loop: 1 loops, 0 once, -1 as the file says. An unknown
    // movement completes on the next frame, so nothing waits for it forever.
    void play(const std::string& movement, int loop = -1);
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }
    void stop();
    bool isPlaying() const { return m_playing && !m_paused; }
    bool isPaused() const { return m_paused; }
    const std::string& currentMovement() const { return m_current; }
    double movementTime() const { return m_time; }
    void setSpeedScale(float s) { m_speed = s < 0 ? 0 : s; }
    float speedScale() const { return m_speed; }
    // Mirrors the skeleton left to right.
    void setMirror(bool on) { m_mirror = on; setMirrorX(on); }
    bool isMirrored() const { return m_mirror; }
    // When set, the node removes itself (with clean-up) when a non-looping movement completes,
    // before the handler hears of it.
    void setRemoveOnComplete(bool on) { m_removeOnComplete = on; }
    void onEvent(Handler h) { m_handler = std::move(h); }
    const std::vector<Movement>& movements() const { return m_movements; }
    bool hasMovement(const std::string& name) const;

    // Advances the movement (called every frame by its per-frame update).
    void advance(double dt);

private:
    void emit(Event e, const std::string& name);

    std::vector<Movement> m_movements;
    std::string m_current;
    double m_duration = 0;
    double m_time = 0;
    bool m_loop = false;
    bool m_playing = false, m_paused = false, m_mirror = false, m_removeOnComplete = false;
    float m_speed = 1;
    Handler m_handler;
};

enum class ParticlePositionType {
    Free,      // particles stay where they were emitted in the world
    Relative,  // particles stay in the space of the emitter's parent
    Grouped,   // particles move with the emitter
};

// A simple emitter read from a particle property list (".plist": maxParticles, duration,
// particleLifespan(Variance), speed(Variance), angle(Variance), start/finishParticleSize,
// startColor*/finishColor*, gravityx/y, sourcePositionVariancex/y, textureFileName). A missing
// file gives a small default effect (logged).
class ParticleNode : public Node {
public:
    struct Particle {
        Vec2 pos;  // in the space of the position type
        Vec2 velocity;
        float size = 0, startSize = 0, endSize = 0;
        float age = 0, life = 1;
        Color4B color, startColor, endColor;
    };

    ParticleNode();
    // A file that cannot be read gives an emitter that emits nothing.
    static std::shared_ptr<ParticleNode> create(const std::string& plistFile);
    NodeKind kind() const override { return NodeKind::Particles; }

    void setPositionType(ParticlePositionType t) { m_type = t; }
    ParticlePositionType positionType() const { return m_type; }
    const std::vector<Particle>& particles() const { return m_particles; }
    // Maps particle positions to world space.
    AffineTransform particleWorldTransform();
    const TexturePtr& texture() const { return m_texture; }
    void stopSystem() { m_active = false; }
    bool isActive() const { return m_active; }
    void setAutoRemoveOnFinish(bool on) { m_autoRemove = on; }
    size_t maxParticles() const { return m_max; }

    void advance(double dt);

private:
    void emitOne();

    std::vector<Particle> m_particles;
    ParticlePositionType m_type = ParticlePositionType::Relative;
    TexturePtr m_texture;
    size_t m_max = 50;
    double m_duration = -1, m_elapsed = 0, m_emitCarry = 0;
    float m_life = 1, m_lifeVar = 0, m_speed = 100, m_speedVar = 0, m_angle = 90, m_angleVar = 0;
    float m_startSize = 16, m_endSize = 16;
    Vec2 m_gravity, m_posVar;
    Color4B m_startColor{255, 255, 255, 255}, m_endColor{255, 255, 255, 0};
    bool m_active = true, m_autoRemove = false;
    bool m_missing = false;  // its file could not be read: it emits nothing
};

// An off-screen image: render() draws a subtree into it through the backend; the node shows it
// like a sprite. Headless it keeps only its size.
class RenderTexture : public Sprite {
public:
    static std::shared_ptr<RenderTexture> create(float width, float height);
    NodeKind kind() const override { return NodeKind::RenderTexture; }
    // Draws the subtree, placed by its own transform relative to the texture's bottom-left.
    void render(Node& subtree, Color4B clear = {0, 0, 0, 0});
    // A new sprite showing a snapshot of the subtree as it draws now, of the size of its
    // cascade box (the visible size when that is empty).
    static std::shared_ptr<Sprite> snapshot(Node& subtree);
};

}  // namespace engine
