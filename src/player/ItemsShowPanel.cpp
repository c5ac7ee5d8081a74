/*
 * Turns reward records into display views and shows them, one cell per reward, in a popup of which
 * one can be open at a time. viewOf resolves a record against its kind's table, fillIcon draws the
 * view into a holder, and the panel's constructor builds all rows this way. The opener's
 * RewardPopupActions stay in the panel and decide title, buttons, badge and closing steps. Badge
 * reveals are timed actions on the layout, and a counter they share with the panel lets closing
 * take down an overlay that a cut-short reveal left up.
 */
#include "player/ItemsShowPanel.h"


#include "medals/MedalTables.h"

#include "frame/PlayFrames.h"
#include "shipgrowth/PaperDataLib.h"
#include "shipgrowth/PaperTables.h"
#include "common.pb.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "frame/AudioManager.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Constants.h"
#include "frame/ContentSlider.h"
#include "frame/FileManager.h"
#include "frame/LayoutLoader.h"
#include "frame/SpriteHelpers.h"
#include "frame/Utils.h"
#include "parts/PartTables.h"
#include "platform/Log.h"
#include "player/DropOptData.h"
#include "player/ItemDataLib.h"
#include "player/VirtualDataLib.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/QualitySystem.h"
#include "welfare/WelfareTables.h"

#include <cmath>

using Config_LocaleText::lang;
using namespace Constants;

// Order and repeats of the list are kept; whether a kind can be shown is decided later, by viewOf.
std::vector<RewardRecord> rewardRecords(const DropList& list) {
    std::vector<RewardRecord> out;
    for (const DropData& d : list.droplist()) out.push_back({d.type(), d.id(), d.count()});
    return out;
}

