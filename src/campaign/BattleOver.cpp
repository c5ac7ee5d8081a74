/*
 * Holds what the battle result screens share. A table maps screen names to open and close
 * functions, and openScreen and closeScreen go through it. The drawing helpers fill a given panel
 * with the win or loss frame, the two sides and the drops, while buildFrame ties the buttons to
 * BattleSystem. The small calculations for rank bands, bonuses and target power touch no panel.
 */
#include "campaign/BattleOver.h"

#include "campaign/BattleOverLostPanel.h"
#include "campaign/BattleOverPvpLostPanel.h"
#include "campaign/BattleOverPvpWinPanel.h"
#include "campaign/BattleOverQiangduoLostPanel.h"
#include "campaign/BattleOverQiangduoWinPanel.h"
#include "campaign/BattleOverWinPanel.h"
#include "campaign/UnlockSystem.h"
#include "engine/Action.h"
#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "frame/AudioManager.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/ContentSlider.h"
#include "frame/FileManager.h"
#include "frame/LayoutLoader.h"
#include "player/DropOptData.h"
#include "toolkit/QualitySystem.h"
#include "frame/SpriteHelpers.h"
#include "tutorial/TutorialManager.h"
#include "platform/Log.h"
#include "player/PlayerOptData.h"
#include "social/EmailSystem.h"
#include "toolkit/TextBox.h"

#include <map>
#include <string>

using Config_LocaleText::lang;

namespace {
std::string cfg(std::string_view a) { return std::string(a); }
// Size of one drop cell; the grid is three cells across, so 390 wide.
constexpr float kCellW = 130, kCellH = 130;
// A cell's origin is its icon's centre; the name hangs below it, so the icon sits above the cell's middle.
constexpr float kCellIconRise = 15;
// The result animation stands over the top of the frame.
constexpr float kAnimationY = 250;
}  // namespace

