/*
 * Lays out three purchase offers from one local table and sends the chosen offer's id to the
 * server. Amounts and prices come from the recruit rows of kinds 2 and 3, read once when the panel
 * is built. Each offer fills its own numbered panel, and the whole panel acts as the button.
 */
#include "captains/JianXhangSpyPanel.h"

#include "captains/CaptainViews.h"
#include "captains/JianZhangSystem.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/FileManager.h"
#include "ships/ShipViews.h"

#include <fmt/format.h>

using Config_LocaleText::lang;
using namespace ShipViews;
using CaptainViews::kWhite;

JianXhangSpyPanel::JianXhangSpyPanel()
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3, {"panel_shop_buy_spy/panel_shop_buy_spy"}) {
    setText(need("title"), lang("panel_jianzhang_spy_comment_1"));
    onClicked(need<engine::Button>("btn_close"), [this] { closePanel(); });
    struct Offer {
        int kind;
        int gold;
        int price;
        const char* token;
        const char* icon;
        const char* count;
        bool discount;
        int id;
    };
    const CaptainRecruitRow* mid = CaptainRecruitDataLib::getDataBtId(2);
    const CaptainRecruitRow* senior = CaptainRecruitDataLib::getDataBtId(3);
    // Both senior offers use recruit row 3. For ten tokens the gold is multiplied, so a gamblegold
    // of 50 shows 500, but the price has its own column, creditforten, and is not ten times
    // credit. A missing row shows zeros and the popup still opens. The last number is the purchase
    // id sent to the server, which is not the recruit kind.
    const Offer offers[] = {
        {2, mid ? mid->gamblegold : 0, mid ? mid->credit : 0, "zml_lan_x.png", "zml_lan_z.png", "X 1", false, 1},
        {3, senior ? senior->gamblegold : 0, senior ? senior->credit : 0, "zml_z_x.png", "zml_z_zz.png", "X 1", false, 2},
        {3, senior ? senior->gamblegold * 10 : 0, senior ? senior->creditforten : 0, "zml_z_x.png", "zml_z_zz.png", "X 10",
         true, 3},
    };
    for (int i = 0; i < 3; ++i) {
        const Offer& o = offers[i];
        engine::Node* panel = need("item_panel_" + std::to_string(i + 1));
        setFrame(at(panel, "bg"), i == 0 ? "panel_shop_buy_spy_bg_1.png" : "panel_shop_buy_spy_bg_2.png");
        setFrame(at(panel, "item_img"), fmt::format("panel_shop_buy_spy_item_{}.png", i + 1));
        CaptainViews::putPicture(at(panel, "icon"), o.icon, {80, 80});
        // Draws one centred line, with the picture, if there is one, between the first run and the
        // rest: caption, icon, number.
        auto line = [](engine::Node* holder, std::vector<std::pair<std::string, engine::Color3B>> runs, float size,
                       const std::string& picture) {
            // A null holder makes putRuns return an empty block without placing it, because it
            // would align the block left and there would be no chance to insert the picture.
            auto block = CaptainViews::putRuns(nullptr, {}, 300, 24, size);
            for (size_t r = 0; r < runs.size(); ++r) {
                block->addString(runs[r].first, std::string(Config::RES_FONT_UI_PATH), runs[r].second);
                if (r == 0 && !picture.empty())
                    block->addImg(std::string(Config::UI_PATH) + "panel_jianzhang/" + picture);
            }
            if (!holder) return;
            holder->removeAllChildren();
            block->layer()->setPosition(-block->width() / 2, 12);
            holder->addChild(block->layer());
        };
        line(at(panel, "text"),
             {{lang("panel_shop_txt_spy_comment_3_002"), kWhite}, {std::to_string(o.gold), kWhite},
              {lang("panel_shop_txt_spy_comment_3_003"), kWhite}},
             24, "");
        line(at(panel, "text_1"), {{lang("panel_shop_txt_spy_comment_3_005"), kWhite}, {std::to_string(o.price), kWhite}}, 18,
             "gem.png");
        line(at(panel, "text_2"), {{lang("panel_shop_txt_spy_comment_3_004"), kWhite}, {o.count, kWhite}}, 18, o.token);
        engine::Node* badge = at(panel, "zhekou");
        show(badge, o.discount);
        if (o.discount) {
            setText(badge, "txt_zhekou", lang("panel_shop_txt_spy_comment_3_010"));
            // Comes after the text is set, because the turn measures the label to find its centre.
            CaptainViews::turnAboutCentre(at(badge, "txt_zhekou"), 42);
        }
        // The id is copied so that the tap handler does not refer to the offers, which are gone
        // once the constructor returns.
        const int id = o.id;
        CaptainViews::pressable(panel, guard([id] { JianZhangSystem::DceBuyRecruitItem(id, 2); }));
    }
}
