/*
 * Shows the event panel whose bookmarks switch between the ranking, super-exchange and seven-day
 * tabs. The constructor picks the tabs from the open flags into m_shown and opens the first;
 * choosing a bookmark runs that tab's builder, which empties the shared content node, loads the
 * tab's layout and fills it with a list. Later changes reach the screen through the static
 * refresh, which runs the selected tab's refresher on the live instance. Ranking and exchange data
 * are read from YYActivitySystem when drawn, not kept here. An exchange takes a lock when sent and
 * redraws the tab when answered.
 */
#include "timedevents/YYactivityPanel.h"

#include "channels/VipBagOpenPanel.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Convert.h"
#include "frame/Constants.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/LayoutLoader.h"
#include "frame/TimeText.h"
#include "frame/Toasts.h"
#include "player/GiftDataLib.h"
#include "player/ItemDataLib.h"
#include "player/PlayerRequests.h"
#include "ships/ShipViews.h"
#include "shop/ShopRequests.h"
#include "shop/ShopSystem.h"
#include "timedevents/ConsumeExchangeDataLib.h"
#include "timedevents/SuperDHPanel.h"
#include "timedevents/YYActivitySystem.h"
#include "toolkit/Amount.h"
#include "toolkit/SceneSystem.h"
#include "toolkit/TextBox.h"
#include "toolkit/TouchRules.h"
#include "welfare/ActivityPanel.h"
#include "welfare/ActivitySystem.h"
#include "welfare/ConsumptionexchangeDataLib.h"
#include "welfare/RewardCell.h"
#include "welfare/WelfareTables.h"

#include "common.pb.h"
#include "timedevents.pb.h"

#include <string>

using Config_LocaleText::lang;
using namespace ShipViews;

// The constructor picks rows by position, so their order is fixed: ranking, super exchange,
// seven-day. Each row's first string is a text key, used for the bookmark's title.
const YYactivityPanel::Tab YYactivityPanel::kTabs[3] = {
    {"panel_yy_activite_title_1", &YYactivityPanel::CreateTuHaoRank, &YYactivityPanel::refreshTuHaoRank},
    {"panel_yy_activite_title_2", &YYactivityPanel::CreateDaDUiHuan, &YYactivityPanel::refreshDaDUiHuan},
    {"panel_yy_activite_title_3", &YYactivityPanel::CreateSevenDay, &YYactivityPanel::refreshSevenDay},
};

namespace {

constexpr const char* RANK_LAYOUT = "panel_money_rank";
constexpr const char* RANK_CELL_LAYOUT = "yy_money_rank_item";
constexpr const char* EXCHANGE_LAYOUT = "panel_yy_daduihuan";
constexpr const char* EXCHANGE_CELL_LAYOUT = "yy_daduihuan_item";
constexpr const char* SEVEN_DAY_LAYOUT = "panel_seven_day";
constexpr const char* SEVEN_DAY_CELL_LAYOUT = "seven_day_item";
constexpr float kRankCellW = 560, kRankCellH = 90, kSevenCellW = 587, kSevenCellH = 128, kExchangeCellW = 600, kExchangeCellH = 110;

// Outlives each panel, so the listener is added once per run and reopening the panel does not
// stack further ones.
bool& listening() {
    static bool on = false;
    return on;
}

// "<M>month<D>day ~ <M>month<D>day" of the record's start and of its end moved back by whole days,
// each read with the device's calendar from the shifted instants, then the closing hour 24.
std::string periodLine(const ModelManager::ActivityRecord& r, long long daysBack) {
    const auto device = [](long long t) { return GlobalSystem::serverWallTime(t + GlobalSystem::deviceOffset(t), 0); };
    const std::tm s = device(r.startTime);
    // With one day taken back, an end at 00:00 on the 10th shows as the 9th, hour 24.
    const std::tm e = device(r.endTime - daysBack * 86400);
    return lang("panel_yy_activite_money_rank_1", s.tm_mon + 1, s.tm_mday, e.tm_mon + 1, e.tm_mday, 24);
}

long long wholeNumber(const std::string& s) { return Convert::wholeOr(s); }

// Rows 1, 2, 3 ... of a table up to the first missing id.
template <class Find>
int countFromOne(Find find) {
    // Stops at the first gap: ids 1, 2, 3 and 5 give 3 rows, and row 5 is not shown. The cells can
    // then use the row number as the table id.
    int n = 0;
    while (find(n + 1)) ++n;
    return n;
}

void putItem(engine::Node* holder, int itemId) {
    if (!holder) return;
    // Rows are drawn again into the same holder, so the old picture has to go first; an item
    // without data leaves the holder empty.
    holder->removeAllChildren();
    if (const auto d = ActivityPanel::getItemByData(Constants::DROP_TYPE_ITEM, itemId, 1)) RewardCell::putPicture(holder, *d);
    holder->setScale(0.6f);  // the small frame fits the row beside its titles
}

}  // namespace

