// The ship cards: the owned-ship card from the dock and for a fleet slot, its two read-only
// variants, the card by ship id, the colour runs and level walks of their skills, and the
// full-size picture a tap on the header opens.

#include "ships_env.h"

#include "battle/SkillDataLib.h"
#include "engine/Action.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "harbour/BuildingOptData.h"
#include "harbour/BuildingSystem.h"
#include "ships/BigShipPanel.h"
#include "ships/DockPanel.h"
#include "ships/ShipCardVariants.h"
#include "ships/ShipChangePanel.h"
#include "ships/ShipViews.h"
#include "ships/ShipsDetailpanelB.h"
#include "ships/ShopSpyShipDitlPanel.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/QualitySystem.h"
#include "frame/Config.h"

#include <fstream>

namespace {

using namespace shipstest;

constexpr engine::Color3B kReached{255, 161, 51};
constexpr engine::Color3B kPending{222, 222, 222};

class CardTest : public ShipsEnv {
protected:
    static engine::Node* sheet() {
        if (auto* c = ShipsDetailpanelB::instance()) return c->sheet();
        return nullptr;
    }
    // The runs of a text block held by a node: text and colour of each, in order.
    static std::vector<std::pair<std::string, engine::Color3B>> runs(engine::Node* holder) {
        std::vector<std::pair<std::string, engine::Color3B>> out;
        std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
            for (const auto& c : n->children()) {
                if (auto* l = dynamic_cast<engine::Label*>(c.get())) {
                    // A shadowed run's black copy follows it.
                    if (!out.empty() && l->string() == out.back().first && l->color() == engine::Color3B{0, 0, 0}) continue;
                    out.emplace_back(l->string(), l->color());
                }
                walk(c.get());
            }
        };
        if (holder) walk(holder);
        return out;
    }
    // The card of a dock ship, opened by a tap on its picture on My ships.
    void openFromDock(const ShipData& s) {
        BuildingSystem::onBuildingTap(BUILD_YARD);
        sendShips({s});
        sendFleet({});
        ListItem* row = DockPanel::instance()->list()->getItemAt(1);
        tap(find(row->view().get(), "ship_img_bg"));
        frames(1);
        ASSERT_NE(ShipsDetailpanelB::instance(), nullptr);
    }
};

TEST_F(CardTest, TheDockCardShowsTheServersValuesAndTheStagesReached) {
    givenPlayer(30);
    ShipData s = ship("a", ARDEN + 3, 20, "Aurora");
    s.set_maxhp(9999);
    openFromDock(s);
    engine::Node* head = find(sheet(), "left_up");
    EXPECT_EQ(runs(find(head, "txt_ship_name")),
              (std::vector<std::pair<std::string, engine::Color3B>>{{"Arden", *QualitySystem::getColorByQuality(3)},
                                                                     {"+3", ShipViews::kStageGreen}}));
    EXPECT_EQ(text(find(head, "ship_lvl")), "20" + lang("banshuduiying_dengji_2"));
    engine::Node* stats = find(sheet(), "right_up");
    EXPECT_EQ(text(find(stats, "value_4")), "9999");  // the server's value, not the table's
    EXPECT_EQ(text(find(stats, "txt_ship_name")), "Aurora");
    EXPECT_EQ(text(find(stats, "quality")), "3");
    EXPECT_EQ(shownText(find(stats, "lvl")), "20/30");
    EXPECT_EQ(text(find(sheet(), "ship_int", "int")), ShipDataLib::getShipDataById(ARDEN)->desc);
    // Stages 1 to 3 reached from the chain's first row, 4 and 5 still to come; no advance line.
    engine::Node* stages = find(sheet(), "gaizao_int");
    EXPECT_EQ(runs(find(stages, "gaizao_3", "name"))[0].second, kReached);
    EXPECT_EQ(find(stages, "gaizao_4", "value")->color(), kPending);
    EXPECT_EQ(text(find(stages, "gaizao_3", "value")),
              "\xEF\xBC\x9A" + lang("BUFFSYSTEM_FIRE_ATK_PER") + " + 5%");  // Arden+2's bonus
    EXPECT_EQ(text(find(stages, "gaizao_4", "value")), "\xEF\xBC\x9A" + lang("BUFFSYSTEM_HIT_CON") + " + 2.5%");
    EXPECT_FALSE(shown(find(stages, "superGai_0")));
    // Skills of the record: levels up the chain; no flagship skill for a ship that cannot lead.
    engine::Node* skills = find(sheet(), "skill_int");
    EXPECT_EQ(text(find(skills, "normal_skill", "skill_lvl")), lang("panel_ShipsDetailpanelB_dengji") + " 1/4");
    EXPECT_EQ(text(find(skills, "active_skill", "skil_type")), "Smoke Screen");
    EXPECT_FALSE(shown(find(skills, "flag_skill")));

    // Without a slot: one centred close button; renaming from My ships, the name moved aside.
    auto* card = ShipsDetailpanelB::instance();
    EXPECT_FALSE(shown(card->getChild("btn_back")));
    EXPECT_FALSE(shown(card->getChild("btn_red2")));
    EXPECT_EQ(card->getChild("btn_red1")->position().x, 0);
    EXPECT_EQ(text(find(card->getChild("btn_red1"), "txt_name")), lang("panel_ShipsDetailpanelB_btn_close"));
    EXPECT_TRUE(shown(find(stats, "btn_rename")));
    EXPECT_FALSE(shown(find(sheet(), "btn_dec")));  // below level 40
    tap(card->layout(), "btn_red1", "btn_red");
    EXPECT_EQ(ShipsDetailpanelB::instance(), nullptr);
    EXPECT_NE(DockPanel::instance(), nullptr);

    // At the table's top level the level line says so.
    sendUpdate(ship("a", ARDEN + 3, 60));
    ShipsDetailpanelB::open(owned("a"), std::nullopt, false);
    EXPECT_EQ(shownText(find(find(sheet(), "right_up"), "lvl")), lang("panel_parts_upgrade_txt_lvlmax_2"));
    EXPECT_FALSE(shown(find(sheet(), "right_up", "btn_rename")));
}

