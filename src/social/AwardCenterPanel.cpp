/*
 * Shows the list of awards waiting to be accepted and, in a second panel, the rewards received.
 * Both panels keep their records in a member vector and give it to makeList(), whose list reads
 * that vector through callbacks and passes each record to a row item as a std::any. The row items
 * draw their rewards through rewardLook() and fillRewardSlot(). Accepting and the notices of
 * closing go to AwardCenterSystem, and a new award list comes in through
 * AwardCenterPanel::refresh().
 */
#include "social/AwardCenterPanel.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Constants.h"
#include "frame/FileManager.h"
#include "frame/LayoutLoader.h"
#include "frame/TimeText.h"
#include "frame/Utils.h"
#include "player/DropOptData.h"
#include "social/AwardCenterSystem.h"
#include "social/MailTables.h"
#include "toolkit/List.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/QualitySystem.h"
#include "welfare/ActivityPanel.h"

#include <ctime>

using Config_LocaleText::lang;

namespace {

constexpr engine::Color3B kWhite{255, 255, 255};
// Icons are scaled to this width whatever size their image has.
constexpr float kIconWidth = 95;
// Sets the name colour and slot background of drops that rewardLook() does not treat as plain
// items.
constexpr int kCurrencyQuality = 5;

// A missing root or label is skipped silently, so callers can pass the result of a lookup
// unchecked.
void setText(engine::Node* root, std::string_view name, const std::string& text) {
    if (auto* l = root ? toolkit::findWidget<engine::Label>(root, name) : nullptr) l->setString(text);
}

// Counts from 1, as the callers do; a parameter the server did not send reads as an empty string.
std::string param(const AwardData& a, int n) { return n <= a.param_size() ? a.param(n - 1) : std::string(); }

// Title and content of an award row.
std::pair<std::string, std::string> awardTexts(const AwardData& a) {
    // Id 0 has no table row: the server sends the title as the first parameter and the content as
    // the second.
    if (a.awardid() == 0) return {param(a, 1), param(a, 2)};
    const AwardRow* row = AwardDataLib::getAwardDataById(a.awardid());
    // An award the table does not know still shows its server texts, if it has any.
    if (!row) return {param(a, 1), param(a, 2)};
    switch (a.awardid()) {
        case 20:
        case 22:
        case 23:
        case 32:
        case 39: {
            // For these ids the first bar marks where the first parameter goes, and a second bar
            // ends the text. With parameter "5", "Rank |reached|x" becomes "Rank 5reached". A text
            // without a bar is used whole.
            const size_t bar = row->desc.find('|');
            if (bar == std::string::npos) return {row->name, row->desc};
            const size_t next = row->desc.find('|', bar + 1);
            return {row->name, row->desc.substr(0, bar) + param(a, 1) +
                                   row->desc.substr(bar + 1, next == std::string::npos ? std::string::npos : next - bar - 1)};
        }
        default: return {row->name, row->desc};
    }
}

// A server timestamp in the device's local calendar with the locale's pattern.
std::string awardTime(long long t) {
    // The offset is added first and the sum then read as UTC, which gives the device's local clock
    // without a second conversion by the C library.
    const std::time_t shifted = static_cast<std::time_t>(t + GlobalSystem::deviceOffset(t));
    std::tm tm{};
    gmtime_r(&shifted, &tm);
    char buf[64];
    const std::string format = lang("AwardCenterPanel_dateFormate");
    // strftime returns 0 when the result does not fit the buffer, whose content is then undefined,
    // so an empty string is returned instead.
    return std::strftime(buf, sizeof buf, format.c_str(), &tm) ? buf : "";
}

// One row of the award list, used again for other records through setData(). The button handler is
// set once in the constructor and shares the id string with the item, so it sends the id of the
// record the row holds at the time of the touch.
class AwardItem : public ListItem {
public:
    AwardItem() {
        m_root = LayoutLoader::load(std::string(Config::LAYOUT_PATH) + AwardCenterPanel::ITEM_LAYOUT);
        m_root->setContentSize({820, 130});
        engine::Node* accept = m_root->getChild("btn_accept");
        toolkit::setCaption(accept, lang("AwardCenterPanel_txt_btn_accept"));
        if (auto* b = accept ? toolkit::findWidget<engine::Button>(accept, "btn_red") : nullptr) {
            // The delayed call may run after the row is gone; the weak pointer lets it do nothing
            // then.
            std::weak_ptr<engine::Node> weak = b->shared_from_this();
            // Copies the shared pointer, not the string, so an id written later by setData() is
            // seen here.
            b->onClicked([id = m_id, weak](engine::Button& btn) {
                // A second touch within the lock sends nothing.
                btn.setEnabled(false);
                utils::delayCall(AwardCenterPanel::ACCEPT_LOCK, [weak] {
                    if (auto n = std::dynamic_pointer_cast<engine::Button>(weak.lock())) n->setEnabled(true);
                });
                AwardCenterSystem::acceptAward(*id);
            });
        }
    }
    engine::Node::Ptr view() override { return m_root; }
    int getIndex() const override { return m_index; }

