/*
 * Remoulds one part a level at a time: shows the current and next level with the bonus and the
 * tech point cost, sends the request and reacts to the answer. fill works out m_cost, which press
 * then checks against the player's points. press locks the button until Wind_Words receives the
 * result, while the refresh event redraws the values through fill. The static entry points do
 * nothing when no panel is open. The level-up effect sits behind one shared gate, so a single one
 * plays at a time.
 */
#include "parts/PartsTransformPanel.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/Widgets.h"
#include "frame/AudioManager.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Convert.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/FileManager.h"
#include "frame/SpriteHelpers.h"
#include "frame/Toasts.h"
#include "toolkit/TextLink.h"
#include "tutorial/TutorialManager.h"
#include "lineup/MarinePanel.h"
#include "parts/PartTables.h"
#include "parts/PartViews.h"
#include "parts/PartsDetailPanel.h"
#include "parts/PartsPanel.h"
#include "parts/PartsSystem.h"
#include "player/PlayerOptData.h"
#include "player/WhereToGet.h"
#include "ships/ShipSystem.h"
#include "ships/ShipViews.h"

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

struct State {
    // Whether the refresh listener is registered. It outlives a single panel, so without this mark
    // each opening would add another listener and redraw once more per event.
    bool listening = false;
    // False while a level-up effect is playing. It is shared by all callers of playPartLevelUp,
    // not kept per panel.
    bool particleReady = true;
};
State& st() {
    static State s;
    return s;
}

std::shared_ptr<engine::Sprite> techIcon() {
    auto icon = FileManager::loadImg(std::string(Config::RES_ICON_PATH) + "kejidianshu_2" + std::string(Config::RES_FORMAT)).sprite;
    sizePlaceholder(icon.get(), {36, 36});
    return icon;
}

}  // namespace

void playPartLevelUp(engine::Node* holder, engine::Node* scheduler) {
    // A call during a running effect is dropped, not queued.
    if (!holder || !scheduler || !st().particleReady) return;
    const std::string base = std::string(Config::UI_PATH) + "panel_parts_upgrade/peijianshengji";
    auto effect = GlobalSystem::addAnimationByBone(base + std::string(Config::RES_FORMAT), base + ".plist", base + ".xml",
                                                   "peijianshengji", true);
    if (!effect) return;
    effect->setName("upgrade_effect");
    effect->setScale(1);
    effect->play("normal");
    holder->addChild(effect);
    // Shut only once the effect exists and is attached, so a failed load above leaves the gate
    // open for the next try.
    st().particleReady = false;
    // The effect may be gone before the second is up, for instance with its holder. The weak
    // pointer lets the callback skip the removal and still open the gate.
    std::weak_ptr<engine::Node> weak = effect;
    scheduler->scheduleOnce(
        [weak](double) {
            if (auto e = weak.lock()) e->removeFromParent();
            st().particleReady = true;
        },
        1.0);
}

// Opens the gate by hand for a panel that closes mid-effect: the timer hangs on a node of that
// panel, so its callback may never run.
void resetPartLevelUp() { st().particleReady = true; }

void PartsTransformPanel::load() {
    SinglePanel::load();
    st() = State{};
}

void PartsTransformPanel::open(PartsOptData::Ptr part, int origin) {
    // fill and press use baseData without a check, so a part without a table row must be turned
    // away here.
    if (!part || !part->baseData) return;
    openOne(std::move(part), origin);
}

