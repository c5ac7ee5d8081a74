/*
 * Fills a popup with three ticket packs and sends a purchase request when one is tapped. The
 * constructor draws the parts that stay the same from kPacks and the spy table, then
 * refresPanelText writes the prices out of the server's data. A reply arrives in Spy_Wind_Words,
 * which redraws the prices if the popup is still open and shows a toast either way.
 */
#include "shop/ShopBuySpyPanel.h"

#include "channels/ViplDataLib.h"
#include "engine/SpriteFrameCache.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/FileManager.h"
#include "frame/Toasts.h"
#include "player/PlayerOptData.h"
#include "ships/ShipViews.h"
#include "shop/ShopModels.h"
#include "shop/ShopPanel.h"
#include "shop/ShopRequests.h"
#include "shop/ShopTables.h"
#include "shop/ShopViews.h"

#include <fmt/format.h>

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

constexpr engine::Color3B kGold{255, 204, 0};

// The tier is both the id looked up in the spy table and the id sent with the purchase. It is not
// the pack's position: the third pack has tier 5, and it shows the same ticket picture as tier 3.
struct Pack {
    int tier;
    const char* ticket;
    const char* count;
};
constexpr Pack kPacks[] = {{2, "zj_spy_icon.png", "X 1"}, {3, "gj_spy_icon.png", "X 1"}, {5, "gj_spy_icon.png", "X 10"}};

// The VIP row's per-mille discount in its shortest decimal form: 800 gives "0.8".
std::string discountFactor() {
    // A VIP level without a row counts as 1000 per mille, that is, no discount. Dividing by 1000.0
    // keeps the fraction, which a whole-number division would drop.
    const VipLevelRow* row = ViplDataLib::getDataBylevel(PlayerOptData::getViplevel());
    return fmt::format("{}", (row ? row->spyFirstDiscount : 1000) / 1000.0);
}

// Without their art the inline pictures stand in at the size of a line's text, not as 64-px boxes.
void sizeInlinePictures() {
    auto& frames = engine::SpriteFrameCache::instance();
    for (const char* f : {"gem.png", "zj_spy_icon.png", "gj_spy_icon.png"})
        if (!frames.getSpriteFrame(f)) frames.addSpriteFrame(frames.getOrPlaceholder(f, {24, 24}));
}

// Replaces the holder's content with one line of coloured runs, so it can be called again to
// redraw. pictureAfter is the zero-based run that the picture follows; the default of -1 matches
// no run. A null holder is skipped.
void line(engine::Node* holder, const std::vector<std::pair<std::string, engine::Color3B>>& runs, float size,
          int pictureAfter = -1, const std::string& picture = {}) {
    if (!holder) return;
    auto block = ColorLabel::create(300, 24, size);
    for (size_t r = 0; r < runs.size(); ++r) {
        block->addString(runs[r].first, std::string(Config::RES_FONT_UI_PATH), runs[r].second);
        if (static_cast<int>(r) == pictureAfter && !picture.empty())
            block->addImg(std::string(Config::UI_PATH) + "panel_shop_buy_spy/" + picture);
    }
    holder->removeAllChildren();
    block->layer()->setPosition(-block->width() / 2, 12);
    holder->addChild(block->layer());
}

}  // namespace