    void setData(const std::any& record, int index) override {
        m_index = index;
        // Succeeds only if the record holds exactly an AwardData; otherwise the row keeps its old
        // content.
        const auto* a = std::any_cast<AwardData>(&record);
        if (!a) return;
        *m_id = a->id();
        engine::Node* content = m_root->getChild("txt_content");
        const auto [title, text] = awardTexts(*a);
        setText(content, "txt_title", title);
        setText(content, "txt_content", text);
        setText(content, "txt_time", awardTime(a->time()));
        const auto& drops = a->droplist().droplist();
        // The layout has three slots: drops past the third are not drawn, and slots without a drop
        // are hidden, as the row may have shown more before.
        for (int i = 1; i <= 3; ++i) {
            engine::Node* slot = m_root->getChild("item_" + std::to_string(i));
            if (!slot) continue;
            slot->setVisible(i <= drops.size());
            if (i <= drops.size()) fillRewardSlot(slot, rewardLook(drops[i - 1]), true);
        }
    }

private:
    std::shared_ptr<LayoutLoader::Group> m_root;
    std::shared_ptr<std::string> m_id = std::make_shared<std::string>();
    int m_index = 0;
};

// One line of the received rewards, holding up to PER_ROW drops. Its record is a whole vector of
// drops, so the type in setData() must match the element type of the rows given to makeList().
class RewardRow : public ListItem {
public:
    RewardRow() {
        m_root = LayoutLoader::load(std::string(Config::LAYOUT_PATH) + AwardAcceptPanel::ROW_LAYOUT);
        m_root->setContentSize({660, 143});
    }
    engine::Node::Ptr view() override { return m_root; }
    int getIndex() const override { return m_index; }
    void setData(const std::any& record, int index) override {
        m_index = index;
        const auto* row = std::any_cast<std::vector<DropData>>(&record);
        if (!row) return;
        engine::Node* mid = m_root->getChild("mid");
        for (int i = 1; i <= AwardAcceptPanel::PER_ROW; ++i) {
            engine::Node* slot = mid ? toolkit::findWidget(mid, "item_" + std::to_string(i)) : nullptr;
            if (!slot) continue;
            // The last line may be shorter than PER_ROW; its remaining slots are hidden.
            const bool on = static_cast<size_t>(i) <= row->size();
            slot->setVisible(on);
            if (on) fillRewardSlot(slot, rewardLook((*row)[static_cast<size_t>(i - 1)]), false);
        }
    }

private:
    std::shared_ptr<LayoutLoader::Group> m_root;
    int m_index = 0;
};

// Builds the vertical list both panels use. The callbacks hold a reference to the rows, so the
// vector must outlive the list and must be changed in place, followed by a reset of the list.
// Returns null when the layout has no "scroll" node, which is why callers check the list before
// using it.
template <class T>
std::shared_ptr<List> makeList(BasePanel& panel, const std::vector<T>& rows, int maxDisplay, float w, float h,
                               std::function<std::shared_ptr<ListItem>()> make) {
    engine::Node* area = panel.need("scroll");
    if (!area) return nullptr;
    List::Options o;
    o.container = area;
    o.direction = List::DIRECTION_V;
    o.gap = 5;
    o.item_width = w;
    o.item_height = h;
    o.max_display = maxDisplay;
    o.inertial = true;
    o.donot_play = true;
    o.create_item_func = std::move(make);
    o.get_data = [&rows](int from, int to) {
        std::vector<std::any> out;
        // The range counts from 1 and includes both ends; it is cut to the rows there are. With 3
        // rows, a request for 0 to 5 gives rows 1 to 3.
        for (int i = std::max(1, from); i <= to && static_cast<size_t>(i) <= rows.size(); ++i)
            out.emplace_back(rows[static_cast<size_t>(i - 1)]);
        return out;
    };
    o.get_data_count = [&rows] { return static_cast<int>(rows.size()); };
    // A tap on a row itself does nothing; award rows act through their own button.
    o.onTap = [](ListItem&, int, float, float) {};
    return List::create(o);
}

}  // namespace

