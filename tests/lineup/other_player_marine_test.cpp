// The separate read-only view of another player's fleet, which no screen opens, fed with the
// stand-in's own scout reply of the sample scenario (three ships in positions 1 to 3, the flagship
// first, five empty positions): its left column, cards, part and skill boxes and pager, and where
// it differs from the line-up screen's read-only mode on the same reply; a refresh while it
// shows, a fleet with a gap and a ship the tables lack. Beside it, the line-up screen on the
// player's own fleet, for the card pager's gestures the two share and those they tell apart.

#include "viewed_fleet_env.h"

#include "support/NodeCheck.h"
#include "support/ScreenEnv.h"
#include "support/TapCheck.h"

#include "Server.h"
#include "battle/SkillDataLib.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Touch.h"
#include "frame/ColorLabel.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "lineup/MarinePanel.h"
#include "lineup/MarineSystem.h"
#include "lineup/MarineViews.h"
#include "lineup/OtherPlayerMarinePanel.h"
#include "net/PacketIds.h"
#include "parts/PartTables.h"
#include "parts/PartsDetailPanel.h"
#include "ships/ShipOptData.h"
#include "ships/ShipsDetailpanelB.h"
#include "toolkit/LoadingFrame.h"

#include <functional>
#include <optional>
#include <string>

namespace {

using Config_LocaleText::lang;
using namespace viewedfleet;

class OtherPlayerMarineTest : public ViewedFleetEnv {
protected:
    void SetUp() override {
        ViewedFleetEnv::SetUp();
        server().watch(ID_DseScoutSoldier, [this](standin::Connection&, const google::protobuf::Message& sent) {
            m_reply = dynamic_cast<const DseScoutSoldier&>(sent);
        });
    }
    // The stand-in's scout reply for the player, as the line-up's look asks for it; the line-up
    // screen's read-only mode it opens is left open.
    const DseScoutSoldier& scout(const std::string& uid) {
        m_reply.reset();
        MarineSystem::viewOtherPlayer(uid, 45);
        EXPECT_TRUE(playUntil([this] { return m_reply.has_value() && MarinePanel::instance() != nullptr; })) << "no reply";
        play(10);
        if (!m_reply) m_reply.emplace();
        return *m_reply;
    }
    // The view fed with a reply, the line-up screen closed.
    void openWith(const DseScoutSoldier& reply) {
        MarinePanel::onCloseBtnClicked();
        play(3);
        OtherPlayerMarinePanel::setDataList(reply);
        OtherPlayerMarinePanel::open();
        ASSERT_NE(OtherPlayerMarinePanel::instance(), nullptr);
        play(5);
    }
    void openOn(const std::string& uid) { openWith(scout(uid)); }
    static OtherPlayerMarinePanel& view() { return *OtherPlayerMarinePanel::instance(); }
    static engine::Node* box(const char* group) { return toolkit::findWidget(view().getChild("up"), group); }
    // The scale of the type icon of a strip row, the font size of a card's ship name and the
    // drawn height of a card's picture.
    static float typeIconScale(engine::Node* row) {
        engine::Node* holder = find(row, "shiptype");
        return holder && !holder->children().empty() ? holder->children().front()->scaleX() : 0;
    }
    static float nameFontSize(engine::Node* card) {
        engine::Node* holder = find(card, "ship_name");
        float size = 0;
        std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
            if (auto* l = dynamic_cast<engine::Label*>(n); l && !l->string().empty() && size == 0) size = l->fontSize();
            for (const auto& c : n->children()) walk(c.get());
        };
        if (holder) walk(holder);
        return size;
    }
    static float pictureHeight(engine::Node* card) {
        engine::Node* holder = find(card, "ship_img");
        if (!holder || holder->children().empty()) return 0;
        const engine::Node* picture = holder->children().front().get();
        return picture->contentSize().height * picture->scaleY();
    }
    // A finger on the current card, moved up (positive) or down by dy, then lifted.
    void dragPager(float dy, int after = 30) {
        auto& touch = engine::Director::instance().touchDispatcher();
        const engine::Vec2 start = testsupport::boxCentre(view().cards()[static_cast<size_t>(view().currentIndex() - 1)]);
        touch.began(start);
        for (int i = 1; i <= 10; ++i) touch.moved({start.x, start.y + dy * static_cast<float>(i) / 10});
        EXPECT_EQ(LoadingFrame::overlay(), nullptr) << "no busy overlay while a finger is on the cards";
        touch.ended({start.x, start.y + dy});
        play(after);
    }
    static std::string partName(const ScoutShip& s, int k) {
        const PartRow* row = PartDataLib::getPartById(s.parts().list(k).partsid());
        return row ? row->name : std::string();
    }

