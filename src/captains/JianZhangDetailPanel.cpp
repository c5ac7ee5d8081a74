#include "captains/JianZhangDetailPanel.h"

#include "captains/CaptainRequests.h"
#include "captains/CaptainViews.h"
#include "captains/JianZhangDescPanel.h"
#include "captains/JianZhangJinShengPanel.h"
#include "captains/JianZhangSystem.h"
#include "captains/JianZhangUpgradePanel.h"
#include "engine/Action.h"
#include "engine/Widgets.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/ContentSlider.h"
#include "frame/Convert.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/SpriteHelpers.h"
#include "player/PlayerOptData.h"
#include "player/UserExpDataLib.h"
#include "ships/BuffSystem.h"
#include "ships/ShipDataLib.h"
#include "ships/ShipOptData.h"
#include "ships/ShipViews.h"
#include "toolkit/QualitySystem.h"

using Config_LocaleText::lang;
using namespace ShipViews;
using namespace CaptainViews;

// An id without a captain row opens nothing, so an open card starts with a row to draw.
void JianZhangDetailPanel::open(int, int mode, int, int captainId) {
    if (!CaptainDataLib::getDataBtId(captainId)) return;
    openOne(mode, captainId);
}

// The card keeps no copy of rank, level or pieces, so a redraw is enough to show a change in them.
void JianZhangDetailPanel::Fresh() {
    if (instance()) instance()->draw();
}

void JianZhangDetailPanel::CloseWindow() {
    close();
}

JianZhangDetailPanel::JianZhangDetailPanel(int mode, int captainId)
    : SinglePanel(LAYOUT, 0, {"jianzhangdetail_item/jianzhangdetail_item", "panel_ships_detail_b/panel_ships_detail_b",
                            "marine_ship/marine_ship"}),
      m_mode(mode), m_id(captainId) {
    // The content has its own layout and must be loaded first: the help button, the bar and draw()
    // all look their nodes up inside it.
    m_content = LayoutLoader::load(std::string(Config::LAYOUT_PATH) + CONTENT);
    onClicked(need<engine::Button>("top"), [this] { closePanel(); });
    engine::Node* red = need("btn_red");
    engine::Node* blue = need("btn_blue");
    // Mode 1 leads on to promotion and level-up. In other modes the red button becomes the close
    // button and moves to x 0, since the blue one beside it is hidden.
    if (m_mode == 1) {
        setText(red, "txt_name", lang("panel_jianzhang_detail_btn_1"));
        onClicked(toolkit::findWidget<engine::Button>(red, "btn_red"), [this] { JianZhangJinShengPanel::open(m_id); });
        setText(blue, "txt_name", lang("panel_jianzhang_detail_btn_2"));
        onClicked(toolkit::findWidget<engine::Button>(blue, "btn_blue"), [this] { JianZhangUpgradePanel::open(m_id); });
    } else {
        setText(red, "txt_name", lang("panel_jianzhang_detail_btn_3"));
        onClicked(toolkit::findWidget<engine::Button>(red, "btn_red"), [this] { closePanel(); });
        if (red) red->setPositionX(0);
        show(blue, false);
    }
    if (auto* help = toolkit::findWidget<engine::Button>(at(m_content.get(), "right_up"), "wenhao"))
        help->onClicked([this](engine::Button&) {
            if (instance() == this) JianZhangDescPanel::open();
        });
    // Made before draw(), which sets its percentage and starts its animation.
    m_bar = engine::ProgressBar::create(std::string(Config::UI_PATH) + "panel_person_inf/vip_privilege_lv_bg_up.png");
    sizePlaceholder(m_bar.get(), {220, 18});
    replaceIn(at(at(at(m_content.get(), "right_up"), "slider"), "slider"), m_bar);
    draw();
    if (engine::Node* huadong = need("huadong")) {
        m_content->setPosition(0, -240);
        m_holder = utils::registerHeldContentSlider(huadong, m_content, 100, 2);
    }
    // Only a waiting card redraws here. Once the record is found m_waiting is false, and later
    // item refreshes leave the card and its bar animation alone.
    EventManager::addEventListener(EventDefines::EVENT_REFRESH_ITEM, this, [this] {
        if (instance() == this && m_waiting) draw();
    });
}

