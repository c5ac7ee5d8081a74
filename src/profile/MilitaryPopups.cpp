/*
 * Draws the three popups of the rank screen and holds the name and badge helpers they share with
 * it. The rights list turns the rank table into a run of headers and rank rows once, when it
 * opens, and one row layout draws both kinds. The rules page only fills in texts. The rank-up
 * popup shows two neighbouring ranks and plays a timed sequence under an overlay, which unblock()
 * takes down once, whether the sequence or closing() reaches it first.
 */
#include "profile/MilitaryPopups.h"

#include "engine/Action.h"
#include "engine/Animation.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/FileManager.h"
#include "frame/SpriteHelpers.h"
#include "player/PlayerOptData.h"
#include "profile/MilitaryRankDataLib.h"
#include "ships/ShipViews.h"
#include "toolkit/List.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/QualitySystem.h"

#include <algorithm>
#include <any>

using Config_LocaleText::lang;
using namespace ShipViews;

namespace MilitaryViews {

// A quality with no colour of its own leaves the label in the colour it had.
void nameIn(engine::Node* label, const MilitaryRankRow& row) {
    setText(label, row.name);
    if (auto c = QualitySystem::getColorByQuality(static_cast<double>(row.quality))) setColor(label, *c);
}

// The new sprite is loaded before the holder is touched, so a picture that does not load leaves
// the old badge in place.
void badgeIn(engine::Node* holder, const MilitaryRankRow& row, float scale) {
    if (!holder) return;
    auto s = FileManager::loadImg(row.picture).sprite;
    if (!s) return;
    s->setScale(scale);
    replaceIn(holder, s);
}

}  // namespace MilitaryViews

namespace {

using MilitaryViews::badgeIn;
using MilitaryViews::nameIn;

constexpr engine::Color3B kHeldGold{255, 204, 0};

// Draws a header or a rank into the same layout, depending on which alternative the entry holds.
void fillDescRow(engine::Node* r, const MilitaryDescPanel::Entry& e) {
    const bool header = std::holds_alternative<MilitaryDescPanel::Header>(e);
    show(at(r, "txt_no"), header);
    show(at(r, "bg_no"), header);
    // Everything that belongs to a rank is hidden first. A header then returns with all of it off,
    // and a rank switches back on the common parts and one of each grey and yellow pair.
    for (const char* n : {"bg_gray", "bg_yellow", "img_gray", "img_yellow", "img", "txt_name", "jieshao"})
        show(at(r, n), false);
    if (header) {
        const bool held = std::get<MilitaryDescPanel::Header>(e) == MilitaryDescPanel::Header::Held;
        setText(at(r, "txt_no"), lang(held ? "panel_Military_txt_comment_14" : "panel_Military_txt_comment_15"));
        setColor(at(r, "txt_no"), held ? kHeldGold : kWhite);
        return;
    }
    // Headers have returned by now, so the entry must hold the other alternative, and entries()
    // only stores addresses of table rows there.
    const MilitaryRankRow& row = *std::get<const MilitaryRankRow*>(e);
    // The same split by id as in entries(), so the row's colours agree with the header it stands
    // under.
    const bool ahead = row.id > PlayerOptData::getMilitaryranktype();
    for (const char* n : {"img", "txt_name", "jieshao"}) show(at(r, n), true);
    show(at(r, ahead ? "bg_gray" : "bg_yellow"), true);
    show(at(r, ahead ? "img_gray" : "img_yellow"), true);
    nameIn(at(r, "txt_name"), row);
    badgeIn(at(r, "img"), row, 0.7f);
    engine::Node* holder = at(r, "jieshao");
    if (const MilitaryRightsRow* right = MilitaryRankDataLib::shownRight(row))
        MilitaryRights::drawInto(holder, right->rightname, MilitaryDescPanel::RIGHT_WIDTH);
    else
        MilitaryRights::drawInto(holder, lang("panel_Military_txt_comment_16"), MilitaryDescPanel::RIGHT_WIDTH);
}

}  // namespace

