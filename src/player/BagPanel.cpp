/*
 * Builds the bag screen: warehouse records become sorted Entry lists, a scrolling list shows them
 * through BagCell, and button clicks become use or sell requests. A tab click or an item refresh
 * event leads to fillList, which rebuilds m_entries before touching the list, because the list's
 * callbacks read m_entries through instance(). BagCell::fill decides both what the blue button
 * shows and what it does; clicks then go through useRule, which resolves keys, to the pick-one
 * panel, or straight to WarehouseSystem. The static Wind_Words functions turn result codes into
 * toasts and need no open panel.
 */
#include "player/BagPanel.h"

#include "channels/ViplDataLib.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "frame/CanUseFlags.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/FileManager.h"
#include "frame/LayoutLoader.h"
#include "frame/Toasts.h"
#include "player/BagSystem.h"
#include "player/EightSelectOnePanel.h"
#include "player/ItemDataLib.h"
#include "player/WarehouseOptData.h"
#include "toolkit/List.h"
#include "toolkit/QualitySystem.h"

#include <algorithm>
#include <map>

using Config_LocaleText::lang;

namespace {

// Kept outside the panel object because the listener it tracks outlives a single opening.
struct State {
    bool listenerAdded = false;
};
State& state() {
    static State s;
    return s;
}

const ItemRow* rowOf(int id) { return ItemDataLib::getItemById(id); }

// The bag holds the item or its partner.
bool holdsItemOrPartner(int id) {
    if (WarehouseOptData::getBagitemById(id)) return true;
    // A twinLukcyBoxId of 0 means the row has no partner, so it is not looked up.
    const ItemRow* row = rowOf(id);
    return row && row->twinLukcyBoxId != 0 && WarehouseOptData::getBagitemById(row->twinLukcyBoxId);
}

// Ascending by rank; the sort is stable so that entries of equal rank keep the order they arrived
// in. An id without an item row counts as rank 0.
void sortByRank(std::vector<BagPanel::Entry>& list) {
    std::stable_sort(list.begin(), list.end(), [](const BagPanel::Entry& a, const BagPanel::Entry& b) {
        const ItemRow* ra = rowOf(a.id);
        const ItemRow* rb = rowOf(b.id);
        return (ra ? ra->rank : 0) < (rb ? rb->rank : 0);
    });
}

// The counting rule: a pair of lucky boxes is one entry under its type-2 box with both counts.
// The filters choose which records the two passes keep.
std::vector<BagPanel::Entry> countedEntries(bool (*firstKeeps)(int type), bool (*secondKeeps)(int type)) {
    // Both boxes of a pair add to the slot of the type-2 id. With 3 of type-1 box 101, whose
    // partner is 102, and 2 of box 102, tally[102] ends at 5. The whole bag is tallied before the
    // filters run, so a partner that is filtered out still counts.
    std::map<int, int> tally;
    for (const auto& [id, row] : ItemDataLib::getItemList())
        if (row.luckyBoxType == 2) tally[id] = 0;
    const auto& bag = WarehouseOptData::getBagitemList();
    for (const WarehouseItem& w : bag) {
        if (!w.baseData) continue;
        if (w.baseData->luckyBoxType == 1) tally[w.baseData->twinLukcyBoxId] += w.serverData.count;
        else if (w.baseData->luckyBoxType == 2) tally[w.serverData.id] += w.serverData.count;
    }
    std::vector<BagPanel::Entry> out;
    for (const WarehouseItem& w : bag) {
        // A record the item table lacks has no row to read its pairing, type or name from: read, it
        // would be a null row and the fill would crash.
        if (!w.baseData || w.baseData->luckyBoxType == 1 || !firstKeeps(w.baseData->type)) continue;
        // Only a type-2 box takes the pair total; other items show their own count.
        out.push_back({w.serverData.id, w.baseData->luckyBoxType == 2 ? tally[w.serverData.id] : w.serverData.count});
    }
    // Must follow the first pass, which has put the type-2 boxes in out. In the example above, 101
    // is skipped when 102 is already listed with 5; with no 102 in the bag, 101 is listed itself
    // with the total, 3.
    for (const WarehouseItem& w : bag) {
        if (!w.baseData || w.baseData->luckyBoxType != 1 || !secondKeeps(w.baseData->type)) continue;
        const int partner = w.baseData->twinLukcyBoxId;
        const bool listed = std::any_of(out.begin(), out.end(), [&](const BagPanel::Entry& e) { return e.id == partner; });
        if (!listed) out.push_back({w.serverData.id, tally[partner]});
    }
    sortByRank(out);
    return out;
}

}  // namespace