    std::optional<DseScoutSoldier> m_reply;
};

// The two screens that page the cards: the line-up on the player's own fleet (the sample's
// Resolute and Swift, and an empty third slot at level 12) and the view of another player's.
class CardPagerTest : public OtherPlayerMarineTest {
protected:
    void openScreen(bool own) {
        if (!own) return openOn(kViewed);
        MarineSystem::SetMarineSystem_Open(true);
        ASSERT_TRUE(playUntil([] { return MarinePanel::instance() != nullptr; })) << "the line-up never opened";
        play(10);
    }
    static int current(bool own) { return own ? MarinePanel::instance()->currentSlot() : view().currentIndex(); }
    static engine::Node* pagerOf(bool own) { return own ? MarinePanel::instance()->pager() : view().pager(); }
    static engine::Node* shownCard(bool own) {
        return own ? MarinePanel::instance()->cardOf(current(own)) : view().cards()[static_cast<size_t>(current(own) - 1)];
    }
    // A finger on the card shown, where it is drawn, moved up by dy in even steps; then lifted or,
    // with `cancel`, taken away by the engine.
    static void finger(bool own, float dy, int steps, bool cancel = false) {
        engine::Director::instance().measureDrawn();
        const std::optional<engine::Vec2> at = testsupport::clickPoint(shownCard(own));
        ASSERT_TRUE(at.has_value()) << "the card shown is not drawn";
        auto& touch = engine::Director::instance().touchDispatcher();
        touch.began(*at);
        for (int i = 1; i <= steps; ++i) touch.moved({at->x, at->y + dy * static_cast<float>(i) / static_cast<float>(steps)});
        const engine::Vec2 end{at->x, at->y + dy};
        if (cancel) touch.cancelled(end);
        else touch.ended(end);
    }
};