YYactivityPanel::YYactivityPanel()
    : SinglePanel(LAYOUT, 0,
                {"panel_money_rank/panel_money_rank", "panel_yy_daduihuan/panel_yy_daduihuan",
                 "panel_ships_detail_b/panel_ships_detail_b", "panel_seven_day/panel_seven_day",
                 "panel_vip_introduce/panel_vip_introduce", "main_world_rank/main_world_rank"}) {
    // Both records are fetched once, at opening, and the tabs' period lines use them until the
    // panel closes. Either may be missing, which the drawing code checks.
    m_rankRecord = ModelManager::getModelDataByID(YYActivitySystem::THRANK);
    m_superRecord = ModelManager::getModelDataByID(YYActivitySystem::DHSUPER);
    if (!listening()) {
        listening() = true;
        // The callback holds no panel pointer: refresh looks up the live instance and does nothing
        // when there is none.
        EventManager::addEventListener(EventDefines::EVENT_REFRESH_ITEM_FOR_YYHD, [] { refresh(); });
    }
    // Lifted: the selected tab drawn again from the stored state, its buttons as the state has them.
    m_exchange.bind([](bool unlocked) {
        if (unlocked) refresh();
    });
    initBtn();
    if (YYActivitySystem::getTHRankIsOpenFlag()) m_shown.push_back(&kTabs[0]);
    if (YYActivitySystem::getDHSuperIsOpenFlag()) m_shown.push_back(&kTabs[1]);
    // Added without a flag check, so m_shown is never empty and there is a first tab to open. With
    // only the super exchange open, bookmark 1 is the exchange and bookmark 2 the seven-day tab.
    m_shown.push_back(&kTabs[2]);
    m_content = need("panel_node");
    for (int k = 1; k <= BOOKMARKS; ++k) {
        engine::Node* mark = need("bookmark_" + std::to_string(k));
        if (!mark) continue;
        const bool used = k <= static_cast<int>(m_shown.size());
        mark->setVisible(used);
        if (!used) continue;
        const std::string title = lang(m_shown[static_cast<std::size_t>(k - 1)]->name);
        setText(mark, "name_open", title);
        setText(mark, "name_close", title);
        toolkit::onTapped(mark, [k] {
            if (instance()) instance()->onClickItemById(k);
        });
    }
    // Has to come last: the builder it runs needs m_shown and m_content, and it also sets the
    // bookmarks' open and closed pictures.
    onClickItemById(1);
}

void YYactivityPanel::initBtn() { onClicked(need<engine::Button>("close"), [this] { closePanel(); }); }