// One cell of the list: the "bag_item" layout bound to an entry.
class BagCell : public ListItem {
public:
    // The click handlers are attached once and read m_entry and m_blueAction at click time, so
    // binding the cell to another entry needs no new handlers.
    explicit BagCell(BagPanel::Tab tab) : m_tab(tab) {
        m_root = LayoutLoader::load(std::string(Config::LAYOUT_PATH) + "bag_item");
        m_red = m_root->getChild("btn_red");
        m_blue = m_root->getChild("btn_blue");
        if (m_red)
            if (auto* b = toolkit::findWidget<engine::Button>(m_red, "btn_red"))
                b->onClicked([this](engine::Button&) { onRed(); });
        if (m_blue)
            if (auto* b = toolkit::findWidget<engine::Button>(m_blue, "btn_blue"))
                b->onClicked([this](engine::Button&) { onBlue(); });
    }

    engine::Node::Ptr view() override { return m_root; }

    void setData(const std::any& record, int index) override {
        m_index = index;
        // The pointer form of any_cast gives null instead of throwing when the record is not an
        // Entry; the cell then keeps its previous entry.
        const auto* e = std::any_cast<BagPanel::Entry>(&record);
        if (!e) return;
        m_entry = *e;
        fill();
    }
    int getIndex() const override { return m_index; }

private:
    // Runs again whenever the cell is bound, so it must undo what the last entry left: it shows or
    // hides buttons explicitly and empties the icon node before adding to it. An id without an
    // item row changes nothing.
    void fill() {
        const ItemRow* row = rowOf(m_entry.id);
        if (!row) return;
        if (auto* name = m_root->getChild<engine::Label>("txt_name")) {
            name->setString(row->name);
            if (auto c = QualitySystem::getColorByQuality(row->quality)) name->setColor(*c);
        }
        if (auto* l = m_root->getChild<engine::Label>("number")) l->setString(std::to_string(m_entry.count));
        if (auto* l = m_root->getChild<engine::Label>("txt_til")) l->setString(row->desc);
        if (auto* w = m_root->getChild("icon_img")) w->setVisible(false);
        if (auto* w = m_root->getChild("icon_box")) w->setVisible(false);
        if (auto* img = m_root->getChild("img")) {
            img->removeAllChildren();
            img->addChild(QualitySystem::getItemSmallBack(row->quality));
            if (!row->icon.empty()) {
                FileManager::Image icon = FileManager::loadImg(std::string(Config::RES_ICON_PATH) + row->icon);
                if (icon.sprite) {
                    icon->setName("icon");
                    img->addChild(icon.sprite);
                }
            }
        }
        // The VIP row of the player's level; without one every privilege is off.
        const VipLevelRow* row0 = ViplDataLib::current();
        struct {
            int autoChestOpen = 0, fiftyOpen = 0, itemUseTen = 0;
        } vip;
        if (row0) vip = {row0->autoChestOpen, row0->fiftyOpen, row0->itemUseTen};
        // Cleared first so that a path which hides the blue button leaves no action from the
        // previous entry behind.
        m_blueAction = Blue::None;
        if (m_tab == BagPanel::Tab::Material) {
            if (m_red) m_red->setVisible(false);
            if (m_blue) {
                toolkit::setCaption(m_blue, lang("panel_bag_btn_sell"));
                // A saleType of 0 gives neither a sell button nor a sell action.
                m_blue->setVisible(row->saleType != 0);
                if (row->saleType != 0) m_blueAction = Blue::Sell;
            }
            return;
        }
        if (m_red) {
            toolkit::setCaption(m_red, lang("panel_bag_btn_use"));
            // Type 3 is what the material tab lists; in the all tab such an item gets no use
            // button.
            m_red->setVisible(!(m_tab == BagPanel::Tab::All && row->type == 3));
        }
        if (!m_blue) return;
        // For rows with useten 1 the caption carries the smaller of the count and 10: a count of 7
        // gives 7 and 25 gives 10. A count of 1 hides the button.
        if (row->useten == 1) {
            const bool show = vip.itemUseTen == 1 && m_entry.count != 1;
            toolkit::setCaption(m_blue, lang("panel_bag_btn_use_ten_other", std::min(m_entry.count, 10)));
            m_blue->setVisible(show);
            if (show) m_blueAction = Blue::UseTenOwn;
        } else {
            // Caption and action rest on the same fiftyOpen test and must change together.
            // Visibility is a separate matter: it needs autoChestOpen and a row that names a
            // keyId.
            toolkit::setCaption(m_blue, lang(vip.fiftyOpen == 1 ? "panel_bag_btn_use_fifty" : "panel_bag_btn_use_ten"));
            const bool show = vip.autoChestOpen == 1 && row->keyId != 0;
            m_blue->setVisible(show);
            if (show) m_blueAction = vip.fiftyOpen == 1 ? Blue::UseFifty : Blue::UseTen;
        }
    }

