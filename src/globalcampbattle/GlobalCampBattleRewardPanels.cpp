#include "globalcampbattle/GlobalCampBattleRewardPanels.h"

#include "campbattle/CampBattleSystem.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/FileManager.h"
#include "frame/SpriteHelpers.h"
#include "globalcampbattle/GlobalCampBattleSystem.h"
#include "globalcampbattle/GlobalCampBattleTables.h"
#include "platform/Log.h"
#include "player/PlayerOptData.h"
#include "profile/MilitaryRankDataLib.h"
#include "ships/ShipViews.h"

namespace {

using Config_LocaleText::lang;
using ShipViews::setText;
using ShipViews::show;
engine::Node* in(engine::Node* root, std::string_view name) { return root ? toolkit::findWidget(root, name) : nullptr; }

std::string campName(int camp) { return lang("panel_personinf_txt_camp_" + std::to_string(camp)); }

std::shared_ptr<List> makeList(engine::Node* area, float h, int rows, List::CreateItemFunc make,
                               std::function<int()> count, std::function<std::any(int)> at) {
    if (!area) return nullptr;
    List::Options o;
    o.container = area;
    o.direction = List::DIRECTION_V;
    o.item_width = 855;
    o.item_height = h;
    o.max_display = rows;
    o.inertial = true;
    o.donot_play = true;
    o.create_item_func = std::move(make);
    o.get_data_count = count;
    o.get_data = [count, at](int from, int to) {
        std::vector<std::any> out;
        for (int i = std::max(from, 1); i <= to && i <= count(); ++i) out.push_back(at(i - 1));
        return out;
    };
    return List::create(o);
}

}  // namespace

// --- assigned camp ---------------------------------------------------------------------------------

GlobalCampBattleRandomCampPanel* GlobalCampBattleRandomCampPanel::s_open = nullptr;

void GlobalCampBattleRandomCampPanel::open(int camp) {
    if (s_open) return;
    platform::Log::writef("GlobalCampBattleRandomCampPanel: camp {}", camp);
    s_open = new GlobalCampBattleRandomCampPanel(camp);
}

GlobalCampBattleRandomCampPanel::GlobalCampBattleRandomCampPanel(int camp) : BasePanel(LAYOUT), m_camp(camp) {
    s_open = this;
    setText(need("txt_title"), lang("ui_globalCampBattle_CampRandomTitle"));
    // The layout's own text label would show under the coloured block.
    show(getChild("txt_content"), false);
    const std::string text = lang("ui_globalCampBattle_CampRandomContent", campName(1), campName(2), campName(3), campName(camp));
    std::vector<std::array<int, 3>> colours;
    for (int c : {1, 2, 3, camp}) {
        const auto rgb = CampBattleSystem::campColor(c);
        colours.push_back({rgb.r, rgb.g, rgb.b});
    }
    auto block = GlobalSystem::getColorText(478, 128.4f, 18, text, colours);
    m_content = block->layer();
    m_content->setName("content");
    m_content->setPosition(-239, 30);
    layout()->addChild(m_content);
    engine::Node* ok = need("btn_ok");
    toolkit::setCaption(ok, lang("panel_game_over_close"));
    onClicked(toolkit::findWidget<engine::Button>(ok, "btn_red"), [] { onCloseBtnClicked(); });
}

void GlobalCampBattleRandomCampPanel::onCloseBtnClicked() {
    if (s_open) s_open->closePanel();
}

void GlobalCampBattleRandomCampPanel::closePanel() {
    if (s_open == this) s_open = nullptr;
    m_content.reset();
    BasePanel::closePanel();
}

// --- reward list -----------------------------------------------------------------------------------

GlobalCampBattleRewardListPanel* GlobalCampBattleRewardListPanel::s_open = nullptr;

