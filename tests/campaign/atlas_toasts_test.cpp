#include "support/ScreenEnv.h"

#include "battle/BattleSystem.h"
#include "campaign/AtlasMainPanel.h"
#include "campaign/AtlasSystem.h"
#include "campaign/CampaignHandlers.h"
#include "engine/Label.h"
#include "frame/Toasts.h"
#include "player/PlayerOptData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

void collectText(engine::Node* n, std::string& out) {
    if (auto* l = dynamic_cast<engine::Label*>(n); l && l->color() != engine::Colors::Black) out += l->string();
    for (const auto& c : n->children()) collectText(c.get(), out);
}

// Every coloured run of the newest toast, without the shadows.
std::string newestToastRuns() {
    const auto toasts = GlobalSystem::liveToasts();
    std::string out;
    if (!toasts.empty()) collectText(toasts.back().get(), out);
    return out;
}

class AtlasToastTest : public testsupport::ScreenEnv {
protected:
    void SetUp() override {
        ScreenEnv::SetUp();
        PlayerOptData::load();
        BattleSystem::load();
        AtlasSystem::load();
        AtlasMainPanel::load();
        AtlasMainPanel::sources().paperRow = [](int id) -> std::optional<AtlasMainPanel::EntryRow> {
            if (id == 7) return AtlasMainPanel::EntryRow{"Swift", 3, 11, 3};
            if (id == 8) return AtlasMainPanel::EntryRow{"Stout", 2, 10, 150};
            return std::nullopt;
        };
        AtlasMainPanel::sources().medalRow = [](int id) -> std::optional<AtlasMainPanel::EntryRow> {
            if (id == 3) return AtlasMainPanel::EntryRow{"Anchor", 4, 10, 150};
            return std::nullopt;
        };
    }
    void TearDown() override {
        AtlasMainPanel::load();
        AtlasSystem::load();
        BattleSystem::load();
        ScreenEnv::TearDown();
    }
    static DseAddOwnedPaper paper(int id, int newpower) {
        DseAddOwnedPaper m;
        m.set_paperid(id);
        m.set_newpower(newpower);
        return m;
    }
    static std::string bonus(int kind, const std::string& value) {
        std::string t = lang("panel_atlas_main_panel_buff_txt_" + std::to_string(kind));
        return t.replace(t.find("#0#"), 3, value);
    }
};

TEST_F(AtlasToastTest, BonusValueIsScaledByItsKind) {
    struct Case {
        int kind, value;
        const char* text;
    };
    for (const Case c : {Case{11, 3, "3"}, Case{10, 3, "0.03"}, Case{17, 3, "0.3"}, Case{2, 150, "1.5"},
                         Case{2, 300, "3"}, Case{17, 25, "2.5"}})
        EXPECT_EQ(AtlasMainPanel::showBuffForShipByData({"x", 1, c.kind, c.value}), bonus(c.kind, c.text))
            << c.kind << "/" << c.value;
}

TEST_F(AtlasToastTest, BlueprintToastMeasuresGainAgainstPowerBefore) {
    AtlasMainPanel::showMsg(nullptr);
    EXPECT_EQ(newestToastRuns(), "");
    const auto m = paper(7, 1500);
    AtlasMainPanel::showMsg(&m, 1200);
    const std::string shown = newestToastRuns();
    EXPECT_NE(shown.find("Swift"), std::string::npos) << shown;
    EXPECT_NE(shown.find("300"), std::string::npos) << shown;
    EXPECT_NE(shown.find(bonus(11, "3")), std::string::npos) << shown;

    // An id missing from the table raises nothing.
    frames(1);
    seconds(10);
    const auto unknown = paper(99, 10);
    AtlasMainPanel::showMsg(&unknown, 0);
    EXPECT_EQ(newestToastRuns(), "");
}

TEST_F(AtlasToastTest, QueuedEntriesAreToastedOnFlushAndTheQueueEmptied) {
    AtlasMainPanel::addPkg(paper(7, 1000));
    AtlasMainPanel::addPkg(paper(99, 1000));
    AtlasMainPanel::addPkg(paper(8, 1100));
    EXPECT_EQ(AtlasMainPanel::getPkg().size(), 3u);
    BattleSystem::hooks().atlasFlush(900);
    EXPECT_TRUE(AtlasMainPanel::getPkg().empty());
    const std::string shown = newestToastRuns();
    EXPECT_NE(shown.find("Stout"), std::string::npos) << shown;
    EXPECT_NE(shown.find("200"), std::string::npos) << shown;
}

TEST_F(AtlasToastTest, MedalBonusIsShownUnscaled) {
    DseAddSoulOwnedPaper m;
    m.set_paperid(3);
    m.set_newpower(50);
    AtlasMainPanel::showMedalMsg(&m, 20);
    const std::string shown = newestToastRuns();
    EXPECT_NE(shown.find(bonus(10, "150")), std::string::npos) << shown;
    EXPECT_NE(shown.find("30"), std::string::npos) << shown;
}

TEST_F(AtlasToastTest, ReplyOpensTheScreenOnlyWhileTheFlagIsUp) {
    std::vector<int> opened;
    AtlasSystem::screen() = [&](const DseOwnedPaper&, int tab) { opened.push_back(tab); };
    const DseOwnedPaper reply;
    AtlasSystem::openAtlasPanel(reply);
    EXPECT_TRUE(opened.empty());

    AtlasSystem::setAtlasPanelFlag(true);
    AtlasSystem::setAtlasPanelType(2);
    AtlasSystem::openAtlasPanel(reply);
    AtlasSystem::openAtlasPanel(reply);  // the second reply of a doubled request
    EXPECT_EQ(opened, (std::vector<int>{2}));
    EXPECT_FALSE(AtlasSystem::getAtlasPanelFlag());
}

// The atlas fills the message handlers' hooks and the HUD's opening action from its loads.
TEST_F(AtlasToastTest, HandlersAndTheHudReachTheAtlas) {
    PlayerOptData::setPower(1000);
    auto& h = CampaignHandlers::atlasHooks();
    ASSERT_TRUE(h.showMsg && h.addPkg && h.showMedalMsg);
    ASSERT_TRUE(h.openAtlasPanel && h.setAtlasPanelType);
    h.showMsg(paper(7, 1250));
    EXPECT_NE(newestToastRuns().find("250"), std::string::npos) << newestToastRuns();

    // A battle without a record of its line-up measures against the last known power too.
    seconds(10);
    h.addPkg(paper(8, 1400));
    BattleSystem::hooks().atlasFlush(0);
    EXPECT_NE(newestToastRuns().find("400"), std::string::npos) << newestToastRuns();
    EXPECT_TRUE(AtlasMainPanel::getPkg().empty());

    std::vector<int> opened;
    AtlasSystem::screen() = [&](const DseOwnedPaper&, int tab) { opened.push_back(tab); };
    AtlasSystem::open(2);  // the home HUD's atlas opener
    EXPECT_TRUE(AtlasSystem::getAtlasPanelFlag());
    h.openAtlasPanel(DseOwnedPaper{});
    EXPECT_EQ(opened, (std::vector<int>{2}));
}

}  // namespace
