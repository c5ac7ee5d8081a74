/*
 * Shows the camp cards, keeps track of the selected one and hands it to the portrait screen. The
 * constructor builds the cards with their badges and animations, then selects the requested or
 * recommended camp; a click on a card goes through the same selectCamp. The selection lives in a
 * function-local static rather than in the panel, so it outlasts the panel until load() resets it.
 * Camp numbers run from 1 to 3 and are always the index in kCamps plus one.
 */
#include "login/ChooseCampPanel.h"

#include "engine/Action.h"
#include "engine/Animation.h"
#include "engine/Label.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/PlayFrames.h"
#include "frame/SpriteHelpers.h"
#include "login/ChoosePersonPanel.h"
#include "toolkit/LoadingFrame.h"

#include <array>
#include <string>

using Config_LocaleText::lang;

namespace {

// The group name also forms the button name and the text keys: "iron" leads to "btn_iron",
// "panel_choosecamp_btn_iron" and "panel_choosecamp_txt_iron".
struct CampInfo {
    const char* group;
    const char* corner;  // the badge's corner sprite
};
// The order is fixed by the camp numbers: justice is 1, iron 2, glory 3. Moving an entry would
// change which camp a card selects.
constexpr std::array<CampInfo, 3> kCamps = {{{"justice", "bg_item"}, {"iron", "bg_item"}, {"glory", "ng_item"}}};

// 0 means nothing selected yet; validCamp rejects it, so confirm does nothing in that state.
int& selected() {
    static int s = 0;
    return s;
}

bool validCamp(int c) { return c >= 1 && c <= 3; }

engine::Node* find(engine::Node* parent, std::string_view name) { return toolkit::findWidget(parent, name); }

void setVisible(engine::Node* parent, std::string_view name, bool on) {
    if (engine::Node* n = find(parent, name)) n->setVisible(on);
}

// A looping frame animation in a holder, replacing what it held.
void putAnimation(engine::Node* holder, const std::string& atlas, const char* prefix, engine::Vec2 offset) {
    if (!holder) return;
    // Cleared before the art is loaded, so a failed load leaves the holder empty instead of
    // showing the old animation.
    holder->removeAllChildren();
    const std::string base = std::string(Config::UI_PATH) + atlas;
    // One loop lasts the battle speed's frame time, as the shared effects do.
    const double seconds = BattleSystem::PLAYFRAMES();
    auto anim = GlobalSystem::addAnimationByPics(base + ".plist", base + std::string(Config::RES_FORMAT), "", prefix,
                                                 1, 15, seconds);
    if (!anim.sprite) return;
    // A glow: without its art it draws nothing, rather than a tile over the card and its badge.
    anim.sprite->setEffect(true);
    anim.sprite->setPosition(offset);
    if (anim.animation)
        anim.sprite->runAction(engine::RepeatForever::create(engine::Animate::create(anim.animation)));
    holder->addChild(anim.sprite);
}

}  // namespace

void ChooseCampPanel::load() {
    SinglePanel::load();
    selected() = 0;
}

int ChooseCampPanel::selectedCamp() { return selected(); }

void ChooseCampPanel::open(int recommended, std::optional<int> select) {
    openOne(recommended, select);
}

// build() has to come before selectCamp(), which changes the scale, intro and glow of cards that
// build() has just put into their starting state.
ChooseCampPanel::ChooseCampPanel(int recommended, std::optional<int> select)
    : SinglePanel("panel_choose_camp", 0, {"panel_login/panel_login", "panel_choose_camp/panel_choose_camp"}),
      m_recommended(recommended) {
    setShadowClose(false);
    build();
    LoadingFrame_Hide();
    selectCamp(select.value_or(recommended));
}

