/*
 * Shows up to three skills of a ship, with the selected one's present and next level, its progress
 * bar and its material cost, and sends the upgrade requests. One redraw rebuilds all of it from
 * the ship record and the selected slot; a tap on an entry and the item refresh event both end
 * there. A single upgrade takes a lock before its request, and the result message frees it again.
 * The auto-upgrade takes no lock here, and a panel of its own shows its result. The bar's last
 * percentage outlives the panel, so a new opening continues from it.
 */
#include "shipgrowth/SkillPanel.h"

#include "battle/SkillDataLib.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "frame/AudioManager.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/FileManager.h"
#include "frame/MainSystem.h"
#include "frame/SpriteHelpers.h"
#include "frame/TimeText.h"
#include "frame/Toasts.h"
#include "tutorial/TutorialManager.h"
#include "player/PlayerOptData.h"
#include "player/WarehouseOptData.h"
#include "player/WhereToGet.h"
#include "ships/ShipDataLib.h"
#include "ships/ShipSystem.h"
#include "ships/ShipViews.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/QualitySystem.h"
#include "toolkit/TextLink.h"
#include "toolkit/TouchRules.h"

#include "shipgrowth.pb.h"

#include <fmt/format.h>

#include <algorithm>

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

constexpr engine::Color3B kRed{255, 0, 0};
constexpr engine::Color3B kGold{255, 204, 51};

// The name of the entry's node under "left" and the text key of its caption.
struct SlotInfo {
    const char* entry;
    const char* caption;
};
// Indexed by slot - 1, so the order must match the slots of skillIdOf and profOf: 1, 2, 3 from top
// to bottom.
constexpr SlotInfo kSlots[] = {{"normal_skill", "panel_skill_txt_normal_skill"},
                               {"initiative_skill", "panel_skill_txt_initiative_skill"},
                               {"flagship_skill", "panel_skill_txt_flagship_skill"}};

// Held outside the panel, because both values must survive its closing.
struct State {
    bool listening = false;
    float keptPercent = 0;  // the bar shown last, kept across openings
};
State& st() {
    static State s;
    return s;
}

// A slot other than 1 or 2 counts as 3, here and in profOf. An id of 0 means that the ship has no
// such skill; rowOf relies on that.
int skillIdOf(const ShipData& d, int slot) {
    return slot == 1 ? d.skillid() : slot == 2 ? d.activeskillid() : d.circleskillid();
}
int profOf(const ShipData& d, int slot) {
    const SkillData& s = d.skilldata();
    return slot == 1 ? s.skillprof() : slot == 2 ? s.activeskillprof() : s.circleskillprof();
}

// The row of the next level: the one upLevel names, else the next id (a skill's levels have
// consecutive ids); null at the top.
const SkillRow* nextOf(const SkillRow& r) {
    // A negative upLevel marks the top level, whatever row follows it in the table.
    if (r.upLevel <= -1) return nullptr;
    // An upLevel equal to the row's own id names no successor: row 101 with upLevel 101 goes on to
    // 102.
    if (r.upLevel != r.id) {
        const SkillRow* named = SkillDataLib::getSkillDataById(r.upLevel);
        // Only a higher id is accepted, so following the levels can never lead back or in a
        // circle. Row 101 with upLevel 105 gives 105 if that row exists; with upLevel 90 it gives
        // 102.
        if (named && named->id > r.id) return named;
    }
    return SkillDataLib::getSkillDataById(r.id + 1);
}

// A row is the top when it says so, or when the row of its next level is missing.
bool isTop(const SkillRow& r) { return nextOf(r) == nullptr; }

// The highest level of the chain the row stands in (the walk is bounded; a missing row ends it).
int highestLevel(const SkillRow& r) {
    if (isTop(r)) return r.level;
    const SkillChain chain = walkSkill(r.id);
    // The chain counts the row itself, hence the 1 taken off: level 3 with 5 rows gives 7. Since
    // the row is known not to be the top, at least one level is added even if the walk returns a
    // single row.
    return r.level + std::max(chain.rows - 1, 1);
}

// An item missing from the warehouse counts as 0, so the cost tests need no case of their own for
// it.
int owned(int item) {
    const WarehouseItem* w = WarehouseOptData::getBagitemById(item);
    return w ? w->serverData.count : 0;
}

