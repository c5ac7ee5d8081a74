/*
 * Builds the camp battle's screens: the fight result, the destroyed-fleet notice, the end summary,
 * the rules text, the report list and the lobby with its ranking and shop pages. Most of them
 * split in two: a shared screen does the work from a Variant (layout, texts, which CampBattleCore
 * to read), and a small panel class hands it the camp battle's own. The Variant is kept by pointer
 * or reference, so it has to outlive the screen, which is why these are function-local statics.
 * Screens read the core when they open or change tab; server replies come in through static
 * functions that look up the open lobby and do nothing without one. List cells are filled from
 * vectors held by the screen, so a vector is replaced before its list is refreshed and the list is
 * dropped before the vector is cleared.
 */
#include "campbattle/CampBattlePanels.h"

#include "battle/EffectSystem.h"
#include "campbattle/CampBattleSystem.h"
#include "campbattle/CampBattleTables.h"
#include "campbattle/CampBattleViews.h"
#include "engine/Action.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "engine/SpriteFrameCache.h"
#include "frame/AudioManager.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Convert.h"
#include "frame/FileManager.h"
#include "frame/SpriteHelpers.h"
#include "frame/Toasts.h"
#include "net/RankLists.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "player/ItemDataLib.h"
#include "player/PlayerOptData.h"
#include "shop/ShopModels.h"
#include "shop/ShopRequests.h"
#include "shop/ShopTables.h"
#include "social/BroadcastEntry.h"
#include "toolkit/Amount.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/QualitySystem.h"
#include "toolkit/RulesPopup.h"
#include "toolkit/TextBox.h"
#include "toolkit/TouchRules.h"
#include "welfare/ActivityPanel.h"

#include "common.pb.h"

#include <algorithm>

namespace {

using CampBattleViews::in;
using CampBattleViews::lang;
using CampBattleViews::makeList;
using CampBattleViews::setText;
using CampBattleViews::show;

std::string ui(const std::string& name) { return std::string(Config::UI_PATH) + name; }

}  // namespace

// --- a screen without a stack entry ------------------------------------------------------------

void CampBattleLiteScreen::closePanel() {
    // Reached with the flag set only from onRemovedWithLayer below: the layer has already gone, so
    // the base's removal handling runs in place of an ordinary close.
    if (m_layerGone) return BasePanelLite::onRemovedWithLayer();
    BasePanelLite::closePanel();
}

// Sends the removal through closePanel so that a derived screen's own clean-up (the result
// screen's timer, for one) runs on this path too. The flag tells closePanel which base function to
// end in, and layerGone() tells the derived screen not to touch its nodes. It is cleared after
// closePanel returns, so the object has to live through that call.
void CampBattleLiteScreen::onRemovedWithLayer() {
    m_layerGone = true;
    closePanel();
    m_layerGone = false;
}

// --- fight result ----------------------------------------------------------------------------------

CampBattleOverPanel::CampBattleOverPanel(const DseBattleStart& msg) : SinglePanel(msg, []() -> const Variant& {
    // Static because the screen stores the address of this Variant and reads it again in
    // showOutcome, long after this constructor has returned.
    static const Variant v{false, true};
    return v;
}()) {}

// Plays in two stages: five ships a side slide in and fire for FIRE_SECONDS, then showOutcome
// replaces them with the result, which closes itself after RESULT_SECONDS. The message is copied
// into m_msg because the second stage reads it after the caller's reference may be gone.
CampBattleOverScreen::CampBattleOverScreen(const DseBattleStart& msg, const Variant& variant)
    : CampBattleLiteScreen(LAYOUT, 0,
                           {"panel_choose_camp/panel_choose_camp", "panel_campBattleOver/campBattleOver_win_num"}),
      m_variant(&variant), m_msg(msg) {
    // Ticks twenty times a second from the start, but shakeStep returns at once until the kill
    // stamp has landed. The scheduler belongs to the director and not to this screen, so
    // closePanel has to take the timer off.
    m_timer = engine::Director::instance().scheduler().schedule([g = guard([this] { shakeStep(); })](double) { g(); }, 0.05);
    const bool npc = GlobalSystem::checkIsNPC(msg.targetid());
    // Null for a player as the target, and also for an NPC id without a table row; in both cases
    // the defender's name comes from the message.
    const CampBattleNPCRow* row = npc ? CampBattleNPCDataLib::getDataById(msg.targetid()) : nullptr;
    TextBox::set(getChild("txt_leftName"), msg.atktac().name());
    TextBox::set(getChild("txt_rightName"), row ? row->name : msg.deftac().name());
    for (int i = 1; i <= 5; ++i) {
        fire(i, true);
        fire(i, false);
    }
    // The result block stays hidden during the firing; showOutcome fills and shows it.
    show(getChild("battleOver"), false);
    layout()->runAction(engine::Sequence::create(engine::DelayTime::create(FIRE_SECONDS),
                                                 engine::CallFunc::create(guard([this] { showOutcome(); }))));
}

// Animates one ship: it slides 100 to its place in half a second, fires once, takes two hits, and
// has a wake that travels with it. A layout without that ship is skipped.
void CampBattleOverScreen::fire(int i, bool left) {
    engine::Node* ships = getChild("shipBattle");
    engine::Node* ship = in(ships, (left ? "left_ship" : "right_ship") + std::to_string(i));
    if (!ships || !ship) return;
    // The middle ship is the largest. The ship is drawn 0.2 below s and its wake 0.2 above it,
    // with the effects at s itself: for ship 3 that is 0.9, 1.3 and 1.1, for the others 0.6, 1.0
    // and 0.8.
    const float s = i == 3 ? 1.1f : 0.8f;
    ship->setScale(s - 0.2f);
    // The resting place has to be read before the ship is moved to its starting point; the slide,
    // the effects and the wake are all reckoned from it.
    engine::Vec2 to = ship->position();
    // The defender's line faces the attacker: mirrored, each ship an image width further left.
    if (!left) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(ship)) sprite->setFlippedX(true);
        to.x -= ship->contentSize().width;
    }
    // Both lines start 100 outside their places, the attacker to the left and the defender to the
    // right, and close in on each other.
    ship->setPosition(left ? to.x - 100 : to.x + 100, to.y);
    ship->runAction(engine::EaseIn::create(engine::MoveTo::create(0.5, to), 0.4));
    // Random pauses keep the ten ships from firing in step. The shot comes 0.5 to 1 second after
    // the start, once the slide is over, the first hit 0.2 to 0.5 seconds later and the second 0.1
    // to 0.5 after that, so the last effect starts within about two seconds.
    const double d1 = engine::Random::range(0, 50) / 100.0;
    const double d2 = engine::Random::range(20, 50) / 100.0;
    const double d3 = engine::Random::range(10, 50) / 100.0;
    // Points towards the enemy: 1 for the left line, -1 for the right. It puts the muzzle flash 30
    // ahead of the ship and the wake 24 behind it.
    const float dir = left ? 1.f : -1.f;
    // Weak, because the callbacks using it are held by an action on a ship inside this very node:
    // a shared pointer there would make the node keep itself alive. Once the node is gone the
    // effect is simply not added.
    std::weak_ptr<engine::Node> holder = ships->shared_from_this();
    auto addAt = [holder, s](std::shared_ptr<engine::Sprite> eff, engine::Vec2 p, bool mirrored = false) {
        auto h = holder.lock();
        if (!h || !eff) return;
        eff->setScale(s);
        eff->setFlippedX(mirrored);
        eff->setPosition(p);
        h->addChild(eff);
    };
    // The effects are fetched inside the callbacks, so an effect comes into being at its moment
    // and not when the screen opens. The spread of a hit, up to 30 to either side, is drawn then
    // as well.
    ship->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.5 + d1),
        engine::CallFunc::create(guard([=] { addAt(EffectSystem::getShipFireEff(), engine::Vec2{to.x + dir * 30, to.y}, !left); })),
        engine::DelayTime::create(d2),
        engine::CallFunc::create(guard([=] { addAt(EffectSystem::getShipHitEff(), engine::Vec2{to.x + static_cast<float>(engine::Random::range(-30, 30)), to.y}); })),
        engine::DelayTime::create(d3),
        engine::CallFunc::create(guard([=] { addAt(EffectSystem::getShipHitEff(), engine::Vec2{to.x + static_cast<float>(engine::Random::range(-30, 30)), to.y}); }))));
    // The wake is a sibling of the ship, so the ship's scale and mirroring do not reach it and are
    // set here by hand. It gets the same distance, time and easing as the ship; change one of them
    // and the two drift apart during the slide.
    auto wake = engine::FrameAnimation::create("campBattle_water_", 1, 23, 1.0, engine::FrameAnimation::Mode::Forever);
    wake->setName("wake");
    wake->setScale(s + 0.2f);
    wake->setFlippedX(!left);
    const float below = (i == 3) ? 17.f : 12.f;
    // Left ship 3 resting at (200, 50) has its wake end at (176, 33) and start at (76, 33), while
    // the ship starts at x 100: 24 behind throughout.
    const engine::Vec2 wakeTo{to.x - dir * 24, to.y - below};
    wake->setPosition(wakeTo.x - dir * 100, wakeTo.y);
    wake->runAction(engine::EaseIn::create(engine::MoveTo::create(0.5, wakeTo), 0.4));
    ships->addChild(wake);
}

