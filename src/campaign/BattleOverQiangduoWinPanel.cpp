/*
 * Shows a won plunder fight with three closed boxes, of which the player opens one. The granted
 * reward is built into the first cell, and opening a box moves that cell to the tapped place, so
 * the choice does not affect what is won. Cells, entries and the piece result live in one static
 * State, because they must survive the panel being closed for a replay and reopened. The path is
 * constructor, fillFreshBoxes, initAction, a tap through OpenBoxAction, then reveal; a reopening
 * draws the stored entries already opened. The bottom buttons stay disabled until the reveal has
 * finished.
 */
#include "campaign/BattleOverQiangduoWinPanel.h"

#include "arena/PlunderSystem.h"
#include "channels/ViplDataLib.h"
#include "parts/PartTables.h"
#include "player/ClientDropDataLib.h"
#include "campaign/UnlockSystem.h"
#include "engine/Action.h"
#include "engine/Animation.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/Widgets.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Constants.h"
#include "frame/ContentSlider.h"
#include "frame/FileManager.h"
#include "frame/SpriteHelpers.h"
#include "tutorial/TutorialManager.h"
#include "platform/Log.h"
#include "player/DropOptData.h"
#include "player/PlayerOptData.h"
#include "player/VirtualDataLib.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/QualitySystem.h"

#include <algorithm>
#include <string>
#include <utility>

using Config_LocaleText::lang;

