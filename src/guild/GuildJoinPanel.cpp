/*
 * Runs the screen for players who want to join or create a guild: a paged guild list, a search
 * card that takes the list's place, and a tab for creating a guild. Button presses send requests
 * through SocketSender, and the answers come back as GuildOptData events, which the listener set
 * up in load() turns into redraws from the model. List rows and the search card share drawGuild(),
 * so both show the same apply or withdraw button. A tick counts down the wait before a player who
 * quit a guild may apply again. Most entry points are static and check instance() first, as events
 * and ticks also arrive while the screen is closed.
 */
#include "guild/GuildJoinPanel.h"

#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/LayoutLoader.h"
#include "frame/MainSystem.h"
#include "frame/TimeText.h"
#include "frame/Toasts.h"
#include "guild/GuildOptData.h"
#include "tutorial/TutorialManager.h"
#include "guild/GuildRequests.h"
#include "guild/GuildInfoPanel.h"
#include "guild/GuildTables.h"
#include "login/LoginValidators.h"
#include "player/PlayerOptData.h"
#include "toolkit/List.h"
#include "toolkit/RulesPopup.h"
#include "toolkit/TextBox.h"
#include "toolkit/TextLink.h"

using Config_LocaleText::lang;

namespace {

constexpr float kCellW = 882, kCellH = 100, kGap = 5;
constexpr int kRulesKind = 5;

// A null root or a missing widget is passed over quietly, here and in show(), so callers can hand
// in a window they did not find.
void setText(engine::Node* root, std::string_view name, const std::string& text) {
    if (auto* l = root ? toolkit::findWidget<engine::Label>(root, name) : nullptr) l->setString(text);
}
void show(engine::Node* root, std::string_view name, bool on) {
    if (engine::Node* n = root ? toolkit::findWidget(root, name) : nullptr) n->setVisible(on);
}

// A sprite of a frame, drawn at the holder's size while the frame has no art.
std::shared_ptr<engine::Sprite> frameSprite(const std::string& frame, engine::Size size) {
    return engine::Sprite::createWithFrame(engine::SpriteFrameCache::instance().getOrPlaceholder(frame, size));
}

// The row's one button: apply or withdraw, by the record's mark. Any earlier action is replaced.
void styleButton(engine::Node* root, const GuildRecord& r) {
    engine::Node* group = root ? toolkit::findWidget(root, "cancelBt") : nullptr;
    auto* b = group ? toolkit::findWidget<engine::Button>(group, "btn") : nullptr;
    if (!b) return;
    // Copied into a string that the handlers capture by value, so a click does not depend on the
    // record still being there.
    const std::string id = r.data.id();
    if (!r.isApply) {
        b->setImages("#Normal-discharge-red-button_03.png", "#Press-the-red-button_03.png", "");
        toolkit::setCaption(group, lang("panel_guild_Apply"));
        b->onClicked([id](engine::Button&) { SocketSender::setGuildApply(id); });
    } else {
        b->setImages("#Discharge-blue-button_03.png", "#Discharge-the-blue-button_03.png", "");
        toolkit::setCaption(group, lang("panel_guild_cancelApply"));
        b->onClicked([id](engine::Button&) { SocketSender::cancelApply(id); });
    }
}

// One list row, drawn either as a guild or as the "more guilds" row. A row may be given new data
// later, so each drawing has to undo what the other one changed.
class GuildItem : public ListItem {
public:
    GuildItem() {
        m_root = LayoutLoader::load(std::string(Config::LAYOUT_PATH) + GuildJoinPanel::ITEM_LAYOUT);
        m_root->setContentSize({kCellW, kCellH});
    }
    engine::Node::Ptr view() override { return m_root; }
    int getIndex() const override { return m_index; }

    void setData(const std::any& record, int index) override {
        m_index = index;
        const auto* r = std::any_cast<GuildRecordPtr>(&record);
        if (!r || !*r) return;
        engine::Node* root = m_root.get();
        // The row may still carry the press animation from pressMoreRow(). Stopping it and
        // restoring the scale keeps the new content from being drawn shrunk.
        root->stopAllActions();
        root->setScale(1);
        if (!(*r)->isBottom) GuildJoinPanel::drawGuild(root, **r, false);
        else GuildJoinPanel::drawMoreRow(root);
    }

private:
    std::shared_ptr<LayoutLoader::Group> m_root;
    int m_index = 0;
};

}  // namespace