namespace {

int& pageIndex() {
    static int p = 0;
    return p;
}

class TierCell : public ListItem {
public:
    TierCell() : m_root(toolkit::loadLayout(GlobalCampBattleRewardListPanel::ROW_LAYOUT)) {}
    engine::Node::Ptr view() override { return m_root; }
    void setData(const std::any& record, int) override {
        const auto* t = std::any_cast<GlobalCampBattleRewardTier>(&record);
        if (!t) return;
        engine::Node* r = m_root.get();
        std::string ranks;
        if (t->min == t->max)
            ranks = lang("ui_globalCampBattle_RewardPanel_liteRank", std::to_string(t->min));
        else if (t->min != 0)
            ranks = lang("ui_globalCampBattle_RewardPanel_liteRank", std::to_string(t->min) + "~" + std::to_string(t->max));
        else
            ranks = lang("ui_globalCampBattle_RewardPanel_max1", t->max);
        setText(in(r, "txt_title"), ranks);
        setText(in(r, "txt_content1"), lang("ui_globalCampBattle_RewardPanel_liteGold", t->gold));
        engine::Node* prestige = in(r, "txt_content");
        show(prestige, t->score != 0);
        setText(prestige, t->score != 0 ? lang("ui_globalCampBattle_RewardPanel_liteSW", t->score) : std::string());
    }

private:
    engine::Node::Ptr m_root;
};

}  // namespace

void GlobalCampBattleRewardListPanel::load() {
    s_open = nullptr;
    pageIndex() = 0;
}

int GlobalCampBattleRewardListPanel::page() { return pageIndex(); }

void GlobalCampBattleRewardListPanel::open() {
    if (s_open) return;
    s_open = new GlobalCampBattleRewardListPanel();
}

GlobalCampBattleRewardListPanel::GlobalCampBattleRewardListPanel() : BasePanel(LAYOUT) {
    s_open = this;
    onClicked(need<engine::Button>("btn_close"), [] { onCloseBtnClicked(); });
    setText(need("txt_title"), lang("ui_globalCampBattle_RewardPanel_title"));
    onClicked(need<engine::Button>("leftBtn"), [this] { onLeft(); });
    onClicked(need<engine::Button>("rightBtn"), [this] { onRight(); });
    if (engine::Node* right = need("rightBtn")) right->setRotation(180);
    const auto mine = GlobalCampBattleLevelDataLib::getCurrentLevelByCenterId(GlobalCampBattleSystem::getCenterId());
    platform::Log::write(".......centre " + std::to_string(GlobalCampBattleSystem::getCenterId()) + ": " +
                         (mine ? "bracket " + std::to_string(mine->position) : std::string("no bracket")));
    if (mine) {
        setText(need("txt_levelTitle"), lang("ui_globalCampBattle_RewardPanel_levelTitle", GlobalCampBattleLevelDataLib::bracketText(*mine->row)));
        pageIndex() = mine->position;
        addItemToList(pageIndex());
    }
    const int rank = GlobalCampBattleSystem::getTopRank();
    setText(need("txt_rank"), rank > 0 ? lang("ui_globalCampBattle_RewardPanel_rankTile", rank)
                                       : lang("ui_globalCampBattle_RewardPanel_rankTile", lang("panel_rank_txt_comment_2")));
    setText(need("txt_zhangong"), lang("ui_globalCampBattle_RewardPanel_zhangongTile", GlobalCampBattleSystem::getScore()));
}

void GlobalCampBattleRewardListPanel::onLeft() {
    if (pageIndex() > 0) --pageIndex();
    addItemToList(pageIndex());
}

void GlobalCampBattleRewardListPanel::onRight() {
    const int brackets = static_cast<int>(GlobalCampBattleLevelDataLib::getLevelList(PlayerOptData::getChannel()).size());
    if (pageIndex() < brackets) ++pageIndex();
    addItemToList(pageIndex());
}