ShopBuySpyForType3Panel::ShopBuySpyForType3Panel() : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3) {
    sizeInlinePictures();
    setText(need("title"), lang("panel_shop_txt_spy_comment_3_006"));
    onClicked(need<engine::Button>("btn_close"), [this] { closePanel(); });
    for (int i = 0; i < 3; ++i) {
        const Pack& p = kPacks[i];
        engine::Node* panel = need("item_panel_" + std::to_string(i + 1));
        ShopViews::setFrame(at(panel, "bg"), i == 0 ? "panel_shop_buy_spy_bg_1.png" : "panel_shop_buy_spy_bg_2.png");
        ShopViews::setFrame(at(panel, "item_img"), fmt::format("panel_shop_buy_spy_item_{}.png", i + 1));
        auto icon = FileManager::loadImg(std::string(Config::UI_PATH) + "panel_shop_buy_spy/" +
                                         (i == 0 ? "panel_shop_buy_spy_icon_1.png" : "panel_shop_buy_spy_icon_2.png")).sprite;
        sizePlaceholder(icon.get(), {80, 80});
        replaceIn(at(panel, "icon"), icon);
        engine::Node* ribbon = at(panel, "zhekou");
        show(ribbon, i == 2);
        if (i == 2) {
            setText(ribbon, "txt_zhekou", lang("panel_shop_txt_spy_comment_3_010"));
            if (engine::Node* t = at(ribbon, "txt_zhekou")) t->setRotation(42);
        }
        // A tier without a row still gets its line, with 0 as the gold.
        const SpyRow* row = SpyDataLib::getDataBySpyId(p.tier);
        line(at(panel, "text"),
             {{lang("panel_shop_txt_spy_comment_3_002"), kWhite},
              {std::to_string(row ? row->gold : 0), kGold},
              {lang("panel_shop_txt_spy_comment_3_003"), kWhite}},
             22);
        line(at(panel, "text_2"), {{lang("panel_shop_txt_spy_comment_3_004"), kWhite}, {lang(p.count), kWhite}}, 18, 0,
             p.ticket);
        // The tap handler keeps its own copy of the tier, because it runs long after this loop has
        // ended.
        const int tier = p.tier;
        ShopViews::pressable(panel, guard([tier] { SocketSender::ShopBuySpy(tier, SpyDataLib::MODE_DIAMOND); }));
    }
    refresPanelText();
}

// Both arrays follow the order of kPacks, so index 0 belongs to item_panel_1. The pack of ten has
// no discount flag and never gets the discount note.
void ShopBuySpyForType3Panel::refresPanelText() {
    const DseSpyData& data = SpyOptData::GetServerData();
    const long long prices[] = {data.midprice(), data.seniorprice(), data.tenprice()};
    const bool discounts[] = {data.middiscount(), data.seniordiscount(), false};
    for (int i = 0; i < 3; ++i) {
        std::vector<std::pair<std::string, engine::Color3B>> runs{{lang("panel_shop_txt_spy_comment_3_005"), kWhite},
                                                                  {std::to_string(prices[i]), kWhite}};
        // The note only adds the factor in gold, such as 0.8; the price beside it stays as the
        // server gave it.
        if (discounts[i]) runs.emplace_back(lang("panel_shop_txt_sall_comment", discountFactor()), kGold);
        line(at(getChild("item_panel_" + std::to_string(i + 1)), "text_1"), runs, 18, 0, "gem.png");
    }
}

// Works with the popup closed too, since only the redraw needs an instance. The prices are redrawn
// before the result is looked at, so a refused purchase also updates them.
void ShopBuySpyForType3Panel::Spy_Wind_Words(int res, int id, int mode) {
    if (ShopBuySpyForType3Panel* p = instance()) p->refresPanelText();
    if (res == 0) {
        // Ids 3 and 5 share one ticket name, because 5 is ten of the same ticket; an unknown id
        // leaves the name empty.
        const std::string ticket = id == 2   ? lang("panel_shop_txt_spy_comment_3_008")
                                   : id == 3 || id == 5 ? lang("panel_shop_txt_spy_comment_3_009")
                                                        : std::string();
        // A free claim names only the ticket. Other modes also pass the number received: 10 for id
        // 5, otherwise 1.
        if (mode == SpyDataLib::MODE_FREE) GlobalSystem::toastKey("panel_shop_txt_spy_comment_3_007", ticket);
        else GlobalSystem::toastKey("panel_shop_txt_spy_comment_3_show_" + std::to_string(res), id == 5 ? 10 : 1, ticket);
        return;
    }
    // Each failure code has its own text: a result of 4 looks up the key ending in "show_4".
    GlobalSystem::toastKey("panel_shop_txt_spy_comment_3_show_" + std::to_string(res));
}
