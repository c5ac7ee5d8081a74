/*
 * Builds the exchange screen in its constructor from three sources: the activity record, the
 * exchange table and the stored player state. A tap on a row disables its button, sends the
 * request and takes the reply lock; the result toasts, rebuilds the entries and lifts the lock,
 * which redraws the rows. The static functions reach the screen through instance(), so they may be
 * called while it is closed. load must run before the first exchange, because it registers the
 * result handler.
 */
#include "timedevents/SuperDHPanel.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/FileManager.h"
#include "frame/ModelManager.h"
#include "frame/Toasts.h"
#include "net/BasicWatcher.h"
#include "net/PacketIds.h"
#include "shop/ShopSystem.h"
#include "ships/ShipViews.h"
#include "timedevents/ConsumeExchangeDataLib.h"
#include "timedevents/TimedEventRequests.h"
#include "timedevents/YYActivitySystem.h"
#include "timedevents/YYactivityPanel.h"
#include "toolkit/List.h"
#include "toolkit/QualitySystem.h"
#include "toolkit/SceneSystem.h"
#include "welfare/ActivityPanel.h"
#include "welfare/ActivitySystem.h"
#include "welfare/RewardCell.h"

#include "timedevents.pb.h"

#include <any>
#include <optional>
#include <string>
#include <utility>

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

constexpr engine::Color3B kGold{255, 207, 42}, kGreen{85, 255, 90};
constexpr float kFont = 24;

using Runs = std::vector<std::pair<std::string, engine::Color3B>>;

// A text block of the runs, replacing what the widget held.
void putBlock(engine::Node* holder, float width, const Runs& runs) {
    // A missing holder is skipped. Otherwise its old children go first, so drawTotal can call this
    // again without stacking a new text over the old one.
    if (!holder) return;
    holder->removeAllChildren();
    auto block = ColorLabel::create(width, kFont + 8, kFont);
    for (const auto& [text, colour] : runs) block->addString(text, std::string(Config::RES_FONT_UI_PATH), colour);
    holder->addChild(block->layer());
}

}  // namespace

// Sets each part of the cell on every call, since a redrawn row may still carry the text, icon or
// disabled button of its last use.
void SuperDHPanel::bindExchangeCell(engine::Node* r, const ConsumeExchangeRow& row, bool (*stillOpen)(),
                                   void (*sent)()) {
    const auto d = ActivityPanel::getItemByData(row.type, row.propid, row.propcount);
    if (auto* name = dynamic_cast<engine::Label*>(at(r, "comment_1"))) {
        // The full name is preferred and the short one stands in when it is empty; the amount
        // comes from the table row, so propcount 5 ends the text in "*5". A reward that cannot be
        // resolved leaves the label empty.
        name->setString(d ? (d->fullname.empty() ? d->name : d->fullname) + "*" + std::to_string(row.propcount)
                          : std::string());
        name->setColor(QualitySystem::getColorByQuality(d ? d->quality : 0).value_or(kWhite));
    }
    if (engine::Node* img = at(r, "img")) {
        if (d) RewardCell::putIcon(img, *d);
        else img->removeAllChildren();
    }
    engine::Node* price = at(r, "comment_2");
    setText(price, lang("panel_yy_activite_yy_daduihuan_4", row.money));
    show(price, true);
    engine::Node* count = at(r, "count");
    // A limit of 0 still shows its count; only a negative limit hides the label.
    show(count, row.timeslimit >= 0);
    if (row.timeslimit >= 0) setText(count, lang("panel_yy_activite_yy_daduihuan_5", SuperDHPanel::getDHCountById(row.id)));
    engine::Node* group = at(r, "btn");
    toolkit::setCaption(group, lang("panel_paper_txt_changepanel_duihuan"));
    if (auto* b = toolkit::findWidget<engine::Button>(group, "btn_red")) {
        // This is what frees a button that an earlier tap disabled, once the rows are drawn again.
        b->setEnabled(true);
        // The id is copied because the handler outlives this call and must not hold the row
        // reference.
        const int id = row.id;
        b->onClicked([id, stillOpen, sent](engine::Button& self) {
            if (!stillOpen()) return;
            // Disabled before the request goes out, so a second tap on the same button cannot send
            // the exchange twice.
            self.setEnabled(false);
            SocketSender::getConsumeExchange(id);
            if (sent) sent();
        });
    }
}

namespace {

// Both callbacks are plain functions that look the screen up when called, so a tap handler holds
// no pointer to a closed screen.
void bindRow(engine::Node* r, const SuperDHPanel::Entry& e) {
    SuperDHPanel::bindExchangeCell(
        r, *e.data, [] { return SuperDHPanel::instance() != nullptr; }, &SuperDHPanel::exchangeSent);
}

// The toast comes first and needs no screen; then this screen and the event tab are each told,
// since either may have drawn the tapped row.
void onExchange(google::protobuf::Message& m) {
    const auto* msg = as<DseConsumeExchange>(m);
    if (!msg) return;
    SuperDHPanel::Wind_Words(msg->res());
    SuperDHPanel::refreshDaDUiHuan();
    YYactivityPanel::exchangeAnswered();
}

}  // namespace

void SuperDHPanel::load() {
    // This load hides the base class's function of the same name, so the base one has to be called
    // explicitly.
    SinglePanel::load();
    BasicWatcher::setHandler(ID_DseConsumeExchange, onExchange);
}

void SuperDHPanel::openFromHud() {
    SocketSender::getConsumeExchangeData();
    YYActivitySystem::setYYActivitySuperDHFlag(true);
}

SuperDHPanel::SuperDHPanel()
    : SinglePanel(LAYOUT, 0, {"panel_vip_introduce/panel_vip_introduce", "panel_yy_daduihuan/panel_yy_daduihuan"}) {
    initPanel();
}

