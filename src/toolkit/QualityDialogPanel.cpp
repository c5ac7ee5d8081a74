/*
 * Lays out four grade rows as check boxes and reports the ticked grades to the opener. The
 * constructor binds a tap on each row to toggleRow, which may ask the opener's CanSelect; confirm
 * reads the boxes through checked(), closes the panel and only then calls back. The boxes
 * themselves hold the selection, so there is no second copy to keep in step.
 */
#include "toolkit/QualityDialogPanel.h"
#include "toolkit/TouchRules.h"

#include "engine/Label.h"
#include "engine/Widgets.h"
#include "frame/AudioManager.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"

#include <string>

using Config_LocaleText::lang;

namespace {

// Grade 4 is row quality_a and grade 1 is quality_d; any other number gives an empty name.
const char* rowName(int quality) {
    switch (quality) {
    case 4: return "quality_a";
    case 3: return "quality_b";
    case 2: return "quality_c";
    case 1: return "quality_d";
    default: return "";
    }
}

// A null root gives null, so lookups can be chained without a test at each step.
engine::Node* child(engine::Node* root, std::string_view name) { return root ? toolkit::findWidget(root, name) : nullptr; }

void setText(engine::Node* root, std::string_view name, const std::string& text) {
    // A missing node and one that is not a label both end here as null and are skipped.
    if (auto* l = dynamic_cast<engine::Label*>(child(root, name))) l->setString(text);
}

}  // namespace

void QualityDialogPanel::open(Texts texts, Confirm onConfirm, CanSelect canSelect) {
    openOne(texts, std::move(onConfirm), std::move(canSelect));
}

QualityDialogPanel::QualityDialogPanel(Texts texts, Confirm onConfirm, CanSelect canSelect)
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3), m_confirm(std::move(onConfirm)), m_canSelect(std::move(canSelect)) {
    if (auto* l = dynamic_cast<engine::Label*>(need("txt_introduce"))) l->setString(lang(texts.introduce));
    engine::Node* cancel = need("btn_cancel");
    setText(cancel, "txt_name", lang(texts.cancel));
    onClicked(toolkit::findWidget<engine::Button>(cancel, "btn_blue"), [this] { closePanel(); });
    engine::Node* ok = need("btn_confirm");
    setText(ok, "txt_name", lang(texts.confirm));
    onClicked(toolkit::findWidget<engine::Button>(ok, "btn_red"), [this] { confirm(); });
    engine::Node* mid = need("mid");
    for (int q = 4; q >= 1; --q) {
        engine::Node* row = child(mid, rowName(q));
        if (!row) continue;
        setText(row, "txt_type", std::to_string(q));
        if (engine::CheckBox* b = box(q)) {
            b->setSelected(false);
            // The whole row toggles its box, the box included: its plate, which the row's own
            // extent (laid from its corner) overruns into the row above.
            b->setTouchEnabled(false);
        }
        engine::Node* plate = child(row, "bg");
        if (!plate) plate = row;
        toolkit::onTapped(plate, guard([this, q] { toggleRow(q); }));
    }
}

engine::CheckBox* QualityDialogPanel::box(int quality) const {
    return toolkit::findWidget<engine::CheckBox>(child(getChild("mid"), rowName(quality)), "ckb");
}

bool QualityDialogPanel::checked(int quality) const {
    const engine::CheckBox* b = box(quality);
    return b && b->isSelected();
}

void QualityDialogPanel::toggleRow(int quality) {
    AudioManager::playSound(AudioManager::SOUND_BTN);
    engine::CheckBox* b = box(quality);
    if (!b) return;
    const bool tick = !b->isSelected();
    // Unticking never asks m_canSelect: with tick false the && stops there.
    b->setSelected(tick && (!m_canSelect || m_canSelect(quality)));
}

void QualityDialogPanel::confirm() {
    std::vector<int> qualities;
    for (int q = 4; q >= 1; --q)
        if (checked(q)) qualities.push_back(q);
    // Copied first, because closing() empties m_confirm; run last, so that the callback finds the
    // dialog closed.
    Confirm done = m_confirm;
    closePanel();
    if (done) done(qualities);
}

void QualityDialogPanel::closing() {
    // Frees whatever the opener's callbacks captured.
    m_confirm = {};
    m_canSelect = {};
}
