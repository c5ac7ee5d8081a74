/*
 * Drives the gift screen from the data reply to its closing. The constructor binds the buttons,
 * fills the labels and starts two timers that blink the background rings and stars. A tap on a
 * gift goes to give, which checks the price, sends the request, remembers the gift type and flies
 * an icon; the later reply reaches refresPanel, which shows the new rose count and the rewards and
 * may start an effect on the figure. Static and member functions share one State through st().
 */
#include "timedevents/ActivtyValentinesDayPanel.h"

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Touch.h"
#include "engine/Widgets.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Constants.h"
#include "frame/FileManager.h"
#include "frame/ModelManager.h"
#include "frame/SpriteHelpers.h"
#include "frame/Toasts.h"
#include "medals/MedalTables.h"
#include "parts/PartTables.h"
#include "platform/Clock.h"
#include "player/ItemDataLib.h"
#include "player/PlayerOptData.h"
#include "player/VirtualDataLib.h"
#include "ships/ShipViews.h"
#include "shipgrowth/PaperDataLib.h"
#include "shipgrowth/PaperTables.h"
#include "timedevents/ActivityValentinesDayXQPanel.h"
#include "timedevents/ValentineDataLib.h"
#include "timedevents/ValentineRequests.h"
#include "timedevents/YYActivitySystem.h"
#include "toolkit/QualitySystem.h"
#include "toolkit/RulesPopup.h"
#include "welfare/ActivitySystem.h"
#include "welfare/RewardCell.h"
#include "welfare/WelfareTables.h"

#include "common.pb.h"
#include "timedevents.pb.h"

#include <random>

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

constexpr engine::Color3B kRoseGreen{31, 224, 0};
const std::string kFolder = std::string(Config::UI_PATH) + "panel_activty_valentines_day/";

// The one State, created on first use. It outlives the panel, so a new panel must reset it before
// use.
ActivtyValentinesDayPanel::State& st() {
    static ActivtyValentinesDayPanel::State s;
    return s;
}

// A frame animation of the screen's folder ("prefix" + three digits + ".png").
std::shared_ptr<engine::Sprite> framesOf(const std::string& atlas, const std::string& prefix, int frames, double seconds,
                                         bool forever) {
    // The picture list and the texture share one base name and differ only in their ending. Frame
    // numbering starts at 1.
    const std::string base = kFolder + atlas;
    auto anim = GlobalSystem::addAnimationByPics(base + ".plist", base + std::string(Config::RES_FORMAT), "", prefix, 1,
                                                 frames, seconds);
    // Callers get null if either half failed to load, and then simply add no sprite.
    if (!anim.sprite || !anim.animation) return nullptr;
    // A looping sprite stays until its holder is cleared. A single run ends with RemoveSelf, so a
    // sparkle takes itself off the cell after its last frame.
    if (forever) anim.sprite->runAction(engine::RepeatForever::create(engine::Animate::create(anim.animation)));
    else anim.sprite->runAction(engine::Sequence::create(engine::Animate::create(anim.animation), engine::RemoveSelf::create()));
    return anim.sprite;
}

// A cubic Bezier move relative to the start point.
class BezierBy : public engine::FiniteTimeAction {
public:
    // Both control points and the end are offsets from where the target stands when the action
    // starts, not positions in the parent.
    BezierBy(double d, engine::Vec2 c1, engine::Vec2 c2, engine::Vec2 end) : FiniteTimeAction(d), m_c1(c1), m_c2(c2), m_end(end) {}
    void start(engine::Node* target) override {
        FiniteTimeAction::start(target);
        // The start point is read here and not in the constructor, because the node may be moved
        // between building the action and running it.
        m_from = target->position();
    }
    void update(double t) override {
        // The cubic Bezier weights for one axis, giving a at t = 0 and e at t = 1. For the heart's
        // path, with both control points (-50, 0) and the end (-200, 200), t = 0.5 gives x =
        // -18.75 - 18.75 - 25 = -62.5 and y = 25, so it drifts sideways first and climbs late.
        const auto b = [t](float a, float c1, float c2, float e) {
            const double u = 1 - t;
            return static_cast<float>(u * u * u * a + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * e);
        };
        m_target->setPosition(m_from.x + b(0, m_c1.x, m_c2.x, m_end.x), m_from.y + b(0, m_c1.y, m_c2.y, m_end.y));
    }

private:
    engine::Vec2 m_from{}, m_c1, m_c2, m_end;
};

}  // namespace