// Fills one side's column. camp picks the emblem and portraitCamp the folder of the portrait, as
// the two can differ. A camp outside 1 to 3 or a head of 0 leaves its holder empty. morale is the
// loss as a positive number, and the minus is put in front here: 12 reads "-12".
void CampBattleOverScreen::fillSide(const char* panel, int camp, int portraitCamp, int head, const std::string& name,
                                   int morale) {
    engine::Node* side = getChild(panel);
    if (!side) return;
    if (engine::Node* holder = in(side, "camp"); holder && camp >= 1 && camp <= 3) holder->addChild(GlobalSystem::getCampIcon(camp));
    if (engine::Node* holder = in(side, "headImg"); holder && head > 0) {
        auto h = GlobalSystem::getHeadSmallIcon(portraitCamp, head);
        h->setScale(1.2470588235294118f);
        holder->addChild(h);
    }
    TextBox::set(in(side, "txt_name"), name);
    setText(in(side, "txt_shiqiTitle"), lang("ui_campBattle_over_shiqiTitle"));
    setText(in(side, "txt_shiqi"), "-" + std::to_string(morale));
}

// Second stage, run once by the delay set in the constructor: it adds nodes without removing
// earlier ones, so a second run would double the emblems and portraits.
void CampBattleOverScreen::showOutcome() {
    m_outcome = true;
    const CampBattleInfo& info = m_msg.campbattle();
    show(getChild("battleOver"), true);
    for (const char* n : {"shipBattle", "txt_leftName", "txt_rightName", "titleBack", "contentBack"}) show(getChild(n), false);
    // The attacker keeps the left column whatever the outcome, so for an attack without stars it
    // is the titles that change sides. Just their x is exchanged; each title keeps its own height.
    if (m_msg.star() <= 0) {
        engine::Node* win = getChild("winTitle");
        engine::Node* lose = getChild("loseTitle");
        if (win && lose) {
            const float x = win->position().x;
            win->setPosition(lose->position().x, win->position().y);
            lose->setPosition(x, lose->position().y);
        }
    }
    // A cross-server portrait id carries its camp in its hundreds, whatever camp the side fights for.
    auto portraitCamp = [this](const TacticInfo& t) { return m_variant->portraitCampFromHead ? t.head() / 100 : t.camp(); };
    // With portraitCampFromHead set, head 203 asks for a portrait of camp 2, and the id itself is
    // passed on whole. Without it the fighter's own camp is used.
    fillSide("leftBack", m_msg.atktac().camp(), portraitCamp(m_msg.atktac()), m_msg.atktac().head(), m_msg.atktac().name(),
             info.morale());
    // Looked up again as in the constructor. An NPC's camp, portrait and name come from its row;
    // without a row the defender's part of the message is shown.
    const CampBattleNPCRow* npc =
        GlobalSystem::checkIsNPC(m_msg.targetid()) ? CampBattleNPCDataLib::getDataById(m_msg.targetid()) : nullptr;
    if (npc) fillSide("rightBack", npc->camp, npc->camp, npc->icon, npc->name, info.targetmorale());
    else fillSide("rightBack", m_msg.deftac().camp(), portraitCamp(m_msg.deftac()), m_msg.deftac().head(),
                  m_msg.deftac().name(), info.targetmorale());
    setText(getChild("txt_zhangongTitle"), lang("ui_campBattle_getZhangong"));
    setText(getChild("txt_erwaiTitle"), lang("ui_campBattle_over_ewaiZhangong"));
    setText(getChild("txt_honourTitle"), lang("ui_campBattle_getRongyu"));
    // The score in the message includes the extra merit, which gets a line of its own, so it is
    // taken out here lest it be shown twice. A score of 50 with an extra of 20 reads "+ 30" and
    // "+20".
    int merit = info.campbattlescore();
    // Keyed by the number of attacks made. A number without a row earns no extra, and the else
    // branch below hides those lines.
    if (const CampBattleLimitScoreRow* extra = CampBattleLimitScoreDataLib::getDataById(info.attacknum())) {
        merit -= extra->socre;
        setText(getChild("txt_erwai"), "+" + std::to_string(extra->socre));
        setText(getChild("txt_erwaiCountDesc"), lang("ui_campBattle_over_ewaiCountDesc"));
        // Attacks left that earn extra merit; a table whose ids skip counts none below 0.
        const int left = std::max(0, CampBattleLimitScoreDataLib::getMaxCount() - info.attacknum());
        setText(getChild("txt_erwaiCount"), lang("ui_campBattle_over_ewaiCount", left));
    } else {
        for (const char* n : {"txt_erwaiTitle", "txt_erwai", "txt_erwaiCountDesc", "txt_erwaiCount"}) show(getChild(n), false);
        // The honour line moves up into the height freed by the hidden extra line; a hidden node
        // still has its position, so it can be read here.
        engine::Node* row = getChild("txt_erwaiTitle");
        for (const char* n : {"txt_honourTitle", "txt_honour"})
            if (engine::Node* w = getChild(n); w && row) w->setPosition(w->position().x, row->position().y);
    }
    Amount::set(getChild("txt_zhangong"), "+ " + std::to_string(merit));
    Amount::set(getChild("txt_honour"), "+ " + std::to_string(m_msg.militaryhonour()));
    if (!m_variant->honourRow)
        for (const char* n : {"txt_honourTitle", "txt_honour"}) show(getChild(n), false);
    if (engine::Node* kill = getChild("txt_kill")) {
        setText(kill, lang("ui_campBattle_over_kill"));
        kill->setVisible(false);
        // The resting place is noted before the stamp moves. shakeStep offsets from it and returns
        // to it, so it must be set before m_shaking is.
        m_killRest = kill->position();
        if (info.kill()) {
            engine::Node* right = getChild("rightBack");
            engine::Node* head = in(right, "headImg");
            engine::Node* block = getChild("battleOver");
            if (block) {
                auto burst = engine::FrameAnimation::create("campBattleOver_kill_", 1, 5, 0.5,
                                                            engine::FrameAnimation::Mode::Forever);
                // create started the looping play of the Forever mode. It is stopped and an
                // Animate over the same five frames is run in its place.
                burst->setName("killBurst");
                burst->stopAllActions();
                burst->runAction(engine::Animate::create(engine::makeFrameAnimation("campBattleOver_kill_", 1, 5, 0.5)));
                // The portrait's position is relative to its panel, so the two are added to get a
                // point outside that panel. Should either node be missing, the burst lands at (5,
                // -5) of the block.
                const engine::Vec2 at = right && head ? right->position() + head->position() : engine::Vec2{};
                burst->setPosition(at.x + 5, at.y - 5);
                block->addChild(burst);
            }
            // The stamp shows after half a second at three times its size, shrinks to normal in
            // 0.2 seconds, and the shake starts as it lands, 0.7 seconds after the outcome
            // appeared.
            kill->runAction(engine::Sequence::create(
                engine::DelayTime::create(0.5), engine::CallFunc::create(guard([kill] {
                    kill->setVisible(true);
                    kill->setScale(3);
                })),
                engine::ScaleTo::create(0.2, 1), engine::CallFunc::create(guard([this] { m_shaking = true; m_shakeStep = 0; }))));
        }
    }
    // A streak is shown from the second win on; a single win is not one.
    if (info.winningsteak() >= 2) buildStreak(info.winningsteak());
    // Counted from the moment the outcome appears, not from the opening of the screen.
    layout()->runAction(engine::Sequence::create(engine::DelayTime::create(RESULT_SECONDS),
                                                 engine::CallFunc::create(guard([this] { closePanel(); }))));
}

