/*
 * Draws the slot machine's reels, prices, ranking and diamond counter, plays a spin, and shows its
 * outcome in a popup. The buttons hand the play to LaohujiSystem, and both panels read the result
 * and drops back from there. Refresh turns a result into a toast or a spin; the spin's last step
 * opens LaohujiGetPanel, whose effects end it. The udpategem flag links the two: it is off from
 * Refresh until the effects finish, and meanwhile labelRefresh leaves the diamond counter alone.
 * The loading overlay goes up in runSpin and comes down at that same finish.
 */
#include "luckydraws/LaohujiPanel.h"

#include "engine/Action.h"
#include "engine/Widgets.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Constants.h"
#include "frame/FileManager.h"
#include "frame/PlayFrames.h"
#include "frame/SpriteHelpers.h"
#include "frame/Toasts.h"
#include "timedevents/YYActivitySystem.h"
#include "luckydraws/LaohujiDuihuanPanel.h"
#include "luckydraws/LaohujiSystem.h"
#include "luckydraws/TanbaoItemCell.h"
#include "player/ItemsShowPanel.h"
#include "player/PlayerOptData.h"
#include "ships/ShipViews.h"
#include "toolkit/Amount.h"
#include "toolkit/List.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/QualitySystem.h"
#include "toolkit/TextBox.h"
#include "toolkit/TouchRules.h"
#include "welfare/ActivitySystem.h"
#include "welfare/RewardCell.h"

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

constexpr float kRankWidth = 360;
constexpr float kRankHeight = TanbaoItemCell::HEIGHT;  // the cell the draws share

// A looping frame animation of an atlas under "panel_laohuji/" in the holder.
// An effect only adds to what it plays over (the rewards button's glow): without its art it draws
// nothing, rather than a second plate behind the button.
void addLoop(engine::Node* holder, const std::string& atlas, const std::string& prefix, int frames, double seconds,
             double delay = 0, bool effect = false) {
    if (!holder) return;
    const std::string base = std::string(Config::UI_PATH) + "panel_laohuji/" + atlas;
    auto anim = GlobalSystem::addAnimationByPics(base + ".plist", base + std::string(Config::RES_FORMAT), "", prefix, 1,
                                                 frames, seconds);
    if (!anim.sprite || !anim.animation) return;
    anim.sprite->setName("loop");
    anim.sprite->setEffect(effect);
    auto forever = engine::RepeatForever::create(engine::Animate::create(anim.animation));
    if (delay > 0)
        anim.sprite->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                                        engine::CallFunc::create([s = anim.sprite.get(), forever] {
                                                            // A forever action has no end, so it is not made a
                                                            // step of the sequence but started by its last one.
                                                            // The callback holds a raw pointer, because a shared
                                                            // one could keep the sprite alive through its own
                                                            // action.
                                                            s->runAction(forever);
                                                        })));
    else anim.sprite->runAction(forever);
    holder->addChild(anim.sprite);
}

// A one-time animation in the holder, removed when it ends.
void playOnce(engine::Node* holder, const std::string& atlasBase, const std::string& prefix, int frames, double seconds,
              float scale = 1) {
    if (!holder) return;
    auto anim = GlobalSystem::addAnimationByPics(atlasBase + ".plist", atlasBase + std::string(Config::RES_FORMAT), "",
                                                 prefix, 1, frames, seconds);
    // Without art nothing plays. The popup's timing is unaffected, since its steps wait on delays
    // of their own and not on this animation.
    if (!anim.sprite || !anim.animation) return;
    anim.sprite->setName("once");
    anim.sprite->setScale(scale);
    anim.sprite->runAction(engine::Sequence::create(engine::Animate::create(anim.animation), engine::RemoveSelf::create()));
    holder->addChild(anim.sprite);
}

std::optional<RewardView::View> viewOf(int type, int id, int count) {
    return RewardView::viewOf(RewardRecord{type, id, count}, true);
}