void ChooseCampPanel::build() {
    for (size_t i = 0; i < kCamps.size(); ++i) {
        const CampInfo& c = kCamps[i];
        const int camp = static_cast<int>(i) + 1;
        engine::Node* group = need(c.group);
        // A card missing from the layout is skipped and the others are still built.
        if (!group) continue;
        if (auto* l = toolkit::findWidget<engine::Label>(group, "txt_name"))
            l->setString(lang(std::string("panel_choosecamp_btn_") + c.group));
        if (engine::Node* intro = find(group, "introduce")) {
            if (auto* l = toolkit::findWidget<engine::Label>(intro, "txt_name"))
                l->setString(lang(std::string("panel_choosecamp_txt_") + c.group));
            intro->setVisible(false);
        }
        onClicked(toolkit::findWidget<engine::Button>(group, std::string("btn_") + c.group),
                  [this, camp] { selectCamp(camp); });

        putAnimation(find(group, "tx_node"), "panel_choose_camp/login_camp_tx_bg", "login_camp_", {});
        putAnimation(find(group, "tx_text_node"), "panel_choose_camp/login_camp_tj_tx", "login_camp_tj_", {11, -11});

        // The recommended mark is set once here and does not move with the selection. "tx_node" is
        // the selection glow, so it starts hidden even on the recommended card.
        const bool recommended = camp == m_recommended;
        setVisible(group, "text", recommended);
        setVisible(group, c.corner, recommended);
        setVisible(group, "tx_node", false);
        setVisible(group, "tx_text_node", recommended);
    }

    if (engine::Node* red = need("btn_red")) {
        if (auto* l = toolkit::findWidget<engine::Label>(red, "txt_name")) l->setString(lang("panel_choosecamp_btn_red"));
        onClicked(toolkit::findWidget<engine::Button>(red, "btn_red"), [this] { confirm(); });
    }

    for (int i = 1; i <= 5; ++i) {
        const std::string name = "context_" + std::to_string(i);
        if (auto* l = need<engine::Label>(name)) {
            l->setString(lang("panel_choosecamp_txt_random_" + std::to_string(i)));
            // All five lines get their text, but just the fourth and fifth are shown.
            l->setVisible(i > 3);
        }
    }
}

// A number outside 1 to 3 returns before any card or the stored choice is touched. Otherwise one
// pass over all cards both resets the others and raises the chosen one, so no record of the
// previously selected card is needed.
void ChooseCampPanel::selectCamp(int camp) {
    if (!validCamp(camp)) return;
    for (size_t i = 0; i < kCamps.size(); ++i) {
        engine::Node* group = getChild(kCamps[i].group);
        if (!group) continue;
        engine::Node* intro = find(group, "introduce");
        engine::Node* glow = find(group, "tx_node");
        if (static_cast<int>(i) + 1 != camp) {
            if (intro) intro->setVisible(false);
            group->stopAllActions();
            // Unselected cards rest at 0.9 and the selected one at 1.
            group->setScale(0.9f);
            if (glow) glow->setVisible(false);
            continue;
        }
        if (glow) {
            glow->setVisible(true);
            // The old pulse is stopped first so that two scalings never run on the glow together.
            // The new one shrinks it to 0.9 in a second, grows it back to 1 in another, and then
            // ends.
            glow->stopAllActions();
            glow->runAction(engine::Sequence::create(engine::ScaleTo::create(1.0, 0.9f), engine::ScaleTo::create(1.0, 1.0f)));
        }
        group->stopAllActions();
        group->setScale(1);
        if (intro) {
            intro->setVisible(true);
            // FadeIn raises the opacity over half a second, so it has to start from 0.
            intro->setOpacity(0);
            intro->runAction(engine::FadeIn::create(0.5));
        }
    }
    selected() = camp;
}

void ChooseCampPanel::confirm() {
    if (!validCamp(selected())) return;
    // Must precede open(): the portrait screen reads the flag while it is being built, to decide
    // on its back button, and sends it again with the role.
    ChoosePersonPanel::setRandom(false);
    ChoosePersonPanel::open(selected());
}
