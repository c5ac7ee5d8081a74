#include "timedevents/MoneyRankPanel.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Convert.h"
#include "frame/FileManager.h"
#include "frame/ModelManager.h"
#include "frame/TimeText.h"
#include "net/RankLists.h"
#include "player/GiftDataLib.h"
#include "player/ItemDataLib.h"
#include "ships/ShipViews.h"
#include "toolkit/List.h"
#include "toolkit/QualitySystem.h"
#include "timedevents/YYActivitySystem.h"
#include "toolkit/TextBox.h"
#include "welfare/ActivityPanel.h"
#include "welfare/ActivitySystem.h"
#include "welfare/ConsumptionexchangeDataLib.h"
#include "welfare/RewardCell.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <ctime>
#include <string>
#include <utility>

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

constexpr engine::Color3B kGold{255, 207, 42}, kGrey{127, 127, 127}, kPlain{255, 255, 255}, kGreen{85, 255, 90};
constexpr float kFont = 18;
constexpr float kLineGap = 5;  // the block's own gap between its lines
constexpr float kPitch = kFont + kLineGap;
// Space between the texts and the first tier, and between two tiers.
constexpr float kTextsGap = 8, kTierGap = 5;
constexpr long long kDay = 24 * 3600;

using Runs = std::vector<std::pair<std::string, engine::Color3B>>;

// A text block of the runs, replacing what the widget held. Returns the lines it took (0 when it
// holds no text).
int putBlock(engine::Node* holder, float width, float height, const Runs& runs) {
    if (!holder) return 0;
    holder->removeAllChildren();
    auto block = ColorLabel::create(width, height, kFont);
    for (const auto& [text, colour] : runs)
        block->addString(text, std::string(Config::RES_FONT_UI_PATH), colour, false, kLineGap);
    holder->addChild(block->layer());
    // The first line stands where the block's pen starts (half a line and 5 below its top); each
    // wrap moves it a pitch lower.
    const float first = height - kFont / 2 - 5;
    float lowest = first;
    for (const auto& l : block->labelList()) lowest = std::min(lowest, l->position().y);
    return block->labelList().empty() ? 0 : 1 + static_cast<int>(std::lround((first - lowest) / kPitch));
}

// Stands the holder's block with its top at `top` and returns where the next block's top goes:
// a block takes as many lines as its text wrapped to, so no text runs into the block below.
float stack(engine::Node* holder, float top, int lines) {
    if (holder) holder->setPositionY(top);
    return top - kPitch * static_cast<float>(lines);
}

// The calendar of a raw server time on the device, as the period text reads it.
std::tm onDevice(long long t) { return GlobalSystem::serverWallTime(t + GlobalSystem::deviceOffset(t), 0); }

// "name*count;" of each entry of the tier's gift, in the colour of its quality.
Runs tierEntries(int rowId) {
    Runs out;
    const ConsumptionexchangeRow* row = ConsumptionexchangeDataLib::getDataById(rowId);
    const ItemRow* item = row ? ItemDataLib::getItemById(row->itemid) : nullptr;
    if (!item) return out;
    for (const GiftRow* g : GiftDataLib::getListByGiftId(item->randomId)) {
        if (!g) continue;
        const auto shown = ActivityPanel::getItemByData(g->type, g->item, g->count);
        if (!shown) continue;
        out.emplace_back(shown->name + "*" + std::to_string(shown->count) + ";",
                         QualitySystem::getColorByQuality(shown->quality).value_or(kPlain));
    }
    return out;
}

// The medal of places 1 to 3. Its picture stands for the place: without art it reads as that place.
std::shared_ptr<engine::Sprite> placeMedal(int rank) {
    auto medal = FileManager::loadImg("#money_rank_" + std::to_string(rank) + std::string(Config::RES_FORMAT)).sprite;
    if (medal) medal->setReading(std::to_string(rank));
    return medal;
}

void bindRow(engine::Node* r, const MoneyRankPanel::Entry& e) {
    const int rank = e.rank;
    engine::Node* picture = at(r, "rank_img");
    const bool top = rank >= 1 && rank <= 3;
    show(picture, top);
    show(at(r, "rank_number"), !top);
    if (picture) {
        picture->removeAllChildren();
        if (top) picture->addChild(placeMedal(rank));
    }
    if (!top) setText(at(r, "rank_number"), std::to_string(rank));
    if (engine::Node* head = at(r, "head_img")) {
        head->removeAllChildren();
        const int id = e.itemData.head();
        auto face = FileManager::loadImg("#Picture-" + std::to_string(id / 100) + "-" + std::to_string(id) +
                                         std::string(Config::RES_FORMAT))
                        .sprite;
        if (face && face->contentSize().height > 0) face->setScale(74 / face->contentSize().height);
        head->addChild(face);
    }
    engine::Node* name = at(r, "rank_name");
    const std::string& guild = e.itemData.guildname();
    engine::Node* guildLine = at(r, "ground_name");
    show(guildLine, !guild.empty());
    if (!guild.empty()) TextBox::set(guildLine, "\xE3\x80\x90" + guild + "\xE3\x80\x91");
    if (name) name->setPositionY(guild.empty() ? 0 : MoneyRankPanel::NAME_Y);
    TextBox::set(name, e.itemData.name());
}

}  // namespace