namespace RewardView {

namespace {

// The name must already carry its extension, as table icons are passed on unchanged; fixedIcon
// appends RES_FORMAT for names written in code.
std::string iconPath(const std::string& name) { return std::string(Config::RES_ICON_PATH) + name; }
std::string fixedIcon(const char* name) { return iconPath(std::string(name) + std::string(Config::RES_FORMAT)); }

// Quality is set here even when it is 0, so a view made from a table row has one, unlike the views
// of gold, diamonds and science. The amount is left for viewOf to fill.
View fromRow(int type, const Row& row, int count) {
    View v;
    v.type = type;
    v.name = row.name;
    v.quality = row.quality;
    v.iconPath = iconPath(row.icon);
    v.desc = row.desc;
    v.count = count;
    return v;
}

// Declared ahead because viewOf, which sits outside the unnamed namespace, calls it before its
// body appears.
std::optional<View> viewOfKind(const RewardRecord& r, bool gridNames);

}  // namespace

// The record's count goes into amount here for every kind, since viewOfKind may set count to 1.
// With gridNames, 500 gold gives a name starting with 500, count 1 and amount 500; without it the
// name is the coin text alone and count is 500.
std::optional<View> viewOf(const RewardRecord& r, bool gridNames) {
    std::optional<View> v = viewOfKind(r, gridNames);
    if (v) v->amount = r.count;
    return v;
}

namespace {

// A kind without a case, or an id its table does not know, gives nullopt, and the popup leaves
// that reward out. Gold, diamonds and science ignore the record's id because their look is fixed
// here.
std::optional<View> viewOfKind(const RewardRecord& r, bool gridNames) {
    View v;
    v.type = r.type;
    v.count = r.count;
    switch (r.type) {
        case DROP_TYPE_ITEM: {
            const ItemRow* row = ItemDataLib::getItemById(r.id);
            if (!row) return std::nullopt;
            return fromRow(r.type, {row->name, row->quality, row->icon, row->desc}, r.count);
        }
        case DROP_TYPE_PARTS: {
            const PartRow* part = PartDataLib::getPartById(r.id);
            if (!part) return std::nullopt;
            const Row row{part->name, part->quality, part->icon, part->desc_l};
            v = fromRow(r.type, row, r.count);
            v.scaleTo82 = true;
            // Parts glow at quality 4 and 5, medals further down only at 5.
            v.glow = row.quality == 4 || row.quality == 5;
            return v;
        }
        case DROP_TYPE_GOLD:
            v.name = gridNames ? std::to_string(r.count) + lang("panel_reward_txt_comment_1") : lang("panel_bagchestopen_txt_coin");
            v.iconPath = fixedIcon("jinbi");
            v.desc = lang("panel_bag_open_txt_desc_1");
            if (gridNames) v.count = 1;
            return v;
        case DROP_TYPE_CASH:
            // Unlike gold, diamonds carry the number in the name in both modes; gridNames changes
            // only the wording and the count.
            v.name = std::to_string(r.count) +
                     lang(gridNames ? "panel_reward_txt_comment_2" : "panel_bagchestopen_txt_diamond");
            v.iconPath = fixedIcon("zuanshi5");
            v.glow = true;
            v.desc = lang("panel_bag_open_txt_desc_2");
            if (gridNames) v.count = 1;
            return v;
        case DROP_TYPE_SCIENCE:
        case 9:
            v.name = gridNames ? std::to_string(r.count) + lang("panel_reward_txt_comment_3") : lang("panel_bagchestopen_txt_science");
            v.iconPath = fixedIcon("science");
            // Type 9 shares the name and icon of science but keeps an empty description.
            if (r.type == DROP_TYPE_SCIENCE) v.desc = lang("panel_bag_open_txt_desc_3");
            if (gridNames) v.count = 1;
            return v;
        case DROP_TYPE_PAPER: {
            const PaperRow* row = PaperDataLib::getDataByPaperId(r.id);
            if (!row) return std::nullopt;
            // The description is left empty here and then composed from the blueprint's name and a
            // shared text.
            v = fromRow(r.type, {row->name, row->quality, row->icon, ""}, r.count);
            v.desc = row->name + lang("panel_Shiptransform_txt_paper_2");
            return v;
        }
        case DROP_TYPE_PAPERPIECE: {
            const PaperPieceRow* row = PaperPieceDataLib::getDataById(r.id);
            if (!row) return std::nullopt;
            v = fromRow(r.type, {row->name, row->quality, row->icon, row->desc_l}, r.count);
            // Blueprint pieces get the marker only in grid mode, whereas part pieces have it in
            // both.
            v.piece = gridNames;
            return v;
        }
        case DROP_TYPE_VIRTUAL: {
            const VirtualRow* row = VirtualDataLib::getDataById(r.id);
            if (!row) return std::nullopt;
            return fromRow(r.type, {row->name, row->quality, row->icon, row->desc}, r.count);
        }
        case DROP_TYPE_PARTSPIECE: {
            const PartspiecesRow* piece = PartspiecesDataLib::getDataByid(r.id);
            if (!piece) return std::nullopt;
            // A part piece borrows quality and description from its part. If the part is not
            // found, the piece is still shown, with quality 0 and no description; only a missing
            // piece row drops the reward.
            const PartRow* part = PartDataLib::getPartById(piece->part_id);
            const Row row{piece->name, part ? part->quality : 0, piece->icon, part ? part->desc_l : std::string()};
            v = fromRow(r.type, row, r.count);
            v.scaleTo82 = true;
            v.piece = true;
            return v;
        }
        case DROP_TYPE_XUNZHANG: {
            const auto row = MedalDecDataLib::getDataById(r.id);
            if (!row) return std::nullopt;
            v = fromRow(r.type, {row->name, row->quality, row->icon, row->desc}, r.count);
            v.scaleTo82 = true;
            v.glow = row->quality == 5;
            return v;
        }
        case DROP_TYPE_ACTIVITY: {
            const ActivityitemRow* row = ActivityitemLib::getItemById(r.id);
            if (!row) return std::nullopt;
            return fromRow(r.type, {row->name, row->quality, row->icon, row->desc}, r.count);
        }
        default:
            return std::nullopt;
    }
}

}  // namespace

// Adds to whatever the holder already has, so two calls stack two glows; fillIcon avoids that by
// emptying the holder first.
void addGlow(engine::Node* holder) {
    if (!holder) return;
    const std::string base = std::string(Config::RES_BASE_PATH) + "light_effect";
    // The loop follows the battle speed, as the shared effects do.
    const double seconds = BattleSystem::PLAYFRAMES();
    auto anim = GlobalSystem::addAnimationByPics(base + ".plist", base + std::string(Config::RES_FORMAT), "",
                                                 "light_effect_", 1, 15, seconds);
    if (!anim.sprite || !anim.animation) return;
    anim.sprite->setName("glow");
    anim.sprite->setEffect(true);  // without its art a glow draws nothing over the reward
    anim.sprite->runAction(engine::RepeatForever::create(engine::Animate::create(anim.animation)));
    holder->addChild(anim.sprite);
}

// Puts the icon of a view into a holder: the quality frame, the icon, scale, piece mark, glow.
void fillIcon(engine::Node* holder, const View& v) {
    if (!holder) return;
    // Lets a holder be filled again without stacking pictures. It also wipes a badge, so
    // addLuckBadge has to run after fillIcon. The order of adding below puts the frame first and
    // the glow last.
    holder->removeAllChildren();
    // This tests whether a quality is present, not its value: quality 0 still asks for a frame.
    if (v.quality) holder->addChild(QualitySystem::getItemSmallBack(*v.quality));
    FileManager::Image icon = FileManager::loadImg(v.iconPath);
    if (icon.sprite) {
        icon->setName("icon");
        if (v.scaleTo82) {
            // The width alone sets the scale: an icon 164 wide gets 0.5, one 41 wide gets 2. A
            // width of zero would divide by zero, so such an icon keeps its scale. The piece mark
            // is a child of the holder, not of the icon, and is not scaled with it.
            const float w = icon->contentSize().width;
            if (w > 0) icon->setScale(82 / w);
        }
        holder->addChild(icon.sprite);
        if (v.piece) {
            FileManager::Image mark = FileManager::loadImg(iconPath("fight_slice" + std::string(Config::RES_FORMAT)));
            if (mark.sprite) {
                mark->setName("piece");
                holder->addChild(mark.sprite);
            }
        }
    }
    // Outside the icon's branch, so the glow is added even when the picture could not be loaded.
    if (v.glow) addGlow(holder);
}

// The badge over the icon's top-left corner and the reveal actions on the popup's layout.
void addLuckBadge(engine::Node* holder, engine::Node* layout, std::optional<int> percent, const Reveal& reveal) {
    // Holder and layout are handled separately: without a holder the reveal still runs, and
    // without a layout the badge appears with no reveal.
    if (holder) {
        FileManager::Image corner = FileManager::loadImg(iconPath("luckgirl_conner_red" + std::string(Config::RES_FORMAT)));
        if (corner.sprite) {
            corner->setName("luck_corner");
            corner->setPosition(-30, 30);
            holder->addChild(corner.sprite);
        }
        // No value leaves the corner without a label, while a value of 0 is printed as "0%".
        if (const auto pct = percent) {
            auto label = LayoutLoader::ShadowLabel::create(std::to_string(*pct) + "%", std::string(Config::RES_FONT_UI_PATH), 16,
                                                           {43, 25.15f}, engine::TextAlign::Center);
            label->setName("luck_percent");
            label->setColor({246, 174, 0});
            label->setPosition(-30, 30);
            holder->addChild(label);
        }
    }
    if (!layout) return;
    // Actions of the layout: they stop with the popup.
    layout->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.3), engine::CallFunc::create([addPic = reveal.addPic, covering = reveal.covering] {
            // Counted from the start, the overlay and picture come at 0.3 s, the particle at 0.8
            // s, and both are taken away at 2.8 s. The counter is held weakly, so a reveal does
            // not keep it alive after the panel has gone.
            LoadingFrame_NoImg_Show();
            if (auto c = covering.lock()) ++*c;
            if (addPic) addPic();
        }),
        engine::DelayTime::create(0.5), engine::CallFunc::create([p = reveal.particle] { if (p) p(); }),
        engine::DelayTime::create(2.0), engine::CallFunc::create([delPic = reveal.delPic, covering = reveal.covering] {
            LoadingFrame_NoImg_Hide();
            // The check against zero keeps the counter from going negative once endReveals has
            // reset it.
            if (auto c = covering.lock(); c && *c > 0) --*c;
            if (delPic) delPic();
        })));
}

