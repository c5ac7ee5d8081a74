/*
 * Draws the port model as nodes in one draggable container and turns taps into moves or attacks.
 * The constructor builds the background and calls updatePortList, which can be called again for
 * each new state: it reuses port nodes and labels, replaces what depends on the state, then goes
 * on to the player's marker, the blood glow and the boss timers. Touches and centring only shift
 * the container, within the limits of clamp. What differs between battles is read through
 * m_battle, whose live slot tells outside callers and delayed actions whether a scene exists.
 */
#include "campbattle/CampBattleScene.h"

#include "campbattle/CampBattlePortOptData.h"
#include "campbattle/CampBattleSystem.h"
#include "campbattle/CampBattleTables.h"
#include "campbattle/CampBattleUI.h"
#include "engine/Action.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/Touch.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/FileManager.h"
#include "frame/GuiManager.h"
#include "frame/LayoutLoader.h"
#include "frame/SpriteHelpers.h"
#include "frame/TimeText.h"
#include "player/PlayerOptData.h"

#include <algorithm>
#include <cmath>

namespace {

// The live slot of campBattle(): set by the constructor, emptied by clear or the destructor.
CampBattleScene* g_live = nullptr;

std::string path(const std::string& name) { return std::string(Config::RES_CAMPBATTLE_PATH) + name; }

// The shape goes into the picture names, so an oil port held by camp 2 uses campBattle_star_2; the
// size is the font size of its two labels.
struct Kind {
    const char* shape;
    float size;
};
Kind kindOf(int portType) {
    switch (portType) {
        case CampBattleSystem::PORT_CENTER: return {"baseCenter", 24};
        case CampBattleSystem::PORT_ARMY: return {"square", 18};
        case CampBattleSystem::PORT_OIL: return {"star", 24};
        default: return {"circle", 18};
    }
}

engine::Color3B rgb(CampBattleSystem::RGB c) {
    return {static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.b)};
}
// The names and counts stand over the port's pictures (its icon, the highlight, the boss).
constexpr int kIconZ = -10;
// Drawing order within a port node: glow -1001, halo and portrait back -1000, portrait -999, icon
// -10, highlight 100, boss 199, labels 200.
constexpr int kLabelZ = 200;
constexpr engine::Color3B kCount{255, 192, 0};
constexpr engine::Color3B kAtk{255, 39, 41};
constexpr engine::Color3B kMov{255, 222, 69};
constexpr engine::Color3B kBossTime{255, 235, 15};
// A boss stands beside its port, on the left: its name and timer clear of the port's marker above
// the icon, and within the window where the map opens on a narrow screen with the port near the
// right edge (Tempest Isle, 60 points from it at 960 points' width).
constexpr engine::Vec2 kBossAt{-75, 0};

std::shared_ptr<LayoutLoader::ShadowLabel> label(const std::string& text, float size, engine::Color3B color) {
    auto l = LayoutLoader::ShadowLabel::create(text, std::string(Config::RES_FONT_UI_PATH), size, {300, 35.7f},
                                 engine::TextAlign::Center, 3);
    l->setColor(color);
    return l;
}

// Takes the handle by reference so that the node leaves its parent and the slot empties together;
// an empty handle is fine.
void remove(engine::Node::Ptr& n) {
    if (n) n->removeFromParent();
    n.reset();
}

// Without its picture an image is drawn as a placeholder of the size the picture will have.
template <class S>
S sized(S sprite, float w, float h) {
    // A loaded picture keeps its own size. Callers place labels and markers by contentSize, so the
    // layout holds in both cases.
    if (sprite && sprite->isPlaceholder()) sprite->setContentSize({w, h});
    return sprite;
}

// The frames of an animation's atlas in the camp battle folder, released with the scene.
void loadAnimationAtlas(const std::string& name) {
    FileManager::addPlistImage(path(name + ".plist"), path(name) + std::string(Config::RES_FORMAT));
}

bool isCentre(const CampBattlePortOptData* p) {
    return p && p->baseData && p->baseData->portType == CampBattleSystem::PORT_CENTER;
}

}  // namespace