// The holder is emptied first, because each redraw comes through here and would otherwise lay a
// new text over the old one.
void putDescription(engine::Node* holder, const std::string& text) {
    if (!holder) return;
    holder->removeAllChildren();
    auto block = ColorLabel::create(460, 30, 18);
    addColorRuns(*block, text);
    holder->addChild(block->layer());
}

std::string twoDigits(int v) { return fmt::format("{:02d}", v); }

}  // namespace

void SkillPanel::load() {
    SinglePanel::load();
    // Forgets the kept bar and the listener mark, so the next opening registers for the item
    // event.
    st() = State{};
    // The result panel is loaded from here because the screens' common load names only SkillPanel.
    SkillUpResultPanel::load();
    // The tick runs whether or not the panel is open; refresSkillTimes returns at once when it is
    // not.
    MainSystem::setTickRow("SkillPanel.refresSkillTimes", [] { refresSkillTimes(); });
}

void SkillPanel::open(ShipOptData::Ptr ship, int slot, std::function<void()> closeOpener) {
    // The rest of the panel reads the record and its base data without testing them, so a ship
    // lacking either is turned away here.
    if (!ship || !ship->baseData) return;
    openOne(std::move(ship), slot, std::move(closeOpener));
}

SkillPanel::SkillPanel(ShipOptData::Ptr ship, int slot, std::function<void()> closeOpener)
    : SinglePanel(LAYOUT), m_ship(std::move(ship)), m_slot(slot), m_closeOpener(std::move(closeOpener)) {
    onClicked(need<engine::Button>("top"), [this] { closePanel(); });
    auto* back = need<engine::Button>("back");
    setText(back, "txt_back", lang("panel_ShipsDetailpanelB_txt_back"));
    onClicked(back, [] { closeMyWin(); });
    engine::Node* red = need("btn_red");
    setText(red, "txt_name", lang("panel_shipupgrade_btn_upgrade"));
    onClicked(toolkit::findWidget<engine::Button>(red, "btn_red"), [this] { onUpgrade(); });
    engine::Node* blue = need("btn_blue");
    setText(blue, "txt_name", lang("panel_skill_btn_autoupgrade"));
    onClicked(toolkit::findWidget<engine::Button>(blue, "btn_blue"), [this] { onAutoUpgrade(); });
    // The callback is told whether the button is free, while setUpgradeLocked asks whether it is
    // locked, hence the negation.
    m_lock.bind([this](bool unlocked) { setUpgradeLocked(!unlocked); });

    // The highlight goes behind every widget; the ring over the selected icon.
    if (engine::Node* root = layout()) {
        auto highlight = FileManager::loadImg(std::string(Config::UI_PATH) + "panel_skill/left_bg_small" +
                                              std::string(Config::RES_FORMAT))
                             .sprite;
        sizePlaceholder(highlight.get(), {290, 76});
        highlight->setName("skill_highlight");
        highlight->setOpacity(110);
        root->addChild(highlight, -1);
        m_highlight = highlight;
        auto ring = FileManager::loadImg(std::string(Config::UI_PATH) + "panel_skill/Newbie-guide-aperture3_03" +
                                         std::string(Config::RES_FORMAT))
                        .sprite;
        sizePlaceholder(ring.get(), {68, 68});
        ring->setName("skill_ring");
        ring->setOpacity(120);
        root->addChild(ring);
        m_ring = ring;
    }
    if (engine::Node* holder = at(getChild("middle"), "skill_exp", "skill_exp")) {
        holder->removeAllChildren();
        // Created once and only animated afterwards. buildSelected finds it by the name exp_bar,
        // so it must be in place before the first build below.
        auto bar = engine::ProgressBar::create("#proficiency_03.png");
        sizePlaceholder(bar.get(), {300, 22});
        bar->setName("exp_bar");
        holder->addChild(bar);
    }
    if (!st().listening) {
        // Registered once and not removed on closing. The handler holds no panel pointer: refresh
        // asks for the instance and does nothing without one.
        st().listening = true;
        EventManager::addEventListener(EventDefines::EVENT_REFRESH_ITEM, [] { refresh(); });
    }
    refresSkillTimes();
    build();
    addLink();
    TutorialManager::RunStep();
}

