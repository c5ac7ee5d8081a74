/*
 * Builds the two popups of the card flip, each filled completely in its constructor. The rules
 * popup stacks five paragraphs at fixed offsets in a content node that slides; the gold popup
 * shows the amount stored by the claim's reply.
 */
#include "luckydraws/DenglufanpaiPopups.h"

#include "engine/Label.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/ContentSlider.h"
#include "luckydraws/DenglufanpaiSystem.h"
#include "ships/ShipViews.h"

using Config_LocaleText::lang;
using namespace ShipViews;

DenglufanpaiDescPanel::DenglufanpaiDescPanel()
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3, {"panel_guard_oilfield/panel_guard_oilfield"}) {
    setText(need("comment_title"), lang("panel_denglufanpai_desc_title"));
    onClicked(need<engine::Button>("close"), [this] { closePanel(); });
    if (engine::Node* area = need("huadong")) {
        area->removeAllChildren();
        auto content = engine::Node::create();
        // Distances of the paragraphs from the top edge. In an area 300 high they start at y 150,
        // 128, 106, 37 and -32. A text that grows by a line needs the later offsets moved too.
        const float tops[] = {0, 22, 44, 113, 182};
        const float height = area->contentSize().height;
        content->setContentSize({480, std::max(height, 260.f)});
        for (int i = 0; i < 5; ++i) {
            auto p = engine::Label::create(lang("panel_denglufanpai_desc_" + std::to_string(i + 1)),
                                           std::string(Config::RES_FONT_UI_PATH), 18, {480, 0});
            p->setName("desc_" + std::to_string(i + 1));
            // Anchored at the top left, so wrapped lines grow downward from the offset.
            p->setAnchorPoint({0, 1});
            p->setPosition(-240, height / 2 - tops[i]);
            content->addChild(p);
        }
        area->addChild(content);
        utils::registerContentSlider(content, 30, 2);
    }
}

DenglufanpaiGetgoldPanel::DenglufanpaiGetgoldPanel()
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3,
                {"panel_guard_oilfield/panel_guard_oilfield", "panel_zhaocaimao/panel_zhaocaimao"}) {
    // The gold is read once, here, so setPokerGold must run before open.
    setText(need("txt_label"), lang("panel_denglufanpai_12", DenglufanpaiSystem::getPokerGold()));
    engine::Node* ok = need("btn_red");
    setText(ok, "txt_name", lang("panel_zhaocaimao_get_gem_1"));
    onClicked(toolkit::findWidget<engine::Button>(ok, "btn_red"), [this] { closePanel(); });
}