// With nothing counted it returns without hiding, so a popup closed before its first reveal step,
// or after its last, leaves the overlay alone. Resetting the counter makes a second call do
// nothing.
void endReveals(int& covering) {
    if (covering <= 0) return;
    covering = 0;
    LoadingFrame_NoImg_Hide();
}

}  // namespace RewardView


// --- the popup --------------------------------------------------------------------------------

namespace {

// Shared by addRevealPicture and removeRevealPicture, so the picture is found again without
// keeping a pointer to it.
constexpr int REVEAL_TAG = 9981;

// The popup's own art, then the opener's sheets.
std::vector<std::string> atlasesOf(const std::vector<std::string>& sheets) {
    std::vector<std::string> out = {"panel_game_over/panel_game_over", "alert_buy_oil/alert_buy_oil",
                                    "alert_shop_buy/alert_shop_buy"};
    out.insert(out.end(), sheets.begin(), sheets.end());
    return out;
}

}  // namespace

void BagChestOpenPanel::open(const std::vector<RewardRecord>& records, bool rowsFlag, int usedItemId,
                             RewardPopupActions actions) {
    openOne(records, rowsFlag, usedItemId, std::move(actions));
}

void BagChestOpenPanel::openDetails(const std::vector<RewardRecord>& records) {
    open(records, false, 0, RewardPopupActions::titled(lang("panel_bagchestopen_txt_title_3")));
}

