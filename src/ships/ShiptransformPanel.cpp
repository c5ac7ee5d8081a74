/*
 * Works out the next remould stage of one ship, draws the step with its gains and costs, and sends
 * it when the costs are met. computeNext sets m_next and m_advance, which the drawing, press and
 * preview read, so it has to run before them, both on opening and in refresh. press locks the
 * button and sends; Wind_Words takes the result, whether from the reply or from a check that
 * failed in press, and unlocks it. The animation guard and the listener flag sit in a static State
 * because they outlive a single panel.
 */
#include "ships/ShiptransformPanel.h"

#include "shipgrowth/PaperDataLib.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Widgets.h"
#include "frame/AudioManager.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/FileManager.h"
#include "frame/SpriteHelpers.h"
#include "frame/Toasts.h"
#include "tutorial/TutorialManager.h"
#include "lineup/MarinePanel.h"
#include "player/ItemDataLib.h"
#include "player/PlayerOptData.h"
#include "player/VirtualDataLib.h"
#include "ships/AdvancedEffectPanel.h"
#include "ships/BuffSystem.h"
#include "ships/DockPanel.h"
#include "ships/ShipCardVariants.h"
#include "ships/ShipDataLib.h"
#include "ships/ShipSystem.h"
#include "ships/ShipTables.h"
#include "ships/ShipViews.h"
#include "ships/ShipsDetailpanelB.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/QualitySystem.h"
#include "toolkit/TextBox.h"
#include "toolkit/TouchRules.h"

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

// The amount a step adds to a statistic.
constexpr engine::Color3B kGain{2, 254, 45};
// Red marks a count the player is short of and green one that is met; green also colours the
// advance bonus text.
constexpr engine::Color3B kRed{255, 0, 0};
constexpr engine::Color3B kGreen{0, 255, 0};
constexpr float kLeftScale = 0.89f;
constexpr float kPictureMargin = 70;
// The main button stands at 0 when alone; with the preview button on show the two move to 110 and
// -110.
constexpr float kMainX = 0, kMainBesideX = 110, kPreviewX = -110;
// The VirtualDataLib id that gives the senior paper its name, quality and icon. The amount owned
// does not come from there but from PlayerOptData.
constexpr int kSeniorPaper = 27;

struct State {
    // True while the success animation may start. It is false for the second an animation runs, so
    // two never overlap.
    bool effectGuard = true;
    // Set by the first panel built, so that later panels do not add a second listener and redraw
    // twice for one event.
    bool listening = false;
};
State& st() {
    static State s;
    return s;
}

// The frame of a quality with a picture on it, into a requirement row's icon holder.
void putIcon(engine::Node* holder, int quality, const std::string& picture) {
    if (!holder) return;
    // updateUI runs again on every refresh, so without this the frames and pictures would pile up
    // in the holder.
    holder->removeAllChildren();
    auto frame = QualitySystem::getItemSmallBack(quality);
    sizePlaceholder(frame.get(), {84, 84});
    holder->addChild(frame);
    auto img = FileManager::loadImg(picture).sprite;
    sizePlaceholder(img.get(), {60, 60});
    holder->addChild(img);
}

// Writes owned against needed and colours the result: 3 owned of 5 gives "3/5" in red, while 5 of
// 5 is green, since only a smaller count is short.
void putCount(engine::Node* label, long long owned, long long needed) {
    if (!label) return;
    label->setVisible(true);
    setText(label, std::to_string(owned) + "/" + std::to_string(needed));
    label->setColor(owned < needed ? kRed : kGreen);
}

// Switches the three parts of a requirement row, not the row node itself.
void showRow(engine::Node* row, bool on) {
    for (const char* part : {"name", "icon", "count"}) show(at(row, part), on);
}

}  // namespace

// Resetting the state also clears the listening flag, so the next panel built registers its
// listener again.
void ShiptransformPanel::load() {
    SinglePanel::load();
    st() = State{};
}

// A record without base data is refused here because the methods below dereference baseData
// without checking it.
void ShiptransformPanel::open(ShipOptData::Ptr record, int openerKind) {
    if (!record || !record->baseData) return;
    openOne(std::move(record), openerKind);
}

