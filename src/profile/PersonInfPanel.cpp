/*
 * Builds the player card from the player, fleet and experience data and keeps its changing part
 * current. SetPersonInfPanel_Open raises a flag and sends the requests; create() later finds the
 * flag up, builds the panel and hooks update() to the per-second event. The constructor fills the
 * portrait, the fixed texts and the experience bar once, then calls refresh(), which the timer
 * repeats for name, rank, stores and clock. countdown() is a plain calculation that both stores
 * share. The flag and the listening mark live outside the panel object, so they outlast each card.
 */
#include "profile/PersonInfPanel.h"

#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/FileManager.h"
#include "frame/IODefines.h"
#include "frame/LayoutLoader.h"
#include "frame/TimeText.h"
#include "lineup/LineupRequests.h"
#include "login/PlayerNameSystem.h"
#include "net/SocketSender.h"
#include "player/PlayerOptData.h"
#include "player/PlayerRequests.h"
#include "player/UserExpDataLib.h"
#include "profile/MilitaryPopups.h"
#include "profile/MilitaryRankDataLib.h"
#include "profile/RenamePanel.h"
#include "ships/ShipOptData.h"
#include "ships/ShipRequests.h"
#include "ships/ShipViews.h"
#include "toolkit/Amount.h"
#include "toolkit/TextBox.h"

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

struct State {
    bool openFlag = false;
    // Set when the per-second listener is added, so that opening the card again does not add a
    // second one.
    bool listening = false;
};
State& st() {
    static State s;
    return s;
}

constexpr const char* kZero = "00:00:00";
constexpr float kRankScale = 0.6f;
constexpr engine::Size kBarSize{400, 22};

// Any value other than 1 and 2 counts as camp 3, so 0 gives 3 and the choices of background,
// emblem and name always have a case.
int campOf(int camp) { return camp == 1 || camp == 2 ? camp : 3; }

}  // namespace

void PersonInfPanel::load() {
    SinglePanel::load();
    st() = State{};
}

void PersonInfPanel::SetPersonInfPanel_Open(bool flag) {
    // Stored before the requests go out, so the flag is already in place when the fleet reply
    // calls create().
    st().openFlag = flag;
    // The fleet reply resolves its ships against the owned list, which this refreshes first; the
    // rename reads its name-card count from the bag.
    SocketSender::getShipList();
    SocketSender::getSoliderList();
    SocketSender::getBagItemData();
}

bool PersonInfPanel::openRequested() { return st().openFlag; }

void PersonInfPanel::create() {
    if (instance() || !st().openFlag) return;
    openOne();
    if (!st().listening) {
        st().listening = true;
        EventManager::addEventListener(EventDefines::EVENT_SECOND_REFRESH, [] { update(); });
    }
    st().openFlag = false;
}

PersonInfPanel::PersonInfPanel()
    : SinglePanel(LAYOUT, 0, {"choose_person_item/choose_person_item", "panel_choose_camp/panel_choose_camp"}) {
    onClicked(need<engine::Button>("top"), [this] { closePanel(); });
    if (engine::Node* g = need("btn_rename")) {
        setText(g, "txt_name", lang("panel_ShipsDetailpanelB_btn_rename"));
        setText(g, "down_line", lang("panel_ShipsDetailpanelB_btn_rename_downline"));
        // Player mode: the name lists of the own portrait were chosen with the figure.
        onClicked(toolkit::findWidget<engine::Button>(g, "btn_red"), [] { RenamePanel::open(nullptr, RenamePanel::MODE_ROLE); });
    }
    for (const char* amount : {"txt_speed", "txt_marine", "txt_diamond", "txt_coin", "txt_science"}) Amount::fit(need(amount));
    for (const char* store : {"right_down", "right_down_2"}) Amount::fit(at(need(store), "txt_oil"));
    fillFigure();
    fillStatic();
    fillExperience();
    // Called last so that the name, rank, stores and clock are there at once instead of a second
    // later.
    refresh();
}

void PersonInfPanel::closing() {
    // Drops the panel's own reference to the bar, after which expBar() gives null.
    m_bar.reset();
}

