/*
 * Shows the popup in which the player ticks grades for the shipyard's research selection. The
 * constructor ties each row's plate to its check box; onConfirm reads the boxes, closes the popup
 * and hands the grades to ShipyardPanel, which selects by them. s_open keeps the popup single and
 * tells the touch handlers whether it is still open.
 */
#include "shipgrowth/QualityPanel.h"

#include "engine/Touch.h"
#include "engine/Widgets.h"
#include "frame/AudioManager.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "shipgrowth/ShipyardPanel.h"
#include "ships/ShipViews.h"

using Config_LocaleText::lang;
using namespace ShipViews;

QualityPanel* QualityPanel::s_open = nullptr;

namespace {
constexpr const char* kRows[] = {"quality_a", "quality_b", "quality_c", "quality_d"};
}

void QualityPanel::load() { s_open = nullptr; }

void QualityPanel::open() {
    if (s_open) return;
    new QualityPanel();
}

QualityPanel::QualityPanel() : BasePanel(LAYOUT, Config::PANELTYPE_LVL_3) {
    s_open = this;
    setText(need("txt_introduce"), lang("panel_paper_btn_chose"));
    engine::Node* mid = need("mid");
    for (const char* name : kRows) {
        engine::Node* row = at(mid, name);
        auto* box = toolkit::findWidget<engine::CheckBox>(row, "ckb");
        if (!row || !box) continue;
        box->setSelected(false);
        // The whole row toggles its box, the box included: its plate, which the row's own extent
        // (laid from its corner) overruns into the row above.
        box->setTouchEnabled(false);
        engine::Node* plate = at(row, "bg");
        if (!plate) plate = row;
        plate->setTouchEnabled(true);
        plate->setTouchHandler([box](engine::Node& self, const engine::Touch& t) {
            // Only a touch that ends on the plate toggles, so sliding off cancels it. s_open is
            // tested before the raw box pointer is used, since it is null once the popup has
            // closed.
            if (t.phase == engine::TouchPhase::Ended && s_open && self.cascadeBoundingBox().containsPoint(t.location)) {
                box->setSelected(!box->isSelected());
                AudioManager::playSound(AudioManager::SOUND_BTN);
            }
            return true;
        });
    }
    engine::Node* confirm = need("btn_confirm");
    setText(confirm, "txt_name", lang("panel_paper_quality_btn_txt_1"));
    onClicked(toolkit::findWidget<engine::Button>(confirm, "btn_red"), [this] { onConfirm(); });
    engine::Node* cancel = need("btn_cancel");
    setText(cancel, "txt_name", lang("panel_paper_quality_btn_txt_2"));
    onClicked(toolkit::findWidget<engine::Button>(cancel, "btn_blue"), [this] { closePanel(); });
}

void QualityPanel::onConfirm() {
    bool ticked[4] = {};
    bool any = false;
    engine::Node* mid = getChild("mid");
    for (int i = 0; i < 4; ++i) {
        auto* box = toolkit::findWidget<engine::CheckBox>(at(mid, kRows[i]), "ckb");
        ticked[i] = box && box->isSelected();
        any = any || ticked[i];
    }
    // The ticks were copied above because the boxes belong to the layout that is closed here.
    closePanel();
    if (!any) return;
    // All four grades are written, unticked ones too, so no earlier filter stays on.
    // doChooseByQuality reads the filter and must come last.
    for (int i = 0; i < 4; ++i) ShipyardPanel::setquality(i, ticked[i]);
    ShipyardPanel::doChooseByQuality();
}

void QualityPanel::closePanel() {
    if (s_open == this) s_open = nullptr;
    BasePanel::closePanel();
}