void JianZhangDetailPanel::draw() {
    const CaptainRow* rowPtr = CaptainDataLib::getDataBtId(m_id);
    if (!rowPtr || !m_content) return;
    const CaptainRow& row = *rowPtr;
    const bool owned = m_mode == 1;
    const JianZhangOptData::Ptr record = owned ? JianZhangOptData::getDataById(m_id) : nullptr;
    // The old state is kept so that the list is requested on the step into waiting, not on each
    // redraw. The first draw without a record goes from false to true and sends; a refresh that
    // still finds no record sees true on both sides and sends nothing.
    const bool wasWaiting = m_waiting;
    m_waiting = owned && !record;
    if (owned) {
        setButtonEnabled(toolkit::findWidget(getChild("btn_red"), "btn_red"), record != nullptr);
        setButtonEnabled(toolkit::findWidget(getChild("btn_blue"), "btn_blue"), record != nullptr, ButtonColour::Blue);
        if (m_waiting && !wasWaiting) SocketSender::DceCaptainList();
    }
    // Without a record, in any mode, the card is computed at rank 1 and level 1.
    const int rank = record ? record->rank() : 1;
    const int level = record ? record->level() : 1;
    engine::Node* c = m_content.get();

    fillBigCard(at(c, "left_up"), row, rank, level);

    engine::Node* up = at(c, "up");
    putNameLine(at(up, "name"), row, owned ? std::optional<int>(rank) : std::nullopt);
    for (int i = 1; i <= 10; ++i)
        setText(up, "comment_" + std::to_string(i), lang("panel_jianzhang_detail_comment_" + std::to_string(i)));
    setText(up, "value_1", JianZhangSystem::GetCountryName(row.country).value_or(""));
    setText(up, "value_2", std::to_string(row.quality));
    setText(up, "value_3", JianZhangSystem::getEquipList(row.goodat).second.value_or(""));
    if (owned) {
        // The level limit depends on the player's level, not on the captain: a captain at level 12
        // reads "12/30" when the player's row allows 30. Without a row for the player's level, the
        // captain's level stands alone.
        const UserExpRow* lv = UserExpDataLib::getDataBylevel(PlayerOptData::getLevel());
        setText(up, "value_4", lv ? std::to_string(level) + "/" + std::to_string(lv->captainLevelLimit) : std::to_string(level));
    } else {
        setText(up, "value_4", "1");
    }
    const CaptainRules::Values v = CaptainRules::valuesAt(row, rank, level);
    // The five values go to value_5 to value_9; value_10 below is the rank name.
    for (int i = 0; i < 5; ++i) setText(up, "value_" + std::to_string(5 + i), CaptainRules::valueText(v.v[i]));
    setText(up, "value_10", rankName(rank));
    setColor(at(up, "value_10"), rankColour(rank));

    engine::Node* rightUp = at(c, "right_up");
    engine::Node* slider = at(rightUp, "slider");
    const int held = JianZhangOptData::pieces(row.pieceId);
    // With 15 pieces held and a cost of 60 the text is "15/60" and the bar goes to 25. With 80
    // held the text reads "80/60" while the bar stops at 100, and a cost of 0 fills it without
    // dividing. Rank 4, or a rank without a cost entry, reads "MAX". A captain shown in another
    // mode reads 0 of the first cost with an empty bar, whatever pieces the player holds.
    float target = 0;
    if (owned && rank < 4 && captainEntry(row.promoteCostSoul, rank)) {
        const double cost = *captainEntry(row.promoteCostSoul, rank);
        setText(slider, "txt_name", std::to_string(held) + "/" + captainCell(row.promoteCostSoul, rank));
        target = cost > 0 ? static_cast<float>(std::min(1.0, held / cost) * 100) : 100;
    } else if (owned) {
        setText(slider, "txt_name", "MAX");
        target = 100;
    } else {
        setText(slider, "txt_name", "0/" + captainCell(row.promoteCostSoul, 1));
    }
    if (m_bar) {
        // Each draw stops the running animation and fills the bar again from 0, so two fills never
        // run against each other.
        m_bar->stopAllActions();
        m_bar->setPercentage(0);
        m_bar->runAction(engine::ProgressFromTo::create(0.3, 0, target));
    }

    // The serving ship: the last fleet entry this captain commands.
    const SoldierEntry* ship = nullptr;
    // The loop does not stop at a match, which is what makes the last entry win. In other modes no
    // ship is looked for, so the card shows the no-ship text.
    if (owned)
        for (const SoldierEntry& s : ShipOptData::getSoliderList())
            if (s.soliderdata.captainid() == m_id) ship = &s;
    // A fleet entry without ship data is treated like having no ship; everything about the ship
    // below hangs on sr.
    const ShipRow* sr = ship && ship->shipdata ? ship->shipdata->baseData : nullptr;
    int skills = 0;
    bool first = false, second = false;
    if (sr) {
        // The first skill is tested against the ship's country and the second against its type,
        // both with the captain's level. With no ship both stay false, so the count is 0 and the
        // skill lines are grey.
        first = CaptainRules::firstSkillActive(row, level, sr->country);
        second = CaptainRules::secondSkillActive(row, level, sr->shipType);
        skills = (first ? 1 : 0) + (second ? 1 : 0);
    }
    engine::Node* down = at(rightUp, "down");
    setText(down, "title", lang("panel_jianzhang_detail_comment_11"));
    setColor(at(down, "title"), sr ? kWhite : kGrey);
    engine::Node* shipGroup = at(down, "ship");
    // Both sides are switched on each draw, as a redraw may find that the captain has gained or
    // lost a ship.
    for (const char* n : {"ship_name", "jihuo_comment_1", "jihuo", "jihuo_comment_2"}) show(at(down, n), sr != nullptr);
    show(shipGroup, sr != nullptr);
    show(at(down, "no_ship"), sr == nullptr);
    if (sr) {
        shipGroup->setScale(0.7f);
        if (auto* pic = putShipPicture(at(shipGroup, "ship_img"), ship->shipdata->modelData, 420)) pic->setScale(0.2f);
        if (auto icon = GlobalSystem::getShipTypeIcon(sr->shipType)) {
            icon->setPosition(10, 10);
            icon->setScale(0.8f);
            replaceIn(at(shipGroup, "shiptype"), icon);
        }
        replaceIn(at(shipGroup, "shipbg"), QualitySystem::getShipSmallBack(sr->quality));
        show(at(shipGroup, "ship_bg"), false);
        putPicture(at(shipGroup, "country"), JianZhangSystem::GetCountryBG(sr->country), {36, 24});
        setText(down, "jihuo_comment_1", lang("panel_jianzhang_detail_comment_12"));
        setText(down, "jihuo", std::to_string(skills));
        setText(down, "jihuo_comment_2", "/2");
        const auto [head, tail] = GlobalSystem::getShipName(sr->name);
        std::vector<std::pair<std::string, engine::Color3B>> runs{{head, qualityColour(sr->quality)}};
        if (tail) runs.emplace_back(*tail, kStageGreen);
        putRuns(at(down, "ship_name"), runs, 200, 20, 18);
    } else {
        setText(down, "no_ship", lang("panel_jianzhang_detail_comment_20"));
        setColor(at(down, "no_ship"), kGrey);
    }

    engine::Node* skillsBox = at(c, "middle_up");
    setText(skillsBox, "comment_1", lang("panel_jianzhang_detail_comment_14"));
    setText(skillsBox, "comment_2", lang("panel_jianzhang_detail_comment_15"));
    // The line joins the level the skill needs, a fixed text and the buff's description. Its
    // colour follows the serving ship as well: reaching the level does not turn it green while the
    // captain has no ship.
    setText(skillsBox, "comment_3", std::to_string(row.activeLvLimit1) + lang("panel_jianzhang_marine_comment_14") +
                                        JianZhangSystem::getBuffById_1(row.id).value_or(""));
    setText(skillsBox, "comment_4", std::to_string(row.activeLvLimit2) + lang("panel_jianzhang_marine_comment_15") +
                                        JianZhangSystem::getBuffById_2(row.id).value_or(""));
    setColor(at(skillsBox, "comment_3"), first ? kGreen : kGrey);
    setColor(at(skillsBox, "comment_4"), second ? kGreen : kGrey);
    setText(skillsBox, "comment_5", lang("panel_jianzhang_detail_comment_16"));
    setText(skillsBox, "comment_6", std::to_string(skills));
    setText(skillsBox, "comment_7", "/2)");

    engine::Node* bonuses = at(c, "middle_down");
    setText(bonuses, "title_1", lang("panel_jianzhang_detail_comment_17"));
    setText(bonuses, "title_2", lang("panel_jianzhang_detail_comment_18"));
    for (int k = 1; k <= 8; ++k) {
        engine::Node* line = at(bonuses, "comment_" + std::to_string(k));
        const auto kind = captainEntry(row.promoteType, k);
        const bool on = k <= 3 && kind;
        show(line, on);
        if (!on) continue;
        const int kindValue = Convert::asInt(*kind).value_or(0);
        const auto name = BuffSystem::getBuffNameById(kindValue);
        const double value = JianZhangSystem::getBuffValue(kindValue, captainEntry(row.promoteValue, k).value_or(0));
        setText(line, rankName(k + 1) + ":" + (name ? name->name : std::string()) + "+" + CaptainRules::valueText(value) + "%");
        setColor(line, owned && rank >= k + 1 ? kGreen : kGrey);
    }
    setText(bonuses, "jihuo_1", lang("panel_jianzhang_detail_comment_16"));
    // Counts the promotions made, matching the green lines when all three entries are there: rank
    // 3 gives 2, rank 4 gives 3.
    setText(bonuses, "jihuo_2", std::to_string(owned ? std::max(0, rank - 1) : 0));
    setText(bonuses, "jihuo_3", "/3)");

    engine::Node* bottom = at(c, "down");
    setText(bottom, "title", lang("panel_jianzhang_detail_comment_19"));
    setText(bottom, "shuoming", row.introduction);

    // The flag needs a record, so it is off while waiting and in the modes that do not show an
    // owned captain.
    show(getChild("flag"), record && CaptainRules::promotable(*record));
}

// The listener was added under this pointer and its callback uses the card, so it has to go before
// the card does.
void JianZhangDetailPanel::closing() {
    EventManager::removeEventListener(EventDefines::EVENT_REFRESH_ITEM, this);
    if (m_holder) m_holder->removeFromParent();
}