// The figure in the new-role screen's portrait cell, on its camp's background; the camp's emblem
// and name.
void PersonInfPanel::fillFigure() {
    const int camp = campOf(PlayerOptData::getCamp());
    // Only the last two digits pick the figure: a head of 203 gives portrait 3, and with camp 2
    // the picture is "person-2-3".
    const int portrait = PlayerOptData::getHead() % 100;
    PlayerNameSystem::setSexName(portrait);
    engine::Node* left = need("left");
    if (engine::Node* holder = left ? at(left, "person_img") : nullptr) {
        auto cell = LayoutLoader::load(std::string(Config::LAYOUT_PATH) + "choose_person_item");
        const char* keep = camp == 1 ? "bg_blue" : camp == 2 ? "bg_red" : "bg_green";
        // Exactly one of the three backgrounds stays visible, the camp's own.
        for (const char* bg : {"bg_blue", "bg_red", "bg_green"})
            show(toolkit::findWidget(cell.get(), bg), std::string_view(bg) == keep);
        if (engine::Node* img = toolkit::findWidget(cell.get(), "img")) {
            auto figure = FileManager::loadImg(std::string(Config::RES_HEAD_PATH) + "person-" + std::to_string(PlayerOptData::getCamp()) +
                                               "-" + std::to_string(portrait) + std::string(Config::RES_FORMAT))
                              .sprite;
            // Without a picture the cell still goes into the holder, just without a figure.
            if (figure) {
                figure->setName("figure");
                sizePlaceholder(figure.get(), {200, 380});
                img->addChild(figure);
            }
        }
        cell->setName("person");
        replaceIn(holder, cell);
    }
    if (engine::Node* holder = left ? at(left, "camp_img") : nullptr) {
        auto emblem = FileManager::loadImg(camp == 1 ? "#Justice-insets.png" : camp == 2 ? "#Iron-insets.png" : "#Glory-insets.png").sprite;
        if (emblem) {
            emblem->setName("emblem");
            replaceIn(holder, emblem);
        }
    }
    setText(left, "txt_camp_name", lang("panel_personinf_txt_camp_" + std::to_string(camp)));
}

void PersonInfPanel::fillStatic() {
    engine::Node* left = need("left");
    setText(left, "txt_vip", std::to_string(PlayerOptData::getViplevel()));
    if (engine::Node* holder = left ? at(left, "fight_img") : nullptr) {
        auto icon = FileManager::loadImg(std::string(Config::UI_PATH) + "main_world_rank/icon_fight" + std::string(Config::RES_FORMAT)).sprite;
        if (icon) replaceIn(holder, icon);
    }
    if (engine::Node* holder = left ? at(left, "txt_fight") : nullptr) {
        auto digits = engine::BitmapLabel::create(std::to_string(PlayerOptData::getPower()), std::string(Config::RES_PATH) + "fnt/number.fnt");
        digits->setName("power");
        digits->setAnchorPoint({0, 0.5f});
        replaceIn(holder, digits);
    }

    engine::Node* up = need("right_up");
    setText(up, "txt_lvl", "    " + std::to_string(PlayerOptData::getLevel()) + lang("banshuduiying_dengji_2"));
    setText(up, "txt_id", "ID:" + IODefines::uid());

    long long speed = 0;
    const auto& fleet = ShipOptData::getSoliderList();
    // Entries without ship data add nothing to the speed but still count in the fleet size shown
    // below.
    for (const SoldierEntry& e : fleet)
        if (e.shipdata) speed += e.shipdata->serverData.speed();
    // Without a row for the level the slot limit reads 0, so a fleet of 4 shows as "4/0".
    const UserExpRow* row = UserExpDataLib::getDataBylevel(PlayerOptData::getLevel());
    const std::string font(Config::RES_FONT_UI_PATH);
    // One line of the card: the caption label and its language key, then the value label and its
    // ready text.
    struct Line {
        const char* comment;
        const char* key;
        const char* value;
        std::string text;
    };
    const Line lines[] = {
        {"txt_speed_comment", "panel_personinf_txt_speed", "txt_speed", std::to_string(speed)},
        {"txt_marine_comment", "panel_personinf_txt_marine", "txt_marine",
         std::to_string(fleet.size()) + "/" + std::to_string(row ? row->poslevel : 0)},
        {"txt_diamond_comment", "panel_personinf_txt_diamond", "txt_diamond", std::to_string(PlayerOptData::getCash())},
        {"txt_coin_comment", "panel_personinf_txt_coin", "txt_coin", std::to_string(PlayerOptData::getGold())},
        {"txt_science_comment", "panel_personinf_txt_science", "txt_science", std::to_string(PlayerOptData::getTechpoints())},
    };
    for (const Line& l : lines) {
        setText(need(l.comment), lang(l.key));
        setText(need(l.value), l.text);
    }
}

// The bar towards the next level, filled from empty in 0.3 s; hidden at the top level.
void PersonInfPanel::fillExperience() {
    engine::Node* up = need("right_up");
    engine::Node* slider = up ? at(up, "slider") : nullptr;
    if (!slider) return;
    // At the top level or past it there is no level above: the lookup would give the top row.
    const int level = PlayerOptData::getLevel();
    // With a top level of 60, level 59 reads row 60, while level 60 gets null; the slider is then
    // hidden and m_bar stays null.
    const UserExpRow* next = level < UserExpDataLib::getTopLevel() ? UserExpDataLib::getDataBylevel(level + 1) : nullptr;
    if (!next) return show(slider, false);
    m_bar = engine::ProgressBar::create(std::string(Config::UI_PATH) + "panel_person_inf/vip_privilege_lv_bg_up" +
                                        std::string(Config::RES_FORMAT));
    m_bar->setName("bar");
    sizePlaceholder(m_bar.get(), kBarSize);
    if (engine::Node* holder = toolkit::findWidget(slider, "slider")) holder->addChild(m_bar);
    // Percentage of the next level's requirement: 150 of 600 gives 25. The casts keep the division
    // from truncating to 0, and a requirement of 0 gives a full bar instead of a division by zero.
    const float to = next->exp > 0 ? static_cast<float>(PlayerOptData::getExp()) / static_cast<float>(next->exp) * 100.f : 100.f;
    m_bar->runAction(engine::ProgressFromTo::create(0.3, 0, to));
    setText(slider, "txt_name", std::to_string(PlayerOptData::getExp()) + "/" + std::to_string(next->exp));
}

