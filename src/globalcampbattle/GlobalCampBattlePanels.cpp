/*
 * Builds the cross-server battle's screens by handing the camp battle's shared screens a variant
 * record with layouts, texture sheets, text keys, callbacks and the battle to read. The end
 * summary and the lobby then add content of their own in their constructors. The lobby's merit
 * page is filled by a round trip: askMeritRank puts up the loading frame and sends the request,
 * and updateRankList takes the frame down, turns the page, copies the ranking and draws the first
 * three places. That copy, m_merit, is also what the link to the full merit list passes on.
 */
#include "globalcampbattle/GlobalCampBattlePanels.h"

#include "campbattle/CampBattleViews.h"
#include "engine/Action.h"
#include "engine/Animation.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/SpriteHelpers.h"
#include "globalcampbattle/GlobalCampBattleRequests.h"
#include "globalcampbattle/GlobalCampBattleRewardPanels.h"
#include "globalcampbattle/GlobalCampBattleSystem.h"
#include "globalcampbattle/GlobalCampBattleTables.h"
#include "platform/Log.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/TextBox.h"
#include "toolkit/TouchRules.h"

namespace {

using CampBattleViews::in;
using CampBattleViews::lang;
using CampBattleViews::setText;
using CampBattleViews::show;

// "hour:minute" of a state message's time of day, as received.
std::string hourMinute(const std::vector<std::string>& t) { return t.size() >= 2 ? t[0] + ":" + t[1] : std::string(); }

}  // namespace

// --- fight result ----------------------------------------------------------------------------------

GlobalCampBattleOverPanel::GlobalCampBattleOverPanel(const DseBattleStart& msg)
    : SinglePanel(msg, []() -> const Variant& {
          // The lambda returns a reference, so the record has to be static: a plain local would be
          // gone before the base constructor reads it.
          static const Variant v{true, false};
          return v;
      }()) {}

// --- end summary -----------------------------------------------------------------------------------

GlobalCampBattleEndPanel::GlobalCampBattleEndPanel(const DseCenterCampBattleResult& msg)
    : SinglePanel({msg.attacknum(), msg.defendnum(), msg.killnum(), msg.occupynum(), msg.rank()},
                  []() -> const Variant& {
                      // The close callback is a static method, so this one record serves every
                      // opening and holds no pointer to a particular panel.
                      static const Variant v{LAYOUT,
                                             {"panel_choose_camp/panel_choose_camp", "panel_campBattleEnd/panel_campBattleEnd"},
                                             GlobalCampBattleSystem::battle, GlobalCampBattleEndPanel::onCloseBtnClicked};
                      return v;
                  }()),
      m_msg(msg) {
    // The camp fought for in this battle stands where the camp battle shows prestige.
    const int camp = GlobalCampBattleSystem::getCurrentCamp();
    setText(getChild("txt_sw"), lang("ui_globalCampBattle_EndPanel_campTitle"));
    // The text key is built from the camp number: camp 2 reads panel_personinf_txt_camp_2.
    setText(getChild("txt_camp"), lang("panel_personinf_txt_camp_" + std::to_string(camp)));
    // Only camps 1 to 3 get an icon; for any other number the holder stays without one.
    if (engine::Node* holder = getChild("campImg"); holder && camp >= 1 && camp <= 3)
        holder->addChild(GlobalSystem::getCampIcon(camp));
    // The rewards of the first two places stand beside the slots, whichever camps stand there.
    const auto& reward = GlobalCampBattleBaseDataLib::getData().rankreward;
    // Labels count from 1 and rewards from 0, so i = 0 fills txt_campReward1 from reward[0]. A
    // table with fewer than two rewards shows "0" for the rest.
    for (int i = 0; i < 2; ++i)
        setText(getChild("txt_campReward" + std::to_string(i + 1)),
                lang("ui_globalCampBattle_End_rewardDesc", i < static_cast<int>(reward.size()) ? reward[static_cast<size_t>(i)] : "0"));
}

// --- rules -----------------------------------------------------------------------------------------

GlobalCampBattleDescPanel::GlobalCampBattleDescPanel()
    : SinglePanel([]() -> const Variant& {
          static const Variant v{"ui_globalCampBattle_desc_title", "ui_globalCampBattle_desc_content",
                                 "globalCampBattleDescLite", 564};
          return v;
      }()) {}

// --- report list -----------------------------------------------------------------------------------

