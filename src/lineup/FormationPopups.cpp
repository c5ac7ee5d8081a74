/*
 * Three popups about formations: a notice for one just unlocked, a list of star levels with the
 * bonuses reached so far, and a short notice for a new star level. Each fills its layout in the
 * constructor from the static tables and from FormationOptData, so the data must be stored before
 * the popup is opened. They change no formation data themselves; the one thing written back is the
 * go-to flag, set when the player asks to leave the battle for the formations.
 */
#include "lineup/FormationPopups.h"

#include "battle/BattleSystem.h"
#include "engine/Action.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/FileManager.h"
#include "lineup/FormationOptData.h"
#include "lineup/FormationTables.h"
#include "ships/BuffSystem.h"
#include "ships/ShipViews.h"
#include "toolkit/List.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/QualitySystem.h"

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {
constexpr engine::Color3B kGreen{92, 237, 47};
constexpr engine::Color3B kOrange{255, 128, 51};
const std::vector<std::string> kAtlas{"panel_marine/panel_marine"};

engine::Button* buttonIn(engine::Node* group, const char* name) { return dynamic_cast<engine::Button*>(at(group, name)); }

void bonusLine(engine::Node* holder, const std::string& intro, int value) {
    if (!holder) return;
    ColorLabel::centredIn(holder, 300, 30, {{intro, kWhite}, {"+" + std::to_string(value), kGreen}});
}
}  // namespace

// --- the unlock notice ---------------------------------------------------------------------------

void FormationGetPanel::open(int formationId) {
    // The constructor dereferences this row without a check, so an unknown id has to be stopped
    // here.
    if (!ManualDataLib::getDataById(formationId)) return;
    openOne(formationId);
}

FormationGetPanel::FormationGetPanel(int formationId)
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3, kAtlas), m_formation(formationId) {
    const ManualRow& row = *ManualDataLib::getDataById(formationId);
    onClicked(need<engine::Button>("close"), [this] { closePanel(); });
    engine::Node* confirm = need("confirmBt");
    engine::Node* go = need("gotoBt");
    toolkit::setCaption(confirm, lang("panel_laohuji_get_comment_1"));
    toolkit::setCaption(go, lang("panel_formation_get_1"));
    onClicked(buttonIn(confirm, "btn_red"), [this] { closePanel(); });
    onClicked(buttonIn(go, "btn_blue"), [this] { goTo(); });
    setText(layout(), "name", row.name);
    if (auto icon = FileManager::loadImg(std::string(Config::RES_ICON_PATH) + row.icon).sprite) {
        sizePlaceholder(icon.get(), {100, 100});
        replaceIn(need("icon"), icon);
    }
    setText(layout(), "use", lang("panel_formation_afterSelect"));
    // Shows the row's base values, with no formation level applied. A buff2 of 0 means there is no
    // second bonus, and its line is hidden.
    bonusLine(need("buff1"), row.intro1, row.value1);
    show(need("buff2"), row.buff2 != 0);
    if (row.buff2 != 0) bonusLine(need("buff2"), row.intro2, row.value2);
}

// Closes the notice, raises the flag and then leaves the battle. The flag is set before
// existBattle(), so code run by that call can already read it. No member is used after
// closePanel().
void FormationGetPanel::goTo() {
    closePanel();
    FormationOptData::setNeedGoTo(true);
    BattleSystem::existBattle();
}

// --- the star list ---------------------------------------------------------------------------

