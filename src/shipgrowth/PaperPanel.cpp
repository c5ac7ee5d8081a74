/*
 * Shows the exchange rows of one tab at a time and draws each according to VIP level, paper held
 * and current price. fill() collects the rows into the file's static state, from which the list's
 * callbacks feed PaperCells; a tab change fills anew, while refresh() redraws in place and sets
 * the tab flags and the exchange badge. A tap opens either the ship's details or, for an
 * affordable row, ChangePanel, which sends the exchange. closing() drops the rows, the reply
 * counts and the open flags of PaperSystem, so that a later request can open the panel again.
 */
#include "shipgrowth/PaperPanel.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/Widgets.h"
#include "frame/CanUseFlags.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/FileManager.h"
#include "frame/SpriteHelpers.h"
#include "frame/Toasts.h"
#include "platform/Log.h"
#include "player/PlayerOptData.h"
#include "shipgrowth/PaperOptData.h"
#include "shipgrowth/PaperSystem.h"
#include "shipgrowth/PaperTables.h"
#include "shipgrowth/ShipyardPanel.h"
#include "ships/ShipDataLib.h"
#include "ships/ShipSystem.h"
#include "ships/ShipViews.h"
#include "ships/ShopSpyShipDitlPanel.h"
#include "toolkit/List.h"
#include "toolkit/QualitySystem.h"

#include <algorithm>

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

constexpr engine::Color3B kSelected{255, 255, 255};
constexpr engine::Color3B kIdle{222, 222, 222};
constexpr engine::Color3B kGrey{125, 125, 125};
constexpr const char* kTabNormal = "#Note-the-normal_03.png";
constexpr const char* kTabPressed = "#Note-to-press_03.png";
// Indexed by quality minus 1, so the order matters and the length must match the range check in
// getImgByQuality().
constexpr const char* kFrames[] = {"boat_bg_white", "boat_bg_green", "boat_bg_blue", "boat_bg_purple",
                                   "boat_bg_orange"};
constexpr engine::Size kCardFrame{440, 250};

struct State {
    // Pointers to rows owned by PaperChargeDataLib, in display order. The list's callbacks read
    // this vector whenever they are called, so a refill reaches them without new callbacks.
    std::vector<const PaperChargeRow*> rows;
    // While this is set, the constructor adds no further refresh listener.
    bool listening = false;
};
State& st() {
    static State s;
    return s;
}

// The paper the player holds of a charge type: 2 senior, else junior.
long long paperOf(int chargeType) {
    return chargeType == 2 ? PlayerOptData::getSeniorpaper() : PlayerOptData::getJuniorpaper();
}

const ShipModelRow* modelOfShip(int shipId) {
    const ShipRow* ship = ShipDataLib::getShipDataById(shipId);
    return ship ? ShipModelDataLib::getModelById(ship->modelId) : nullptr;
}

// The type comes from the blueprint's ship row, not from paper.shipType. Without a ship row it
// becomes 0, which getShipPaperType() refuses, and the text is empty.
std::string typeText(const PaperRow& paper) {
    const ShipRow* ship = ShipDataLib::getShipDataByPaperId(paper.id);
    auto type = PaperPanel::getShipPaperType(ship ? ship->shipType : 0);
    return type ? type->first : std::string();
}

}  // namespace

