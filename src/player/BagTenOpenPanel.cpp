/*
 * Shows the results of a multiple use or draw as a sliding list of five-wide rows, above a confirm
 * and a repeat button. The constructor turns the records into views and builds the whole screen
 * from them in one pass. What differs between openers (title, repeat action, picture sheets, luck
 * percentage, close hooks) arrives in the actions, which the panel keeps because the close hooks
 * still read them. The luck badges and closing() share one reveal counter.
 */
#include "player/BagTenOpenPanel.h"

#include "engine/Action.h"
#include "engine/Label.h"
#include "frame/AudioManager.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Constants.h"
#include "frame/ContentSlider.h"
#include "frame/FileManager.h"
#include "frame/LayoutLoader.h"
#include "frame/SpriteHelpers.h"
#include "frame/Utils.h"
#include "platform/Log.h"
#include "player/ItemDataLib.h"
#include "toolkit/QualitySystem.h"

using Config_LocaleText::lang;
using namespace Constants;

namespace {

constexpr int PER_ROW = 5;
constexpr float ROW_GAP = 10;

// The popup's own art, then the opener's sheets.
std::vector<std::string> atlasesOf(const std::vector<std::string>& sheets) {
    std::vector<std::string> out = {"panel_game_over/panel_game_over", "alert_bag_vip_open/alert_bag_vip_open"};
    out.insert(out.end(), sheets.begin(), sheets.end());
    return out;
}

}  // namespace

void BagTenOpenPanel::open(const std::vector<RewardRecord>& records, int usedItemId, int fifty,
                           RewardPopupActions actions) {
    openOne(records, usedItemId, fifty, std::move(actions));
}

// The base class is initialised before the members, so atlasesOf reads actions.sheets while
// actions is still whole; the move into m_actions comes after it.
BagTenOpenPanel::BagTenOpenPanel(const std::vector<RewardRecord>& records, int usedItemId, int fifty,
                                 RewardPopupActions actions)
    : SinglePanel("bag_ten_open", Config::PANELTYPE_LVL_3, atlasesOf(actions.sheets)),
      m_usedItemId(usedItemId),
      m_fifty(fifty),
      m_actions(std::move(actions)) {
    // Counts every record, including those that give no view below, because the default title
    // multiplies by it. With 10 records of which 9 have a view, this is 10 while cellCount() is 9.
    m_recordCount = static_cast<int>(records.size());
    for (const RewardRecord& r : records) {
        platform::Log::writef("BagTenOpenPanel type:{},id:{},count:{}", r.type, r.id, r.count);
        if (auto v = RewardView::viewOf(r, true)) m_views.push_back(*v);
    }
    initPanel();
}

void BagTenOpenPanel::initPanel() {
    // Labels and buttons come before the list node is looked up, so the popup can still be
    // confirmed away when that node is absent.
    initLabel();
    initBtn();
    m_huadong = need("huadong");
    if (!m_huadong) return;
    m_huadong->removeAllChildren();
    const float top = m_huadong->contentSize().height / 2;
    // Rounds up to whole rows: 10 views give (10 + 4) / 5 = 2, 11 give 3, and none give 0.
    const int rows = (static_cast<int>(m_views.size()) + PER_ROW - 1) / PER_ROW;
    float h = 0;
    for (int r = 1; r <= rows; ++r) {
        auto cell = LayoutLoader::load(std::string(Config::LAYOUT_PATH) + "bag_open_ten_item");
        if (r == 1) h = cell->cascadeBoundingBox().size.height;
        cell->setName("row_" + std::to_string(r));
        // Rows step down from the top edge by h + ROW_GAP, with h measured on row 1 alone. For a
        // list 400 high and h 100, top is 200, so row 1 sits at 140 and row 2 at 30.
        cell->setPosition(0, top + h / 2 - r * (h + ROW_GAP));
        engine::Node* mid = cell->getChild("mid");
        for (int j = 1; j <= PER_ROW; ++j) {
            engine::Node* slot = mid ? toolkit::findWidget(mid, "item_" + std::to_string(j)) : nullptr;
            if (!slot) continue;
            // r and j count from 1, the views from 0: row 2, slot 3 is view 7. Slots past the last
            // view are hidden, so 12 views hide the last three of row 3.
            const size_t i = static_cast<size_t>((r - 1) * PER_ROW + j - 1);
            if (i >= m_views.size()) {
                slot->setVisible(false);
                continue;
            }
            RewardView::View v = m_views[i];
            engine::Node* holder = toolkit::findWidget(slot, "item_img");
            if (auto* name = toolkit::findWidget<engine::Label>(slot, "item_name")) {
                name->setString(v.name);
                if (v.quality)
                    if (auto c = QualitySystem::getColorByQuality(*v.quality)) name->setColor(*c);
            }
            // The icon first: filling the holder empties it, and the badge lies over the icon.
            RewardView::fillIcon(holder, v);
            // Needs both a cash reward and an opener that supplied luckPercent; the percentage is
            // worked out from v.amount, not from v.count.
            if (m_actions.luckPercent && v.type == DROP_TYPE_CASH) {
                RewardView::addLuckBadge(holder, layout(), m_actions.luckPercent(v.amount),
                                         {&BagTenOpenPanel::AddPic, &BagTenOpenPanel::showParticle, &BagTenOpenPanel::DelPic,
                                          m_revealsCovering});
            }
            if (engine::Node* badge = toolkit::findWidget(slot, "item_count")) {
                badge->setVisible(v.count != 1);
                if (auto* n = toolkit::findWidget<engine::Label>(badge, "txt_num")) n->setString(std::to_string(v.count));
            }
        }
        m_huadong->addChild(cell);
    }
    m_huadong->setPositionY(0);
    utils::registerContentSlider(m_huadong->shared_from_this(), 30, 2);
    AudioManager::playSound(AudioManager::SOUND_OPEN_BOX);
}