    // Single use, sent with useten 0. Type 5 items open the pick-one panel instead, and no use is
    // requested from here.
    void onRed() {
        BagPanel* panel = BagPanel::instance();
        const ItemRow* row = rowOf(m_entry.id);
        if (!panel || !row) return;
        if (row->type == 5) {
            EightSelectOnePanel::open(row->id);
            return;
        }
        panel->useRule(m_entry, 0);
    }

    // Follows the action that fill stored together with the caption instead of testing the
    // privileges again, so a click does what the button announced.
    void onBlue() {
        BagPanel* panel = BagPanel::instance();
        if (!panel) return;
        switch (m_blueAction) {
            case Blue::Sell: WarehouseSystem::openBagSellPanel(m_entry.id); break;
            // Uses the item's own id and bypasses the key lookup in useRule. The 0 in the type
            // position has no effect, because bagitemUseById ignores that argument.
            case Blue::UseTenOwn: WarehouseSystem::bagitemUseById(m_entry.id, 0, 1); break;
            case Blue::UseTen: panel->useRule(m_entry, 1); break;
            case Blue::UseFifty: panel->useRule(m_entry, 2); break;
            case Blue::None: break;
        }
    }

    enum class Blue { None, Sell, UseTenOwn, UseTen, UseFifty };
    BagPanel::Tab m_tab;
    std::shared_ptr<LayoutLoader::Group> m_root;
    // Both button nodes are borrowed from m_root and are null when the layout lacks them, hence
    // the checks before use.
    engine::Node* m_red = nullptr;
    engine::Node* m_blue = nullptr;
    BagPanel::Entry m_entry;
    Blue m_blueAction = Blue::None;
    int m_index = 0;
};

void BagPanel::load() {
    SinglePanel::load();
    // With the flag cleared, the next panel constructed registers the refresh listener again.
    state() = State{};
}

std::vector<BagPanel::Entry> BagPanel::entriesForAll() {
    return countedEntries([](int) { return true; }, [](int) { return true; });
}

std::vector<BagPanel::Entry> BagPanel::entriesForBox() {
    // Type 5 passes only the first filter, so a box with luckyBoxType 1 and type 5 is not listed
    // in this tab.
    return countedEntries([](int t) { return t == 1 || t == 2 || t == 5; }, [](int t) { return t == 1 || t == 2; });
}

// Filters the merged list rather than the raw bag, so pair totals carry over into the material
// tab.
std::vector<BagPanel::Entry> BagPanel::entriesForMater() {
    std::vector<Entry> out;
    for (const Entry& e : entriesForAll()) {
        const ItemRow* row = rowOf(e.id);
        if (row && row->type == 3) out.push_back(e);
    }
    sortByRank(out);
    return out;
}

