// The shipyard from the harbour's building and its build tab: the blueprint rows and the shop row,
// the build button's checks in their order, the naming popup with its name checks and dice, and
// the build reply's toasts.

#include "growth_env.h"

#include "engine/Widgets.h"
#include "frame/Toasts.h"
#include "ships/ShopSpyShipDitlPanel.h"
#include "shop/ShopSystem.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/SceneSystem.h"

namespace {

using namespace growthtest;

class ShipyardBuildTest : public GrowthEnv {
protected:
    static engine::Node* rowOf(int paperId) {
        const auto ids = buildIds();
        for (size_t i = 0; i < ids.size(); ++i)
            if (ids[i] == paperId) return cell(static_cast<int>(i) + 1);
        return nullptr;
    }
    void build(int paperId) {
        tap(rowOf(paperId), "btn_red", "btn_red");
        frames(2);
    }
    static ShipyardShipGet* popup() { return ShipyardShipGet::instance(); }
    void typeName(const std::string& name) {
        ASSERT_NE(popup(), nullptr);
        popup()->editBox()->enterText(name);
        frames(1);
    }
    void confirm() {
        ASSERT_NE(popup(), nullptr);
        tap(popup()->layout(), "panel_btn", "btn_blue");
        frames(1);
    }
    void createReply(int res) {
        DseCreateShip m;
        m.set_res(res);
        serverSends(m);
    }
};

TEST_F(ShipyardBuildTest, TheHarbourBuildingOpensTheBuildTabOnTheOwnedBlueprintsThenTheShopRow) {
    givenPlayer(20);
    openShipyard({{P_ARDEN, 2}, {P_VALIANT, 1}}, {ship("a", ARDEN + 3)});
    EXPECT_EQ(topLayout(), "panel_paper");
    EXPECT_EQ(yard().currentTab(), ShipyardPanel::BUILD);
    EXPECT_TRUE(ShipSystem::checkShipyard());
    EXPECT_FALSE(SceneSystem::isLock());
    EXPECT_EQ(buildIds(), (std::vector<int>{P_VALIANT, P_ARDEN, 0}));
    engine::Node* arden = rowOf(P_ARDEN);
    EXPECT_EQ(shownText(find(arden, "ship_name")), "Arden");
    EXPECT_EQ(text(find(arden, "paper_num")), lang("panel_shipyard_shiptransform_txt_hva_transform", 2));
    EXPECT_EQ(text(find(arden, "need_coin")), "3000");
    // An Arden+3 is owned: the same class (first three digits of the id).
    EXPECT_TRUE(shown(find(arden, "txt_own")));
    EXPECT_FALSE(shown(find(rowOf(P_VALIANT), "txt_own")));
    EXPECT_TRUE(shown(find(arden, "btn_red")));
    // The shop row shows only its title.
    engine::Node* shop = cell(3);
    EXPECT_EQ(text(find(shop, "til_title")), lang("panel_get_goods_txt_title_2"));
    EXPECT_FALSE(shown(find(shop, "btn_red")));
    EXPECT_FALSE(shown(find(shop, "ship_name")));
    EXPECT_EQ(yard().layout()->getChildByName("txt_nopaper"), nullptr);
    // The frame of a row opens the read-only ship card.
    tap(find(arden, "ship_img_bg"));
    frames(1);
    ASSERT_NE(ShopSpyShipDitlPanel::instance(), nullptr);
    ShopSpyShipDitlPanel::instance()->closePanel();
    BasePanel::flushClosed();
    // The atlas link: two blue 24-point labels, the second two points below the first; the first
    // asks for the collection.
    auto* link = dynamic_cast<engine::Label*>(yard().layout()->getChildByName("atlas_link"));
    auto* under = dynamic_cast<engine::Label*>(yard().layout()->getChildByName("atlas_link_line"));
    ASSERT_TRUE(link && under);
    EXPECT_EQ(link->string(), lang("panel_get_goods_txt_btn_title_6_1"));
    EXPECT_EQ(under->string(), lang("panel_get_goods_txt_btn_title_6_2"));
    for (const engine::Label* l : {link, under}) {
        EXPECT_EQ(l->fontSize(), 24);
        EXPECT_EQ(l->color(), (engine::Color3B{53, 176, 254}));
    }
    EXPECT_EQ(under->position().x, link->position().x);
    EXPECT_EQ(under->position().y, link->position().y - 2);
    sentNames();
    tap(link);
    EXPECT_EQ(sentNames(), std::vector<std::string>{"DceOwnedPaper"});
}

// The atlas link asks for the collection only for a touch that ends on its text: not for one
// that is cancelled, nor for one that ends off the link.
TEST_F(ShipyardBuildTest, TheAtlasLinkIgnoresACancelledTouchAndOneEndingElsewhere) {
    givenPlayer(20);
    openShipyard({});
    engine::Node* link = yard().layout()->getChildByName("atlas_link");
    ASSERT_NE(link, nullptr);
    engine::Director::instance().measureDrawn();
    const auto at = testsupport::clickPoint(link);
    ASSERT_TRUE(at.has_value());
    auto& touch = engine::Director::instance().touchDispatcher();
    sentNames();
    touch.began(*at);
    touch.cancelled(*at);
    touch.began(*at);
    touch.moved({at->x, at->y - 120});
    touch.ended({at->x, at->y - 120});
    EXPECT_EQ(sentNames(), std::vector<std::string>{});
    tap(link);
    EXPECT_EQ(sentNames(), std::vector<std::string>{"DceOwnedPaper"});
}

TEST_F(ShipyardBuildTest, WithoutBlueprintsOnlyTheShopRowAndTheHintShow) {
    givenPlayer(20);
    openShipyard({});
    EXPECT_EQ(buildIds(), (std::vector<int>{0}));
    ASSERT_NE(yard().layout()->getChildByName("txt_nopaper"), nullptr);
    // Closing clears the open marks; the harbour shows again.
    tap(yard().layout()->getChildByName("btn_close"));
    frames(1);
    EXPECT_EQ(ShipyardPanel::instance(), nullptr);
    EXPECT_FALSE(ShipSystem::checkShipyard());
    EXPECT_EQ(topLayout(), "");
    // The shop row locks touches, closes the shipyard and asks for the shop, which its shop-data
    // reply opens.
    openShipyard({});
    tap(cell(1));
    frames(1);
    EXPECT_EQ(ShipyardPanel::instance(), nullptr);
    EXPECT_TRUE(SceneSystem::isLock());
    EXPECT_EQ(sentNames(), (std::vector<std::string>{"DceSpyData", "DcePropList", "DceShopData"}));
    EXPECT_TRUE(ShopSystem::shopOpenRequested());
    SceneSystem::setAllTouchEnable(true);
}

TEST_F(ShipyardBuildTest, TheBuildButtonChecksCopiesThenGoldThenAnOwnedClass) {
    // No copy: nothing at level 5, the toast from 6.
    givenPlayer(5, 100000);
    openShipyard({{P_ARDEN, 0}, {P_KESTREL, 1}}, {ship("a", ARDEN)});
    build(P_ARDEN);
    EXPECT_EQ(lastToast(), "");
    givenPlayer(6, 100000);
    build(P_ARDEN);
    EXPECT_EQ(lastToast(), lang("panel_shipyard_shipbuild_txt_windword_1"));
    // The Kestrel costs 1500: one gold short is refused, exactly enough passes.
    givenPlayer(16, 1499);
    build(P_KESTREL);
    EXPECT_EQ(lastToast(), lang("panel_shipyard_shipbuild_txt_windword_5"));
    EXPECT_EQ(popup(), nullptr);
    givenPlayer(16, 1500);
    build(P_KESTREL);
    ASSERT_NE(popup(), nullptr);
    EXPECT_TRUE(sentNames().empty());
}

TEST_F(ShipyardBuildTest, OwningTheClassAsksFirstFromLevel17) {
    givenPlayer(16, 100000);
    openShipyard({{P_ARDEN, 1}}, {ship("a", ARDEN + 2)});
    build(P_ARDEN);
    ASSERT_NE(popup(), nullptr) << "level 16 goes straight to the popup";
    ShipyardShipGet::close();
    givenPlayer(17, 100000);
    build(P_ARDEN);
    EXPECT_EQ(popup(), nullptr);
    answerAlert(false);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_NE(ShipyardPanel::instance(), nullptr);
    build(P_ARDEN);
    answerAlert(true);
    frames(2);
    EXPECT_NE(popup(), nullptr);
}

TEST_F(ShipyardBuildTest, ThePopupChecksTheNameAndSendsTheBuild) {
    givenPlayer(20, 100000);
    openShipyard({{P_ARDEN, 1}}, {ship("a", KESTREL, 10, "Aurora")});
    build(P_ARDEN);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(text(find(popup()->layout(), "title")), lang("panel_shipget_txt_titile"));
    EXPECT_EQ(shownText(find(popup()->layout(), "panel_paper", "ship_name")), "Arden");
    const struct {
        const char* name;
        const char* refusal;
    } refused[] = {{"Aurora", "panel_shipget_txt_namecheck"},
                   {"Big Ship", "panel_shipget_txt_namecheck_3"},
                   {"Rich$", "panel_shipget_txt_namecheck_3"},
                   {"A", "panel_shipget_txt_namecheck_3"}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        typeName(r.name);
        confirm();
        EXPECT_EQ(lastToast(), lang(r.refusal));
        EXPECT_TRUE(sentNames().empty());
        EXPECT_NE(popup(), nullptr);
    }
    // A name too short gives way to the box's placeholder, which the popup leaves empty.
    EXPECT_EQ(popup()->editBox()->text(), "");
    // After a refusal the dice gives a valid name again, which goes out as it is.
    ShipyardShipGet::repeat_name_check();
    EXPECT_EQ(popup()->nameState(), LoginSystem::NameCheck::Ok);
    typeName("Valour");
    confirm();
    const auto sent = lastSent<DceCreateShip>("DceCreateShip");
    EXPECT_EQ(sent.shipid(), ARDEN);
    EXPECT_EQ(sent.name(), "Valour");
    EXPECT_NE(LoadingFrame::overlay(), nullptr);
    EXPECT_NE(popup(), nullptr) << "the popup waits for the reply";
    createReply(0);
    EXPECT_EQ(popup(), nullptr);
    frames(12);  // the overlay goes after its short delay
    EXPECT_EQ(LoadingFrame::overlay(), nullptr);
    EXPECT_EQ(lastToast(), lang("panel_shipyard_shipbuild_txt_windword_2"));
}

TEST_F(ShipyardBuildTest, EveryBuildReplyClosesThePopupAndToldItsResult) {
    givenPlayer(20, 100000);
    openShipyard({{P_ARDEN, 1}});
    const struct {
        int res;
        const char* key;
    } codes[] = {{1, "panel_shipyard_shipbuild_txt_windword_3"}, {2, "panel_shipyard_shipbuild_txt_windword_4"},
                 {3, "panel_shipyard_shipbuild_txt_windword_5"}, {4, "panel_shipyard_shipbuild_txt_windword_6"},
                 {5, "panel_shipyard_shipbuild_txt_windword_7"}, {9, nullptr}};
    for (const auto& c : codes) {
        SCOPED_TRACE(c.res);
        build(P_ARDEN);
        ASSERT_NE(popup(), nullptr);
        const size_t before = toastCount();
        createReply(c.res);
        EXPECT_EQ(popup(), nullptr);
        EXPECT_EQ(toastCount(), before + (c.key ? 1 : 0));
        if (c.key) {
            EXPECT_EQ(lastToast(), lang(c.key));
        }
    }
}

TEST_F(ShipyardBuildTest, TheDiceKeepsTheNameWhenTheTableHasNoOther) {
    givenPlayer(20, 100000);
    // The Tempest's country and type have one row in the name table: the box offers it and the
    // dice keeps it instead of looping.
    openShipyard({{P_TEMPEST, 1}});
    build(P_TEMPEST);
    ASSERT_NE(popup(), nullptr);
    const std::string before = popup()->editBox()->text();
    EXPECT_EQ(before, "Albatross");
    ShipyardShipGet::repeat_name_check();
    EXPECT_EQ(popup()->editBox()->text(), before);
    EXPECT_EQ(popup()->nameState(), LoginSystem::NameCheck::Ok);
}

}  // namespace