ShiptransformPanel::ShiptransformPanel(ShipOptData::Ptr record, int openerKind)
    : SinglePanel(LAYOUT), m_record(std::move(record)), m_kind(openerKind) {
    computeNext();
    buildFixed();
    updateUI();
    // The listener captures no panel and calls the static refresh, which does nothing while no
    // panel is open. It can therefore stay registered after this panel closes.
    if (!st().listening) {
        st().listening = true;
        EventManager::addEventListener(EventDefines::EVENT_REFRESH_ITEM, [] { refresh(); });
    }
    // m_buttons switches the main button through this callback, so press and Wind_Words need not
    // touch the widget themselves.
    m_buttons.bind([this](bool on) { setMainTouchable(on); });
    TutorialManager::RunStep();
}

// Takes the table row with the next id as the next stage, then rules out rows that do not continue
// the chain. For example, an S ship with id 104 at stage 4 gets row 105 if that is stage 5, as an
// ordinary step; at stage 5 it gets the following row as the advance. This relies on the stages of
// a ship having consecutive ids.
void ShiptransformPanel::computeNext() {
    const ShipRow& c = *m_record->baseData;
    // Both results are cleared first because refresh calls this again for the same panel, and the
    // early returns below must not leave the previous stage in place.
    m_next = nullptr;
    m_advance = false;
    const ShipRow* row = ShipDataLib::getShipDataById(c.id + 1);
    if (!row) return;
    // Tested before the stage limit, so the advance takes the following row whatever stage number
    // that row carries.
    if (c.quality == QualitySystem::QUALITY_S && c.remouldLv == 5) {
        m_next = row;
        m_advance = true;
        return;
    }
    // For an SS ship a following row at stage 1 does not count as its next stage, so the ship is
    // treated as finished.
    if (c.quality == QualitySystem::QUALITY_SS && row->remouldLv == 1) return;
    // The limit is exclusive: a following row at stage 5 is offered, one at stage 6 is not, and
    // m_next stays null.
    if (row->remouldLv != getMaxLevel()) m_next = row;
}

// Sets up what is drawn once per panel, along with the button handlers. The frame is drawn here
// and again in updateUI, because the quality can change while the panel is open.
void ShiptransformPanel::buildFixed() {
    const ShipRow& row = *m_record->baseData;
    engine::Node* left = need("left");
    if (left) left->setScale(kLeftScale);
    auto frame = bigBack(row.quality);
    replaceIn(at(left, "bg_img"), frame);
    replaceIn(at(left, "ship_type"), GlobalSystem::getShipTypeIcon(row.shipType));
    replaceIn(at(left, "country_img"), FileManager::loadImg(std::string(Config::RES_ICON_PATH) + "country_" +
                                                            std::to_string(row.country) +
                                                            std::string(Config::RES_FORMAT))
                                           .sprite);
    // The picture is given the frame's width less the margin, so a frame 400 wide gives 330. This
    // is why the frame is kept in a local after it has been placed.
    putShipPicture(at(left, "ship_img"), m_record->modelData, frame->contentSize().width - kPictureMargin);

    // The back button goes through closeMyWin, which depends on the opener, while the top button
    // simply closes this panel.
    wireBack(*this, [] { closeMyWin(); });
    onClicked(need<engine::Button>("top"), [] { onBackBtnClicked(); });
    // The group and the button inside it share one name: need finds the group and findWidget the
    // button within it.
    onClicked(toolkit::findWidget<engine::Button>(need("btn_red"), "btn_red"), [this] { press(); });
    engine::Node* blue = need("btn_blue");
    setText(blue, "txt_name", lang("panel_Shiptransform_btn_Padvanced"));
    onClicked(toolkit::findWidget<engine::Button>(blue, "btn_blue"), [this] { preview(); });
}