TEST_F(OtherPlayerMarineTest, TheReplyShowsWithItsEightPositionsAndWhereTheLineUpsReadOnlyModeDiffers) {
    // The line-up screen's read-only mode on the reply, for the differences.
    const DseScoutSoldier reply = scout(kViewed);
    MarinePanel& live = *MarinePanel::instance();
    const int liveType = live.panelType();
    const float liveIcon = typeIconScale(live.slotEntry(1));
    const std::string liveLevel = text(find(live.cardOf(1), "txt_name"));
    const float liveFont = nameFontSize(live.cardOf(1));
    EXPECT_EQ(live.slotEntry(4), nullptr) << "the mode packs the ships and drops the empty positions";
    EXPECT_FALSE(shown(find(live.cardOf(1), "user_ship_name")));

    ASSERT_NO_FATAL_FAILURE(openWith(reply));
    EXPECT_TRUE(logged("OtherPlayerMarinePanel init"));
    EXPECT_EQ(view().panelType(), 0) << "the panel beneath is hidden";
    EXPECT_NE(liveType, 0);
    for (const char* b : {"btn_formation", "btn_flagship", "formation", "btn_quickequip", "dec", "jianzhang", "jianzhangpeizhi"})
        EXPECT_FALSE(shown(view().getChild(b))) << b;
    const auto& ships = OtherPlayerMarinePanel::ships();
    ASSERT_EQ(ships.size(), 8u);

    // Eight rows: three ships, the flagship marked at 0.6 and every type icon at its own size; five
    // empty positions on the fleet background with the lock.
    for (int pos = 1; pos <= 8; ++pos) {
        SCOPED_TRACE(pos);
        engine::Node* row = view().row(pos);
        ASSERT_NE(row, nullptr);
        const bool ship = pos <= 3;
        EXPECT_EQ(shown(find(row, "flagship")), pos == 1);
        EXPECT_EQ(shown(find(row, "ship_bg")), !ship);
        EXPECT_FALSE(shown(find(row, "comment")));
        if (ship) {
            EXPECT_FLOAT_EQ(typeIconScale(row), 1.0f);
        }
    }
    EXPECT_FLOAT_EQ(find(view().row(1), "flagship")->scaleX(), 0.6f);
    EXPECT_FLOAT_EQ(liveIcon, 0.6f);

    // One card per ship: the level alone, the table name at 24 points, the owner's name for the
    // ship, the picture 230 high and the flag on the flagship.
    ASSERT_EQ(view().cards().size(), 3u);
    engine::Node* card = view().cards()[0];
    EXPECT_EQ(text(find(card, "txt_name")), std::to_string(ships[0].level()));
    EXPECT_EQ(liveLevel, std::to_string(ships[0].level()) + lang("banshuduiying_dengji_2"));
    EXPECT_FLOAT_EQ(nameFontSize(card), 24);
    EXPECT_FLOAT_EQ(liveFont, 22);
    EXPECT_TRUE(shown(find(card, "user_ship_name")));
    EXPECT_EQ(text(find(card, "user_ship_name")), ships[0].name());
    EXPECT_EQ(text(find(find(card, "ship_msg"), "value_4")), std::to_string(ships[0].maxhp()));
    EXPECT_NEAR(pictureHeight(card), 230, 0.5);
    EXPECT_TRUE(shown(find(card, "shipflag")));
    EXPECT_FALSE(shown(find(view().cards()[1], "shipflag")));

    // The flagship's own parts: a fitted box opens the part card to look at, an empty one shows
    // what belongs there and takes no tap.
    int fitted = 0;
    for (size_t k = 0; k < std::size(MarineViews::kPartSlots); ++k) {
        const auto& slot = MarineViews::kPartSlots[k];
        SCOPED_TRACE(slot.group);
        engine::Node* b = box(slot.group);
        ASSERT_NE(b, nullptr);
        const bool has = ShipOptData::isShipId(ships[0].parts().list(static_cast<int>(k)).id());
        EXPECT_EQ(shown(find(b, "parts_img")), has);
        EXPECT_EQ(shown(find(b, "txt_name")), has);
        tap(find(b, "bg"));
        play(3);
        if (!has) {
            EXPECT_EQ(PartsDetailPanel::instance(), nullptr);
            continue;
        }
        ++fitted;
        EXPECT_EQ(text(find(b, "txt_name")), partName(ships[0], static_cast<int>(k)));
        ASSERT_NE(PartsDetailPanel::instance(), nullptr);
        EXPECT_EQ(PartsDetailPanel::instance()->mode(), PartsDetailPanel::MODE_VIEW);
        PartsDetailPanel::instance()->closePanel();
        play(3);
    }
    EXPECT_EQ(fitted, 2);
    EXPECT_TRUE(logged("partsid = " + std::to_string(ships[0].parts().list(0).partsid())));
    // Its skills as the skill table gives them; a skill id of 0 hides its box.
    engine::Node* bottom = view().getChild("bottom");
    const std::pair<const char*, int> skills[] = {
        {"normal_skill", ships[0].skillid()}, {"initiative_skill", ships[0].activeskillid()}, {"flagship_skill", ships[0].circleskillid()}};
    for (const auto& [group, id] : skills)
        EXPECT_EQ(shown(toolkit::findWidget(bottom, group)), id != 0 && SkillDataLib::getSkillDataById(id) != nullptr) << group;
    EXPECT_EQ(testsupport::screenFaults(), "") << "the view";

    // It sends nothing; closing leaves the formation flag off and shows the harbour again.
    const int scouts = sent("DceScoutSoldier");
    MarineSystem::setOpenFormation(true);
    tap(view().getChild("top"));
    play(3);
    EXPECT_EQ(OtherPlayerMarinePanel::instance(), nullptr);
    EXPECT_FALSE(MarineSystem::isOpenFormation());
    EXPECT_EQ(sent("DceScoutSoldier"), scouts);
    for (const char* change : {"DceSetSoldier", "DceSetCaption", "DceSetTactic", "DceEquipParts"}) EXPECT_EQ(sent(change), 0) << change;
}