PartsTransformPanel::PartsTransformPanel(PartsOptData::Ptr part, int origin)
    : SinglePanel(LAYOUT, 0, {"panel_parts_upgrade/panel_parts_upgrade"}), m_part(std::move(part)), m_origin(origin) {
    onClicked(need<engine::Button>("top"), [this] { closePanel(); });
    wireBack(*this, [this] { back(); });
    engine::Node* red = need("btn_red");
    setText(red, "txt_name", lang("panel_parts_transform_btn_red"));
    onClicked(toolkit::findWidget<engine::Button>(red, "btn_red"), [this] { press(); });
    engine::Node* left = need("left");
    PartViews::putIcon(at(left, "part_bg"), at(left, "parts_img"), *m_part, true);
    fill(true);
    addLink();
    // Lets m_buttons switch the red button off when a request is sent and on again when it is
    // answered.
    m_buttons.bind([this](bool on) { setButtonTouchable(on); });
    if (!st().listening) {
        st().listening = true;
        // The listener calls the static refresh and captures no panel, so it can stay registered
        // after this one closes.
        EventManager::addEventListener(EventDefines::EVENT_REFRESH_PART_REFRESH, [] { refresh(); });
    }
    TutorialManager::RunStep();
}

// Run with first set from the constructor and without it on each refresh. The texts under first do
// not depend on the remould level, so they are written once.
void PartsTransformPanel::fill(bool first) {
    const PartRow& row = *m_part->baseData;
    const PartsData& d = m_part->serverData;
    const int r = d.remouldlevel();
    // The cost of the next level, r + 1. A missing entry counts as 0, and 0 is what the rest of
    // fill reads as "no further level": the maximum text appears and the cost line is hidden.
    m_cost = Convert::asWhole(PartRow::entry(row.remouldCostPoint, r + 1).value_or(0)).value_or(0);
    engine::Node* right = getChild("right");
    if (first) {
        setText(right, "equip", PartsSystem::equipText(row.equipfor));
        setText(right, "quality_comment", lang("panel_parts_detail_txt_quality_comment"));
        setText(right, "quality", std::to_string(row.quality));
        setText(right, "lvl_comment", lang("panel_parts_txt_parts_lvl_comment"));
    }
    setText(right, "parts_lvl", std::to_string(d.upgradelevel()));
    PartViews::putName(at(right, "parts_name"), *m_part);
    setText(right, "parts_type", PartViews::typeName(row.type));
    setText(right, "remould_comment", lang("panel_parts_transform_txt_comment_1"));
    auto remould = blockIn(at(right, "remould"), 240, 26, 20);
    if (m_cost != 0) {
        // With r = 0 this reads 0, arrow, +1; with r = 2 it reads +2, arrow, +3.
        remould->addString(r == 0 ? "0" : "+" + std::to_string(r), uiFont(), PartViews::kGreen, false, 5, true);
        addArrow(*remould);
        remould->addString("+" + std::to_string(r + 1), uiFont(), PartViews::kGreen, false, 5, true);
    } else {
        remould->addString(lang("panel_parts_upgrade_txt_lvlmax"), uiFont(), PartViews::kGreen, false, 5, true);
    }
    setText(right, "comment_2", PartViews::attributeCaption(row.upgradeType, "  :"));
    setText(right, "value_2", std::to_string(row.mainValue(d.upgradelevel())));
    setColor(at(right, "value_2"), kWhite);
    setText(right, "comment_3", PartViews::attributeCaption(row.remouldType, " +"));
    auto bonus = blockIn(at(right, "value_3"), 240, 26, 20);
    // The bonus at the present level, followed by the one at r + 1 in green if there is a next
    // level.
    bonus->addString(PartViews::bonusNumber(*m_part, r) + "%", uiFont(), PartViews::kOrange, false, 5, true);
    if (m_cost != 0) {
        addArrow(*bonus);
        bonus->addString(PartViews::bonusNumber(*m_part, r + 1) + "%", uiFont(), PartViews::kGreen, false, 5, true);
    }
    replaceIn(at(right, "own_since_img"), techIcon());
    setText(right, "own_since_point", lang("panel_parts_transform_txt_own"));
    const int owned = PlayerOptData::getTechpoints();
    setText(right, "since_point_own", std::to_string(owned));
    for (const char* name : {"need_scince_point", "scince_img", "scince_point"}) show(at(right, name), m_cost != 0);
    if (m_cost == 0) return;
    setText(right, "need_scince_point", lang("panel_parts_transform_txt_needcoin"));
    replaceIn(at(right, "scince_img"), techIcon());
    setText(right, "scince_point", std::to_string(m_cost));
    // Red only when the cost is above what is owned, the same test as in press: cost 300 with 300
    // owned stays white and can be sent.
    setColor(at(right, "scince_point"), m_cost > owned ? PartViews::kRed : kWhite);
}