// Clears the holder before filling it, so repeated calls don't pile up icons. A reward without a
// display record leaves it empty.
void fillImg(engine::Node* img, int type, int id, int count) {
    if (!img) return;
    img->removeAllChildren();
    if (auto v = viewOf(type, id, count)) RewardView::fillIcon(img, *v);
}

}  // namespace

// --- the reels screen --------------------------------------------------------------------------

void LaohujiPanel::load() {
    // Qualified on purpose: a bare load() here would call this function again without end. The
    // three panels that can open from this screen are loaded along with it.
    SinglePanel::load();
    LaohujiGetPanel::load();
    LaohujiDuihuanPanel::load();
    LaohujiDescPanel::load();
}

LaohujiPanel::LaohujiPanel() : SinglePanel(LAYOUT, 0, {"marine_item/marine_item", "w_tanbao/w_tanbao"}) {
    onClicked(need<engine::Button>("close"), [this] { closePanel(); });
    setText(need("right_title"), lang("panel_tanbao_right_title"));
    setText(need("txt_tishi"), lang("panel_laohuji_comment_8"));
    if (engine::Node* rules = need("shuoming")) {
        setText(at(rules, "down"), lang("panel_zhaocaimao_comment_5"));
        setText(at(rules, "txt_shuoming"), lang("panel_zhaocaimao_comment_6"));
        // The link answers the start of a touch.
        toolkit::onTouchBegan(at(rules, "down"), guard([] { LaohujiDescPanel::open(); }));
    }
    if (engine::Node* red = need("btn_red")) {
        setText(at(red, "txt_1"), lang("panel_laohuji_comment_3"));
        setText(at(red, "txt_2"), std::to_string(LaohujiSystem::RED_PRICE));
        setText(at(red, "txt_3"), lang("panel_laohuji_comment_4"));
        if (engine::Node* gem = at(red, "gem")) gem->setScale(0.8f);
        // The press only passes the play on; nothing on the screen changes until Refresh finds a
        // result.
        onClicked(dynamic_cast<engine::Button*>(at(red, "btn")), [] { LaohujiSystem::RedBtnLicked(); });
    }
    if (engine::Node* blue = need("btn_blue")) {
        setText(at(blue, "txt_1"), lang("panel_laohuji_comment_1"));
        setText(at(blue, "txt_2"), std::to_string(LaohujiSystem::BLUE_PRICE));
        setText(at(blue, "txt_3"), lang("panel_laohuji_comment_2"));
        if (engine::Node* gem = at(blue, "gem")) gem->setScale(0.8f);
        onClicked(dynamic_cast<engine::Button*>(at(blue, "btn")), [] { LaohujiSystem::BlueBtnLicked(); });
    }
    if (engine::Node* bottom = need("bottom")) {
        setText(at(bottom, "comment_1"), lang("panel_laohuji_comment_5"));
        setText(at(bottom, "comment_2"), lang("panel_laohuji_comment_6"));
        engine::Node* duihuan = at(bottom, "btn_duihuan");
        setText(at(duihuan, "txt_name"), lang("panel_laohuji_yellow_btn"));
        onClicked(dynamic_cast<engine::Button*>(at(duihuan, "btn_yellow")), [] { LaohujiDuihuanPanel::open(); });
        addLoop(at(duihuan, "effect"), "laohuji_btn", "duihuan_", 10, BattleSystem::PLAYFRAMES(), 0, true);
    }
    addLoop(need("title_bg"), "laohuji_zhaopai1", "zhaopai1_", 20, 1.5);
    // The second sign's animation starts two seconds after the first one's.
    addLoop(need("title"), "laohuji_zhaopai2", "zhaopai2_", 20, 1.5, 2);
    for (int i = 1; i <= 3; ++i) {
        engine::Node* reel = need("item_" + std::to_string(i));
        engine::Node* effect = at(reel, "effect");
        addLoop(effect, "laohuji_gundong", "gundong_", 7, BattleSystem::PLAYFRAMES() / 2);
        // The rolling effect is already looping but stays hidden; runSpin shows it and each reel's
        // stop hides it again.
        show(effect, false);
    }
    labelRefresh();
    addItemToRank();
    // Rewards to look at before the first spin. They are not a spin's drops, so their counts are
    // written as they stand: "X5", "X300" and "X400".
    setReel(1, Constants::DROP_TYPE_VIRTUAL, 27, 5, false);
    setReel(2, Constants::DROP_TYPE_CASH, 0, 300, false);
    setReel(3, Constants::DROP_TYPE_SCIENCE, 0, 400, false);
    LoadingFrame_NoImg_Hide();
}

