/*
 * Fills the widgets of camp battle screens by name and builds their vertical lists. The small
 * helpers take a null node or an absent widget quietly, so fillMeritRow can serve two layouts that
 * do not hold the same widgets. A caller gives makeList its row source, and can fill each row
 * through fillMeritRow. Filling empties a row's holders before adding to them, so the same row can
 * be filled again for another player.
 */
#include "campbattle/CampBattleViews.h"

#include "campbattle/CampBattleSystem.h"
#include "campbattle/CampBattleTables.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "frame/Config.h"
#include "frame/FileManager.h"
#include "frame/SpriteHelpers.h"
#include "profile/MilitaryRankDataLib.h"
#include "toolkit/Amount.h"
#include "toolkit/BasePanel.h"
#include "toolkit/TextBox.h"

#include <algorithm>

namespace CampBattleViews {

// A null node fails the cast just as a widget that is no Label does, so both are left alone
// without an error.
void setText(engine::Node* n, const std::string& text) {
    if (auto* l = dynamic_cast<engine::Label*>(n)) l->setString(text);
}

void show(engine::Node* n, bool on) {
    if (n) n->setVisible(on);
}

engine::Node* in(engine::Node* root, std::string_view name) { return root ? toolkit::findWidget(root, name) : nullptr; }

// Without an area there is no list, and the caller gets null. The `count` and `at` functions are
// copied into the list's callbacks and run long after this call returns, so whatever they capture
// must live as long as the list.
std::shared_ptr<List> makeList(engine::Node* area, float w, float h, int rows, List::CreateItemFunc make,
                               std::function<int()> count, std::function<std::any(int)> at) {
    if (!area) return nullptr;
    List::Options o;
    o.container = area;
    o.direction = List::DIRECTION_V;
    o.item_width = w;
    o.item_height = h;
    o.max_display = rows;
    o.inertial = true;
    o.donot_play = true;
    o.create_item_func = std::move(make);
    o.get_data_count = count;
    // The list asks for an inclusive range counted from 1, while `at` counts from 0. With three
    // rows, a request for 0 to 5 is clamped to 1 to 3 and reads at(0), at(1) and at(2). The count
    // is asked again at every step, so a source that has shrunk yields fewer rows instead of being
    // read past its end.
    o.get_data = [count, at](int from, int to) {
        std::vector<std::any> out;
        for (int i = std::max(from, 1); i <= to && i <= count(); ++i) out.push_back(at(i - 1));
        return out;
    };
    return List::create(o);
}

namespace {

// A frame of the screen's atlases; a missing one gives the logged placeholder.
std::shared_ptr<engine::Sprite> frame(const std::string& name) { return FileManager::loadImg("#" + name + ".png").sprite; }

}  // namespace

void fillMeritRow(engine::Node* r, const RankPlayer& p, const MeritRowStyle& style) {
    if (!r) return;
    const int rank = p.rank();
    // The place: a numeral for the first ten, the number as text after them.
    engine::Node* place = in(r, "level_img");
    engine::Node* number = in(r, "level_comment");
    if (place) place->removeAllChildren();
    const bool top = rank >= 1 && rank <= 10;
    show(place, top);
    // Place 4 draws the frame "4_03"; place 11 gets no picture and stands as text.
    if (top && place) place->addChild(frame(std::to_string(rank) + "_03"));
    // The lobby shows any other place as text; the cross-server list only those after the tenth.
    show(number, style.placeMarks ? rank > 10 : !top);
    setText(number, std::to_string(rank));
    // The mark hangs on the row and not on the place holder, so emptying that holder does not
    // remove it. It is looked up by name and taken off whatever the new rank is, or a row once
    // filled for second place would keep its mark for twentieth.
    if (engine::Node* old = r->getChildByName("placeMark")) old->removeFromParent();
    static const char* kMarks[] = {"first", "secend", "third"};
    if (style.placeMarks && rank >= 1 && rank <= 3 && place) {
        auto mark = frame(kMarks[rank - 1]);
        mark->setName("placeMark");
        mark->setPosition(place->position().x, place->position().y + 40);
        r->addChild(mark);
    }
    if (auto* bg = toolkit::findWidget<engine::Sprite>(r, "background")) {
        const char* back = rank == 1   ? "#A-copy-of-the-list_03.png"
                           : rank == 2 ? "#A-copy-of-the-list2_03.png"
                           : rank == 3 ? "#A-copy-of-the-list3_03.png"
                                       : "#A-copy-of-the-list4_03.png";
        bg->setSpriteFrame(back);
    }
    if (style.prestige) {
        setText(in(r, "txt_swTitle"), lang("ui_campBattle_zgRank_lite_swTitle"));
        // A place without a row in the score table shows "+0".
        const CampBattleScoreRow* sw = CampBattleScoreDataLib::getDataById(rank);
        setText(in(r, "txt_sw"), "+" + std::to_string(sw ? sw->score : 0));
    }
    show(in(r, "vip_img"), false);
    show(in(r, "vip_num"), false);
    if (engine::Node* camp = in(r, "camp")) {
        camp->removeAllChildren();
        // A camp outside 1 to 3 leaves the holder empty, with no icon left from the last player.
        if (p.camp() >= 1 && p.camp() <= 3) camp->addChild(GlobalSystem::getCampIcon(p.camp()));
    }
    TextBox::set(in(r, "player_name"), p.name());
    Amount::set(in(r, "txt_zhangong"), lang("ui_campBattle_zgRank_zgTitle") + std::to_string(p.score()));
    setText(in(r, "player_level"), lang("panel_rank_txt_comment_4", p.level()));
    if (engine::Node* ft = in(r, "ft_number")) {
        ft->removeAllChildren();
        auto digits = engine::BitmapLabel::create(std::to_string(p.power()), std::string(Config::RES_PATH) + "fnt/number.fnt");
        // Anchored at the left middle, so the number starts at the holder's origin and grows to
        // the right, up to the holder's width.
        digits->setAnchorPoint({0, 0.5f});
        Amount::fit(digits.get(), ft->contentSize().width);
        ft->addChild(digits);
    }
    if (engine::Node* head = in(r, "head_img")) {
        head->removeAllChildren();
        // The hundreds of the head id name the picture's group: head 1203 gives 12 and the frame
        // "Picture-12-1203". An id below 100 gives group 0 and draws nothing.
        const int h = p.head() / 100;
        if (p.head() != 0 && h != 0) head->addChild(frame("Picture-" + std::to_string(h) + "-" + std::to_string(p.head())));
    }
    engine::Node* guild = in(r, "guild");
    if (style.campForGuild) {
        const bool hasCamp = p.camp() > 0;
        show(guild, hasCamp);
        if (auto* l = dynamic_cast<engine::Label*>(guild); l && hasCamp) {
            const auto c = CampBattleSystem::campColor(p.camp());
            l->setColor({static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g), static_cast<std::uint8_t>(c.b)});
            l->setString(lang("panel_personinf_txt_camp_" + std::to_string(p.camp())));
        }
    } else {
        // The brackets are written even around an empty name, so the label is hidden in that case.
        TextBox::set(guild, "[ " + p.guildname() + " ]");
        show(guild, !p.guildname().empty());
    }
    if (engine::Node* badge = in(r, "junxian_img")) {
        badge->removeAllChildren();
        if (const MilitaryRankRow* row = MilitaryRankDataLib::getDataByid(p.militaryrank())) {
            badge->addChild(FileManager::loadImg(row->picture).sprite);
            // The scale goes on the holder, not the sprite; setting it again on a refill does not
            // shrink the badge further.
            badge->setScale(0.6f);
        }
    }
}

}  // namespace CampBattleViews