namespace BattleOver {

// Finds the band whose start is at or below the rank while the next band starts above it, so the
// bands must be in ascending order. With starts 1, 11 and 51, rank 11 falls in the second band.
// Rank 60 matches no pair and gets the last band, and an empty list gives nothing.
std::optional<ArenaBand> bandFor(const std::vector<ArenaBand>& bands, int rank) {
    if (bands.empty()) return std::nullopt;
    for (size_t i = 0; i + 1 < bands.size(); ++i)
        if (bands[i].rank <= rank && bands[i + 1].rank > rank) return bands[i];
    return bands.back();
}

// Adds the percentage to the value, with fractions of the bonus rounded up.
long long withVipBonus(long long value, int percent) {
    if (percent == 0) return value;
    const long long scaled = value * percent;
    // Ceiling of scaled / 100 for either sign.
    long long extra = scaled / 100;
    // Integer division drops the fraction towards zero, which is already the ceiling for a
    // negative number; only a positive remainder needs the extra one. For 101 at 5 percent, 505 /
    // 100 gives 5, raised to 6, so the result is 107. For -101 the bonus stays -5 and the result
    // is -106.
    if (scaled % 100 != 0 && scaled > 0) ++extra;
    return value + extra;
}

Side playerSide() { return {PlayerOptData::getName(), PlayerOptData::getPower(), PlayerOptData::getCamp()}; }

// The attacker comes first and the defender second.
std::pair<Side, Side> mailReplaySides() {
    const TacticInfo& atk = EmailSystem::atkInfo();
    const TacticInfo& def = EmailSystem::defInfo();
    return {Side{atk.name(), atk.power(), atk.camp()}, Side{def.name(), def.power(), def.camp()}};
}

// Works on its own copy of the target, so the caller's side is unchanged. A power of zero counts
// as not given and is replaced by the given percentage of the player's power; any other power is
// kept.
Side shownTarget(Side target, int percent) {
    // Integer arithmetic: 400 x 95% must show 380, not a float just below it.
    if (target.power == 0) target.power = PlayerOptData::getPower() * percent / 100;
    return target;
}

// Can be called again on the same panel: the emblem and the digits carry names, and the old ones
// are removed before new ones are added.
void drawSides(BasePanel& panel, const Side& left, const Side& right) {
    for (const auto& [node, side] : {std::pair{"left_item", &left}, std::pair{"right_item", &right}}) {
        engine::Node* item = panel.need(node);
        if (!item) continue;
        // Every camp other than 1 and 2 gets the Glory emblem.
        const char* emblem = side->camp == 1 ? "Justice-insets" : side->camp == 2 ? "Iron-insets" : "Glory-insets";
        if (engine::Node* camp = toolkit::findWidget(item, "img_camp")) {
            camp->removeChildByName("emblem");
            auto sprite = engine::Sprite::create("#" + std::string(emblem) + cfg(Config::RES_FORMAT));
            sprite->setName("emblem");
            camp->addChild(sprite);
        }
        if (engine::Node* holder = toolkit::findWidget(item, "txt_zhandouli")) {
            // The holder keeps its place; the digits stand in it, left-aligned.
            holder->removeChildByName("power");
            // If the holder is itself a label, its own text is cleared so that it does not show
            // behind the digits.
            if (auto* label = dynamic_cast<engine::Label*>(holder)) label->setString("");
            auto digits = engine::BitmapLabel::create(std::to_string(side->power), cfg(Config::RES_PATH) + "fnt/number.fnt");
            digits->setName("power");
            digits->setAnchorPoint({0, 0.5f});
            digits->setScale(0.9f);
            // Shifts from the holder's anchor to the middle of its left edge. A holder 100 wide
            // anchored at its centre gives x = -50 and y = 0.
            digits->setPosition({-holder->contentSize().width * holder->anchorPoint().x,
                                 holder->contentSize().height * (0.5f - holder->anchorPoint().y)});
            holder->addChild(digits);
        }
        TextBox::set(item, "txt_name", side->name);
    }
}

// Rebuilds the whole grid on each call. The quality look adds the fragment mark and colours the
// names; the quality backing is drawn either way.
void fillDropGrid(BasePanel& panel, const std::vector<BattleSystem::BattleDrop>& drops, bool qualityLook) {
    auto* container = panel.getChild("item1Container");
    if (!container) return;
    container->removeAllChildren();
    auto content = engine::Node::create();
    content->setName("content");
    // Drops without a data row are left out before the layout is worked out, so they leave no hole
    // in the grid and add no row.
    std::vector<std::pair<DropBase, int>> shown;
    for (const auto& d : drops)
        if (auto base = GlobalSystem::getDropDataByTypeAndId(d.type, d.id))
            shown.emplace_back(GlobalSystem::shownAsCell(std::move(*base)), d.count);
    // Rounds up to full rows: 7 drops need 3 rows, 390 high. The content is never shorter than the
    // window.
    const int rows = int(shown.size() + 2) / 3;
    const float window = container->contentSize().height;
    const float height = std::max(window, rows * kCellH);
    content->setContentSize({3 * kCellW, height});
    // The container is the content of a clipped area whose origin is the area's centre: the grid
    // is centred across and starts at the top, running down out of view.
    const float left = -1.5f * kCellW, top = window / 2;
    for (size_t i = 0; i < shown.size(); ++i) {
        const auto& [base, count] = shown[i];
        auto cell = toolkit::loadLayout("itemLite");
        cell->setName("cell");
        // The fifth drop, i = 4, is in column 1 and row 1. Its x is -195 + 130 + 65 = 0, the
        // middle column, and its y is top - 130 - 65 + 15, which is 180 below the top.
        cell->setPosition({left + float(i % 3) * kCellW + kCellW / 2,
                           top - float(i / 3) * kCellH - kCellH / 2 + kCellIconRise});
        if (engine::Node* image = toolkit::findWidget(cell.get(), "image")) {
            if (auto back = QualitySystem::getItemSmallBack(base.quality)) image->addChild(back);
            auto icon = FileManager::loadImg(cfg(Config::RES_ICON_PATH) + base.icon);
            // An icon that is not in the icon folder is looked for in the localized folder.
            if (!icon.found) icon = FileManager::loadImg(cfg(Config::LOCALLIZE_PATH) + base.icon);
            if (icon.sprite) {
                // Only icons wider than 100 are shrunk, to a width of 82: one 164 wide gets scale
                // 0.5.
                if (icon->contentSize().width > 100) icon->setScale(82.f / icon->contentSize().width);
                image->addChild(icon.sprite);
            }
            if (qualityLook && base.ispartpiece)
                image->addChild(FileManager::loadImg("fight_slice" + cfg(Config::RES_FORMAT)).sprite);
        }
        setText(cell.get(), "txt_num", std::to_string(count));
        if (auto* name = toolkit::findWidget<engine::Label>(cell.get(), "txt_name")) {
            name->setString(base.name);
            if (qualityLook) {
                if (auto c = QualitySystem::getColorByQuality(base.quality)) name->setColor(*c);
            }
        }
        content->addChild(cell);
    }
    // The content needs its parent before the slider is registered, since the slider takes its
    // window from there.
    container->addChild(content);
    utils::registerContentSlider(content, 30, 2);
}

// Waits 0.2 seconds, then either marks the tutorial as first, at levels 1 and 2, or clears that
// mark and runs a step. The level is read when the delay ends, and the callback captures nothing,
// so it does not depend on the panel.
void startTutorialHook(BasePanel& panel) {
    engine::Node* root = panel.layout();
    if (!root) return;
    root->runAction(engine::Sequence::create(engine::DelayTime::create(0.2), engine::CallFunc::create([] {
        const int level = PlayerOptData::getLevel();
        if (level == 1 || level == 2) {
            TutorialManager::setFirst(true);
        } else {
            TutorialManager::setFirst(false);
            TutorialManager::RunStep();
        }
    })));
}

void tutorialOnClose() {
    TutorialManager::SetPause(true);
    TutorialManager::CleanPanel();
}

void setText(engine::Node* group, std::string_view name, const std::string& text) {
    if (!group) return;
    if (auto* l = toolkit::findWidget<engine::Label>(group, name)) l->setString(text);
}

// Sets up the parts common to a win and a loss. The button groups are looked up one by one, so a
// layout may lack some of them.
void buildFrame(BasePanel& panel, bool win, std::string_view fightCaption, bool fightVisible) {
    panel.setShadowClose(false);
    if (engine::Node* shade = panel.getChild("shade")) {
        // Emptied first, so that a repeated call does not stack backdrops.
        shade->removeAllChildren();
        auto bg = engine::Scale9Sprite::create("#bg_blue.png");
        bg->setContentSize(shade->contentSize());
        shade->addChild(bg);
    }
    const std::string anim = win ? "shengli" : "shibai";
    const std::string base = cfg(Config::RES_BATTLE_EFFECT_PATH) + anim;
    if (auto bone = GlobalSystem::addAnimationByBone(base + cfg(Config::RES_FORMAT), base + ".plist", base + ".xml",
                                                     anim, true)) {
        if (panel.layout()) {
            bone->setPosition({0, kAnimationY});
            panel.layout()->addChild(bone);
        }
        bone->play("normal");
    }

    if (engine::Node* g = panel.need("btn_replay")) {
        setText(g, "txt_name", lang("panel_game_over_replay"));
        panel.onClicked(toolkit::findWidget<engine::Button>(g, "btn_blue"), [&panel] {
            // The panel is not used after it closes; replay is reached without it.
            panel.closePanel();
            BattleSystem::replay();
        });
    }
    if (engine::Node* g = panel.need("btn_fight")) {
        setText(g, "txt_name", lang(fightCaption));
        g->setVisible(fightVisible);
        // The outcome is captured by value because the tap comes after this function has returned.
        // The flags are set before quickFight starts.
        panel.onClicked(toolkit::findWidget<engine::Button>(g, "btn_blue"), [win] {
            auto& f = BattleSystem::flags();
            if (win) f.onemoreplay_flag_win = true;
            else f.onemoreplay_flag_lost = true;
            f.replay_flag = false;
            BattleSystem::quickFight();
        });
    }
    if (engine::Node* g = panel.need("btn_close")) {
        setText(g, "txt_name", lang("panel_game_over_close"));
        panel.onClicked(toolkit::findWidget<engine::Button>(g, "btn_red"), [] { BattleSystem::existBattle(); });
    }
    engine::audio().stopMusic();
    AudioManager::playSound(win ? AudioManager::SOUND_BATTLE_WIN : AudioManager::SOUND_BATTLE_LOSE);
    // Raised on a win only; a loss leaves the flag as it was.
    if (win) UnlockSystem::shared().BattleWin = true;
}

// The table is created on first use, so it is ready whenever a screen registers. The transparent
// comparison lets a string_view be looked up without building a string.
std::map<std::string, Screen, std::less<>>& screens() {
    static std::map<std::string, Screen, std::less<>> s;
    return s;
}

// Registering a name again replaces the earlier screen.
void registerScreen(std::string_view name, Screen screen) { screens()[std::string(name)] = std::move(screen); }

void load() {
    // Cleared before the panels load, so an entry made during those calls is kept.
    screens().clear();
    BattleOverWinPanel::load();
    BattleOverLostPanel::load();
    BattleOverPvpWinPanel::load();
    BattleOverPvpLostPanel::load();
    BattleOverQiangduoLostPanel::load();
    BattleOverQiangduoWinPanel::load();
}

// An unknown name, or a screen without an open function, is only logged.
void openScreen(std::string_view name, const BattleSystem::BattleResult& record) {
    auto it = screens().find(name);
    if (it != screens().end() && it->second.open) it->second.open(record);
    else platform::Log::writef("result screen {} is not available", name);
}

// Does nothing, and logs nothing, when the name is unknown or has no close function.
void closeScreen(std::string_view name) {
    auto it = screens().find(name);
    if (it != screens().end() && it->second.close) it->second.close();
}

}  // namespace BattleOver
