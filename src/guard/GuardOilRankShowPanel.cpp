/*
 * Shows either the kept day ranking or the web service's week ranking in one list area, under the
 * player's own place. A ranking event opens the panel, whose constructor copies the kept ranking,
 * so a later one leaves the open screen as it is. Both tab buttons go through showTab, which sets
 * m_tab, draws the header labels and rebuilds the list. The list callbacks read m_tab and the data
 * at the moment they are called, so m_tab has to change before the drawing starts.
 */
#include "guard/GuardOilRankShowPanel.h"

#include "profile/MainWorldRankPanel.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Convert.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/FileManager.h"
#include "guard/GuardOptData.h"
#include "guard/GuardSystem.h"
#include "net/RankLists.h"
#include "profile/MilitaryRankDataLib.h"
#include "ships/ShipViews.h"
#include "toolkit/Amount.h"
#include "toolkit/List.h"
#include "toolkit/TextBox.h"

#include <algorithm>
#include <any>

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

const std::string kRes(Config::RES_FORMAT);
constexpr engine::Color3B kGold{255, 204, 0};

void fillToday(engine::Node* r, const RankPlayer& p) {
    const int rank = p.rank();
    MainWorldRankPanel::placeMark(r, rank);
    TextBox::set(at(r, "player_name"), p.name());
    TextBox::set(at(r, "guild"), p.guildname().empty() ? std::string() : "[ " + p.guildname() + " ]");
    setText(at(r, "stage"), lang("panel_oilfiled_rank_txt_2"));
    Amount::set(at(r, "stageV"), lang("panel_oilfiled_rank_txt_3", p.score()));
    setText(at(r, "player_level"), lang("panel_rank_txt_comment_4", p.level()));
    if (engine::Node* head = at(r, "head_img")) {
        // The old face goes first: a second fill of the same row would otherwise lay one picture
        // over another.
        head->removeAllChildren();
        // The picture name holds the head id twice, first divided by 100: head 1203 gives
        // #Picture-12-1203 followed by the format suffix.
        auto face = engine::Sprite::create("#Picture-" + std::to_string(p.head() / 100) + "-" + std::to_string(p.head()) + kRes);
        sizePlaceholder(face.get(), head->contentSize());
        head->addChild(face);
    }
    // A rank id the table does not know leaves the insignia empty.
    if (engine::Node* insignia = at(r, "junxian_img")) {
        insignia->removeAllChildren();
        if (const MilitaryRankRow* row = MilitaryRankDataLib::getDataByid(p.militaryrank())) {
            auto s = FileManager::loadImg(row->picture).sprite;
            s->setScale(0.6f);
            insignia->addChild(s);
        }
    }
}

// A weekly record: the place (second field), the name (first), Monday to Sunday and the total.
void fillWeek(engine::Node* r, const GuardSystem::WeekRecord& rec) {
    // A record shorter than ten fields reads as empty text past its end, so its last labels go
    // blank instead of the read running out of bounds.
    auto field = [&rec](std::size_t i) { return i < rec.size() ? rec[i] : std::string(); };
    setText(at(r, "comment_1"), field(1));
    // The name is the web service's, as long as a player made it: it stays in its box.
    TextBox::set(at(r, "comment_2"), field(0));
    // From here field i goes to label i + 1: field 2 to comment_3, field 9 to comment_10.
    for (std::size_t i = 2; i < 10; ++i) setText(at(r, "comment_" + std::to_string(i + 1)), field(i));
}

void caption(engine::Node* tab, bool chosen) {
    if (auto* l = toolkit::findWidget<engine::Label>(tab, "txt_name")) l->setColor(chosen ? kGold : kWhite);
}

}  // namespace

void GuardOilRankShowPanel::load() {
    SinglePanel::load();
    // The ranking is stored before this event goes out, so the constructor that open() runs finds
    // it in GuardOptData.
    EventManager::addEventListener(EventDefines::EVENT_GUARD_RANK_FLAG, [] { open(); });
}

void GuardOilRankShowPanel::request() { SocketSender::GetRankList(RankLists::GUARD); }