void GuildJoinPanel::load() {
    SinglePanel::load();
    EventManager::addEventListener(EventDefines::EVENT_GUILD_DATA_FLAG, [](const GuildOptData::GuildNews& news) {
        // A new page touches the list alone, while a changed application also redraws the search
        // card, since the card has the same button. News of other kinds is ignored.
        switch (news) {
            case GuildOptData::GuildNews::ListPage: addGuildList(); break;
            case GuildOptData::GuildNews::Applied: addGuildData(); break;
            case GuildOptData::GuildNews::Search:
                if (GuildOptData::getJoinIsOpen()) showSearchResult();
                break;
            default: break;
        }
    });
    MainSystem::setTickRow("GuildJoinPanel.update", [] { update(); });
}

void GuildJoinPanel::open() { openOne(); }

void GuildJoinPanel::onCloseBtnClicked() { close(); }

// Replaces whatever the holder contains, so it can be called repeatedly on the same node. The
// badge picker's cells use it too.
void GuildJoinPanel::showBadge(engine::Node* holder, int badge) {
    if (!holder) return;
    holder->removeAllChildren();
    auto s = frameSprite("badge_" + std::to_string(badge) + ".png", holder->contentSize());
    s->setName("badge");
    holder->addChild(s);
}

// Fills a list row, or the search card when card is true. The two differ in the "index" field,
// which holds the guild's number in a row and the camp's name on the card, and in the background,
// which is set for rows alone.
void GuildJoinPanel::drawGuild(engine::Node* root, const GuildRecord& r, bool card) {
    const GuildData& d = r.data;
    TextBox::set(toolkit::findWidget<engine::Label>(root, "name"), d.name());
    show(root, "name", true);
    TextBox::set(toolkit::findWidget<engine::Label>(root, "declaration"), d.annoucement());
    show(root, "declaration", true);
    engine::Node* icon = toolkit::findWidget(root, "icon");
    showBadge(icon, d.medal());
    show(root, "icon", true);
    setText(root, "level", lang("panel_guild_level"));
    setText(root, "levelV", std::to_string(d.level()));
    setText(root, "member", lang("panel_guild_member"));
    const auto limit = GuildDataLib::getCountByLevel(d.level());
    setText(root, "memberV", std::to_string(d.membercount()) + "/" + (limit ? std::to_string(*limit) : std::string()));
    // Shows again the parts drawMoreRow() hides. A widget added to one of these lists usually
    // belongs in the other as well, or it stays hidden after the row is reused.
    for (const char* n : {"level", "levelV", "member", "memberV", "index", "bg2", "cancelBt"}) show(root, n, true);
    if (card) {
        // Camps other than 1 and 2 fall through to the third name.
        const char* camp = r.camp == 1   ? "panel_personinf_txt_camp_1"
                           : r.camp == 2 ? "panel_personinf_txt_camp_2"
                                         : "panel_personinf_txt_camp_3";
        setText(root, "index", lang(camp));
    } else {
        setText(root, "index", std::to_string(d.index()));
        // Set on each draw because the row may last have worn the background of the "more guilds"
        // row.
        if (auto* bg = toolkit::findWidget<engine::Sprite>(root, "bg1"))
            bg->setSpriteFrame(
                engine::SpriteFrameCache::instance().getOrPlaceholder("join_army_blue_bg.png", {kCellW, kCellH}));
    }
    styleButton(root, r);
}