void LaohujiPanel::labelRefresh() {
    if (engine::Node* holder = need("huodong_time")) {
        // The text is added as a child on each refresh, so the former one has to go first.
        holder->removeAllChildren();
        auto block = ColorLabel::create(370, 24, 18);
        block->addString(lang("panel_tanbao_comment_1") + YYActivitySystem::getActivityDateString(ModelManager::getModelDataByID(YYActivitySystem::LAOHUJI)), "",
                         kWhite);
        block->layer()->setPosition(0, 0);
        holder->addChild(block->layer());
    }
    // Counts the free spins already used. Without data it is 0, so all of them are taken as left.
    const int free = LaohujiSystem::data() ? LaohujiSystem::data()->free : 0;
    if (engine::Node* red = getChild("btn_red")) {
        const bool freeLeft = free < LaohujiSystem::FREE_SPINS;
        // With three free spins a day and one used, for example, the text would get 2.
        if (freeLeft) setText(at(red, "txt_4"), lang("panel_laohuji_comment_7", LaohujiSystem::FREE_SPINS - free));
        show(at(red, "txt_4"), freeLeft);
        // A free spin has no price: the price line ("50", its diamond and "per spin") goes as a whole.
        show(at(red, "txt_2"), !freeLeft);
        show(at(red, "gem"), !freeLeft);
        show(at(red, "txt_3"), !freeLeft);
    }
    engine::Node* bottom = getChild("bottom");
    // Skipped while a spin runs, so the counter keeps the number jianzuanshi wrote. m_diamonds
    // stays as it was too.
    if (LaohujiSystem::udpategem()) {
        m_diamonds = PlayerOptData::getCash();
        Amount::set(at(bottom, "txt_gem"), std::to_string(m_diamonds));
    }
    // Not tied to the flag: the score changes at once, even while the reels still turn.
    setText(at(bottom, "txt_jifen"), std::to_string(LaohujiSystem::data() ? LaohujiSystem::data()->score : 0));
}

void LaohujiPanel::addItemToRank() {
    engine::Node* huadong = getChild("huadong");
    if (!huadong) return;
    // The list is built once; each later call, such as the one from Refresh, only resets it.
    if (m_rank) {
        m_rank->reset();
        return;
    }
    sizeListRegion(huadong);
    List::Options o = RewardCell::rowList(
        huadong, "panel_tanbaoitem", {kRankWidth, kRankHeight}, 7, [](LayoutLoader::Group& row, const std::any& record, int) {
            const auto* p = std::any_cast<LaohujiSystem::Ranked>(&record);
            if (!p) return;
            TextBox::set(at(&row, "player_name"), p->name);
            engine::Node* img = at(&row, "img");
            if (img) img->removeAllChildren();
            // Places 1 to 3 get a medal picture and no position text; any other rank, zero
            // included, gets the text.
            const bool medal = p->rank >= 1 && p->rank <= 3;
            if (medal && img) {
                auto pic = FileManager::loadImg("#Treasure-" + std::to_string(p->rank) + "_03.png");
                if (pic.sprite) {
                    pic->setName("medal");
                    // The medal stands for the place, which no text beside it gives: without art
                    // it reads as that place.
                    pic->setReading(std::to_string(p->rank));
                    img->addChild(pic.sprite);
                }
            }
            show(at(&row, "txt_position"), !medal);
            if (!medal) setText(at(&row, "txt_position"), lang("panel_tanbao_right_rank", p->rank));
            setText(at(&row, "count"), lang("panel_laohuji_right_count", p->score));
        });
    // Passes a function that returns the address of the ranking and not a copy, so the list is not
    // tied to the entries of the moment it was built.
    listEntries(o, [] { return &LaohujiSystem::getRankData(); });
    m_rank = List::create(o);
}