// Draws one exchange row into a list cell. A cell may be drawn again with another state, so
// widgets that depend on the state are set both ways, shown or hidden, and nothing lingers from
// the earlier drawing.
struct PaperCells {
    static void cell(LayoutLoader::Group& cell, const PaperChargeRow* charge, PaperPanel::Tab tab) {
        if (!charge) return;
        const PaperRow* paper = PaperDataLib::getDataByPaperId(charge->id);
        if (!paper) return;
        const engine::Color3B colour = QualitySystem::getColorByQuality(paper->quality).value_or(kWhite);
        const PaperPanel::RowState state = PaperPanel::stateOf(*charge);
        // Only the advanced tab greys a locked row; a locked row on the normal tab keeps its
        // quality colours and shows just the VIP notice.
        const bool greyCard = state == PaperPanel::LOCKED && tab == PaperPanel::ADVANCED;

        engine::Node* box = at(&cell, "paper_box");
        if (box) {
            // Clears the card of an earlier drawing, which would otherwise stay beneath the new
            // one.
            box->removeAllChildren();
            auto card = LayoutLoader::load(std::string(Config::LAYOUT_PATH) + ShipyardPanel::CARD_LAYOUT);
            // A locked advanced card is drawn grey: the grey frame, then the quality frame and the
            // picture greyed.
            if (greyCard) setFrame(at(card.get(), "light_box"), "#boat_bg_down.png");
            setColor(at(card.get(), "light_box"), greyCard ? kGrey : colour);
            // Null for a quality outside 1 to 5, in which case the card keeps the frame of its
            // layout.
            if (auto frame = PaperPanel::getImgByQuality(paper->quality)) {
                if (greyCard) frame->setColor(kGrey);
                replaceIn(at(card.get(), "ship_bg_img"), frame);
            }
            if (engine::Sprite* picture = putShipPicture(at(card.get(), "ship_img"), modelOfShip(paper->shipId), 400))
                if (greyCard) picture->setColor(kGrey);
            card->setScale(0.45f);
            box->addChild(card);
        }
        setFrame(at(&cell, "img_background"), std::string("#") + PaperPanel::getPanelBgImgByType(state));
        if (engine::Node* type = replaceIn(at(&cell, "paper_type"), GlobalSystem::getShipTypeIcon(paper->shipType)))
            type->setScale(0.5f);
        setText(at(&cell, "pinzhi"), "comment", lang("panel_paper_txt_comment_pinzhi", paper->quality));
        show(at(&cell, "pinzhi"), !greyCard);
        engine::Node* name = at(&cell, "paper_name");
        setText(name, paper->name);
        setColor(name, greyCard ? kGrey : colour);
        show(at(&cell, "paper_hecheng"), false);
        setText(at(&cell, "img_red"), "comment", lang("panel_paper_txt_show_comment_2"));
        setText(at(&cell, "img_blue"), "comment", lang("panel_paper_txt_show_comment_3"));
        // The angle is absolute, so drawing the cell again does not turn the stamps further.
        for (const char* stamp : {"img_blue", "img_red"})
            if (engine::Node* word = at(at(&cell, stamp), "comment")) word->setRotation(-15);
        engine::Node* price = at(&cell, "paper_duihuan");
        show(at(price, "dj_img"), tab == PaperPanel::NORMAL);
        show(at(price, "gj_img"), tab == PaperPanel::ADVANCED);
        // A locked row trades price and stamps for the VIP level it asks for, and returns before
        // the code below could show them again.
        if (state == PaperPanel::LOCKED) {
            show(price, false);
            show(at(&cell, "img_blue"), false);
            show(at(&cell, "img_red"), false);
            engine::Node* vip = at(&cell, "vip_bg");
            show(vip, true);
            setText(vip, "comment", lang("panel_paper_txt_show_comment_7", charge->vipLevel));
            return;
        }
        show(at(&cell, "vip_bg"), false);
        show(price, true);
        setText(price, "number", std::to_string(PaperPanel::costOf(*charge)));
        // Past the locked case just two states are left, so exactly one of the two stamps shows.
        show(at(&cell, "img_blue"), state == PaperPanel::AFFORDABLE);
        show(at(&cell, "img_red"), state == PaperPanel::SHORT);
    }
};

// Each panel class has a SinglePanel base of its own, so the popup is loaded here besides the
// exchange.
void PaperPanel::load() {
    SinglePanel::load();
    ChangePanel::load();
    st() = State{};
}

// The percentage is looked up at each call, so a price changes as soon as a new exchange count is
// stored. Cells, tap checks and the popup all take their price from here and therefore agree.
long long PaperPanel::costOf(const PaperChargeRow& row) {
    return PaperChargeDataLib::priceAt(row, PaperOptData::currentPricePercent(row.id));
}

// The VIP gate is tested first, so a row above the player's level is LOCKED however much paper is
// held. Holding exactly the price is enough: cost 100 with 100 paper is AFFORDABLE, with 99 it is
// SHORT.
PaperPanel::RowState PaperPanel::stateOf(const PaperChargeRow& row) {
    if (PlayerOptData::getViplevel() < row.vipLevel) return LOCKED;
    return costOf(row) <= paperOf(row.chargeType) ? AFFORDABLE : SHORT;
}

