/*
 * Runs three panels of the cross-server battle: the notice of the assigned camp, the rewards by
 * bracket and the full merit list. The two list panels share a pattern: addItemToList copies the
 * rows into the panel, builds the scrolling list the first time and only resets it later, and the
 * list reads the rows back through callbacks. The reward list pages through the brackets of the
 * player's channel, with the page number kept outside the panel. Closing drops the list first and
 * then its rows.
 */
#include "globalcampbattle/GlobalCampBattleRewardPanels.h"

#include "campbattle/CampBattleSystem.h"
#include "campbattle/CampBattleViews.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/SpriteHelpers.h"
#include "globalcampbattle/GlobalCampBattleSystem.h"
#include "globalcampbattle/GlobalCampBattleTables.h"
#include "platform/Log.h"
#include "player/PlayerOptData.h"

namespace {

using CampBattleViews::in;
using CampBattleViews::lang;
using CampBattleViews::setText;
using CampBattleViews::show;

std::string campName(int camp) { return lang("panel_personinf_txt_camp_" + std::to_string(camp)); }

// The lists of these screens: rows 855 wide.
std::shared_ptr<List> makeList(engine::Node* area, float h, int rows, List::CreateItemFunc make, std::function<int()> count,
                               std::function<std::any(int)> at) {
    return CampBattleViews::makeList(area, 855, h, rows, std::move(make), std::move(count), std::move(at));
}

}  // namespace

// --- assigned camp ---------------------------------------------------------------------------------

void GlobalCampBattleRandomCampPanel::open(int camp) {
    // Checked here as well as by openOne, so that the log line is written only when a notice is
    // about to open.
    if (instance()) return;
    platform::Log::writef("GlobalCampBattleRandomCampPanel: camp {}", camp);
    openOne(camp);
}

GlobalCampBattleRandomCampPanel::GlobalCampBattleRandomCampPanel(int camp) : SinglePanel(LAYOUT), m_camp(camp) {
    setText(need("txt_title"), lang("ui_globalCampBattle_CampRandomTitle"));
    // The layout's own text label would show under the coloured block.
    show(getChild("txt_content"), false);
    const std::string text = lang("ui_globalCampBattle_CampRandomContent", campName(1), campName(2), campName(3), campName(camp));
    std::vector<std::array<int, 3>> colours;
    // One colour per camp name, in the order the names were put into the text: for camp 2 the
    // colours are those of 1, 2, 3 and 2.
    for (int c : {1, 2, 3, camp}) {
        const auto rgb = CampBattleSystem::campColor(c);
        colours.push_back({rgb.r, rgb.g, rgb.b});
    }
    auto block = GlobalSystem::getColorText(478, 128.4f, 18, text, colours);
    // The panel keeps its own hold on the layer beside the layout's, and closing() lets it go.
    m_content = block->layer();
    m_content->setName("content");
    m_content->setPosition(-239, 30);
    layout()->addChild(m_content);
    engine::Node* ok = need("btn_ok");
    toolkit::setCaption(ok, lang("panel_game_over_close"));
    onClicked(toolkit::findWidget<engine::Button>(ok, "btn_red"), [] { onCloseBtnClicked(); });
}

void GlobalCampBattleRandomCampPanel::closing() { m_content.reset(); }

// --- reward list -----------------------------------------------------------------------------------

namespace {

// Position of the chosen bracket, counted from 1; 0 means none chosen yet. It is static and
// outlives the panel, so it keeps its value between openings until load() sets it back.
int& pageIndex() {
    static int p = 0;
    return p;
}

// A row of the reward list, showing one tier: its ranks, its gold and, where there is any, its
// prestige.
class TierCell : public ListItem {
public:
    TierCell() : m_root(toolkit::loadLayout(GlobalCampBattleRewardListPanel::ROW_LAYOUT)) {}
    engine::Node::Ptr view() override { return m_root; }
    void setData(const std::any& record, int) override {
        // The pointer form of any_cast gives null instead of throwing, also for the empty record
        // the list's callback returns once the panel is gone. The row then stays as it is.
        const auto* t = std::any_cast<GlobalCampBattleRewardTier>(&record);
        if (!t) return;
        engine::Node* r = m_root.get();
        std::string ranks;
        // Three wordings: 1 to 1 reads "1", 4 to 10 reads "4~10", and 0 to 50 takes the text with
        // only the upper bound, 50. Equality is tested first, so that case wins even when both are
        // 0.
        if (t->min == t->max)
            ranks = lang("ui_globalCampBattle_RewardPanel_liteRank", std::to_string(t->min));
        else if (t->min != 0)
            ranks = lang("ui_globalCampBattle_RewardPanel_liteRank", std::to_string(t->min) + "~" + std::to_string(t->max));
        else
            ranks = lang("ui_globalCampBattle_RewardPanel_max1", t->max);
        setText(in(r, "txt_title"), ranks);
        setText(in(r, "txt_content1"), lang("ui_globalCampBattle_RewardPanel_liteGold", t->gold));
        engine::Node* prestige = in(r, "txt_content");
        // Set both ways, so a cell filled again with another tier does not keep the earlier one's
        // state.
        show(prestige, t->score != 0);
        setText(prestige, t->score != 0 ? lang("ui_globalCampBattle_RewardPanel_liteSW", t->score) : std::string());
    }

private:
    engine::Node::Ptr m_root;
};

}  // namespace