void BagPanel::open() {
    // Returning here also leaves the bag-use flag untouched while the panel is open.
    if (instance()) return;
    CanUseSystem::setBagUseFlag(false);
    openOne();
}

BagPanel::BagPanel()
    : SinglePanel("panel_bag", 0,
                {"panel_paper/panel_paper", "panel_dock/panel_dock", "bag_item/bag_item", "parts_own/parts_own",
                 "alert_shop_buy/alert_shop_buy", "guard_oilfield_sort/guard_oilfield_sort",
                 "alert_retired_confirm/alert_retired_confirm", "bag_item_chests_open_item/bag_item_chests_open_item",
                 "alert_bag_vip_open/alert_bag_vip_open", "shop_goods/shop_goods"}) {
    initPanel();
}

void BagPanel::initPanel() {
    initBtn();
    m_huadong = need("huadong");
    m_tab = Tab::All;
    markTab();
    // Without this flag every opening would add one more listener. The callback captures no panel
    // and refresh() looks up the current one, so it remains valid after the panel closes.
    if (!state().listenerAdded) {
        state().listenerAdded = true;
        EventManager::addEventListener(EventDefines::EVENT_REFRESH_ITEM, [] { BagPanel::refresh(); });
    }
}

void BagPanel::initBtn() {
    onClicked(need<engine::Button>("btn_close"), [this] { closePanel(); });
    const struct {
        const char* node;
        const char* label;
        Tab tab;
    } tabs[] = {{"btn_all", "panel_bag_btn_allitem", Tab::All},
                {"btn_box", "panel_bag_btn_chests", Tab::Box},
                {"btn_cell", "panel_bag_btn_material", Tab::Material}};
    for (const auto& t : tabs) {
        engine::Node* node = need(t.node);
        if (!node) continue;
        toolkit::setCaption(node, lang(t.label));
        // Copied because t refers to the local table, which is gone by the time a click arrives.
        const Tab tab = t.tab;
        onClicked(toolkit::findWidget<engine::Button>(node, "btn"), [this, tab] { showTab(tab, false); });
    }
}

void BagPanel::markTab() {
    const std::pair<const char*, Tab> tabs[] = {{"btn_all", Tab::All}, {"btn_box", Tab::Box}, {"btn_cell", Tab::Material}};
    for (const auto& [name, tab] : tabs) {
        engine::Node* node = getChild(name);
        if (!node) continue;
        const bool on = tab == m_tab;
        if (auto* b = toolkit::findWidget<engine::Button>(node, "btn")) {
            // One frame is passed for all three images, so the button's look depends only on
            // whether its tab is selected.
            const std::string frame = on ? "#Note-to-press_03.png" : "#Note-the-normal_03.png";
            b->setImages(frame, frame, frame);
        }
        if (auto* l = toolkit::findWidget<engine::Label>(node, "txt_name"))
            l->setColor(on ? engine::Color3B{255, 255, 255} : engine::Color3B{222, 222, 222});
    }
}

void BagPanel::showTab(Tab tab, bool keep) {
    m_tab = tab;
    markTab();
    fillList(keep);
}

void BagPanel::fillList(bool keep) {
    switch (m_tab) {
        case Tab::All: m_entries = entriesForAll(); break;
        case Tab::Box: m_entries = entriesForBox(); break;
        case Tab::Material: m_entries = entriesForMater(); break;
    }
    if (!m_huadong) return;
    // Captured by value: a cell keeps the tab it was created for, and that tab decides its
    // buttons.
    const Tab tab = m_tab;
    List::CreateItemFunc make = [tab] { return std::make_shared<BagCell>(tab); };
    // Positions are 1-based and clamped to the entries: a request from 0 to 3 over two entries
    // returns list[0] and list[1]. Going through instance() rather than a captured pointer means
    // the callback returns nothing once the panel is gone.
    List::GetDataFunc data = [](int from, int to) {
        std::vector<std::any> out;
        const BagPanel* open = instance();
        if (!open) return out;
        const auto& list = open->m_entries;
        for (int i = std::max(from, 1); i <= to && i <= static_cast<int>(list.size()); ++i) out.emplace_back(list[i - 1]);
        return out;
    };
    List::GetDataCountFunc count = [] { return instance() ? static_cast<int>(instance()->m_entries.size()) : 0; };
    if (!m_list || m_list->destroyed()) {
        List::Options o;
        o.container = m_huadong;
        o.direction = List::DIRECTION_V;
        o.gap = 5;
        o.item_width = 900;
        o.max_display = 4;
        o.inertial = true;
        o.noSwallow = true;
        o.donot_play = true;
        o.create_item_func = make;
        o.get_data = data;
        o.get_data_count = count;
        m_list = List::create(o);
        return;
    }
    // The existing list still holds a create function bound to an earlier tab, so the callbacks
    // are replaced before it is told to update or reset.
    m_list->setItemCreateFunc(make);
    m_list->setGetDataFunc(data);
    m_list->setGetDataCountFunc(count);
    if (keep) m_list->updateCurrentItems();
    else m_list->reset();
}