GuildJoinPanel::GuildJoinPanel()
    : SinglePanel(LAYOUT, 0, {"panel_dock/panel_dock", "panel_choose_camp/panel_choose_camp"}) {
    setShadowClose(false);
    onClicked(need<engine::Button>("btn_close"), [] { onCloseBtnClicked(); });
    engine::Node* listWin = need("listWindow");
    engine::Node* createWin = need("createWindow");
    if (engine::Node* g = listWin ? toolkit::findWidget(listWin, "listSearchBt") : nullptr) {
        toolkit::setCaption(g, lang("panel_guild_search"));
        onClicked(toolkit::findWidget<engine::Button>(g, "btn"), [this] { searchGuild(); });
    }
    if (engine::Node* g = createWin ? toolkit::findWidget(createWin, "createBtIcon") : nullptr) {
        toolkit::setCaption(g, lang("panel_guild_edit"));
        onClicked(toolkit::findWidget<engine::Button>(g, "btn"), [this] { changeIcon(); });
    }
    // Starts with a random badge between 1 and 20, so creating a guild has one to send even if the
    // player does not open the picker. The range matches GuildIconPanel::BADGES.
    m_badge = engine::Random::range(1, 20);
    if (createWin) showBadge(toolkit::findWidget(createWin, "createNodeIcon"), m_badge);
    // No verdict until the name has been edited once; createGuild() treats that like a malformed
    // name.
    m_nameVerdict.reset();

    if (engine::Node* country = listWin ? toolkit::findWidget(listWin, "countryNode") : nullptr) {
        country->removeAllChildren();
        const int camp = PlayerOptData::getCamp();
        auto marker = frameSprite(camp == 1 ? "blue.png" : camp == 2 ? "red.png" : "green.png", {60, 60});
        marker->setScale(0.8f);
        country->addChild(marker);
        country->addChild(frameSprite(camp == 1   ? "Justice-insets.png"
                                      : camp == 2 ? "Iron-insets.png"
                                                  : "Glory-insets.png",
                                      {40, 40}));
    }
    if (engine::Node* g = createWin ? toolkit::findWidget(createWin, "createBtCreate") : nullptr) {
        toolkit::setCaption(g, lang("panel_guild_create"));
        onClicked(toolkit::findWidget<engine::Button>(g, "btn_red"), [this] { createGuild(); });
    }
    static const char* const tabKeys[] = {"panel_guild_btn1", "panel_guild_btn2"};
    for (int t = 1; t <= 2; ++t) {
        engine::Node* g = need("btn_" + std::to_string(t));
        toolkit::setCaption(g, lang(tabKeys[t - 1]));
        if (auto* b = g ? toolkit::findWidget<engine::Button>(g, "btn") : nullptr) {
            // The current tab's button is disabled and drawn pressed.
            b->setImages("#Note-the-normal_03.png", "#Note-to-press_03.png", "#Note-to-press_03.png");
            onClicked(b, [this, t] { t == 1 ? onTabBtnList() : onTabCreate(); });
        }
    }
    setText(createWin, "createLabelName", lang("panel_guild_name"));
    setText(createWin, "createLabelIcon", lang("panel_guild_icon"));
    setText(createWin, "createLabelLimit", lang("panel_guild_limit"));
    setText(createWin, "createLabelcost", lang("panel_guild_lcost"));

    // Lays an edit box over its background: same size, same position, same parent. The background
    // must already have a parent.
    auto makeBox = [](engine::Node* bg, const std::string& name, const std::string& placeholder, int limit) {
        auto box = engine::EditBox::create(bg->contentSize());
        box->setName(name);
        box->setPlaceholder(placeholder);
        box->setMaxLength(limit);
        box->setSensitive(true);
        box->setReturnKey(engine::ReturnKey::Done);
        box->setPosition(bg->position());
        bg->parent()->addChild(box);
        return box;
    };
    if (engine::Node* bg = listWin ? toolkit::findWidget(listWin, "listEditBg") : nullptr)
        m_idBox = makeBox(bg, "guildId", lang("panel_guild_inputID"), ID_LIMIT);
    if (engine::Node* bg = createWin ? toolkit::findWidget(createWin, "createEditBg") : nullptr) {
        m_nameBox = makeBox(bg, "guildName", lang("panel_guild_inputName"), NAME_LIMIT);
        m_nameBox->onEvent([this](engine::EditBox& box, engine::EditBox::Event e) {
            // The name is judged when editing ends, not on each keystroke. The instance check
            // skips an event from a box whose screen is no longer the current one.
            if (e != engine::EditBox::Event::Ended || instance() != this) return;
            switch (LoginSystem::EditBoxPersonNameCheck(box)) {
                // The verdict is 2 for a usable name, 1 for a forbidden one and 0 for a malformed
                // one. createGuild() reads these numbers to send the request or choose the toast.
                case LoginSystem::NameCheck::Ok: m_nameVerdict = 2; break;
                case LoginSystem::NameCheck::Forbidden: m_nameVerdict = 1; break;
                case LoginSystem::NameCheck::Malformed: m_nameVerdict = 0; break;
            }
        });
    }

    // A quit time of 0 means there is nothing to wait for.
    const long long quit = GuildOptData::getQuitTime();
    if (quit == 0) {
        show(listWin, "timeLabel", false);
        show(listWin, "time", false);
        m_secondsLeft = 0;
    } else {
        setText(listWin, "timeLabel", lang("panel_guild_applyTime"));
        // The wait less the time already passed: a player who quit 600 seconds ago has
        // REAPPLY_WAIT minus 600 left. Once the wait is over the result is zero or negative, and
        // the next update() hides both labels.
        m_secondsLeft = REAPPLY_WAIT - (PlayerOptData::getOldServerTime() - quit);
    }
    buildList();

    wireRulesLine(*this);
    onTabBtnList();
    // Set once the widgets exist, because search news is drawn only while this flag is up.
    GuildOptData::setJoinIsOpen(true);
    TutorialManager::RunStep();
}