// Composes the winning streak from digit pictures followed by a caption, on a background above the
// "vs" sign. The digits are laid out from the left with x as the running edge, and the whole is
// centred afterwards, when its width is known.
void CampBattleOverScreen::buildStreak(int streak) {
    engine::Node* block = getChild("battleOver");
    engine::Node* vs = getChild("vsback");
    if (!block || !vs) return;
    // Round tens are red: 10 and 20 are, 9 and 12 are blue. The colour is part of the names of the
    // digit and caption frames, so both sets need to exist.
    const std::string colour = streak % 10 == 0 ? "red" : "blue";
    auto group = engine::Node::create();
    group->setName("streak_" + colour);
    float x = 0;
    for (char digit : std::to_string(streak)) {
        const std::string frame = std::string(1, digit) + "_" + colour + ".png";
        std::shared_ptr<engine::Sprite> s;
        // A missing digit picture is logged and replaced by an empty sprite, so the rest of the
        // number is still drawn.
        if (FileManager::checkCashImageIsExist("#" + frame)) {
            s = engine::Sprite::create("#" + frame);
        } else {
            platform::Log::write("##########Error:BattleEffFrame is not Found, name:" + frame);
            s = engine::Sprite::create();
        }
        s->setName(std::string(1, digit));
        s->setAnchorPoint({0, 0.5f});
        s->setPosition(x, 0);
        group->addChild(s);
        // The picture of a 1 advances x by 30 less than its width, which draws the next digit
        // closer. With pictures 60 wide, the 2 of "12" starts at 30 and the 2 of "22" at 60.
        x += s->contentSize().width - (digit == '1' ? 30 : 0);
    }
    auto caption = engine::Sprite::create("#liansheng_" + colour + ".png");
    caption->setAnchorPoint({0, 0.5f});
    caption->setPosition(x + 30, 0);
    group->addChild(caption);
    // The digits, the gap of 30 and the caption. Half of it is taken off below, because the
    // group's children are laid out rightwards from its origin.
    const float width = x + 30 + caption->contentSize().width;
    const engine::Vec2 v = vs->position();
    auto bg = engine::Sprite::create("#bisheng_bg.png");
    bg->setPosition(v.x + 70, v.y + 180);
    // Added before the digits so that it is drawn behind them.
    block->addChild(bg);
    group->setPosition(v.x - width / 2 + 40, v.y + 180);
    block->addChild(group);
    m_streak = group;
}

// One tick of the stamp's shake, driven by the constructor's timer.
void CampBattleOverScreen::shakeStep() {
    if (!m_shaking) return;
    engine::Node* kill = getChild("txt_kill");
    if (!kill) return;
    // Eight offsets, one a step; the step after the eighth puts the stamp back at rest.
    if (m_shakeStep == SHAKE_STEPS) {
        m_shaking = false;
        return kill->setPosition(m_killRest);
    }
    ++m_shakeStep;
    static constexpr engine::Vec2 offs[4] = {{-2, 0}, {2, 0}, {0, 2}, {0, -2}};
    // Offsets are taken from the resting place and not from the current one, so they cannot add
    // up. Steps 1 to 8 run through the four offsets twice, left, right, up, down, in 0.4 seconds.
    kill->setPosition(m_killRest + offs[(m_shakeStep - 1) % 4]);
}

// Runs both for an ordinary close and when the layer is taken away. The timer comes off in either
// case; clearing its handle makes a repeated call skip that step.
void CampBattleOverScreen::closePanel() {
    if (m_timer) engine::Director::instance().scheduler().unschedule(m_timer);
    m_timer = 0;
    // With the layer gone the layout is left alone; otherwise the pending delays are stopped,
    // among them the one that would close this screen a second time.
    if (!layerGone()) {
        m_shaking = false;
        // The pending steps run on the layout: they go with it.
        if (layout()) layout()->stopAllActions();
    }
    CampBattleLiteScreen::closePanel();
}

// --- fleet destroyed -------------------------------------------------------------------------------

CampBattleDeadMsgScreen::CampBattleDeadMsgScreen(int camp, const std::string& name) : BasePanel(LAYOUT), m_name(name) {
    // The notice names the destroyer and his camp. Both the button and the text are set up once,
    // as the screen shows a single event and is not refilled.
    toolkit::setCaption(getChild("btn_ok"), lang("panel_game_over_close"));
    onClicked(toolkit::findWidget<engine::Button>(getChild("btn_ok"), "btn_red"), [this] { closePanel(); });
    setText(getChild("txt_title"), lang("ui_campBattle_deadTitle"));
    const auto c = CampBattleSystem::campColor(camp);
    // The camp's name and then the killer's go into the text; the colours handed on with it stand
    // in the same order, the camp's own first and yellow second.
    const std::string text = lang("ui_campBattle_deadContent", lang("panel_personinf_txt_camp_" + std::to_string(camp)), name);
    auto block = GlobalSystem::getColorText(478, 128.4f, 24, text, {{c.r, c.g, c.b}, {255, 222, 0}});
    // The text block itself is a local and ends with the constructor; its layer is what is kept,
    // by m_content and by the layout it is added to.
    m_content = block->layer();
    m_content->setName("content");
    m_content->setPosition(-239, 30);
    layout()->addChild(m_content);
}

void CampBattleDeadMsgScreen::closePanel() {
    // Gives up the screen's own reference before the base closes, so that it does not keep the
    // text layer alive past its layout.
    m_content.reset();
    BasePanel::closePanel();
}

// --- end summary -----------------------------------------------------------------------------------

int CampBattleEndScreen::prestige(int rank, int merit) {
    // The reward for a place in the merit ranking. A rank without a row gives 0, and so does a
    // player who earned no merit, even if the message ranks him: rank 3 with merit 0 gives 0.
    const CampBattleScoreRow* row = CampBattleScoreDataLib::getDataById(rank);
    return row && merit > 0 ? row->score : 0;
}

