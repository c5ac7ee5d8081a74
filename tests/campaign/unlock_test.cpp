/*
 * Checks when an unlock show or a stage talk is due after a fight or a fight press, and that it
 * comes once per account. The outcome of a fight is put into the shared state of UnlockSystem,
 * then a show function consumes it: false means a show has started, true that there is none. What
 * has been shown is remembered as marks in the key-value store, under keys that start with the
 * uid. The fixture gives the store a fresh folder, so a test begins without marks.
 */
#include "campaign/UnlockSystem.h"

#include "campaign/MainWorldStageSelectNormalPanel.h"
#include "campaign/StageDataLib.h"
#include "frame/IODefines.h"
#include "platform/KeyValueStore.h"
#include "support/ScreenEnv.h"
#include "tutorial/TutorialManager.h"
#include "toolkit/BasePanel.h"
#include "toolkit/List.h"
#include "toolkit/SceneSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using UnlockSystem::TalkPiece;

class UnlockTest : public testsupport::ScreenEnv {
protected:
    // mkdtemp replaces the X characters in place, so the template has to be a writable array and
    // not a string literal. The uid is set before any key is built, because the keys contain it.
    void SetUp() override {
        ScreenEnv::SetUp();
        char tmpl[] = "/tmp/unlock_kvXXXXXX";
        m_dir = mkdtemp(tmpl);
        platform::KeyValueStore::open(m_dir);
        IODefines::values().uid = "u7";
        UnlockSystem::load();
    }
    // Panels are closed before the stage table they show is loaded again, and the store is reset
    // before its folder is deleted.
    void TearDown() override {
        BasePanel::CloseAllPanel();
        BasePanel::load();
        StageDataLib::load();
        UnlockSystem::load();
        platform::KeyValueStore::load();
        std::filesystem::remove_all(m_dir);
        ScreenEnv::TearDown();
    }
    // A missing key reads as empty text, so any non-empty value counts as a mark.
    static bool marked(const std::string& key) { return !platform::KeyValueStore::getString(key).empty(); }

    // A fight on stage 8 of campaign 1 of area 10, with the screen opened on `count` records.
    static void fought(int stageId, int count, bool won) {
        // The show functions clear BattleWin, so a test calls this again before it asks for
        // another show.
        auto& s = UnlockSystem::shared();
        s.StageId = stageId;
        s.StageCount = count;
        s.BattleWin = won;
    }

    // Folder of this test's key-value store, created in SetUp and deleted in TearDown.
    std::string m_dir;
};

TEST_F(UnlockTest, MarkupCutsLinesIntoColouredPieces) {
    const engine::Color3B white{255, 255, 255}, red{255, 0, 0};
    struct Case {
        std::string line;
        std::vector<TalkPiece> pieces;
    };
    // A run is "#", six hex digits in either case, the text and a closing "#". The flag is true on
    // the last piece of a line. A run at the start leaves an empty white piece before it, while a
    // run at the end adds none after it.
    const std::vector<Case> cases = {
        {"plain", {{"plain", white, true}}},
        {"go #FF0000north# now", {{"go ", white, false}, {"north", red, false}, {" now", white, true}}},
        {"#ff0000north#", {{"", white, false}, {"north", red, true}}},
        // Not a run: the "#" stays in the text.
        {"a #zz# b", {{"a #zz# b", white, true}}},
        {"50# off", {{"50# off", white, true}}},
    };
    for (const auto& c : cases) EXPECT_EQ(UnlockSystem::parseTalkLine(c.line), c.pieces) << c.line;
}