namespace {

using Box = BattleOverQiangduoWinPanel::BoxEntry;
using Piece = BattleOverQiangduoWinPanel::Piece;

constexpr float kCellW = 170;
constexpr engine::Color3B kGreyName{150, 150, 150};
constexpr uint8_t kMaskOpacity = 100;

// Shared by successive instances of the screen. Cells belong to the open panel and are dropped at
// closing, while the other fields outlive it when a replay is pending.
struct State {
    std::vector<engine::Node::Ptr> cells;  // fresh cells, in the order boxes 1 to 3 were built
    // In build order until a box is opened, afterwards in order of place from left to right, which
    // is what a reopening draws.
    std::vector<Box> entries;
    // Set by the replay button before the panel closes. It tells closing() to keep the entries and
    // the next constructor to look for them.
    bool replayPending = false;
    Piece piece = Piece::Undecided;
    std::string pieceName;
    std::optional<engine::Color3B> pieceColour;
    // The fight the stored boxes belong to: a reopening shows them only for that same fight.
    std::optional<BattleSystem::BattleResult> storedFor;
};
State& st() {
    static State s;
    return s;
}

// Joining text with + needs a std::string on one side, so the path constant is copied into one.
std::string cfg(std::string_view a) { return std::string(a); }

// Drops are compared in order, so the same drops listed differently count as another fight. Honour
// is not part of the comparison.
bool sameFight(const BattleSystem::BattleResult& a, const BattleSystem::BattleResult& b) {
    if (a.exp != b.exp || a.gold != b.gold || a.star != b.star || a.dropList.size() != b.dropList.size()) return false;
    for (size_t i = 0; i < a.dropList.size(); ++i) {
        const auto &x = a.dropList[i], &y = b.dropList[i];
        if (x.type != y.type || x.id != y.id || x.count != y.count) return false;
    }
    return true;
}

// The drops as the result record lists them: those whose lookup gives nothing are left out.
std::vector<BattleSystem::BattleDrop> knownDrops(const BattleSystem::BattleResult& r) {
    // The granted reward and the piece check both go by the length of this filtered list. Of two
    // drops with one unknown, a single one remains and is treated as the granted reward.
    std::vector<BattleSystem::BattleDrop> out;
    for (const auto& d : r.dropList)
        if (GlobalSystem::getDropDataByTypeAndId(d.type, d.id)) out.push_back(d);
    return out;
}

// The bonus in percent; 0 without a VIP row, which makes nameOf keep the plain name.
int vipHonour() {
    const VipLevelRow* vip = ViplDataLib::current();
    return vip ? vip->honour : 0;
}

// Military-honour rows carry the boosted amount as their name.
std::string nameOf(const DropBase& base) {
    const VirtualRow* v = base.virtualRow;
    const int honour = vipHonour();
    // A row worth 25 with a 10 percent bonus is named by 25 + ceil(2.5) = 28 followed by the
    // locale text.
    if (v && v->type == VirtualDataLib::TYPE_MILITARY_HONOUR && honour != 0)
        return std::to_string(BattleOver::withVipBonus(v->value, honour)) + lang("panel_Military_upgrade_2");
    return base.name;
}

// An entry of a reward by type and id, as every reward cell shows it (gold, diamonds and research
// points in their kind's picture and word); a reward without a row to show gives an empty picture.
Box entryOf(int type, int id, int count) {
    Box e;
    // Set before the lookup, so an entry without a picture still carries its count.
    e.count = count;
    auto base = GlobalSystem::getDropDataByTypeAndId(type, id);
    if (!base) {
        platform::Log::writef("BattleOverQiangduoWinPanel: no picture for reward type {} id {}", type, id);
        return e;
    }
    const DropBase shown = GlobalSystem::shownAsCell(std::move(*base));
    e.quality = shown.quality;
    e.icon = shown.icon;
    e.name = nameOf(shown);
    return e;
}

bool isPieceIcon(const std::string& icon) {
    // An empty icon is ruled out first, as it would otherwise match a piece row that has no icon
    // either.
    if (icon.empty()) return false;
    const auto& pieces = PartspiecesDataLib::getDataList();
    return std::any_of(pieces.begin(), pieces.end(), [&](const auto& row) { return row.second.icon == icon; });
}

template <class T = engine::Node>
T* part(engine::Node* cell, std::string_view name) {
    return toolkit::findWidget<T>(cell, name);
}
void setShown(engine::Node* cell, std::string_view name, bool on) {
    if (engine::Node* n = part(cell, name)) n->setVisible(on);
}

// Quality frame, icon (the localised folder when the icon folder lacks it), piece mark, count
// and name of an entry.
void drawEntry(engine::Node* cell, const Box& e) {
    if (engine::Node* image = part(cell, "image")) {
        // The picture is rebuilt from nothing, then frame, icon and piece mark are added from back
        // to front.
        image->removeAllChildren();
        if (auto back = QualitySystem::getItemSmallBack(e.quality)) {
            back->setName("quality");
            image->addChild(back);
        }
        if (!e.icon.empty()) {
            auto icon = FileManager::loadImg(cfg(Config::RES_ICON_PATH) + e.icon);
            if (!icon.found) icon = FileManager::loadImg(cfg(Config::LOCALLIZE_PATH) + e.icon);
            if (icon.sprite) {
                // Icons up to 100 wide keep their size; wider ones are brought to a width of 82.
                // An icon 164 wide is scaled by 0.5.
                if (icon->contentSize().width > 100) icon->setScale(82.f / icon->contentSize().width);
                icon->setName("icon");
                image->addChild(icon.sprite);
            }
        }
        if (isPieceIcon(e.icon)) {
            auto mark = FileManager::loadImg("fight_slice" + cfg(Config::RES_FORMAT)).sprite;
            mark->setName("piece_mark");
            image->addChild(mark);
        }
    }
    BattleOver::setText(cell, "txt_num", std::to_string(e.count));
    if (auto* name = part<engine::Label>(cell, "txt_name")) {
        name->setString(e.name);
        if (auto c = QualitySystem::getColorByQuality(e.quality)) name->setColor(*c);
    }
}

// Relies on drawEntry having added the child named "quality". Without a frame the image node's own
// size is used, and without an image node the size is zero.
engine::Size pictureSize(engine::Node* cell) {
    engine::Node* image = part(cell, "image");
    engine::Node* back = image ? part(image, "quality") : nullptr;
    if (back && back->contentSize().width > 0) return back->contentSize();
    return image ? image->contentSize() : engine::Size{};
}

// Grey name and a black mask over the picture: a reward that was not won.
void greyOut(engine::Node* cell, bool maskShown) {
    // The name colour changes at once even when the mask is still hidden, so this must follow
    // drawEntry, which sets the quality colour.
    if (auto* name = part<engine::Label>(cell, "txt_name")) name->setColor(kGreyName);
    engine::Node* holder = part(cell, "zhezhao");
    if (!holder) return;
    holder->removeAllChildren();
    const engine::Size size = pictureSize(cell);
    auto mask = engine::LayerColor::create({0, 0, 0, kMaskOpacity}, size.width, size.height);
    mask->setName("mask");
    // The mask is shifted by half its size to centre it on the holder's origin: for a picture of
    // 80 by 80 it sits at -40, -40.
    mask->setPosition(-size.width / 2, -size.height / 2);
    holder->addChild(mask);
    holder->setVisible(maskShown);
}

// The granted reward's looping shine.
void addShine(engine::Node* cell, bool shown) {
    // With shown false the shine is prepared but stays hidden; reveal's last step then just makes
    // the holder visible.
    engine::Node* holder = part(cell, "frame_effect");
    if (!holder) return;
    holder->removeAllChildren();
    const std::string base = cfg(Config::RES_BASE_PATH) + "activity_goods";
    auto anim = GlobalSystem::addAnimationByPics(base + ".plist", base + cfg(Config::RES_FORMAT), "", "activity_goods_",
                                                 1, 15, BattleSystem::PLAYFRAMES());
    if (anim.sprite) {
        anim.sprite->setName("shine");
        anim.sprite->setEffect(true);  // without its art it draws nothing over the reward
        holder->addChild(anim.sprite);
        if (anim.animation)
            anim.sprite->runAction(engine::RepeatForever::create(engine::Animate::create(anim.animation)));
    }
    holder->setVisible(shown);
}

// A single item shows no number. Other counts do, 0 included.
void showBadge(engine::Node* cell, int count) {
    setShown(cell, "numBack", count != 1);
    setShown(cell, "txt_num", count != 1);
}

// The three cells are named box1 to box3 and sit at x -170, 0 and 170, around the middle of the
// content node. The cell is returned as well as added, so a caller can keep hold of it.
engine::Node::Ptr makeCell(engine::Node* content, int index) {
    auto cell = toolkit::loadLayout(BattleOverQiangduoWinPanel::CELL_LAYOUT);
    cell->setName("box" + std::to_string(index + 1));
    cell->setPosition({(float(index) - 1) * kCellW, 0});
    content->addChild(cell);
    return cell;
}

// Returns null when the holder is missing or the animation cannot be made; the caller keeps weak
// references, so null needs no special handling there.
std::shared_ptr<engine::SkeletonNode> playBone(engine::Node* holder, const std::string& name) {
    if (!holder) return nullptr;
    const std::string base = cfg(Config::UI_PATH) + "panel_plunder/" + name;
    auto bone = GlobalSystem::addAnimationByBone(base + cfg(Config::RES_FORMAT), base + ".plist", base + ".xml", name,
                                                 true);
    if (!bone) return nullptr;
    bone->setName(name);
    holder->addChild(bone);
    bone->play("normal");
    return bone;
}

// The layout's button images, with the grey one as the disabled image.
struct ButtonLook {
    const char* group;
    const char* button;
    const char* normal;
    const char* pressed;
};
constexpr ButtonLook kButtons[] = {
    {"btn_fight", "btn_blue", "ui_common/Discharge-blue-button_03.png", "ui_common/Discharge-the-blue-button_03.png"},
    {"btn_replay", "btn_blue", "ui_common/Discharge-blue-button_03.png", "ui_common/Discharge-the-blue-button_03.png"},
    {"btn_close", "btn_red", "ui_common/Normal-discharge-red-button_03.png",
     "ui_common/Discharge-press-the-red-button_03.png"},
};

}  // namespace

