/*
 * Shows the campaign star rankings, normal or special, from the latest reply of the game server.
 * request sends the query and raises a flag; onRankList stores each reply and opens the panel only
 * if the flag is up. The panel takes its rows and own standing from that stored state, and the
 * list builds its cells through fillRow. Both ranking types share one stored result, so a reply of
 * either type replaces the last.
 */
#include "profile/MainWorldRankPanel.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/FileManager.h"
#include "medals/MedalDataLib.h"
#include "net/RankLists.h"
#include "platform/Log.h"
#include "profile/MilitaryRankDataLib.h"
#include "ships/ShipViews.h"
#include "toolkit/Amount.h"
#include "toolkit/List.h"
#include "toolkit/TextBox.h"

#include <algorithm>
#include <any>

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

struct State {
    int rank = 0;
    int score = 0;
    std::vector<RankPlayer> rows;
    // Set while a requested list should open the screen; a reply that arrives without it just
    // refreshes the stored data.
    bool flag = false;
};
State& st() {
    static State s;
    return s;
}

const std::string kRes(Config::RES_FORMAT);

// The star of the ranking's type: silver for the normal campaign, gold for the special one.
std::shared_ptr<engine::Sprite> star(int type, bool frame) {
    const char* name = type == RankLists::CAMPAIGN_NORMAL ? "Silver-star_03" : "game_success_star";
    // Rows take the star as a named frame with the "#" prefix, the panel's header loads it as an
    // image file; both get the same size and scale.
    auto s = frame ? engine::Sprite::create("#" + std::string(name) + ".png")
                   : FileManager::loadImg(std::string(Config::UI_COMMON_PATH) + name + kRes).sprite;
    sizePlaceholder(s.get(), {40, 40});
    s->setScale(0.7f);
    return s;
}

// Holders are emptied before new content goes in, so filling the same row again replaces its
// pictures and does not stack them.
void fillRow(engine::Node* r, const RankPlayer& p, int type) {
    const int rank = p.rank();
    MainWorldRankPanel::placeMark(r, rank);
    show(at(r, "vip_img"), false);
    show(at(r, "vip_num"), false);
    TextBox::set(at(r, "player_name"), p.name());
    setText(at(r, "star_number"), std::to_string(p.score()));
    replaceIn(at(r, "star_img"), star(type, true));
    if (engine::Node* ft = at(r, "ft_number")) {
        ft->removeAllChildren();
        auto digits = engine::BitmapLabel::create(std::to_string(p.power()), std::string(Config::RES_PATH) + "fnt/number.fnt");
        digits->setAnchorPoint({0, 0.5f});
        ft->addChild(digits);
        // Fitted to the width of its holder, since the number of digits varies with the power.
        Amount::fit(digits.get(), ft->contentSize().width);
    }
    setText(at(r, "player_level"), lang("panel_rank_txt_comment_4", p.level()));
    if (engine::Node* head = at(r, "head_img")) {
        head->removeAllChildren();
        // The picture name holds the head id divided by 100 and then the full id: head 1203 gives
        // "#Picture-12-1203" plus the extension.
        auto face = engine::Sprite::create("#Picture-" + std::to_string(p.head() / 100) + "-" + std::to_string(p.head()) + kRes);
        sizePlaceholder(face.get(), head->contentSize());
        head->addChild(face);
    }
    engine::Node* guild = at(r, "guild");
    show(guild, !p.guildname().empty());
    // A player without a guild gets an empty text as well as a hidden node, so no old name stays
    // behind.
    TextBox::set(guild, p.guildname().empty() ? std::string() : "[ " + p.guildname() + " ]");
    if (engine::Node* badge = at(r, "junxian_img")) {
        badge->removeAllChildren();
        // An id without a table row leaves the badge empty. This rank is the military one and
        // hides the outer rank, the place in the list.
        if (const MilitaryRankRow* rank = MilitaryRankDataLib::getDataByid(p.militaryrank())) {
            auto s = FileManager::loadImg(rank->picture).sprite;
            s->setScale(0.6f);
            badge->addChild(s);
        }
    }
}

}  // namespace

void MainWorldRankPanel::placeMark(engine::Node* r, int rank) {
    engine::Node* place = at(r, "level_img");
    engine::Node* number = at(r, "level_comment");
    show(number, false);
    // Rank 3 gets a picture mark and its own background, rank 7 a mark on the common background,
    // and rank 12 its number as text on that same background.
    const bool top = rank >= 1 && rank <= 10;
    show(place, top);
    if (place) place->removeAllChildren();
    if (top && place) {
        auto mark = engine::Sprite::create("#" + std::to_string(rank) + "_03" + kRes);
        sizePlaceholder(mark.get(), place->contentSize());
        place->addChild(mark);
    } else {
        // Also reached by a top-ten rank when the row has no level_img node, so the place is still
        // readable.
        show(number, true);
        setText(number, std::to_string(rank));
    }
    const char* back = rank == 1 ? "A-copy-of-the-list_03.png" : rank == 2 ? "A-copy-of-the-list2_03.png"
                       : rank == 3 ? "A-copy-of-the-list3_03.png" : "A-copy-of-the-list4_03.png";
    setFrame(at(r, "background"), back);
}