TEST_F(CardTest, AFleetSlotsCardOffersTheActionsAndFollowsTheSlot) {
    givenPlayer(39);
    sendShips({ship("s", VALIANT + 5, 30), ship("ss", VALIANT + 6, 30), ship("t", TEMPEST, 30)});
    sendFleet({"s", "t"});
    ShipsDetailpanelB::open(owned("s"), 1, true);  // as the fleet line-up opens it
    auto* card = ShipsDetailpanelB::instance();
    ASSERT_NE(card, nullptr);
    engine::Node* remould = card->getChild("btn_red1");
    EXPECT_EQ(text(find(remould, "txt_name")), lang("panel_Shiptransform_btn_advanced"));
    EXPECT_TRUE(dynamic_cast<engine::Button*>(find(remould, "btn_red"))->isEnabled());
    EXPECT_EQ(text(find(card->getChild("btn_back"), "txt_name")), lang("panel_ShipsDetailpanelB_txt_back"));
    // An S ship at stage 5: every stage reached and the advance to come, in grey.
    engine::Node* advance = find(sheet(), "gaizao_int", "superGai_0");
    EXPECT_TRUE(shown(advance));
    EXPECT_EQ(find(advance, "value")->color(), kPending);
    EXPECT_EQ(text(find(advance, "value")), "\xEF\xBC\x9A" + lang("Config_AdvancedbuffData_3_1"));
    EXPECT_FALSE(shown(find(sheet(), "btn_dec")));  // medals open at 40
    PlayerOptData::setLevel(14);
    tap(card->layout(), "btn_blue2", "btn_red");
    EXPECT_EQ(lastToast(), lang("ui_main_function_scientific", 15));
    PlayerOptData::setLevel(39);

    // The choice list puts the SS ship into slot 1: the card shows it on the fleet's answer.
    sendFleet({"ss", "t"});
    EXPECT_EQ(ShipsDetailpanelB::instance()->record(), owned("ss"));
    EXPECT_FALSE(dynamic_cast<engine::Button*>(find(remould, "btn_red"))->isEnabled());
    EXPECT_EQ(text(find(remould, "txt_name")), lang("panel_ShipsDetailpanelB_btn_remould"));
    EXPECT_EQ(find(advance, "value")->color(), kReached);  // the advance made
    // Change opens the choice list for the card's slot.
    tap(card->layout(), "btn_blue1", "btn_blue");
    ASSERT_NE(ShipChangePanel::instance(), nullptr);
    EXPECT_EQ(ShipChangePanel::instance()->slot(), 1);
    ShipChangePanel::CloseWindow();
    ShipsDetailpanelB::onBackBtnClicked();

    givenPlayer(40);
    ShipsDetailpanelB::open(owned("t"), 2, true);
    EXPECT_TRUE(shown(find(sheet(), "btn_dec")));
    EXPECT_EQ(text(find(sheet(), "right_up", "comment_1")), lang("panel_ShipsDetailpanelB_txt_comment_3"));
}