// Lets go of the list and the edit boxes and lowers the open flag, so later search news is
// ignored. The all-data flag is cleared too and does not carry over to the next opening.
void GuildJoinPanel::closing() {
    dropList(m_list, getChild("listScroll"));
    m_idBox.reset();
    m_nameBox.reset();
    GuildOptData::setJoinIsOpen(false);
    GuildOptData::setIsAllData(false);
}

void GuildJoinPanel::buildList() {
    engine::Node* area = getChild("listScroll");
    if (!area) return;
    List::Options o;
    o.container = area;
    o.direction = List::DIRECTION_V;
    o.gap = kGap;
    o.item_width = kCellW;
    o.item_height = kCellH;
    o.max_display = 5;
    o.inertial = true;
    o.donot_play = true;
    o.create_item_func = [] { return std::make_shared<GuildItem>(); };
    o.get_data = [](int from, int to) {
        const auto& l = GuildOptData::getGuildList();
        std::vector<std::any> out;
        // The list asks with positions from 1 while the vector counts from 0. With 3 records, a
        // request for 0 to 5 gives positions 1 to 3, taken from l[0] to l[2].
        for (int i = std::max(1, from); i <= to && static_cast<std::size_t>(i) <= l.size(); ++i)
            out.emplace_back(l[static_cast<std::size_t>(i - 1)]);
        return out;
    };
    o.get_data_count = [] { return static_cast<int>(GuildOptData::getGuildList().size()); };
    o.onTap = [this](ListItem& item, int index, float, float) {
        if (instance() != this) return;
        const GuildRecordPtr r = GuildOptData::getGuildByIndex(index);
        // A tap on an ordinary guild does nothing here, as its button handles its own clicks. Only
        // the bottom row reacts to a tap anywhere on it.
        if (!r || !r->isBottom) return;
        pressMoreRow(*item.view());
    };
    m_list = List::create(o);
}

// Shows the list tab and resets it: a search card left over from showSearchCard() is hidden and
// the list returns. The button of the current tab is disabled, so it cannot be pressed again.
void GuildJoinPanel::onTabBtnList() {
    engine::Node* listWin = getChild("listWindow");
    engine::Node* createWin = getChild("createWindow");
    for (int t = 1; t <= 2; ++t) {
        engine::Node* g = getChild("btn_" + std::to_string(t));
        if (auto* b = g ? toolkit::findWidget<engine::Button>(g, "btn") : nullptr) b->setEnabled(t != 1);
    }
    if (listWin) listWin->setVisible(true);
    show(listWin, "result", false);
    show(listWin, "listScroll", true);
    if (createWin) createWin->setVisible(false);
}

void GuildJoinPanel::onTabCreate() {
    for (int t = 1; t <= 2; ++t) {
        engine::Node* g = getChild("btn_" + std::to_string(t));
        if (auto* b = g ? toolkit::findWidget<engine::Button>(g, "btn") : nullptr) b->setEnabled(t != 2);
    }
    if (engine::Node* w = getChild("listWindow")) w->setVisible(false);
    if (engine::Node* w = getChild("createWindow")) w->setVisible(true);
}

// Takes one off the wait per call, so the countdown is right as long as the tick comes once a
// second. With 1 left it draws 0, and the call after that hides the labels.
void GuildJoinPanel::update() {
    if (!instance()) return;
    engine::Node* listWin = instance()->getChild("listWindow");
    if (instance()->m_secondsLeft > 0) {
        --instance()->m_secondsLeft;
        setText(listWin, "time", GlobalSystem::formatDate(instance()->m_secondsLeft));
        return;
    }
    show(listWin, "timeLabel", false);
    show(listWin, "time", false);
}

// The apply button appears in the rows and on the search card, so both are redrawn from the model.
void GuildJoinPanel::addGuildData() {
    if (!instance()) return;
    if (instance()->m_list) instance()->m_list->updateCurrentItems();
    instance()->redrawCard();
}