void GlobalCampBattleRewardListPanel::addItemToList(int p) {
    GlobalCampBattleRewardListPanel* self = s_open;
    if (!self) return;
    const int channel = PlayerOptData::getChannel();
    const auto brackets = GlobalCampBattleLevelDataLib::getLevelList(channel);
    const int count = static_cast<int>(brackets.size());
    if (p < 1 || p > count) {
        platform::Log::write("########Error!!! LevelList is nil , levelType=" + std::to_string(p) + ", channel=" + std::to_string(channel));
        return;
    }
    const GlobalCampBattleLevelRow& shown = *brackets[static_cast<size_t>(p - 1)];
    setText(self->getChild("txt_currentLevel"), lang("ui_globalCampBattle_RankPanel_title", GlobalCampBattleLevelDataLib::bracketText(shown)));
    const bool left = p > 1, right = p < count;
    show(self->getChild("leftBtn"), left);
    show(self->getChild("txt_left"), left);
    if (left)
        setText(self->getChild("txt_left"), GlobalCampBattleLevelDataLib::bracketText(*brackets[static_cast<size_t>(p - 2)]) + "\n" + lang("ui_globalCampBattle_RewardPanel_look"));
    show(self->getChild("rightBtn"), right);
    show(self->getChild("txt_right"), right);
    if (right)
        setText(self->getChild("txt_right"), GlobalCampBattleLevelDataLib::bracketText(*brackets[static_cast<size_t>(p)]) + "\n" + lang("ui_globalCampBattle_RewardPanel_look"));
    self->m_tiers.clear();
    for (const auto& t : GlobalCampBattleScoreDataLib::getListByBattleField(shown.battlefield)) self->m_tiers.emplace_back(t);
    if (self->m_list) {
        self->m_list->reset();
        return;
    }
    self->m_list = makeList(
        self->getChild("huadong"), 60, 9, [] { return std::make_shared<TierCell>(); },
        [] { return s_open ? static_cast<int>(s_open->m_tiers.size()) : 0; },
        [](int i) { return s_open ? s_open->m_tiers[static_cast<size_t>(i)] : std::any{}; });
}

void GlobalCampBattleRewardListPanel::onCloseBtnClicked() {
    if (s_open) s_open->closePanel();
}

void GlobalCampBattleRewardListPanel::closePanel() {
    if (s_open == this) s_open = nullptr;
    if (m_list) m_list->destory();
    m_list.reset();
    m_tiers.clear();
    BasePanel::closePanel();
}

// --- score list ------------------------------------------------------------------------------------

GlobalCampBattleScoreListPanel* GlobalCampBattleScoreListPanel::s_open = nullptr;

namespace {

// A frame of the screen's atlases; a missing one gives the logged placeholder.
std::shared_ptr<engine::Sprite> frame(const std::string& name) { return FileManager::loadImg("#" + name + ".png").sprite; }

class ScoreCell : public ListItem {
public:
    ScoreCell() : m_root(toolkit::loadLayout(GlobalCampBattleScoreListPanel::ROW_LAYOUT)) {}
    engine::Node::Ptr view() override { return m_root; }
    void setData(const std::any& record, int) override {
        const auto* p = std::any_cast<RankPlayer>(&record);
        if (!p) return;
        engine::Node* r = m_root.get();
        if (m_mark) m_mark->removeFromParent();
        m_mark.reset();
        const int rank = p->rank();
        engine::Node* place = in(r, "level_img");
        engine::Node* number = in(r, "level_comment");
        show(number, false);
        if (place) place->removeAllChildren();
        const bool top = rank >= 1 && rank <= 10;
        show(place, top);
        if (top && place) place->addChild(frame(std::to_string(rank) + "_03"));
        // A row without a place (rank 0 or below) shows neither numeral nor number.
        if (rank > 10) {
            show(number, true);
            setText(number, std::to_string(rank));
        }
        static const char* kMarks[] = {"first", "secend", "third"};
        if (rank >= 1 && rank <= 3 && place) {
            m_mark = frame(kMarks[rank - 1]);
            m_mark->setPosition(place->position().x, place->position().y + 40);
            r->addChild(m_mark);
        }
        if (auto* bg = toolkit::findWidget<engine::Sprite>(r, "background")) {
            const char* back = rank == 1 ? "#A-copy-of-the-list_03.png" : rank == 2 ? "#A-copy-of-the-list2_03.png"
                               : rank == 3 ? "#A-copy-of-the-list3_03.png" : "#A-copy-of-the-list4_03.png";
            bg->setSpriteFrame(back);
        }
        show(in(r, "vip_img"), false);
        show(in(r, "vip_num"), false);
        if (engine::Node* camp = in(r, "camp")) {
            camp->removeAllChildren();
            if (p->camp() >= 1 && p->camp() <= 3) camp->addChild(GlobalSystem::getCampIcon(p->camp()));
        }
        setText(in(r, "player_name"), p->name());
        setText(in(r, "txt_zhangong"), lang("ui_campBattle_zgRank_zgTitle") + std::to_string(p->score()));
        setText(in(r, "player_level"), lang("panel_rank_txt_comment_4", p->level()));
        if (engine::Node* ft = in(r, "ft_number")) {
            ft->removeAllChildren();
            auto digits = engine::BitmapLabel::create(std::to_string(p->power()), std::string(Config::RES_PATH) + "fnt/number.fnt");
            digits->setAnchorPoint({0, 0.5f});
            ft->addChild(digits);
        }
        if (engine::Node* head = in(r, "head_img")) {
            head->removeAllChildren();
            const int h = p->head() / 100;
            if (p->head() != 0 && h != 0) head->addChild(frame("Picture-" + std::to_string(h) + "-" + std::to_string(p->head())));
        }
        engine::Node* guild = in(r, "guild");
        const bool hasCamp = p->camp() > 0;
        show(guild, hasCamp);
        if (auto* l = dynamic_cast<engine::Label*>(guild); l && hasCamp) {
            const auto c = CampBattleSystem::campColor(p->camp());
            l->setColor({static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g), static_cast<std::uint8_t>(c.b)});
            l->setString(campName(p->camp()));
        }
        if (engine::Node* badge = in(r, "junxian_img")) {
            badge->removeAllChildren();
            if (const MilitaryRankRow* row = MilitaryRankDataLib::getDataByid(p->militaryrank())) {
                badge->addChild(FileManager::loadImg(row->picture).sprite);
                badge->setScale(0.6f);
            }
        }
    }

private:
    engine::Node::Ptr m_root;
    std::shared_ptr<engine::Sprite> m_mark;
};

}  // namespace