const char* PaperPanel::getPanelBgImgByType(int kind) {
    switch (kind) {
        case LOCKED: return "game_paper_change_bg_lock.png";
        case AFFORDABLE: return "game_paper_change_bg_green.png";
        default: return "game_paper_change_black_bg.png";
    }
}

// The range check keeps numbers without a type text from being made into a locale key. Callers
// must test the result before using it.
std::optional<std::pair<std::string, std::shared_ptr<engine::Sprite>>> PaperPanel::getShipPaperType(int shipType) {
    if (shipType < 1 || shipType > 8) return std::nullopt;
    return std::make_pair(lang("panel_paper_txt_shiptype_" + std::to_string(shipType)),
                          GlobalSystem::getShipTypeIcon(shipType));
}

std::shared_ptr<engine::Sprite> PaperPanel::getImgByQuality(int quality) {
    if (quality < 1 || quality > 5) return nullptr;
    auto sprite = FileManager::loadImg(std::string("#") + kFrames[quality - 1] + ".png").sprite;
    sizePlaceholder(sprite.get(), kCardFrame);
    return sprite;
}

// Result 0 is success: paper id 0 gives the general text, any other id the blueprint's name and
// type after the prefix, or the prefix alone if the table lacks it. Results 1 to 5 pick their own
// text, so 3 toasts "panel_PaperPanel_txt_windword_3". Other results show nothing.
void PaperPanel::Wind_Words(int res, int paperId) {
    if (res == 0) {
        if (paperId == 0) return GlobalSystem::toastKey("panel_PaperPanel_txt_charge_all_0");
        const PaperRow* paper = PaperDataLib::getDataByPaperId(paperId);
        return GlobalSystem::toast(lang("panel_PaperPanel_txt_charge_windword_0") + (paper ? paper->name + typeText(*paper) : ""));
    }
    if (res >= 1 && res <= 5) GlobalSystem::toastKey("panel_PaperPanel_txt_windword_" + std::to_string(res));
}

PaperPanel::PaperPanel()
    : SinglePanel(LAYOUT, 0, {"shop_spy_hav_one/shop_spy_hav_one", "paper_ship_item/paper_ship_item", "shop_goods/shop_goods"}) {
    setShadowClose(false);
    const struct {
        const char* widget;
        const char* label;
        Tab tab;
    } tabs[] = {{"btn_1", "panel_paper_btn_gjdh", ADVANCED}, {"btn_2", "panel_paper_btn_dh", NORMAL}};
    for (const auto& t : tabs) {
        engine::Node* group = need(t.widget);
        auto* button = toolkit::findWidget<engine::Button>(group, "btn");
        setText(button, "txt_name", lang(t.label));
        // Hidden until refresh() has compared the cheapest prices with the paper held.
        show(at(group, "flag"), false);
        if (!button) continue;
        button->setImages(kTabNormal, kTabPressed, kTabPressed);
        // Copied because the handler runs long after the loop's t is gone.
        const Tab tab = t.tab;
        onClicked(button, [this, tab] { selectTab(tab); });
    }
    show(getChild("btn_3"), false);
    show(getChild("btn_4"), false);
    for (const char* name : {"huadong2", "huadong3", "huadong4", "btn_all"}) show(getChild(name), false);
    show(at(getChild("panel_paper_change"), "ship_yard_bg"), false);
    // Sized before fill() below, which takes its list options from this container.
    sizeListRegion(need("huadong1"));
    onClicked(need<engine::Button>("btn_close"), [] { close(); });
    engine::Node* yard = need("btn_charge");
    setText(yard, "comment", lang("panel_paper_btn_shipyard"));
    onClicked(toolkit::findWidget<engine::Button>(yard, "btn"), [this] { onClickShipyard(); });
    markTabs();
    fill(false);
    if (!st().listening) {
        st().listening = true;
        // The listener captures no panel, so it may outlive this one; refresh() looks up the
        // current instance itself.
        EventManager::addEventListener(EventDefines::EVENT_PAPER_REFRESH, [] { refresh(); });
    }
}

void PaperPanel::markTabs() {
    const struct {
        const char* widget;
        Tab tab;
    } tabs[] = {{"btn_1", ADVANCED}, {"btn_2", NORMAL}};
    for (const auto& t : tabs) {
        auto* button = toolkit::findWidget<engine::Button>(getChild(t.widget), "btn");
        const bool on = t.tab == m_tab;
        // The button of the current tab is disabled, which leaves only the other one to tap.
        if (button) button->setEnabled(!on);
        setColor(at(button, "txt_name"), on ? kSelected : kIdle);
    }
}