void ActivtyValentinesDayPanel::load() {
    SinglePanel::load();
    st() = State{};
}

const ActivtyValentinesDayPanel::State& ActivtyValentinesDayPanel::state() { return st(); }

ActivtyValentinesDayPanel::ActivtyValentinesDayPanel(const DseValentineDataRequest& msg)
    : SinglePanel(LAYOUT, 0, {"shop_goods/shop_goods", "panel_game_over/panel_game_over"}) {
    // Must come before initLabel, which stores the rose count and the home positions of the icons
    // and the heart in this state.
    st() = State{};
    // Leaves girl_1 as the resting figure; the other three appear only while showAction plays an
    // effect.
    for (const char* g : {"girl_2", "girl_3", "girl_4"}) show(need(g), false);
    initBtn();
    initLabel(msg);
}

void ActivtyValentinesDayPanel::initBtn() {
    const struct {
        const char* widget;
        const char* key;
        int type;
    } gifts[] = {{"btn_free", "panel_activty_valentines_day_btn_text_1", 1},
                 {"btn_one", "panel_activty_valentines_day_btn_text_2", 2},
                 {"btn_two", "panel_activty_valentines_day_btn_text_3", 3}};
    for (const auto& g : gifts) {
        engine::Node* group = need(g.widget);
        setText(at(group, "name"), lang(g.key));
        // The type is copied into the callback because the gifts table is a local that is gone
        // when the button is clicked. The same number is the row id in ValentineDataLib and the
        // value sent to the server.
        onClicked(dynamic_cast<engine::Button*>(at(group, "btn")), [this, type = g.type] { give(type); });
    }
    RewardCell::wireRecharge(*this, need("btn_charge"), lang("panel_activity_like_recharge_txt_8"));
    engine::Node* preview = need("sevenday_btn");
    setText(at(preview, "txt_name"), lang("panel_activty_valentines_day_btn_text_4"));
    onClicked(dynamic_cast<engine::Button*>(at(preview, "btn_red")), [] { ActivityValentinesDayXQPanel::open(); });
    onClicked(need<engine::Button>("btn_close"), [this] { closePanel(); });

    // The rules link, its second label standing as the underline.
    ActivityYaoQingDescPanel::addLink(*this, layout(), 5, {360, 230});
}

void ActivtyValentinesDayPanel::initLabel(const DseValentineDataRequest& msg) {
    State& s = st();
    setText(need("time_1"), lang("panel_activty_valentines_day_text_1"));
    // The event record may be absent; the period is then left blank instead of being read through
    // an empty result.
    const auto record = ModelManager::getModelDataByID(EVENT_INDEX);
    setText(need("time_2"), record ? YYActivitySystem::getActivityDateString(*record) : std::string());
    engine::Node* items = need("item_panel");
    setText(at(items, "title"), lang("panel_activty_valentines_day_text_3"));
    setText(at(items, "comment"), lang("panel_activty_valentines_day_text_4"));
    show(at(items, "comment"), true);
    for (int i = 1; i <= 5; ++i) show(at(items, "item_" + std::to_string(i)), false);
    // Rows 2 and 3 belong to the two diamond gifts, the same ids give uses for its price check. A
    // missing row leaves the price label empty.
    const ValentineRow* one = ValentineDataLib::getDataById(2);
    const ValentineRow* two = ValentineDataLib::getDataById(3);
    setText(need("gem_one"), one ? std::to_string(one->costGem) : std::string());
    setText(need("gem_two"), two ? std::to_string(two->costGem) : std::string());
    for (int n = 1; n <= 3; ++n) {
        engine::Node* f = need("f_" + std::to_string(n));
        if (!f) continue;
        // The home is taken before the icon has ever flown, since a flight leaves it elsewhere.
        // Icon f_n is kept at index n - 1.
        s.giftIconHome[static_cast<std::size_t>(n - 1)] = f->position();
        f->removeAllChildren();
        auto img = FileManager::loadImg(kFolder + "valentines_day_tx_f_" + std::to_string(n) + std::string(Config::RES_FORMAT));
        sizePlaceholder(img.get(), {60, 60});
        f->addChild(img.sprite);
        show(f, false);
    }
    if (engine::Node* dz = need("dz")) {
        dz->setRotation(45);
        setText(at(dz, "text"), lang("panel_activty_valentines_day_btn_text_5"));
    }
    // Stored before showRoseLine, which reads the count from the state and not from the message.
    s.roseCount = msg.redrose();
    showRoseLine();
    if (engine::Node* heart = need("heart")) {
        s.heartHome = heart->position();
        show(heart, false);
    }
    startSparkles();
    auto& sched = engine::Director::instance().scheduler();
    auto ring = guard([this] { showPanelTx(); });
    auto star = guard([this] { showPanelTx_1(); });
    // The handles are kept so that closing can unschedule both timers.
    m_ring = sched.schedule([ring](double) { ring(); }, 1.0);
    m_star = sched.schedule([star](double) { star(); }, 1.5);
}