// Turns a drop into name, icon, quality and count. A drop with a table entry whose amount() is not
// set keeps the entry's values and its own count. All others, including drops without an entry,
// take the second path, where a failed lookup leaves name and icon empty.
RewardLook rewardLook(const DropData& drop) {
    RewardLook look;
    const auto base = GlobalSystem::getDropDataByTypeAndId(drop.type(), drop.id());
    if (base && !base->amount()) {
        look = {base->name, base->icon, base->quality, drop.count()};
        return look;
    }
    // Currencies: the amount in the name, the reward lookup's icon of the kind, count 1.
    const auto shown = ActivityPanel::getItemByData(drop.type(), drop.id(), drop.count());
    look.name = shown ? shown->name : std::string();
    look.icon = shown ? shown->icon : std::string();
    look.quality = kCurrencyQuality;
    look.count = 1;
    return look;
}

// Can be called again on the same slot, since the old image is removed first. The flag matters
// only for counts below 1: a count of 0 is hidden with it and shown without it, while 1 is hidden
// and 2 is shown either way.
void fillRewardSlot(engine::Node* slot, const RewardLook& look, bool hideCountAtMostOne) {
    if (auto* name = toolkit::findWidget<engine::Label>(slot, "item_name")) {
        name->setString(look.name);
        name->setColor(QualitySystem::getColorByQuality(look.quality).value_or(kWhite));
    }
    if (engine::Node* count = toolkit::findWidget(slot, "item_count")) {
        count->setVisible(hideCountAtMostOne ? look.count > 1 : look.count != 1);
        setText(count, "txt_num", std::to_string(look.count));
    }
    engine::Node* img = toolkit::findWidget(slot, "item_img");
    if (!img) return;
    img->removeAllChildren();
    if (auto back = QualitySystem::getItemSmallBack(look.quality)) img->addChild(back);
    auto icon = FileManager::loadImg(std::string(Config::RES_ICON_PATH) + look.icon);
    // The localized folder is tried only when the common icon folder has no such image.
    if (!icon.found) icon = FileManager::loadImg(std::string(Config::LOCALLIZE_PATH) + look.icon);
    if (icon.sprite) {
        const float w = icon->contentSize().width;
        // An image 190 wide gets scale 0.5; the check avoids dividing by a zero width.
        if (w > 0) icon->setScale(kIconWidth / w);
        img->addChild(icon.sprite);
    }
}

// --- the award centre ----------------------------------------------------------------------

void AwardCenterPanel::refresh(const std::vector<AwardData>& list) {
    if (AwardCenterPanel* p = instance()) p->show(list);
}

