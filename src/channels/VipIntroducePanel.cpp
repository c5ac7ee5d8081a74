/*
 * Shows one VIP level at a time: its privilege text in a scrolling list and its gift bag in up to
 * nine slots. The constructor starts at the player's level, wires the buttons and draws the
 * progress bar; page() then moves m_level, and arrows() and update() redraw what depends on it.
 * update() rebuilds the text list through showPrivileges(), sets the titles and refills the slots
 * from the gift table. The progress bar belongs to the player's own level and is left alone while
 * paging. Tapping a reward opens a detail screen chosen by its type.
 */
#include "channels/VipIntroducePanel.h"

#include "channels/VipGiftBlingBlingLib.h"
#include "channels/VipPayPanel.h"
#include "channels/VipViews.h"
#include "channels/ViplDataLib.h"
#include "engine/Action.h"
#include "engine/Animation.h"
#include "engine/Label.h"
#include "engine/Widgets.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Constants.h"
#include "frame/PlayFrames.h"
#include "frame/SpriteHelpers.h"
#include "medals/DecorationInfoPanel.h"
#include "medals/MedalTables.h"
#include "parts/PartsDetailPanel.h"
#include "parts/PartsOptData.h"
#include "player/GiftDataLib.h"
#include "player/ItemsShowPanel.h"
#include "player/PlayerOptData.h"
#include "shipgrowth/PaperDataLib.h"
#include "ships/ShipViews.h"
#include "ships/ShopSpyShipDitlPanel.h"
#include "shop/ShopSystem.h"
#include "toolkit/List.h"
#include "toolkit/QualitySystem.h"
#include "toolkit/TouchRules.h"

#include <algorithm>
#include <string>
#include <vector>

using Config_LocaleText::lang;

namespace {

constexpr engine::Color3B kOrange{255, 167, 54};
constexpr engine::Color3B kWhite{255, 255, 255};

// The privilege list's one item: the node holding the browsed level's text block.
class PrivilegeItem : public ListItem {
public:
    explicit PrivilegeItem(engine::Node::Ptr node) : m_node(std::move(node)) {}
    engine::Node::Ptr view() override { return m_node; }
    void setData(const std::any&, int index) override { m_index = index; }
    int getIndex() const override { return m_index; }

private:
    engine::Node::Ptr m_node;
    int m_index = 0;
};

// From the block's top to the gap below its last row: after that row the pen stands at the middle
// of the next.
float textHeight(const ColorLabel& block) { return block.mSize().height - block.mPoint().y - block.fontSize() / 2; }

void setText(engine::Node* root, std::string_view name, const std::string& s) {
    if (auto* l = toolkit::findWidget<engine::Label>(root, name)) l->setString(s);
}

// Privilege lines: a 3-byte bullet in orange, plain runs in white and "#RRGGBBtext#" spans.
void addPrivileges(ColorLabel& block, const std::string& desc) {
    const std::string font(Config::RES_FONT_UI_PATH);
    std::size_t start = 0;
    while (start <= desc.size()) {
        // The separator is a backslash followed by the letter n, two characters in the table text,
        // hence the step of 2. Without a further separator, start moves past the end and the loop
        // stops.
        std::size_t sep = desc.find("\\n", start);
        const std::string line = desc.substr(start, sep == std::string::npos ? std::string::npos : sep - start);
        start = sep == std::string::npos ? desc.size() + 1 : sep + 2;
        if (line.empty()) continue;
        block.addString(line.substr(0, std::min<std::size_t>(3, line.size())), font, kOrange);
        std::string rest = line.size() > 3 ? line.substr(3) : std::string();
        // Example: after the bullet, "Get #FF0000ten# gems" gives "Get " in white, "ten" in red
        // and " gems" in white. The last piece of a line, and no other, is added with true.
        while (true) {
            const std::size_t open = rest.find('#');
            // A # with fewer than six characters after it starts no span; the rest, including the
            // #, is added in white.
            if (open == std::string::npos || rest.size() < open + 7) {
                block.addString(rest, font, kWhite, true);
                break;
            }
            if (open > 0) block.addString(rest.substr(0, open), font, kWhite);
            // A span whose six characters are no colour keeps its text, in white.
            const engine::Color3B colour = GlobalSystem::hexColour(std::string_view(rest).substr(open + 1, 6)).value_or(kWhite);
            // A span without a closing # runs to the end of the line.
            const std::size_t close = rest.find('#', open + 7);
            const std::string span = rest.substr(open + 7, close == std::string::npos ? std::string::npos : close - open - 7);
            const bool last = close == std::string::npos || close + 1 >= rest.size();
            block.addString(span, font, colour, last);
            if (last) break;
            rest = rest.substr(close + 1);
        }
    }
}

}  // namespace