// Rebuilds the whole line, at opening and after each gift reply, because the count is a coloured
// run in the middle of the text.
void ActivtyValentinesDayPanel::showRoseLine() {
    engine::Node* holder = getChild("gem_free");
    if (!holder) return;
    holder->removeAllChildren();
    auto block = ColorLabel::create(490, 26, 18);
    block->addString(lang("panel_activty_valentines_day_text_6"), std::string(Config::RES_FONT_UI_PATH), kWhite);
    block->addString(std::to_string(st().roseCount), std::string(Config::RES_FONT_UI_PATH), kRoseGreen);
    block->addString(lang("panel_activty_valentines_day_text_7"), std::string(Config::RES_FONT_UI_PATH), kWhite);
    block->layer()->setName("rose_line");
    // Starts the line half its width left of the holder, which centres it. A width of 200 gives x
    // = -100; the cap keeps x from going below -245.
    block->layer()->setPosition(-std::min(block->width(), 490.f) / 2, 13);
    holder->addChild(block->layer());
}

void ActivtyValentinesDayPanel::startSparkles() {
    const struct {
        const char* holder;
        const char* atlas;
        const char* prefix;
        int frames;
        double seconds;
        float scale;
        float dx;
    } sparkles[] = {
        {"panel_tx_body_1", "QRJ_body_star_tx", "QRJ_body_star_", 12, 1, 1, -15},
        {"tx_1", "QRJ_big_quan_tx", "QRJ_big_quan_", 22, 1, 1, 0},
        {"tx_2", "QRJ_big_quan_tx", "QRJ_big_quan_", 22, 1, 0.6f, 0},
        {"tx_3", "QRJ_big_quan_tx", "QRJ_big_quan_", 22, 1, 0.7f, 0},
        {"tx_4", "QRJ_big_quan_tx", "QRJ_big_quan_", 22, 1, 0.8f, 0},
        {"tx_5", "QRJ_big_quan_tx", "QRJ_big_quan_", 22, 1, 1, 0},
        {"tx_6", "QRJ_big_star_tx", "QRJ_big_star_", 29, 1.5, 1, 0},
        {"tx_7", "QRJ_big_star_tx", "QRJ_big_star_", 29, 1.5, 1, 0},
        {"tx_8", "QRJ_big_star_tx", "QRJ_big_star_", 29, 1.5, 1, 0},
        {"tx_9", "QRJ_big_star_tx", "QRJ_big_star_", 29, 1.5, 1, 0},
    };
    // The animations run on sprites inside the holders, while the two timers switch only the
    // holders tx_1 to tx_9. panel_tx_body_1 is in neither timer and stays visible.
    for (const auto& s : sparkles) {
        engine::Node* holder = need(s.holder);
        if (!holder) continue;
        holder->removeAllChildren();
        show(holder, true);
        if (auto sp = framesOf(s.atlas, s.prefix, s.frames, s.seconds, true)) {
            sp->setName("tx");
            sp->setScale(s.scale);
            sp->setPosition(s.dx, 0);
            holder->addChild(sp);
        }
    }
}

