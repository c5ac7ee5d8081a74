/*
 * The constructor does the work in one pass: it reduces the raids' drop lists to at most one
 * reward each and a taken flag, draws the grid and the headline from those, and then has
 * PlunderPanel redraw its list and part area. The reduction has to come first, because fillGrid
 * reads m_rewards and fillHeadLine reads m_taken. Closing runs in two stages: closing() drops the
 * nodes and lists, and closed() acts on m_taken, which therefore has to outlive the first stage.
 */
#include "arena/PlunderOpenTen.h"

#include "arena/PlunderFightPanel.h"
#include "arena/PlunderPanel.h"
#include "arena/PlunderSystem.h"
#include "campaign/BattleOver.h"
#include "channels/ViplDataLib.h"
#include "engine/Label.h"
#include "engine/Widgets.h"
#include "frame/AudioManager.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Constants.h"
#include "frame/ContentSlider.h"
#include "frame/FileManager.h"
#include "frame/LayoutLoader.h"
#include "parts/PartTables.h"
#include "player/PlayerOptData.h"
#include "ships/ShipViews.h"
#include "toolkit/QualitySystem.h"
#include "welfare/ActivityPanel.h"

#include <string>

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

constexpr engine::Color3B kText{253, 205, 122};
constexpr engine::Color3B kNumber{101, 229, 110};
constexpr engine::Color3B kGreyText{222, 222, 222};
constexpr float kIconWidth = 82;
constexpr int kVirtualHonour = 8;

std::string font() { return std::string(Config::RES_FONT_UI_PATH); }

}  // namespace

PlunderOpenTen::PlunderOpenTen(std::vector<DseBattleStart> list)
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3,
                  {"panel_game_over/panel_game_over", "alert_bag_item_chests_open/alert_bag_item_chests_open",
                   "shop_goods/shop_goods", "alert_shop_buy/alert_shop_buy", "alert_bag_vip_open/alert_bag_vip_open"}),
      m_list(std::move(list)) {
    engine::Node* close = need("btn_red");
    engine::Node* again = need("btn_blue");
    toolkit::setCaption(close, lang("panel_PlunderOpenTen_btn_red"));
    toolkit::setCaption(again, lang("panel_PlunderOpenTen_btn_blue"));
    onClicked(toolkit::findWidget<engine::Button>(close, "btn_red"), [this] { closePanel(); });
    onClicked(toolkit::findWidget<engine::Button>(again, "btn_blue"), [this] {
        // The uid goes into a local before the panel closes, so the new raids need nothing from
        // the closed panel.
        const std::string uid = PlunderSystem::getPlunderUid();
        closePanel();
        PlunderSystem::RobbertyTenBattleStar(uid);
    });

    // Counts raids, not rewards: a raid with an empty drop list still adds to the cost shown but
    // puts no cell in the grid.
    const int n = raids();
    setText(getChild("txt_name"), lang("panel_PlunderOpenTen_txt_title"));
    setText(need("txt_comment_1"), lang("panel_PlunderOpenTen_txt_comment_1", n));
    setText(need("txt_consume"), "-" + std::to_string(n));

    // A raid that takes the piece lists the piece first and its reward second.
    for (const DseBattleStart& raid : m_list) {
        const auto& drops = raid.droplist().droplist();
        if (drops.size() == 1) {
            m_rewards.push_back({drops[0].type(), drops[0].id(), drops[0].count()});
        } else if (drops.size() >= 2) {
            // Only the second entry goes into the grid; the headline tells of the piece. One such
            // raid sets m_taken for the whole sweep.
            m_rewards.push_back({drops[1].type(), drops[1].id(), drops[1].count()});
            m_taken = true;
        }
    }
    fillGrid();
    AudioManager::playSound(AudioManager::SOUND_OPEN_BOX);
    fillHeadLine();
    PlunderPanel::RefreshLeft();
}

void PlunderOpenTen::fillGrid() {
    m_grid = need("huadong");
    if (!m_grid) return;
    m_grid->removeAllChildren();
    // The rows drag inside the grid's window; the slider takes touches on them only.
    auto content = engine::Node::create();
    content->setName("rows");
    m_grid->addChild(content);
    const float top = m_grid->contentSize().height / 2;
    // Rounds up so that a part-filled row still gets its layout: 10 rewards give (10 + 4) / 5 = 2
    // rows, 11 give 3, and none give 0.
    const int rows = (static_cast<int>(m_rewards.size()) + PER_ROW - 1) / PER_ROW;
    for (int r = 1; r <= rows; ++r) {
        engine::Node::Ptr row = LayoutLoader::load(std::string(Config::LAYOUT_PATH) + ROW);
        row->setName("row_" + std::to_string(r));
        // Positions count from the grid's middle, and half a row leads from its top edge to the
        // first row's centre. In a grid 320 high the centres are 160 - 75 = 85 and then 85 - 160 =
        // -75.
        row->setPosition(0, top - ROW_HEIGHT / 2 - static_cast<float>(r - 1) * (ROW_HEIGHT + ROW_GAP));
        engine::Node* mid = toolkit::findWidget(row.get(), "mid");
        for (int k = 1; k <= PER_ROW; ++k) {
            engine::Node* cell = toolkit::findWidget(mid, "item_" + std::to_string(k));
            // Rows and cells count from 1, rewards from 0: row 2, cell 3 is 1 * 5 + 3 - 1 = 7, the
            // eighth reward. Cells past the last reward are hidden.
            const size_t i = static_cast<size_t>((r - 1) * PER_ROW + k - 1);
            show(cell, i < m_rewards.size());
            if (i < m_rewards.size()) fillCell(cell, m_rewards[i]);
        }
        content->addChild(row);
    }
    utils::registerContentSlider(content, 100, 2);
}