void MoneyRankPanel::openFromHud() {
    SocketSender::GetRankList(RankLists::BIG_SPENDER);
    YYActivitySystem::setYYActivityMoneyRankFlag(true);
}

MoneyRankPanel::MoneyRankPanel() : SinglePanel(LAYOUT) {
    initPanel();
}

void MoneyRankPanel::initPanel() {
    initBtn();
    CreateTuHaoRank();
}

void MoneyRankPanel::initBtn() {
    onClicked(need<engine::Button>("close"), [this] { closePanel(); });
}

void MoneyRankPanel::CreateTuHaoRank() {
    const auto record = ModelManager::getModelDataByID(YYActivitySystem::THRANK);
    engine::Node* period = need("active_time");
    float top = period ? period->position().y : 0;
    top = stack(period, top, putBlock(period, 400, kFont + 8, {{YYActivitySystem::getActivityDateString(record), kGold}}));

    long long end = 0, days = 0;
    if (record) {
        end = record->serverEnd;
        const auto fields = YYActivitySystem::splitPara(record->para);
        if (!fields.empty()) days = Convert::wholeOr(fields.front());
    }
    const std::tm rankingEnd = onDevice(end - days * kDay);
    const std::tm rewardDay = onDevice(end + kDay);
    engine::Node* dates = need("comment_2");
    top = stack(dates, top,
                putBlock(dates, 420, 60,
                         {{lang("panel_yy_activite_money_rank_2"), kGrey},
                          {lang("panel_yy_activite_money_rank_6", rankingEnd.tm_mon + 1, rankingEnd.tm_mday, 24), kGold},
                          {lang("panel_yy_activite_money_rank_7"), kGrey},
                          {lang("panel_yy_activite_money_rank_8", rewardDay.tm_mon + 1, rewardDay.tm_mday), kGold},
                          {lang("panel_yy_activite_money_rank_9"), kGrey}}));
    engine::Node* rule = need("comment_1");
    top = stack(rule, top,
                putBlock(rule, 600, kFont + 8,
                         {{lang("panel_yy_activite_money_rank_10"), kPlain},
                          {lang("panel_yy_activite_money_rank_11"), kGreen},
                          {lang("panel_yy_activite_money_rank_12"), kPlain}}));
    top -= kTextsGap;

    for (int i = 1; i <= static_cast<int>(TIER_ROWS.size()); ++i) {
        const Runs entries = tierEntries(TIER_ROWS[static_cast<std::size_t>(i - 1)]);
        // Entry 1 follows the title; entries 2 and 3 make the second block; the rest are not shown.
        Runs first{{lang("panel_yy_activite_money_rank_jiangli_" + std::to_string(i)), kPlain}};
        Runs second;
        if (entries.size() > 0) first.emplace_back("   " + entries[0].first, entries[0].second);
        if (entries.size() > 1) second.push_back(entries[1]);
        if (entries.size() > 2) second.emplace_back("   " + entries[2].first, entries[2].second);
        const std::string base = "comment_jiangli_" + std::to_string(i);
        engine::Node* upper = need(base + "_1");
        engine::Node* lower = need(base + "_2");
        top = stack(upper, top, putBlock(upper, 280, kFont + 8, first));
        top = stack(lower, top, putBlock(lower, 280, kFont + 8, second)) - kTierGap;
    }

    std::vector<Entry> entries;
    if (const RankPlayerList* list = YYActivitySystem::getTHRankData())
        for (int i = 0; i < list->list_size(); ++i) entries.push_back({i + 1, list->list(i)});
    addItemToTuHaoList(need("list"), std::move(entries));
}

void MoneyRankPanel::addItemToTuHaoList(engine::Node* layout, std::vector<Entry> entries) {
    m_entries = std::move(entries);
    if (!layout) return;
    List::Options o = RewardCell::rowList(
        layout, ROW, {ROW_WIDTH, ROW_HEIGHT}, 4, [](LayoutLoader::Group& row, const std::any& rec, int) {
            if (const auto* e = std::any_cast<Entry>(&rec)) bindRow(&row, *e);
        });
    o.gap = 5;
    o.noSwallow = true;
    listEntries(o, [] { return instance() ? &instance()->m_entries : nullptr; });
    m_list = List::create(o);
}

void MoneyRankPanel::closing() { dropList(m_list); }