// A reference into the shared state, not a copy: its order changes when a box is opened, and it is
// emptied when the screen closes without a replay pending.
const std::vector<BattleOverQiangduoWinPanel::BoxEntry>& BattleOverQiangduoWinPanel::boxEntries() {
    return st().entries;
}
bool BattleOverQiangduoWinPanel::replayPending() { return st().replayPending; }
BattleOverQiangduoWinPanel::Piece BattleOverQiangduoWinPanel::pieceResult() { return st().piece; }

void BattleOverQiangduoWinPanel::load() {
    SinglePanel::load();
    // Drops whatever an earlier session left, so a replay pending from before a restart cannot
    // bring back old boxes.
    st() = State{};
    BattleOver::registerScreen(NAME, {open, closePanelOnClick});
}

BattleOverQiangduoWinPanel::BattleOverQiangduoWinPanel(const BattleSystem::BattleResult& record)
    : SinglePanel(LAYOUT, 0, {"panel_game_over/panel_game_over", "panel_choose_camp/panel_choose_camp"}),
      m_record(record) {
    State& s = st();
    // Boxes are kept only for a replay of the fight they were drawn for; anything else starts afresh.
    const bool reopening = s.replayPending && s.entries.size() == 3 && s.storedFor && sameFight(*s.storedFor, record);
    if (!reopening) {
        s.entries.clear();
        s.piece = Piece::Undecided;
        s.pieceName.clear();
        s.pieceColour.reset();
        s.replayPending = false;
    }
    // Cells from an earlier instance belong to its layout, so they go in either case. A reopening
    // adds none, which also makes OpenBoxAction refuse to run.
    s.cells.clear();
    s.storedFor = record;

    BattleOver::buildFrame(*this, true, "panel_game_over_fight_2", BattleSystem::checkFightisShow());
    UnlockSystem::shared().BattleWin = true;

    const BattleOver::Side player = BattleOver::playerSide();
    const BattleOver::Side target = PlunderSystem::get_value().value_or(BattleOver::Side{});
    BattleOver::drawSides(*this, player, BattleOver::shownTarget(target, 95));

    if (engine::Node* comment = need("comment")) {
        BattleOver::setText(layout(), "comment", lang("panel_game_over_txt_suipian_comment_3"));
        // The hint goes with unopened boxes. A reopening still has the flag set, so the hint is
        // hidden there.
        comment->setVisible(!s.replayPending);
    }

    if (engine::Node* container = need("item1Container")) {
        container->removeAllChildren();
        auto content = engine::Node::create();
        content->setName("content");
        content->setContentSize({3 * kCellW, container->contentSize().height});
        container->addChild(content);
        if (reopening) fillStoredBoxes(content.get());
        else fillFreshBoxes(content.get());
        utils::registerContentSlider(content, 30, 2);
    }
    // Comes after the frame, because a taken piece hides the fight button whose visibility
    // buildFrame has just set.
    fillPieceLine();
    // Fresh boxes start with the buttons disabled so that a box has to be opened first; stored
    // boxes are already open, so the buttons work at once.
    wireButtons(reopening);
    if (!reopening) initAction();

    initPanelAnimation();
    // Queued after the scale-in, so that the step measures the screen at its final size.
    if (layout()) {
        layout()->runAction(engine::Sequence::create(engine::DelayTime::create(0.2), engine::CallFunc::create([] {
            const int index = TutorialManager::state().branch_index;
            // The step runs at branch index 9, or at 10 with Spe_flag set. Other tutorial
            // positions are left alone.
            if (TutorialManager::isRun() && (index == 9 || (index == 10 && TutorialManager::state().Spe_flag))) {
                TutorialManager::CleanPanel();
                TutorialManager::RunStep();
            }
        })));
    }
}