GuardOilRankShowPanel::GuardOilRankShowPanel() : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3, {"main_world_rank/main_world_rank"}) {
    // With no ranking kept yet, m_record stays an empty message and the day tab gets no rows.
    if (const DseRankList* kept = GuardOptData::getGuardRank()) m_record = *kept;
    onClicked(need<engine::Button>("close"), [this] { closePanel(); });
    engine::Node* back = need("btn");
    toolkit::setCaption(back, lang("panel_ShipsDetailpanelB_btn_close"));
    onClicked(toolkit::findWidget<engine::Button>(back, "btn_red"), [this] { closePanel(); });
    engine::Node* today = need("btn_today");
    engine::Node* week = need("btn_week");
    toolkit::setCaption(today, lang("guard_oilfield_rank_today"));
    toolkit::setCaption(week, lang("guard_oilfield_rank_week"));
    onClicked(toolkit::findWidget<engine::Button>(today, "btn"), [this] { showTab(Tab::Today); });
    onClicked(toolkit::findWidget<engine::Button>(week, "btn"), [this] {
        // The reply is not waited for: the tab is drawn at once from the records already held, and
        // refreshWeek draws it again later.
        GuardSystem::LoginRequest();
        showTab(Tab::Week);
    });
    setText(need("comment_1"), lang("panel_oilfiled_txt_comment_txt_1"));
    showTab(Tab::Today);
}

void GuardOilRankShowPanel::showTab(Tab tab) {
    m_tab = tab;
    caption(getChild("btn_today"), tab == Tab::Today);
    caption(getChild("btn_week"), tab == Tab::Week);
    if (tab == Tab::Today) drawToday();
    else drawWeek();
}

void GuardOilRankShowPanel::showOwnPlace(int place) {
    engine::Node* label = need("comment_2");
    // Place 50 is shown as a gold number; 51 and 0 both give the white text for an unranked
    // player.
    const bool ranked = place >= 1 && place <= LIMIT;
    setText(label, ranked ? std::to_string(place) : lang("panel_oilfiled_txt_comment_txt_0"));
    // Both colours are set because the two tabs share this label: a gold place on one tab would
    // otherwise stay gold on the other.
    if (auto* l = dynamic_cast<engine::Label*>(label)) l->setColor(ranked ? kGold : kWhite);
}

void GuardOilRankShowPanel::drawToday() {
    showOwnPlace(m_record.rank());
    Amount::set(need("comment_3"), lang("panel_oilfiled_txt_comment_txt_2", m_record.score()));
    buildList(TODAY_ROW, ROW_HEIGHT);
}

void GuardOilRankShowPanel::drawWeek() {
    const auto [place, total] = GuardSystem::GetperserPersonData();
    // A place that does not read as a number becomes 0, which showOwnPlace treats as unranked.
    showOwnPlace(Convert::asInt(place).value_or(0));
    Amount::set(need("comment_3"), lang("guard_oilfield_rank_week_score", Convert::numberText(total)));
    buildList(WEEK_ROW, WEEK_ROW_HEIGHT);
}

void GuardOilRankShowPanel::refreshWeek() {
    GuardOilRankShowPanel* p = instance();
    if (p && p->m_tab == Tab::Week) p->drawWeek();
}

int GuardOilRankShowPanel::rowCount() const {
    return m_tab == Tab::Today ? m_record.data().list_size() : static_cast<int>(GuardSystem::getOilRankWeekList().size());
}

void GuardOilRankShowPanel::buildList(const char* row, float height) {
    engine::Node* area = need("huadong");
    // The other tab's rows go with its list.
    dropList(m_list, area);
    if (!area) return;
    // Four of the tall day rows at first; the short week rows as many as the area holds.
    const int page = height >= ROW_HEIGHT ? 4 : static_cast<int>(area->contentSize().height / height) + 1;
    List::Options o = listOptions(area, {ROW_WIDTH, height}, page);
    const std::string layout = row;
    o.create_item_func = [layout, height] {
        return std::static_pointer_cast<ListItem>(std::make_shared<LayoutCell>(
            layout, engine::Size{ROW_WIDTH, height}, [](LayoutLoader::Group& cell, const std::any& rec, int) {
                if (const auto* p = std::any_cast<RankPlayer>(&rec)) fillToday(&cell, *p);
                else if (const auto* w = std::any_cast<GuardSystem::WeekRecord>(&rec)) fillWeek(&cell, *w);
            }));
    };
    // The callbacks ask instance() instead of holding this, so once the panel is gone they report
    // no rows rather than reach into it.
    o.get_data_count = [] { return instance() ? instance()->rowCount() : 0; };
    o.get_data = [](int from, int to) {
        const GuardOilRankShowPanel* p = instance();
        if (!p) return std::vector<std::any>{};
        if (p->m_tab == Tab::Week) return listPage(GuardSystem::getOilRankWeekList(), from, to);
        std::vector<std::any> out;
        const auto& list = p->m_record.data().list();
        // from and to count from 1 and both ends are included, while Get counts from 0: 0 to 4 on
        // a list of three gives Get(0) to Get(2).
        for (int i = std::max(from, 1); i <= to && i <= list.size(); ++i) out.emplace_back(list.Get(i - 1));
        return out;
    };
    m_list = List::create(o);
}

void GuardOilRankShowPanel::closing() { dropList(m_list); }