FormationStarPanel::FormationStarPanel() : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3, kAtlas) {
    onClicked(need<engine::Button>("close"), [this] { closePanel(); });
    const int reached = FormationOptData::getStarLevel();
    const auto stars = ManualstarDataLib::getDataList();
    // m_rows mixes table ids with two negative markers for headings: -1 above the star levels
    // reached, -2 above those still ahead. With ids 1 to 4 and level 2 reached it holds -1, 1, 2,
    // -2, 3, 4; with level 0 the first heading is left out and it holds -2, 1, 2, 3, 4. Table ids
    // must therefore stay positive.
    if (reached != 0) m_rows.push_back(-1);
    for (const ManualstarRow* r : stars)
        if (r->id <= reached) m_rows.push_back(r->id);
    m_rows.push_back(-2);
    for (const ManualstarRow* r : stars)
        if (r->id > reached) m_rows.push_back(r->id);
    setText(layout(), "title", lang("panel_marine_preview"));
    setText(layout(), "curruntStar2", lang("panel_marine_shuxing"));
    setText(layout(), "des", lang("panel_formation_star7"));
    static constexpr const char* kBuffKeys[] = {"BUFFSYSTEM_FIRE_ATK_CON_2", "BUFFSYSTEM_EXPL_ATK_CON_2", "BUFFSYSTEM_FIER_DEF_CON_2",
                                                "BUFFSYSTEM_EXPL_DEF_CON_2", "BUFFSYSTEM_HP_CON_2"};
    const auto totals = ManualstarDataLib::getTotalDataByLevel(reached);
    // Matched to kBuffKeys by index alone, so the two arrays must keep the same order and length.
    const std::string values[] = {totals.huogong, totals.baogong, totals.huofang, totals.baofang, totals.shengming};
    for (int i = 0; i < 5; ++i) {
        setText(layout(), "buff" + std::to_string(i + 1), lang(kBuffKeys[i]) + " :");
        setText(layout(), "value" + std::to_string(i + 1), "+" + values[i]);
    }
    engine::Node* container = need("list");
    if (!container) return;
    sizeListRegion(container);
    List::Options o = listOptions(container, {562, 90}, 6);
    o.create_item_func = [] {
        return std::make_shared<LayoutCell>(CELL, engine::Size{562, 90}, [](LayoutLoader::Group& cell, const std::any& record, int) {
            const int* id = std::any_cast<int>(&record);
            // A record of another type gives a null pointer, and the cell is left as it is.
            if (!id) return;
            const bool header = *id < 0;
            // Both sets of children are switched on every draw, so a cell that showed a heading
            // can be drawn again as a star row and the other way round.
            for (const char* n : {"bg1", "bg2", "condition", "buff", "name", "icon"}) show(at(&cell, n), !header);
            show(at(&cell, "title"), header);
            show(at(&cell, "titleBg"), header);
            if (header) {
                if (engine::Node* bg = at(&cell, "titleBg")) bg->setScaleY(1.5f);
                setText(&cell, "title", lang(*id == -1 ? "panel_formation_star1" : "panel_formation_star2"));
                return;
            }
            // Row ids serve as star levels here: the same number is compared with getStarLevel()
            // and used for the lookup by level.
            const ManualstarRow* r = ManualstarDataLib::getDataByLevel(*id);
            if (!r) return;
            const bool reached = r->id <= FormationOptData::getStarLevel();
            show(at(&cell, "bg1"), reached);
            show(at(&cell, "bg2"), !reached);
            if (engine::Node* icon = at(&cell, "icon")) {
                // Clears the icon of an earlier draw, which would otherwise stay underneath.
                icon->removeAllChildren();
                if (auto back = QualitySystem::getItemSmallBack(r->quality)) {
                    sizePlaceholder(back.get(), {70, 70});
                    icon->addChild(back);
                }
                if (auto pic = FileManager::loadImg(std::string(Config::RES_ICON_PATH) + "Formation-Icon7.png").sprite) {
                    sizePlaceholder(pic.get(), {60, 60});
                    icon->addChild(pic);
                }
            }
            const std::string font(Config::RES_FONT_UI_PATH);
            auto name = blockIn(at(&cell, "name"), 420, 26, 18);
            name->addString(r->name, font, QualitySystem::getColorByQuality(r->quality).value_or(kWhite));
            const std::string condition = lang("panel_formation_star4", r->num);
            auto cond = blockIn(at(&cell, "condition"), 420, 24, 16);
            // Three runs on one line so that only the required level is green; the text before it
            // already contains the row's num.
            cond->addString(condition, font, kWhite);
            cond->addString(std::to_string(r->level), font, kGreen);
            cond->addString(lang("panel_skill_txt_level"), font, kWhite);
            const auto buffName = BuffSystem::getBuffNameById(r->buff);
            auto buff = blockIn(at(&cell, "buff"), 420, 24, 16);
            buff->addString(lang("panel_formation_star5") + (buffName ? buffName->name : std::string()) + "+" +
                                ManualstarDataLib::percent(r->value),
                            font, kOrange);
        });
    };
    // Positions count from 1 and the range is inclusive, cut to the rows there are: with 7 rows, 5
    // to 9 returns m_rows[4] to m_rows[6]. Both data callbacks capture this, so they must not be
    // called after the panel is gone.
    o.get_data = [this](int from, int to) {
        std::vector<std::any> out;
        for (int i = std::max(from, 1); i <= to && i <= static_cast<int>(m_rows.size()); ++i) out.emplace_back(m_rows[static_cast<size_t>(i - 1)]);
        return out;
    };
    o.get_data_count = [this] { return static_cast<int>(m_rows.size()); };
    // The rows are for reading only, so a tap does nothing.
    o.onTap = [](ListItem&, int, float, float) {};
    m_list = List::create(o);
}

void FormationStarPanel::closing() {
    // Gives up the panel's hold on the list, whose callbacks read m_rows through this.
    m_list.reset();
}

// --- the star-up popup -------------------------------------------------------------------------

FormationUpgrade::FormationUpgrade() : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3, kAtlas) {
    // The group and the button inside it have the same name, so the button is looked up within the
    // group.
    engine::Node* group = need("btn_red");
    toolkit::setCaption(group, lang("panel_Military_upgrade_1"));
    onClicked(buttonIn(group, "btn_red"), [this] { closePanel(); });
    // A quarter turn each second without end, a full circle in four.
    if (engine::Node* light = need("light"))
        light->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 90)));
    // The popup cannot be closed in its first moments, so a tap meant for the battle does not.
    LoadingFrame_NoImg_Show();
    // Lifts the block after 0.3 seconds. The delay runs as an action on the popup's own layout, so
    // it depends on that layout staying alive.
    if (engine::Node* root = layout())
        root->runAction(engine::Sequence::create(engine::DelayTime::create(0.3), engine::CallFunc::create([] { LoadingFrame_NoImg_Hide(); })));
    const ManualstarRow* star = ManualstarDataLib::getDataByLevel(FormationOptData::getStarLevel());
    if (!star) {
        // With no row for the star level there is nothing to show. The block is lifted here
        // directly because the layout that carries the delayed one is about to be closed.
        LoadingFrame_NoImg_Hide();
        closePanel();
        return;
    }
    setText(layout(), "star", star->name);
    setColor(need("star"), QualitySystem::getColorByQuality(star->quality).value_or(kWhite));
}