// Called once from the constructor and again with true at the end of the reveal. A missing group
// or button is skipped in the loop.
void BattleOverQiangduoWinPanel::wireButtons(bool enabled) {
    for (const ButtonLook& look : kButtons) {
        engine::Node* group = getChild(look.group);
        auto* button = group ? toolkit::findWidget<engine::Button>(group, look.button) : nullptr;
        if (!button) continue;
        button->setImages(GlobalSystem::translatePicResType(look.normal, true),
                          GlobalSystem::translatePicResType(look.pressed, true), "#The-gray-button_03.png");
        button->setEnabled(enabled);
    }
    auto button = [this](const char* group, const char* name) {
        engine::Node* g = getChild(group);
        return g ? toolkit::findWidget<engine::Button>(g, name) : nullptr;
    };
    // The frame's handlers, each with the replay-pending flag set or cleared first.
    onClicked(button("btn_fight", "btn_blue"), [] {
        // Cleared before the new fight starts, so that the closing panel drops these boxes.
        st().replayPending = false;
        auto& f = BattleSystem::flags();
        f.onemoreplay_flag_win = true;
        f.replay_flag = false;
        BattleSystem::quickFight();
    });
    onClicked(button("btn_replay", "btn_blue"), [this] {
        // The order matters: closing() reads the flag to decide whether to keep the entries, so it
        // has to be set before closePanel.
        st().replayPending = true;
        closePanel();
        BattleSystem::replay();
    });
    onClicked(button("btn_close", "btn_red"), [] {
        st().replayPending = false;
        BattleSystem::existBattle();
    });
}