TEST_F(OtherPlayerMarineTest, ThePagerTurnsPastAHundredPointsWithAPauseAndTheLeftColumnSelectsAShip) {
    ASSERT_NO_FATAL_FAILURE(openOn(kViewed));
    engine::Node* pager = view().pager();
    // The pager measures as one card, the first, not as the column of all of them.
    const engine::Rect own = pager->nodeToWorldTransform().applyToRect({{0, 0}, pager->contentSize()});
    const engine::Rect first = find(view().cards()[0], "ship_bg")->cascadeBoundingBox();
    EXPECT_NEAR(own.minX(), first.minX(), 1);
    EXPECT_NEAR(own.minY(), first.minY(), 1);
    EXPECT_NEAR(own.size.width, first.size.width, 1);
    EXPECT_NEAR(own.size.height, first.size.height, 1);
    dragPager(-150);  // before the first card: back
    EXPECT_EQ(view().currentIndex(), 1);
    EXPECT_FLOAT_EQ(pager->position().y, 0);
    dragPager(100);  // not enough: back
    EXPECT_EQ(view().currentIndex(), 1);
    EXPECT_FLOAT_EQ(pager->position().y, 0);
    dragPager(101, 12);  // the turn takes 0.3 s, then a pause of 0.3 s
    EXPECT_EQ(view().currentIndex(), 2);
    EXPECT_TRUE(view().paging()) << "the pause after the turn";
    play(20);
    EXPECT_FALSE(view().paging());
    EXPECT_FLOAT_EQ(pager->position().y, OtherPlayerMarinePanel::PAGE);
    // Harrier carries no parts: its boxes show their empty pictures.
    EXPECT_FALSE(shown(find(box("weapon"), "parts_img")));
    dragPager(150);
    play(10);
    EXPECT_EQ(view().currentIndex(), 3);
    dragPager(150);  // past the last card: back
    EXPECT_EQ(view().currentIndex(), 3);
    EXPECT_FLOAT_EQ(pager->position().y, 2 * OtherPlayerMarinePanel::PAGE);

    // The left column: a ship's row slides the pager to its card; an empty position's does nothing.
    tap(view().row(1));
    play(10);
    EXPECT_EQ(view().currentIndex(), 1);
    EXPECT_FLOAT_EQ(pager->position().y, 0);
    EXPECT_TRUE(shown(find(box("weapon"), "parts_img")));
    tap(view().row(6));
    play(10);
    EXPECT_EQ(view().currentIndex(), 1);

    // An item refresh while card 2 shows rebuilds both columns where they stood.
    tap(view().row(2));
    play(10);
    dynamic_cast<engine::Label*>(find(view().cards()[1], "txt_name"))->setString("stale");
    EventManager::dispatchGameEvent(EventDefines::EVENT_REFRESH_ITEM);
    play(1);
    ASSERT_EQ(view().cards().size(), 3u);
    EXPECT_NE(text(find(view().cards()[1], "txt_name")), "stale");
    EXPECT_EQ(view().currentIndex(), 2);
    EXPECT_FLOAT_EQ(view().pager()->position().y, OtherPlayerMarinePanel::PAGE);
    EXPECT_EQ(view().cards()[1]->position().y - view().cards()[0]->position().y, -OtherPlayerMarinePanel::PAGE);
    EXPECT_FALSE(shown(find(box("weapon"), "parts_img")));
}