CampBattleEndPanel::CampBattleEndPanel(const DseCampBattleResult& msg)
    : SinglePanel({msg.attacknum(), msg.defendnum(), msg.killnum(), msg.occupynum(), msg.rank()},
                  []() -> const Variant& {
                      // Holds the accessor of the core and not a reference to it, so the core is
                      // looked up when it is needed. The return button's handler refers to this
                      // object, hence static.
                      static const Variant v{LAYOUT, {"panel_choose_camp/panel_choose_camp"}, CampBattleSystem::battle,
                                             onCloseBtnClicked};
                      return v;
                  }()) {
    // The shared screen has been built by now, so its nodes can be filled. The prestige line is
    // set here and not there, as it rests on the camp battle's own score table.
    Amount::set(getChild("txt_sw"), lang("ui_campBattle_end_sw", prestige(msg.rank(), CampBattleSystem::battle().getScore())));
}

// The fight counts and the rank come from the result message, the merit and the order of the camps
// from the core. The core therefore still has to hold the battle's last state when this screen
// opens.
CampBattleEndScreen::CampBattleEndScreen(const Tallies& msg, const Variant& variant)
    : CampBattleLiteScreen(variant.layout, 0, variant.atlases) {
    setShadowClose(false);
    TextBox::set(getChild("txt_name"), PlayerOptData::getName());
    if (engine::Node* holder = getChild("headImg"))
        holder->addChild(GlobalSystem::getHeadSmallIcon(PlayerOptData::getCamp(), PlayerOptData::getHead()));
    if (engine::Node* name = getChild("txt_name")) {
        auto vip = FileManager::loadImg(ui("shop_goods/icon_vip.png"), name->position().x + 230, name->position().y).sprite;
        vip->setName("vip_img");
        layout()->addChild(vip);
        auto level = engine::Label::create(std::to_string(PlayerOptData::getViplevel()), "", 20);
        level->setName("vip_level");
        level->setAnchorPoint({0, 0.5f});
        level->setPosition(name->position().x + 255, name->position().y);
        layout()->addChild(level);
    }
    setText(getChild("txt_atkCount"), lang("ui_campBattle_end_atkCount", msg.attacknum));
    setText(getChild("txt_defCount"), lang("ui_campBattle_end_defCount", msg.defendnum));
    setText(getChild("txt_kill"), lang("ui_campBattle_end_killCount", msg.killnum));
    setText(getChild("txt_port"), lang("ui_campBattle_end_portCount", msg.occupynum));
    CampBattleCore& core = variant.core();
    Amount::set(getChild("txt_zhangong"), lang("ui_campBattle_end_zhangong", core.getScore()));
    setText(getChild("txt_rank"), lang("ui_campBattle_end_zgRank", msg.rank));
    setText(getChild("txt_desc"), lang("ui_campBattle_end_desc"));
    toolkit::setCaption(getChild("btn_return"), lang("ui_campBattle_return"));
    // The three places are read before a card is moved. Cards are named by camp and not by place,
    // so reading a place inside the loop below could pick up a card that has already been moved.
    engine::Vec2 slots[3];
    for (int i = 0; i < 3; ++i)
        if (engine::Node* n = getChild("camp" + std::to_string(i + 1))) slots[i] = n->position();
    // With the camps ranked 3, 1, 2, card "camp3" goes to the first place, "camp1" to the second
    // and "camp2" to the third. A core without camps leaves the cards where the layout has them.
    const auto rank = core.generalCampRankList();
    for (std::size_t i = 0; i < rank.size() && i < 3; ++i) {
        engine::Node* card = getChild("camp" + std::to_string(rank[i].campid()));
        if (!card) continue;
        card->setPosition(slots[i]);
        // The medal's number is the place, i + 1, while the badge below goes by the camp. Both are
        // placed relative to the card and so move with it.
        auto medal = engine::Sprite::create("#" + std::to_string(i + 1) + "_03.png");
        medal->setName("place");
        medal->setPosition(-card->contentSize().width / 2 + 30, card->contentSize().height / 2 - 20);
        card->addChild(medal);
        auto badge = GlobalSystem::getCampIconBig(rank[i].campid());
        badge->setScale(0.6f);
        card->addChild(badge);
    }
    // Captures the variant and not the screen, because close() may destroy the screen before the
    // next line runs. The player is sent home after the summary has closed.
    onClicked(toolkit::findWidget<engine::Button>(getChild("btn_return"), "btn_red"), [&variant] {
        variant.close();
        variant.core().returnHome();
    });
}

// --- rules -----------------------------------------------------------------------------------------

namespace {

// The single row of the rules list, as tall as the whole text, so that scrolling the list scrolls
// the text. It keeps the bare text key pointer, which is fine for the literals in a static Variant
// but would dangle for a temporary string.
class DescCell : public ListItem {
public:
    DescCell(const char* layout, const char* content, float height)
        : m_root(toolkit::loadLayout(layout)), m_content(content), m_height(height) {}
    engine::Node::Ptr view() override { return m_root; }
    void setData(const std::any&, int) override {
        engine::Node* text = in(m_root.get(), "txt_1");
        setText(text, lang(m_content));
        RulesPopups::readFromTop(dynamic_cast<engine::Label*>(text), m_height);
    }

private:
    engine::Node::Ptr m_root;
    const char* m_content;
    float m_height;
};

}  // namespace

CampBattleDescPanel::CampBattleDescPanel()
    : SinglePanel([]() -> const Variant& {
          // The last value is a height handed to textCellHeight together with the text; the row's
          // final height is what that returns.
          static const Variant v{"ui_campBattle_desc_title", "ui_campBattle_desc_content", "campBattleDescLite", 1374};
          return v;
      }()) {}

// Opens with its title and close button even if the layout has no scroll area; only the list is
// left out then.
CampBattleDescScreen::CampBattleDescScreen(const Variant& variant)
    : BasePanel(LAYOUT, Config::PANELTYPE_LVL_3, {"panel_campBattleDeadMsg/panel_campBattleDeadMsg"}) {
    setText(getChild("txt_title"), lang(variant.title));
    onClicked(getChild<engine::Button>("close"), [this] { closePanel(); });
    engine::Node* area = need("scroll");
    if (!area) return;
    List::Options o;
    o.container = area;
    o.direction = List::DIRECTION_V;
    o.item_width = 560;
    // Measured once for the text in the current language and used both for the list's item height
    // and inside the cell. The two have to agree, or the text would not start at the top of its
    // row.
    const float height = RulesPopups::textCellHeight(variant.itemLayout, lang(variant.content), variant.itemHeight);
    o.item_height = height;
    o.max_display = 1;
    o.inertial = true;
    o.donot_play = true;
    // Holds the variant by reference, so rows may be created at a later time only because the
    // Variant is static.
    o.create_item_func = [&variant, height] { return std::make_shared<DescCell>(variant.itemLayout, variant.content, height); };
    o.get_data_count = [] { return 1; };
    // The list counts its rows from 1 and asks for a range with both ends included. The record is
    // a mere placeholder: the cell takes its text from the variant and ignores it.
    o.get_data = [](int from, int to) {
        std::vector<std::any> out;
        if (from <= 1 && to >= 1) out.emplace_back(1);
        return out;
    };
    m_list = List::create(o);
}

void CampBattleDescScreen::closePanel() {
    dropList(m_list);
    BasePanel::closePanel();
}

// --- report list -----------------------------------------------------------------------------------