void LaohujiPanel::setReel(int reel, int type, int id, int count, bool spinning) {
    engine::Node* cell = getChild("item_" + std::to_string(reel));
    if (!cell) return;
    fillImg(at(cell, "img"), type, id, count);
    // After a spin the number comes from preEffectCount, the same text the popup starts with. The
    // drop's own count is held back until the popup's effects write it.
    setText(at(cell, "txt_shuliang"), "X" + (spinning ? LaohujiSystem::preEffectCount(reel) : std::to_string(count)));
}

void LaohujiPanel::Refresh() {
    // No result becomes -1, which fits neither range below, so nothing happens.
    const int result = LaohujiSystem::requestResult().value_or(-1);
    // Results 4 to 6 end in a message and start no spin. They are handled before the panel is
    // looked up, so the toast and the end of the overlay don't depend on an open screen.
    if (result >= 4 && result <= 6) {
        LoadingFrame_NoImg_Hide();
        GlobalSystem::toastKey(result == 4 ? "panel_laohuji_wind_1" : result == 5 ? "panel_laohuji_wind_2" : "panel_laohuji_wind_3");
        return;
    }
    LaohujiPanel* p = instance();
    if (result < 0 || result > 3 || !p) return;
    // Must come before labelRefresh, which would otherwise overwrite the reduced number with the
    // player's current diamonds. With 500 shown, a paid red spin at 50 makes the counter read 450
    // until the effects are over.
    LaohujiSystem::setUdpategem(false);
    jianzuanshi();
    p->labelRefresh();
    p->addItemToRank();
    p->runSpin();
}

void LaohujiPanel::jianzuanshi() {
    LaohujiPanel* p = instance();
    // A free spin costs nothing, so the counter is left as it is.
    if (!p || LaohujiSystem::isfree()) return;
    // Without a recorded play type the red price is used.
    const int price = LaohujiSystem::playType().value_or(LaohujiSystem::RED) == LaohujiSystem::RED
                          ? LaohujiSystem::RED_PRICE
                          : LaohujiSystem::BLUE_PRICE;
    // Changes the shown text alone. m_diamonds keeps the balance from before the spin until
    // Addzuanshi reads it afresh.
    Amount::set(at(p->getChild("bottom"), "txt_gem"), std::to_string(p->m_diamonds - price));
}

void LaohujiPanel::Addzuanshi() {
    LaohujiPanel* p = instance();
    if (!p) return;
    // Stored as well as shown, because the next spin takes its price off m_diamonds. The popup's
    // finish calls this after turning the flag on again.
    p->m_diamonds = PlayerOptData::getCash();
    Amount::set(at(p->getChild("bottom"), "txt_gem"), std::to_string(p->m_diamonds));
}

void LaohujiPanel::runSpin() {
    engine::Node* root = layout();
    if (!root) return;
    // Stays up beyond this function and the reels' stops; the finish step in the popup's
    // runEffects takes it down.
    LoadingFrame_NoImg_Show();
    for (int i = 1; i <= 3; ++i) {
        engine::Node* cell = getChild("item_" + std::to_string(i));
        show(at(cell, "img"), false);
        show(at(cell, "txt_shuliang"), false);
        show(at(cell, "effect"), true);
    }
    const auto stop = [this](int reel) {
        return engine::CallFunc::create(guard([this, reel] {
            const auto& drops = LaohujiSystem::requestData();
            engine::Node* cell = getChild("item_" + std::to_string(reel));
            // Reels count from 1, drops from 0. With too few drops the reel stops on the picture
            // it had before.
            if (static_cast<int>(drops.size()) >= reel) {
                const auto& d = drops[static_cast<std::size_t>(reel - 1)];
                setReel(reel, d.type, d.id, d.count, true);
            }
            show(at(cell, "img"), true);
            show(at(cell, "txt_shuliang"), true);
            show(at(cell, "effect"), false);
        }));
    };
    // The reels stop from right to left: the third after 1 second, the second at 1.5 and the first
    // at 2.2. The popup opens at 2.7, when all three rewards are visible.
    root->runAction(engine::Sequence::create(engine::DelayTime::create(1), stop(3), engine::DelayTime::create(0.5),
                                             stop(2), engine::DelayTime::create(0.7), stop(1),
                                             engine::DelayTime::create(0.5),
                                             engine::CallFunc::create(guard([] { LaohujiGetPanel::open(); }))));
}