TEST_F(OtherPlayerMarineTest, AGapAndAShipTheTablesLackKeepRowsAndCardsInStep) {
    ASSERT_NO_FATAL_FAILURE(openOn(kGapped));
    // The empty position keeps its row; the unknown ship's row is there, without a picture of it.
    EXPECT_TRUE(shown(find(view().row(2), "ship_bg")));
    EXPECT_FALSE(shown(find(view().row(3), "flagship")));
    // One card per ship, past the gap: the unknown ship's card hides its texts.
    ASSERT_EQ(view().cards().size(), 2u);
    engine::Node* unknown = view().cards()[1];
    for (const char* n : {"txt_name", "user_ship_name", "ship_msg", "ship_name", "btn_exclamation"})
        EXPECT_FALSE(shown(find(unknown, n))) << n;
    // Its row only sounds; the empty position's row takes no tap.
    tap(view().row(3));
    play(10);
    EXPECT_EQ(view().currentIndex(), 1);
    tap(view().row(2));
    play(10);
    EXPECT_EQ(view().currentIndex(), 1);
    // Paging reaches it: its parts are none, so the boxes show their empty pictures.
    EXPECT_TRUE(shown(find(box("weapon"), "parts_img")));
    dragPager(150);
    EXPECT_EQ(view().currentIndex(), 2);
    EXPECT_FALSE(shown(find(box("weapon"), "parts_img")));
    EXPECT_FALSE(shown(find(view().cards()[0], "shipflag"))) << "a flagship id naming no ship marks none";
}

// Each case turns to the second card first, then touches it. A touch that never steps past the
// slop is a tap on the line-up: the pager snaps back to its card and the card's ship opens, however
// far the finger crept; the other player's view opens nothing, but pages on any release far enough
// from its card. Where the pager comes to rest is what the screen's refresh puts it back to.
TEST_F(CardPagerTest, BothScreensTapDragAndRestTheirCardsAsTheirOwnRulesSay) {
    struct Case {
        const char* what;
        bool own;
        float dy;
        int steps;
        bool cancel;
        std::optional<float> atRelease;  // the pager's y as the finger leaves
        int index;                       // the card shown after
        bool opens;                      // the ship card of the card shown opens
    };
    constexpr float P = MarinePanel::PAGE;
    const Case cases[] = {
        {"line-up: a tap after a turn", true, 0, 0, false, P, 2, true},
        {"view: a tap after a turn", false, 0, 0, false, P, 2, false},
        {"line-up: a touch creeping 120 points taps", true, 120, 40, false, P, 2, true},
        {"view: a touch creeping 120 points pages", false, 120, 40, false, std::nullopt, 3, false},
        {"line-up: a cancelled tap", true, 0, 0, true, P, 2, false},
        {"view: a cancelled tap", false, 0, 0, true, P, 2, false},
        {"line-up: a short drag back eases from where it was let go", true, -60, 10, false, P - 60, 2, false},
        {"view: a short drag back eases from where it was let go", false, -60, 10, false, P - 60, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(openScreen(c.own));
        if (c.own) {
            ASSERT_NE(MarinePanel::instance()->entryOf(2), nullptr);
        }
        ASSERT_NO_FATAL_FAILURE(finger(c.own, 150, 10));
        play(45);
        ASSERT_EQ(current(c.own), 2);
        engine::Node* pager = pagerOf(c.own);
        ASSERT_FLOAT_EQ(pager->position().y, P);

        ASSERT_NO_FATAL_FAILURE(finger(c.own, c.dy, c.steps, c.cancel));
        if (c.atRelease) {
            EXPECT_FLOAT_EQ(pager->position().y, *c.atRelease);
        }
        play(45);
        EXPECT_EQ(current(c.own), c.index);
        EXPECT_FLOAT_EQ(pager->position().y, P * static_cast<float>(c.index - 1));
        ShipsDetailpanelB* card = ShipsDetailpanelB::instance();
        if (c.opens) {
            EXPECT_NE(card, nullptr) << "no ship card opened";
            if (card) {
                EXPECT_EQ(card->record()->serverData.id(), MarinePanel::instance()->entryOf(c.index)->shipdata->serverData.id());
            }
        } else {
            EXPECT_EQ(card, nullptr) << "a ship card opened";
        }
        EXPECT_EQ(PartsDetailPanel::instance(), nullptr);
        if (card) {
            card->closePanel();
            play(3);
        }

        EventManager::dispatchGameEvent(c.own ? EventDefines::EVENT_MARINE_REFRESH : EventDefines::EVENT_REFRESH_ITEM);
        play(1);
        EXPECT_FLOAT_EQ(pagerOf(c.own)->position().y, P * static_cast<float>(c.index - 1)) << "after the refresh";
        if (c.own) MarinePanel::onCloseBtnClicked();
        else view().closePanel();
        play(3);
    }
}

}  // namespace