void YYactivityPanel::onClickItemById(int k) {
    // A tap on the selected tab is ignored, so its list is not rebuilt. Bookmarks count from 1 and
    // m_shown from 0, hence k - 1 below.
    if (k == m_current || k < 1 || k > static_cast<int>(m_shown.size())) return;
    (this->*(m_shown[static_cast<std::size_t>(k - 1)]->fun))();
    ++m_builds;
    m_current = k;
    for (int i = 1; i <= static_cast<int>(m_shown.size()); ++i) {
        engine::Node* mark = getChild("bookmark_" + std::to_string(i));
        const bool selected = i == k;
        show(at(mark, "panel_open"), selected);
        show(at(mark, "name_open"), selected);
        show(at(mark, "panel_close"), !selected);
        show(at(mark, "name_close"), !selected);
    }
}

std::vector<std::string> YYactivityPanel::shownTabs() const {
    std::vector<std::string> out;
    for (const Tab* t : m_shown) out.emplace_back(t->name);
    return out;
}

void YYactivityPanel::refresh() {
    YYactivityPanel* p = instance();
    // m_current is 0 once the panel is closing; without this check the index below would fall
    // before the first tab.
    if (!p || p->m_current < 1) return;
    (p->*(p->m_shown[static_cast<std::size_t>(p->m_current - 1)]->refreshfun))();
}

void YYactivityPanel::Wind_Words(int code) {
    if (code >= 0 && code <= 3) GlobalSystem::toastKey("panel_yy_activite_yy_show_word_" + std::to_string(code));
}

int YYactivityPanel::getDHCountById(int rowId) { return SuperDHPanel::getDHCountById(rowId); }

void YYactivityPanel::exchangeSent() {
    // Passed to the exchange cells as a plain function, so it has to find the panel itself and
    // does nothing once that is gone.
    if (YYactivityPanel* p = instance()) p->m_exchange.take();
}

void YYactivityPanel::exchangeAnswered() {
    // Lifting the lock triggers the redraw bound in the constructor, so new data has to be stored
    // before this is called to show up in it.
    if (YYactivityPanel* p = instance()) p->m_exchange.lift();
}

engine::Node* YYactivityPanel::emptyContent(const char* layout) {
    // The lists go before the nodes they draw into are removed. The old content is already gone if
    // the new layout then fails to load, and the builder gets null.
    dropList(m_rankList);
    dropList(m_list);
    if (!m_content) return nullptr;
    m_content->removeAllChildren();
    auto content = LayoutLoader::load(std::string(Config::LAYOUT_PATH) + layout);
    if (!content) return nullptr;
    m_content->addChild(content);
    // The ranking and seven-day layouts are also whole screens of their own: their frame, backdrop
    // and close button stay hidden inside a tab.
    for (const char* own : {"frame", "bg", "background", "close"})
        for (const auto& child : content->children())
            if (child->name() == own) child->setVisible(false);
    // The pointer is borrowed: m_content holds the node, and the next tab change removes it.
    return content.get();
}

std::shared_ptr<List> YYactivityPanel::makeList(engine::Node* content, const char* cell, float width, float height,
                                                int count, std::function<void(LayoutLoader::Group&, int)> draw) {
    engine::Node* container = at(content, "list");
    if (!container) return nullptr;
    sizeListRegion(container);
    List::Options o = RewardCell::rowList(container, cell, {width, height}, 3,
                                          [draw](LayoutLoader::Group& view, const std::any& rec, int) {
                                              // Records are plain row numbers; a record of another
                                              // type gives null and the row stays undrawn.
                                              if (const int* k = std::any_cast<int>(&rec)) draw(view, *k);
                                          });
    o.gap = 5;
    // The count is fixed when the tab is built, so a redraw updates rows but does not add or
    // remove one.
    listNumbers(o, [count] { return count; });
    return List::create(o);
}

// --- the big-spender ranking ----------------------------------------------------------------------

