// The pictures on the draws' and events' screens that open a card (the featured ship of the ship
// draw, of its rank rewards and of the treasure hunt's details, the featured captain of the captain
// draw's rank rewards, a reward of the chest-points exchange, a reward of the event tabs' big-spender
// ranking) answer a tap: a press the player slides off the picture before lifting opens nothing.

#include "draws_env.h"

#include "captains/JianZhangDetailPanel.h"
#include "channels/VipBagOpenPanel.h"
#include "luckydraws/BaoxiangDHPanel.h"
#include "luckydraws/LimitCaptainDetailPanel.h"
#include "luckydraws/LimitCaptainPanel.h"
#include "luckydraws/TanbaoPanel.h"
#include "luckydraws/TanbaoXiangqingPanel.h"
#include "luckydraws/XianshizhanjianDescPanel.h"
#include "luckydraws/XianshizhanjianPanel.h"
#include "player/ItemsShowPanel.h"
#include "ships/ShopSpyShipDitlPanel.h"
#include "support/TapCheck.h"
#include "timedevents/YYactivityPanel.h"

#include <functional>

namespace {

using namespace drawstest;

class PictureTapsTest : public DrawsEnv {
protected:
    // A draw's icon on the HUD, the server's data and, where it has one, its ranking (type 0:
    // none): the reply that comes last opens the screen.
    template <class Data>
    void openFromIcon(const char* icon, const Data& data, int ranking) {
        ASSERT_NO_FATAL_FAILURE(tapIcon(icon));
        sentFrames();
        serverSends(data);
        if (ranking) sendRanks(ranking, {{"Mira", 1, 400}});
        ASSERT_NE(BasePanel::topPanel(), nullptr) << icon;
    }
    void openCaptainDraw() {
        LimitCaptainPanel::openFromHome();
        sentNames();
        DseLimitCaptainData data;
        data.set_res(0);
        serverSends(data);
        ASSERT_NE(LimitCaptainPanel::instance(), nullptr);
    }
    // The event tabs on the big-spender ranking, with the ranking the server sent.
    void openEventTabs() {
        switchOn({{YYActivitySystem::THRANK, "2"}});
        tickSeconds(1);  // the switch check opens the ranking
        sendRanks(4, {{"Mira", 1, 900}});
        YYactivityPanel::open();
        ASSERT_NE(YYactivityPanel::instance(), nullptr);
        frames(2);
    }
    // Closes the panels over the screen (every panel for none).
    void closeAbove(BasePanel* screen) {
        while (BasePanel::topPanel() && BasePanel::topPanel() != screen) {
            BasePanel::topPanel()->closePanel();
            frames(2);
        }
    }
    // A rewards screen's heading button of the screen open on top.
    void details(BasePanel* screen) {
        ASSERT_NE(screen, nullptr);
        tap(find(screen->getChild("btn_desc"), "btn_yello"));
        frames(2);
    }
    // A press where the widget is drawn, slid off its side, lifted there.
    void pressLiftedOff(engine::Node* widget) {
        ASSERT_NE(widget, nullptr);
        const auto box = testsupport::drawnBox(widget);
        const auto from = testsupport::clickPoint(widget);
        ASSERT_TRUE(box && from) << widget->name() << " is drawn";
        // Past what is drawn and past the widget's whole box, which may reach further.
        const engine::Rect whole = box->unionWith(widget->cascadeBoundingBox());
        const float visible = engine::Director::instance().visibleSize().width;
        const engine::Vec2 to{whole.maxX() + 40 < visible ? whole.maxX() + 40 : whole.minX() - 40, from->y};
        auto& touch = engine::Director::instance().touchDispatcher();
        touch.began(*from);
        for (int i = 1; i <= 5; ++i) {
            touch.moved({from->x + (to.x - from->x) * static_cast<float>(i) / 5, from->y});
            frames(1);
        }
        touch.ended(to);
        frames(2);
    }
};

TEST_F(PictureTapsTest, APressSlidOffAPictureOpensNothingAndATapOpensItsCard) {
    struct Case {
        const char* what;
        std::function<void()> open;
        std::function<engine::Node*()> picture;
        std::function<BasePanel*()> opened;
    };
    const auto shipCard = [] { return static_cast<BasePanel*>(ShopSpyShipDitlPanel::instance()); };
    const Case cases[] = {
        {"the ship draw's featured ship", [this] { openFromIcon("btn_shenjiang", DseLimitShipData{}, 6); },
         [this] { return find(find(XianshizhanjianPanel::instance()->getChild("left"), "ship"), "ship_img"); }, shipCard},
        {"the ship draw's rank rewards", [this] {
             openFromIcon("btn_shenjiang", DseLimitShipData{}, 6);
             details(XianshizhanjianPanel::instance());
         },
         [this] { return find(XianshizhanjianDescPanel::instance()->getChild("ship"), "ship"); }, shipCard},
        {"the captain draw's rank rewards", [this] {
             openCaptainDraw();
             details(LimitCaptainPanel::instance());
         },
         [] { return LimitCaptainDetailPanel::instance()->getChild("captain"); },
         [] { return static_cast<BasePanel*>(JianZhangDetailPanel::instance()); }},
        {"the treasure hunt's details", [this] {
             openFromIcon("btn_tanbao", DseGhostShipData{}, 5);
             details(TanbaoPanel::instance());
         },
         [this] { return find(TanbaoXiangqingPanel::instance()->getChild("ship"), "ship"); }, shipCard},
        {"a reward of the chest-points exchange", [this] { openFromIcon("btn_baoxiangdh", DseLuckBoxPointExchangeOpen{}, 0); },
         [this] {
             ListItem* row = BaoxiangDHPanel::instance()->list()->getItemAt(1);
             return row ? find(row->view().get(), "img") : nullptr;
         },
         [] { return static_cast<BasePanel*>(BagChestOpenPanel::instance()); }},
        {"a reward of the big-spender ranking", [this] { openEventTabs(); },
         [this] {
             engine::Node* content = find(YYactivityPanel::instance()->layout(), "panel_node");
             return content ? content->findChild("img_panel") : nullptr;
         },
         [] { return static_cast<BasePanel*>(VipBagOpenPanel::instance()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(c.open());
        BasePanel* screen = BasePanel::topPanel();
        ASSERT_NO_FATAL_FAILURE(pressLiftedOff(c.picture()));
        EXPECT_EQ(c.opened(), nullptr) << "a press slid off the picture";
        EXPECT_EQ(BasePanel::topPanel(), screen);
        closeAbove(screen);
        tap(c.picture());
        frames(2);
        EXPECT_NE(c.opened(), nullptr) << "a tap";
        closeAbove(nullptr);
    }
}

}  // namespace