void SuperDHPanel::initPanel() {
    initBtn();
    CreateDaDUiHuan();
    // Lifted: the rows drawn again, every button enabled as the state has it.
    m_exchange.bind([this](bool unlocked) {
        // m_list may still be empty here, because the list is not created when the layout lacks
        // its holder.
        if (unlocked && m_list) m_list->updateCurrentItems();
    });
}

void SuperDHPanel::initBtn() { onClicked(need<engine::Button>("close"), [this] { closePanel(); }); }

void SuperDHPanel::CreateDaDUiHuan() {
    const auto record = ModelManager::getModelDataByID(YYActivitySystem::DHSUPER);
    putBlock(need("time"), 400,
             {{record ? YYActivitySystem::getActivityDateString(*record) : lang("panel_yy_activite_money_rank_3"), kGold}});
    putBlock(need("comment"), 600, {{lang("panel_yy_activite_yy_daduihuan_6"), kWhite}});
    // Without an activity record the parameters are empty and field gives empty strings, so the
    // rules are still drawn. With parameters a, b and c, the green runs show b and c; the first is
    // not used here.
    const auto para = record ? YYActivitySystem::splitPara(record->para) : std::vector<std::string>{};
    const auto field = [&](std::size_t k) { return k < para.size() ? para[k] : std::string(); };
    putBlock(need("comment_2"), 600,
             {{lang("panel_yy_activite_yy_daduihuan_1_1"), kWhite},
              {Config_LocaleText::lang("panel_yy_activite_yy_daduihuan_1_3", field(1)), kGreen},
              {lang("panel_yy_activite_yy_daduihuan_1_2"), kWhite},
              {Config_LocaleText::lang("panel_yy_activite_yy_daduihuan_1_3", field(2)), kGreen}});
    drawTotal();
    engine::Node* shop = need("btn");
    toolkit::setCaption(shop, lang("panel_yy_activite_yy_daduihuan_3"));
    onClicked(toolkit::findWidget<engine::Button>(shop, "btn"), [this] {
        // The two calls after closePanel use no member, so they do not depend on the panel still
        // existing.
        closePanel();
        SceneSystem::setAllTouchEnable(false);
        ShopSystem::openShop();
    });
    std::vector<Entry> entries;
    // The loop binds by reference, so &row is the address of the table's own element; a loop over
    // copies would leave each entry pointing at a dead object. The entries therefore hold only
    // while the table keeps its rows.
    for (const auto& [id, row] : ConsumeExchangeDataLib::getDataList()) entries.push_back({row.type, row.propid, &row});
    addItemToDaDuiHuanList(need("list"), std::move(entries));
}

void SuperDHPanel::drawTotal() {
    // Before any state is stored the total reads 0.
    const DseConsumeExchangeData* state = YYActivitySystem::getDHSuperData();
    putBlock(need("total"), 400, {{lang("panel_yy_activite_yy_daduihuan_2", state ? state->spyscore() : 0), kWhite}});
}

void SuperDHPanel::addItemToDaDuiHuanList(engine::Node* layout, std::vector<Entry> entries) {
    // Stored before the holder check and before List::create, because the list reads its entries
    // from this member.
    m_entries = std::move(entries);
    if (!layout) return;
    List::Options o = RewardCell::rowList(
        layout, ROW, {ROW_WIDTH, ROW_HEIGHT}, 3, [](LayoutLoader::Group& row, const std::any& rec, int) {
            // The pointer form of any_cast gives null for a record of another type instead of
            // throwing, so such a record leaves the row unbound.
            if (const auto* e = std::any_cast<Entry>(&rec); e && e->data) bindRow(&row, *e);
        });
    o.gap = 5;
    o.noSwallow = true;
    // The entries are looked up through instance() at each call, so the list sees a replaced
    // vector, and gets null once the screen is gone.
    listEntries(o, [] { return instance() ? &instance()->m_entries : nullptr; });
    m_list = List::create(o);
}

// The state holds ids and use counts as parallel lists matched by position. With limit 5, ids 3
// and 8 and times 2 and 1, id 8 is found at position 1 and gives 5 - 1 = 4. An id that is not
// listed, or has no matching time, counts as unused and gives the full limit; an unknown row
// counts from limit 0.
int SuperDHPanel::getDHCountById(int id) {
    const ConsumeExchangeRow* row = ConsumeExchangeDataLib::getListById(id);
    const int limit = row ? row->timeslimit : 0;
    const DseConsumeExchangeData* state = YYActivitySystem::getDHSuperData();
    if (!state) return limit;
    for (int k = 0; k < state->spyexchange_ids_size(); ++k)
        if (state->spyexchange_ids(k) == id)
            return limit - (k < state->spyexchange_times_size() ? state->spyexchange_times(k) : 0);
    return limit;
}

void SuperDHPanel::Wind_Words(int res) {
    // Only codes 0 to 3 show a text; any other result passes silently.
    if (res < 0 || res > 3) return;
    GlobalSystem::toastKey("panel_yy_activite_yy_show_word_" + std::to_string(res));
}

void SuperDHPanel::refreshDaDUiHuan() {
    SuperDHPanel* self = instance();
    if (!self) return;
    self->drawTotal();
    std::vector<Entry> entries;
    for (const auto& [id, row] : ConsumeExchangeDataLib::getDataList()) entries.push_back({row.type, row.propid, &row});
    // The new entries must be in place before the lock is lifted, since lifting redraws the rows
    // from them.
    self->m_entries = std::move(entries);
    self->m_exchange.lift();  // the rows drawn again
}

void SuperDHPanel::exchangeSent() {
    if (SuperDHPanel* p = instance()) p->m_exchange.take();
}

void SuperDHPanel::closing() { dropList(m_list); }
