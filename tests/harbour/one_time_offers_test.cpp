// The harbour's one-time offers that the server makes due: its message reaches the HUD as an
// event, and the harbour built next, on the way home from anywhere, makes the offer.

#include "support/ClientStandinEnv.h"

#include "engine/Label.h"
#include "frame/Config_LocaleText.h"
#include "toolkit/AlertFrame.h"
#include "toolkit/SceneSystem.h"
#include "toolkit/BasePanel.h"

#include "campaign.pb.h"
#include "captains.pb.h"
#include "lineup.pb.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

struct Offer {
    const char* name;
    std::unique_ptr<google::protobuf::Message> (*message)();
    const char* text;  // the offer's locale key
};

void PrintTo(const Offer& o, std::ostream* os) { *os << o.name; }

template <class M>
std::unique_ptr<google::protobuf::Message> make() {
    return std::make_unique<M>();
}

class OneTimeOffersTest : public testsupport::ClientStandinEnv, public ::testing::WithParamInterface<Offer> {
protected:
    // Level 45: past the levels the atlas offers wait for.
    std::string scenario() const override {
        std::ifstream in(kSampleScenario, std::ios::binary);
        auto s = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        s["player"]["level"] = 45;
        return s.dump();
    }
    // Home again, as every way back to the harbour goes.
    void backHome() {
        const BaseUI* before = BaseUI::current();
        SceneSystem::initBaseScene();
        ASSERT_TRUE(playUntil([before] { return BaseUI::current() != nullptr && BaseUI::current() != before; }))
            << "the harbour was not built again";
        play(5);
    }
    static std::string offerShown() {
        AlertFrame* a = AlertFrame::instance();
        auto* desc = a ? toolkit::findWidget<engine::Label>(a->layout(), "txt_desc") : nullptr;
        return desc ? desc->string() : "<no offer>";
    }
};

TEST_P(OneTimeOffersTest, TheServersMessageMakesTheNextHarbourOfferIt) {
    ASSERT_NO_FATAL_FAILURE(backHome());
    EXPECT_EQ(offerShown(), "<no offer>") << "none is due before the message";
    server().sendToAll(*GetParam().message());
    play(6);
    ASSERT_NO_FATAL_FAILURE(backHome());
    EXPECT_EQ(offerShown(), Config_LocaleText::lang(GetParam().text));
}

const Offer kOffers[] = {
    {"BlueprintAtlas", make<DseOwnedPaperFirstFlag>, "panel_atlas_main_panel_buff_txt_show_18"},
    {"MedalAtlas", make<DseOwnedSoulPaperFirstFlag>, "panel_atlas_main_panel_buff_txt_show_20"},
    {"Formations", make<DseShipFormationFistFlag>, "panel_formation_windWord5"},
    {"CaptainsHall", make<DseCaptainFirstFlag>, "panel_formation_windWord8"},
};

INSTANTIATE_TEST_SUITE_P(Offers, OneTimeOffersTest, ::testing::ValuesIn(kOffers),
                         [](const ::testing::TestParamInfo<Offer>& info) { return std::string(info.param.name); });

}  // namespace
