// The shipyard's compose and research tabs and the blueprint exchange, against the in-process
// peer: which blueprints compose, the research selection by hand and by grade with its sums and
// the grade-S question, the research reply's toasts, and the exchange rows, popup and prices.

#include "growth_env.h"

#include "engine/Audio.h"
#include "frame/AudioManager.h"
#include "frame/Config.h"
#include "player/PlayerOptData.h"
#include "toolkit/QualityDialogPanel.h"
#include "shipgrowth/PaperSystem.h"
#include "shipgrowth/PaperTables.h"

#include <functional>

namespace {

using namespace growthtest;

class ComposeResearchTest : public GrowthEnv {
protected:
    void openResearch(std::initializer_list<std::pair<int, int>> papers) {
        openShipyard(papers);
        selectTab("btn_3");
        ASSERT_EQ(yard().currentTab(), ShipyardPanel::RESEARCH);
    }
    static int indexOf(int paperId) {
        const auto& list = yard().researchList();
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] == paperId) return static_cast<int>(i) + 1;
        return 0;
    }
    void tapCell(int paperId) {
        tap(cell(indexOf(paperId)));
        frames(1);
    }
    static int selectedOf(int paperId) {
        for (const auto& e : yard().selection())
            if (e.id == paperId) return e.count;
        return 0;
    }
    void salePaperReply(int res) {
        DseSalePaper m;
        m.set_res(res);
        serverSends(m);
    }
};

TEST_F(ComposeResearchTest, ComposableBlueprintsComeFirstAndComposeOneOrAll) {
    givenPlayer(20);
    // Arden 10 of 10, Kestrel 0 of 5, Tempest 25 of 20; the compose order is the table's order.
    openShipyard({}, {}, {{101, 10}, {102, 0}, {103, 25}});
    selectTab("btn_2");
    std::vector<int> ids;
    for (const PaperRow* r : yard().composeList()) ids.push_back(r->id);
    EXPECT_EQ(ids, (std::vector<int>{P_ARDEN, P_TEMPEST, P_KESTREL}));
    EXPECT_TRUE(shown(find(cell(1), "img_blue")));
    EXPECT_TRUE(shown(find(cell(3), "img_red")));
    EXPECT_EQ(text(find(cell(3), "paper_hecheng", "comment")), lang("panel_paper_txt_show_comment_jindu") + "0/5");
    EXPECT_TRUE(shown(find(yard().layout(), "btn_all")));
    // A cell that is not composable sends nothing; a composable one composes its blueprint.
    tap(find(cell(3), "img_red"));
    EXPECT_TRUE(sentNames().empty());
    tap(find(cell(1), "img_blue"));
    EXPECT_EQ(lastSent<DceChargePaper>("DceChargePaper").id(), P_ARDEN);
    sendCharge(P_ARDEN, 0, 0);
    EXPECT_EQ(lastToast(), lang("panel_PaperPanel_txt_charge_windword_0") + "Arden Blueprint" +
                               lang("panel_paper_txt_shiptype_6"));
    tap(yard().layout(), "btn_all", "btn_red");
    const auto all = lastSent<DceChargePaper>("DceChargePaper");
    EXPECT_EQ(all.id(), 0);
    EXPECT_FALSE(all.wanneng());
    sendCharge(0, 0, 0);
    EXPECT_EQ(lastToast(), lang("panel_PaperPanel_txt_charge_all_0"));
}