// Scenes keep a pointer to this table, so it is a static that outlives them. The core is given as
// a function and fetched anew at each use instead of being stored.
const CampBattleScene::Battle& CampBattleScene::campBattle() {
    static const Battle b{"campBattleScene", "campBattle_bg_map", {2100, 1860},
                          {path("campBattleScene"), path("campBattleSceneLite")},
                          &g_live, CampBattleSystem::battle, CampBattleUI::setOptPanelVisible, true, false, nullptr, nullptr};
    return b;
}

CampBattleScene::CampBattleScene() : CampBattleScene(campBattle()) {}

CampBattleScene::CampBattleScene(const Battle& battle) : m_battle(&battle) {
    *battle.live = this;
    // Balanced by removeResourceCache in clear, which names the same atlases.
    GuiManager::addResource(battle.atlases);
    m_container->setName(battle.name);
    const engine::Size v = engine::Director::instance().visibleSize();
    m_container->setContentSize(v);
    m_container->setTouchHandler([this](engine::Node&, const engine::Touch& t) {
        onTouch(t);
        return true;
    });
    // The chart bounds the drag and the centring: its picture reaches past the outermost ports (x
    // to 620 and y to 480 from its centre) so far that, at each corner the chart is dragged to, no
    // port's name stands across the screen's edge, at the window's 1136 points' width or at 960.
    const engine::Size bg = battle.backgroundSize;
    m_bg = sized(FileManager::loadImg(path(battle.background) + std::string(Config::RES_FORMAT)).sprite, bg.width, bg.height);
    m_bg->setName("bg");
    m_bg->setPosition(0, 0);
    m_container->addChild(m_bg);
    updatePortList();
    if (battle.centreAtOnce) {
        // Only raises the flag; the next update takes it and centres.
        battle.core().setNeedPosition(true);
    } else {
        // The action captures the address of the live slot, not this scene: if the scene is
        // cleared before the half second is over, the slot is null and nothing happens.
        m_container->runAction(engine::Sequence::create(engine::DelayTime::create(0.5),
                                                        engine::CallFunc::create([live = battle.live] {
                                                            if (*live) (*live)->moveToCurrentPosition();
                                                        })));
    }
}

CampBattleScene::~CampBattleScene() {
    // The comparison matters when a newer scene has already taken the slot; that one must stay
    // registered.
    if (*m_battle->live == this) *m_battle->live = nullptr;
}

CampBattleScene* CampBattleScene::instance() { return g_live; }

const CampBattleScene::PortNode* CampBattleScene::portNode(int portId) const {
    auto it = m_ports.find(portId);
    return it == m_ports.end() ? nullptr : &it->second;
}

void CampBattleScene::update() {
    // Runs ahead of the check below, so a centring request raised by the hook is served in the
    // same frame.
    if (m_battle->eachFrame) m_battle->eachFrame();
    CampBattleCore& core = m_battle->core();
    if (core.needPosition()) {
        core.setNeedPosition(false);
        moveToCurrentPosition();
    }
}