namespace {

struct ReportKind {
    const char* title;
    engine::Color3B color;
};
// Splits by the same ids as the report tabs, so a row's title agrees with the tab it is found
// under; ids other than 11 and 12 count as "others" in both places.
ReportKind reportKind(int id) {
    if (id == 11) return {"ui_campBattle_report_lite_atkTitle", {0, 198, 255}};
    if (id == 12) return {"ui_campBattle_report_lite_defTitle", {255, 39, 41}};
    return {"ui_campBattle_report_lite_othTitle", {0, 244, 69}};
}

// A row: the kind title right-aligned at the row's left, the report's text to its right. The text
// wraps at its block's width and shows its first two lines, read from the top, so that a report
// naming players of the longest names reads whole and one naming a many-line name keeps to its row.
// A block wider than the room right of the title (the cross-server one) is drawn smaller to fit.
class ReportCell : public ListItem {
public:
    explicit ReportCell(float width) : m_root(toolkit::loadLayout("campBattleReportLite")), m_width(width) {}
    engine::Node::Ptr view() override { return m_root; }
    // Rows are reused while scrolling, so this runs repeatedly on one cell: the previous text has
    // to be taken out before the new one goes in. A record of another type leaves the row as it
    // was.
    void setData(const std::any& record, int) override {
        const auto* e = std::any_cast<BroadcastEntry>(&record);
        if (!e) return;
        const ReportKind k = reportKind(e->id);
        auto* title = toolkit::findWidget<engine::Label>(m_root.get(), "txt_title");
        if (title) {
            title->setString(lang(k.title));
            title->setColor(k.color);
        }
        if (m_text) m_text->removeFromParent();
        m_block = CampBattleReportListPanel::reportText(*e, m_width);
        m_block->layer()->setName("text");
        engine::Node* row = toolkit::findWidget(m_root.get(), "row");
        // The text is placed by these two nodes; without them the row is left with no report text.
        if (!title || !row) return;
        constexpr float kGap = 8, kMargin = 4;
        // Measured after the title has been set, as its width depends on the kind and the
        // language. A title at 10 and 80 wide gives 98.
        const float left = title->position().x + title->contentSize().width + kGap;
        // What is left up to the row's right edge. With the title above and a row 700 wide
        // starting at 0 it is 700 - 4 - 98 = 598.
        const float room = row->position().x + row->contentSize().width - kMargin - left;
        // Starts from the wrapping width and grows if a label sticks out beyond it, so that such a
        // label is scaled to fit as well.
        float widest = m_width;
        for (const auto& child : m_block->rt()->children()) widest = std::max(widest, child->boundingBox().maxX());
        // Shrinks and does not enlarge: room 598 for a text 700 wide gives about 0.85, while a
        // narrower text keeps its size.
        const float scale = std::min(1.f, room / widest);
        // The real line height is taken from the first label; a report without text has none, and
        // the font size stands in.
        const float line = m_block->labelList().empty() ? m_block->fontSize() : m_block->labelList().front()->lineHeight();
        m_text = engine::Node::create();
        m_text->setScale(scale);
        // The first line stands level with the title.
        m_text->setPosition(left, title->position().y + line * scale / 2);
        m_root->addChild(m_text);
        // Clipped to one line step plus one line, which is the height of two lines: 25 + 24 = 49
        // for a line height of 24. Later lines are cut off here and not removed from the block.
        TextBox::addClipped(m_text.get(), *m_block, {0, 0}, m_width, kLineStep + line);
    }

private:
    static constexpr float kLineStep = 25;  // the block's font size and its line gap
    engine::Node::Ptr m_root;
    float m_width;
    std::shared_ptr<ColorLabel> m_block;
    engine::Node::Ptr m_text;
};

}  // namespace

// Builds the coloured text of a report. A piece that reads as a number is looked up as a key in
// the report's colours and parameters; other pieces are taken literally, in white. Pieces "Port ",
// "1", " fell" with parameter 1 = "Alpha" read "Port Alpha fell". A number without a parameter
// shows as itself, and one without a usable colour is white.
std::shared_ptr<ColorLabel> CampBattleReportListScreen::reportText(const BroadcastEntry& e, float width) {
    auto block = ColorLabel::create(width, 20, 20);
    for (const std::string& seg : e.pieces) {
        const auto n = Convert::asInt(seg);
        engine::Color3B colour{255, 255, 255};
        std::string text = seg;
        if (n) {
            if (auto c = e.color.find(*n); c != e.color.end())
                if (auto rgb = GlobalSystem::hexColour(c->second)) colour = *rgb;
            if (auto p = e.pkgParam.find(*n); p != e.pkgParam.end()) text = p->second;
        }
        // An empty parameter adds no label; the pieces around it simply follow each other.
        if (!text.empty()) block->addString(text, std::string(Config::RES_FONT_UI_PATH), colour, false, 5, true);
    }
    return block;
}

CampBattleReportListPanel::CampBattleReportListPanel()
    : SinglePanel([]() -> const Variant& {
          // The values are the core's accessor, the width at which a report wraps, and whether the
          // number of reports is logged at each filling.
          static const Variant v{CampBattleSystem::battle, 700, false};
          return v;
      }()) {}

CampBattleReportListScreen::CampBattleReportListScreen(const Variant& variant) : BasePanel(LAYOUT), m_variant(&variant) {
    setText(getChild("txt_title"), lang("ui_campBattle_report_title"));
    onClicked(getChild<engine::Button>("top"), [this] { closePanel(); });
    const char* tabs[] = {"ckb_all", "ckb_1", "ckb_2", "ckb_3"};
    const char* captions[] = {"panel_bag_btn_allitem", "ui_campBattle_report_type_atk", "ui_campBattle_report_type_def",
                              "ui_campBattle_report_type_oth"};
    // The position of a tab in these arrays is also the kind passed to getBattleReportList: 0 all,
    // 1 attacks, 2 defences, 3 others. Reordering the arrays would change what a tab shows.
    for (int k = 0; k < 4; ++k) {
        engine::Node* tab = getChild(tabs[k]);
        if (!tab) continue;
        setText(in(tab, "txt_name"), lang(captions[k]));
        toolkit::onTapped(tab, guard([this, k] {
                              AudioManager::playSound(AudioManager::SOUND_BTN);
                              selectTab(k);
                          }));
    }
    // Fills the list right away with all reports; the List itself is created by this first call.
    selectTab(0);
}

// Marks the chosen tab and asks the core for its reports afresh, so reports that came in meanwhile
// appear on the next tap. The arrays of names must match the constructor's.
void CampBattleReportListScreen::selectTab(int kind) {
    m_tab = kind;
    const char* tabs[] = {"ckb_all", "ckb_1", "ckb_2", "ckb_3"};
    // Here the node named "normal" is the mark of the selected tab: it is shown for that one and
    // hidden for the other three.
    for (int k = 0; k < 4; ++k) show(in(in(getChild(tabs[k]), "ckb"), "normal"), k == kind);
    addItemToList(this, m_variant->core().getBattleReportList(kind));
}

const std::vector<BroadcastEntry>& CampBattleReportListScreen::shownReports() const { return m_shown; }

// Shows the given reports in the panel, or does nothing for a null one. The first call creates the
// list, later ones reuse it.
void CampBattleReportListScreen::addItemToList(CampBattleReportListScreen* p, const std::vector<BroadcastEntry>& reports) {
    if (!p) return;
    if (p->m_variant->logCount) platform::Log::write("======pkg:" + std::to_string(reports.size()));
    // Replaced before the reset below, since the list's callbacks read m_shown and would otherwise
    // bring back the old reports.
    p->m_shown = reports;
    if (p->m_list) {
        p->m_list->reset();
        return;
    }
    engine::Node* area = p->need("huadong");
    if (!area) return;
    List::Options o;
    o.container = area;
    o.direction = List::DIRECTION_V;
    o.max_display = 14;
    o.inertial = true;
    o.donot_play = true;
    o.create_item_func = [w = p->m_variant->textWidth] { return std::make_shared<ReportCell>(w); };
    // These callbacks hold the bare panel pointer, so the list must not outlive the panel;
    // closePanel drops it first.
    o.get_data_count = [p] { return static_cast<int>(p->m_shown.size()); };
    o.get_data = [p](int from, int to) {
        std::vector<std::any> out;
        // Rows are asked for from 1 with both ends included, and the range is cut to what exists:
        // 1 to 14 with three reports returns three records, and an empty list none.
        for (int i = std::max(from, 1); i <= to && i <= static_cast<int>(p->m_shown.size()); ++i)
            out.emplace_back(p->m_shown[static_cast<size_t>(i - 1)]);
        return out;
    };
    p->m_list = List::create(o);
}