// Levels 14 and 15 have ids of their own; the others follow the level, so level 0 has gift 1 and
// level 13 has gift 14.
int VipIntroducePanel::giftIdOf(int level) {
    if (level == 14) return 394;
    if (level == 15) return 395;
    return level + 1;
}

VipIntroducePanel::VipIntroducePanel()
    : SinglePanel("panel_vip_introduce", 0,
                  {"panel_vip_introduce/panel_vip_introduce", "panel_person_inf/panel_person_inf", "panel_decoration/dec_item_icon"}) {
    const int level = PlayerOptData::getViplevel();
    const int total = PlayerOptData::getTotalbuy();
    m_level = level;
    if (engine::Node* items = need("items"))
        for (int n = 1; n <= 9; ++n)
            if (engine::Node* slot = toolkit::findWidget(items, "item" + std::to_string(n))) slot->setVisible(false);
    engine::Node* red = need("btn_red");
    toolkit::setCaption(red, lang("panel_vipintroduce_btn_red"));
    // The recharge screen has the matching button back, so the two screens replace each other;
    // closing comes first, and nothing after it uses this panel.
    onClicked(red ? toolkit::findWidget<engine::Button>(red, "btn") : nullptr, [this] {
        closePanel();
        VipPayPanel::open();
    });
    engine::Node* gobuy = need("btn_gobuy");
    toolkit::setCaption(gobuy, lang("panel_btn_go_buy"));
    // The shop, on its VIP goods tab; out of reach above the player's own level, in grey.
    auto* gobuyButton = gobuy ? toolkit::findWidget<engine::Button>(gobuy, "btn") : nullptr;
    if (gobuyButton) gobuyButton->setDisabledImage("#vip_privilege_recharge_gray_btn" + std::string(Config::RES_FORMAT));
    onClicked(gobuyButton, [] { ShopSystem::openShop(ShopSystem::OPEN_VIP); });
    onClicked(need<engine::Button>("btn_left"), [this] { page(-1); });
    onClicked(need<engine::Button>("btn_right"), [this] { page(1); });
    // The way up is the same arrow picture as the way down, turned.
    if (engine::Node* right = getChild("btn_right")) right->setRotation(180);
    onClicked(need<engine::Button>("top"), [this] { closePanel(); });
    m_bar = VipViews::showLevelProgress(*this, level, total, false);
    arrows();
    update(level);
}

// The left arrow goes at level 0 and the right one at the highest level of the table. Each label
// names the level its arrow leads to, so at level 3 they carry 2 and 4.
void VipIntroducePanel::arrows() {
    const bool left = m_level > 0;
    const bool right = m_level < ViplDataLib::getMaxLevel();
    for (const char* n : {"btn_left", "left_txt"})
        if (engine::Node* w = getChild(n)) w->setVisible(left);
    for (const char* n : {"btn_right", "right_txt"})
        if (engine::Node* w = getChild(n)) w->setVisible(right);
    if (left) setText(getChild("left_txt"), "txt_see", lang("panel_vipintroduce_txt_vip_comment", m_level - 1));
    if (right) setText(getChild("right_txt"), "txt_see", lang("panel_vipintroduce_txt_vip_comment", m_level + 1));
}

void VipIntroducePanel::page(int step) {
    const int next = m_level + step;
    // A step that would leave the range from 0 to the highest level changes nothing.
    if (next < 0 || next > ViplDataLib::getMaxLevel()) return;
    m_level = next;
    arrows();
    update(m_level);
}

// Draws the given level without touching m_level or the arrows; page() sets both before calling
// it.
void VipIntroducePanel::update(int level) {
    if (engine::Node* holder = need("huadong")) showPrivileges(holder, level);
    setTitle(level);
    updateItems(level);
}

void VipIntroducePanel::showPrivileges(engine::Node* holder, int level) {
    // The previous list goes first, as its item shows the block that is replaced below.
    dropList(m_list, holder);
    m_text = ColorLabel::create(kTextWidth, kTextHeight, 18);
    // A level without a table row gives an empty text and still gets its list.
    if (const VipLevelRow* row = ViplDataLib::getDataBylevel(level)) addPrivileges(*m_text, row->desc);
    // The block runs on below its height when the text is longer: the item is as high as the text,
    // so the list scrolls to its last line.
    const float height = std::max(kTextHeight, textHeight(*m_text));
    m_block = engine::Node::create();
    m_block->setContentSize({375, height});
    // The text layer starts half the text's width to the left and half the item's height above the
    // block's origin: for an item 500 high that is -182.5 and 250.
    m_text->layer()->setPosition(-kTextWidth / 2, height / 2);
    m_block->addChild(m_text->layer());
    List::Options o = ShipViews::listOptions(holder, {378, height}, 4);
    // The function holds the block weakly, so the list options do not keep it alive once closing()
    // or the next page has released it; an empty node stands in if it is gone.
    std::weak_ptr<engine::Node> block = m_block;
    o.create_item_func = [block]() -> std::shared_ptr<ListItem> {
        auto node = block.lock();
        return std::make_shared<PrivilegeItem>(node ? node : engine::Node::create());
    };
    listNumbers(o, [] { return 1; });
    m_list = List::create(o);
}