void GuildJoinPanel::addGuildList() {
    if (instance() && instance()->m_list) instance()->m_list->updateCurrentItems();
}

void GuildJoinPanel::redrawCard() {
    engine::Node* card = getChild("result");
    const GuildRecordPtr r = GuildOptData::getSearchData();
    // A card that is hidden, itself or through its window, is left alone; showSearchCard() draws
    // it afresh when it is next shown.
    if (card && r && card->isVisibleInTree()) drawGuild(card, *r, true);
}

void GuildJoinPanel::showSearchResult() {
    if (instance()) showSearchCard(instance()->getChild("listWindow"), drawGuild);
}

// Puts the found guild in the list's place. The drawing function is a parameter, so the caller
// decides how the card is filled; this screen passes its own drawGuild().
void GuildJoinPanel::showSearchCard(engine::Node* listWin, void (*draw)(engine::Node*, const GuildRecord&, bool)) {
    show(listWin, "listScroll", false);
    engine::Node* card = listWin ? toolkit::findWidget(listWin, "result") : nullptr;
    const GuildRecordPtr r = GuildOptData::getSearchData();
    if (!card || !r) return;
    card->setVisible(true);
    draw(card, *r, true);
}

// Takes any panel that has a "descLabel" and does nothing for one without it.
void GuildJoinPanel::wireRulesLine(const BasePanel& panel) {
    auto* desc = panel.need<engine::Label>("descLabel");
    if (!desc) return;
    desc->setString(lang("panel_guildDesc_enter"));
    // The layout's label is the link: it keeps its place, and the screens still find it by name.
    // Its box runs 260 points to the left of the word it draws at its right end.
    toolkit::linkLabel(desc, panel.guard([] { ChristmasTreeDesPanel::open(kRulesKind); }));
}

// Turns a row into the "more guilds" line: the name label carries the text and the other guild
// fields are hidden. drawGuild() reverses this when the row shows a guild again.
void GuildJoinPanel::drawMoreRow(engine::Node* root) {
    setText(root, "name", lang("panel_guild_moreGuild"));
    for (const char* n : {"declaration", "icon", "level", "levelV", "member", "memberV", "index", "bg2", "cancelBt"})
        show(root, n, false);
    if (auto* bg = toolkit::findWidget<engine::Sprite>(root, "bg1"))
        bg->setSpriteFrame(engine::SpriteFrameCache::instance().getOrPlaceholder("guild_bottom.png", {kCellW, kCellH}));
}

void GuildJoinPanel::pressMoreRow(engine::Node& view) {
    // The row shrinks and grows back, 0.1 seconds each, and the next page is requested after that.
    view.runAction(engine::Sequence::create(engine::ScaleTo::create(0.1, 0.95f, 0.9f), engine::ScaleTo::create(0.1, 1.0f),
                                            engine::CallFunc::create([] {
                                                // The page is raised first and then read back for
                                                // the request, so a press on page 1 asks for page 2.
                                                GuildOptData::setGuildListPage(GuildOptData::getGuildListPage() + 1);
                                                SocketSender::getGuildList(GuildOptData::getGuildListPage());
                                            })));
}

// Receives the choice from the picker's pick mode. The picture and m_badge change together, so the
// badge sent by createGuild() is the one the player sees.
void GuildJoinPanel::changeIconByIndex(int badge) {
    if (!instance()) return;
    engine::Node* createWin = instance()->getChild("createWindow");
    showBadge(createWin ? toolkit::findWidget(createWin, "createNodeIcon") : nullptr, badge);
    instance()->m_badge = badge;
}

void GuildJoinPanel::searchGuild() { SocketSender::searchGuild(m_idBox ? m_idBox->text() : std::string()); }

// Sends the request only for a name judged usable when its editing last ended. A forbidden name
// gets its own toast; a malformed or not yet edited one shares the other.
void GuildJoinPanel::createGuild() {
    if (m_nameVerdict == 2) {
        SocketSender::setCreateGuild(m_nameBox ? m_nameBox->text() : std::string(), m_badge);
        return;
    }
    GlobalSystem::toastKey(m_nameVerdict == 1 ? "panel_guild_createFail3" : "panel_guild_createFail4");
}

// Opens the picker in pick mode. The choice returns through changeIconByIndex(), and the server
// learns of it when the guild is created.
void GuildJoinPanel::changeIcon() { GuildIconPanel::open(false); }