void YYactivityPanel::CreateTuHaoRank() {
    engine::Node* content = emptyContent(RANK_LAYOUT);
    // The ranking's whole parameter text is the number of days its end is moved back; without a
    // record a fixed text stands in.
    setText(content, "comment_time",
            m_rankRecord ? periodLine(*m_rankRecord, wholeNumber(m_rankRecord->para)) : lang("panel_yy_activite_money_rank_3"));
    setText(content, "comment_show", lang("panel_yy_activite_money_rank_2"));
    setText(content, "comment_3", lang("panel_yy_activite_money_rank_4"));
    // Rows come from the reward table, not from the ranking, so each rewarded place shows even
    // while the ranking is shorter.
    const int rows = countFromOne([](int id) { return ConsumptionexchangeDataLib::getListById(id) != nullptr; });
    m_rankList = makeList(content, RANK_CELL_LAYOUT, kRankCellW, kRankCellH, rows, [](LayoutLoader::Group& view, int k) {
        const ConsumptionexchangeRow* row = ConsumptionexchangeDataLib::getListById(k);
        const ItemRow* item = row ? ItemDataLib::getItemById(row->itemid) : nullptr;
        const RankPlayerList* ranks = YYActivitySystem::getTHRankData();
        // With 5 ranked players, row 6 shows the placeholder name. The reply's list counts from 0,
        // so place k is entry k - 1.
        const bool named = ranks && k <= ranks->list_size();
        const bool top = k <= 3;
        engine::Node* img = at(&view, "rank_img");
        show(img, top);
        if (top) setFrame(img, "money_rank_" + std::to_string(k) + std::string(Config::RES_FORMAT));
        // The medal stands for the place: without art it reads as that place.
        if (auto* medal = dynamic_cast<engine::Sprite*>(img)) medal->setReading(top ? std::to_string(k) : std::string());
        show(at(&view, "rank_number"), !top);
        setText(&view, "rank_number", std::to_string(k));
        engine::Node* panel = at(&view, "img_panel");
        putItem(at(panel, "img"), row ? row->itemid : 0);
        setText(panel, "name", item ? lang(item->name) : std::string());
        TextBox::set(&view, "rank_name", named ? ranks->list(k - 1).name() : lang("panel_yy_activite_money_rank_5"));
        if (panel) {
            const int gift = item ? item->randomId : 0;
            toolkit::onTapped(panel, [gift] {
                if (instance()) VipBagOpenPanel::openGift(GiftDataLib::getListByGiftId(gift));
            });
        }
    });
}

// --- the super exchange ---------------------------------------------------------------------------

void YYactivityPanel::CreateDaDUiHuan() {
    engine::Node* content = emptyContent(EXCHANGE_LAYOUT);
    // Runs after emptyContent, because the head looks for the new layout as m_content's first
    // child.
    drawDaDUiHuanHead();
    engine::Node* btn = at(content, "btn");
    setText(btn, "name", lang("panel_yy_activite_yy_daduihuan_3"));
    onClicked(toolkit::findWidget<engine::Button>(btn, "btn"), [this] {
        // Nothing after this call uses the panel's members, so the shop requests do not depend on
        // it staying alive.
        closePanel();
        SceneSystem::setAllTouchEnable(false);
        SocketSender::GetShopSpyData();
        SocketSender::getBagItemData();
        ShopSystem::SetShopSystem_Open(true);
        SocketSender::getShopItemData();
    });
    // The count is the table's size while cells look rows up by id, so the ids must run from 1
    // without gaps: ids 1, 2 and 4 would give three cells, the third undrawn.
    const int rows = static_cast<int>(ConsumeExchangeDataLib::getDataList().size());
    m_list = makeList(content, EXCHANGE_CELL_LAYOUT, kExchangeCellW, kExchangeCellH, rows, [](LayoutLoader::Group& view, int k) {
        if (const ConsumeExchangeRow* row = ConsumeExchangeDataLib::getListById(k))
            SuperDHPanel::bindExchangeCell(
                &view, *row, [] { return instance() != nullptr; }, &YYactivityPanel::exchangeSent);
    });
}