void BattleOverQiangduoWinPanel::fillFreshBoxes(engine::Node* content) {
    State& s = st();
    const auto drops = knownDrops(m_record);
    // A single known drop is the granted reward. With two, the first is the one fillPieceLine
    // checks as the piece, and the second is granted. Any other number leaves none, and the first
    // box is then filled from the client pool too.
    std::optional<BattleSystem::BattleDrop> granted;
    if (drops.size() == 1) granted = drops[0];
    else if (drops.size() == 2) granted = drops[1];

    for (int i = 0; i < 3; ++i) {
        auto cell = makeCell(content, i);
        Box e;
        // The granted reward goes into cell 0 whichever box is opened later; reveal moves the cell
        // rather than the reward. The other boxes show rewards that were not won.
        if (i == 0 && granted) {
            e = entryOf(granted->type, granted->id, granted->count);
            e.light = true;
        } else if (const ClientDropRow* row = ClientDropDataLib::getDataBy()) {
            e = entryOf(row->type, row->item, row->count);
        } else {
            platform::Log::write("BattleOverQiangduoWinPanel: the client reward pool is empty");
        }
        drawEntry(cell.get(), e);
        // Effects and mask are hidden here, while the picture, number and name are hidden by
        // initAction.
        setShown(cell.get(), "box_effect", false);
        setShown(cell.get(), "zhezhao", false);
        if (e.light) addShine(cell.get(), false);
        else setShown(cell.get(), "frame_effect", false);
        // Stored even when the pool gave nothing, since both opening a box and reopening the
        // screen require exactly three entries.
        s.entries.push_back(e);
        if (engine::Node* box = part(cell.get(), "bg_box")) {
            // The handler holds just the box number and goes through the static OpenBoxAction,
            // which looks up the open instance itself. Boxes count from 1 there.
            box->setTouchHandler([i](engine::Node&, const engine::Touch& t) {
                if (t.phase == engine::TouchPhase::Began) OpenBoxAction(i + 1);
                return true;
            });
        }
        s.cells.push_back(cell);
    }
}

void BattleOverQiangduoWinPanel::fillStoredBoxes(engine::Node* content) {
    const auto& entries = st().entries;
    for (int i = 0; i < 3; ++i) {
        auto cell = makeCell(content, i);
        // Entries are already in order of place, so entry i belongs at place i and no positions
        // need swapping. After box 3 was opened, the shining reward is entry 2, on the right.
        const Box& e = entries[size_t(i)];
        drawEntry(cell.get(), e);
        showBadge(cell.get(), e.count);
        setShown(cell.get(), "bg_box", false);
        setShown(cell.get(), "box_effect", false);
        setShown(cell.get(), "effect", false);
        if (e.light) {
            addShine(cell.get(), true);
            setShown(cell.get(), "zhezhao", false);
        } else {
            setShown(cell.get(), "frame_effect", false);
            greyOut(cell.get(), true);
        }
    }
}