// Alternates two groups of rings once a second. Only the parity of the phase counts: 6 and 8 show
// tx_2 and tx_4, 7 and 9 show tx_1, tx_3 and tx_5. The wrap from 10 to 6 keeps the parity, so the
// alternation has no break.
void ActivtyValentinesDayPanel::showPanelTx() {
    State& s = st();
    if (s.ringPhase > 9) s.ringPhase = 6;
    const bool even = s.ringPhase % 2 == 0;
    for (const char* n : {"tx_2", "tx_4"}) show(getChild(n), even);
    for (const char* n : {"tx_1", "tx_3", "tx_5"}) show(getChild(n), !even);
    ++s.ringPhase;
}

void ActivtyValentinesDayPanel::showPanelTx_1() {
    State& s = st();
    // Here the phase is itself the number of the star to show. Wrapping before the loop matters:
    // at 10 no holder would match and all four would be dark for a tick.
    if (s.starPhase > 9) s.starPhase = 6;
    for (int i = 6; i <= 9; ++i) show(getChild("tx_" + std::to_string(i)), i == s.starPhase);
    ++s.starPhase;
}

// Checks the cost on the client, then sends the request. Neither the roses nor the cash are
// reduced here; the new rose count arrives with the reply in refresPanel.
void ActivtyValentinesDayPanel::give(int type) {
    State& s = st();
    if (type == 1) {
        if (s.roseCount <= 0) return GlobalSystem::toastKey("panel_activty_valentines_day_text_21");
    } else {
        const ValentineRow* row = ValentineDataLib::getDataById(type);
        // Without its row the price is unknown: the server decides.
        if (row && PlayerOptData::getCash() < row->costGem) return GlobalSystem::toastKey("panel_activty_valentines_day_text_22");
    }
    SocketSender::GetValentineGiveGift(type);
    // The reply handler is given no gift type, so refresPanel takes it from here to choose the
    // chance bands.
    s.lastGiftType = type;
    const int icon = 4 - type;  // the free gift flies f_3, the dearest f_1
    // The last flight left the icon at the parent's origin, so it must go back to its own place or
    // the next one would not move.
    if (engine::Node* f = getChild("f_" + std::to_string(icon))) f->setPosition(s.giftIconHome[static_cast<std::size_t>(icon - 1)]);
    showBtnAction(icon);
}

void ActivtyValentinesDayPanel::showBtnAction(int n) {
    engine::Node* f = getChild("f_" + std::to_string(n));
    if (!f) return;
    // Stopping the old flight keeps two moves from pulling at one icon when gifts follow quickly.
    // Visibility and opacity are restored because a finished flight ends hidden and fully faded.
    f->stopAllActions();
    f->setVisible(true);
    f->setOpacity(255);
    f->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(0.5, {0, 0}), engine::FadeOut::create(0.5)), engine::Hide::create()));
}

// Applies a successful gift to the open screen. The order matters: the count is stored before the
// line is redrawn, and the cells are hidden before they are filled, so that rewards of an earlier,
// larger gift do not stay behind.
void ActivtyValentinesDayPanel::refresPanel(int redrose, const DropList& droplist) {
    if (!instance()) return;
    ActivtyValentinesDayPanel& p = *instance();
    engine::Node* items = p.getChild("item_panel");
    show(at(items, "comment"), false);
    setText(at(items, "title"), lang("panel_activty_valentines_day_text_5"));
    st().roseCount = redrose;
    p.showRoseLine();

    const int n = droplist.droplist_size();
    for (int i = 1; i <= 5; ++i) show(at(items, "item_" + std::to_string(i)), false);
    engine::Node* middle = at(items, "item_3");
    // A single reward sits in the middle cell, item_3, instead of the first.
    if (n == 1) {
        const DropData& d = droplist.droplist(0);
        p.fillCell(middle, d.type(), d.id(), d.count());
        // The sparkle is added after fillCell, because fillCell empties the img node and would
        // remove it.
        if (engine::Node* img = at(middle, "img"))
            if (auto sp = framesOf("QRJ_good_one_tx", "QRJ_good_one_", 13, 1, false)) {
                sp->setName("sparkle");
                img->addChild(sp);
            }
    } else if (n > 1) {
        // There are five cells, so a list of seven rewards shows its first five.
        for (int i = 1; i <= 5 && i <= n; ++i) {
            const DropData& d = droplist.droplist(i - 1);
            p.fillCell(at(items, "item_" + std::to_string(i)), d.type(), d.id(), d.count());
        }
        if (engine::Node* img = at(middle, "img"))
            if (auto sp = framesOf("QRJ_good_five_tx", "QRJ_good_five_", 10, 1, false)) {
                sp->setName("sparkle");
                sp->setPosition(0, -5);
                img->addChild(sp);
            }
    }

    const double r = effectDraw(platform::clock().wallSeconds());
    // The result 0 means no effect, and the figure is left as it is.
    if (const int effect = effectFor(st().lastGiftType, r)) p.showAction(effect);
}