AwardCenterPanel::AwardCenterPanel(const std::vector<AwardData>& list)
    : SinglePanel(LAYOUT, 0,
                  {"alert_bag_vip_open/alert_bag_vip_open", "shop_goods/shop_goods", "panel_guard_biwu/panel_guard_biwu",
                   "panel_jianzhang/panel_jianzhang_person_s"}) {
    setShadowClose(false);
    setText(layout(), "txt_title", lang("AwardCenterPanel_txt_title"));
    engine::Node* content = need("txt_content");
    setText(content, "txt_left", lang("AwardCenterPanel_txt_left"));
    engine::Node* all = need("btn_acceptAll");
    toolkit::setCaption(all, lang("AwardCenterPanel_txt_btn_acceptAll"));
    onClicked(all ? toolkit::findWidget<engine::Button>(all, "btn_red") : nullptr, [] { onAcceptAllClicked(); });
    onClicked(need<engine::Button>("btn_close"), [this] { closePanel(); });
    // The list is kept in reverse, so the last award of the message is the top row. It must be
    // filled before makeList() builds the rows from it.
    m_awards.assign(list.rbegin(), list.rend());
    setText(content, "txt_right", lang("AwardCenterPanel_txt_right") + ":" + std::to_string(m_awards.size()));
    m_list = makeList(*this, m_awards, 2, 820, 130, [] { return std::make_shared<AwardItem>(); });
}

// Refills the same vector the list's callbacks refer to, so resetting the list is enough to show
// the new awards.
void AwardCenterPanel::show(const std::vector<AwardData>& list) {
    m_awards.assign(list.rbegin(), list.rend());
    setText(getChild("txt_content"), "txt_right", lang("AwardCenterPanel_txt_right") + ":" + std::to_string(m_awards.size()));
    if (m_list) m_list->reset();
}

void AwardCenterPanel::onAcceptAllClicked() {
    LoadingFrame_Show();
    AwardCenterSystem::acceptAllAward();
}

// The list goes first because its callbacks read m_awards; clearing the vector before would leave
// it pointing at rows that no longer exist.
void AwardCenterPanel::closing() {
    dropList(m_list);
    m_awards.clear();
}

void AwardCenterPanel::closed() {
    AwardCenterSystem::onClosePanel();
}

// --- the rewards received ------------------------------------------------------------------

AwardAcceptPanel::AwardAcceptPanel(const DseGetAward& msg)
    : SinglePanel(LAYOUT, 0,
                  {"panel_game_over/panel_game_over", "guard_oilfield_sort/guard_oilfield_sort",
                   "alert_retired_confirm/alert_retired_confirm", "alert_shop_buy/alert_shop_buy",
                   "panel_jianzhang/panel_jianzhang_person_s"}) {
    setShadowClose(false);
    for (const DropData& d : msg.droplist().droplist()) {
        // Starts a new line when there is none yet or the last one is full, so PER_ROW + 1 drops
        // give one full line and one with a single drop. A message without drops gives no lines.
        if (m_rows.empty() || m_rows.back().size() == PER_ROW) m_rows.emplace_back();
        m_rows.back().push_back(d);
    }
    setText(layout(), "txt_name", lang("AwardAcceptPanel_txt_title"));
    engine::Node* ok = need("btn_ok");
    toolkit::setCaption(ok, lang("AwardAcceptPanel_txt_btn_ok"));
    onClicked(ok ? toolkit::findWidget<engine::Button>(ok, "btn_red") : nullptr, [] { onOkClicked(); });
    m_list = makeList(*this, m_rows, 3, 660, 143, [] { return std::make_shared<RewardRow>(); });
}

// Without an open panel it returns early, so a further call after closing does not notify
// AwardCenterSystem again. The panel is closed before the system is told.
void AwardAcceptPanel::onOkClicked() {
    if (!instance()) return;
    close();
    AwardCenterSystem::onAwardAcceptPanelClose();
}

void AwardAcceptPanel::closing() {
    dropList(m_list);
}