void YYactivityPanel::drawDaDUiHuanHead() {
    if (!m_content || m_content->children().empty()) return;
    engine::Node* root = m_content->children().front().get();
    const std::vector<std::string> para = m_superRecord ? YYActivitySystem::splitPara(m_superRecord->para) : std::vector<std::string>{};
    // Field numbers count from 1 and a missing one reads as empty. For "3|100|5" the end moves
    // back 3 days, and 100 and 5 go into the comment text.
    const auto field = [&para](std::size_t n) { return n <= para.size() ? para[n - 1] : std::string(); };
    // The days the period's end is moved back by: the parameter's first field.
    setText(root, "time", m_superRecord ? periodLine(*m_superRecord, wholeNumber(field(1))) : lang("panel_yy_activite_money_rank_3"));
    setText(root, "comment", m_superRecord ? lang("panel_yy_activite_yy_daduihuan_1", field(2), field(3)) : std::string());
    const DseConsumeExchangeData* data = YYActivitySystem::getDHSuperData();
    Amount::set(toolkit::findWidget(root, "total"), lang("panel_yy_activite_yy_daduihuan_2", data ? data->spyscore() : 0));
}

void YYactivityPanel::refreshDaDUiHuan() {
    // Redraws in place instead of calling the builder, so the layout and the list object are kept.
    drawDaDUiHuanHead();
    if (m_list) m_list->updateCurrentItems();
}

// --- the seven-day exchange -----------------------------------------------------------------------

void YYactivityPanel::CreateSevenDay() {
    engine::Node* content = emptyContent(SEVEN_DAY_LAYOUT);
    setText(at(content, "btn"), "txt_name", lang("panel_yy_activite_seven_day_btn_1"));
    const int rows = countFromOne([](int id) { return SevendaysexchangeDataLib::getListById(id) != nullptr; });
    m_list = makeList(content, SEVEN_DAY_CELL_LAYOUT, kSevenCellW, kSevenCellH, rows, [](LayoutLoader::Group& view, int k) {
        const SevendaysexchangeRow* row = SevendaysexchangeDataLib::getListById(k);
        if (!row) return;
        setText(&view, "noraml_name", lang("panel_yy_activite_seven_day_title_" + std::to_string(k)));
        setText(&view, "vip_name", lang("panel_yy_activite_seven_day_vip_title"));
        setText(&view, "vip_comment", lang("panel_yy_activite_seven_day_vip_comment", row->viplevel));
        putItem(at(&view, "item_img"), row->itemid);
        putItem(at(&view, "vip_item_img"), row->vipitemid);
        // A row for level 3 uses the frame "#v3_03" followed by RES_FORMAT.
        setFrame(at(&view, "number_img"), "#v" + std::to_string(row->viplevel) + "_03" + std::string(Config::RES_FORMAT));
        // The seven-day screen's own columns of the shared row stay hidden here.
        for (const char* own : {"title_noraml_name", "title_vip_name", "vip_img", "normal_name", "normal_count",
                                "vip_count", "btn_normal", "btn_vip", "lingqu", "guoqi", "vip_lingqu", "vip_guoqi"})
            show(at(&view, own), false);
        engine::Node* btn = at(&view, "btn");
        setText(btn, "txt_name", lang("panel_mail_txt_porp"));
        auto* red = toolkit::findWidget<engine::Button>(btn, "btn_red");
        // The tap below disables the button, so each draw has to enable it again.
        setButtonEnabled(red, true);
        // The claims are the seven-day screen's: this one only takes the tap.
        if (red) red->onClicked([](engine::Button& b) { setButtonEnabled(&b, false); });
    });
}

void YYactivityPanel::closing() {
    // Lists go first, as in emptyContent. With m_current back at 0, a refresh that still arrives
    // stops at its check.
    dropList(m_rankList);
    dropList(m_list);
    m_content = nullptr;
    m_current = 0;
}
