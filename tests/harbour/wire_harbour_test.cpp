/*
 * Runs harbour traffic both ways through the HarbourEnv fixture: request builders are called and
 * their messages read back, then server messages are delivered and the flags, plates and buildings
 * they change are checked. The two tests that deliver messages send the same object twice with one
 * field altered, so the second delivery has to undo a badge the first one set.
 */
#include "harbour_env.h"

#include "harbour/HarbourRequests.h"

#include "toolkit.pb.h"

namespace {

using harbourtest::HarbourEnv;

class HarbourWireTest : public HarbourEnv {};

TEST_F(HarbourWireTest, BuildersSendTheirFields) {
    online();
    SocketSender::buildingUpgrade(4);
    EXPECT_EQ(lastSent<DceUpgradeBuild>("DceUpgradeBuild").id(), 4);
    SocketSender::UpgradeScience(2);
    EXPECT_EQ(lastSent<DceUpgradeScience>("DceUpgradeScience").id(), 2);
    SocketSender::supplyByType(2);
    EXPECT_EQ(lastSent<DceGetCenterGold>("DceGetCenterGold").type(), 2);
    SocketSender::getScienceList();
    SocketSender::getCenterRecovery();
    SocketSender::BuyOil();
    // The three requests read through lastSent are absent here, so reading one also takes it off
    // the record.
    EXPECT_EQ(sent(), (std::vector<std::string>{"DceScienceList", "DceCenterRecovery", "DceBuyOil"}));
    EXPECT_EQ(LoadingFrame::overlay(), nullptr);
}

TEST_F(HarbourWireTest, BadgeMessageSetsTheFlagsAndRedrawsTheHarbour) {
    online();
    givenPlayer(60, 0);
    enterHarbour();
    DseActiveTips tips;
    tips.set_ship(true);
    tips.set_science(true);
    tips.set_captainsys(true);
    tips.set_supply(true);
    serverSends(tips);
    EXPECT_TRUE(CanUseSystem::getScienceUseFlag());
    EXPECT_TRUE(CanUseSystem::getSupplyUseFlag());
    const auto& plates = BaseScene::shown()->titleList();
    for (int id : {BUILD_CENTER, BUILD_SHIPFACTORY, BUILD_TECH}) EXPECT_TRUE(plates.at(id)->flagImg()->isVisible()) << id;

    // The other three flags stay true in the reused message, so only science can put out the tech
    // plate's badge.
    tips.set_science(false);
    serverSends(tips);
    EXPECT_FALSE(plates.at(BUILD_TECH)->flagImg()->isVisible());
}

TEST_F(HarbourWireTest, PlayerRecordRebuildsBuildingsAndTheScienceBadge) {
    online();
    ScienceOptData::processData({0, 0, 0, 0, 0});
    DseUserData record;
    record.set_name("Captain Test");
    record.set_level(14);
    record.set_gold("5000");
    record.set_buildlevels(2);
    serverSends(record);
    // A single building level in the record still yields all six buildings.
    ASSERT_EQ(BuildingOptData::getBuildingList().size(), 6u);
    EXPECT_EQ(BuildingOptData::getLevelById(BUILD_YARD), 2);
    EXPECT_EQ(BuildingOptData::getOptDataById(BUILD_YARD)->baseData->name, "Dock");
    EXPECT_TRUE(CanUseSystem::getScienceUseFlag());

    // Gold stays at 5000 and the building level at 2, so the drop from 14 to 13 alone turns the
    // badge off.
    record.set_level(13);
    serverSends(record);
    EXPECT_FALSE(CanUseSystem::getScienceUseFlag());
}

}  // namespace