GlobalCampBattleReportListPanel::GlobalCampBattleReportListPanel()
    : SinglePanel([]() -> const Variant& {
          static const Variant v{GlobalCampBattleSystem::battle, 880, true};
          return v;
      }()) {}

// --- lobby -----------------------------------------------------------------------------------------

namespace {

// The record behind each opening of the lobby. Its last three lists run in the same order, camp
// first and merit second, which matches the page numbers 1 and 2 used by onTab and selectTab. The
// constructor and drawPlace look the two pages up by the node names given here, so a renamed page
// has to change there too.
const CampBattleLobby::Variant& globalLobby() {
    static const CampBattleLobby::Variant v{
        GlobalCampBattleRankListPanel::LAYOUT,
        {"panel_guard_pirate/panel_guard_pirate", "main_world_rank/main_world_rank", "panel_choose_camp/panel_choose_camp",
         "panel_campBattleRankList/panel_campBattleRankList"},
        GlobalCampBattleSystem::battle,
        "panel_active_game_globalCampBattle_title",
        GlobalCampBattleDescPanel::open,
        {"btn_camp", "btn_zhangong"},
        {"ui_campBattle_rankTitle_camp", "ui_campBattle_rankTitle_zhangong"},
        {"panel_campRank", "panel_zhangongRank"}};
    return v;
}

}  // namespace

// Fills in the texts that stay the same while the lobby is open, then picks the first page. Camp
// ranking shows at once; for merit only the request goes out here.
GlobalCampBattleRankListPanel::GlobalCampBattleRankListPanel(int tab) : SinglePanel(globalLobby()) {
    // The reward list opens over the lobby and leaves the tab as it is.
    engine::Node* charge = in(getChild("top"), "btn_charge");
    toolkit::setCaption(charge, lang("ui_globalCampBattle_RewardPanel_title"));
    if (auto* b = toolkit::findWidget<engine::Button>(charge, "btn")) onClicked(b, [] { openRewardList(); });
    engine::Node* camp = getChild("panel_campRank");
    engine::Node* merit = getChild("panel_zhangongRank");
    const CampBattleCore& core = GlobalCampBattleSystem::battle();
    // Both pages carry the same battle hours. Start parts {"20", "30", "00"} read "20:30"; a time
    // with fewer than two parts gives an empty text.
    const std::string window =
        lang("ui_globalCampBattle_RankPanel_desc", hourMinute(core.getStartTime()), hourMinute(core.getEndTime()));
    setText(in(camp, "txt_desc"), window);
    setText(in(merit, "txt_desc"), window);
    // When the player's centre belongs to no bracket, the label keeps what the layout gave it.
    if (const auto bracket = GlobalCampBattleLevelDataLib::getCurrentLevelByCenterId(GlobalCampBattleSystem::getCenterId()))
        setText(in(merit, "txt_level"),
                lang("ui_globalCampBattle_RankPanel_title", GlobalCampBattleLevelDataLib::bracketText(*bracket->row)));
    if (engine::Node* link = in(merit, "rankBtn")) {
        setText(in(link, "txt_desc"), lang("ui_globalCampBattle_RankPanel_xiangxi"));
        // The handler reads m_merit when tapped, not now, so it passes on whatever ranking has
        // arrived by then, or an empty list before the first answer.
        toolkit::onTapped(link, guard([this] { openScoreList(m_merit); }));
    }
    tab == 1 ? showCampRank() : askMeritRank();
}

void GlobalCampBattleRankListPanel::onTab(int page) { page == 1 ? showCampRank() : askMeritRank(); }

// Static, so the countdown can be passed on whether or not the lobby is open. The call must name
// CampBattleLobby: this method hides the base's method of the same name, and an unqualified call
// would call itself without end.
void GlobalCampBattleRankListPanel::updateTime(const std::string& text, long long seconds) {
    if (GlobalCampBattleRankListPanel* p = getInstance()) p->CampBattleLobby::updateTime(text, seconds);
}

void GlobalCampBattleRankListPanel::askMeritRank() {
    // Every tap asks again; the page changes when the answer comes.
    LoadingFrame_SetCallback_falg(1);
    // The frame goes up before the request is sent and comes down in updateRankList.
    LoadingFrame_Show();
    SocketSender::globalCampBattleRankList();
}