// Works in seconds from the last recorded unit. With 97 of 100 in store, 120 s gone and a unit of
// 300 s, the next unit is due in 300 - 120 = 180 s and the store is full in 300 * 3 - 120 = 780 s.
PersonInfPanel::Countdown PersonInfPanel::countdown(int value, int max, long long since, int unit, bool capNext) {
    // A full or overfull store shows zeros, and so does one whose last unit is more than a whole
    // period old: with a unit of 300 s, 301 s gives zeros, while at exactly 300 s the calculation
    // below still runs.
    if (value >= max || unit - since < 0) return {kZero, kZero};
    // A negative since comes from a clock behind the recorded time. At -20 s with a unit of 300 s
    // the capped wait is 300 s and the uncapped one 320 s; the time until full includes the extra
    // 20 s in both cases.
    const long long next = capNext && since < 0 ? unit : unit - since;
    const long long full = static_cast<long long>(unit) * (max - value) - since;
    return {GlobalSystem::formatDate(next), GlobalSystem::formatDate(full)};
}

void PersonInfPanel::update() {
    // The listener outlives the card, so the open instance is looked up again on each tick.
    if (PersonInfPanel* p = instance()) p->refresh();
}

void PersonInfPanel::refresh() {
    engine::Node* up = need("right_up");
    TextBox::set(up, "txt_name", PlayerOptData::getName());
    // Without a row for the rank type the badge and the rank's name are left as they are.
    if (const MilitaryRankRow* rank = MilitaryRankDataLib::getDataByid(PlayerOptData::getMilitaryranktype())) {
        if (up) MilitaryViews::badgeIn(at(up, "img_junxian"), *rank, kRankScale);
        if (up) MilitaryViews::nameIn(at(up, "txt_junxian"), *rank);
    }

    // Both countdowns measure from this clock; the server time line at the end reads
    // getServerTime() instead.
    const long long now = PlayerOptData::getOldServerTime();
    const int oil = PlayerOptData::getOil(), oilMax = PlayerOptData::getOilMax();
    // Negative while the clock is behind the last recovery. As refresh() runs each second, the
    // heartbeat below is then sent again on every pass until the difference is no longer negative
    // or the oil stands exactly at its maximum.
    const long long sinceOil = now - PlayerOptData::getLastRecoverTime();
    // The client's clock lags behind the server's last recovery: the heartbeat's reply sets it.
    if (oil != oilMax && sinceOil < 0) SocketSender::heartBeat();
    const Countdown o = countdown(oil, oilMax, sinceOil, kOilUnitSeconds, true);
    if (engine::Node* g = need("right_down")) {
        setText(g, "txt_oil_title", lang("panel_personinf_txt_oil"));
        setText(g, "txt_oil", std::to_string(oil) + "/" + std::to_string(oilMax));
        setText(g, "txt_oil_back", lang("panel_personinf_txt_oil_comment") + o.next);
        setText(g, "txt_oil_all_back", lang("panel_personinf_txt_oil_all_comment") + o.full);
    }
    const int electric = PlayerOptData::getElectric(), electricMax = PlayerOptData::getElectricMax();
    // The electric sends no heartbeat and keeps a lagging clock's longer wait.
    const Countdown e =
        countdown(electric, electricMax, now - PlayerOptData::getElectricLastRecoverTime(), kElectricUnitSeconds, false);
    // The second store's group reuses the oil group's child names, so each lookup has to start
    // from its own group.
    if (engine::Node* g = need("right_down_2")) {
        setText(g, "txt_oil_title", lang("panel_personinf_txt_lueduo"));
        setText(g, "txt_oil", std::to_string(electric) + "/" + std::to_string(electricMax));
        setText(g, "txt_oil_back", lang("panel_personinf_txt_qiangduo_comment") + e.next);
        setText(g, "txt_oil_all_back", lang("panel_personinf_txt_qiangduo_all_comment") + e.full);
    }

    // The display clock is shifted so that the device's calendar shows the server zone's time.
    const std::int64_t shown = PlayerOptData::getServerTime();
    setText(need("serverTime"), lang("panel_personinf_txt_serverTime") +
                                    GlobalSystem::formatServerTime(shown + GlobalSystem::deviceOffset(shown), 0) + " (" +
                                    GlobalSystem::getTimeZoneStr(PlayerOptData::getTimeZone()) + ")");
}