void GlobalCampBattleScoreListPanel::open(const std::vector<RankPlayer>& rows) {
    if (s_open) return;
    s_open = new GlobalCampBattleScoreListPanel();
    addItemToList(rows);
}

GlobalCampBattleScoreListPanel::GlobalCampBattleScoreListPanel()
    : BasePanel(LAYOUT, 0,
                {"main_world_rank/main_world_rank", "panel_choose_camp/panel_choose_camp", "panel_guard_oilfield/panel_guard_oilfield",
                 "panel_globalCampBattleRewardList/panel_globalCampBattleRewardList"}) {
    s_open = this;
    onClicked(need<engine::Button>("close"), [] { onCloseBtnClicked(); });
    setText(need("txt_title"), lang("ui_globalCampBattle_ScoreList_title"));
    const auto mine = GlobalCampBattleLevelDataLib::getCurrentLevelByCenterId(GlobalCampBattleSystem::getCenterId());
    const std::string bracket = mine ? GlobalCampBattleLevelDataLib::bracketText(*mine->row) : std::string();
    setText(need("txt_title_level"), mine ? lang("ui_globalCampBattle_RankPanel_title", bracket) : std::string());
    setText(need("txt_levelTitle"), lang("ui_globalCampBattle_ScoreList_levelTitle"));
    setText(need("txt_level"), bracket);
    setText(need("txt_rankTitle"), lang("ui_globalCampBattle_ScoreList_myTitle"));
    const int rank = GlobalCampBattleSystem::getTopRank();
    setText(need("txt_rank"), rank > 0 ? std::to_string(rank) : lang("panel_rank_txt_comment_2"));
    setText(need("txt_zhangongTitle"), lang("ui_campBattle_zgRank_zgTitle"));
    setText(need("txt_zhangong"), std::to_string(GlobalCampBattleSystem::getScore()));
}

void GlobalCampBattleScoreListPanel::addItemToList(const std::vector<RankPlayer>& rows) {
    GlobalCampBattleScoreListPanel* self = s_open;
    if (!self) return;
    self->m_rows.assign(rows.begin(), rows.end());
    if (self->m_list) {
        self->m_list->reset();
        return;
    }
    self->m_list = makeList(
        self->getChild("huadong"), 113, 4, [] { return std::make_shared<ScoreCell>(); },
        [] { return s_open ? static_cast<int>(s_open->m_rows.size()) : 0; },
        [](int i) { return s_open ? s_open->m_rows[static_cast<size_t>(i)] : std::any{}; });
}

void GlobalCampBattleScoreListPanel::onCloseBtnClicked() {
    if (s_open) s_open->closePanel();
}

void GlobalCampBattleScoreListPanel::closePanel() {
    if (s_open == this) s_open = nullptr;
    if (m_list) m_list->destory();
    m_list.reset();
    m_rows.clear();
    BasePanel::closePanel();
}

void GlobalCampBattleRewardPanels::load() {
    GlobalCampBattleRandomCampPanel::load();
    GlobalCampBattleRewardListPanel::load();
    GlobalCampBattleScoreListPanel::load();
}