void MainWorldRankPanel::load() {
    SinglePanel::load();
    st() = State{};
    // Both types go to one handler, which learns from the reply itself which ranking to open.
    for (int type : {RankLists::CAMPAIGN_NORMAL, RankLists::CAMPAIGN_SPECIAL})
        RankLists::setRoute(type, [](const DseRankList& reply) { onRankList(reply); });
}

void MainWorldRankPanel::request(int type) {
    SocketSender::GetRankList(type);
    setOpenFlag(true);
}

void MainWorldRankPanel::setOpenFlag(bool on) { st().flag = on; }
bool MainWorldRankPanel::openFlag() { return st().flag; }

void MainWorldRankPanel::onRankList(const DseRankList& reply) {
    platform::Log::writef("MainWorldRankPanel: {} entries", reply.data().list_size());
    // The state must be complete before open, because the constructor reads rank, score and rows
    // from it.
    setRank(reply.rank());
    setScore(reply.score());
    setRankList(reply.data().list());
    if (!st().flag) return;
    open(reply.type());
    st().flag = false;
}

void MainWorldRankPanel::setRank(int rank) { st().rank = rank; }
void MainWorldRankPanel::setScore(int score) { st().score = score; }
void MainWorldRankPanel::setRankList(const google::protobuf::RepeatedPtrField<RankPlayer>& list) {
    // Rows beyond LIMIT are dropped; the smaller of the two counts also keeps the end iterator
    // inside a shorter list.
    const int n = std::min(list.size(), LIMIT);
    st().rows.assign(list.begin(), list.begin() + n);
}
int MainWorldRankPanel::rank() { return st().rank; }
int MainWorldRankPanel::score() { return st().score; }
const std::vector<RankPlayer>& MainWorldRankPanel::rankList() { return st().rows; }

MainWorldRankPanel::MainWorldRankPanel(int type)
    : SinglePanel(LAYOUT, 0, {"panel_guard_oilfield/panel_guard_oilfield"}), m_type(type), m_rows(st().rows) {
    onClicked(need<engine::Button>("close"), [] { closePanelOnClick(); });
    engine::Node* medal = need("medalBtn");
    toolkit::setCaption(medal, lang("btn_medal"));
    onClicked(toolkit::findWidget<engine::Button>(medal, "btn_blue"), [] { MedalDataLib::open(); });
    engine::Node* back = need("btn");
    toolkit::setCaption(back, lang("panel_rank_txt_comment_1"));
    onClicked(toolkit::findWidget<engine::Button>(back, "btn_red"), [] { closePanelOnClick(); });
    replaceIn(need("star_img"), star(type, false));
    setText(need("comment_1"), lang("panel_rank_txt_comment_5"));
    const int own = st().rank;
    // A standing outside 1 to LIMIT, such as the initial 0, is shown as a text in place of a
    // number.
    setText(need("comment_2"), own >= 1 && own <= LIMIT ? std::to_string(own) : lang("panel_rank_txt_comment_2"));
    setText(need("comment_3"), lang("panel_rank_txt_comment_3", st().score));
    addItemToList();
}

void MainWorldRankPanel::addItemToList() {
    engine::Node* area = need("huadong");
    if (!area) return;
    List::Options o = listOptions(area, {ROW_WIDTH, ROW_HEIGHT}, 4);
    // A local copy for the cell builder, which then needs no pointer to the panel.
    const int type = m_type;
    o.create_item_func = [type] {
        return std::static_pointer_cast<ListItem>(std::make_shared<LayoutCell>(
            ROW, engine::Size{ROW_WIDTH, ROW_HEIGHT}, [type](LayoutLoader::Group& row, const std::any& rec, int) {
                // The pointer form of any_cast gives null for another type, so such a record
                // leaves the row unfilled instead of throwing.
                if (const auto* p = std::any_cast<RankPlayer>(&rec)) fillRow(&row, *p, type);
            }));
    };
    // Count and page both go through instance(), so a list that asks when no panel exists gets
    // zero rows and not a dangling pointer. Both must read the same rows, or the requested range
    // would not match the count.
    o.get_data_count = [] { return instance() ? static_cast<int>(instance()->m_rows.size()) : 0; };
    o.get_data = [](int from, int to) {
        return instance() ? listPage(instance()->m_rows, from, to) : std::vector<std::any>{};
    };
    m_list = List::create(o);
}

void MainWorldRankPanel::closing() { dropList(m_list); }
