/*
 * Fills a popup with one row per displayable reward, from two sources that meet in the
 * constructor: open() passes wire records straight on, while openGift() first turns gift-table
 * rows into records. The constructor filters the entries, asks RewardView for their name, icon and
 * count, lets amountTexts() adjust the amount kinds and stacks the rows downwards. It then hands
 * the filled list to a content slider and plays the box sound. closing() empties the list again.
 */
#include "channels/VipBagOpenPanel.h"

#include "engine/Label.h"
#include "frame/AudioManager.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/ContentSlider.h"
#include "frame/LayoutLoader.h"
#include "player/GiftDataLib.h"
#include "toolkit/QualitySystem.h"

#include <optional>
#include <string>

using Config_LocaleText::lang;

namespace {

// The amount kinds have no table row: a fixed name and description.
void amountTexts(RewardView::View& v) {
    switch (v.type) {
        case 3: v.name = lang("panel_bagchestopen_txt_coin"), v.desc = lang("panel_bag_open_txt_desc_1"); break;
        case 4: v.name = lang("panel_bagchestopen_txt_diamond"), v.desc = lang("panel_bag_open_txt_desc_2"); break;
        case 5: v.name = lang("panel_bagchestopen_txt_science"), v.desc = lang("panel_bag_open_txt_desc_3"); break;
        case 9: v.name = lang("panel_bagchestopen_txt_science"), v.desc.clear(); break;
        case 6: case 7: v.desc.clear(); break;
        default: break;
    }
    // For types 3, 4, 5 and 9 the reward's amount becomes the row's count, so 500 of type 3 reads
    // 500; other types keep the count from viewOf().
    if (v.type >= 3 && v.type <= 5) v.count = v.amount;
    if (v.type == 9) v.count = v.amount;
}

}  // namespace

void VipBagOpenPanel::open(const std::vector<RewardRecord>& entries) { openOne(entries, false); }

void VipBagOpenPanel::openGift(const std::vector<const GiftRow*>& rows) {
    // Leaves before the conversion, which would be wasted while a panel is open.
    if (instance()) return;
    std::vector<RewardRecord> entries;
    for (const GiftRow* r : rows)
        if (r) entries.push_back({r->type, r->item, r->count});
    openOne(entries, true);
}

VipBagOpenPanel::VipBagOpenPanel(const std::vector<RewardRecord>& entries, bool fromGiftList)
    : SinglePanel("alert_bag_vip_open", Config::PANELTYPE_LVL_3, {"panel_decoration/dec_item_icon"}) {
    if (auto* title = need<engine::Label>("txt_name"))
        title->setString(lang(fromGiftList ? "panel_bagchestopen_txt_title_2" : "panel_bagchestopen_txt_title"));
    if (engine::Node* t = getChild("txt_title")) t->setVisible(false);
    engine::Node* buy = need("btn_buy");
    toolkit::setCaption(buy, lang("panel_bagchestopen_btn_confirm"));
    onClicked(buy ? toolkit::findWidget<engine::Button>(buy, "btn_red") : nullptr, [this] { closePanel(); });
    if (engine::Node* rebuy = getChild("btn_rebuy")) rebuy->setVisible(false);
    if (buy) buy->setPositionX(0);
    engine::Node* list = need("huadong");
    if (!list) return;
    list->removeAllChildren();
    const float top = list->contentSize().height / 2;
    float h = 0;
    for (const RewardRecord& e : entries) {
        // Entries outside types 1 to 11, or without a view, are dropped before the row count
        // rises, so they leave no gap.
        if (e.type < 1 || e.type > 11) continue;
        std::optional<RewardView::View> v = RewardView::viewOf(e);
        if (!v) continue;
        amountTexts(*v);
        engine::Node::Ptr row = LayoutLoader::load(std::string(Config::LAYOUT_PATH) + "bag_vip_open_item");
        // The first loaded row sets the height for all later ones.
        if (m_rowCount == 0) h = row->cascadeBoundingBox().size.height;
        ++m_rowCount;
        // Rows are placed by their centres: with a list 400 high and rows of 100, top is 200, the
        // first centre lies at 150 and the second at 50.
        row->setPosition(0, top + h / 2 - m_rowCount * h);
        engine::Node* outer = toolkit::findWidget(row.get(), "item_img");
        if (outer) {
            if (auto* w = toolkit::findWidget(outer, "light_box")) w->setVisible(false);
            if (auto* w = toolkit::findWidget(outer, "background")) w->setVisible(false);
        }
        // The icon belongs in a direct child that has the same name as the outer node, so the
        // children are compared one by one; without such a child the outer node takes the icon.
        engine::Node* holder = nullptr;
        if (outer)
            for (const auto& c : outer->children())
                if (c->name() == "item_img") holder = c.get();
        RewardView::fillIcon(holder ? holder : outer, *v);
        if (auto* l = toolkit::findWidget<engine::Label>(row.get(), "txt_name")) {
            l->setString(v->name);
            if (v->quality)
                if (auto c = QualitySystem::getColorByQuality(*v->quality)) l->setColor(*c);
        }
        if (auto* l = toolkit::findWidget<engine::Label>(row.get(), "txt_count_comment"))
            l->setString(lang("panel_bagchestopen_txt_count"));
        if (auto* l = toolkit::findWidget<engine::Label>(row.get(), "txt_count")) l->setString(std::to_string(v->count));
        if (auto* l = toolkit::findWidget<engine::Label>(row.get(), "txt_comment")) l->setString(v->desc);
        list->addChild(row);
    }
    list->setPositionY(0);
    utils::registerContentSlider(list->shared_from_this(), 30, 2);
    AudioManager::playSound(AudioManager::SOUND_OPEN_BOX);
}

void VipBagOpenPanel::closing() {
    if (engine::Node* list = getChild("huadong")) list->removeAllChildren();
}