// Redraws every port from the model. It may run repeatedly on the same state: the node, the labels
// and an unchanged icon are kept, while the boss and the action marker are rebuilt each time.
void CampBattleScene::updatePortList() {
    CampBattleCore& core = m_battle->core();
    const bool scouting = core.getDetectTime() > 0;
    const int myCamp = core.playerCamp();
    // Static so that the reference below has a living object to bind to when the battle shows no
    // bosses.
    static const std::vector<CampBossData> noBosses;
    const std::vector<CampBossData>& bosses = m_battle->bosses ? core.getBossList() : noBosses;
    for (const auto& [id, record] : core.ports().ports()) {
        CampBattlePortOptData* rec = record.get();
        // Without a table row there is no position, name or type to draw, so the port gets no
        // node.
        if (!rec->baseData) continue;
        PortNode& pn = m_ports[id];
        if (!pn.node) {
            pn.node = engine::Node::create();
            pn.node->setName("port_" + std::to_string(id));
            m_container->addChild(pn.node);
        }
        pn.optData = rec;
        const int count = rec->serverData ? std::max(0, rec->serverData->playernum()) : 0;
        const Kind kind = kindOf(rec->baseData->portType);
        // Pictures and colours are chosen by camps 0 to 3; any other value is drawn as unheld.
        const int camp = rec->camp >= 0 && rec->camp <= 3 ? rec->camp : 0;
        const std::string url = path("campBattle_" + std::string(kind.shape) + "_" + std::to_string(camp)) +
                                std::string(Config::RES_FORMAT);
        // The URL holds both shape and camp, so the icon is loaded again only when one of them
        // changes.
        if (!pn.icon || pn.iconURL != url) {
            if (pn.icon) pn.icon->removeFromParent();
            const float side = rec->baseData->portType == CampBattleSystem::PORT_CENTER ? 110.f : 64.f;
            pn.icon = sized(FileManager::loadImg(url, 0.f, 0.f).sprite, side, side);
            pn.icon->setName("icon");
            pn.node->addChild(pn.icon, kIconZ);
            pn.iconURL = url;
        }
        const engine::Size is = pn.icon->contentSize();
        if (!pn.portName) {
            pn.portName = label(rec->baseData->name, kind.size, rgb(CampBattleSystem::campColor(camp)));
            pn.portName->setName("portName");
            // The name is centred on the icon's lower edge: y is -32 for an icon 64 high.
            pn.portName->setPosition(0, -is.height / 2);
            pn.node->addChild(pn.portName, kLabelZ);
        }
        pn.portName->setColor(rgb(CampBattleSystem::campColor(camp)));
        if (!pn.portNum) {
            pn.portNum = label(std::to_string(0), kind.size, kCount);
            pn.portNum->setName("portNum");
            // Below the name: with the name at -32 and a label 36 high, the count stands at -32 -
            // 18 - 5 = -55.
            pn.portNum->setPosition(0, pn.portName->position().y - pn.portName->contentSize().height / 2 - 5);
            pn.node->addChild(pn.portNum, kLabelZ);
        }
        pn.portNum->setString(std::to_string(count));
        // Scouting shows the count on every drawn port. Without it the player sees only the ports
        // of the own camp, and not the centre even then.
        pn.portNum->setVisible(scouting || (camp == myCamp && !isCentre(rec)));
        // The table's y runs opposite to the node's, hence the sign: a row with y 480 stands at
        // -480.
        pn.node->setPosition(rec->baseData->x(), -rec->baseData->y());
        // A port drawn for the first time has no preCamp and counts as changed, but the capture
        // effect below needs a known earlier holder. A port going from camp 2 to camp 3 plays it;
        // the first drawing of the map does not.
        const bool changed = !rec->preCamp || *rec->preCamp != rec->camp;
        if (rec->preCamp && *rec->preCamp != rec->camp) {
            loadAnimationAtlas("campBattle_capture");
            // Removes itself after one run, so no handle is kept in the PortNode.
            auto capture = engine::FrameAnimation::create("campBattle_capture_", 1, 15, 1.0,
                                                          engine::FrameAnimation::Mode::OnceThenRemove);
            capture->setName("capture");
            capture->setPosition(0, 50);
            pn.node->addChild(capture);
        }
        const CampBossData* boss = nullptr;
        // There is no break, so with several bosses on one port the last in the list is drawn.
        // Entries with an id of 0 or less count as no boss.
        for (const CampBossData& b : bosses)
            if (b.port() == id && b.id() > 0) boss = &b;
        remove(pn.boss);
        // The label is a child of the boss node just removed; a handle left here would let
        // updateBossLeftTime write to a timer off the screen.
        pn.bossTime.reset();
        if (boss) {
            auto node = engine::Node::create();
            node->setName("boss");
            node->setPosition(kBossAt);
            auto back = sized(FileManager::loadImg(path("campBattle_boss_" + std::to_string(boss->camp()) + ".png"), -5.f, 0.f)
                                  .sprite,
                              70.f, 70.f);
            back->setName("back");
            node->addChild(back);
            const CampBattleNPCRow* npc = CampBattleNPCDataLib::getDataById(boss->id());
            // A boss missing from the NPC table shows its id instead of a name. The name takes the
            // colour of the port's holder, while the picture above goes by the boss's own camp.
            auto name = label(npc ? npc->name : std::to_string(boss->id()), 18, rgb(CampBattleSystem::campColor(camp)));
            name->setName("name");
            name->setPosition(0, back->contentSize().height / 2);
            node->addChild(name);
            // Starts empty; updateBossLeftTime writes the text.
            auto time = label("", 22, kBossTime);
            time->setName("timeLeft");
            time->setPosition(0, name->position().y + 20);
            node->addChild(time);
            pn.node->addChild(node, kLabelZ - 1);
            pn.boss = node;
            pn.bossTime = time;
        }
        remove(pn.optTypeIcon);
        const auto action = rec->checkCanOpt();
        if (action && !isCentre(rec)) {
            // The highlight picture depends on the holder, so a new holder discards it. Otherwise
            // it is kept and its pulse runs on without a jump.
            if (changed) remove(pn.canOpt);
            auto marker = sized(FileManager::loadImg(path("campBattle_opt_mov") + std::string(Config::RES_FORMAT)).sprite, 36.f, 40.f);
            marker->setName("optTypeIcon");
            const bool atk = *action == CampBattleSystem::OPT_ATK;
            auto text = label(Config_LocaleText::lang(atk ? "ui_campBattle_opt_atk_name" : "ui_campBattle_opt_mov_name"),
                              18, atk ? kAtk : kMov);
            text->setName("txt");
            const engine::Size ms = marker->contentSize();
            text->setPosition(ms.width / 2, ms.height + 10);
            const engine::Vec2 at{pn.icon->position().x - 2, pn.icon->position().y + is.height / 2};
            marker->setPosition(at);
            // Rises 30 points once, then swings between 30 and 10 above its start: for an icon 64
            // high centred at 0, it starts at y 32 and moves between 62 and 42.
            marker->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::EaseIn::create(engine::MoveTo::create(0.5, {at.x, at.y + 30}), 0.2),
                engine::EaseOut::create(engine::MoveTo::create(0.5, {at.x, at.y + 10}), 0.2))));
            marker->addChild(text);
            pn.node->addChild(marker);
            pn.optTypeIcon = marker;
            if (!pn.canOpt) {
                auto high = FileManager::loadImg(path("campBattle_" + std::string(kind.shape) + "_high_" +
                                                      std::to_string(camp)) +
                                                 std::string(Config::RES_FORMAT),
                                                 0.f, 0.f)
                                .sprite;
                // The placeholder reaches 8 points past the icon on each side.
                sized(high, is.width + 16, is.height + 16);
                high->setName("canOpt");
                high->runAction(engine::RepeatForever::create(
                    engine::Sequence::create(engine::FadeIn::create(0.5), engine::FadeOut::create(0.5))));
                pn.node->addChild(high, 100);
                pn.canOpt = high;
            }
        } else {
            remove(pn.canOpt);
        }
        // Marks this holder as drawn, so another refresh on the same state does not play the
        // capture effect again.
        rec->preCamp = rec->camp;
    }
    // False comes only from a battle with a noPortNode hook whose current port has no node; the
    // glow and timers are then skipped.
    if (!drawMarker()) return;
    processBlood();
    updateBossLeftTime();
}