const SkillRow* SkillPanel::rowOf(int slot) const {
    const int id = skillIdOf(m_ship->serverData, slot);
    return id != 0 ? SkillDataLib::getSkillDataById(id) : nullptr;
}

// The selection is settled first, since all three parts below read m_slot. It only moves forward:
// with slot 1 absent and slot 2 present it becomes 2. If nothing is found it stops at 3, and the
// parts then have to cope with a null row.
void SkillPanel::build() {
    // An absent selected skill moves the selection on.
    for (int guard = 0; guard < 3 && !rowOf(m_slot) && m_slot < 3; ++guard) ++m_slot;
    if (engine::Node* holder = getChild("ship_name")) {
        const ShipRow& base = *m_ship->baseData;
        auto block = nameBlock(base.name, base.quality, 460, 30, 24);
        holder->removeAllChildren();
        block->layer()->setPosition(0, 15);
        holder->addChild(block->layer());
    }
    buildEntries();
    buildSelected();
    buildMaterial();
}

void SkillPanel::buildEntries() {
    engine::Node* left = getChild("left");
    for (int slot = 1; slot <= 3; ++slot) {
        engine::Node* entry = at(left, kSlots[slot - 1].entry);
        const SkillRow* r = rowOf(slot);
        show(entry, r != nullptr);
        // An absent skill's entry is hidden above and needs no further filling.
        if (!r || !entry) continue;
        const engine::Color3B colour = QualitySystem::getColorByQuality(r->quality).value_or(kWhite);
        engine::Node* name = at(entry, "skill_name");
        setText(name, r->name);
        setColor(name, colour);
        setColor(at(entry, "frame"), colour);
        // Below the top the highest level follows the present one, as in 3/7; at the top the level
        // stands alone.
        setText(entry, "skill_lvl",
                lang("panel_skill_txt_skill_level_comment") + std::to_string(r->level) +
                    (isTop(*r) ? std::string() : "/" + std::to_string(highestLevel(*r))));
        engine::Node* caption = at(entry, "skill_comment");
        setText(caption, lang(kSlots[slot - 1].caption));
        setColor(caption, colour);
        auto icon = FileManager::loadImg(std::string(Config::RES_ICON_PATH) + r->icon).sprite;
        sizePlaceholder(icon.get(), {52, 52});
        replaceIn(at(entry, "skill_img"), icon);
        if (engine::Node* bg = at(entry, "bg")) {
            // The handler captures the slot number and not the panel, so a tap that arrives after
            // closing finds no instance and is dropped.
            toolkit::onTapped(bg, [slot] {
                if (instance()) instance()->select(slot);
            });
        }
    }
    // The highlight and the ring stand at the selected entry.
    if (engine::Node* entry = at(left, kSlots[m_slot - 1].entry); entry && m_highlight) {
        // The highlight and the ring are children of the layout root while the entry sits inside
        // "left", so the two positions are added: left at (-300, 0) and an entry at (10, 80) give
        // (-290, 80).
        const engine::Vec2 p{left->position().x + entry->position().x, left->position().y + entry->position().y};
        // Ends a slide still under way, so that two quick taps do not leave two moves pulling at
        // the highlight.
        m_highlight->stopAllActions();
        m_highlight->runAction(engine::MoveTo::create(0.2, p));
        if (m_ring) {
            const engine::Node* img = at(entry, "skill_img");
            // The ring jumps straight to the icon, whose own offset is added to the entry's place;
            // only the highlight slides.
            m_ring->setPosition(p.x + (img ? img->position().x : 0), p.y + (img ? img->position().y : 0));
        }
    }
}

void SkillPanel::select(int slot) {
    // The kept percentage belongs to the skill shown before, so the bar of the newly selected one
    // fills from empty. A plain refresh keeps it and moves the bar on from where it stood.
    st().keptPercent = 0;
    m_slot = slot;
    build();
}

