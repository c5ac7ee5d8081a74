// The remould screen with the advance from S to SS and its celebration, against the in-process
// peer: what each step shows, the client's checks in order, the results, and the celebration
// when the result finds the advance step on show.

#include "ships_env.h"

#include "frame/Toasts.h"
#include "ships/AdvancedEffectPanel.h"
#include "ships/ShipCardVariants.h"
#include "ships/ShiptransformPanel.h"
#include "toolkit/LoadingFrame.h"

namespace {

using namespace shipstest;

class RemouldTest : public ShipsEnv {
protected:
    void openRemould(const ShipData& s) {
        sendShips({s});
        ShiptransformPanel::open(owned(s.id()), ShiptransformPanel::dock);
        ASSERT_NE(ShiptransformPanel::instance(), nullptr);
    }
    static engine::Node* screen() { return ShiptransformPanel::instance()->layout(); }
    static engine::Node* right(std::string_view name) { return find(find(screen(), "right"), name); }
    static std::string mainCaption() { return text(find(screen(), "btn_red", "txt_name")); }
    void press() { tap(screen(), "btn_red", "btn_red"); }
    void result(int res) {
        DseRemouldShip m;
        m.set_res(res);
        serverSends(m);
    }
};

TEST_F(RemouldTest, EachStepShowsItsGainsBonusAndCosts) {
    givenPlayer(30);
    openRemould(ship("a", ARDEN, 20));
    EXPECT_EQ(shownText(right("lvl")), "0+1");
    // At level 20 the first stage's hp is 1671 and the next stage's 1731.
    EXPECT_EQ(shownText(right("value_4")), "1671 + 60");
    EXPECT_EQ(text(right("comment_6")), lang("BUFFSYSTEM_FIRE_ATK_CON_2") + " + ");
    EXPECT_EQ(text(right("value_6")), "40");
    EXPECT_FALSE(shown(right("comment_7")));
    EXPECT_EQ(mainCaption(), lang("panel_Shiptransform_btn_transform"));
    EXPECT_FALSE(shown(find(screen(), "btn_blue")));
    EXPECT_EQ(text(find(screen(), "item1", "name")), "Arden Blueprint" + lang("panel_misteryShop_nameStr1"));
    EXPECT_EQ(text(find(screen(), "item1", "count")), "0/0");
    EXPECT_EQ(find(screen(), "item1", "count")->color(), (engine::Color3B{0, 255, 0}));
    EXPECT_EQ(text(find(screen(), "item2", "name")), "20000" + lang("panel_reward_txt_comment_1"));
    EXPECT_FALSE(shown(find(screen(), "item2", "count")));
    EXPECT_FALSE(shown(find(screen(), "item3", "name")));
    ShiptransformPanel::instance()->closePanel();

    // The advance of an S ship at stage 5: no stage line, quality 5 to 6, the preview offered.
    openRemould(ship("s", VALIANT + 5, 30));
    EXPECT_FALSE(shown(right("lvl")));
    EXPECT_FALSE(shown(right("lvl_comment")));
    EXPECT_EQ(text(find(right("quality"), "quality2")), "6");
    EXPECT_TRUE(shown(find(right("quality"), "toImg")));
    EXPECT_EQ(mainCaption(), lang("panel_Shiptransform_btn_advanced"));
    EXPECT_TRUE(shown(find(screen(), "btn_blue")));
    EXPECT_EQ(text(right("value_7")), lang("Config_AdvancedbuffData_3_1"));
    EXPECT_EQ(text(right("comment_7")), lang("panel_ShipsDetailpanelB_jinjie2"));
    EXPECT_EQ(text(find(screen(), "item2", "count")), "0/10");  // senior paper
    EXPECT_EQ(find(screen(), "item2", "count")->color(), (engine::Color3B{255, 0, 0}));
    EXPECT_EQ(text(find(screen(), "item3", "count")), "0/2");    // the advance material
    tap(screen(), "btn_blue", "btn_blue");
    ASSERT_NE(ShipPreviewPanel::instance(), nullptr);
    EXPECT_EQ(ShipPreviewPanel::instance()->shown().baseData->id, VALIANT + 6);
    ShipPreviewPanel::onBackBtnClicked();
    ShiptransformPanel::instance()->closePanel();

    // The end of a chain, and an SS ship (which this client does not remould further).
    for (int id : {ARDEN + 5, VALIANT + 6}) {
        openRemould(ship("e", id, 30));
        EXPECT_EQ(mainCaption(), lang("alert_firstcharge_btn_red")) << id;
        EXPECT_EQ(shown(right("lvl")), id == ARDEN + 5) << id;
        if (id == ARDEN + 5) {
            EXPECT_EQ(shownText(right("lvl")), lang("panel_Shiptransform_txt_max"));
        }
        EXPECT_FALSE(shown(find(screen(), "item1", "name")));
        EXPECT_EQ(shownText(right("value_4")).find(" + "), std::string::npos);
        press();  // closes the screen
        EXPECT_EQ(ShiptransformPanel::instance(), nullptr);
    }
    EXPECT_TRUE(sentNames().empty());
}

TEST_F(RemouldTest, TheChecksComeInOrderAndASentRemouldWaitsForItsResult) {
    // The Valiant's (4) and the Arden's (3) blueprints are held, without a copy.
    sendPapers({{3, 0}, {4, 0}});
    // The advance below level 50: only the level is told, whatever else is missing.
    givenPlayer(49, 0);
    openRemould(ship("s", VALIANT + 5, 30));
    press();
    EXPECT_EQ(lastToast(), lang("panel_Shiptransform_txt_windword_10"));
    // At 50 the gold is not asked for; the paper and the material are, in that order.
    givenPlayer(50, 0, 0, 9);
    press();
    EXPECT_EQ(lastToast(), lang("panel_Shiptransform_txt_windword_8"));
    givenPlayer(50, 0, 0, 10);
    givenBag({{ShipSystem::ADVANCE_ITEM, 1}});
    press();
    EXPECT_EQ(lastToast(), lang("panel_Shiptransform_txt_windword_9"));
    EXPECT_TRUE(sentNames().empty());
    givenBag({{ShipSystem::ADVANCE_ITEM, 2}});  // owned equal to needed passes
    press();
    EXPECT_EQ(lastSent<DceRemouldShip>("DceRemouldShip").id(), "s");
    EXPECT_FALSE(ShiptransformPanel::instance()->mainTouchable());
    ShiptransformPanel::instance()->closePanel();

    // Blueprints short and gold short at once: the blueprints are told.
    givenPlayer(30, 0);
    openRemould(ship("b", ARDEN + 1, 20));
    press();
    EXPECT_EQ(lastToast(), lang("panel_Shiptransform_txt_windword_4"));
    sendPapers({{3, 1}, {4, 0}});
    press();
    EXPECT_EQ(lastToast(), lang("panel_Shiptransform_txt_windword_5"));
    EXPECT_TRUE(sentNames().empty());

    // The server's refusals show their toasts and give the button back; an unknown one only that.
    givenPlayer(30, 500000);
    press();
    ASSERT_EQ(sentNames(), (std::vector<std::string>{"DceRemouldShip"}));
    const struct {
        int res;
        const char* key;
    } codes[] = {{1, "panel_Shiptransform_txt_windword_3"}, {-2, "panel_Shiptransform_txt_windword_6"},
                 {5, "panel_Shiptransform_txt_windword_6"}, {6, "panel_Shiptransform_txt_windword_9"},
                 {7, "panel_Shiptransform_txt_windword_8"}, {4, nullptr}};
    for (const auto& c : codes) {
        GlobalSystem::loadToasts();
        result(c.res);
        EXPECT_EQ(lastToast(), c.key ? lang(c.key) : "") << c.res;
        EXPECT_TRUE(ShiptransformPanel::instance()->mainTouchable());
    }

    // No answer at all: the overlay gives up after three seconds, but the button stays locked
    // until a result or the screen's next opening.
    press();
    EXPECT_FALSE(ShiptransformPanel::instance()->mainTouchable());
    seconds(4.5);
    EXPECT_EQ(LoadingFrame::overlay(), nullptr);
    EXPECT_FALSE(ShiptransformPanel::instance()->mainTouchable());
    const std::string id = ShiptransformPanel::instance()->record()->serverData.id();
    ShiptransformPanel::instance()->closePanel();
    BasePanel::flushClosed();
    ShiptransformPanel::open(owned(id), ShiptransformPanel::dock);
    ASSERT_NE(ShiptransformPanel::instance(), nullptr);
    EXPECT_TRUE(ShiptransformPanel::instance()->mainTouchable());
}

TEST_F(RemouldTest, AnOrdinaryRemouldPlaysItsEffectAndTheUpdateMovesTheScreenOn) {
    givenPlayer(30, 500000);
    openRemould(ship("a", ARDEN, 20));
    press();
    result(0);
    EXPECT_EQ(lastToast(), lang("panel_Shiptransform_txt_windword_2"));
    EXPECT_NE(find(screen(), "left", "ship_img")->getChildByName("remould_effect"), nullptr);
    EXPECT_EQ(AdvancedEffectPanel::instance(), nullptr);
    sendUpdate(ship("a", ARDEN + 1, 20));
    EXPECT_EQ(shownText(right("lvl")), "+1+2");
    EXPECT_EQ(ShiptransformPanel::instance()->nextStage()->id, ARDEN + 2);
}

// The advance's result and the ship's update are two replies. The result celebrates when the
// screen still shows the advance step as it arrives, for the row on show; after the update it
// finds the SS ship and shows the ordinary success.
TEST_F(RemouldTest, TheAdvanceCelebratesWhenItsResultFindsTheAdvanceStepOnShow) {
    for (const bool updateFirst : {false, true}) {
        SCOPED_TRACE(updateFirst ? "update first" : "result first");
        givenPlayer(55, 0, 0, 10);
        givenBag({{ShipSystem::ADVANCE_ITEM, 2}});
        openRemould(ship("s", VALIANT + 5, 30));
        press();
        if (updateFirst) sendUpdate(ship("s", VALIANT + 6, 30));
        result(0);
        if (!updateFirst) sendUpdate(ship("s", VALIANT + 6, 30));
        if (updateFirst) {
            EXPECT_EQ(AdvancedEffectPanel::instance(), nullptr);
            EXPECT_EQ(lastToast(), lang("panel_Shiptransform_txt_windword_2"));
            EXPECT_NE(find(screen(), "left", "ship_img")->getChildByName("remould_effect"), nullptr);
        } else {
            ASSERT_NE(AdvancedEffectPanel::instance(), nullptr);
            EXPECT_EQ(AdvancedEffectPanel::instance()->shipId(), VALIANT + 5);
            AdvancedEffectPanel::instance()->closePanel();
            EXPECT_EQ(topLayout(), "panel_shiptransform");
        }
        // Under it the remould screen has moved on to the SS ship, the end of its chain.
        EXPECT_EQ(ShiptransformPanel::instance()->record()->baseData->id, VALIANT + 6);
        EXPECT_EQ(ShiptransformPanel::instance()->nextStage(), nullptr);
        ShiptransformPanel::instance()->closePanel();
        BasePanel::flushClosed();
    }
}

TEST_F(RemouldTest, TheCelebrationTurnsTheFrameThenWaitsForTheConfirm) {
    AdvancedEffectPanel::open(VALIANT + 5);
    auto* c = AdvancedEffectPanel::instance();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(text(c->getChild("name")), "Valiant");  // the stage suffix dropped
    auto* frame = dynamic_cast<engine::Sprite*>(c->getChild("shipBg"));
    const auto startFrame = frame->spriteFrame();
    engine::Node* confirm = c->getChild("confirmBt");
    EXPECT_FALSE(confirm->isVisible());
    seconds(1.5);  // 0.5 s to the sequence, 0.72 s into it the burst
    EXPECT_NE(frame->spriteFrame(), startFrame);
    EXPECT_EQ(frame->spriteFrame()->name, "itemBack_ship_big_6.png");
    AdvancedEffectPanel::open(VALIANT + 5);  // one at a time
    EXPECT_EQ(AdvancedEffectPanel::instance(), c);
    // A tap on the backdrop during the sequence does nothing.
    tapAt({480, 200});
    frames(1);
    EXPECT_NE(AdvancedEffectPanel::instance(), nullptr);
    seconds(2.5);
    EXPECT_TRUE(confirm->isVisible());
    EXPECT_TRUE(c->getChild("star6")->isVisible());
    tapAt({480, 200});
    frames(1);
    EXPECT_EQ(AdvancedEffectPanel::instance(), nullptr);
}

}  // namespace