// Moves the halo and portrait to the current port. They are built once per port: while the port
// stays the same they are left alone, so the halo's animation is not restarted.
bool CampBattleScene::drawMarker() {
    const int current = m_battle->core().getCurrentPortId();
    if (m_markerPort != 0 && m_markerPort == current) return true;
    if (auto it = m_ports.find(m_markerPort); it != m_ports.end()) {
        PortNode& old = it->second;
        remove(old.headImgBack);
        remove(old.myPoint);
        remove(old.headImg);
        remove(old.headEffect);
    }
    m_markerPort = 0;
    auto it = m_ports.find(current);
    if (it == m_ports.end()) {
        if (m_battle->noPortNode) m_battle->noPortNode(current);
        // Without a hook a missing node is no obstacle: the answer is true and the refresh goes on
        // with no marker, m_markerPort staying 0.
        return !m_battle->noPortNode;
    }
    PortNode& pn = it->second;
    m_markerPort = current;
    const std::string halos = path("zhenyingguangquan");
    auto halo = GlobalSystem::addAnimationByBone(halos + std::string(Config::RES_FORMAT), halos + ".plist", halos + ".xml",
                                                 "zhenyingguangquan", true);
    halo->setName("myPoint");
    halo->play("normal");
    halo->setPosition(-2, 0);
    pn.node->addChild(halo, -1000);
    pn.myPoint = halo;
    const engine::Vec2 ip = pn.icon->position();
    float y = ip.y + pn.icon->contentSize().height;
    // The centre's icon is larger, so the portrait is lowered onto it: at a height of 110 it
    // stands at 70, against 64 for an ordinary icon 64 high.
    if (isCentre(pn.optData)) y -= 40;
    auto back = sized(FileManager::loadImg(path("campBattle_headImg_back.png"), ip.x, y).sprite, 64.f, 64.f);
    back->setName("headImgBack");
    pn.node->addChild(back, -1000);
    pn.headImgBack = back;
    auto head = GlobalSystem::getHeadSmallIcon(PlayerOptData::getCamp(), PlayerOptData::getHead());
    head->setName("headImg");
    head->setScale(0.6f);
    head->setPosition(ip.x - 1, y + 10);
    pn.node->addChild(head, -999);
    pn.headImg = head;
    return true;
}