void CampBattleReportListScreen::closePanel() {
    // The list goes before the reports it reads.
    dropList(m_list);
    m_shown.clear();
    BasePanel::closePanel();
}

// --- lobby -----------------------------------------------------------------------------------------

CampBattleLobby::CampBattleLobby(const Variant& variant)
    : BasePanel(variant.layout, 0, variant.atlases), m_variant(&variant) {
    engine::Node* top = getChild("top");
    // Tabs and captions are read side by side, so both need the same length and order. Pages are
    // numbered from 1, as onTab and selectTab expect. The handler calls onTab at the time of the
    // click, by when the derived lobby is complete.
    for (std::size_t i = 0; i < variant.tabs.size(); ++i) {
        engine::Node* group = in(top, variant.tabs[i]);
        toolkit::setCaption(group, lang(variant.captions[i]));
        const int page = static_cast<int>(i) + 1;
        if (auto* b = toolkit::findWidget<engine::Button>(group, "btn")) onClicked(b, [this, page] { onTab(page); });
    }
    // The places are noted before showCampRank moves the cards, which it does on each call; from
    // then on the cards' own positions no longer tell the layout's places.
    engine::Node* camp = getChild("panel_campRank");
    for (int i = 0; i < 3; ++i)
        if (engine::Node* lite = in(camp, "lite" + std::to_string(i + 1))) m_litePos[i] = lite->position();
    setText(in(top, "txt_title"), lang(variant.title));
    if (engine::Node* link = in(top, "btn_desc")) {
        setText(in(link, "txt_desc"), lang("panel_guildDesc_enter"));
        // The function is copied into the handler, so opening the rules does not go through the
        // lobby.
        toolkit::onTapped(link, guard([open = variant.openDesc] { open(); }));
    }
    onClicked(getChild<engine::Button>("btn_close"), [this] { closePanel(); });
    engine::Node* enter = in(camp, "btn_enter");
    // The button enters the battle just while its "enter" caption is shown, that is after
    // updateTime was given 0. During the countdown the caption is hidden and a click does nothing.
    onClicked(toolkit::findWidget<engine::Button>(enter, "btn_back"), [this, enter] {
        if (!enter || !enter->isVisible()) return;
        engine::Node* caption = toolkit::findWidget(enter, "txt_enter");
        if (!caption || !caption->isVisible()) return;
        // Fetched before the lobby closes, as m_variant may no longer be readable afterwards. The
        // core does not belong to the lobby, so the reference stays good for the entry request.
        CampBattleCore& core = m_variant->core();
        closePanel();
        core.enter();
    });
}

// Shows one page and hides the others. The chosen tab's button is disabled, so a second tap does
// not load the page again.
void CampBattleLobby::selectTab(int page) {
    m_page = page;
    engine::Node* top = getChild("top");
    for (std::size_t i = 0; i < m_variant->pages.size(); ++i) {
        const int p = static_cast<int>(i) + 1;
        // A variant may have more pages than tabs; a page beyond the tabs has no button to switch.
        if (i < m_variant->tabs.size())
            if (auto* b = toolkit::findWidget<engine::Button>(in(top, m_variant->tabs[i]), "btn")) b->setEnabled(p != page);
        show(getChild(m_variant->pages[i]), p == page);
    }
}

// Lays the camp cards out in rank order. It runs at each opening of the page, so what it adds has
// to be removed or recognised from the time before.
void CampBattleLobby::showCampRank() {
    selectTab(1);
    engine::Node* page = getChild("panel_campRank");
    const std::vector<CampData> rank = m_variant->core().generalCampRankList();
    // While no camp holds any resource there is no ranking to show: the cards then stand in the
    // order of their camps, level with the first place, and carry no numerals.
    const bool noPlaces = std::all_of(rank.begin(), rank.end(), [](const CampData& c) { return c.resource() == 0; });
    for (std::size_t i = 0; i < rank.size() && i < 3; ++i) {
        const CampData& c = rank[i];
        engine::Node* lite = in(page, "lite" + std::to_string(c.campid()));
        if (!lite) continue;
        // The numeral belongs to the place and changes with the ranking, so the old one is taken
        // off first. The emblem below belongs to the camp, which a card never changes, so it is
        // added once and kept.
        if (engine::Node* old = lite->getChildByName("place")) old->removeFromParent();
        if (noPlaces) {
            // Camp 2 takes the x of the second place and the y of the first. The clamp keeps an
            // unexpected camp id inside the array of three.
            const int own = std::clamp(c.campid(), 1, 3) - 1;
            lite->setPosition(m_litePos[own].x, m_litePos[0].y);
        } else {
            lite->setPosition(m_litePos[i]);
            auto numeral = engine::Sprite::create("#campBattle_number_" + std::to_string(i + 1) + ".png");
            numeral->setName("place");
            numeral->setPosition(0, lite->contentSize().height / 2);
            lite->addChild(numeral);
        }
        if (!lite->getChildByName("emblem")) {
            const char* frame = c.campid() == CampBattleSystem::JUSTICE    ? "#justice_03.png"
                                : c.campid() == CampBattleSystem::PREDATOR ? "#iron_03.png"
                                                                           : "#glory_03.png";
            auto emblem = engine::Sprite::create(frame);
            emblem->setName("emblem");
            emblem->setScale(0.9f);
            lite->addChild(emblem);
        }
        setText(in(lite, "txt_name"), lang("panel_personinf_txt_camp_" + std::to_string(c.campid())));
        setText(in(lite, "txt_ziyuan"), lang("ui_campBattle_campLite_ziyuan", c.resource()));
        setText(in(lite, "txt_gangkou"), lang("ui_campBattle_campLite_port", CampBattleCore::portCount(c)));
    }
    engine::Node* enter = in(page, "btn_enter");
    setText(in(enter, "txt_name"), lang("ui_campBattle_campLite_next"));
    setText(in(enter, "txt_enter"), lang("ui_campBattle_campLite_enter"));
    setText(in(enter, "txt_time"), "00:00:00");
    // Hidden until updateTime next tells how the battle stands, so coming back to this page also
    // hides the button until then.
    show(enter, false);
}

// Sets the enter button by the seconds left: -1 hides it, 0 offers the entry, and another value
// shows the countdown with the given text.
void CampBattleLobby::updateTime(const std::string& text, long long seconds) {
    engine::Node* enter = in(getChild("panel_campRank"), "btn_enter");
    if (!enter) return;
    if (seconds == -1) return show(enter, false);
    show(enter, true);
    const bool now = seconds == 0;
    show(in(enter, "txt_enter"), now);
    show(in(enter, "txt_name"), !now);
    show(in(enter, "txt_time"), !now);
    if (!now) setText(in(enter, "txt_time"), text);
}