void BagTenOpenPanel::initLabel() {
    std::string title = m_actions.title;
    if (title.empty()) {
        const ItemRow* used = m_usedItemId ? ItemDataLib::getItemById(m_usedItemId) : nullptr;
        // Reached only when the opener gave no title. An item with gamblegold 100 and 10 records
        // puts 1000 in the title; no item, or gamblegold 0, takes the plain one.
        if (used && used->gamblegold > 0) title = lang("panel_bagchestopen_txt_title_new", used->gamblegold * m_recordCount);
        else title = lang("panel_bagchestopen_txt_title");
    }
    if (auto* t = need<engine::Label>("txt_name")) t->setString(title);
    engine::Node* up = need("flag_2");
    engine::Node* down = need("flag_1");
    if (up) {
        up->setRotation(180);
        up->setVisible(m_fifty == 1);
    }
    if (down) down->setVisible(m_fifty == 1);
}

void BagTenOpenPanel::initBtn() {
    m_btnBuy = need("btn_buy");
    if (m_btnBuy) {
        toolkit::setCaption(m_btnBuy, lang("panel_bagchestopen_btn_confirm"));
        onClicked(toolkit::findWidget<engine::Button>(m_btnBuy, "btn_red"), [this] { closePanel(); });
    }
    engine::Node* rebuy = need("btn_rebuy");
    if (!rebuy) return;
    toolkit::setCaption(rebuy, m_actions.againCaption);
    onClicked(toolkit::findWidget<engine::Button>(rebuy, "btn_blue"), [this] { repeat(); });
}

void BagTenOpenPanel::repeat() {
    // The callback is copied out first, so running it does not depend on the panel after
    // closePanel(). Closing comes before the call because open() does nothing while a popup is up.
    const std::function<void()> again = m_actions.again;
    closePanel();
    if (again) again();
}

void BagTenOpenPanel::closing() {
    if (m_huadong) m_huadong->removeAllChildren();
    m_huadong = nullptr;
    m_btnBuy = nullptr;
    m_recordCount = 0;
    RewardView::endReveals(*m_revealsCovering);
    if (m_actions.closing) m_actions.closing();
}

void BagTenOpenPanel::closed() {
    if (m_actions.closed) m_actions.closed();
}

// These three are static so that the badge can hold them as plain function pointers. Each looks up
// the current panel when it runs and passes a null layout if none is open.
void BagTenOpenPanel::showParticle() { RewardView::showLuckParticle(instance() ? instance()->layout() : nullptr); }
void BagTenOpenPanel::AddPic() { RewardView::addRevealPicture(instance() ? instance()->layout() : nullptr); }
void BagTenOpenPanel::DelPic() { RewardView::removeRevealPicture(instance() ? instance()->layout() : nullptr); }
