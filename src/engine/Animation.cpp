/*
 * Builds nodes that change over time, and draws subtrees into off-screen images. Frame animations
 * look up numbered frames and are driven by actions. Skeletons copy movements and build bones from
 * a process-wide cache of parsed XML, and emitters read their settings from a property list. Both
 * of these schedule their own advance() on construction; it moves their clock, sends events or
 * renews particles, and may take the node out of the scene.
 */
#include "engine/Animation.h"

#include "engine/Director.h"
#include "engine/Random.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "platform/Log.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <unordered_map>
#include <unordered_set>

namespace engine {

// --- frame animations ---------------------------------------------------------------------------
std::shared_ptr<Animation> makeFrameAnimation(const std::string& prefix, int first, int count, double totalSeconds) {
    auto a = std::make_shared<Animation>();
    // The result is never null: a count of zero or less gives an animation without frames, so
    // callers have to test frames before taking the first one.
    if (count <= 0) return a;
    // Twelve frames over 0.6 seconds get 0.05 each. The return above keeps count from being zero
    // here.
    a->delayPerFrame = totalSeconds > 0 ? totalSeconds / count : 0;
    auto& cache = SpriteFrameCache::instance();
    // The index is padded to at least three digits, not cut to them: 7 gives 007 and 1000 stays
    // 1000.
    for (int i = first; i < first + count; ++i)
        a->frames.push_back(cache.getOrPlaceholder(fmt::format("{}{:03d}.png", prefix, i)));
    return a;
}

std::shared_ptr<FrameAnimation> FrameAnimation::create(const std::string& prefix, int first, int count,
                                                       double totalSeconds, Mode mode) {
    auto n = std::make_shared<FrameAnimation>();
    n->m_anim = makeFrameAnimation(prefix, first, count, totalSeconds);
    if (!n->m_anim->frames.empty()) n->setSpriteFrame(n->m_anim->frames.front());
    auto animate = Animate::create(n->m_anim);
    // Played once, the sequence ends with RemoveSelf, so the effect leaves the scene without its
    // creator having to track it.
    if (mode == Mode::Forever)
        n->runAction(RepeatForever::create(animate));
    else
        n->runAction(Sequence::create(animate, RemoveSelf::create()));
    return n;
}

// --- skeletons ----------------------------------------------------------------------------------
namespace {

// x and y are offsets from the armature's centre; SkeletonNode::create turns them into positions
// measured from the corner.
struct BoneData {
    std::string name, frame;
    float x = 0, y = 0, rotation = 0, scale = 1;
    int z = 0;
};

struct ArmatureData {
    Size size;
    std::vector<BoneData> bones;
    std::vector<SkeletonNode::Movement> movements;
};

using SkeletonFile = std::map<std::string, ArmatureData>;

// A null entry means that the file was tried and could not be read.
std::unordered_map<std::string, std::unique_ptr<SkeletonFile>>& skeletonCache() {
    static std::unordered_map<std::string, std::unique_ptr<SkeletonFile>> cache;
    return cache;
}

// Returns null if the file could not be read. The cache owns the result, so the pointer holds
// until forgetFiles(); later insertions leave it valid because each file sits behind its own
// unique_ptr.
const SkeletonFile* loadSkeleton(const std::string& file) {
    auto& cache = skeletonCache();
    auto it = cache.find(file);
    if (it != cache.end()) return it->second.get();
    std::unique_ptr<SkeletonFile> data;
    pugi::xml_document doc;
    const std::string path = TextureCache::instance().fullPath(file);
    if (doc.load_file(path.c_str())) {
        data = std::make_unique<SkeletonFile>();
        for (auto arm : doc.child("skeleton").children("armature")) {
            ArmatureData a;
            a.size = {arm.attribute("width").as_float(), arm.attribute("height").as_float()};
            for (auto b : arm.children("bone"))
                a.bones.push_back({b.attribute("name").as_string(), b.attribute("frame").as_string(),
                                   b.attribute("x").as_float(), b.attribute("y").as_float(),
                                   b.attribute("rotation").as_float(), b.attribute("scale").as_float(1),
                                   b.attribute("z").as_int()});
            // A negative duration becomes 0, which advance() treats as finished at its first step,
            // even for a movement marked as looping.
            for (auto m : arm.children("movement"))
                a.movements.push_back({m.attribute("name").as_string(), std::max(0.0, m.attribute("duration").as_double()),
                                       m.attribute("loop").as_bool()});
            (*data)[arm.attribute("name").as_string()] = std::move(a);
        }
    } else {
        platform::Log::writef("engine: skeleton file not readable: {}", file);
    }
    // Taken before the move below empties data. A failed read is stored as null too, so the file
    // is neither opened nor logged again until the cache is cleared.
    auto* p = data.get();
    cache[file] = std::move(data);
    return p;
}

}  // namespace

// Nodes already built are unaffected: they hold their own movements and sprites and no pointer
// into the cache.
void SkeletonNode::forgetFiles() { skeletonCache().clear(); }

SkeletonNode::SkeletonNode() {
    setAnchorPoint({0.5f, 0.5f});
    scheduleUpdate([this](double dt) { advance(dt); });
}

std::shared_ptr<SkeletonNode> SkeletonNode::create(const std::string& file, const std::string& armature) {
    auto n = std::make_shared<SkeletonNode>();
    n->setName(armature);
    const SkeletonFile* data = loadSkeleton(file);
    auto it = data ? data->find(armature) : SkeletonFile::const_iterator{};
    if (!data || it == data->end()) {
        // loadSkeleton has already logged an unreadable file, so only a missing armature is told
        // here.
        if (data) platform::Log::writef("engine: skeleton {} has no armature {}", file, armature);
        return n;
    }
    const ArmatureData& a = it->second;
    n->setContentSize(a.size);
    n->m_movements = a.movements;
    for (auto& b : a.bones) {
        auto s = Sprite::create("#" + b.frame);
        s->setName(b.name);
        // Moves the origin from the centre to the corner: in an armature 200 wide and 80 high, a
        // bone at (10, -5) lands at (110, 35).
        s->setPosition(b.x + a.size.width / 2, b.y + a.size.height / 2);
        s->setRotation(b.rotation);
        s->setScale(b.scale);
        n->addChild(s, b.z);
    }
    return n;
}

bool SkeletonNode::hasMovement(const std::string& name) const {
    return std::any_of(m_movements.begin(), m_movements.end(), [&](const Movement& m) { return m.name == name; });
}

// Starts again from zero even if the same movement is already running, and lifts a pause.
void SkeletonNode::play(const std::string& movement, int loop) {
    auto it = std::find_if(m_movements.begin(), m_movements.end(), [&](const Movement& m) { return m.name == movement; });
    if (it == m_movements.end()) {
        // Screens replay their movement every frame: the fault is told once per run.
        static std::unordered_set<std::string> told;
        // The newline keeps the two names apart: without it, node ab with movement c and node a
        // with movement bc would share one key.
        if (told.insert(name() + '\n' + movement).second)
            platform::Log::writef("engine: skeleton {} has no movement {}", name(), movement);
        m_duration = 0;
        m_loop = false;
    } else {
        m_duration = it->duration;
        m_loop = loop < 0 ? it->loop : loop > 0;
    }
    m_current = movement;
    m_time = 0;
    m_playing = true;
    m_paused = false;
    // Sent last, when the state is complete, so a handler can call stop() or play() from here
    // without its change being overwritten.
    emit(Event::Start, movement);
}

// Ends the movement without a Complete event; a pause stays in force until resume() or play().
void SkeletonNode::stop() {
    m_playing = false;
    m_time = 0;
}

void SkeletonNode::advance(double dt) {
    if (!m_playing || m_paused) return;
    m_time += dt * m_speed;
    // The tolerance lets a sum of frame times that falls just under the duration count as
    // finished, instead of waiting one more frame.
    if (m_time + 1e-9 < m_duration) return;
    // The overshoot is carried into the next round: with a duration of 1.5, a time of 1.7 becomes
    // 0.2. A step across several rounds still sends a single LoopComplete: 3.7 becomes 0.7.
    if (m_loop && m_duration > 0) {
        // Rounding may leave the time a hair short of the duration: never count a round twice.
        m_time = std::fmod(std::max(0.0, m_time - m_duration), m_duration);
        if (m_time + 1e-9 >= m_duration) m_time = 0;
        emit(Event::LoopComplete, m_current);
        return;
    }
    m_playing = false;
    m_time = m_duration;
    // Removal may drop the last outside reference, and this object is still needed for emit().
    auto keep = weak_from_this().lock();
    // Copied because a handler that calls play() overwrites m_current while the name is still in
    // use.
    const std::string name = m_current;
    if (m_removeOnComplete) removeFromParent(true);
    emit(Event::Complete, name);
}

void SkeletonNode::emit(Event e, const std::string& name) {
    // Calls a copy, so a handler can replace itself through onEvent() without destroying the
    // function that is running.
    if (auto h = m_handler) h(*this, e, name);
}

// --- particles ----------------------------------------------------------------------------------
ParticleNode::ParticleNode() {
    scheduleUpdate([this](double dt) { advance(dt); });
}

std::shared_ptr<ParticleNode> ParticleNode::create(const std::string& plistFile) {
    auto n = std::make_shared<ParticleNode>();
    pugi::xml_document doc;
    const std::string path = TextureCache::instance().fullPath(plistFile);
    std::map<std::string, std::string> v;
    if (doc.load_file(path.c_str())) {
        auto dict = doc.child("plist").child("dict");
        // A property list pairs each key with the element right after it, so the value is the
        // key's next sibling. If a key occurs twice, the later value wins.
        for (auto k = dict.child("key"); k; k = k.next_sibling("key"))
            v[k.text().as_string()] = k.next_sibling().text().as_string();
    } else {
        if (SpriteFrameCache::firstReportOfMissing(plistFile))
            platform::Log::writef("engine: particle file not readable: {}", plistFile);
        // A missing effect adds nothing to the scene (not a stream of default particles).
        n->m_missing = true;
    }
    // An absent, empty or unparsable value gives the default. stof reads a leading number and
    // ignores the rest, so 12px counts as 12.
    auto f = [&](const char* key, float def) {
        auto it = v.find(key);
        if (it == v.end() || it->second.empty()) return def;
        try {
            return std::stof(it->second);
        } catch (...) {
            return def;
        }
    };
    // Colours are fractions in the file and bytes in memory: 0.5 gives 127.5, rounded to 128.
    // Clamping comes before the narrowing cast, which would otherwise wrap.
    auto byte = [&](const char* key, float def) {
        return static_cast<uint8_t>(std::clamp(std::lround(f(key, def) * 255), 0L, 255L));
    };
    n->m_max = static_cast<size_t>(std::clamp(f("maxParticles", 50), 1.0f, 10000.0f));
    n->m_duration = f("duration", -1);
    // Must stay above zero because advance() divides by it to get the emission rate.
    n->m_life = std::max(0.01f, f("particleLifespan", 1));
    n->m_lifeVar = f("particleLifespanVariance", 0);
    n->m_speed = f("speed", 100);
    n->m_speedVar = f("speedVariance", 0);
    n->m_angle = f("angle", 90);
    n->m_angleVar = f("angleVariance", 0);
    n->m_startSize = f("startParticleSize", 16);
    // A negative size, which is also what a missing key yields in the test, means that particles
    // keep their start size.
    n->m_endSize = f("finishParticleSize", -1) < 0 ? n->m_startSize : f("finishParticleSize", 16);
    n->m_gravity = {f("gravityx", 0), f("gravityy", 0)};
    n->m_posVar = {f("sourcePositionVariancex", 0), f("sourcePositionVariancey", 0)};
    n->m_startColor = {byte("startColorRed", 1), byte("startColorGreen", 1), byte("startColorBlue", 1),
                       byte("startColorAlpha", 1)};
    n->m_endColor = {byte("finishColorRed", 1), byte("finishColorGreen", 1), byte("finishColorBlue", 1),
                     byte("finishColorAlpha", 0)};
    if (auto it = v.find("textureFileName"); it != v.end() && !it->second.empty()) {
        // The image is looked up beside the property list: fx/fire.plist naming spark.png loads
        // fx/spark.png.
        auto slash = plistFile.find_last_of('/');
        const std::string dir = slash == std::string::npos ? "" : plistFile.substr(0, slash + 1);
        n->m_texture = TextureCache::instance().addImage(dir + it->second);
    }
    n->m_particles.reserve(n->m_max);
    return n;
}

// The counterpart of emitOne(), which stores positions in the space chosen here, so the two
// switches have to agree. Changing the type does not convert particles already alive.
AffineTransform ParticleNode::particleWorldTransform() {
    switch (m_type) {
        case ParticlePositionType::Free: return AffineTransform::identity();
        case ParticlePositionType::Relative: return parent() ? parent()->nodeToWorldTransform() : AffineTransform{};
        case ParticlePositionType::Grouped: return nodeToWorldTransform();
    }
    return {};
}

void ParticleNode::emitOne() {
    Particle p;
    Vec2 origin;
    switch (m_type) {
        case ParticlePositionType::Free: origin = convertToWorldSpace(anchorPointInPoints()); break;
        case ParticlePositionType::Relative: origin = position(); break;
        case ParticlePositionType::Grouped: origin = anchorPointInPoints(); break;
    }
    p.pos = {origin.x + static_cast<float>(Random::real(-1, 1)) * m_posVar.x,
             origin.y + static_cast<float>(Random::real(-1, 1)) * m_posVar.y};
    // Degrees count from the positive x axis: 90 at speed 100 gives a velocity of about (0, 100).
    const double angle = (m_angle + m_angleVar * Random::real(-1, 1)) * std::numbers::pi / 180;
    const double speed = m_speed + m_speedVar * Random::real(-1, 1);
    p.velocity = {static_cast<float>(std::cos(angle) * speed), static_cast<float>(std::sin(angle) * speed)};
    // The variance can push the life to zero or below; the floor keeps the division by life in
    // advance() valid.
    p.life = std::max(0.01f, m_life + m_lifeVar * static_cast<float>(Random::real(-1, 1)));
    p.startSize = p.size = m_startSize;
    p.endSize = m_endSize;
    p.startColor = p.color = m_startColor;
    p.endColor = m_endColor;
    m_particles.push_back(p);
}

// Live particles are stepped before new ones are added, so a new particle keeps age 0 and its
// starting place until the next call.
void ParticleNode::advance(double dt) {
    if (m_missing) return;
    const float fdt = static_cast<float>(dt);
    for (size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.age += fdt;
        if (p.age >= p.life) {
            // The last particle takes the dead one's place, which avoids shifting the rest but
            // does not keep their order. i stays put so that the particle moved in is stepped too.
            p = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        p.velocity = p.velocity + m_gravity * fdt;
        p.pos = p.pos + p.velocity * fdt;
        const float t = p.age / p.life;
        p.size = p.startSize + (p.endSize - p.startSize) * t;
        // b - a is an int, so a fading channel gives a negative difference instead of wrapping:
        // 255 to 0 at t 0.25 gives 191.
        auto mix = [t](uint8_t a, uint8_t b) { return static_cast<uint8_t>(std::lround(a + (b - a) * t)); };
        p.color = {mix(p.startColor.r, p.endColor.r), mix(p.startColor.g, p.endColor.g),
                   mix(p.startColor.b, p.endColor.b), mix(p.startColor.a, p.endColor.a)};
        ++i;
    }
    if (m_active) {
        m_elapsed += dt;
        // A full set is emitted within one mean lifetime: 50 particles living 2 seconds make 25 a
        // second. A step of 0.03 seconds adds 0.75, and the fraction waits in m_emitCarry until it
        // reaches a whole particle.
        const double rate = static_cast<double>(m_max) / m_life;
        m_emitCarry += dt * rate;
        while (m_emitCarry >= 1 && m_particles.size() < m_max) {
            emitOne();
            m_emitCarry -= 1;
        }
        // Drops the backlog, which would otherwise come out in a burst once places free up.
        if (m_particles.size() >= m_max) m_emitCarry = 0;
        if (m_duration >= 0 && m_elapsed >= m_duration) m_active = false;
    }
    // After emission ends, removal waits until the last particle has died.
    if (!m_active && m_particles.empty() && m_autoRemove) {
        auto keep = weak_from_this().lock();
        removeFromParent(true);
    }
}

// --- render textures ----------------------------------------------------------------------------
namespace {
uint64_t g_targets = 0;
}

std::shared_ptr<RenderTexture> RenderTexture::create(float width, float height) {
    auto t = std::make_shared<Texture>();
    // The running number gives each target a texture key of its own within the process.
    t->key = fmt::format("rendertexture:{}", ++g_targets);
    t->size = {std::max(0.0f, width), std::max(0.0f, height)};
    auto rt = std::make_shared<RenderTexture>();
    rt->setTexture(t);
    return rt;
}

void RenderTexture::render(Node& subtree, Color4B clear) {
    Director::instance().renderToTexture(texture(), subtree, clear);
}

std::shared_ptr<Sprite> RenderTexture::snapshot(Node& subtree) {
    Size s = subtree.cascadeBoundingBox().size;
    if (s.width <= 0 || s.height <= 0) s = Director::instance().visibleSize();
    auto rt = create(s.width, s.height);
    rt->render(subtree);
    // The render node is local and goes away on return; only its texture is passed on. The picture
    // does not follow later changes to the subtree.
    return Sprite::createWithTexture(rt->texture());
}

}  // namespace engine