// The base class is built before the members, so atlasesOf reads the sheets while actions is still
// whole; the move into m_actions comes after. Swapping the sheets to a moved-from object would
// lose the opener's art.
BagChestOpenPanel::BagChestOpenPanel(const std::vector<RewardRecord>& records, bool rowsFlag, int usedItemId,
                                     RewardPopupActions actions)
    : SinglePanel("alert_bag_item_chests_open", Config::PANELTYPE_LVL_3, atlasesOf(actions.sheets)),
      m_usedItemId(usedItemId),
      m_actions(std::move(actions)) {
    // Records without a view are skipped, so rowCount() can be lower than the number of records
    // passed in. The rows must be complete before initPanel, which builds its cells from them.
    for (const RewardRecord& r : records) {
        if (auto v = RewardView::viewOf(r)) m_rows.push_back(*v);
    }
    initPanel(rowsFlag);
}

void BagChestOpenPanel::initPanel(bool rowsFlag) {
    // Buttons and title are set up before the check for the list node, so the popup still gets
    // them when that node is absent.
    initBtn();
    initLabel(rowsFlag);
    m_huadong = need("huadong");
    if (!m_huadong) return;
    m_huadong->removeAllChildren();
    const float top = m_huadong->contentSize().height / 2;
    float h = 0;
    int n = 0;
    for (const RewardView::View& v : m_rows) {
        auto cell = LayoutLoader::load(std::string(Config::LAYOUT_PATH) + "bag_item_chests_open_item");
        // The first cell's height serves for every row and is measured before its texts are filled
        // in, so long texts do not change the spacing.
        if (n == 0) h = cell->cascadeBoundingBox().size.height;
        ++n;
        // Puts the first row half a cell below the top edge and each next one a full cell lower.
        // With a list 400 high and cells of 100, top is 200 and the rows land at 150, 50 and -50.
        cell->setPosition(0, top + h / 2 - n * h);
        if (auto* w = cell->getChild("light_box")) w->setVisible(false);
        if (auto* w = cell->getChild("background")) w->setVisible(false);
        if (auto* name = cell->getChild<engine::Label>("txt_name")) {
            name->setString(v.name);
            if (v.quality) {
                if (auto c = QualitySystem::getColorByQuality(*v.quality)) name->setColor(*c);
            }
        }
        if (auto* l = cell->getChild<engine::Label>("txt_count_comment")) l->setString(lang("panel_bagchestopen_txt_count"));
        if (auto* l = cell->getChild<engine::Label>("txt_count")) l->setString(std::to_string(v.count));
        if (auto* l = cell->getChild<engine::Label>("txt_desc")) l->setString(v.desc);
        engine::Node* outer = cell->getChild("item_img");
        // An "item_img" nested inside the outer one is preferred, because fillIcon empties its
        // target; the outer node is used only when there is no inner one.
        engine::Node* holder = outer ? toolkit::findWidget(outer, "item_img") : nullptr;
        RewardView::fillIcon(holder ? holder : outer, v);
        // Has to follow fillIcon, which would remove the badge along with the holder's other
        // children.
        if (m_actions.luckPercent && v.type == DROP_TYPE_CASH) addLuckBadge(cell.get(), holder ? holder : outer, v);
        m_huadong->addChild(cell);
    }
    m_huadong->setPositionY(0);
    utils::registerContentSlider(m_huadong->shared_from_this(), 30, 2);
    AudioManager::playSound(AudioManager::SOUND_OPEN_BOX);
}

// The steps are static functions passed as plain pointers, so the reveal stores no pointer to this
// panel. The shared counter is handed over as a weak pointer.
void BagChestOpenPanel::addLuckBadge(engine::Node*, engine::Node* icon, const RewardView::View& v) {
    RewardView::addLuckBadge(icon, layout(), m_actions.luckPercent(v.amount),
                             {&BagChestOpenPanel::AddPic, &BagChestOpenPanel::showParticle, &BagChestOpenPanel::DelPic,
                              m_revealsCovering});
}

// The opener's title wins, then rowsFlag, then a used item with gamblegold above 0, whose value is
// put into the text. A usedItemId of 0 skips the lookup, and an unknown item falls through to the
// default title.
void BagChestOpenPanel::initLabel(bool rowsFlag) {
    std::string title = m_actions.title;
    if (title.empty()) {
        const ItemRow* used = m_usedItemId ? ItemDataLib::getItemById(m_usedItemId) : nullptr;
        if (rowsFlag) title = lang("panel_bagchestopen_txt_title_2");
        else if (used && used->gamblegold > 0) title = lang("panel_bagchestopen_txt_title_new", used->gamblegold);
        else title = lang("panel_bagchestopen_txt_title");
    }
    if (auto* t = need<engine::Label>("txt_name")) t->setString(title);
    addNote();
}