TEST_F(ComposeResearchTest, TappingACellSelectsItsCopiesOneByOneThenClearsThem) {
    givenPlayer(20);
    openResearch({{P_ARDEN, 2}, {P_KESTREL, 1}, {9999, 1}});
    // Every owned blueprint is listed, one the tables lack too.
    EXPECT_EQ(yard().researchList().size(), 3u);
    // A tap on a cell plays the button sound.
    const auto taps = [] {
        const std::string file = std::string(Config::RES_AUDIO_PATH) + std::string(AudioManager::soundFile(AudioManager::SOUND_BTN));
        int n = 0;
        for (const auto& c : static_cast<engine::HeadlessAudio&>(engine::audio()).calls())
            if (c.op.rfind("playEffect", 0) == 0 && c.file == file) ++n;
        return n;
    };
    const int before = taps();
    tapCell(P_ARDEN);
    EXPECT_EQ(taps(), before + 1);
    EXPECT_EQ(yard().selectedCopies(), 1);
    EXPECT_EQ(yard().juniorSum(), 20);  // grade B yields 20 junior paper a copy
    EXPECT_TRUE(shown(find(cell(indexOf(P_ARDEN)), "top_ui", "btn_sub")));
    tapCell(P_ARDEN);
    EXPECT_EQ(yard().selectedCopies(), 2);
    EXPECT_TRUE(shown(find(cell(indexOf(P_ARDEN)), "top_ui", "choose_img")));
    tapCell(P_ARDEN);  // all selected: the cell's selection goes
    EXPECT_EQ(yard().selectedCopies(), 0);
    EXPECT_EQ(yard().juniorSum(), 0);
    ASSERT_EQ(yard().selection().size(), 1u);
    EXPECT_EQ(yard().selection()[0].count, 0);
    // The minus takes one away; an entry back at 0 still travels with the research.
    tapCell(P_KESTREL);
    ShipyardPanel::onClickSub(P_KESTREL);
    tapCell(P_ARDEN);
    EXPECT_EQ(text(find(yard().layout(), "panel_paper_decom", "comment_4")), lang("panel_paper_decom_txt_zhang", 20));
    tap(yard().layout(), "btn_red", "btn_red");
    const auto sale = lastSent<DceSalePaper>("DceSalePaper");
    ASSERT_EQ(sale.paperlist_size(), 2);
    EXPECT_EQ(sale.paperlist(0).id(), P_ARDEN);
    EXPECT_EQ(sale.paperlist(0).count(), 1);
    EXPECT_EQ(sale.paperlist(1).count(), 0);
    EXPECT_TRUE(yard().selection().empty());
    // The reply tells the sums of that request, after the shipyard closed too.
    ShipyardPanel::onCloseBtnClicked();
    salePaperReply(0);
    EXPECT_EQ(lastToast(), lang("panel_PaperPanel_txt_windword_0_1", 0) + "\n" + lang("panel_PaperPanel_txt_windword_0_2", 20));
    // Every result code gets the same toast.
    for (int res : {1, 7, -1}) {
        GlobalSystem::loadToasts();
        salePaperReply(res);
        EXPECT_EQ(lastToast(), lang("panel_PaperPanel_txt_windword_0_1", 0) + "\n" + lang("panel_PaperPanel_txt_windword_0_2", 20))
            << res;
    }
}

TEST_F(ComposeResearchTest, TheGradeFilterSelectsWholeGradesAndGradeSAsksFirst) {
    givenPlayer(20);
    openResearch({{P_HALCYON, 2}, {P_KESTREL, 1}, {P_VALIANT, 1}, {P_ARDEN, 3}});
    tap(yard().layout(), "btn_shanxuan", "btn");
    ASSERT_NE(QualityDialogPanel::instance(), nullptr);
    // Ticking and cancelling changes nothing.
    tap(find(QualityDialogPanel::instance()->layout(), "quality_a"));
    tap(QualityDialogPanel::instance()->layout(), "btn_cancel", "btn_blue");
    EXPECT_EQ(yard().selectedCopies(), 0);
    // A and C: every grade-A (Halcyon, 2) and grade-C (Kestrel, 1) copy, nothing of grade S or B.
    tap(yard().layout(), "btn_shanxuan", "btn");
    ASSERT_NE(QualityDialogPanel::instance(), nullptr);
    tap(find(QualityDialogPanel::instance()->layout(), "quality_a"));
    tap(find(QualityDialogPanel::instance()->layout(), "quality_c"));
    tap(QualityDialogPanel::instance()->layout(), "btn_confirm", "btn_red");
    frames(1);
    EXPECT_EQ(QualityDialogPanel::instance(), nullptr);
    EXPECT_EQ(yard().selectedCopies(), 3);
    EXPECT_EQ(yard().juniorSum(), 2 * 40 + 10);
    EXPECT_EQ(selectedOf(P_VALIANT), 0);
    // A grade-S copy in the selection asks first; cancel keeps the selection.
    tapCell(P_VALIANT);
    EXPECT_EQ(yard().seniorSum(), 10);
    tap(yard().layout(), "btn_red", "btn_red");
    frames(1);
    ASSERT_NE(AlertFrame::instance(), nullptr);
    answerAlert(false);
    EXPECT_EQ(yard().selectedCopies(), 4);
    EXPECT_TRUE(sentNames().empty());
    tap(yard().layout(), "btn_red", "btn_red");
    frames(1);
    answerAlert(true);
    EXPECT_EQ(lastSent<DceSalePaper>("DceSalePaper").paperlist_size(), 3);
}

