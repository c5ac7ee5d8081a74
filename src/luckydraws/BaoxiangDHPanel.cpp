/*
 * Shows the rewards that points can be exchanged for and lets the player exchange them one request
 * at a time. A tap on a row disables its button, takes the m_exchange lock and sends the row id
 * through BaoxiangDHSystem. refreshDaDUiHuan() then redraws the total and lifts the lock, which
 * redraws the visible rows with new counts and enabled buttons. Row callbacks go through the
 * static methods and instance(), since they may run when no panel is open.
 */
#include "luckydraws/BaoxiangDHPanel.h"

#include "engine/Animation.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Constants.h"
#include "frame/GuiManager.h"
#include "frame/PlayFrames.h"
#include "frame/Toasts.h"
#include "luckydraws/BaoxiangDHSystem.h"
#include "luckydraws/ChestExchangeDataLib.h"
#include "player/ItemsShowPanel.h"
#include "player/PlayerRequests.h"
#include "ships/ShipViews.h"
#include "shop/ShopPanel.h"
#include "shop/ShopSystem.h"
#include "timedevents/YYActivitySystem.h"
#include "toolkit/QualitySystem.h"
#include "toolkit/TouchRules.h"
#include "welfare/ActivityPanel.h"
#include "welfare/ActivitySystem.h"
#include "welfare/RewardCell.h"

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

constexpr engine::Color3B kHighlight{255, 204, 0};

// Fills one row view from its table row. A reward with no item data leaves the view untouched,
// though the constructor has already kept such rows out of the list.
void drawRow(LayoutLoader::Group& view, const ChestExchangeRow& row) {
    const auto d = ActivityPanel::getItemByData(row.itemtype, row.itemid, row.itemcount);
    if (!d) return;
    if (auto* name = toolkit::findWidget<engine::Label>(&view, "comment_1")) {
        name->setString((d->fullname.empty() ? d->name : d->fullname) + "*" + std::to_string(row.itemcount));
        // White stands in for a quality that has no colour of its own.
        name->setColor(QualitySystem::getColorByQuality(d->quality).value_or(engine::Color3B{255, 255, 255}));
    }
    engine::Node* img = at(&view, "img");
    RewardCell::putPicture(img, *d);
    if (img && row.isflash == 1) {
        GuiManager::addResource({std::string(Config::RES_BASE_PATH) + "light_effect"});
        auto light = engine::FrameAnimation::create("light_effect_", 1, 15, BattleSystem::PLAYFRAMES(), engine::FrameAnimation::Mode::Forever);
        sizePlaceholder(light.get(), {100, 100});
        light->setName("light_effect");
        light->setEffect(true);  // a glow: without its art it draws nothing over the reward
        img->addChild(light);
    }
    setText(&view, "comment_2", lang("panel_yy_activite_yy_daduihuan_4", row.costscore));
    show(at(&view, "comment_2"), true);
    engine::Node* count = at(&view, "count");
    // A negative limit means unlimited, so the count is hidden. A limit of 0 still counts as a
    // limit and is shown.
    show(count, row.timeslimit >= 0);
    if (row.timeslimit >= 0) setText(count, lang("panel_yy_activite_yy_daduihuan_5", BaoxiangDHPanel::getDHCountById(row.id)));
    engine::Node* btn = at(&view, "btn");
    setText(btn, "txt_name", lang("panel_paper_txt_changepanel_duihuan"));
    auto* red = toolkit::findWidget<engine::Button>(btn, "btn_red");
    // Each redraw switches the button on again, undoing the tap handler below; this is how a row
    // recovers after an exchange.
    setButtonEnabled(red, true);
    if (red) {
        const int id = row.id;
        red->onClicked([id](engine::Button& b) {
            if (!BaoxiangDHPanel::instance()) return;
            // The button goes off and the lock is taken before the request leaves, so a refresh
            // caused by the answer finds the lock in place and can lift it.
            setButtonEnabled(&b, false);
            BaoxiangDHPanel::exchangeSent();
            BaoxiangDHSystem::DceLuckBoxPointExchange(id);
        });
    }
    // Keeps the address of the table row, not a copy, so the row has to stay in place for as long
    // as the view can be tapped.
    toolkit::onTapped(img, [r = &row] {
        if (BaoxiangDHPanel::instance()) RewardCell::showDetail(r->itemtype, r->itemid, r->itemcount, true);
    });
}

}  // namespace