void PaperPanel::selectTab(Tab tab) {
    if (tab == m_tab) return;
    m_tab = tab;
    show(getChild("huadong1"), true);
    markTabs();
    fill(false);
}

const std::vector<const PaperChargeRow*>& PaperPanel::rows() const { return st().rows; }

// Rebuilds the header and the rows for the current tab. With inPlace an existing list redraws its
// current items, as a refresh needs; without it the list is reset, as a tab change needs because
// the rows are different ones.
void PaperPanel::fill(bool inPlace) {
    for (const char* name : {"panel_paper_decom", "btn_shanxuan", "btn_red", "btn_blue"}) show(getChild(name), false);
    engine::Node* change = getChild("panel_paper_change");
    show(change, true);
    setText(change, "comment", lang("panel_paper_txt_comment_hav"));
    show(at(change, "comment"), true);
    engine::Node* number = at(change, "number");
    setText(number, std::to_string(paperOf(m_tab == ADVANCED ? 2 : 1)));
    show(number, true);
    show(at(change, "gj_img"), m_tab == ADVANCED);
    show(at(change, "dj_img"), m_tab == NORMAL);

    auto& rows = st().rows;
    rows.clear();
    if (m_tab == ADVANCED) {
        for (const auto& [id, row] : PaperChargeDataLib::getPaperChargeDataList())
            if (row.chargeType == 2) rows.push_back(&row);
        // A stable sort, so rows of the same VIP level keep their table order.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const PaperChargeRow* a, const PaperChargeRow* b) { return a->vipLevel < b->vipLevel; });
    } else {
        // Unlike the advanced branch, which visits the whole table, this walk stops at the first
        // missing id and so needs ids from 1 without a gap.
        for (int id = 1; const PaperChargeRow* row = PaperChargeDataLib::getDataByPaperId(id); ++id)
            if (row->chargeType == 1) rows.push_back(row);
    }
    const Tab tab = m_tab;
    List::CreateItemFunc make = [tab] {
        return std::make_shared<LayoutCell>(CELL_LAYOUT, engine::Size{CELL_WIDTH, CELL_HEIGHT},
                                            [tab](LayoutLoader::Group& cell, const std::any& record, int) {
                                                // The cast matches only the exact type const
                                                // PaperChargeRow*, so listPage() must hand over that
                                                // type; with any other the cell stays undrawn.
                                                if (const auto* r = std::any_cast<const PaperChargeRow*>(&record))
                                                    PaperCells::cell(cell, *r, tab);
                                            });
    };
    List::GetDataFunc data = [](int from, int to) { return listPage(st().rows, from, to); };
    List::GetDataCountFunc count = [] { return static_cast<int>(st().rows.size()); };
    List::OnTapFunc tap = [this](ListItem& item, int index, float x, float y) {
        // Guards against a tap that reaches the list of a panel that is no longer the current one.
        if (instance() == this) onTap(item, index, x, y);
    };
    engine::Node* container = getChild("huadong1");
    if (!container) return;
    List::Options o = listOptions(container, {CELL_WIDTH, CELL_HEIGHT}, 8, 2, 5);
    o.create_item_func = make;
    o.get_data = data;
    o.get_data_count = count;
    o.onTap = tap;
    // When placeList() returns true there is nothing left to do; otherwise m_list already holds a
    // list, which needs its content renewed.
    if (placeList(m_list, o)) return;
    if (inPlace) m_list->updateCurrentItems();
    else m_list->reset();
}

void PaperPanel::onTap(ListItem& item, int index, float x, float y) {
    const auto& rows = st().rows;
    // The list counts from 1, so index 1 is rows[0]; anything outside the rows is ignored.
    if (index < 1 || index > static_cast<int>(rows.size())) return;
    const PaperChargeRow* row = rows[static_cast<size_t>(index - 1)];
    engine::Node* box = at(item.view().get(), "paper_box");
    // A touch on the picture is tested first and always returns, so it never also opens the
    // exchange.
    if (box && box->cascadeBoundingBox().containsPoint({x, y})) {
        if (const PaperRow* paper = PaperDataLib::getDataByPaperId(row->id)) ShopSpyShipDitlPanel::open(paper->shipId);
        return;
    }
    // The state is worked out anew at the tap, since paper or price may have changed after the row
    // was drawn. Locked and short rows do not react.
    if (stateOf(*row) == AFFORDABLE) PaperSystem::openChangePanel(*row, 2);
}

