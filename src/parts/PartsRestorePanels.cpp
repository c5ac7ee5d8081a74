/*
 * Previews the restore of one part and sends it on confirm; a second, plain dialog shows the help
 * text. The preview copies what it needs from the server's reply, so the reply need not outlive
 * the constructor. It holds two ids that must not be mixed up: m_partId finds the table row to
 * draw, m_id names the owned part in the request.
 */
#include "parts/PartsRestorePanels.h"

#include "engine/Widgets.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Toasts.h"
#include "parts/PartTables.h"
#include "parts/PartViews.h"
#include "parts/PartsPanel.h"
#include "parts/PartsRequests.h"
#include "parts/PartsResolvePanel.h"
#include "player/PlayerOptData.h"
#include "ships/ShipViews.h"
#include "toolkit/QualitySystem.h"

using Config_LocaleText::lang;
using namespace ShipViews;

PartsRestoreShowPanel::PartsRestoreShowPanel(const DseReductionPartsInfo& reply, std::string serverId)
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3),
      m_partId(reply.itemid()),
      m_point(reply.points()),
      m_gold(reply.cash()),
      m_id(std::move(serverId)) {
    createItems();
}

void PartsRestoreShowPanel::createItems() {
    setText(need("txt_introduce"), lang("panel_parts_btn_restore_parts"));
    engine::Node* red = need("btn_red");
    setText(red, "txt_name", lang("DecResultPanel_txt_btn"));
    onClicked(toolkit::findWidget<engine::Button>(red, "btn_red"), [this] { confirm(); });
    engine::Node* blue = need("btn_blue");
    setText(blue, "txt_name", lang("DecDescPanel_txt_restore_cancel"));
    onClicked(toolkit::findWidget<engine::Button>(blue, "btn_blue"), [this] { closePanel(); });
    engine::Node* middle = need("middle");
    // All slots start hidden; item_1 is then shown for the part itself, and fillRefundSlots shows
    // as many of the others as there are amounts.
    for (const char* name : {"item_1", "item_2", "item_3", "item_4"}) show(at(middle, name), false);
    engine::Node* item = at(middle, "item_1");
    const PartRow* row = PartDataLib::getPartById(m_partId);
    // An id without a table row hides the part's slot, but the refund below is still shown.
    show(item, row != nullptr);
    if (row) {
        setText(item, "txt_name", row->name);
        setColor(at(item, "txt_name"), QualitySystem::getColorByQuality(row->quality).value_or(kWhite));
        show(at(item, "count"), false);
        if (engine::Node* img = at(item, "img")) {
            // Emptied first, so that running createItems again does not stack a second frame and
            // icon on the first.
            img->removeAllChildren();
            const auto preview = PartsOptData::preview(m_partId);
            auto frame = std::make_shared<engine::Node>();
            auto icon = std::make_shared<engine::Node>();
            img->addChild(frame);
            img->addChild(icon);
            PartViews::putIcon(frame.get(), icon.get(), *preview, false);
        }
    }
    // Zero points become the text "0", which fillRefundSlots takes as no points, so no slot is
    // used for them.
    fillRefundSlots(middle, m_gold, std::to_string(m_point));
}

void PartsRestoreShowPanel::confirm() {
    // The price itself is enough: cash 50 sends the request, 49 only shows the toast. The dialog
    // stays open in both cases, as nothing here closes it.
    if (PlayerOptData::getCash() < PartsPanel::RESTORE_PRICE) {
        GlobalSystem::toastKey("panel_tanbao_wind_word_1");
        return;
    }
    SocketSender::sendDceReductionParts(m_id);
}

PartsRestoreDesc::PartsRestoreDesc()
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3, {"panel_guard_oilfield/panel_guard_oilfield"}) {
    setText(need("txt_title"), lang("DecDescPanel_txt_restore_part_title"));
    setText(need("txt_content"), lang("DecDescPanel_txt_restore_part_content"));
    onClicked(need<engine::Button>("close"), [this] { closePanel(); });
}