TEST_F(CardTest, ColourRunsAndLevelWalksOfSkillTexts) {
    const auto drawn = [](const std::string& text) {
        auto block = ColorLabel::create(340, 50, 18);
        ShipViews::addColorRuns(*block, text);
        std::vector<std::pair<std::string, engine::Color3B>> out;
        for (const auto& l : block->labelList()) out.emplace_back(l->string(), l->color());
        return std::make_pair(out, block->mPoint().x == 0);
    };
    const engine::Color3B white{255, 255, 255}, orange{255, 153, 0};
    auto [pieces, newLine] = drawn("Fires #FF9900twice# now");
    EXPECT_EQ(pieces, (std::vector<std::pair<std::string, engine::Color3B>>{{"Fires ", white}, {"twice", orange}, {" now", white}}));
    EXPECT_TRUE(newLine);
    // A run ending the text breaks the line after it.
    EXPECT_TRUE(drawn("#FF9900all#").second);
    // A "#" that opens no run is plain text: no closing "#", or fewer than six hex digits.
    EXPECT_EQ(drawn("up #FF9900 forever").first,
              (std::vector<std::pair<std::string, engine::Color3B>>{{"up #FF9900 forever", white}}));
    EXPECT_EQ(drawn("#12ab# and #GG0000x#").first,
              (std::vector<std::pair<std::string, engine::Color3B>>{{"#12ab# and #GG0000x#", white}}));

    // The walk up a skill stops at its last row, at a missing row, and after a bounded count.
    EXPECT_EQ(ShipViews::walkSkill(1102).last->level, 4);
    EXPECT_EQ(ShipViews::walkSkill(1104).rows, 1);
    EXPECT_EQ(ShipViews::walkSkill(301).rows, 1);  // upLevel -1 is a last level too
    std::ofstream table(writableDir() + "/skills.txt");
    table << "h\nh\n";
    for (int id = 5001; id <= 5003; ++id) table << id << "\t\t\t\t\t1\t0\t0\t0\t0\t0\t0\t0\t0\t" << id - 5000 << "\t1\n";
    for (int id = 6001; id <= 6200; ++id) table << id << "\t\t\t\t\t1\t0\t0\t0\t0\t0\t0\t0\t0\t1\t1\n";
    table.close();
    SkillDataLib::processData(writableDir() + "/", "skills.txt");
    EXPECT_EQ(ShipViews::walkSkill(5001).last->id, 5003);
    EXPECT_EQ(ShipViews::walkSkill(6001).rows, ShipViews::kSkillWalkLimit + 1);
    EXPECT_EQ(ShipViews::walkSkill(7001).last, nullptr);
}

TEST_F(CardTest, TheReadOnlyCardsAndTheCardById) {
    givenPlayer(40);
    sendShips({ship("s", VALIANT + 5, 30), ship("k", KESTREL, 12)});
    sendFleet({});
    ShipsChangeDetailpanel::open(owned("k"));
    auto* choice = ShipsChangeDetailpanel::instance();
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(text(find(choice->sheet(), "left_up", "ship_lvl")), "Lv.12");
    EXPECT_FALSE(shown(find(choice->sheet(), "right_up", "btn_rename")));
    EXPECT_FALSE(shown(find(choice->sheet(), "btn_dec")));
    EXPECT_FALSE(shown(choice->getChild("btn_blue1")));
    EXPECT_EQ(choice->getChild("btn_red1")->position().x, 0);
    choice->closePanel();

    // The advance preview of the S ship at level 30: the SS row's name and values at that level
    // (hp 4400 and 26 a level: 4400 + 29 * 26), the speed the S ship's own.
    auto preview = ShipPreviewPanel::previewOf(*owned("s"), *ShipDataLib::getShipDataById(VALIANT + 6));
    EXPECT_EQ(preview->baseData->quality, 6);
    EXPECT_EQ(preview->serverData.maxhp(), 5154);
    EXPECT_EQ(preview->serverData.speed(), 26);
    ShipPreviewPanel::open(preview);
    auto* p = ShipPreviewPanel::instance();
    ASSERT_NE(p, nullptr);
    engine::Node* stages = find(p->sheet(), "gaizao_int");
    EXPECT_EQ(runs(find(p->sheet(), "left_up", "txt_ship_name"))[0].first, "Valiant II");
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(find(stages, "gaizao_" + std::to_string(i), "value")->color(), kReached) << i;
    EXPECT_EQ(find(stages, "superGai_0", "value")->color(), kReached);
    p->closePanel();

    // By ship id: the row at level 1, the base row's name, every stage still to come, the
    // overlay of whoever opened it taken down.
    LoadingFrame_NoImg_Show();
    ShopSpyShipDitlPanel::open(ARDEN + 3);
    auto* card = ShopSpyShipDitlPanel::instance();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->panelType(), Config::PANELTYPE_LVL_3);
    engine::Node* sheet = card->sheet();
    EXPECT_EQ(runs(find(sheet, "left_up", "txt_ship_name"))[0].first, "Arden");
    EXPECT_EQ(text(find(sheet, "left_up", "ship_lvl")), "1" + lang("banshuduiying_dengji_2"));
    EXPECT_EQ(shownText(find(sheet, "right_up", "lvl")), "1/40");
    EXPECT_EQ(text(find(sheet, "right_up", "value_4")), "1680");
    EXPECT_EQ(find(find(sheet, "gaizao_int", "gaizao_1"), "value")->color(), kPending);
    EXPECT_FALSE(shown(find(sheet, "gaizao_int", "superGai_0")));
    EXPECT_EQ(text(find(find(sheet, "skill_int", "normal_skill"), "skill_lvl")), lang("panel_ShipsDetailpanelB_dengji") + " 1/4");
    frames(10);
    EXPECT_EQ(LoadingFrame::overlay(), nullptr);
    ShopSpyShipDitlPanel::open(VALIANT);  // one at a time
    EXPECT_EQ(ShopSpyShipDitlPanel::instance(), card);
    card->closePanel();
    ShopSpyShipDitlPanel::open(VALIANT);
    EXPECT_TRUE(shown(find(ShopSpyShipDitlPanel::instance()->sheet(), "gaizao_int", "superGai_0")));
}