void BagPanel::refresh() {
    BagPanel* open = instance();
    if (!open) return;
    CanUseSystem::setBagUseFlag(false);
    open->fillList(true);
}

// A key (iskey 1) is used for the partner of the row its keyId names, when the bag holds that
// row or its partner; any other item, a chest that needs a key included, by its own id.
void BagPanel::useRule(const Entry& e, int useten) {
    const ItemRow* row = rowOf(e.id);
    if (!row) return;
    // For a key whose keyId is 102, where row 102 names 101 as its partner, a use of 101 is sent
    // if either box is held. If neither is, a toast about 102 appears and nothing is sent.
    if (row->iskey == 1) {
        const ItemRow* k = rowOf(row->keyId);
        if (k && holdsItemOrPartner(k->id)) {
            WarehouseSystem::bagitemUseById(k->twinLukcyBoxId, k->type, useten);
        } else {
            Wind_Words(2, row->keyId, 1);
        }
        return;
    }
    WarehouseSystem::bagitemUseById(row->id, row->type, useten);
}

void BagPanel::closing() {
    // m_huadong may be cleared only after dropList has received it. Once it is null, fillList
    // stops before creating or updating a list.
    dropList(m_list, m_huadong);
    m_huadong = nullptr;
    m_tab = Tab::All;
}

// Kind 1 falls back to a general text for codes it does not list, while kind 2 shows nothing for
// them. Any other kind is ignored.
void BagPanel::Wind_Words(int code, std::optional<int> itemId, int kind) {
    if (kind == 1) {
        switch (code) {
            case 0: GlobalSystem::toastKey(itemId ? "panel_bag_txt_windword_6" : "panel_bag_txt_windword_3"); return;
            case 1: GlobalSystem::toastKey("panel_bag_txt_windword_4"); return;
            case 2: {
                std::string name;
                // If the bag holds the item or its partner and its keyId has a row, what is
                // lacking is the key, so the key is named; otherwise the item itself is. An absent
                // or unknown id leaves the name empty.
                const ItemRow* row = itemId ? rowOf(*itemId) : nullptr;
                if (row) {
                    const ItemRow* key = row->keyId ? rowOf(row->keyId) : nullptr;
                    name = key && holdsItemOrPartner(row->id) ? key->name : row->name;
                }
                GlobalSystem::toast(lang("panel_bag_txt_windword_1") + name + lang("panel_bag_txt_windword_2"));
                return;
            }
            case 3: GlobalSystem::toastKey("panel_bag_txt_windword_5"); return;
            default: GlobalSystem::toastKey("panel_bag_txt_windword_6"); return;
        }
    }
    if (kind == 2) {
        switch (code) {
            case 0: GlobalSystem::toastKey("panel_bag_txt_windword_7"); return;
            case 1: GlobalSystem::toastKey("panel_bag_txt_windword_8"); return;
            case 2: GlobalSystem::toastKey("panel_bag_txt_windword_9"); return;
            default: return;
        }
    }
}

void BagPanel::Wind_Words_Good(const std::string& text) { GlobalSystem::toast(lang("panel_shop_txt_windword_9") + text); }