// Hides the base's load, so it has to call it by name before putting the page back to 0.
void GlobalCampBattleRewardListPanel::load() {
    SinglePanel::load();
    pageIndex() = 0;
}

int GlobalCampBattleRewardListPanel::page() { return pageIndex(); }

// Opens on the bracket of the player's own battle centre, with the player's rank and merit beside
// it.
GlobalCampBattleRewardListPanel::GlobalCampBattleRewardListPanel() : SinglePanel(LAYOUT) {
    onClicked(need<engine::Button>("btn_close"), [] { onCloseBtnClicked(); });
    setText(need("txt_title"), lang("ui_globalCampBattle_RewardPanel_title"));
    onClicked(need<engine::Button>("leftBtn"), [this] { onLeft(); });
    onClicked(need<engine::Button>("rightBtn"), [this] { onRight(); });
    if (engine::Node* right = need("rightBtn")) right->setRotation(180);
    const auto mine = GlobalCampBattleLevelDataLib::getCurrentLevelByCenterId(GlobalCampBattleSystem::getCenterId());
    platform::Log::write(".......centre " + std::to_string(GlobalCampBattleSystem::getCenterId()) + ": " +
                         (mine ? "bracket " + std::to_string(mine->position) : std::string("no bracket")));
    // Without a bracket for the centre, the page number keeps its earlier value and no tiers are
    // filled in here.
    if (mine) {
        setText(need("txt_levelTitle"), lang("ui_globalCampBattle_RewardPanel_levelTitle", GlobalCampBattleLevelDataLib::bracketText(*mine->row)));
        pageIndex() = mine->position;
        addItemToList(pageIndex());
    }
    const int rank = GlobalCampBattleSystem::getTopRank();
    // A rank of 0 or less counts as unranked and shows a fixed text in place of the number.
    setText(need("txt_rank"), rank > 0 ? lang("ui_globalCampBattle_RewardPanel_rankTile", rank)
                                       : lang("ui_globalCampBattle_RewardPanel_rankTile", lang("panel_rank_txt_comment_2")));
    setText(need("txt_zhangong"), lang("ui_globalCampBattle_RewardPanel_zhangongTile", GlobalCampBattleSystem::battle().getScore()));
}

// The number stops at 0, the value for no page, which addItemToList refuses. On page 1
// addItemToList hides the left arrow.
void GlobalCampBattleRewardListPanel::onLeft() {
    if (pageIndex() > 0) --pageIndex();
    addItemToList(pageIndex());
}

// The last page equals the number of brackets in the player's channel: with 4 brackets, page 4
// stays 4 and is drawn again.
void GlobalCampBattleRewardListPanel::onRight() {
    const int brackets = static_cast<int>(GlobalCampBattleLevelDataLib::getLevelList(PlayerOptData::getChannel()).size());
    if (pageIndex() < brackets) ++pageIndex();
    addItemToList(pageIndex());
}

// Shows page p in the open panel, or does nothing when none is open. The brackets are looked up
// again on each call, so the page is checked against the current table.
void GlobalCampBattleRewardListPanel::addItemToList(int p) {
    GlobalCampBattleRewardListPanel* self = instance();
    if (!self) return;
    const int channel = PlayerOptData::getChannel();
    const auto brackets = GlobalCampBattleLevelDataLib::getLevelList(channel);
    const int count = static_cast<int>(brackets.size());
    // Pages run from 1 to count. Any other number, or a channel with no brackets, is logged and
    // leaves the panel as it was.
    if (p < 1 || p > count) {
        platform::Log::write("########Error!!! LevelList is nil , levelType=" + std::to_string(p) + ", channel=" + std::to_string(channel));
        return;
    }
    // Pages count from 1 and the vector from 0, so page 2 of 3 shows brackets[1], with brackets[0]
    // named at the left arrow and brackets[2] at the right.
    const GlobalCampBattleLevelRow& shown = *brackets[static_cast<size_t>(p - 1)];
    setText(self->getChild("txt_currentLevel"), lang("ui_globalCampBattle_RankPanel_title", GlobalCampBattleLevelDataLib::bracketText(shown)));
    // These also guard the lookups below: the first page has no entry at p - 2 and the last has
    // none at p.
    const bool left = p > 1, right = p < count;
    show(self->getChild("leftBtn"), left);
    show(self->getChild("txt_left"), left);
    if (left)
        setText(self->getChild("txt_left"), GlobalCampBattleLevelDataLib::bracketText(*brackets[static_cast<size_t>(p - 2)]) + "\n" + lang("ui_globalCampBattle_RewardPanel_look"));
    show(self->getChild("rightBtn"), right);
    show(self->getChild("txt_right"), right);
    if (right)
        setText(self->getChild("txt_right"), GlobalCampBattleLevelDataLib::bracketText(*brackets[static_cast<size_t>(p)]) + "\n" + lang("ui_globalCampBattle_RewardPanel_look"));
    // The rows must be in place before the list is reset or built, because its callbacks read
    // m_tiers.
    self->m_tiers.clear();
    for (const auto& t : GlobalCampBattleScoreDataLib::getListByBattleField(shown.battlefield)) self->m_tiers.emplace_back(t);
    // The arrow matters: this is the list's own reset(), not the pointer's, so the list stays and
    // goes through the new rows.
    if (self->m_list) {
        self->m_list->reset();
        return;
    }
    // The callbacks go through instance() instead of capturing self, so a call after the panel has
    // closed gets 0 rows or an empty record, not a dead pointer.
    self->m_list = makeList(
        self->getChild("huadong"), 60, 9, [] { return std::make_shared<TierCell>(); },
        [] { return instance() ? static_cast<int>(instance()->m_tiers.size()) : 0; },
        [](int i) { return instance() ? instance()->m_tiers[static_cast<size_t>(i)] : std::any{}; });
}