namespace {

// The last three lists go together by index: tab 1, its caption and its page stand first in each.
// Their order has to match the page numbers in CampBattleRankListPanel::onTab.
const CampBattleLobby::Variant& campLobby() {
    static const CampBattleLobby::Variant v{
        CampBattleRankListPanel::LAYOUT,
        {"panel_guard_pirate/panel_guard_pirate", "main_world_rank/main_world_rank", "bag_item/bag_item",
         "panel_decoration/dec_item_icon", "panel_choose_camp/panel_choose_camp"},
        CampBattleSystem::battle,
        "panel_active_game_campBattle_title",
        CampBattleDescPanel::open,
        {"btn_camp", "btn_zhangong", "btn_charge"},
        {"ui_campBattle_rankTitle_camp", "ui_campBattle_rankTitle_zhangong", "panel_arena_charge"},
        {"panel_campRank", "panel_zhangongRank", "panel_charge"}};
    return v;
}

// A row of the merit ranking. An empty record, which the list's callback returns once the lobby is
// closed, leaves the row as it was.
class MeritCell : public ListItem {
public:
    MeritCell() : m_root(toolkit::loadLayout("campBattleRankListLite")) {}
    engine::Node::Ptr view() override { return m_root; }
    void setData(const std::any& record, int) override {
        if (const auto* p = std::any_cast<RankPlayer>(&record)) CampBattleViews::fillMeritRow(m_root.get(), *p, {true, false, false});
    }

private:
    engine::Node::Ptr m_root;
};

// The good's icon from the icon folder, else from the localised folder; wide pictures drawn 82 wide.
std::shared_ptr<engine::Sprite> goodsIcon(const ItemDisplay& item) {
    // A good without an icon name gets no picture. A name without a dot gets the usual extension;
    // for an item marked loc the name is taken as the path as it stands. The localised folder is
    // used only if the icon folder lacks the file and the localised one has it; with the file in
    // neither, the icon folder's path is tried.
    if (item.icon.empty()) return nullptr;
    const std::string file = item.icon.find('.') == std::string::npos ? item.icon + std::string(Config::RES_FORMAT) : item.icon;
    std::string path = item.loc ? item.icon : std::string(Config::RES_ICON_PATH) + file;
    if (!item.loc && !platform::FileSystem::exists(path) && platform::FileSystem::exists(std::string(Config::LOCALLIZE_PATH) + file))
        path = std::string(Config::LOCALLIZE_PATH) + file;
    auto picture = FileManager::loadImg(path).sprite;
    // A picture 164 wide is scaled by 0.5 to 82; one exactly 100 wide is left at its size.
    if (picture && picture->contentSize().width > 100) picture->setScale(82 / picture->contentSize().width);
    return picture;
}

// A good of the merit shop. The record is a pointer to the shop table's row and not a copy, so the
// table has to stay in place while the list is shown.
class GoodsCell : public ListItem {
public:
    GoodsCell() : m_root(toolkit::loadLayout("panel_arena_duihuan")) {}
    engine::Node::Ptr view() override { return m_root; }
    void setData(const std::any& record, int) override {
        const auto* rowp = std::any_cast<const ShopRow*>(&record);
        if (!rowp || !*rowp) return;
        const ShopRow& row = **rowp;
        engine::Node* r = m_root.get();
        // An item that cannot be found leaves the name, the description and the picture empty; the
        // price and the limits still come from the shop row.
        const auto item = ActivityPanel::getItemByData(row.itemType, row.itemId, 1);
        setText(in(r, "item_name"), item ? item->name : std::string());
        setText(in(r, "comment"), item ? item->desc : std::string());
        const int left = CampBattleRankListPanel::remaining(row);
        engine::Node* limits = in(r, "comment_panel_1");
        // A daily limit and a one-time good both show the number left, under different titles.
        // Other goods have no number, and remaining() returns 0 for them, so it must not be
        // displayed.
        if (row.countLimit > 0 || row.countLimit == ShopDataLib::LIMIT_ONE) {
            setText(in(limits, "comment_1"), lang(row.countLimit > 0 ? "panel_arena_charge_title_3" : "panel_arena_charge_title_1"));
            setText(in(limits, "comment_2"), std::to_string(left));
            show(in(limits, "comment_2"), true);
            // A required level of -1 means there is none, and the text without a level is used.
            setText(in(limits, "comment_3"), row.reqLevel == -1 ? lang("panel_arena_charge_title_2")
                                                                : lang("panel_arena_charge_title_4", row.reqLevel));
        } else {
            setText(in(limits, "comment_1"), "");
            show(in(limits, "comment_2"), false);
            setText(in(limits, "comment_3"), row.reqLevel == -1 ? std::string() : lang("ui_campBattle_charge_reqLevel", row.reqLevel));
        }
        show(in(r, "comment_panel"), false);
        setText(in(in(r, "panel_1"), "comment_1"), lang("ui_campBattle_charge_need"));
        setText(in(in(r, "panel_1"), "comment_2"), std::to_string(row.saleValue));
        if (engine::Node* icon = in(r, "item_img")) {
            // The cell is reused for other goods, so the pictures of the previous one come out
            // first; without this they would pile up.
            icon->removeAllChildren();
            if (item) {
                if (auto back = QualitySystem::getItemSmallBack(item->quality)) icon->addChild(back);
                if (auto picture = goodsIcon(*item)) icon->addChild(picture);
            }
        }
        engine::Node* btn = in(r, "btn");
        toolkit::setCaption(btn, lang("panel_arena_charge"));
        if (auto* b = toolkit::findWidget<engine::Button>(btn, "btn_red")) {
            // The handler takes the id along and looks up the lobby and the row again at the
            // click, so it does not depend on this cell or its record.
            const int id = row.id;
            b->onClicked([id](engine::Button&) {
                if (CampBattleRankListPanel* lobby = CampBattleRankListPanel::getInstance())
                    if (const ShopRow* good = ShopDataLib::getShopDataById(id)) lobby->buy(*good);
            });
        }
    }

private:
    engine::Node::Ptr m_root;
};

}  // namespace

// Opens on the camp ranking for tab 1 and on the merit ranking for any other value; the shop is
// reached by its tab. The four camp filter boxes get their captions but stay hidden.
CampBattleRankListPanel::CampBattleRankListPanel(int tab) : SinglePanel(campLobby()) {
    engine::Node* merit = getChild("panel_zhangongRank");
    const char* boxes[] = {"ckb_all", "ckb_1", "ckb_2", "ckb_3"};
    const char* boxCaptions[] = {"panel_bag_btn_allitem", "panel_personinf_txt_camp_1", "panel_personinf_txt_camp_2",
                                 "panel_personinf_txt_camp_3"};
    for (int i = 0; i < 4; ++i) {
        engine::Node* box = in(merit, boxes[i]);
        setText(in(box, "txt_name"), lang(boxCaptions[i]));
        show(box, false);
    }
    tab == 1 ? showCampRank() : showMeritRank();
}

// Page numbers are those given out by the lobby's constructor: 1 the camps, 2 the merit ranking, 3
// the shop.
void CampBattleRankListPanel::onTab(int page) { page == 1 ? showCampRank() : page == 2 ? showMeritRank() : showShop(); }

void CampBattleRankListPanel::showCampRank() {
    CampBattleLobby::showCampRank();
    engine::Node* page = getChild("panel_campRank");
    setText(in(page, "txt_every"), lang("ui_campBattle_campLite_every"));
    // Empty until the core has received a start time, in which case the text is shown with nothing
    // in its place.
    const auto& start = CampBattleSystem::battle().getStartTime();
    setText(in(page, "txt_time"), lang("ui_campBattle_campLite_time", start.empty() ? std::string() : start[0]));
    setText(in(page, "txt_desc"), lang("ui_campBattle_campLite_desc"));
}

void CampBattleRankListPanel::updateTime(const std::string& text, long long seconds) {
    // The base's name has to be spelled out: this static function hides the member of the same
    // name, and a plain call would come back here without end.
    if (CampBattleRankListPanel* p = getInstance()) p->CampBattleLobby::updateTime(text, seconds);
}