// Redraws everything that depends on the stage, the level or the player's stock. It runs on
// opening and on each refresh, so every part that one case hides has to be shown again by the
// others.
void ShiptransformPanel::updateUI() {
    const ShipRow& c = *m_record->baseData;
    const ShipData& s = m_record->serverData;
    const int level = s.level();

    // 1. Buttons.
    engine::Node* red = getChild("btn_red");
    engine::Node* blue = getChild("btn_blue");
    show(blue, m_advance);
    if (red) red->setPositionX(m_advance ? kMainBesideX : kMainX);
    if (blue) blue->setPositionX(kPreviewX);
    // With no next stage the button takes a caption borrowed from another panel, because press
    // then only closes the screen.
    setText(red, "txt_name",
            lang(m_advance ? "panel_Shiptransform_btn_advanced"
                           : m_next ? "panel_Shiptransform_btn_transform" : "alert_firstcharge_btn_red"));

    // 2. The stage name.
    engine::Node* left = getChild("left");
    putName(at(left, "txt_ship_name"), c.name, c.quality, 300, 30, 24);

    // 3. The stage change line.
    engine::Node* right = getChild("right");
    engine::Node* lvl = at(right, "lvl");
    engine::Node* lvlComment = at(right, "lvl_comment");
    // Shown again first, since an earlier draw for an advance may have hidden them.
    show(lvl, true);
    show(lvlComment, true);
    auto line = blockIn(lvl, 300, 30, 22);
    // An ordinary step shows the current stage, an arrow and the next stage. An advance hides the
    // line, as the quality line further down shows that change. Without a next stage the maximum
    // text appears, except for an SS ship, where the line is hidden too.
    if (m_next) {
        if (m_advance) {
            show(lvl, false);
            show(lvlComment, false);
        } else {
            // The stage text is the second value of getShipName, which may be absent; the fallback
            // keeps something on each side of the arrow.
            line->addString(GlobalSystem::getShipName(c.name).second.value_or("0"), uiFont(), kWhite, false, 5, true);
            addArrow(*line);
            line->addString(GlobalSystem::getShipName(m_next->name).second.value_or("+0"), uiFont(), kWhite, false, 5, true);
        }
    } else {
        line->addString(lang("panel_Shiptransform_txt_max"), uiFont(), kWhite, false, 5, true);
        if (c.quality == QualitySystem::QUALITY_SS) {
            show(lvl, false);
            show(lvlComment, false);
        }
    }

    // 4. The statistics and what the step adds to them.
    const bool fire = c.fire != -1;
    // The statistics are held as member pointers rather than values, so that one entry can be read
    // from both the current row and the next one.
    const struct {
        const char* caption;
        const char* key;
        const char* value;
        int ShipRow::*base;
        int ShipRow::*rate;
    } stats[] = {
        {"comment_4", "panel_ShipsDetailpanelB_txt_comment_1", "value_4", &ShipRow::hp, &ShipRow::hpRate},
        {"comment_1", fire ? "panel_ShipsDetailpanelB_txt_comment_2" : "panel_ShipsDetailpanelB_txt_comment_3", "value_1",
         fire ? &ShipRow::fire : &ShipRow::explosion, fire ? &ShipRow::fireRate : &ShipRow::explosionRate},
        {"comment_2", "panel_ShipsDetailpanelB_txt_comment_4", "value_2", &ShipRow::fireDef, &ShipRow::fireDefRate},
        {"comment_3", "panel_ShipsDetailpanelB_txt_comment_5", "value_3", &ShipRow::explosionDef,
         &ShipRow::explosionDefRate},
    };
    for (const auto& stat : stats) {
        setText(right, stat.caption, lang(stat.key));
        auto value = blockIn(at(right, stat.value), 240, 26, 20);
        const int now = ShipDataLib::statAtLevel(c.*stat.base, c.*stat.rate, level);
        value->addString(std::to_string(now), uiFont(), kWhite, false, 5, true);
        if (m_next) {
            value->addString(" + ", uiFont(), kWhite, false, 5, true);
            // Both stages are worked out at the ship's present level, so the difference is due to
            // the step alone: 120 now and 150 after it reads "120 + 30".
            const int then = ShipDataLib::statAtLevel((*m_next).*stat.base, (*m_next).*stat.rate, level);
            value->addString(std::to_string(then - now), uiFont(), kGain, false, 5, true);
        }
    }
    setText(right, "comment_5", lang("panel_ShipsDetailpanelB_txt_comment_6"));
    // Speed has no growth rate and is printed straight from the row, without a gain.
    blockIn(at(right, "value_5"), 240, 26, 20)->addString(std::to_string(c.spd), uiFont(), kWhite, false, 5, true);

    // 5. The remould bonus of the step.
    const bool bonus = m_next && c.remouldAddId != 0;
    show(at(right, "comment_6"), bonus);
    show(at(right, "value_6"), bonus);
    if (bonus) {
        const auto name = BuffSystem::getBuffNameByIdForRemould(c.remouldAddId);
        // An unknown buff leaves the name empty, but the amount is still shown.
        setText(right, "comment_6", (name ? name->name : std::string()) + " + ");
        if (engine::Node* v = at(right, "value_6")) {
            setText(v, BuffSystem::formatAmount(c.remouldAddId, c.remouldAddValue));
            v->setColor(kWhite);
        }
    }

    // 6. The advance bonus tied to this stage.
    const AdvancedBuffRow* effect = m_next && c.activateAddId != 0 ? AdvancedBuffLib::getDataById(c.activateAddId) : nullptr;
    const bool advanceBonus = m_next && c.activateAddId != 0;
    show(at(right, "comment_7"), advanceBonus);
    show(at(right, "value_7"), advanceBonus);
    if (advanceBonus) {
        if (engine::Node* v = at(right, "value_7")) {
            setText(v, effect ? effect->des : std::string());
            v->setColor(kGreen);
        }
        // A next stage with a number puts it in the text, so stage 3 passes 3. A next stage
        // numbered 0 takes a text without a number.
        setText(right, "comment_7",
                m_next->remouldLv != 0 ? lang("panel_Shiptransform_txt_comment_6", m_next->remouldLv)
                                       : lang("panel_ShipsDetailpanelB_jinjie2"));
    }

    // 7. The labels of the ship and its frame, which the advance changes.
    setText(at(left, "ship_lvl"), std::to_string(level) + lang("banshuduiying_dengji_2"));
    if (engine::Node* own = at(right, "txt_ship_name")) {
        TextBox::set(own, s.name());
        own->setColor(kWhite);
    }
    setText(right, "quality_comment", lang("panel_ShipsDetailpanelB_txt_quality_comment"));
    setText(right, "lvl_comment", lang("panel_Shiptransform_txt_lvl"));
    setText(right, "ship_type_comment", lang("panel_ShipsDetailpanelB_txt_type"));
    setText(right, "ship_type", GlobalSystem::getShipType(c.shipType).value_or(""));
    // Drawn again because an advance changes the quality, and buildFixed does not run a second
    // time.
    replaceIn(at(left, "bg_img"), bigBack(c.quality));

    // 8. The quality line.
    engine::Node* quality = at(right, "quality");
    setText(quality, "quality1", std::to_string(c.quality));
    const bool toSS = m_next && m_advance;
    show(at(quality, "toImg"), toSS);
    show(at(quality, "img2"), toSS);
    // The empty text clears the target quality left over from a draw made before the advance.
    setText(quality, "quality2", toSS ? std::to_string(m_next->quality) : std::string());

    // 9. The full-size picture, on a release on the left group.
    if (left) {
        toolkit::onTapped(left, [this, left] {
            // The check against instance() makes a tap count only while this very panel is the
            // open one.
            if (instance() == this) openBigPicture(*m_record->baseData, at(left, "ship_img"));
        });
    }

    // 10. The requirements.
    drawRequirements();
}

