/*
 * Shows one decoration as a card and offers up to two actions on it. The record is copied in at
 * opening, so the card does not follow later changes to the owned list. Both action buttons close
 * the card first and act afterwards, which is why their handlers move what they need into locals
 * before calling closePanel.
 */
#include "medals/DecorationInfoPanel.h"

#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "medals/DecorationDataSystem.h"
#include "medals/DecorationSystems.h"
#include "medals/DecorationViews.h"
#include "ships/ShipViews.h"

using Config_LocaleText::lang;
using namespace ShipViews;

// The parent argument is accepted but not used.
void DecorationInfoPanel::open(const DecRecord& record, BasePanel*, std::function<void()> cancel,
                               const std::string& cancelText, bool viewOnly) {
    openOne(record, std::move(cancel), cancelText, viewOnly);
}

DecorationInfoPanel::DecorationInfoPanel(const DecRecord& record, std::function<void()> cancel,
                                         const std::string& cancelText, bool viewOnly)
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3, {"panel_decoration/dec_info"}), m_record(record), m_cancel(std::move(cancel)) {
    setText(need("txt_title"), lang("DecInfoPanel_txt_title"));
    setText(need("txt_desc"), lang("DecInfoPanel_txt_desc"));
    // Worked out again from the experience points, so the card does not depend on the record's lvl
    // field being filled in.
    const int level = MedalDecExpDataLib::getLevelByExp(m_record.exp, m_record.quality);
    engine::Node* content = need("content");
    replaceIn(at(content, "icon"), DecorationViews::icon(m_record));
    DecorationViews::setName(at(content, "name"), m_record);
    setText(content, "quality", lang("DecListPanel_txt_item_quality") + std::to_string(m_record.quality));
    setText(content, "lvl", lang("DecListPanel_txt_item_lvl") + std::to_string(level) + "/" +
                                std::to_string(DecorationDataSystem::getDecMaxLVL(m_record.id)));
    DecorationViews::propLine(at(content, "prop"), m_record, level, 300, 30);

    engine::Node* up = need("btn_upgrade");
    engine::Node* cancelGroup = need("btn_cancel");
    setText(cancelGroup, "txt_name", cancelText.empty() ? lang("DecInfoPanel_txt_btn_cacel") : cancelText);
    onClicked(toolkit::findWidget<engine::Button>(cancelGroup, "btn_blue"), [this] {
        // closing() empties m_cancel, so the callback is moved out first. It runs last, when the
        // card is already closed, and may be empty. The close button does not run it.
        auto after = std::move(m_cancel);
        closePanel();
        if (after) after();
    });
    onClicked(need<engine::Button>("btn_close"), [this] { closePanel(); });
    // The upgrade button is reused as the single button: it gets another text, moves to the centre
    // and only closes. Returning here keeps the upgrade handler from being attached.
    if (viewOnly) {
        setText(up, "txt_name", lang("panel_paper_quality_btn_txt_1"));
        if (up) placeCentreX(up, 0);
        show(cancelGroup, false);
        onClicked(toolkit::findWidget<engine::Button>(up, "btn_red"), [this] { closePanel(); });
        return;
    }
    setText(up, "txt_name", lang("DecInfoPanel_txt_btn_upgrade"));
    // A feed-only decoration cannot be upgraded itself, so its card shows the button disabled.
    setButtonEnabled(at(up, "btn_red"), !m_record.feedOnly());
    onClicked(toolkit::findWidget<engine::Button>(up, "btn_red"), [this] {
        // A copy on the stack, because m_record belongs to the panel and must not be read once
        // closePanel has run.
        const DecRecord target = m_record;
        closePanel();
        DecorationUpgradeSystem::openPanel(target);
    });
}

// Releases the callback together with whatever it captured.
void DecorationInfoPanel::closing() {
    m_cancel = {};
}

void DecorationInfoPanel::closed() {
    DecorationInfoSystem::onClosePanel();
}