void CampBattleScene::processBlood() {
    auto it = m_ports.find(m_markerPort);
    if (it == m_ports.end()) return;
    PortNode& pn = it->second;
    // Taken off before the count is checked, so that repeated calls do not stack glows and the
    // last one goes when the buff is used up.
    remove(pn.headEffect);
    if (m_battle->core().getBloodTimes() <= 0) return;
    loadAnimationAtlas("campBattle_bloodEffect");
    auto glow = engine::FrameAnimation::create("campBattle_bloodEffect_", 1, 14, 1.0, engine::FrameAnimation::Mode::Forever);
    glow->setName("headEffect");
    glow->setPosition(0, (pn.headImgBack ? pn.headImgBack->position().y : 0) + 25);
    pn.node->addChild(glow, -1001);
    pn.headEffect = glow;
}

// Keeps the screen's edges inside the background. A width of 2100 on a screen 1136 wide allows x
// from -482 to 482. Where the screen is larger than the background the limit is 0, which pins the
// container and keeps the lower bound from exceeding the upper one.
engine::Vec2 CampBattleScene::clamp(engine::Vec2 p) const {
    const engine::Size v = engine::Director::instance().visibleSize();
    const engine::Size b = m_bg ? m_bg->contentSize() : engine::Size{};
    const float mx = std::max(0.f, b.width / 2 - v.width / 2);
    const float my = std::max(0.f, b.height / 2 - v.height / 2);
    return {std::clamp(p.x, -mx, mx), std::clamp(p.y, -my, my)};
}