TEST_F(UnlockTest, KeysBeginWithTheUidSoAccountsKeepSeparateMarks) {
    // The campaign key joins the uid with area, campaign and stage without padding: 100108 gives
    // 10, 1 and 8, so "u7" + "1018". The special and stage keys use the whole id instead.
    EXPECT_EQ(UnlockSystem::campaignLockKey(100108), "u71018CampaignLock");
    EXPECT_EQ(UnlockSystem::specialLockKey(100002), "u7100002SpecialCampaignLock");
    EXPECT_EQ(UnlockSystem::campaignTalkKey(3), "u73CampaignTalk");
    EXPECT_EQ(UnlockSystem::stageTalkKey(100101), "u7100101StageTalk");

    UnlockSystem::LocalAddCampaignLock({100108});
    // The key is built from the uid of the moment, so switching the account hides the mark and
    // switching back finds it again.
    IODefines::values().uid = "u8";
    EXPECT_FALSE(marked(UnlockSystem::campaignLockKey(100108)));
    IODefines::values().uid = "u7";
    EXPECT_TRUE(marked(UnlockSystem::campaignLockKey(100108)));
}

TEST_F(UnlockTest, WonLastStageShowsTheUnlockOnce) {
    // The stage screen remembers the stage whose fight was pressed last (here one short of oil).
    using Panel = MainWorldStageSelectNormalPanel;
    StageDataLib::load();
    StageDataLib::processData("normal/config/", "stageData.txt");
    Panel::load();
    // A record for stage 1 is what opens stage 2, whose fight button is pressed below.
    StageData won;
    won.set_stageid(100101);
    won.set_star(3);
    Panel::open(nullptr, MainStageOptData::processData(1, {won}), 1);
    ASSERT_NE(Panel::shown(), nullptr);
    frames(2);
    ListItem* card = Panel::shown()->list()->getItemAt(3);  // the open stage 2
    ASSERT_NE(card, nullptr);
    tap(toolkit::findWidget(toolkit::findWidget(card->view().get(), "btn_25_fight"), "btn_fight"));
    EXPECT_EQ(Panel::focusStage(), 2);
    fought(100108, 8, true);
    // The first call starts the show, uses up the win, forgets the focused stage and stores the
    // mark.
    EXPECT_FALSE(UnlockSystem::SectionUnlockShow());
    EXPECT_TRUE(UnlockSystem::shared().CampaignOpen);
    EXPECT_FALSE(UnlockSystem::shared().BattleWin);
    EXPECT_EQ(Panel::focusStage(), 0);
    EXPECT_TRUE(marked("u71018CampaignLock"));

    // The same win again is stopped by the stored mark, and CampaignOpen goes back to false.
    fought(100108, 8, true);
    EXPECT_TRUE(UnlockSystem::SectionUnlockShow());
    EXPECT_FALSE(UnlockSystem::shared().CampaignOpen);
}

TEST_F(UnlockTest, NoShowForLossesOtherStagesOrTheTutorial) {
    fought(100108, 8, false);  // lost on the last stage
    EXPECT_TRUE(UnlockSystem::SectionUnlockShow());
    // A loss must leave no mark, or a later win on this stage would pass without its show.
    EXPECT_FALSE(marked("u71018CampaignLock"));

    fought(100105, 8, true);  // not the last stage
    EXPECT_TRUE(UnlockSystem::SectionUnlockShow());
    // The win is used up even where no show follows, so it can't trigger one later.
    EXPECT_FALSE(UnlockSystem::shared().BattleWin);

    // During these main steps the show is held back, and no mark is stored that would use it up.
    for (int step : {1, 81, 85}) {
        TutorialManager::setMainStep(step);
        fought(100108, 8, true);
        EXPECT_TRUE(UnlockSystem::SectionUnlockShow()) << step;
        EXPECT_FALSE(marked("u71018CampaignLock")) << step;
    }
    TutorialManager::setMainStep(82);
    // Here a tutorial branch is set as well, and the show is held back too.
    TutorialManager::setBranch("lvl_9");
    fought(100108, 8, true);
    EXPECT_TRUE(UnlockSystem::SectionUnlockShow());

    // The fields are set directly because fought() would fill in a stage id, and the case here is
    // a win without one.
    UnlockSystem::shared().StageId.reset();  // nothing fought yet
    UnlockSystem::shared().BattleWin = true;
    EXPECT_TRUE(UnlockSystem::SectionUnlockShow());
}

