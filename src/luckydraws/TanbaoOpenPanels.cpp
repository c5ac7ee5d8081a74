/*
 * Turns a hunt's rewards into a result screen. The single-hunt screen passes each reward through
 * entryOf, which looks up its name, picture and text, and drawEntry writes the result into a
 * loaded row. The ten-hunt screen takes its pictures from ActivityPanel::getItemByData and fills a
 * grid. Both stack their rows in a node made by content(), leave out rewards for which the lookup
 * gives nothing, and let wireButtons connect the confirm and again buttons; again closes the
 * screen and sends a new hunt through TanbaoSystem.
 */
#include "luckydraws/TanbaoOpenPanels.h"

#include "frame/AudioManager.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/ContentSlider.h"
#include "frame/Constants.h"
#include "frame/FileManager.h"
#include "parts/PartTables.h"
#include "player/ItemDataLib.h"
#include "player/VirtualDataLib.h"
#include "shipgrowth/PaperDataLib.h"
#include "shipgrowth/PaperTables.h"
#include "ships/ShipViews.h"
#include "toolkit/QualitySystem.h"
#include "welfare/ActivityPanel.h"
#include "welfare/RewardCell.h"

#include <optional>

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

// One row of the single result: what its kind shows.
struct Row {
    std::string name;
    // Unset for kinds without a quality; drawEntry then writes the name in white.
    std::optional<engine::Color3B> color;
    int quality = 0;       // 0: a fixed picture without frame
    std::string icon;      // under the icon folder
    bool wide = false;     // 82 wide
    bool piece = false;    // the piece mark
    // Stays empty for DROP_TYPE_PAPER and type 9, which set no text.
    std::string desc;
    int count = 0;
};

// Gives no row for a kind outside the switch or an id missing from its table, so the caller must
// skip the reward. Table kinds go through coloured, which takes the name colour and the frame from
// one quality; the fixed kinds leave quality 0 and the colour unset. In the table cases the commas
// join the assignments into the single statement of the if, which the else after it needs.
std::optional<Row> entryOf(const TanbaoSystem::Reward& r) {
    namespace C = Constants;
    Row e;
    e.count = r.count;
    const auto coloured = [&e](const std::string& name, int quality, const std::string& icon) {
        e.name = name;
        e.quality = quality;
        e.color = QualitySystem::getColorByQuality(quality);
        e.icon = icon;
    };
    switch (r.type) {
    case C::DROP_TYPE_ITEM:
        if (const ItemRow* row = ItemDataLib::getItemById(r.id)) coloured(row->name, row->quality, row->icon), e.desc = row->desc;
        else return std::nullopt;
        return e;
    case C::DROP_TYPE_PARTS:
        if (const PartRow* row = PartDataLib::getPartById(r.id)) coloured(row->name, row->quality, row->icon), e.desc = row->desc_l, e.wide = true;
        else return std::nullopt;
        return e;
    case C::DROP_TYPE_GOLD: e.name = lang("panel_bagchestopen_txt_coin"), e.icon = "jinbi", e.desc = lang("panel_bag_open_txt_desc_1"); return e;
    case C::DROP_TYPE_CASH: e.name = lang("panel_bagchestopen_txt_diamond"), e.icon = "zuanshi5", e.desc = lang("panel_bag_open_txt_desc_2"); return e;
    case C::DROP_TYPE_SCIENCE: e.name = lang("panel_bagchestopen_txt_science"), e.icon = "science", e.desc = lang("panel_bag_open_txt_desc_3"); return e;
    case C::DROP_TYPE_PAPER:
        if (const PaperRow* row = PaperDataLib::getDataByPaperId(r.id)) coloured(row->name, row->quality, row->icon);
        else return std::nullopt;
        return e;
    case C::DROP_TYPE_PAPERPIECE:
        if (const PaperPieceRow* row = PaperPieceDataLib::getDataById(r.id)) coloured(row->name, row->quality, row->icon), e.desc = row->desc_l;
        else return std::nullopt;
        return e;
    case C::DROP_TYPE_VIRTUAL:
        if (const VirtualRow* row = VirtualDataLib::getDataById(r.id)) coloured(row->name, row->quality, row->icon), e.desc = row->desc, e.wide = true;
        else return std::nullopt;
        return e;
    // Same name and picture as DROP_TYPE_SCIENCE, but without a description.
    case 9: e.name = lang("panel_bagchestopen_txt_science"), e.icon = "science"; return e;
    // A piece needs two lookups: its own row gives the name and picture, and the part it belongs
    // to gives the quality and description. If either is missing there is no row.
    case C::DROP_TYPE_PARTSPIECE: {
        const PartspiecesRow* row = PartspiecesDataLib::getDataByid(r.id);
        const PartRow* part = row ? PartDataLib::getPartById(row->part_id) : nullptr;
        if (!row || !part) return std::nullopt;
        coloured(row->name, part->quality, row->icon);
        e.desc = part->desc_l, e.wide = true, e.piece = true;
        return e;
    }
    default: return std::nullopt;  // medals, activity items and the rest are not described here
    }
}

void drawEntry(engine::Node* row, const Row& e) {
    if (auto* name = toolkit::findWidget<engine::Label>(row, "txt_name")) {
        name->setString(e.name);
        name->setColor(e.color.value_or(engine::Color3B{255, 255, 255}));
    }
    setText(row, "txt_count_comment", lang("panel_bagchestopen_txt_count"));
    setText(row, "txt_count", std::to_string(e.count));
    setText(row, "txt_desc", e.desc);
    engine::Node* box = at(row, "item_img");
    show(at(box, "light_box"), false);
    show(at(box, "background"), false);
    ItemDisplay d;
    d.icon = e.icon, d.quality = e.quality, d.isPart = e.wide, d.ispieces = e.piece;
    RewardCell::putPicture(at(box, "item_img"), d);
}