void LaohujiPanel::closing() {
    // A spin cut short by the close never reaches the popup's effects, which hand the counter
    // back to the player's diamonds: the next opening would find it frozen for the rest of the run.
    if (!LaohujiGetPanel::instance()) LaohujiSystem::setUdpategem(true);
    // The rank list goes together with the container it was built in. If the popup is still open,
    // the flag above is left for its effects to restore.
    dropList(m_rank, getChild("huadong"));
}

// --- the result popup --------------------------------------------------------------------------

LaohujiGetPanel::LaohujiGetPanel()
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3,
                {"panel_laohuji/laohuji_dabao1", "panel_laohuji/laohuji_dabao2", "panel_laohuji/laohuji_dabao3"}) {
    setText(need("txt_title"), lang("panel_laohuji_get_comment_3"));
    if (engine::Node* red = need("btn_red")) {
        setText(at(red, "txt_name"), lang("panel_laohuji_get_comment_1"));
        onClicked(dynamic_cast<engine::Button*>(at(red, "btn_red")), [this] { closePanel(); });
    }
    if (engine::Node* blue = need("btn_blue")) {
        setText(at(blue, "txt_name"), lang("panel_laohuji_get_comment_2"));
        onClicked(dynamic_cast<engine::Button*>(at(blue, "btn_blue")), [this] {
            // The popup reads its result while it is being built, so it closes before the next
            // play and is not reused for it.
            closePanel();
            LaohujiSystem::OneMorePlay();
        });
    }
    // Kept in a member because the delayed steps of runEffects use it long after the constructor
    // has returned.
    m_matching = LaohujiSystem::matchingReels();
    const auto& drops = LaohujiSystem::requestData();
    // Bounded by the drops too: with two of them, the third cell stays as the layout has it.
    for (int i = 1; i <= 3 && i <= static_cast<int>(drops.size()); ++i) {
        engine::Node* cell = need("item_" + std::to_string(i));
        const auto& d = drops[static_cast<std::size_t>(i - 1)];
        fillImg(at(cell, "img"), d.type, d.id, d.count);
        // The first number shown; for matching reels runEffects later replaces it with the drop's
        // own count.
        setText(at(cell, "txt_count"), LaohujiSystem::preEffectCount(i));
        auto v = viewOf(d.type, d.id, d.count);
        std::string name = v ? v->name : std::string();
        // Gold, diamonds and science take their name from fixed texts, even if a display record
        // has one. Other types use the record's name, or none without a record.
        if (d.type == Constants::DROP_TYPE_GOLD) name = lang("panel_reward_txt_comment_1");
        else if (d.type == Constants::DROP_TYPE_CASH) name = lang("panel_reward_txt_comment_2");
        else if (d.type == Constants::DROP_TYPE_SCIENCE) name = lang("panel_laohuji_comment_10");
        setText(at(cell, "txt_name"), name);
        if (v && v->quality)
            if (auto c = QualitySystem::getColorByQuality(*v->quality)) setColor(at(cell, "txt_name"), *c);
    }
    const int result = LaohujiSystem::requestResult().value_or(0);
    engine::Node* comment = need("comment_1");
    // Results 1 to 3 have a line of their own; with 0 or no result the label is hidden.
    show(comment, result >= 1 && result <= 3);
    if (result >= 1 && result <= 3)
        setText(comment, lang(result == 1 ? "panel_laohuji_get_comment_4"
                                          : result == 2 ? "panel_laohuji_get_comment_5" : "panel_laohuji_get_comment_6"));
    // Last, because the effects rely on m_matching and on the cells filled above.
    runEffects();
}