// Began records the start, Moved drags, and the remaining phases end the touch. An end counts as a
// tap only if no drag took place and the touch was not cancelled.
void CampBattleScene::onTouch(const engine::Touch& t) {
    switch (t.phase) {
        case engine::TouchPhase::Began:
            m_last = t.location;
            m_dragging = false;
            break;
        case engine::TouchPhase::Moved: {
            m_battle->setOptPanelVisible(false);
            const engine::Vec2 d{m_last.x - t.location.x, m_last.y - t.location.y};
            // Smaller moves leave m_last alone, so they add up: three steps of 2 points make 6 and
            // start the drag, while a finger's tremor leaves the touch a tap.
            if (std::abs(d.x) >= 5 || std::abs(d.y) >= 5) {
                m_dragging = true;
                const engine::Vec2 p = m_container->position();
                // d is the old location minus the new one, so subtracting it follows the finger:
                // from x 100 to 110, d.x is -10 and the container moves 10 to the right.
                m_container->setPosition(clamp({p.x - d.x, p.y - d.y}));
                m_last = t.location;
            }
            break;
        }
        default: {
            if (!m_dragging && !t.cancelled) {
                for (auto& [id, pn] : m_ports) {
                    if (!pn.optData || isCentre(pn.optData)) continue;
                    // World coordinates, because the touch is in them and the container may have
                    // been dragged.
                    const engine::Vec2 c = pn.node->convertToWorldSpace({0, 0});
                    const float dx = c.x - t.location.x, dy = c.y - t.location.y;
                    // Ports are tried in order of id and the first one within 50 points that can
                    // be acted on is taken, even if another is nearer. A port that fails a check
                    // does not block its neighbour.
                    if (std::sqrt(dx * dx + dy * dy) >= 50) continue;
                    CampBattleCore& core = m_battle->core();
                    if (!core.checkCanOpt(id)) continue;
                    const CampBattlePortOptData* p = pn.optData;
                    // The same test for an attack as in CampBattlePortOptData::checkCanOpt; the
                    // two must agree, or the marker would promise something other than what the
                    // tap does.
                    const bool atk = p->serverData && p->camp != 0 && p->camp != core.playerCamp();
                    core.moveAndAtkPort(p, atk ? CampBattleSystem::OPT_ATK : CampBattleSystem::OPT_MOV);
                    break;
                }
                m_battle->setOptPanelVisible(false);
            }
            m_dragging = false;
            break;
        }
    }
}

// Glides the container until the current port stands at the origin of its parent, or as near as
// clamp allows. Nothing happens without a node for the port or while the container has no parent.
void CampBattleScene::moveToCurrentPosition() {
    auto it = m_ports.find(m_battle->core().getCurrentPortId());
    if (it == m_ports.end() || !m_container->parent()) return;
    const engine::Vec2 port = it->second.node->convertToWorldSpace({0, 0});
    const engine::Vec2 origin = m_container->parent()->convertToWorldSpace({0, 0});
    // The distance still to go: a port 300 points right of the origin moves the container 300 to
    // the left. Less than 5 points on both axes is left as it is.
    const engine::Vec2 d{port.x - origin.x, port.y - origin.y};
    if (std::abs(d.x) < 5 && std::abs(d.y) < 5) return;
    // A touch already down when the glide starts will not end as a tap on a port sliding beneath
    // it; the next Began clears the flag.
    m_dragging = true;
    const engine::Vec2 p = m_container->position();
    m_container->runAction(engine::EaseIn::create(engine::MoveTo::create(0.5, clamp({p.x - d.x, p.y - d.y})), 0.2));
}

void CampBattleScene::updateBossLeftTime() {
    if (!m_battle->bosses) return;
    for (const CampBossData& b : m_battle->core().getBossList()) {
        if (b.id() <= 0) continue;
        auto it = m_ports.find(b.port());
        if (it == m_ports.end() || !it->second.bossTime) continue;
        // cd is a moment on the server's clock, not a duration: cd 1000 at server time 940 leaves
        // 60.
        const long long left = static_cast<long long>(b.cd()) - PlayerOptData::getOldServerTime();
        engine::Label& l = *it->second.bossTime;
        if (b.cd() > 0 && left > 0) {
            l.setString(GlobalSystem::formatDate(left, 1));
            l.setVisible(true);
        } else {
            // With no end set or the time past, the label is hidden but kept, so a later cd can
            // show it again.
            l.setVisible(false);
        }
    }
}

// Gives up the scene's own node references first and releases the atlases after the base class has
// cleared. The live slot is emptied here too, so instance() is null even while the object still
// exists.
void CampBattleScene::clear() {
    m_ports.clear();
    m_markerPort = 0;
    m_bg.reset();
    SceneSystem::ScreenObject::clear();
    GuiManager::removeResourceCache(m_battle->atlases);
    if (*m_battle->live == this) *m_battle->live = nullptr;
}

void CampBattleScene::load() {
    g_live = nullptr;
    // Registers how to build the scene and its UI; neither is created here.
    SceneSystem::setPair(
        SceneSystem::Pair::CampBattle, [] { return std::make_unique<CampBattleScene>(); },
        [] { return std::make_unique<CampBattleUI>(); });
}