// A skill whose own row is already its last level (upLevel -2) has no chain to count: the card by
// id leaves its level line as the layout has it.
TEST_F(CardTest, TheCardByIdLeavesTheLevelOfASkillAtItsLastRowAsLaidOut) {
    std::ofstream table(writableDir() + "/skills.txt");
    table << "h\nh\n";
    const auto row = [&table](int id, int level, int upLevel) {
        table << id << "\t\t\t\t\t1\t0\t0\t0\t0\t0\t0\t0\t0\t" << level << "\t" << upLevel << "\n";
    };
    row(1101, 5, -2);  // Arden's normal skill
    row(1201, 1, 1);   // its initiative skill, two rows
    row(1202, 2, -2);
    table.close();
    SkillDataLib::processData(writableDir() + "/", "skills.txt");
    ShopSpyShipDitlPanel::open(ARDEN);
    ASSERT_NE(ShopSpyShipDitlPanel::instance(), nullptr);
    engine::Node* skills = find(ShopSpyShipDitlPanel::instance()->sheet(), "skill_int");
    EXPECT_TRUE(shown(find(skills, "normal_skill")));
    EXPECT_EQ(text(find(find(skills, "normal_skill"), "skill_lvl")), "");
    EXPECT_EQ(text(find(find(skills, "active_skill"), "skill_lvl")), lang("panel_ShipsDetailpanelB_dengji") + " 1/2");
}

TEST_F(CardTest, ATapOnThePictureFliesItOutToFullSize) {
    givenPlayer(30);
    openFromDock(ship("a", VALIANT + 6, 30));
    engine::Node* holder = find(sheet(), "left_up", "ship_img");
    const float cardScale = holder->children().back()->scale();
    tap(holder);
    auto* big = BigShipPanel::instance();
    ASSERT_NE(big, nullptr);
    EXPECT_FALSE(holder->isVisible());
    EXPECT_FLOAT_EQ(big->picture()->scale(), cardScale);
    engine::Node* star = big->getChild("star_node");
    EXPECT_FALSE(star->isVisible());
    EXPECT_TRUE(logged("##########Error:File is not Found, url:#game_big_ship_star_6.png"));  // the SS star
    seconds(0.6);
    EXPECT_FLOAT_EQ(big->picture()->scale(), 1);
    EXPECT_TRUE(star->isVisible());
    EXPECT_TRUE(holder->isVisible());
    // A tap anywhere closes it; the card stays as it was.
    tapAt({480, 320});
    frames(1);
    EXPECT_EQ(BigShipPanel::instance(), nullptr);
    EXPECT_TRUE(holder->isVisible());
    EXPECT_NE(ShipsDetailpanelB::instance(), nullptr);

    // A tap during the flight closes at once and shows the card's picture again.
    tap(holder);
    frames(2);
    ASSERT_NE(BigShipPanel::instance(), nullptr);
    tapAt({100, 100});
    frames(1);
    EXPECT_EQ(BigShipPanel::instance(), nullptr);
    EXPECT_TRUE(holder->isVisible());
    // A drag of the sheet opens nothing.
    auto& touch = engine::Director::instance().touchDispatcher();
    const engine::Vec2 at = testsupport::boxCentre(holder);
    touch.began(at);
    touch.moved(at + engine::Vec2{0, 40});
    touch.ended(at + engine::Vec2{0, 40});
    frames(1);
    EXPECT_EQ(BigShipPanel::instance(), nullptr);
}

}  // namespace