void SkillPanel::buildSelected() {
    const SkillRow* r = rowOf(m_slot);
    engine::Node* middle = getChild("middle");
    engine::Node* now = at(at(middle, "skill_upgrade"), "skill_now");
    engine::Node* next = at(at(middle, "skill_upgrade"), "skill_next");
    engine::Node* exp = at(middle, "skill_exp");
    setText(need("title_name"), r ? r->name : std::string());
    // Without a skill only the title is cleared; the widgets below are left as they were.
    if (!r) return;
    const bool top = isTop(*r);
    setText(now, "skill_lvl_comment", lang("panel_skill_txt_now_skill"));
    setText(now, "skill_lvl", std::to_string(r->level) + (top ? "(MAX)" : lang("panel_skill_txt_level")));
    putDescription(at(now, "skill_introduce"), r->desc);
    show(next, !top);
    if (!top) {
        const SkillRow* n = nextOf(*r);
        setText(next, "skill_lvl_comment", lang("panel_skill_txt_next_skill"));
        engine::Node* arrowHolder = at(next, "skill_lvl_img");
        // Emptied before the cases are told apart, because the branch for a next level that is the
        // top draws no arrow and an earlier one would stay.
        if (arrowHolder) arrowHolder->removeAllChildren();
        // The next level may itself be the last, and is then marked (MAX); for slot 3 that mark
        // stands without the level suffix.
        if (n && isTop(*n)) {
            setText(next, "skill_lvl",
                    std::to_string(n->level) + "(MAX)" + (m_slot == 3 ? std::string() : lang("panel_skill_txt_level")));
        } else if (n) {
            setText(next, "skill_lvl", std::to_string(n->level) + lang("panel_skill_txt_level"));
            auto arrow = FileManager::loadImg("#myBoat_train_icon_right.png").sprite;
            sizePlaceholder(arrow.get(), {30, 30});
            arrow->setRotation(-90);
            arrow->setScale(0.7f);
            replaceIn(arrowHolder, arrow);
        }
        putDescription(at(next, "skill_introduce"), n ? n->desc : std::string());
    }
    setText(exp, "name_comment", lang("panel_skill_txt_skill_exp"));
    setText(exp, "comment", lang("panel_skill_txt_skill_comment"));
    auto* bar = dynamic_cast<engine::ProgressBar*>(at(at(exp, "skill_exp"), "exp_bar"));
    // These starting values serve the top level, whose bar always runs from empty to full and
    // leaves the kept percentage alone.
    float from = 0, target = 100;
    if (top) {
        setText(exp, "txt_skill_exp", "MAX");
    } else {
        const int prof = profOf(m_ship->serverData, m_slot);
        setText(exp, "txt_skill_exp", std::to_string(prof) + "/" + std::to_string(r->profMax));
        // Proficiency as a share of the level's need: 45 of 60 gives 75. A need of 0 gives an
        // empty bar instead of a division by zero.
        target = r->profMax > 0 ? static_cast<float>(prof) * 100.f / static_cast<float>(r->profMax) : 0.f;
        // Read before it is overwritten, so the bar runs from the last shown value to the new one,
        // for example from 50 to 75. After a level-up the target can be lower, and the bar then
        // runs backwards.
        from = st().keptPercent;
        st().keptPercent = target;
    }
    if (bar) {
        // A running animation would go on writing its own percentage over the one set next.
        bar->stopAllActions();
        bar->setPercentage(from);
        bar->runAction(engine::ProgressFromTo::create(0.3, from, target));
    }
    setText(getChild("bottom"), "comment", lang("panel_skill_txt_bottom_comment"));
}

void SkillPanel::buildMaterial() {
    const SkillRow* r = rowOf(m_slot);
    engine::Node* bottom = getChild("bottom");
    // A missing skill is treated like a top level: there is nothing to pay for, so the cost, the
    // stock and the countdown are hidden.
    const bool top = !r || isTop(*r);
    for (const char* name : {"name_material", "tupian_2", "xiaohao", "own_material", "tupian_1", "yongyou"})
        show(at(bottom, name), !top);
    show(at(getChild("middle"), "skill_exp", "times"), !top);
    if (top) return;
    const int have = owned(r->upgradeCostItem);
    setText(bottom, "yongyou", lang("panel_skill_txt_own_material"));
    setText(bottom, "own_material", std::to_string(have));
    setText(bottom, "xiaohao", lang("panel_skill_txt_need_material"));
    engine::Node* cost = at(bottom, "name_material");
    setText(cost, std::to_string(r->upgradeCostCount));
    // White as soon as the stock covers the cost: with a cost of 5, owning 5 is white and owning 4
    // is red.
    setColor(cost, have >= r->upgradeCostCount ? kWhite : kRed);
}

