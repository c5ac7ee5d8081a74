/*
 * Shows one captain's level-up view and sends the request once the local checks have passed.
 * ResetData fetches the held record and its table row, update paints from those two pointers, and
 * press reads them again to choose between a toast and a request. A result code arrives through
 * Wind_Words, and on success it refetches before it repaints, because update itself never looks
 * the captain up.
 */
#include "captains/JianZhangUpgradePanel.h"

#include "captains/CaptainViews.h"
#include "captains/JianZhangSystem.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/FileManager.h"
#include "frame/Toasts.h"
#include "player/PlayerOptData.h"
#include "player/UserExpDataLib.h"
#include "ships/ShipViews.h"
#include "toolkit/QualitySystem.h"

using Config_LocaleText::lang;
using namespace ShipViews;
using namespace CaptainViews;

// Only the table row is required, so a captain not held yet still opens. An id the table does not
// know opens nothing.
void JianZhangUpgradePanel::open(int captainId) {
    if (!CaptainDataLib::getDataBtId(captainId)) return;
    openOne(captainId);
}

void JianZhangUpgradePanel::Wind_Words(int res) {
    // Results 0 to 5 take the texts numbered 1 to 6, so result 2 gives wind_3, the same text press
    // uses when there is no next level. Other codes are ignored.
    if (res < 0 || res > 5) return;
    GlobalSystem::toastKey("panel_jianzhang_upgrade_wind_" + std::to_string(res + 1));
    if (JianZhangUpgradePanel* p = instance(); res == 0 && p) {
        // The record has to be fetched again before painting, or update would show the level
        // cached earlier. The toast above needs no open panel, but this part does.
        p->ResetData();
        p->update();
    }
}

JianZhangUpgradePanel::JianZhangUpgradePanel(int captainId)
    : SinglePanel(LAYOUT, 0, {"panel_shiptransform/panel_shiptransform"}), m_id(captainId) {
    ResetData();
    onClicked(need<engine::Button>("top"), [this] { closePanel(); });
    engine::Node* all = need("btn_auto");
    setText(all, "txt_name", lang("panel_jianzhang_upgrade_btn_1"));
    onClicked(toolkit::findWidget<engine::Button>(all, "btn_blue"), [this] { press(true); });
    engine::Node* one = need("btn_upgrade");
    setText(one, "txt_name", lang("panel_jianzhang_upgrade_btn_2"));
    onClicked(toolkit::findWidget<engine::Button>(one, "btn_red"), [this] { press(false); });
    // The big card is filled only here. Later updates renew just its level text, through txt_lvl
    // at the end of update().
    if (m_row) fillBigCard(need("left"), *m_row, m_record ? m_record->rank() : 1, m_record ? m_record->level() : 1);
    update();
}

void JianZhangUpgradePanel::ResetData() {
    m_record = JianZhangOptData::getDataById(m_id);
    // For a held captain the row comes from the record, otherwise from the table, so the view can
    // be drawn with m_record null.
    m_row = m_record ? m_record->baseData : CaptainDataLib::getDataBtId(m_id);
}

void JianZhangUpgradePanel::press(bool all) {
    if (!m_record || !m_row) return;
    // A missing row for level + 1 is what marks the top level; no maximum is written down here.
    const CaptainUpgradeRow* next = CaptainUpgradeData::getDataBylevel(m_record->level() + 1);
    if (!next) return GlobalSystem::toastKey("panel_jianzhang_upgrade_wind_3");
    const int q = m_row->quality;
    const auto& data = JianZhangSystem::pkgData();
    // Without a captain-data record the souls are unknown: the server is left to judge them.
    const bool soulsShort = data && data->juniorcaptain() < next->souls(q);
    // Gold equal to the cost is enough. Gold and soul costs both depend on the captain's quality,
    // and either shortage gives the same text.
    if (PlayerOptData::getGold() < next->gold(q) || soulsShort) return GlobalSystem::toastKey("panel_jianzhang_upgrade_wind_8");
    const UserExpRow* lv = UserExpDataLib::getDataBylevel(PlayerOptData::getLevel());
    // Without a level row there is no cap to hold the captain back; the server decides.
    if (lv && lv->captainLevelLimit <= m_record->level()) return GlobalSystem::toastKey("panel_jianzhang_upgrande_exp_wind_1");
    // Even when all is true, the checks above covered just the next single level. How far the run
    // goes is not decided here.
    JianZhangSystem::DceUpgradeCaptain(m_id, all);
}

