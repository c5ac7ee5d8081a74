/*
 * Builds one screen per welcome gift and keeps the open ones in a static stack whose last entry is
 * the current one. The constructor pushes the screen, then fills button, text and reward slots.
 * Accepting only sends the request; the answer's handler closes the screen through instance(). A
 * screen leaves the stack on closing or on destruction, whichever comes first.
 */
#include "welfare/OldPlayerBackPanel.h"

#include "engine/Action.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/SpriteHelpers.h"
#include "player/GiftDataLib.h"
#include "ships/ShipViews.h"
#include "welfare/ActivityPanel.h"
#include "welfare/ActivityTabs.h"
#include "welfare/OldPlayerBackSystem.h"
#include "welfare/RewardCell.h"

using Config_LocaleText::lang;
using namespace ShipViews;

void OldPlayerBackPanel::open(std::vector<const GiftRow*> data) { new OldPlayerBackPanel(std::move(data)); }

OldPlayerBackPanel* OldPlayerBackPanel::instance() { return s_open.empty() ? nullptr : s_open.back(); }

void OldPlayerBackPanel::load() { s_open.clear(); }

OldPlayerBackPanel::OldPlayerBackPanel(std::vector<const GiftRow*> data)
    : BasePanel(LAYOUT, 0, {"panel_zhuanpan/panel_zhuanpan", "panel_oldplayer_back/panel_oldplayer_back"}),
      m_data(std::move(data)) {
    s_open.push_back(this);
    setShadowClose(false);
    initBtn();
    initLabel();
    initItems();
}

void OldPlayerBackPanel::initBtn() {
    engine::Node* group = need("btn_ok");
    setText(group, "txt_name", lang("AwardCenterPanel_txt_btn_acceptAll"));
    onClicked(toolkit::findWidget<engine::Button>(group, "btn_red"), [this] { allGet(); });
    // A quarter turn each second, repeated, so the effect goes round in four seconds.
    if (engine::Node* effect = need("effect"))
        effect->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 90)));
}

void OldPlayerBackPanel::initLabel() { setText(need("txt_desc"), lang("panel_oldplayer_back_desc")); }

void OldPlayerBackPanel::initItems() {
    for (int k = 1; k <= SLOTS; ++k) {
        engine::Node* slot = need("item" + std::to_string(k));
        // Slots count from 1 and records from 0. With two records slots 3 and 4 get null and are
        // hidden; records past the fourth are not drawn.
        const GiftRow* r = k <= static_cast<int>(m_data.size()) ? m_data[static_cast<std::size_t>(k - 1)] : nullptr;
        const auto d = r ? ActivityPanel::getItemByData(r->type, r->item, r->count) : std::nullopt;
        show(slot, d.has_value());
        if (!slot || !d) continue;
        RewardCell::draw(slot, *d);
        if (k == 1) ActivityTabs::addSparkle(at(slot, "item_img"), 1.0);
    }
}

void OldPlayerBackPanel::allGet() { OldPlayerBackSystem::sendGetReward(); }

// Erasing a pointer that is no longer in the stack does nothing, so closePanel and the destructor
// can both call this.
void OldPlayerBackPanel::forget() { std::erase(s_open, this); }

OldPlayerBackPanel::~OldPlayerBackPanel() { forget(); }

void OldPlayerBackPanel::closePanel() {
    // Leaves the stack before the base class closes, so instance() already names the screen
    // beneath.
    forget();
    BasePanel::closePanel();
}