void PaperPanel::refresh() {
    if (!instance()) return;
    PaperPanel& p = *instance();
    show(p.getChild("btn_shanxuan"), false);
    show(p.getChild("huadong2"), false);
    show(p.getChild("huadong1"), true);
    p.fill(true);
    // A missing cheapest price means no flag. With a cheapest junior price of 50, holding 50
    // raises the flag on the normal tab and 49 does not. Both tabs are judged, whichever is open,
    // and either one lights the badge.
    const PaperChargeDataLib::Cheapest cheapest = PaperChargeDataLib::getPaperChargeCount();
    const bool junior = cheapest.junior && *cheapest.junior <= PlayerOptData::getJuniorpaper();
    const bool senior = cheapest.senior && *cheapest.senior <= PlayerOptData::getSeniorpaper();
    show(at(p.getChild("btn_2"), "flag"), junior);
    show(at(p.getChild("btn_1"), "flag"), senior);
    CanUseSystem::setChargeUseFlag(junior || senior);
}

void PaperPanel::onClickShipyard() {
    // The panel closes only when the check passes and the shipyard is shown; otherwise the
    // shipyard is requested and the exchange stays open.
    if (ShipSystem::checkShipyard()) {
        ShipyardPanel::gotoChannel(ShipyardPanel::BUILD);
        close();
        return;
    }
    ShipSystem::requestShipyard();
}

void PaperPanel::closing() {
    // This releases the list itself, unlike m_list->reset() in fill(). It goes before the rows are
    // cleared, because the list's callbacks read them.
    m_list.reset();
    st().rows.clear();
    // From here on prices follow the bought counts again, until another exchange reply is stored.
    PaperOptData::clearPieceChargeCountreferData();
    // Both flags must fall: a standing request would let openPanel() reopen the panel unasked, and
    // a standing open flag would block it for good.
    PaperSystem::SetOpen(false);
    PaperSystem::open() = false;
}

// --- the confirmation -------------------------------------------------------------------------

ChangePanel::ChangePanel(const PaperChargeRow& row, int)
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3, {"alert_retired_confirm/alert_retired_confirm"}) {
    // Either lookup may give null; the popup then leaves the name empty or falls back to the
    // colour of quality 1.
    const PaperRow* paper = PaperDataLib::getDataByPaperId(row.id);
    const ShipRow* ship = ShipDataLib::getShipDataByPaperId(row.id);
    setText(need("txt_introduce"), lang("panel_paper_txt_changepanel_title_1"));
    setText(need("comment_name"), lang("panel_paper_txt_changepanel_duihuan"));
    engine::Node* times = need("txt_times");
    setText(times, paper ? paper->name + typeText(*paper) : std::string());
    setColor(times, QualitySystem::getColorByQuality(ship ? ship->quality : 1).value_or(kWhite));
    setText(need("comment_2"), lang("panel_paper_txt_changepanel_duihuan_comment_1"));
    setText(need("number_2"), std::to_string(PaperPanel::costOf(row)));
    const bool seniorIcon = ship && ship->quality > 4;
    show(getChild("img_duihuan_2"), seniorIcon);
    show(getChild("img_duihuan_1"), !seniorIcon);
    show(getChild("hc_comment_1"), false);
    show(getChild("hc_comment_2"), false);
    engine::Node* buy = need("btn_buy");
    setText(buy, "txt_name", lang("panel_paper_txt_changepanel_red"));
    // The handler keeps just the id, so it does not depend on the row reference after the
    // constructor ends.
    const int id = row.id;
    onClicked(toolkit::findWidget<engine::Button>(buy, "btn_red"), [this, id] {
        SocketSender::ChargePaper(id, true);
        // Comes last, since the handler belongs to the panel being closed and should touch nothing
        // of it afterwards.
        closePanel();
    });
    engine::Node* cancel = need("btn_cancel");
    setText(cancel, "txt_name", lang("panel_paper_txt_changepanel_blue"));
    onClicked(toolkit::findWidget<engine::Button>(cancel, "btn_blue"), [this] { closePanel(); });
}