// Fills up to three rows from the current stage's costs: blueprints first, gold or senior paper
// second, the advance item third. A row with nothing to ask for is hidden, and without a next
// stage all three are.
void ShiptransformPanel::drawRequirements() {
    engine::Node* item1 = getChild("item1");
    engine::Node* item2 = getChild("item2");
    engine::Node* item3 = getChild("item3");
    if (!m_next) {
        for (engine::Node* row : {item1, item2, item3}) showRow(row, false);
        return;
    }
    const ShipRow& c = *m_record->baseData;

    const PaperRow* paper = PaperDataLib::getDataByPaperId(c.drawingId);
    showRow(item1, paper != nullptr);
    if (paper) {
        if (engine::Node* name = at(item1, "name")) {
            setText(name, paper->name + lang("panel_misteryShop_nameStr1"));
            name->setColor(QualitySystem::getColorByQuality(paper->quality).value_or(kWhite));
        }
        putIcon(at(item1, "icon"), paper->quality, std::string(Config::LOCALLIZE_PATH) + paper->icon);
        putCount(at(item1, "count"), ShipSystem::paperCount(paper->id), c.remouldCount);
    }

    // Gold and senior paper share the second row, and gold takes it when both are set.
    if (c.remouldCost != 0) {
        showRow(item2, true);
        if (engine::Node* name = at(item2, "name")) {
            setText(name, std::to_string(c.remouldCost) + lang("panel_reward_txt_comment_1"));
            name->setColor(QualitySystem::getColorByQuality(5).value_or(kWhite));
        }
        putIcon(at(item2, "icon"), 5, std::string(Config::UI_COMMON_PATH) + "jinbi" + std::string(Config::RES_FORMAT));
        // The gold amount is already part of the name, so the count is hidden rather than left
        // with an old value.
        show(at(item2, "count"), false);
    } else if (c.remouldSeniorPaper != 0) {
        const VirtualRow* v = VirtualDataLib::getDataById(kSeniorPaper);
        showRow(item2, true);
        if (engine::Node* name = at(item2, "name")) {
            // If the table has no such entry the row still appears, with an empty name and quality
            // 1, so the count can be read.
            setText(name, v ? v->name : std::string());
            name->setColor(QualitySystem::getColorByQuality(v ? v->quality : 1).value_or(kWhite));
        }
        putIcon(at(item2, "icon"), v ? v->quality : 1, std::string(Config::RES_ICON_PATH) + (v ? v->icon : std::string()));
        putCount(at(item2, "count"), PlayerOptData::getSeniorpaper(), c.remouldSeniorPaper);
    } else {
        showRow(item2, false);
    }

    if (c.remouldMaterial != 0) {
        const ItemRow* item = ItemDataLib::getItemById(ShipSystem::ADVANCE_ITEM);
        showRow(item3, true);
        if (engine::Node* name = at(item3, "name")) {
            setText(name, item ? item->name : std::string());
            name->setColor(QualitySystem::getColorByQuality(item ? item->quality : 1).value_or(kWhite));
        }
        putIcon(at(item3, "icon"), item ? item->quality : 1, std::string(Config::RES_ICON_PATH) + (item ? item->icon : std::string()));
        putCount(at(item3, "count"), ShipSystem::bagCount(ShipSystem::ADVANCE_ITEM), c.remouldMaterial);
    } else {
        showRow(item3, false);
    }
}