// --- the rights list -----------------------------------------------------------------------------

void MilitaryDescPanel::forgetAll() {
    // Each popup class keeps its own single instance, so each needs its own load().
    MilitaryDescPanel::load();
    MilitaryDescAlert::load();
    MilitaryUpgrade::load();
}

// With own id 3 and ranks 1 to 5, the list reads Held, 3, 2, 1, Ahead, 5, 4. The pointers lead
// into the rank table and are good only while its rows stay.
std::vector<MilitaryDescPanel::Entry> MilitaryDescPanel::entries() {
    const int own = PlayerOptData::getMilitaryranktype();
    std::vector<const MilitaryRankRow*> held, ahead;
    for (const auto& [index, row] : MilitaryRankDataLib::getData()) (row.id <= own ? held : ahead).push_back(&row);
    // The table runs by index, while held and ahead are decided by id, so both halves are sorted
    // by id.
    const auto highFirst = [](const MilitaryRankRow* a, const MilitaryRankRow* b) { return a->id > b->id; };
    std::sort(held.begin(), held.end(), highFirst);
    std::sort(ahead.begin(), ahead.end(), highFirst);
    // The Held header is there even when no rank is held; the Ahead header appears only with rows
    // under it, so at the top rank it is missing.
    std::vector<Entry> out{Header::Held};
    out.insert(out.end(), held.begin(), held.end());
    if (!ahead.empty()) {
        out.emplace_back(Header::Ahead);
        out.insert(out.end(), ahead.begin(), ahead.end());
    }
    return out;
}

// m_rows is filled in the initialiser list, before addItemToList() builds the list that reads it.
// It is not filled again, so a promotion does not alter a list that is already open.
MilitaryDescPanel::MilitaryDescPanel() : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3), m_rows(entries()) {
    onClicked(need<engine::Button>("top"), [this] { closePanel(); });
    addItemToList();
}

void MilitaryDescPanel::addItemToList() {
    engine::Node* area = need("huadong");
    if (!area) return;
    sizeListRegion(area);
    List::Options o = listOptions(area, {ROW_WIDTH, ROW_HEIGHT}, 6);
    o.create_item_func = [] {
        return std::static_pointer_cast<ListItem>(std::make_shared<LayoutCell>(
            ROW, engine::Size{ROW_WIDTH, ROW_HEIGHT}, [](LayoutLoader::Group& row, const std::any& rec, int) {
                // The cast needs the variant itself, not the header or pointer inside it; any
                // other type leaves the row unfilled.
                if (const auto* e = std::any_cast<Entry>(&rec)) fillDescRow(&row, *e);
            }));
    };
    // The callbacks look the popup up on each call, so they report no rows when none is open.
    o.get_data_count = [] { return instance() ? static_cast<int>(instance()->m_rows.size()) : 0; };
    o.get_data = [](int from, int to) {
        return instance() ? listPage(instance()->m_rows, from, to) : std::vector<std::any>{};
    };
    m_list = List::create(o);
}

void MilitaryDescPanel::closing() { dropList(m_list, getChild("huadong")); }

// --- the rules -----------------------------------------------------------------------------------

MilitaryDescAlert::MilitaryDescAlert()
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3, {"panel_guard_oilfield/panel_guard_oilfield"}) {
    onClicked(need<engine::Button>("close"), [this] { closePanel(); });
    setText(need("comment_title"), lang("panel_Military_desc_1"));
    // Text 1 is the title, so the numbers are one apart: txt_comment_1 takes desc_2 and
    // txt_comment_6 takes desc_7.
    for (int i = 1; i <= 6; ++i)
        setText(need("txt_comment_" + std::to_string(i)), lang("panel_Military_desc_" + std::to_string(i + 1)));
}

// --- the rank-up -------------------------------------------------------------------------------