TEST_F(UnlockTest, LastSpecialStageHasNoNextShow) {
    // The next special stage would be 999998 + 1 = 999999, which has no row. The win is still used
    // up, but nothing is marked.
    UnlockSystem::shared().specialStageId = 999998;
    UnlockSystem::shared().BattleWin = true;
    EXPECT_TRUE(UnlockSystem::SpecialSectionUnlockShow());
    EXPECT_FALSE(UnlockSystem::shared().BattleWin);
    EXPECT_FALSE(marked(UnlockSystem::specialLockKey(999999)));
}

TEST_F(UnlockTest, StageTalkPlaysLinesThenSendsTheFightOnce) {
    StageRow row(LibraryManager::Fields{}, "stageData");
    row.id = 100101;
    row.unlockpicture = {"1"};
    row.unlocktalk = "|first|second|third";
    const MainStageOptData record(&row, std::nullopt, false);

    int sent = 0;
    // Acts as a fight button: the talk is marked as seen before it plays, and the fight is sent by
    // the callback at its end, or at once when no talk is due.
    auto press = [&] {
        if (UnlockSystem::Stage_Talk_Check(record)) {
            UnlockSystem::LocalAddStageTalk_Current(record);
            UnlockSystem::Stage_talk(record, [&] { ++sent; });
        } else {
            ++sent;
        }
    };
    press();
    ASSERT_NE(UnlockSystem::talkNode(), nullptr);
    EXPECT_EQ(UnlockSystem::talkNode()->parent(), SceneSystem::winLayer());
    EXPECT_NE(UnlockSystem::talkNode()->findChild<engine::Node>("guide_girl"), nullptr);
    EXPECT_EQ(UnlockSystem::talkLine(), 1);

    UnlockSystem::advanceTalk();
    UnlockSystem::advanceTalk();
    EXPECT_EQ(UnlockSystem::talkLine(), 3);
    // From line 2 on, a line without the guide mark is the player's, on the right.
    auto* player = UnlockSystem::talkNode()->findChild<engine::Node>("guide_player");
    ASSERT_NE(player, nullptr);
    EXPECT_GT(player->position().x, 0);
    EXPECT_EQ(sent, 0);

    // Stepping past the last line removes the talk node and runs the callback, which raises the
    // count from 0 to 1.
    UnlockSystem::advanceTalk();
    EXPECT_EQ(UnlockSystem::talkNode(), nullptr);
    EXPECT_EQ(sent, 1);

    // The mark from the first press skips the talk, so this fight is sent directly.
    press();
    EXPECT_EQ(UnlockSystem::talkNode(), nullptr);
    EXPECT_EQ(sent, 2);
}

TEST_F(UnlockTest, StagesClearedElsewhereGetNoTalk) {
    StageRow talkRow(LibraryManager::Fields{}, "stageData");
    talkRow.id = 100102;
    talkRow.unlockpicture = {"2"};
    StageRow silentRow(LibraryManager::Fields{}, "stageData");
    silentRow.id = 100103;
    StageData cleared;
    cleared.set_stageid(100102);
    cleared.set_star(1);
    StageData clearedSilent;
    clearedSilent.set_stageid(100103);
    clearedSilent.set_star(3);
    UnlockSystem::LocalAddStageTalk({MainStageOptData(&talkRow, cleared, false),
                                     MainStageOptData(&silentRow, clearedSilent, false)});
    // The question is asked without a record, so the refusal has to come from the stored mark and
    // not from the stars.
    EXPECT_FALSE(UnlockSystem::Stage_Talk_Check(MainStageOptData(&talkRow, std::nullopt, false)));
    // A cleared stage without a talk gets no mark.
    EXPECT_FALSE(marked(UnlockSystem::stageTalkKey(100103)));
}

}  // namespace