// Redraws one of the three places; a null row empties it. It runs again for each ranking received,
// so it first removes what an earlier run added.
void GlobalCampBattleRankListPanel::drawPlace(int n, const RankPlayer* row) {
    engine::Node* place = in(getChild("panel_zhangongRank"), "top" + std::to_string(n));
    if (!place) return;
    // These are the names given with setName below. Places 2 and 3 have only anim1, so a name that
    // is not found is skipped.
    for (const char* old : {"numeral", "portrait", "anim1", "anim2", "anim3"})
        if (engine::Node* o = place->getChildByName(old)) o->removeFromParent();
    // These nodes belong to the layout, so they are hidden for an empty place rather than removed.
    for (const char* l : {"txt_name", "txt_zhangong", "txt_zhandouli", "light"}) show(in(place, l), row != nullptr);
    if (!row) return;
    TextBox::set(in(place, "txt_name"), row->name());
    setText(in(place, "txt_zhangong"), lang("ui_globalCampBattle_RewardPanel_zhangongTile", row->score()));
    setText(in(place, "txt_zhandouli"), lang("ui_main_power", row->power()));
    // The first argument is the head number without its last two digits: head 1203 asks for 12 and
    // 1203. Head 0 draws no portrait.
    if (row->head() != 0) {
        auto portrait = GlobalSystem::getHeadBigIcon(row->head() / 100, row->head());
        portrait->setName("portrait");
        place->addChild(portrait);
    }
    auto numeral = engine::Sprite::create("#campBattle_number_" + std::to_string(n) + ".png");
    numeral->setName("numeral");
    place->addChild(numeral);
    // One animated layer: the frame name without its final underscore, the number of frames, the
    // pause before each pass (0 for none) and the drawing order.
    struct Anim {
        const char* name;
        int frames;
        double delay;
        int z;
    };
    // First place gets three layers, one of them at z -1 and so behind its siblings at 0; second
    // and third place share a single one.
    const std::vector<Anim> anims = n == 1 ? std::vector<Anim>{{"globalCampBattle_first_1", 16, 3, 1},
                                                               {"globalCampBattle_first_2", 16, 0, -1},
                                                               {"globalCampBattle_first_3", 16, 0, 1}}
                                           : std::vector<Anim>{{"globalCampBattle_second_1", 8, 3, 1}};
    int k = 0;
    for (const Anim& a : anims) {
        auto anim = engine::FrameAnimation::create(std::string(a.name) + "_", 1, a.frames, 1.0,
                                                   engine::FrameAnimation::Mode::Forever);
        // Forever mode loops without a pause, so its action is stopped and replaced by a repeated
        // wait and play. Left running, it would change the sprite's frames at the same time as the
        // new one.
        if (a.delay > 0) {
            anim->stopAllActions();
            anim->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::DelayTime::create(a.delay),
                engine::Animate::create(engine::makeFrameAnimation(std::string(a.name) + "_", 1, a.frames, 1.0)))));
        }
        // Gives anim1, anim2 and anim3. The removal list at the top ends there, so a fourth layer
        // needs its name added to it or it would pile up with each redraw.
        anim->setName("anim" + std::to_string(++k));
        anim->setPosition(numeral->position());
        place->addChild(anim, a.z);
    }
}

// Takes the merit answer. The loading frame is hidden before the check for an open lobby, because
// the answer may arrive after the lobby was closed and the frame must still go.
void GlobalCampBattleRankListPanel::updateRankList(const DseRankList& msg) {
    LoadingFrame_Hide();
    GlobalCampBattleRankListPanel* p = getInstance();
    if (!p) return;
    p->selectTab(2);
    // Copies the rows, since the lobby needs them after the message is gone; drawPlace gets
    // pointers into this copy and uses them only during the call.
    p->m_merit.assign(msg.data().list().begin(), msg.data().list().end());
    // Places without a row are emptied: with two players ranked, n = 3 passes null.
    for (int n = 1; n <= 3; ++n)
        p->drawPlace(n, n <= static_cast<int>(p->m_merit.size()) ? &p->m_merit[static_cast<size_t>(n - 1)] : nullptr);
}

void GlobalCampBattleRankListPanel::closing() { m_merit.clear(); }

// --- the calls into the random camp notice, the reward list and the full merit list -----------------

void openRandomCampNotice(int camp) { GlobalCampBattleRandomCampPanel::open(camp); }

void openRewardList() { GlobalCampBattleRewardListPanel::open(); }

// The score list makes its own copy of the rows, so the lobby may clear m_merit afterwards.
void openScoreList(const std::vector<RankPlayer>& merit) { GlobalCampBattleScoreListPanel::open(merit); }