void ActivtyValentinesDayPanel::fillCell(engine::Node* cell, int type, int id, int count) {
    const auto d = getItemDataByDropData(type, id, count);
    // A reward the client cannot describe leaves its cell empty.
    if (!cell || !d) return;
    show(cell, true);
    if (engine::Node* img = at(cell, "img")) {
        // The cells are reused from gift to gift, so the old background, icon and piece mark must
        // go first.
        img->removeAllChildren();
        if (auto back = QualitySystem::getItemSmallBack(d->quality)) {
            sizePlaceholder(back.get(), {96, 96});
            img->addChild(back);
        }
        auto icon = FileManager::loadImg(std::string(Config::RES_ICON_PATH) + d->icon);
        // An icon not found in the common icon folder is looked for in the localized one.
        if (!icon.found) icon = FileManager::loadImg(std::string(Config::LOCALLIZE_PATH) + d->icon);
        sizePlaceholder(icon.get(), {82, 82});
        const float w = icon->contentSize().width;
        // Only icons wider than 100 are scaled, down to a width of 82: one of 164 gets 0.5, while
        // one of 90 keeps its size.
        if (w > 100) icon->setScale(82.f / w);
        img->addChild(icon.sprite);
        if (d->isPartspieces) {
            auto mark = FileManager::loadImg("fight_slice" + std::string(Config::RES_FORMAT));
            sizePlaceholder(mark.get(), {40, 40});
            img->addChild(mark.sprite);
        }
    }
    engine::Node* badge = at(cell, "count");
    // A count of 1 shows no badge. Gold, cash and science arrive here with count 1, as their
    // amount is already in the name.
    show(badge, d->count > 1);
    setText(at(badge, "txt_num"), std::to_string(d->count));
    if (engine::Node* name = at(cell, "name")) {
        setText(name, d->name);
        setColor(name, QualitySystem::getColorByQuality(d->quality).value_or(kWhite));
    }
}