// The opener's line, centred on its own width 45 below the popup's centre.
void BagChestOpenPanel::addNote() {
    if (m_actions.note.empty()) return;
    auto line = ColorLabel::create(600, 20, 19);
    for (const RewardNotePiece& piece : m_actions.note)
        line->addString(piece.text, std::string(Config::RES_FONT_UI_PATH), piece.colour);
    line->layer()->setName("note");
    line->layer()->setPosition(-line->width() / 2, -45);
    layout()->addChild(line->layer());
}

void BagChestOpenPanel::initBtn() {
    m_btnBuy = need("btn_buy");
    m_btnOne = need("btn_one");
    auto* buy = m_btnBuy ? toolkit::findWidget<engine::Button>(m_btnBuy, "btn_red") : nullptr;
    auto* one = m_btnOne ? toolkit::findWidget<engine::Button>(m_btnOne, "btn_blue") : nullptr;
    // The repeat caption alone decides the layout. An `again` action given without a caption is
    // never run, since the button is hidden and gets no handler.
    const bool centred = m_actions.againCaption.empty();
    if (m_btnOne) {
        m_btnOne->setVisible(!centred);
        toolkit::setCaption(m_btnOne, m_actions.againCaption);
        if (!centred) onClicked(one, [this] { closeThenAgain(); });
    }
    if (m_btnBuy) {
        if (centred) m_btnBuy->setPositionX(0);
        toolkit::setCaption(m_btnBuy, m_actions.takeCaption.empty() ? lang("panel_bagchestopen_btn_confirm")
                                                                    : m_actions.takeCaption);
        onClicked(buy, [this] {
            // A local copy, because take may call the close it is given, and closing can bring
            // down the panel and m_actions while the function is still running.
            const auto take = m_actions.take;
            if (take) take([this] { closePanel(); });
            else closePanel();
        });
    }
}

void BagChestOpenPanel::closeThenAgain() {
    // Copied before closing for the same reason as take. Closing comes first because open() does
    // nothing while a popup is up, and the action may want to open the next one.
    const std::function<void()> again = m_actions.again;
    closePanel();
    if (again) again();
}

void BagChestOpenPanel::closing() {
    // The cached node pointers are cleared together with the rows, so nothing here uses them after
    // the layout is gone. Reveals end before the opener's closing step, which therefore runs with
    // this popup's overlay already down.
    if (m_huadong) m_huadong->removeAllChildren();
    m_huadong = nullptr;
    m_btnBuy = m_btnOne = nullptr;
    RewardView::endReveals(*m_revealsCovering);
    if (m_actions.closing) m_actions.closing();
}

void BagChestOpenPanel::closed() {
    if (m_actions.closed) m_actions.closed();
}

// Plays once and then removes itself through RemoveSelf, unlike the endless glow, so no later step
// has to clean it up.
void RewardView::showLuckParticle(engine::Node* layout) {
    if (!layout) return;
    const std::string base = std::string(Config::UI_PATH) + "panel_luckgirl/luck_girl";
    auto anim = GlobalSystem::addAnimationByPics(base + ".plist", base + std::string(Config::RES_FORMAT), "", "luckgirl_",
                                                 1, 11, 1.0);
    if (!anim.sprite || !anim.animation) return;
    anim.sprite->setName("luck_girl");
    anim.sprite->runAction(engine::Sequence::create(engine::Animate::create(anim.animation), engine::RemoveSelf::create()));
    layout->addChild(anim.sprite);
}

void RewardView::addRevealPicture(engine::Node* layout) {
    if (!layout) return;
    FileManager::Image img = FileManager::loadImg(std::string(Config::RES_ICON_PATH) + "luckgirl_settlement_03" +
                                                  std::string(Config::RES_FORMAT));
    if (img.sprite) layout->addChild(img.sprite, 0, REVEAL_TAG);
}

void RewardView::removeRevealPicture(engine::Node* layout) {
    if (layout) layout->removeChildByTag(REVEAL_TAG);
}

// Each step looks up the open popup at the moment it runs. With none open it passes null, and the
// RewardView function returns without doing anything.
void BagChestOpenPanel::showParticle() { RewardView::showLuckParticle(instance() ? instance()->layout() : nullptr); }
void BagChestOpenPanel::AddPic() { RewardView::addRevealPicture(instance() ? instance()->layout() : nullptr); }
void BagChestOpenPanel::DelPic() { RewardView::removeRevealPicture(instance() ? instance()->layout() : nullptr); }