BaoxiangDHPanel::BaoxiangDHPanel()
    : SinglePanel(LAYOUT, 0, {"panel_vip_introduce/panel_vip_introduce", "panel_baoxiang_duihuan/panel_baoxiang_duihuan"}) {
    // Empty when the activity has no record; the panel still opens, with a substitute date text
    // and without the rule line.
    const auto record = ModelManager::getModelDataByID(YYActivitySystem::BAOXIANGDH);
    const std::vector<std::string> para = record ? YYActivitySystem::splitPara(record->para) : std::vector<std::string>{};
    // Fields are counted from 1, so n must be at least 1. For the parts "a", "b", "c", field(2) is
    // "b" and field(4) is an empty text instead of a read past the end.
    const auto field = [&para](std::size_t n) { return n <= para.size() ? para[n - 1] : std::string(); };

    onClicked(need<engine::Button>("close"), [this] { closePanel(); });
    engine::Node* get = need("btn");
    setText(get, "txt_name", lang("panel_baoxiang_dh_btn"));
    onClicked(toolkit::findWidget<engine::Button>(get, "btn"), [this] {
        // Closed before the shop opens; the lines after it use only static calls and nothing of
        // this panel.
        closePanel();
        // The shop opens on its normal goods; its opening sequence asks for the bag as well.
        ShopPanel::setOpenShopPanelFlag(true);
        ShopSystem::openShop();
    });
    setText(need("time"), record ? YYActivitySystem::getActivityDateString(*record) : lang("panel_yy_activite_money_rank_3"));
    setText(need("comment"), lang("panel_baoxiang_dh_daduihuan_1_4"));
    // Without the activity's record the rule has no numbers to show.
    if (record)
        RewardCell::centred(need("comment_2"), 250, 30, 18,
                              {{lang("panel_baoxiang_dh_daduihuan_1_1"), {255, 255, 255}},
                               {lang("panel_baoxiang_dh_daduihuan_1_3", field(2)), kHighlight},
                               {lang("panel_baoxiang_dh_daduihuan_1_2"), {255, 255, 255}},
                               {lang("panel_baoxiang_dh_daduihuan_1_3", field(3)), kHighlight}});
    drawTotal();

    // Rows whose reward has no item data are left out here, as they would otherwise take up an
    // empty place in the list.
    for (const ChestExchangeRow* r : ChestExchangeDataLib::listed())
        if (ActivityPanel::getItemByData(r->itemtype, r->itemid, r->itemcount)) m_rows.push_back(r);
    if (engine::Node* container = need("list")) {
        sizeListRegion(container);
        List::Options o = RewardCell::rowList(container, ROW, {ROW_WIDTH, ROW_HEIGHT}, 3,
                                              [](LayoutLoader::Group& view, const std::any& rec, int) {
                                                  // The list hands records over as std::any, and the
                                                  // cast matches only the exact element type of
                                                  // m_rows. If that type changes, the cast gives null
                                                  // and rows stay blank, without an error.
                                                  if (const auto* r = std::any_cast<const ChestExchangeRow*>(&rec))
                                                      drawRow(view, **r);
                                              });
        o.gap = 5;
        // The entries are looked up through instance() at each request, so a list that outlives
        // the panel gets null and not a dangling vector.
        listEntries(o, [] { return instance() ? &instance()->m_rows : nullptr; });
        m_list = List::create(o);
    }
    // Runs when the lock changes. Only its release redraws the rows; taking it changes nothing
    // here, as the tapped button has already been switched off.
    m_exchange.bind([this](bool unlocked) {
        if (unlocked && m_list) m_list->updateCurrentItems();
    });
}

void BaoxiangDHPanel::drawTotal() {
    setText(need("total"), lang("panel_yy_activite_yy_daduihuan_2", BaoxiangDHSystem::getDHData().ownpoint));
}

// Exchanges left for a row: a limit of 10 with 3 used gives 7, and a row with no entry in times
// gives the full 10. An unknown id gives 0. For an unlimited row the result has no meaning, and
// drawRow() does not ask for it.
int BaoxiangDHPanel::getDHCountById(int rowId) {
    const ChestExchangeRow* row = ChestExchangeDataLib::getListById(rowId);
    if (!row) return 0;
    const auto& times = BaoxiangDHSystem::getDHData().times;
    auto it = times.find(rowId);
    return row->timeslimit - (it == times.end() ? 0 : it->second);
}

// To be called once the exchange data has been updated, since both the total and the row counts
// are read from it anew. Without an open panel it does nothing.
void BaoxiangDHPanel::refreshDaDUiHuan() {
    BaoxiangDHPanel* p = instance();
    if (!p) return;
    p->drawTotal();
    p->m_exchange.lift();  // the rows drawn again
}

// Static, so that a row's tap handler can take the lock without holding a pointer to the panel.
void BaoxiangDHPanel::exchangeSent() {
    if (BaoxiangDHPanel* p = instance()) p->m_exchange.take();
}

// The code becomes the end of the text key, so 2 shows "panel_yy_activite_yy_show_word_2". Codes
// outside 0 to 3 are ignored; a further code needs both a text and a wider range here.
void BaoxiangDHPanel::Wind_Words(int code) {
    if (code >= 0 && code <= 3) GlobalSystem::toastKey("panel_yy_activite_yy_show_word_" + std::to_string(code));
}

void BaoxiangDHPanel::closing() {
    // The list is released with the panel, which is also where its rows' source goes away.
    dropList(m_list);
}