// Queues the celebration as one sequence on the layout. For result 3 the large burst plays at 0
// seconds, the picture appears at 1, the matching reels burst at 2 and their counts change at 3.
// Results 1 and 2 skip the large burst, so everything comes a second earlier.
void LaohujiGetPanel::runEffects() {
    engine::Node* root = layout();
    const int result = LaohujiSystem::requestResult().value_or(0);
    // The effects' end gives the counter back to the player's diamonds and ends the spin's overlay.
    const auto finish = [] {
        // The flag goes on before the counter is refreshed, so from here labelRefresh may write
        // the diamonds again.
        LaohujiSystem::setUdpategem(true);
        LaohujiPanel::Addzuanshi();
        LoadingFrame_NoImg_Hide();
    };
    // Nothing to celebrate, or no layout to run the steps on: the spin ends at once, as counter
    // and overlay must be given back on this path too.
    if (result < 1 || result > 3 || !root) {
        finish();
        return;
    }
    std::vector<engine::FiniteActionPtr> steps;
    if (result == 3) {
        steps.push_back(engine::CallFunc::create(guard([this] {
            playOnce(getChild("dabaoeffect"), std::string(Config::UI_PATH) + "panel_laohuji/laohuji_dabao", "dabao_", 17,
                     1, 1.3f);
        })));
        steps.push_back(engine::DelayTime::create(1));
    }
    static constexpr const char* kPictures[] = {"", "Double-crit_03.png", "Four-times-the-crit_03.png",
                                                 "Crit-50-times_03.png"};
    // The unused first entry lets the result serve as the index; the check above keeps it within 1
    // to 3.
    const std::string picture = kPictures[result];
    steps.push_back(engine::CallFunc::create(guard([this, picture] {
        engine::Node* holder = getChild("beishueffect");
        if (!holder) return;
        auto pic = FileManager::loadImg("#" + picture);
        if (pic.sprite) {
            pic->setName("beishu");
            holder->addChild(pic.sprite);
        }
    })));
    steps.push_back(engine::DelayTime::create(1));
    steps.push_back(engine::CallFunc::create(guard([this] {
        // Takes away the picture added one step before, so it doesn't cover the bursts on the
        // reels.
        if (engine::Node* holder = getChild("beishueffect")) holder->removeAllChildren();
        for (int reel : m_matching)
            playOnce(at(getChild("item_" + std::to_string(reel)), "effect"),
                     std::string(Config::UI_PATH) + "panel_laohuji/laohuji_xiaobao", "xiaobao_", 12, 1);
    })));
    steps.push_back(engine::DelayTime::create(1));
    steps.push_back(engine::CallFunc::create(guard([this] {
        const auto& drops = LaohujiSystem::requestData();
        for (int reel : m_matching) {
            // A matching reel may have no drop behind it; the index below would then run past the
            // end.
            if (reel > static_cast<int>(drops.size())) continue;
            engine::Node* count = at(getChild("item_" + std::to_string(reel)), "txt_count");
            setText(count, std::to_string(drops[static_cast<std::size_t>(reel - 1)].count));
            // Grows to four times its size and back, 0.2 seconds each way. It runs on the label
            // itself, so the sequence doesn't wait and finish follows immediately.
            if (count)
                count->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2, 4), engine::ScaleTo::create(0.2, 1)));
        }
    })));
    steps.push_back(engine::CallFunc::create(finish));
    // Built from a vector because the number of steps depends on the result.
    root->runAction(std::make_shared<engine::Sequence>(std::move(steps)));
}