// Called by the constructor and not by build, as the link depends on neither the ship nor the
// slot.
void SkillPanel::addLink() {
    // The text and its underline at one place.
    toolkit::TextLink link;
    link.text = lang("panel_get_goods_txt_btn_title_4_1");
    link.underline = {lang("panel_get_goods_txt_btn_title_4_2"), 0, 0, "skill_link_line"};
    link.at = {-440, -290};
    link.anchor = {0, 0.5f};
    link.name = "skill_link";
    toolkit::addTextLink(layout(), link, [] {
        if (instance()) GetGoodFromPanel::open(GET_GOOD_PANEL_TYPE_JN, instance());
    });
}

void SkillPanel::refresh() {
    if (instance()) instance()->build();
}

void SkillPanel::refresSkillTimes() {
    if (!instance()) return;
    // The overlay's time-out took the overlay away without a result. Elsewhere the button waits
    // for the result (or a new opening, or a new connection, on which that result can no longer
    // come); under a tutorial step's pointer, which lets only this button take a touch, a lost
    // reply would leave the lesson stuck for good, so there it comes back.
    if (instance()->m_lock.held() && !LoadingFrame::overlay() && instance()->underTutorialPointer())
        instance()->m_lock.lift();
    const int64_t t = PlayerOptData::getServerTime();
    // Server time is shifted by the device's offset and cut to the seconds since local midnight.
    int64_t local = (t + GlobalSystem::deviceOffset(t)) % 86400;
    // The remainder of a negative number is negative in C++: -3600 becomes 82800, which is 23:00
    // of the day before.
    if (local < 0) local += 86400;
    const int h = static_cast<int>(local / 3600), m = static_cast<int>(local / 60 % 60), sec = static_cast<int>(local % 60);
    // Counts down to local midnight by taking each part from its largest value, which needs no
    // borrowing: 21:30:15 shows 02:29:44, and midnight itself shows 23:59:59.
    setText(at(instance()->getChild("middle"), "skill_exp", "times"),
            lang("panel_skill_txt_times_1", twoDigits(23 - h), twoDigits(59 - m), twoDigits(59 - sec)));
}

void SkillPanel::onUpgrade() {
    const SkillRow* r = rowOf(m_slot);
    if (!r) return;
    // Taken before the request goes out, so a second press cannot send another one while the first
    // is unanswered. The lift in Wind_Words is its counterpart.
    m_lock.take();
    // The id sent is that of the present level's row, not of the level to be reached.
    ShipSystem::SkillUpgrade(m_ship->serverData.id(), r->id);
}

// True only when the tutorial's overlay hangs directly on this panel's layout; an overlay on
// another panel does not count.
bool SkillPanel::underTutorialPointer() const {
    const engine::Node::Ptr& overlay = TutorialManager::state().currentOverlay;
    return overlay && layout() && overlay->parent() == layout();
}

void SkillPanel::onAutoUpgrade() {
    const SkillRow* r = rowOf(m_slot);
    if (!r) return;
    // A cost of 0 needs its own test, because the stock test below would let it through: 0 owned
    // is not less than 0. Both toasts are the ones Wind_Words shows for results 2 and 3.
    if (r->upgradeCostCount == 0) return GlobalSystem::toastKey("panel_skill_txt_windword_3");
    if (owned(r->upgradeCostItem) < r->upgradeCostCount) return GlobalSystem::toastKey("panel_skill_txt_windword_4");
    ShipSystem::SkillUpgradeAuTo(m_ship->serverData.id(), r->id, m_slot);
}

// The button and closing by the shadow change together, so a tap beside the panel does not close
// it while a result is awaited.
void SkillPanel::setUpgradeLocked(bool locked) {
    if (auto* b = toolkit::findWidget<engine::Button>(getChild("btn_red"), "btn_red")) b->setEnabled(!locked);
    setShadowClose(!locked);
}