// Reports the button's own enabled state; a missing button counts as not touchable.
bool ShiptransformPanel::mainTouchable() const {
    auto* b = toolkit::findWidget<engine::Button>(getChild("btn_red"), "btn_red");
    return b && b->isEnabled();
}

void ShiptransformPanel::setMainTouchable(bool on) {
    if (auto* b = toolkit::findWidget<engine::Button>(getChild("btn_red"), "btn_red")) b->setEnabled(on);
}

// Checks the costs before anything is sent and reports only the first that fails. Without a next
// stage the press just closes the panel.
void ShiptransformPanel::press() {
    if (!m_next) {
        onBackBtnClicked();
        return;
    }
    const ShipRow& c = *m_record->baseData;
    const PaperRow* paper = PaperDataLib::getDataByPaperId(c.drawingId);
    // A stage whose paper is not in the table counts as none owned, so it passes only if no papers
    // are needed.
    const int papers = paper ? ShipSystem::paperCount(paper->id) : 0;
    const int material = ShipSystem::bagCount(ShipSystem::ADVANCE_ITEM);
    const int senior = PlayerOptData::getSeniorpaper();
    const long long gold = PlayerOptData::getGold();
    int failed = 0;
    // The player's level matters for the advance alone and is tested first: at level 49 the result
    // is CODE_LEVEL, at 50 the costs decide.
    if (m_advance && PlayerOptData::getLevel() < ADVANCE_LEVEL) failed = CODE_LEVEL;
    else if (papers < c.remouldCount) failed = CODE_PAPERS;
    else if (c.remouldLv != 5 && gold < c.remouldCost) failed = CODE_GOLD;
    else if (senior < c.remouldSeniorPaper) failed = CODE_SENIOR;
    else if (material < c.remouldMaterial) failed = CODE_MATERIAL;
    if (failed != 0) {
        // A failed check takes the same path as a reply, so both show the same texts for the same
        // codes.
        Wind_Words(failed);
        return;
    }
    // Has to come before the request, so that the button is already waiting when the answer
    // reaches Wind_Words.
    m_buttons.send(false);
    ShipSystem::RemouldShipByid(m_record->serverData.id());
    TutorialManager::RunStep();
}