void JianZhangUpgradePanel::update() {
    if (instance() != this || !m_row) return;
    const CaptainRow& row = *m_row;
    const int rank = m_record ? m_record->rank() : 1;
    const int level = m_record ? m_record->level() : 1;
    setButtonEnabled(toolkit::findWidget(getChild("btn_auto"), "btn_blue"), m_record != nullptr, ButtonColour::Blue);
    setButtonEnabled(toolkit::findWidget(getChild("btn_upgrade"), "btn_red"), m_record != nullptr);
    engine::Node* right = need("right");
    putNameLine(at(right, "title"), row, rank);
    const CaptainUpgradeRow* next = m_record ? CaptainUpgradeData::getDataBylevel(level + 1) : nullptr;
    setText(right, "comment_6", lang("panel_jianzhang_upgrade_comment_6"));
    if (next) {
        auto block = putRuns(at(right, "value_6"), {{std::to_string(level), kWhite}});
        addArrow(*block);
        block->addString("  " + std::to_string(level + 1), std::string(Config::RES_FONT_UI_PATH), kWhite);
    } else {
        putRuns(at(right, "value_6"), {{"MAX", kGreen}});
    }
    const CaptainRules::Values v = CaptainRules::valuesAt(row, rank, level);
    // Index i ties this array to v.v[i] and to the widgets comment_1 to comment_5, so the order
    // must change in all three or in none.
    const CaptainList* adds[] = {&row.upgradeAddHp, &row.upgradeAddFireAttack, &row.upgradeAddExplosionAttack,
                                 &row.upgradeAddFireDefen, &row.upgradeAddExpDefen};
    for (int i = 0; i < 5; ++i) {
        setText(right, "comment_" + std::to_string(i + 1), lang("panel_jianzhang_upgrade_comment_" + std::to_string(i + 1)));
        std::vector<std::pair<std::string, engine::Color3B>> runs{{CaptainRules::valueText(v.v[i]), kWhite}};
        if (next) runs.emplace_back(" + " + captainCell(*adds[i], rank), kGreen);
        putRuns(at(right, "value_" + std::to_string(i + 1)), runs);
    }
    engine::Node* bottom = need("bottom");
    for (int i = 1; i <= 3; ++i) {
        engine::Node* item = at(bottom, "item_" + std::to_string(i));
        // Each slot is hidden and emptied first and only item_1 is filled again, so reaching the
        // top level leaves no old price behind.
        for (const char* n : {"bg", "icon", "txt_count", "txt_name"}) show(at(item, n), false);
        if (engine::Node* n = at(item, "icon")) n->removeAllChildren();
        if (engine::Node* n = at(item, "bg")) n->removeAllChildren();
        show(item, i == 1 && next);
    }
    if (next) {
        engine::Node* item = at(bottom, "item_1");
        for (const char* n : {"bg", "icon", "txt_name"}) show(at(item, n), true);
        replaceIn(at(item, "bg"), QualitySystem::getItemSmallBack(5));
        auto coin = FileManager::loadImg(std::string(Config::UI_PATH) + "ui_common/jinbi" + std::string(Config::RES_FORMAT)).sprite;
        sizePlaceholder(coin.get(), {48, 48});
        replaceIn(at(item, "icon"), coin);
        const long long gold = next->gold(row.quality);
        setText(item, "txt_name", std::to_string(gold) + lang("panel_reward_txt_comment_1"));
        // Same comparison as in press: a cost of 500 with 500 held stays white, with 499 held it
        // turns red.
        setColor(at(item, "txt_name"), gold > PlayerOptData::getGold() ? kRed : kWhite);
    }
    setText(at(need("left"), "txt_lvl"), levelText(level));
}