// Shows the page with placeholders and asks for the ranking of the player's own camp. The request
// goes out at each opening, so the page is brought up to date by switching to it.
void CampBattleRankListPanel::showMeritRank() {
    selectTab(2);
    engine::Node* page = getChild("panel_zhangongRank");
    show(in(page, "txt_swTitle"), false);
    show(in(page, "txt_sw"), false);
    setText(in(page, "txt_swTitle"), lang("panel_reward_txt_comment_4"));
    setText(in(page, "txt_sw"), std::to_string(0));
    setText(in(page, "txt_currentRankTitle"), lang("ui_campBattle_zgRank_rankTitle"));
    setText(in(page, "txt_currentRank"), lang("panel_rank_txt_comment_2"));
    setText(in(page, "txt_zhangongTitle"), lang("ui_campBattle_zgRank_zgTitle"));
    setText(in(page, "txt_zhangong"), std::to_string(0));
    // The page keeps its "not ranked" texts until the reply reaches addItemToList.
    SocketSender::GetRankList(RankLists::CAMP_BATTLE, PlayerOptData::getCamp());
}

// Takes the ranking reply. It may come after the player has changed to another tab, where it fills
// the hidden page, or after the lobby has closed, where it is dropped.
void CampBattleRankListPanel::addItemToList(const DseRankList& msg) {
    CampBattleRankListPanel* p = getInstance();
    if (!p) return;
    engine::Node* page = p->getChild("panel_zhangongRank");
    const CampBattleScoreRow* sw = CampBattleScoreDataLib::getDataById(msg.rank());
    setText(in(page, "txt_sw"), "+" + std::to_string(sw ? sw->score : 0));
    // Ranks 1 to 10 are shown as numbers; 0, as well as 11 and beyond, reads as not ranked.
    setText(in(page, "txt_currentRank"),
            msg.rank() >= 1 && msg.rank() <= 10 ? std::to_string(msg.rank()) : lang("panel_rank_txt_comment_2"));
    Amount::set(in(page, "txt_zhangong"), std::to_string(msg.score()));
    p->m_merit.clear();
    for (const RankPlayer& r : msg.data().list()) {
        // Keeps the first MERIT_ROWS players in the order of the reply; nothing is sorted here.
        if (static_cast<int>(p->m_merit.size()) >= MERIT_ROWS) break;
        p->m_merit.emplace_back(r);
    }
    // The list exists from the second reply on and then just reads the vector again, so that has
    // to be refilled before this point.
    if (p->m_meritList) {
        p->m_meritList->reset();
        return;
    }
    // The callbacks find the lobby through getInstance and give no rows once it is gone. Unlike
    // the List options used by the report list, the index handed on by makeList counts from 0.
    p->m_meritList = makeList(
        in(page, "huadong"), 890, 113, 4, [] { return std::make_shared<MeritCell>(); },
        [] { return getInstance() ? static_cast<int>(getInstance()->m_merit.size()) : 0; },
        [](int i) { return getInstance() ? getInstance()->m_merit[static_cast<size_t>(i)] : std::any{}; });
}

// Without the shop's data the request goes out first and the goods wait for updateShop; with it
// they are shown at once. The merit balance is known to the core and is written in both cases.
void CampBattleRankListPanel::showShop() {
    selectTab(3);
    engine::Node* page = getChild("panel_charge");
    if (!ShopOptData::getInit()) SocketSender::getShopItemData();
    else updateShop();
    setText(in(page, "txt_swTitle"), lang("ui_campBattle_zgRank_swTitle"));
    Amount::set(in(page, "txt_sw"), std::to_string(CampBattleSystem::battle().getCampbattlescore()));
}

// How many of a good can still be bought. A one-time good counts as 1, as updateShop leaves out
// those already bought. A limit of 5 with 2 bought today gives 3, and without a purchase record 5.
// A good without a limit gives 0 as well, so the caller has to check for LIMIT_NONE first, as buy
// does.
int CampBattleRankListPanel::remaining(const ShopRow& row) {
    if (row.countLimit == ShopDataLib::LIMIT_ONE) return 1;
    if (row.countLimit > 0) {
        const ShopBuyData* today = ShopOptData::DayItemById(row.id);
        return row.countLimit - (today ? today->count() : 0);
    }
    return 0;
}

// Rebuilds the goods and the merit balance from the present shop data; without an open lobby it
// does nothing.
void CampBattleRankListPanel::updateShop() {
    CampBattleRankListPanel* p = getInstance();
    if (!p) return;
    p->m_goods.clear();
    // Disabled goods and one-time goods already bought are left out, so a one-time good disappears
    // with the next update after its purchase.
    for (const ShopRow* row : ShopDataLib::getShopDataByCampType())
        if (row->enable == 1 && !ShopOptData::OnceItemById(row->id)) p->m_goods.push_back(row);
    // Stable, so goods with the same order value keep the table's sequence and do not change
    // places between updates.
    std::stable_sort(p->m_goods.begin(), p->m_goods.end(), [](const ShopRow* a, const ShopRow* b) { return a->order < b->order; });
    engine::Node* page = p->getChild("panel_charge");
    Amount::set(in(page, "txt_sw"), std::to_string(CampBattleSystem::battle().getCampbattlescore()));
    // In place, the scroll kept: every shown cell is bound again to the good now at its index.
    if (p->m_goodsList) {
        p->m_goodsList->updateCurrentItems();
        return;
    }
    p->m_goodsList = makeList(
        in(page, "huadong"), 905, 132, 4, [] { return std::make_shared<GoodsCell>(); },
        [] { return getInstance() ? static_cast<int>(getInstance()->m_goods.size()) : 0; },
        [](int i) { return getInstance() ? std::any(getInstance()->m_goods[static_cast<size_t>(i)]) : std::any{}; });
}

// Checks the level, then the count, then the merit, and tells the first reason that fails. Having
// exactly the required level or exactly the price is enough. The merit is not deducted here: the
// outcome comes back as a code to shopResult.
void CampBattleRankListPanel::buy(const ShopRow& row) {
    if (row.reqLevel > PlayerOptData::getLevel()) return GlobalSystem::toastKey("panel_shop_txt_windword_2");
    // The test for LIMIT_NONE comes first because remaining() returns 0 for unlimited goods, which
    // would otherwise read as sold out.
    if (row.countLimit != ShopDataLib::LIMIT_NONE && remaining(row) <= 0) return GlobalSystem::toastKey("panel_shop_txt_windword_4");
    if (CampBattleSystem::battle().getCampbattlescore() < row.saleValue) return GlobalSystem::toastKey("ui_campBattle_BuyError");
    // The overlay goes up before the request, for one piece of the good.
    LoadingFrame_Show();
    SocketSender::ShopItemBuyById(row.id, 1);
}

// Turns the server's answer to a purchase into a toast. Nothing is changed in the lobby here; the
// goods and the balance are refreshed by updateShop.
void CampBattleRankListPanel::shopResult(int res, int shopId) {
    switch (res) {
        case 0: {
            const ShopRow* row = ShopDataLib::getShopDataById(shopId);
            // A shop id without a row still gets the success text, just without the item's name.
            const auto item = row ? ActivityPanel::getItemByData(row->itemType, row->itemId, 1) : std::nullopt;
            GlobalSystem::toast(lang("panel_shop_txt_windword_0") + (item ? item->name : std::string()));
            break;
        }
        case 1:
        case 2:
        case 3:
        case 4:
        // Codes 1 to 5 have texts numbered like themselves; 2 and 4 are the ones buy uses for its
        // own level and count checks. A code outside 0 to 8 shows nothing.
        case 5: GlobalSystem::toast(lang("panel_shop_txt_windword_" + std::to_string(res))); break;
        case 6: GlobalSystem::toastKey("ui_campBattle_BuyError"); break;
        case 7: GlobalSystem::toastKey("panel_guild_noInGuild"); break;
        case 8: GlobalSystem::toastKey("panel_guild_levelNoEnough"); break;
        default: break;
    }
}

void CampBattleRankListPanel::closing() {
    // Both lists go before the vectors they read from.
    dropList(m_meritList);
    dropList(m_goodsList);
    m_merit.clear();
    m_goods.clear();
}