// Turns a drop into what a cell shows, looking the id up in the table that belongs to its type. A
// missing count is taken as 1.
std::optional<ActivtyValentinesDayPanel::DropDisplay> ActivtyValentinesDayPanel::getItemDataByDropData(int type, int id,
                                                                                                    std::optional<int> count) {
    namespace C = Constants;
    const int n = count.value_or(1);
    DropDisplay d;
    d.count = n;
    // Appends the picture ending only if the name lacks it, so table icons may be written either
    // way.
    const auto png = [](const std::string& icon) {
        const std::string f(Config::RES_FORMAT);
        return icon.size() >= f.size() && icon.compare(icon.size() - f.size(), f.size(), f) == 0 ? icon : icon + f;
    };
    // For currencies, which have no row to look up. The amount moves into the name and the count
    // goes back to 1: 500 gold becomes "500" plus the localized word, without a badge.
    const auto amount = [&](const char* icon, int quality, const char* key) {
        d.icon = icon, d.quality = quality, d.name = std::to_string(n) + lang(key), d.count = 1;
        return d;
    };
    switch (type) {
    case C::DROP_TYPE_ITEM:
        if (const ItemRow* r = ItemDataLib::getItemById(id)) return d.icon = png(r->icon), d.quality = r->quality, d.name = r->name, d;
        return std::nullopt;
    case C::DROP_TYPE_PARTS:
        if (const PartRow* r = PartDataLib::getPartById(id)) return d.icon = png(r->icon), d.quality = r->quality, d.name = r->name, d;
        return std::nullopt;
    case C::DROP_TYPE_GOLD: return amount("jinbi.png", 5, "panel_bagchestopen_txt_coin");
    case C::DROP_TYPE_CASH: return amount("zuanshi5.png", 5, "panel_bagchestopen_txt_diamond");
    case C::DROP_TYPE_SCIENCE: return amount("science.png", 4, "panel_bagchestopen_txt_science");
    case C::DROP_TYPE_PAPER:
        if (const PaperRow* r = PaperDataLib::getDataByPaperId(id)) return d.icon = png(r->icon), d.quality = r->quality, d.name = r->name, d;
        return std::nullopt;
    case C::DROP_TYPE_PAPERPIECE:
        if (const PaperPieceRow* r = PaperPieceDataLib::getDataById(id))
            return d.icon = png(r->icon), d.quality = r->quality, d.name = r->name, d;
        return std::nullopt;
    case C::DROP_TYPE_VIRTUAL:
        if (const VirtualRow* r = VirtualDataLib::getDataById(id)) return d.icon = png(r->icon), d.quality = r->quality, d.name = r->name, d;
        return std::nullopt;
    case C::DROP_TYPE_PARTSPIECE: {
        const PartspiecesRow* piece = PartspiecesDataLib::getDataByid(id);
        // A piece has no look of its own here: it borrows the icon, quality and name of its part,
        // and the flag makes fillCell lay the slice mark over it. If either row is missing there
        // is nothing to show.
        const PartRow* part = piece ? PartDataLib::getPartById(piece->part_id) : nullptr;
        if (!part) return std::nullopt;
        d.icon = png(part->icon), d.quality = part->quality, d.name = part->name, d.isPartspieces = true;
        return d;
    }
    case C::DROP_TYPE_XUNZHANG:
        if (const auto r = MedalDecDataLib::getDataById(id)) return d.icon = png(r->icon), d.quality = r->quality, d.name = r->name, d;
        return std::nullopt;
    case C::DROP_TYPE_ACTIVITY:
        if (const ActivityitemRow* r = ActivityitemLib::getItemById(id))
            return d.icon = png(r->icon), d.quality = r->quality, d.name = r->name, d;
        return std::nullopt;
    default: return std::nullopt;
    }
}

// The generator is seeded anew on each call, so the same second yields the same draw.
double ActivtyValentinesDayPanel::effectDraw(std::int64_t seconds) {
    std::mt19937 gen(static_cast<std::uint32_t>(seconds));
    return std::uniform_real_distribution<double>(0, 99)(gen);
}

// The bands lie end to end from 0, and the draw plays the effect of the band it falls in. With
// chances 30, 20 and 10, a draw of 25 gives effect 1, 45 gives 3, 55 gives 2 and 70 gives none.
// The free gift uses only the first band, so there 45 gives none.
int ActivtyValentinesDayPanel::effectFor(int giftType, double r) {
    const ValentineRow* row = ValentineDataLib::getDataById(giftType);
    if (!row) return 0;
    const double c1 = row->actChance1, c2 = row->actChance2, c3 = row->actChance3;
    if (giftType == 1) return r <= c1 ? 1 : 0;
    // The second band plays effect 3 and the third effect 2.
    if (r <= c1) return 1;
    if (r <= c1 + c2) return 3;
    if (r <= c1 + c2 + c3) return 2;
    return 0;
}

void ActivtyValentinesDayPanel::showAction(int effect) {
    // An effect in progress is not interrupted; the new one is dropped, not queued. The flag is
    // cleared by the callback that ends the running sequence.
    if (st().effectPlaying) return;
    // Index 0 is left empty so that the index equals the number in the widget's name.
    engine::Node* g[5] = {nullptr, getChild("girl_1"), getChild("girl_2"), getChild("girl_3"), getChild("girl_4")};
    // Old actions are stopped before the state is set, otherwise a leftover fade would go on
    // changing the opacity.
    const auto set = [&](int i, bool on, int opacity = 255) {
        if (!g[i]) return;
        g[i]->stopAllActions();
        g[i]->setVisible(on);
        g[i]->setOpacity(static_cast<std::uint8_t>(opacity));
    };
    m_lastEffect = effect;
    if (effect == 1) {
        set(1, true), set(2, true, 0), set(3, false), set(4, false);
        // The new pose starts visible but at opacity 0, because FadeIn changes only the opacity
        // and could not reveal a hidden node.
        createAction_1(g[2], g[1]);
    } else if (effect == 2) {
        set(3, true), set(1, false), set(2, false), set(4, false);
        createAction_2(g[3], g[1]);
        showHeart();
    } else if (effect == 3) {
        set(1, true), set(4, true, 0), set(2, false), set(3, false);
        createAction_1(g[4], g[1]);
    }
}

