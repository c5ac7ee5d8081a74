/*
 * Fills the reward preview from two sources: the rows of the reward table, and the player's grade,
 * place, score and state held by BiwuSystem. The constructor collects the rows, writes the status
 * line once and ends in showPage(), which the two arrow buttons call again with the neighbouring
 * page. A page change swaps no rows: the list keeps the same bands, and drawRow() picks the column
 * of the current page. The list's callbacks reach the panel through instance(), so they yield
 * nothing once it is gone.
 */
#include "arena/GuardBiwuYulanPanel.h"

#include "arena/BiwuSystem.h"
#include "arena/BiwuTables.h"
#include "arena/BiwuViews.h"
#include "arena/GuardBiwuDHPanel.h"
#include "engine/Widgets.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "ships/ShipViews.h"
#include "toolkit/List.h"

#include <string>

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

constexpr float kRowWidth = 774;
constexpr float kRowHeight = 76;
constexpr float kGap = 5;

const char* const kGradeNames[] = {"panel_guard_biwu_comment_64", "panel_guard_biwu_comment_65",
                                   "panel_guard_biwu_comment_66"};

// The page's entry of a per-grade list; empty when the list is shorter.
std::string entry(const std::vector<std::string>& list, int page) {
    // Pages count from 1 and the list from 0: page 3 reads list[2], and with only two entries it
    // gives an empty string instead of reading past the end.
    return page >= 1 && page <= static_cast<int>(list.size()) ? list[static_cast<std::size_t>(page - 1)] : std::string();
}

void drawRow(LayoutLoader::Group& row, const GlobalArenaRewardRow& r, int page) {
    // A band of one place, such as 1 to 1, is titled with that single number; a band such as 4 to
    // 10 needs both ends.
    setText(at(&row, "txt_title"), r.homeID == r.endID ? lang("panel_guard_biwu_comment_59", r.homeID)
                                                       : lang("panel_guard_biwu_comment_61", r.homeID, r.endID));
    setText(at(&row, "txt_content"), lang("panel_guard_biwu_comment_62", entry(r.gold, page)));
    setText(at(&row, "txt_content1"), lang("panel_guard_biwu_comment_63", entry(r.prestige, page)));
}

}  // namespace

int GuardBiwuYulanPanel::pageOfGrade(int grade) { return grade == 1 || grade == 2 ? grade + 1 : 1; }

GuardBiwuYulanPanel::GuardBiwuYulanPanel()
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3, {"panel_globalCampBattleRewardList/panel_globalCampBattleRewardList"}) {
    // Only pointers are kept, so the table's rows must stay where they are for as long as the
    // panel is open.
    for (const auto& [id, row] : GlobalArenaRewardDataLib::getListData()) m_rows.push_back(&row);

    onClicked(need<engine::Button>("btn_close"), [this] { closePanel(); });
    // No bounds check is needed here, since showPage() ignores page 0 and page 4.
    onClicked(need<engine::Button>("leftBtn"), [this] { showPage(m_page - 1); });
    onClicked(need<engine::Button>("rightBtn"), [this] { showPage(m_page + 1); });
    if (engine::Node* right = getChild("rightBtn")) right->setRotation(180);
    toolkit::addTextLink(layout(), BiwuViews::crossLink(lang("panel_guard_biwu_btn_name_16"), {330, 230}), guard([this] {
                             closePanel();
                             GuardBiwuDHPanel::open();
                         }));
    setText(need("txt_title"), lang("panel_guard_biwu_comment_34"));

    // Without main data, grade, place and state all count as 0, so page 1 opens and the status
    // line is hidden below.
    const BiwuSystem::MainData* d = BiwuSystem::getBiwuMainData();
    const int grade = d ? d->grade : 0;
    const std::string gradeName = lang(kGradeNames[grade >= 0 && grade <= 2 ? grade : 0]);
    const int place = d ? d->rank : 0;
    const int state = d ? d->state : 0;
    engine::Node* status = need("txt_levelTitle");
    // Place 0 means there is no rank to print, so the state picks the sentence: 3 has its own and
    // other states share one.
    if (place > 0) setText(status, lang("panel_guard_biwu_comment_50", gradeName, place, d ? d->score : 0));
    else setText(status, lang(state == 3 ? "panel_guard_biwu_comment_52" : "panel_guard_biwu_comment_51", gradeName));
    show(status, state != 0);

    showPage(pageOfGrade(grade));
}

void GuardBiwuYulanPanel::showPage(int page) {
    if (page < 1 || page > PAGES) return;
    // Set before the list is reset or created, because the rows read m_page while they are drawn.
    m_page = page;
    static const char* const kCurrent[] = {"panel_guard_biwu_comment_35", "panel_guard_biwu_comment_36",
                                           "panel_guard_biwu_comment_37"};
    setText(need("txt_currentLevel"), lang(kCurrent[page - 1]));
    const bool left = page > 1, right = page < PAGES;
    show(getChild("leftBtn"), left);
    show(getChild("txt_left"), left);
    show(getChild("rightBtn"), right);
    show(getChild("txt_right"), right);
    // Each arrow's caption belongs to the page it leads to: from page 2, left uses text 31 (page
    // 1) and right uses text 33 (page 3).
    if (left) setText(need("txt_left"), lang(page == 2 ? "panel_guard_biwu_comment_31" : "panel_guard_biwu_comment_32"));
    if (right) setText(need("txt_right"), lang(page == 1 ? "panel_guard_biwu_comment_32" : "panel_guard_biwu_comment_33"));

    // The list is built on the first call only; later calls redraw it from the top with the new
    // page's column.
    if (m_list) {
        m_list->reset();
        return;
    }
    engine::Node* area = need("huadong");
    if (!area) return;
    sizeListRegion(area);
    List::Options o = listOptions(area, {kRowWidth, kRowHeight}, 0, 1, kGap);
    // As many rows at a time as the region holds.
    o.max_display.reset();
    o.noSwallow.reset();
    o.create_item_func = [] {
        return std::make_shared<LayoutCell>(ITEM_LAYOUT, engine::Size{kRowWidth, kRowHeight},
                                            [](LayoutLoader::Group& row, const std::any& record, int) {
                                                const auto* r = std::any_cast<const GlobalArenaRewardRow*>(&record);
                                                if (r && *r && instance()) drawRow(row, **r, instance()->m_page);
                                            });
    };
    o.get_data_count = [] { return instance() ? static_cast<int>(instance()->m_rows.size()) : 0; };
    o.get_data = [](int from, int to) {
        return instance() ? listPage(instance()->m_rows, from, to) : std::vector<std::any>{};
    };
    m_list = List::create(o);
}

void GuardBiwuYulanPanel::closing() {
    dropList(m_list, getChild("huadong"));
}