void VipIntroducePanel::setTitle(int level) {
    // The button is enabled for the player's level and those below: at level 5, browsing level 6
    // disables it.
    if (engine::Node* gobuy = getChild("btn_gobuy"))
        if (auto* b = toolkit::findWidget<engine::Button>(gobuy, "btn")) b->setEnabled(level <= PlayerOptData::getViplevel());
    setText(layout(), "privilege", lang("panel_vipintroduce_txt_vip_comment_2", level));
    setText(layout(), "txt_gift", lang("panel_vipintroduce_txt_vip_comment_3", level));
}

void VipIntroducePanel::updateItems(int level) {
    engine::Node* items = getChild("items");
    if (!items) return;
    const int gift = giftIdOf(level);
    const std::vector<const GiftRow*> rows = GiftDataLib::getListByGiftId(gift);
    for (int n = 1; n <= 9; ++n) {
        engine::Node* slot = toolkit::findWidget(items, "item" + std::to_string(n));
        if (!slot) continue;
        engine::Node* img = toolkit::findWidget(slot, "item_img");
        // Slots are reused from page to page, so the last page's icon and shine are taken out
        // before new ones go in.
        if (img) img->removeAllChildren();
        // Slot n takes row n - 1. Slots past the end of the list get no row and are hidden, and
        // rows beyond the ninth are not shown.
        const GiftRow* row = n <= static_cast<int>(rows.size()) ? rows[n - 1] : nullptr;
        std::optional<RewardView::View> v;
        if (row) v = RewardView::viewOf({row->type, row->item, row->count});
        if (!v) {
            slot->setVisible(false);
            continue;
        }
        slot->setVisible(true);
        if (auto* name = toolkit::findWidget<engine::Label>(slot, "item_name")) {
            name->setString(v->name);
            if (v->quality)
                if (auto c = QualitySystem::getColorByQuality(*v->quality)) name->setColor(*c);
        }
        if (engine::Node* count = toolkit::findWidget(slot, "item_count")) {
            count->setVisible(v->amount != 1);
            setText(count, "txt_num", std::to_string(v->amount));
        }
        if (img) {
            RewardView::fillIcon(img, *v);
            // The shine depends on gift and item together, so the same item can shine in one
            // level's bag and not in another's.
            if (VipGiftBlingBlingLib::checkExist(gift, row->item)) {
                // The shine loops its fifteen frames in half a second at the animation speed.
                const std::string base = std::string(Config::RES_BASE_PATH) + "activity_goods";
                auto shine = GlobalSystem::addAnimationByPics(base + ".plist", base + std::string(Config::RES_FORMAT), "",
                                                              "activity_goods_", 1, 15, 0.5 * BattleSystem::PLAYFRAMES());
                if (shine.sprite) {
                    shine.sprite->setName("shine");
                    shine.sprite->setEffect(true);  // without its art it draws nothing over the reward
                    img->addChild(shine.sprite);
                    if (shine.animation)
                        shine.sprite->runAction(engine::RepeatForever::create(engine::Animate::create(shine.animation)));
                }
            }
            // The tap handler keeps its own copy of the record, as it runs after this loop's
            // locals are gone.
            const RewardRecord preview{row->type, row->item, v->amount};
            toolkit::onTapped(img, [this, preview] {
                if (!isOpen()) return;
                // A type that matches none of the branches does nothing when tapped.
                if (preview.type == 6 || preview.type == 7) {
                    // Types 6 and 7 carry a blueprint id, and the ship to show comes from the
                    // blueprint's row; an unknown id opens nothing.
                    if (const PaperRow* paper = PaperDataLib::getDataByPaperId(preview.id))
                        ShopSpyShipDitlPanel::open(paper->shipId);
                } else if (preview.type == 1 || preview.type == 8) {
                    BagChestOpenPanel::openDetails({preview});
                } else if (preview.type == Constants::DROP_TYPE_XUNZHANG) {
                    // The medal at level 1, to look at only.
                    if (const auto medal = MedalDecDataLib::getDataById(preview.id))
                        DecorationInfoPanel::open(*medal, nullptr, {}, "", true);
                } else if (preview.type == Constants::DROP_TYPE_PARTS) {
                    // The part at upgrade level 1 and remould level 0, to look at only.
                    if (const auto part = PartsOptData::preview(preview.id); part && part->baseData)
                        PartsDetailPanel::open(part, nullptr, 0, 0, PartsDetailPanel::MODE_VIEW);
                }
            });
        }
    }
}

void VipIntroducePanel::closing() {
    // The list goes before the text and the block it displays.
    dropList(m_list, getChild("huadong"));
    m_text.reset();
    m_block.reset();
}