TEST_F(ComposeResearchTest, TheExchangeRowsFollowVipAndPaperAndTheReplyRaisesThePrice) {
    givenPlayer(20, 500000, 3);
    PlayerOptData::setJuniorpaper(240);
    PaperSystem::requestExchange();
    EXPECT_EQ(sentNames(), (std::vector<std::string>{"DcePaperPieceList", "DcePaperChargeCount", "DcePaperList"}));
    sendPieces({});
    ASSERT_NE(PaperPanel::instance(), nullptr);
    EXPECT_TRUE(PaperSystem::open());
    sendCharged({{P_ARDEN, 1}});
    sendPapers({});
    // Advanced rows by VIP level; Halcyon needs VIP 4: locked, and a tap beside its card does nothing.
    const auto& rows = PaperPanel::instance()->rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1]->id, P_HALCYON);
    ListItem* halcyon = PaperPanel::instance()->list()->getItemAt(2);
    ASSERT_NE(halcyon, nullptr);
    EXPECT_EQ(text(find(halcyon->view().get(), "vip_bg", "comment")), lang("panel_paper_txt_show_comment_7", 4));
    // Its card is the grey one: the grey frame, the name greyed, no quality line.
    const std::function<bool(const engine::Node*)> greyFrame = [&](const engine::Node* n) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(n);
        if (sprite && sprite->spriteFrame() && sprite->spriteFrame()->name == "boat_bg_down.png") return true;
        for (const auto& c : n->children())
            if (greyFrame(c.get())) return true;
        return false;
    };
    ASSERT_NE(find(halcyon->view().get(), "paper_box"), nullptr);
    EXPECT_TRUE(greyFrame(find(halcyon->view().get(), "paper_box")));
    EXPECT_EQ(find(halcyon->view().get(), "paper_name")->color(), (engine::Color3B{125, 125, 125}));
    EXPECT_FALSE(shown(find(halcyon->view().get(), "pinzhi")));
    tap(find(halcyon->view().get(), "paper_name"));
    EXPECT_EQ(ChangePanel::instance(), nullptr);
    // The normal tab: Arden's second exchange costs 240, exactly the paper held.
    tap(PaperPanel::instance()->layout(), "btn_2", "btn");
    frames(1);
    ListItem* arden = PaperPanel::instance()->list()->getItemAt(1);
    ASSERT_NE(arden, nullptr);
    EXPECT_EQ(text(find(arden->view().get(), "paper_duihuan", "number")), "240");
    EXPECT_TRUE(shown(find(arden->view().get(), "img_blue")));
    tap(find(arden->view().get(), "img_blue"));
    ASSERT_NE(ChangePanel::instance(), nullptr);
    EXPECT_TRUE(shown(find(ChangePanel::instance()->layout(), "img_duihuan_1")));
    EXPECT_FALSE(shown(find(ChangePanel::instance()->layout(), "img_duihuan_2")));
    EXPECT_EQ(text(find(ChangePanel::instance()->layout(), "number_2")), "240");
    tap(ChangePanel::instance()->layout(), "btn_buy", "btn_red");
    const auto sent = lastSent<DceChargePaper>("DceChargePaper");
    EXPECT_TRUE(sent.wanneng());
    EXPECT_EQ(ChangePanel::instance(), nullptr);
    sendCharge(P_ARDEN, 0, 2, true);
    EXPECT_EQ(PaperPanel::costOf(*PaperChargeDataLib::getDataByPaperId(P_ARDEN)), 300);
    // Closing forgets the reply counts: the bought counts price it again.
    PaperPanel::close();
    EXPECT_FALSE(PaperSystem::open());
    EXPECT_EQ(PaperPanel::costOf(*PaperChargeDataLib::getDataByPaperId(P_ARDEN)), 240);
    sendPieces({});
    EXPECT_EQ(PaperPanel::instance(), nullptr) << "the open request went with the screen";
}

TEST_F(ComposeResearchTest, TheExchangePopupsPaperIconFollowsTheShipsGrade) {
    // VIP 6 opens every advanced row; Meridian is paid in senior paper but its ship is grade A.
    givenPlayer(20, 500000, 6);
    PlayerOptData::setSeniorpaper(1000);
    PaperSystem::requestExchange();
    sendPieces({});
    sendPapers({});
    ASSERT_NE(PaperPanel::instance(), nullptr);
    const auto& rows = PaperPanel::instance()->rows();
    const struct {
        int paper;
        bool senior;
    } cases[] = {{P_MERIDIAN, false}, {P_VALIANT, true}};
    for (const auto& c : cases) {
        int index = 0;
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i]->id == c.paper) index = static_cast<int>(i) + 1;
        ListItem* item = PaperPanel::instance()->list()->getItemAt(index);
        ASSERT_NE(item, nullptr) << c.paper;
        tap(find(item->view().get(), "img_blue"));
        ASSERT_NE(ChangePanel::instance(), nullptr) << c.paper;
        EXPECT_EQ(shown(find(ChangePanel::instance()->layout(), "img_duihuan_2")), c.senior) << c.paper;
        EXPECT_EQ(shown(find(ChangePanel::instance()->layout(), "img_duihuan_1")), !c.senior) << c.paper;
        tap(ChangePanel::instance()->layout(), "btn_cancel", "btn_blue");
        BasePanel::flushClosed();
        ASSERT_EQ(ChangePanel::instance(), nullptr);
    }
}

}  // namespace