// The scroll area emptied, then a content node for rows stacked from its top. The area is the
// content of a clipped region whose origin is the region's centre.
std::shared_ptr<engine::Node> content(engine::Node* area, float height) {
    area->removeAllChildren();
    auto c = engine::Node::create();
    const float window = area->contentSize().height;
    // At least as tall as the window, so a short list still fills it: in a window of 400, two rows
    // of 110 ask for 220 and get 400.
    c->setContentSize({area->contentSize().width, std::max(window, height)});
    area->addChild(c);
    return c;
}

// again is a plain function, OnceTanbao or TenTanbao, which only sends a request; the new rewards
// arrive later with the server's reply and open a fresh screen.
void wireButtons(BasePanel& panel, const char* againGroup, const char* againButton, const char* againKey,
                 void (*again)()) {
    engine::Node* buy = panel.need("btn_buy");
    setText(buy, "txt_name", lang("panel_bagchestopen_btn_confirm"));
    panel.onClicked(toolkit::findWidget<engine::Button>(buy, "btn_red"), [&panel] { panel.closePanel(); });
    engine::Node* more = panel.need(againGroup);
    setText(more, "txt_name", lang(againKey));
    panel.onClicked(toolkit::findWidget<engine::Button>(more, againButton), [&panel, again] {
        // The old result is closed before the request goes out, so it does not stay up under the
        // busy overlay.
        panel.closePanel();
        again();
    });
}

}  // namespace

TanbaoOpenOnePanel::TanbaoOpenOnePanel(const std::vector<TanbaoSystem::Reward>& rewards)
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3, {"panel_game_over/panel_game_over", "w_tanbao_open_one/w_tanbao_open_one"}) {
    setText(need("txt_name"), lang("panel_tanbao_ten_title"));
    wireButtons(*this, "btn_one", "btn_blue", "panel_tanbao_btn_oncemore", TanbaoSystem::OnceTanbao);
    std::vector<Row> entries;
    for (const auto& r : rewards)
        if (auto e = entryOf(r)) entries.push_back(*e);
    // Counts the rows drawn, not the rewards received: rewards without a row are already gone.
    m_rows = static_cast<int>(entries.size());
    if (engine::Node* area = need("huadong")) {
        auto c = content(area, ROW_HEIGHT * static_cast<float>(entries.size()));
        const float top = area->contentSize().height / 2;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            auto row = toolkit::loadLayout(ROW);
            row->setName("row_" + std::to_string(i + 1));
            // Measured from the centre of the region: the first row has its centre 55 below the
            // top edge, the second 165, and so on in steps of 110.
            row->setPosition(0, top - ROW_HEIGHT * (static_cast<float>(i) + 0.5f));
            drawEntry(row.get(), entries[i]);
            c->addChild(row);
        }
        utils::registerContentSlider(c, 30, 2);
    }
    AudioManager::playSound(AudioManager::SOUND_OPEN_BOX);
}

void TanbaoOpenOnePanel::closing() {
    if (engine::Node* area = getChild("huadong")) area->removeAllChildren();
}

TanbaoOpenTenPanel::TanbaoOpenTenPanel(const std::vector<TanbaoSystem::Reward>& rewards)
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3,
                {"panel_game_over/panel_game_over", "shop_goods/shop_goods", "w_tanbao_open_ten/w_tanbao_open_ten"}) {
    setText(need("txt_name"), lang("panel_tanbao_ten_title"));
    wireButtons(*this, "btn_rebuy", "btn_blue", "panel_tanbao_btn_tenmore", TanbaoSystem::TenTanbao);
    std::vector<ItemDisplay> shown;
    for (const auto& r : rewards)
        if (auto d = ActivityPanel::getItemByData(r.type, r.id, r.count)) shown.push_back(*d);
    // Rounds up to whole rows of five: 10 items give 2 rows, 11 give 3, none gives 0.
    m_rows = static_cast<int>((shown.size() + 4) / 5);
    if (engine::Node* area = need("huadong")) {
        const float step = ROW_HEIGHT + ROW_GAP;
        auto c = content(area, step * static_cast<float>(m_rows));
        const float top = area->contentSize().height / 2;
        for (int r = 0; r < m_rows; ++r) {
            auto row = toolkit::loadLayout(ROW);
            row->setName("row_" + std::to_string(r + 1));
            // Rows are 140 apart, 130 for the row and 10 for the gap, so their centres lie 65, 205
            // and 345 below the top.
            row->setPosition(0, top - step * static_cast<float>(r) - ROW_HEIGHT / 2);
            for (int k = 1; k <= 5; ++k) {
                engine::Node* cell = at(row.get(), "mid", "item_" + std::to_string(k));
                // Cells are numbered from 1 but shown from 0: in the second row (r = 1) cell 3
                // takes shown[7]. With 8 items that is the last one, and cells 4 and 5 of the row
                // are hidden.
                const std::size_t i = static_cast<std::size_t>(r * 5 + k - 1);
                if (i < shown.size()) RewardCell::draw(cell, shown[i]);
                else show(cell, false);
            }
            c->addChild(row);
        }
        utils::registerContentSlider(c, 30, 2);
    }
    AudioManager::playSound(AudioManager::SOUND_OPEN_BOX);
}

void TanbaoOpenTenPanel::closing() {
    if (engine::Node* area = getChild("huadong")) area->removeAllChildren();
}