void BattleOverQiangduoWinPanel::fillPieceLine() {
    State& s = st();
    // Decided once per fight and stored, so that a reopening shows the same result together with
    // the name and colour kept beside it.
    if (s.piece == Piece::Undecided) {
        const auto drops = knownDrops(m_record);
        const int wanted = PlunderSystem::getPiecesId();
        // The piece counts as taken only if a second drop follows it. Gold and cash are ruled out
        // by type first, so an id that happens to equal the wanted piece's does not count.
        const bool taken = drops.size() > 1 && drops[0].type != Constants::DROP_TYPE_GOLD &&
                           drops[0].type != Constants::DROP_TYPE_CASH && drops[0].id == wanted;
        s.piece = taken ? Piece::Taken : Piece::NotTaken;
        if (taken) {
            if (auto base = GlobalSystem::getDropDataByTypeAndId(drops[0].type, drops[0].id)) {
                s.pieceName = base->name;
                s.pieceColour = QualitySystem::getColorByQuality(base->quality);
            }
        }
    }
    const bool taken = s.piece == Piece::Taken;
    if (taken) {
        // With the piece in hand the fight-again button is hidden, whatever checkFightisShow
        // answered.
        if (engine::Node* fight = getChild("btn_fight")) fight->setVisible(false);
    }
    if (engine::Node* none = need("txt_nopieces")) none->setVisible(!taken);
    if (engine::Node* caption = need("txt_getpiece_1")) caption->setVisible(taken);
    if (engine::Node* name = need("txt_getpiece_2")) name->setVisible(taken);
    if (taken) {
        BattleOver::setText(layout(), "txt_getpiece_1", lang("panel_game_over_txt_suipian_comment_1"));
        if (auto* name = getChild<engine::Label>("txt_getpiece_2")) {
            name->setString(s.pieceName);
            if (s.pieceColour) name->setColor(*s.pieceColour);
        }
    } else {
        BattleOver::setText(layout(), "txt_nopieces", lang("panel_game_over_txt_suipian_comment_2"));
    }
}

void BattleOverQiangduoWinPanel::initAction() {
    if (!instance()) return;
    // Works on the cells that fillFreshBoxes stored, so it has to run after it. The contents are
    // hidden and the closed box pulses between 1.2 and 0.8 of its size, half a second each way.
    for (const auto& cell : st().cells) {
        for (const char* name : {"image", "effect", "numBack", "txt_num", "txt_name"}) setShown(cell.get(), name, false);
        if (engine::Node* box = part(cell.get(), "bg_box")) {
            box->stopAllActions();
            box->runAction(engine::RepeatForever::create(
                engine::Sequence::create(engine::ScaleTo::create(0.5, 1.2f), engine::ScaleTo::create(0.5, 0.8f))));
        }
    }
}

void BattleOverQiangduoWinPanel::OpenBoxAction(int box) {
    // Refuses a tap without an open screen, with a box number outside 1 to 3, or without a full
    // set of cells and entries. reveal leaves m_opening set, so one screen opens one box.
    if (!instance() || instance()->m_opening || box < 1 || box > 3 || st().cells.size() != 3 || st().entries.size() != 3)
        return;
    instance()->reveal(box);
}