void PlunderOpenTen::fillCell(engine::Node* cell, const Reward& r) {
    const auto shown = ActivityPanel::getItemByData(r.type, r.id, r.count);
    const ItemDisplay d = shown.value_or(ItemDisplay{});
    std::string name = d.name;
    // Honour gets its name rebuilt as the value with the VIP bonus applied. Without a VIP row, or
    // with a zero bonus, the looked-up name stays.
    if (r.type == Constants::DROP_TYPE_VIRTUAL && d.virtualtype == kVirtualHonour) {
        const VipLevelRow* vip = ViplDataLib::getDataBylevel(PlayerOptData::getViplevel());
        if (vip && vip->honour != 0)
            name = std::to_string(BattleOver::withVipBonus(d.value, vip->honour)) + lang("panel_Military_upgrade_2");
    }
    setText(cell, "item_name", name);
    if (auto c = QualitySystem::getColorByQuality(static_cast<double>(d.quality))) setColor(at(cell, "item_name"), *c);

    if (engine::Node* img = at(cell, "item_img")) {
        img->removeAllChildren();
        if (d.quality > 0)
            if (auto back = QualitySystem::getItemSmallBack(d.quality)) {
                sizePlaceholder(back.get(), {90, 90});
                img->addChild(back);
            }
        if (!d.icon.empty()) {
            auto icon = FileManager::loadImg(d.loc ? d.icon : std::string(Config::RES_ICON_PATH) + d.icon);
            if (icon.sprite) {
                sizePlaceholder(icon.sprite.get(), {kIconWidth, kIconWidth});
                if (d.isPart) {
                    // A part's picture is scaled to 82 wide, so one 164 wide gets 82 / 164 = 0.5.
                    // The check keeps a zero width out of the division.
                    const float w = icon.sprite->contentSize().width;
                    if (w > 0) icon.sprite->setScale(kIconWidth / w);
                }
                img->addChild(icon.sprite);
                if (d.ispieces)
                    if (auto mark = FileManager::loadImg("#fight_slice.png").sprite) img->addChild(mark);
            }
        }
    }
    // Amount kinds (gold, diamonds) carry the amount in their name and count 1.
    const int shownCount = shown ? d.count : r.count;
    engine::Node* count = at(cell, "item_count");
    show(count, shownCount != 1);
    setText(count, "txt_num", std::to_string(shownCount));
}

// Builds the sentence by appending, so the order of the addString calls is the order of the words.
// The raid count appears once if the piece was missed and twice if it was taken.
void PlunderOpenTen::fillHeadLine() {
    const std::string n = std::to_string(raids());
    engine::Node* again = toolkit::findWidget<engine::Button>(getChild("btn_blue"), "btn_blue");
    if (auto* b = dynamic_cast<engine::Button*>(again)) b->setDisabledImage("#the_gray_button.png");
    show(getChild("color_1"), m_taken);
    show(getChild("color_2"), !m_taken);
    m_head = blockIn(getChild(m_taken ? "color_1" : "color_2"), 600, 30, 18);
    m_head->addString(lang("panel_PlunderOpenTen_txt_title_comment_1"), font(), kText);
    m_head->addString(n, font(), kNumber);
    m_head->addString(lang("panel_PlunderOpenTen_txt_title_comment_2"), font(), kText);
    auto* pieces = getChild<engine::Label>("txt_part_pieces");
    if (m_taken) {
        m_head->addString(lang("panel_PlunderOpenTen_txt_title_comment_3"), font(), kText);
        m_head->addString(n, font(), kNumber);
        m_head->addString(lang("panel_PlunderOpenTen_txt_title_comment_4"), font(), kText);
        // The part is needed only for its quality colour. An unknown piece gives an empty name,
        // and an unknown part leaves the label's colour as it was.
        const PartspiecesRow* piece = PartspiecesDataLib::getDataByid(PlunderSystem::getPiecesId());
        const PartRow* part = piece ? PartDataLib::getPartById(piece->part_id) : nullptr;
        if (pieces) {
            pieces->setString(piece ? piece->name : std::string());
            if (auto c = part ? QualitySystem::getColorByQuality(static_cast<double>(part->quality)) : std::nullopt)
                pieces->setColor(*c);
        }
    } else if (pieces) {
        pieces->setString(lang("panel_PlunderOpenTen_txt_comment_2"));
        pieces->setColor(kGreyText);
    }
    // Another sweep is offered only while the piece has not been taken.
    setButtonEnabled(again, !m_taken, ButtonColour::Blue);
}

void PlunderOpenTen::closing() {
    if (m_grid) m_grid->removeAllChildren();
    m_grid = nullptr;
    m_head.reset();
    m_rewards.clear();
    m_list.clear();
}

// The flag is cleared in the same step that reads it, so a repeated call would not close the
// target list again.
void PlunderOpenTen::closed() {
    // The piece is taken: back to the plunder screen.
    if (std::exchange(m_taken, false)) PlunderFightPanel::closePanelOnClick();
}