// Cross-fades from the resting figure to a pose and back. The pose fades in during second 0 to 1,
// holds until 6 and is gone at 7; the resting figure fades out from 1 to 2 and returns from 5 to
// 6. The two overlap at both changes, so the stage is never empty.
void ActivtyValentinesDayPanel::createAction_1(engine::Node* pose, engine::Node* rest) {
    st().effectPlaying = true;
    if (!pose || !rest) {
        st().effectPlaying = false;
        return;
    }
    rest->runAction(engine::Sequence::create(engine::DelayTime::create(1), engine::FadeOut::create(1), engine::DelayTime::create(3),
                                             engine::FadeIn::create(1)));
    pose->runAction(engine::Sequence::create(engine::FadeIn::create(1), engine::DelayTime::create(5), engine::FadeOut::create(1),
                                             engine::CallFunc::create(guard([this, pose, rest] {
                                                 // Runs at second 7, after both sequences are done,
                                                 // and sets the resting state outright before
                                                 // allowing the next effect.
                                                 rest->setVisible(true);
                                                 rest->setOpacity(255);
                                                 pose->setVisible(false);
                                                 st().effectPlaying = false;
                                                 m_lastEffect = 0;
                                             }))));
}

// Swaps without fades: showAction has already put the pose in place of the resting figure, and
// after three seconds, the length of the heart's flight, this changes them back.
void ActivtyValentinesDayPanel::createAction_2(engine::Node* pose, engine::Node* rest) {
    st().effectPlaying = true;
    if (!pose || !rest) {
        st().effectPlaying = false;
        return;
    }
    pose->runAction(engine::Sequence::create(engine::DelayTime::create(3), engine::CallFunc::create(guard([this, pose, rest] {
                                                 rest->setVisible(true);
                                                 rest->setOpacity(255);
                                                 pose->setVisible(false);
                                                 st().effectPlaying = false;
                                                 m_lastEffect = 0;
                                             }))));
}

// Flies the heart for three seconds along the curve while it grows from 0.5 to 2 and fades out.
// Position, opacity and scale are set anew first, since the last flight left the heart up and to
// the left of its home and transparent.
void ActivtyValentinesDayPanel::showHeart() {
    engine::Node* heart = getChild("heart");
    if (!heart) return;
    heart->stopAllActions();
    heart->setPosition(st().heartHome);
    heart->setVisible(true);
    heart->setOpacity(255);
    heart->setScale(0.5f);
    heart->runAction(engine::Sequence::create(
        engine::Spawn::create(std::make_shared<BezierBy>(3, engine::Vec2{-50, 0}, engine::Vec2{-50, 0}, engine::Vec2{-200, 200}),
                              engine::ScaleTo::create(3, 2), engine::FadeOut::create(3)),
        engine::CallFunc::create([heart] {
            heart->setScale(1);
            heart->setVisible(false);
        })));
}

void ActivtyValentinesDayPanel::closing() {
    auto& sched = engine::Director::instance().scheduler();
    // The scheduler holds these callbacks apart from the panel's nodes, so they have to be taken
    // off by hand. A handle of 0 means no timer.
    if (m_ring) sched.unschedule(m_ring);
    if (m_star) sched.unschedule(m_star);
    m_ring = m_star = 0;
    State& s = st();
    // A panel closed in mid-effect may never reach the callback that clears this flag. The rose
    // count and home positions are kept until the next constructor or load resets the state.
    s.effectPlaying = false;
    s.lastGiftType = 1;
    s.ringPhase = s.starPhase = 6;
}