void BattleOverQiangduoWinPanel::reveal(int box) {
    // Two flags with different lives: m_opening blocks further taps for good, m_revealing tells
    // closing() that the loading overlay is still up.
    m_opening = m_revealing = true;
    State& s = st();
    // Cells 1 and 2 hold the rewards not won, so the loop starts at 1. Their masks stay hidden
    // until the last step shows them.
    for (size_t i = 1; i < 3; ++i) greyOut(s.cells[i].get(), false);
    const size_t k = size_t(box - 1);
    // Cell 0 with the granted reward trades places with the tapped cell. For box 3, k is 2: cell 0
    // moves to x 170, cell 2 to x -170, and entries 0 and 2 are swapped. The cells vector itself
    // keeps its order.
    if (k != 0) {
        const engine::Vec2 first = s.cells[0]->position();
        s.cells[0]->setPosition(s.cells[k]->position());
        s.cells[k]->setPosition(first);
        std::swap(s.entries[0], s.entries[k]);
    }

    // The overlay stays up during the reveal and has two ways down: the final step below, or
    // closing() if the screen goes first.
    LoadingFrame_NoImg_Show();
    engine::Node* opened = s.cells[0].get();
    setShown(opened, "bg_box", false);
    setShown(opened, "effect", true);
    setShown(opened, "box_effect", true);
    auto boxBone = playBone(part(opened, "effect"), "saodangxiangzi");
    auto openBone = playBone(part(opened, "box_effect"), "kaixiangzitexiao");
    if (engine::Node* image = part(opened, "image")) {
        // The picture appears small after 0.6 s and reaches full size at 0.8 s. The action runs on
        // the image itself, which is why a raw pointer to it is enough.
        image->runAction(engine::Sequence::create(engine::DelayTime::create(0.6), engine::CallFunc::create([image] {
                                                      image->setVisible(true);
                                                      image->setScale(0.2f);
                                                  }),
                                                  engine::ScaleTo::create(0.2, 1.f)));
    }

    // Weak references, so the final step neither keeps the animations alive nor touches one that
    // has already gone.
    std::weak_ptr<engine::SkeletonNode> bones[] = {boxBone, openBone};
    auto done = guard([this, bones, k] {
        for (const auto& b : bones)
            if (auto bone = b.lock()) bone->removeFromParent();
        wireButtons(true);
        if (engine::Node* comment = getChild("comment")) comment->setVisible(false);
        State& s2 = st();
        for (size_t i = 0; i < s2.cells.size(); ++i) {
            engine::Node* cell = s2.cells[i].get();
            // The shine and the masks prepared earlier become visible here. Cell 0 was not passed
            // to greyOut, so showing its mask holder brings up no mask made by this code.
            for (const char* name : {"image", "effect", "box_effect", "txt_name", "frame_effect", "zhezhao"})
                setShown(cell, name, true);
            if (engine::Node* bg = part(cell, "bg_box")) {
                bg->stopAllActions();
                bg->setVisible(false);
            }
            // Cells keep their build order while entries follow the places: cells 1 and k swapped.
            const size_t own = i == 0 ? k : (i == k ? 0 : i);
            showBadge(cell, s2.entries[own].count);
        }
        m_revealing = false;
        LoadingFrame_NoImg_Hide();
        const int index = TutorialManager::state().branch_index;
        // The index values are one higher than in the check made on opening: 10, or 11 with
        // Spe_flag set.
        if (TutorialManager::isRun() && (index == 10 || (index == 11 && TutorialManager::state().Spe_flag))) {
            TutorialManager::RemovePanel();
            TutorialManager::RunStep();
        }
    });
    // Timed on the layout, with REVEAL as the delay before the final step.
    if (layout()) layout()->runAction(engine::Sequence::create(engine::DelayTime::create(REVEAL), engine::CallFunc::create(done)));
}

void BattleOverQiangduoWinPanel::closing() {
    State& s = st();
    // The cells are shared pointers, so keeping them would hold the closed panel's nodes alive.
    s.cells.clear();
    BattleSystem::flags().onemoreplay_flag_win = false;
    // With a replay pending, the entries, the piece result and the fight they belong to stay for
    // the reopening; otherwise the next screen starts from nothing.
    if (!s.replayPending) {
        s.entries.clear();
        s.piece = Piece::Undecided;
        s.pieceName.clear();
        s.pieceColour.reset();
        s.storedFor.reset();
    }
    if (m_revealing) LoadingFrame_NoImg_Hide();  // closed mid-reveal: the overlay must not outlive the screen
    // Asked for on each closing, also when the panel closes for a replay.
    PlunderSystem::setRefresh(true);
}

void BattleOverQiangduoWinPanel::closed() {
    BattleOver::tutorialOnClose();
}