// Static because a reply can arrive after the panel has closed, in which case it is dropped.
void ShiptransformPanel::Wind_Words(int res) {
    if (!instance()) return;
    ShiptransformPanel& p = *instance();
    // Done for every code, including unknown ones, or the button would stay locked after a
    // failure.
    p.m_buttons.answered();
    const char* key = nullptr;
    switch (res) {
        case 0: {
            AudioManager::playSound(AudioManager::SOUND_SHIPS_GZ);
            // The stage on show when the result arrives decides: after the ship's update it is the
            // next one, and an advance shows as an ordinary step.
            if (p.m_advance) {
                AdvancedEffectPanel::open(p.m_record->baseData->id);
            } else {
                showParticle();
                GlobalSystem::toastKey("panel_Shiptransform_txt_windword_2");
            }
            // Sent after a success so that screens listening for it, such as an open ship card,
            // redraw with the new stage.
            EventManager::dispatchGameEvent(EventDefines::EVENT_MARINE_REFRESH);
            return;
        }
        case 1: key = "panel_Shiptransform_txt_windword_3"; break;
        case 2: key = "panel_Shiptransform_txt_windword_4"; break;
        case 3: key = "panel_Shiptransform_txt_windword_5"; break;
        // The code -2 shares its text with 5.
        case -2:
        case 5: key = "panel_Shiptransform_txt_windword_6"; break;
        case 6: key = "panel_Shiptransform_txt_windword_9"; break;
        case 7: key = "panel_Shiptransform_txt_windword_8"; break;
        case 8: key = "panel_Shiptransform_txt_windword_10"; break;
        // An unlisted code shows no message, but the button has already been released above.
        default: break;
    }
    if (key) GlobalSystem::toastKey(key);
}

// Plays the success animation over the ship picture for one second, then removes it. A call made
// while one is running is ignored.
void ShiptransformPanel::showParticle() {
    ShiptransformPanel* p = instance();
    if (!p || !st().effectGuard) return;
    engine::Node* left = p->getChild("left");
    engine::Node* holder = at(left, "ship_img");
    if (!holder || !left) return;
    const std::string base = std::string(Config::UI_PATH) + "panel_shipupgrade/jianchuanshengji";
    auto effect = GlobalSystem::addAnimationByBone(base + std::string(Config::RES_FORMAT), base + ".plist", base + ".xml",
                                                   "jianchuanshengji", true);
    effect->setName("remould_effect");
    effect->setSpeedScale(1);
    effect->play("normal");
    const engine::Size size = left->contentSize();
    // Offset from the middle of the left group: a group of 400 by 600 puts the effect at 190,
    // -250.
    effect->setPosition(size.width / 2 - 10, -size.height / 2 + 50);
    holder->addChild(effect);
    st().effectGuard = false;
    // A weak pointer keeps the timer from holding the node alive, and lets it find out that the
    // node has already gone.
    std::weak_ptr<engine::Node> weak = effect;
    p->layout()->scheduleOnce(
        [weak](double) {
            if (auto e = weak.lock()) e->removeFromParent();
            st().effectGuard = true;
        },
        1.0);
}

// Both conditions are checked again although the button is hidden outside an advance, because
// m_next is dereferenced here.
void ShiptransformPanel::preview() {
    if (!m_advance || !m_next) return;
    ShipPreviewPanel::open(ShipPreviewPanel::previewOf(*m_record, *m_next));
}

// The stage is worked out anew before drawing, since the ship's base data may have moved on after
// a remould. Wind_Words does not call this itself; the item event does.
void ShiptransformPanel::refresh() {
    if (!instance()) return;
    instance()->computeNext();
    instance()->updateUI();
}

void ShiptransformPanel::closeMyWin() {
    ShiptransformPanel* p = instance();
    if (!p) return;
    // goBack is handed the close functions that suit the opener: the ship card and the line-up for
    // detail, the dock for every other kind.
    if (p->m_kind == detail) goBack(*p, {ShipsDetailpanelB::onBackBtnClicked, MarinePanel::onCloseBtnClicked});
    else goBack(*p, {DockPanel::onCloseBtnClicked});
}

void ShiptransformPanel::closing() {
    m_next = nullptr;
    // The timer that frees the guard hangs on this panel's layout, so closing frees it directly
    // and the next panel can play its animation.
    st().effectGuard = true;
    TutorialManager::CleanPanel();
    TutorialManager::RunStep();
}