MilitaryUpgrade::MilitaryUpgrade() : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3) {
    // MilitaryPanel may call fill() again while the popup is open, so it has to stay repeatable
    // and start no effects.
    fill();
    if (engine::Node* g = need("btn_red")) {
        toolkit::setCaption(g, lang("panel_Military_upgrade_1"));
        onClicked(toolkit::findWidget<engine::Button>(g, "btn_red"), [this] { closePanel(); });
    }
    // A quarter turn each second, repeated for as long as the popup lives.
    if (engine::Node* light = need("light"))
        light->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0, 90)));
    // The overlay and the flag go up together: m_blocking means that this popup still owes one
    // hide.
    LoadingFrame_NoImg_Show();
    m_blocking = true;
    // The arrow plays while the sequence waits: touches come back, and the stars start, 0.3 s in.
    layout()->runAction(engine::Sequence::create(
        engine::CallFunc::create(guard([this] { showParticle_1(); })), engine::DelayTime::create(PAUSE_SECONDS),
        engine::CallFunc::create(guard([this] { showParticle_2(); })), engine::CallFunc::create(guard([this] { unblock(); }))));
}

// The old rank is not remembered anywhere; it is taken to be the row one index below the current
// one. At index 4 the left side shows index 3. With no current row the right side stays as it is.
void MilitaryUpgrade::fill() {
    const MilitaryRankRow* now = MilitaryRankDataLib::current();
    const MilitaryRankRow* before = now ? MilitaryRankDataLib::getDataByindex(now->index - 1) : nullptr;
    if (now) {
        if (engine::Node* h = need("junxian_img")) replaceIn(h, FileManager::loadImg(now->pic_ch).sprite);
        badgeIn(need("img_right"), *now, 1.0f);
        setText(need("txt_right"), now->name);
    }
    if (before) {
        badgeIn(need("img_left"), *before, 1.0f);
        setText(need("txt_left"), before->name);
    } else {
        // The lowest rank has no row below it, so the left side is emptied, along with anything an
        // earlier fill put there.
        if (engine::Node* h = getChild("img_left")) h->removeAllChildren();
        setText(need("txt_left"), std::string());
    }
}

namespace {
// Plays a picture sequence in the holder. The atlas name has no extension, because the frame list
// and the image share it.
void playOnce(engine::Node* holder, const std::string& atlas, const std::string& prefix, int count, double seconds) {
    if (!holder) return;
    const std::string base = std::string(Config::UI_PATH) + atlas;
    auto anim = GlobalSystem::addAnimationByPics(base + ".plist", base + std::string(Config::RES_FORMAT), "", prefix, 1,
                                                 count, seconds);
    if (!anim.sprite) return;
    holder->addChild(anim.sprite);
    // The sprite removes itself after the last frame, so nothing is left in the holder. Without an
    // animation it stays as a still picture.
    if (anim.animation)
        anim.sprite->runAction(engine::Sequence::create(engine::Animate::create(anim.animation), engine::RemoveSelf::create()));
}
}  // namespace

// ARROW_SECONDS equals PAUSE_SECONDS, both 0.3, so the stars start as the arrow ends; change the
// two together.
void MilitaryUpgrade::showParticle_1() {
    playOnce(getChild("arrow_effect"), "panel_military_upgrade/militaryupgradearrow", "militaryupgradearrow_", 7,
             ARROW_SECONDS);
}

// unblock() follows in the sequence with no delay, so the player can already close the popup while
// the stars play.
void MilitaryUpgrade::showParticle_2() {
    playOnce(getChild("right_effect"), "panel_military_upgrade/militaryupgradestar", "militaryupgrade_", 13,
             STAR_SECONDS);
}

// May be called twice, by the sequence and again by closing(); the flag lets only the first call
// hide the overlay, so it cannot take down one that somebody else has shown since.
void MilitaryUpgrade::unblock() {
    if (!m_blocking) return;
    m_blocking = false;
    LoadingFrame_NoImg_Hide();
}

void MilitaryUpgrade::closing() {
    unblock();  // closed some other way before the arrow had played: never leave the overlay up
}