// Called once from the constructor and not from fill, since it adds to the layout and a refresh
// would stack further links.
void PartsTransformPanel::addLink() {
    // The underline is the link's own line of underscores: the text of the key that stands for it
    // is the limited captain screen's caption, which drawn over the link would read as a second text.
    toolkit::TextLink link;
    link.text = lang("panel_get_goods_txt_btn_title_3_1");
    link.underline = {"__________", 0, 0, "points_link_line"};
    link.at = {-120, -200};
    link.anchor = {0, 0.5f};
    link.name = "points_link";
    toolkit::addTextLink(layout(), link, [this] {
        // Guards against a tap that arrives when this panel is no longer the open one; the popup
        // is given this as its panel.
        if (instance() == this) GetGoodFromPanel::open(GET_GOOD_PANEL_TYPE_KJD, this);
    });
}

bool PartsTransformPanel::buttonTouchable() const {
    auto* b = toolkit::findWidget<engine::Button>(getChild("btn_red"), "btn_red");
    // A missing button counts as not touchable.
    return b && b->isEnabled();
}

void PartsTransformPanel::setButtonTouchable(bool on) {
    if (auto* b = toolkit::findWidget<engine::Button>(getChild("btn_red"), "btn_red")) b->setEnabled(on);
}

void PartsTransformPanel::press() {
    const int r = m_part->serverData.remouldlevel();
    // At the top level m_cost is 0, so this test lets the press through and the check for a next
    // entry below gives the fitting message.
    if (m_cost > PlayerOptData::getTechpoints()) {
        GlobalSystem::toastKey("panel_parts_transform_txt_windword_4");
        return;
    }
    if (!PartRow::entry(m_part->baseData->remouldCostPoint, r + 1)) {
        GlobalSystem::toastKey("panel_parts_transform_txt_windword_3");
        return;
    }
    // Locks the button before the request leaves, so a second tap cannot send another remould
    // while the first is unanswered.
    m_buttons.send(false);  // no busy overlay: only the button waits
    PartsSystem::TransformParts(m_part->serverData.id(), false);
}

// Takes the server's result code. The button is released first, whatever the code, so a refused
// remould can be tried again; the effect and sound are handed to resultToast as a callback.
void PartsTransformPanel::Wind_Words(int res) {
    if (!instance()) return;
    instance()->m_buttons.answered();
    resultToast(res,
                {"panel_parts_transform_txt_windword_1", "panel_parts_transform_txt_windword_2",
                 "panel_parts_transform_txt_windword_3", "panel_parts_transform_txt_windword_4"},
                [] {
                    showParticle();
                    AudioManager::playSound(AudioManager::SOUND_PARTS_SJ);
                });
}

void PartsTransformPanel::showParticle() {
    if (!instance()) return;
    // The effect hangs on the part's picture, but its timer runs on the layout.
    playPartLevelUp(at(instance()->getChild("left"), "parts_img"), instance()->layout());
}

// Reads the level and points again from m_part and the player data, so the cost that press checks
// is renewed along with the texts.
void PartsTransformPanel::refresh() {
    if (instance()) instance()->fill(false);
}

// The origin decides which other screens' close handlers go along: the detail and marine panels
// when opened from the detail, otherwise the parts screen.
void PartsTransformPanel::back() {
    if (m_origin == detail) goBack(*this, {PartsDetailPanel::onBackBtnClicked, MarinePanel::onCloseBtnClicked});
    else goBack(*this, {PartsPanel::onCloseBtnClicked});
}

void PartsTransformPanel::closing() {
    // Without this, closing within the second of a running effect could leave the gate shut, and
    // later level-ups would play nothing.
    resetPartLevelUp();
}
