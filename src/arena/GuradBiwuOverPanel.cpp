/*
 * Shows the outcome of a duel fight from a reply kept outside the panel, in a static State, so
 * that it can be shown again after the panel has been destroyed. open() stores the reply and the
 * mode first, and the constructor then reads them to fill in names, score and animation. The panel
 * ends through leave(), which also quits the battle in mode 1, or through watch(), which plays the
 * stored fight.
 */
#include "arena/GuradBiwuOverPanel.h"

#include "arena/BiwuSystem.h"
#include "battle/BattleSystem.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/IODefines.h"
#include "frame/SpriteHelpers.h"
#include "player/PlayerOptData.h"
#include "ships/ShipViews.h"
#include "toolkit/TextBox.h"

#include <string>

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {
struct State {
    std::optional<GuradBiwuOverPanel::Reply> reply;  // survives closing
    int mode = 0;
};
State& st() {
    static State s;
    return s;
}
}  // namespace

// The values are matched to Reply's fields by position, so their order must follow the struct,
// here and in the overload below.
GuradBiwuOverPanel::Reply GuradBiwuOverPanel::replyOf(const DseChallengeAction& msg) {
    return {msg.result(), msg.addscore(), msg.selftac(), msg.enemytac(), msg.info()};
}
GuradBiwuOverPanel::Reply GuradBiwuOverPanel::replyOf(const DseChallengeRevenge& msg) {
    return {msg.result(), msg.addscore(), msg.selftac(), msg.enemytac(), msg.info()};
}

void GuradBiwuOverPanel::load() {
    SinglePanel::load();
    st() = State{};
}

int GuradBiwuOverPanel::mode() { return st().mode; }
const std::optional<GuradBiwuOverPanel::Reply>& GuradBiwuOverPanel::reply() { return st().reply; }

void GuradBiwuOverPanel::open(std::optional<Reply> reply, int mode) {
    // Checked before anything is stored, so a second call cannot change the reply or mode under an
    // open panel.
    if (instance()) return;
    // An empty argument leaves the previous reply in place, which is how the end of a watched
    // battle shows the same result again.
    if (reply) st().reply = std::move(reply);
    st().mode = mode;
    openOne();
}

GuradBiwuOverPanel::GuradBiwuOverPanel()
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3, {"panel_guard_biwu/panel_guard_biwu"}) {
    setShadowClose(false);
    onClicked(need<engine::Button>("close"), [this] { leave(); });
    engine::Node* confirm = need("btn_2");
    toolkit::setCaption(confirm, lang("panel_guard_biwu_btn_name_15"));
    onClicked(toolkit::findWidget<engine::Button>(confirm, "btn_red"), [this] { leave(); });
    engine::Node* watchBtn = need("btn_3");
    toolkit::setCaption(watchBtn, lang("panel_guard_biwu_btn_name_14"));
    onClicked(toolkit::findWidget<engine::Button>(watchBtn, "btn_blue"), [this] { watch(); });

    const auto& opponent = BiwuSystem::getCurPlayerData();
    setText(need("mine_info_1"), lang("panel_guard_biwu_comment_28", IODefines::values().region));
    TextBox::set(need("mine_info_2"), PlayerOptData::getName());
    setText(need("emeny_info_1"), lang("panel_guard_biwu_comment_28", opponent ? opponent->reg : 0));
    TextBox::set(need("emeny_info_2"), opponent ? opponent->name : std::string());
    const std::optional<Reply>& r = st().reply;
    setText(need("over_text"), lang("panel_guard_biwu_comment_29", r ? r->addscore : 0));

    if (engine::Node* holder = need("over_node")) {
        holder->removeAllChildren();
        // Only a stored reply with result 0 plays the winning animation; result 1, or no reply at
        // all, plays the other.
        const std::string anim = r && r->result == 0 ? "shengli" : "shibai";
        const std::string base = std::string(Config::RES_BATTLE_EFFECT_PATH) + anim;
        if (auto bone = GlobalSystem::addAnimationByBone(base + std::string(Config::RES_FORMAT), base + ".plist", base + ".xml",
                                                         anim, true)) {
            bone->setName(anim);
            bone->setScale(1);
            holder->addChild(bone);
            bone->play("normal", 1);
        }
    }
}

void GuradBiwuOverPanel::leave() {
    // Read before closePanel(), because closing() sets the mode back to 0 and the battle would
    // then never be left.
    const bool inBattle = st().mode == 1;
    closePanel();
    if (inBattle) BattleSystem::existBattle();
}

void GuradBiwuOverPanel::watch() {
    closePanel();
    // The reference points into the static State, not into the panel, so it stays valid after the
    // close. The reply is not cleared, as the panel needs it again when the battle ends.
    const std::optional<Reply>& r = st().reply;
    if (!r) return;
    BattleSystem::initBiwuBattleInit(r->selftac, r->enemytac);
    BattleSystem::battlePlay(r->info);
}

void GuradBiwuOverPanel::closing() {
    // Only the mode is reset; the reply is left for the next open().
    st().mode = 0;
}