void SkillPanel::Wind_Words(int res, int getprof) {
    // Hidden before the instance test, so the loading frame goes away even if the panel was closed
    // before the reply came.
    LoadingFrame_NoImg_Hide();
    if (!instance()) return;
    // Lifted ahead of the switch, since every branch returns and an unknown result must free the
    // button too.
    instance()->m_lock.lift();
    switch (res) {
        case 0:
            if (engine::Node* root = instance()->layout()) {
                auto p = GlobalSystem::addParticial("huang");
                p->setPosition(30, 80);
                root->addChild(p);
            }
            AudioManager::playSound(AudioManager::SOUND_OPEN_BOX);
            return GlobalSystem::toastKey("panel_skill_txt_windword_1");
        case 1: return GlobalSystem::toastKey("panel_skill_txt_windword_2");
        case 2: return GlobalSystem::toastKey("panel_skill_txt_windword_3");
        case 3: return GlobalSystem::toastKey("panel_skill_txt_windword_4");
        case 4: return GlobalSystem::toastKey("panel_skill_txt_windword_6");
        // The only result that uses getprof, which is appended to the text.
        case -1: return GlobalSystem::toast(lang("panel_skill_txt_windword_5") + std::to_string(getprof));
        default: return;
    }
}

// Goes back through goBack with the callback the opener supplied, whereas the "top" button merely
// closes this panel.
void SkillPanel::closeMyWin() {
    if (SkillPanel* p = instance()) goBack(*p, p->m_closeOpener);
}

void SkillPanel::closing() {
    m_ring.reset();
    m_highlight.reset();
    // The tutorial's state for this panel is cleared before the next step runs, so that step does
    // not start from what belonged to the closing panel.
    TutorialManager::CleanPanel();
    TutorialManager::RunStep();
}

// --- the auto-upgrade's result ----------------------------------------------------------------

SkillUpResultPanel::SkillUpResultPanel(const DseUpgradeSkill& reply)
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3, {"panel_battle_sweep/panel_battle_sweep"}) {
    setText(need("txt_title"), lang("panel_skill_up_result_title"));
    engine::Node* ok = need("btn_red_1");
    setText(ok, "txt_name", lang("panel_skill_up_result_comment_6"));
    onClicked(toolkit::findWidget<engine::Button>(ok, "btn_red"), [this] { closePanel(); });
    onClicked(need<engine::Button>("btn_close"), [this] { closePanel(); });
    engine::Node* first = need("comment_1");
    if (reply.res() == 0) {
        const SkillRow* row = nullptr;
        // The owned record, which the ship updates keep current: the saved line-up's copy of a
        // fleet ship still holds the level of the last line-up reply.
        const auto& owned = ShipOptData::getShipList();
        const auto ship = std::find_if(owned.begin(), owned.end(),
                                       [&](const ShipOptData::Ptr& r) { return r->serverData.id() == reply.shipid(); });
        if (ship != owned.end()) {
            // The reply carries no slot, so it is taken from ShipSystem; an absent or unexpected
            // value falls back to 3.
            const int slot = ShipSystem::AutoSkillType().value_or(3);
            row = SkillDataLib::getSkillDataById(skillIdOf((*ship)->serverData, slot == 1 || slot == 2 ? slot : 3));
        }
        // With the ship or its skill row not found, the name and the level stay empty and the
        // sentence is still shown.
        setText(first, lang("panel_skill_up_result_comment_1") + (row ? row->name : std::string()) +
                           lang("panel_skill_up_result_comment_2") + (row ? std::to_string(row->level) : std::string()) +
                           lang("panel_skill_up_result_comment_3"));
        setColor(first, kGold);
    } else {
        // Any result other than 0 means no new level to report, so the line gives the proficiency
        // from the reply instead.
        setText(first, lang("panel_skill_up_result_comment_7") + std::to_string(reply.getprof()));
        setColor(first, kWhite);
    }
    setText(need("comment_2"), lang("panel_skill_up_result_comment_4"));
    setText(need("comment_3"), std::to_string(reply.costprop()));
    setText(need("comment_4"), lang("panel_skill_up_result_comment_5"));
}

void SkillUpResultPanel::panelClose() {
    close();
}