// The list goes before the rows, since its callbacks index into m_tiers.
void GlobalCampBattleRewardListPanel::closing() {
    dropList(m_list);
    m_tiers.clear();
}

// --- score list ------------------------------------------------------------------------------------

namespace {

// A row of the merit list, drawn by the camp battle's fillMeritRow; a record of any other type
// leaves it untouched.
class ScoreCell : public ListItem {
public:
    ScoreCell() : m_root(toolkit::loadLayout(GlobalCampBattleScoreListPanel::ROW_LAYOUT)) {}
    engine::Node::Ptr view() override { return m_root; }
    void setData(const std::any& record, int) override {
        if (const auto* p = std::any_cast<RankPlayer>(&record)) CampBattleViews::fillMeritRow(m_root.get(), *p, {false, true, true});
    }

private:
    engine::Node::Ptr m_root;
};

}  // namespace

// Rows are handed over only when openOne reports a panel, after the constructor has set the fixed
// texts.
void GlobalCampBattleScoreListPanel::open(const std::vector<RankPlayer>& rows) {
    if (openOne()) addItemToList(rows);
}

GlobalCampBattleScoreListPanel::GlobalCampBattleScoreListPanel()
    : SinglePanel(LAYOUT, 0,
                  {"main_world_rank/main_world_rank", "panel_choose_camp/panel_choose_camp", "panel_guard_oilfield/panel_guard_oilfield",
                   "panel_globalCampBattleRewardList/panel_globalCampBattleRewardList"}) {
    onClicked(need<engine::Button>("close"), [] { onCloseBtnClicked(); });
    setText(need("txt_title"), lang("ui_globalCampBattle_ScoreList_title"));
    const auto mine = GlobalCampBattleLevelDataLib::getCurrentLevelByCenterId(GlobalCampBattleSystem::getCenterId());
    // Empty when the centre has no bracket, which blanks both labels that use it.
    const std::string bracket = mine ? GlobalCampBattleLevelDataLib::bracketText(*mine->row) : std::string();
    setText(need("txt_title_level"), mine ? lang("ui_globalCampBattle_RankPanel_title", bracket) : std::string());
    setText(need("txt_levelTitle"), lang("ui_globalCampBattle_ScoreList_levelTitle"));
    setText(need("txt_level"), bracket);
    setText(need("txt_rankTitle"), lang("ui_globalCampBattle_ScoreList_myTitle"));
    const int rank = GlobalCampBattleSystem::getTopRank();
    setText(need("txt_rank"), rank > 0 ? std::to_string(rank) : lang("panel_rank_txt_comment_2"));
    setText(need("txt_zhangongTitle"), lang("ui_campBattle_zgRank_zgTitle"));
    setText(need("txt_zhangong"), std::to_string(GlobalCampBattleSystem::battle().getScore()));
}

// Copies the rows, because the caller's vector belongs to the lobby, which clears it on closing. A
// second call replaces the rows and resets the same list.
void GlobalCampBattleScoreListPanel::addItemToList(const std::vector<RankPlayer>& rows) {
    GlobalCampBattleScoreListPanel* self = instance();
    if (!self) return;
    self->m_rows.assign(rows.begin(), rows.end());
    if (self->m_list) {
        self->m_list->reset();
        return;
    }
    self->m_list = makeList(
        self->getChild("huadong"), 113, 4, [] { return std::make_shared<ScoreCell>(); },
        [] { return instance() ? static_cast<int>(instance()->m_rows.size()) : 0; },
        [](int i) { return instance() ? instance()->m_rows[static_cast<size_t>(i)] : std::any{}; });
}

void GlobalCampBattleScoreListPanel::closing() {
    dropList(m_list);
    m_rows.clear();
}

// Puts all three panels back to their starting state; for the reward list that includes the page
// number.
void GlobalCampBattleRewardPanels::load() {
    GlobalCampBattleRandomCampPanel::load();
    GlobalCampBattleRewardListPanel::load();
    GlobalCampBattleScoreListPanel::load();
}
