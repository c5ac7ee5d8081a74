/*
 * Shows the held pieces of one part type as a list, and the chosen part as an area of up to seven
 * slots. The choice lives in one static State that outlasts the panel, so static functions and
 * list callbacks reach it without an instance. Data flows one way: entries is copied from the
 * part-piece model, the list draws cells by their position in it, and showEntry draws the slots.
 * Later changes come in through RefreshLeft, which reads the model again and decides whether to
 * stay on the current part. Composing sends a request whose result enters at ComposeFinish.
 */
#include "arena/PlunderPanel.h"

#include "arena/ActiveGamePanel.h"
#include "arena/PlunderPopups.h"
#include "arena/PlunderSystem.h"
#include "battle/BattleSystem.h"
#include "campaign/CampaignRequests.h"
#include "engine/Action.h"
#include "engine/Animation.h"
#include "engine/Label.h"
#include "engine/Touch.h"
#include "engine/Widgets.h"
#include "frame/AudioManager.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/FileManager.h"
#include "frame/MainSystem.h"
#include "frame/SpriteHelpers.h"
#include "frame/Toasts.h"
#include "tutorial/TutorialManager.h"
#include "parts/PartTables.h"
#include "parts/PartsDetailPanel.h"
#include "platform/Log.h"
#include "player/PlayerOptData.h"
#include "shop/ShopPanel.h"
#include "shop/ShopSystem.h"
#include "ships/ShipViews.h"
#include "toolkit/List.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/QualitySystem.h"
#include "toolkit/SceneSystem.h"
#include "toolkit/TouchRules.h"

#include <any>
#include <array>
#include <string>

using Config_LocaleText::lang;
using GlobalSystem::toastKey;
using namespace ShipViews;

namespace {

constexpr float kIconWidth = 82;
constexpr engine::Size kBackSize{90, 90};
constexpr engine::Size kTabSize{104, 44};

// The tabs in "ckbox": widget, part type, caption.
struct Tab {
    const char* widget;
    int type;
    const char* caption;
};
// The caption numbers do not follow the types: type 2 uses caption 3 and type 3 uses caption 2.
constexpr std::array<Tab, 4> kTabs{{{"wuqi", 1, "panel_plunder_txt_ckb_1"},
                                    {"zhuangjia", 2, "panel_plunder_txt_ckb_3"},
                                    {"leida", 3, "panel_plunder_txt_ckb_2"},
                                    {"fadongji", 4, "panel_plunder_txt_ckb_4"}}};

// The slots of pieces 1, 2, ... of a part with 3 to 6 pieces.
const std::vector<int>& slotsFor(int pieces) {
    // The element at index k is the slot of piece k + 1, so in k4 piece 1 sits in slot 4 and piece
    // 2 in slot 6. The vectors are static because the function returns references to them.
    static const std::vector<int> k3{7, 5, 2}, k4{4, 6, 3, 1}, k5{7, 4, 6, 3, 1}, k6{4, 5, 6, 3, 2, 1}, none;
    switch (pieces) {
        case 3: return k3;
        case 4: return k4;
        case 5: return k5;
        case 6: return k6;
        default: return none;
    }
}

// How the lightning of slots 1 to 7 is turned and moved.
constexpr float kBoltAngle[PlunderPanel::SLOTS] = {225, 180, 135, -45, 0, 45, -90};
// Indexed by slot number minus one, like the angles: the bolt of slot 2 is turned by 180 and moved
// by (100, 0).
constexpr engine::Vec2 kBoltShift[PlunderPanel::SLOTS] = {{70, -60}, {100, 0}, {70, 80}, {-70, -60},
                                                          {-100, 0}, {-70, 80}, {0, -90}};

// selected is a position counted from 1, while framed and kept are part ids with 0 for none. A
// position goes stale when entries changes; a part id does not.
struct State {
    int type = 1;
    // A copy of the model's groups for the current type. Assigning it anew invalidates the
    // pointers that entryAt has handed out.
    std::vector<PartPieceGroup> entries;
    int selected = 0;
    int framed = 0;
    // The part that was sent to compose, that lacked a tapped piece, or that the tutorial opens
    // on. While the model still has it, RefreshLeft keeps the selection.
    int kept = 0;
};
State& st() {
    static State s;
    return s;
}


// The first held piece's prefix: its id without the two-digit piece number.
int prefixOf(const PartPieceGroup& g) { return g.pieces.empty() ? 0 : g.pieces.front().id() / 100; }
// The table gives the full number of pieces by prefix, so any held piece will do: id 12304 gives
// prefix 123.
int piecesOf(const PartPieceGroup& g) { return PartspiecesDataLib::getPiecesCount(prefixOf(g)); }
// A set is full when the group has as many entries as the table asks for and none of them has a
// count of zero. An empty group is refused first, because it has no piece to take a prefix from.
bool complete(const PartPieceGroup& g) {
    if (g.pieces.empty() || piecesOf(g) != static_cast<int>(g.pieces.size())) return false;
    for (const auto& p : g.pieces)
        if (p.count() == 0) return false;
    return true;
}

// Centred on the holder: a picture holder has a size, an empty node has none.
void putCentred(engine::Node* holder, const std::shared_ptr<engine::Node>& node) {
    node->setPosition(holder->contentSize().width / 2, holder->contentSize().height / 2);
    holder->addChild(node);
}

// An icon of the icon folder, 82 points wide, into the holder (emptied first).
void putIcon(engine::Node* holder, const std::string& icon) {
    if (!holder) return;
    holder->removeAllChildren();
    auto img = FileManager::loadImg(std::string(Config::RES_ICON_PATH) + icon);
    // The holder is already empty at this point, so a picture that fails to load leaves it blank
    // instead of showing the previous part.
    if (!img.sprite) return;
    sizePlaceholder(img.sprite.get(), {kIconWidth, kIconWidth});
    const float w = img.sprite->contentSize().width;
    if (w > 0) img.sprite->setScale(kIconWidth / w);
    putCentred(holder, img.sprite);
}
void putBack(engine::Node* holder, int quality) {
    if (!holder) return;
    holder->removeAllChildren();
    if (auto back = QualitySystem::getItemSmallBack(quality)) {
        sizePlaceholder(back.get(), kBackSize);
        putCentred(holder, back);
    }
}

// The record is only a position counted from 1, so a cell shows whatever entries holds at the
// moment of drawing. A position past the end of a list that has since shrunk is ignored.
void drawCell(LayoutLoader::Group& root, const std::any& record) {
    const auto* position = std::any_cast<int>(&record);
    const auto& entries = st().entries;
    if (!position || *position < 1 || *position > static_cast<int>(entries.size())) return;
    const PartPieceGroup& g = entries[static_cast<size_t>(*position - 1)];
    const PartspiecesRow* piece = g.pieces.empty() ? nullptr : PartspiecesDataLib::getDataByid(g.pieces.front().id());
    // The part is found through the first piece's row, or through the group's own id when that row
    // is missing.
    const PartRow* part = PartDataLib::getPartById(piece ? piece->part_id : g.part_id);
    putBack(at(&root, "part_bg"), part ? part->quality : 1);
    putIcon(at(&root, "part_img"), part ? part->icon : std::string());
    // Compares part ids rather than positions, so the frame stays with its part when the order
    // changes.
    show(at(&root, "frame"), g.part_id == st().framed);
}

}  // namespace

// Starts from a fresh State, gives BattleSystem the function that closes this screen, and puts the
// stamina line on MainSystem's tick.
void PlunderPanel::load() {
    SinglePanel::load();
    st() = State{};
    BattleSystem::registerStartScreen(BattleSystem::StartScreen::PlunderPanel, closePanelOnClick);
    MainSystem::setTickRow("PlunderPanel.update", update);
}

int PlunderPanel::type() const { return st().type; }
int PlunderPanel::selected() const { return st().selected; }
int PlunderPanel::framedPart() const { return st().framed; }
const std::vector<PartPieceGroup>& PlunderPanel::entries() const { return st().entries; }

// Sets up the fixed widgets, then chooses the part: first the first one of type 1, then, in its
// place, the part raided for after a battle or TUTORIAL_PART in a tutorial branch. branch_type
// makes sure that at most one of the two replacements runs.
PlunderPanel::PlunderPanel()
    : SinglePanel(LAYOUT, 0, {"alert_quality_resolve/alert_quality_resolve", "panel_get_good_from/panel_get_good_from"}) {
    State& s = st();
    if (engine::Node* root = layout())
        root->runAction(engine::Sequence::create(engine::DelayTime::create(0.5), engine::CallFunc::create(guard([] {
                                                     EventManager::dispatchGameEvent(EventDefines::SCENE_SWITCH);
                                                 }))));

    setText(at(at(need("top"), "main"), "txt_title"), lang("panel_plunder_txt_title"));
    onClicked(need<engine::Button>("close"), [] {
        AudioManager::playMusic(AudioManager::MUSIC_MAIN_UI);
        closePanelOnClick();
    });
    if (engine::Node* desc = need("desc")) {
        setText(desc, "txt_name", lang("panel_plunder_txt_desc"));
        setText(desc, "down_line", lang("panel_plunder_txt_desc_downline"));
        if (engine::Node* link = at(desc, "txt_name"))
            link->setTouchHandler([open = guard([] { PlunderDescPanel::open(); })](engine::Node&, const engine::Touch& t) {
                // Only the start of a touch opens the description, so moving or lifting the finger
                // does not open it again.
                if (t.phase == engine::TouchPhase::Began) open();
                return true;
            });
    }
    engine::Node* boxes = need("ckbox");
    for (const Tab& tab : kTabs) {
        engine::Node* group = at(boxes, tab.widget);
        setText(group, "txt_name", lang(tab.caption));
        if (auto* ckb = toolkit::findWidget<engine::CheckBox>(group, "ckb")) {
            const int type = tab.type;
            ckb->onChanged([choose = guard([type] {
                                // The order matters: the new type is stored first,
                                // CheckBox_Refresh then forgets the kept part, and RefreshLeft can
                                // move to the first part of the new type. With a part still kept,
                                // it would stay at the old position in the new list.
                                st().type = type;
                                CheckBox_Refresh(type);
                                RefreshLeft();
                            })](engine::CheckBox&, bool) { choose(); });
        }
    }
    if (engine::Node* go = need("middle_goto")) {
        setText(go, "txt_1", lang("panel_get_goods_panel_txt_comment_6"));
        setText(go, "txt_2", lang("panel_get_goods_panel_txt_comment_2"));
        setFrame(at(go, "bg_1"), "#Show_add_ship_title_6.png");
        setFrame(at(go, "bg_2"), "#Show_add_ship_title_5.png");
        for (const char* name : {"btn_1", "btn_2"}) toolkit::setCaption(at(go, name), lang("panel_plunder_btn_goto"));
        onClicked(toolkit::findWidget<engine::Button>(at(go, "btn_1"), "btn_red"), [] {
            closePanelOnClick();
            ActiveGamePanel::closePanelOnClick();
            LoadingFrame_SetCallback_falg(1);
            LoadingFrame_Show();
            SocketSender::enterMainWorld();
        });
        onClicked(toolkit::findWidget<engine::Button>(at(go, "btn_2"), "btn_red"), [] {
            closePanelOnClick();
            ActiveGamePanel::closePanelOnClick();
            SceneSystem::setAllTouchEnable(false);
            ShopPanel::setOpenShopPanelFlag(true);
            ShopSystem::openShop();
        });
    }
    toolkit::setCaption(need("btn_hecheng"), lang("panel_plunder_btn_hecheng_2"));
    m_huadong = need("huadong");
    sizeListRegion(m_huadong);
    update();

    // The first part of type 1.
    s.selected = 1;
    s.type = 1;
    s.entries = PartspiecesOptData::GetPartspiecesDataByType(1);
    s.framed = s.entries.empty() ? 0 : s.entries.front().part_id;
    // The list is made after entries is filled, because its callbacks read the count and the
    // records from State.
    makeList();
    CheckBox_Refresh(1);
    resetList();
    showEntry(entryAt(1));

    if (PlunderSystem::refresh() && TutorialManager::state().branch_type == 0) {
        // Back from a plunder battle: the tab and part raided for.
        const int remembered = PlunderSystem::getPlunderType();
        // A remembered type outside 1 to 4 has no tab and falls back to 1.
        s.type = remembered >= 1 && remembered <= 4 ? remembered : 1;
        s.framed = PlunderSystem::getFrame_id();
        s.entries = PartspiecesOptData::GetPartspiecesDataByType(s.type);
        // If the part is no longer in the list, this is one past the end, for example 7 with 6
        // entries. scrollTo then does nothing, and showEntry gets null and shows the shortcuts.
        s.selected = positionOf(s.framed);
        CheckBox_Refresh(s.type);
        resetList();
        scrollTo(s.selected);
        showEntry(entryAt(s.selected));
        // Cleared once it has been used: while the flag is set, RefreshLeft keeps the old
        // selection on every call, even after a change of tab.
        PlunderSystem::setRefresh(false);
    }
    if (TutorialManager::state().branch_type != 0) {
        PlunderSystem::setRefresh(false);
        // Set after the last CheckBox_Refresh, which would clear kept again. The type is still 1
        // here, so the position is looked up in that list. If the part is not held, RefreshLeft
        // falls back to the first one, if there is any.
        s.kept = s.framed = TUTORIAL_PART;
        s.selected = positionOf(TUTORIAL_PART);
        RefreshLeft();
    }
    TutorialManager::CleanPanel();
    TutorialManager::SetPause(false);
    TutorialManager::RunStep();
    SceneSystem::setAllTouchEnable(true);
}

// Turns a position counted from 1 into a pointer into entries, or null outside the range. The null
// may be passed straight on to showEntry.
const PartPieceGroup* PlunderPanel::entryAt(int position) const {
    const auto& e = st().entries;
    return position >= 1 && position <= static_cast<int>(e.size()) ? &e[static_cast<size_t>(position - 1)] : nullptr;
}

// The position of the part in the current list, one past the end when absent.
int PlunderPanel::positionOf(int partId) const {
    const auto& e = st().entries;
    for (size_t i = 0; i < e.size(); ++i)
        if (e[i].part_id == partId) return static_cast<int>(i) + 1;
    return static_cast<int>(e.size()) + 1;
}

void PlunderPanel::makeList() {
    // The list is built at most once. Its callbacks read State afresh, so a change of entries
    // needs only resetList and not a new list.
    if (m_list || !m_huadong) return;
    List::Options o = listOptions(m_huadong, {CELL_WIDTH, CELL_HEIGHT}, 4, 1, GAP);
    o.create_item_func = [] {
        return std::static_pointer_cast<ListItem>(std::make_shared<LayoutCell>(
            CELL, engine::Size{CELL_WIDTH, CELL_HEIGHT},
            [](LayoutLoader::Group& root, const std::any& rec, int) { drawCell(root, rec); }));
    };
    o.get_data_count = [] { return static_cast<int>(st().entries.size()); };
    o.get_data = [](int from, int to) {
        std::vector<std::any> out;
        // Clamped to the positions that exist: with 6 entries, a request for 5 to 8 returns 5 and
        // 6.
        for (int i = std::max(1, from); i <= to && i <= static_cast<int>(st().entries.size()); ++i) out.emplace_back(i);
        return out;
    };
    o.onTap = [](ListItem&, int index, float, float) {
        if (instance()) instance()->onCell(index);
    };
    m_list = List::create(o);
}

void PlunderPanel::resetList() {
    if (m_list) m_list->reset();
}

void PlunderPanel::scrollTo(int position) {
    if (m_list && position >= 1 && position <= static_cast<int>(st().entries.size())) m_list->rollListByindex(position);
}

void PlunderPanel::onCell(int index) {
    const PartPieceGroup* entry = entryAt(index);
    if (!entry) return;
    State& s = st();
    // framed has to change before the cells are redrawn, because drawCell compares against it.
    // kept is not set here, so a tap alone does not hold the choice through the next RefreshLeft.
    s.framed = entry->part_id;
    s.selected = index;
    if (m_list) m_list->updateCurrentItems();  // the frame moves to the tapped cell
    showEntry(entry);
}

void PlunderPanel::CheckBox_Refresh(int type) {
    // Comes before the instance check, so the kept part is forgotten even while the screen is
    // closed.
    st().kept = 0;
    if (!instance()) return;
    engine::Node* boxes = instance()->getChild("ckbox");
    for (const Tab& tab : kTabs)
        if (auto* ckb = toolkit::findWidget<engine::CheckBox>(at(boxes, tab.widget), "ckb")) {
            ckb->setSelected(tab.type == type);
            sizePlaceholder(ckb, kTabSize);  // each state's frame brings its own size
        }
}

void PlunderPanel::RefreshLeft() {
    PlunderPanel* p = instance();
    if (!p) return;
    State& s = st();
    s.entries = PartspiecesOptData::GetPartspiecesDataByType(s.type);
    // kept only answers whether to stay; what is shown is the part at selected. Once the kept part
    // has dropped out of the model, the view moves to the first part of the type, or to the
    // shortcuts if the type is empty.
    const bool stay = PlunderSystem::refresh() || (s.kept != 0 && PartspiecesOptData::GetPartspiecesDataByPartId(s.kept));
    if (stay) {
        p->resetList();
        p->scrollTo(s.selected);
        p->showEntry(p->entryAt(s.selected));
    } else if (!s.entries.empty()) {
        s.framed = s.entries.front().part_id;
        s.selected = 1;
        p->resetList();
        p->showEntry(p->entryAt(1));
    } else {
        s.selected = 1;
        p->resetList();
        p->showEntry(nullptr);
    }
}

void PlunderPanel::OpenTenValueSet() {
    // The results panel calls RefreshLeft while it opens, and that may keep selected as it is, so
    // the position has to match the framed part beforehand.
    if (instance()) st().selected = instance()->positionOf(st().framed);
}

void PlunderPanel::showGoto() {
    for (int n = 1; n <= SLOTS; ++n) show(getChild("piece_" + std::to_string(n)), false);
    for (const char* name : {"part_img", "btn_hecheng", "part_name_bg", "txt_part_name"}) show(getChild(name), false);
    show(getChild("middle_goto"), true);
    // Stays seven long with zeroes, so slotPieces() can be indexed by slot whether or not a part
    // is shown.
    m_slotPieces.assign(SLOTS, 0);
}

void PlunderPanel::showEntry(const PartPieceGroup* entry) {
    // A missing group and a group without pieces both end in the shortcuts, so the code below can
    // rely on a first piece.
    if (!entry || entry->pieces.empty()) return showGoto();
    const int partId = entry->part_id;
    const PartRow* part = PartDataLib::getPartById(partId);
    const int count = piecesOf(*entry);
    const std::vector<int>& used = slotsFor(count);
    // A part with another number of pieces than 3 to 6 is logged and then shown with its name and
    // picture but without slots.
    if (used.empty()) platform::Log::writef("PlunderPanel: part {} has {} pieces", partId, count);

    engine::Node* area = need("piece_kongjian");
    m_slotPieces.assign(SLOTS, 0);
    // Every slot is hidden and loses its handler first, because the next part may use other slots:
    // going from 6 pieces to 3 leaves slots 1, 3, 4 and 6 unused.
    for (int n = 1; n <= SLOTS; ++n) {
        engine::Node* slot = at(area, "piece_" + std::to_string(n));
        show(slot, false);
        if (engine::Node* bg = at(slot, "bg")) bg->setTouchHandler(nullptr);
    }
    // One held piece gives the ids of the whole set, missing ones included, since piece numbers
    // here stay below 10. If the first held id is 12302, base is 12300. With four pieces, 12301
    // goes to slot 4, 12302 to 6, 12303 to 3 and 12304 to 1, so m_slotPieces becomes 12304, 0,
    // 12303, 12301, 0, 12302, 0.
    const int base = entry->pieces.front().id() / 10 * 10;
    for (size_t k = 0; k < used.size(); ++k) {
        const int n = used[k];
        engine::Node* slot = at(area, "piece_" + std::to_string(n));
        show(slot, true);
        m_slotPieces[static_cast<size_t>(n - 1)] = base + static_cast<int>(k) + 1;
        fillSlot(slot, base + static_cast<int>(k) + 1, partId);
    }

    if (auto* name = need<engine::Label>("txt_part_name")) {
        name->setString(part ? part->name : std::string());
        if (auto c = part ? QualitySystem::getColorByQuality(static_cast<double>(part->quality)) : std::nullopt)
            name->setColor(*c);
    }
    engine::Node* compose = need("btn_hecheng");
    toolkit::setCaption(compose, lang("panel_plunder_btn_hecheng_2"));
    // The handler gets its own copy, because entry points into entries, which RefreshLeft replaces
    // while the button lives on.
    const PartPieceGroup copy = *entry;
    onClicked(toolkit::findWidget<engine::Button>(compose, "btn_blue"), [this, copy] { onCompose(copy); });

    if (engine::Node* img = need("part_img")) {
        putIcon(img, part ? part->icon : std::string());
        toolkit::onTapped(img, guard([partId] { PartsDetailPanel::open(PartsOptData::preview(partId), nullptr, 2, 1, 1); }));
    }
    show(getChild("middle_goto"), false);
    for (const char* name : {"part_img", "btn_hecheng", "part_name_bg", "txt_part_name"}) show(getChild(name), true);
}

void PlunderPanel::fillSlot(engine::Node* slot, int pieceId, int partId) {
    const PartRow* part = PartDataLib::getPartById(partId);
    const PartspiecesRow* piece = PartspiecesDataLib::getDataByid(pieceId);
    putBack(at(slot, "part_piece_bg"), part ? part->quality : 1);
    putIcon(at(slot, "part_piece_img"), piece ? piece->icon : std::string());
    const auto held = PartspiecesOptData::getDataByPartIdAndPieceId(partId, pieceId);
    const int count = held ? held->count() : 0;
    // Keeps the number within 0 to 99: 120 shows as 99 and a negative count as 0. The tap handler
    // receives this clamped number too, as it stood when the slot was drawn.
    const int shown = count > 99 ? 99 : (count < 0 ? 0 : count);
    setText(slot, "txt_num", std::to_string(shown));
    show(at(slot, "black_mask"), shown == 0);
    toolkit::onTapped(at(slot, "bg"), guard([this, pieceId, partId, shown] { onSlot(pieceId, partId, shown); }));
}

// A held piece simply opens the message panel. For a missing one, the framed part and its tab are
// first stored in PlunderSystem, where the constructor finds them after a battle, and kept holds
// the part through refreshes while this screen stays open.
void PlunderPanel::onSlot(int pieceId, int partId, int shown) {
    if (shown != 0) return PlunderMessagePanel::open(pieceId, partId, shown);
    TutorialManager::RemovePanel();
    PlunderSystem::setFrame_id(st().framed);
    PlunderSystem::setPlunderType(st().type);
    st().kept = partId;
    PlunderMessagePanel::open(pieceId, partId, 0);
}

void PlunderPanel::onCompose(const PartPieceGroup& entry) {
    // The model may have changed since the area was drawn: read it again.
    const PartPieceGroup* now = PartspiecesOptData::GetPartspiecesDataByPartId(entry.part_id);
    // The group may have left the model altogether, so null is tested before the set is checked.
    // The tutorial moves on only after this test has passed.
    if (!now || !complete(*now)) return toastKey("panel_plunder_txt_wind_1");
    if (TutorialManager::isRun()) {
        TutorialManager::RemovePanel();
        TutorialManager::RunStep();
    }
    // Set before the request goes out, so that it is in place when the result leads to
    // RefreshLeft.
    st().kept = entry.part_id;
    PlunderSystem::ComposeParts(entry.part_id);
}

void PlunderPanel::ComposeFinish(int res) {
    // A reply after the screen closed (the busy overlay timed out and the player left) has nothing
    // to refresh.
    if (!instance()) return;
    // Success leaves the refresh to the end of the animation, while a failure refreshes at once.
    // Code 2 shows the same message as an incomplete set in onCompose; the remaining codes share
    // another.
    if (res == 0) return instance()->playCompose();
    toastKey(res == 2 ? "panel_plunder_txt_wind_1" : "panel_plunder_txt_wind_3");
    RefreshLeft();
}

void PlunderPanel::playCompose() {
    // Goes up with the touch lock and down with its release, so closing() can tell whether the
    // lock is still held.
    m_composing = true;
    SceneSystem::setAllTouchEnable(false);
    const std::string ui(Config::UI_PATH);
    engine::Node* area = getChild("piece_kongjian");
    for (int n = 1; n <= SLOTS; ++n) {
        engine::Node* slot = at(area, "piece_" + std::to_string(n));
        if (engine::Node* spark = at(slot, "effect")) {
            auto a = GlobalSystem::addAnimationByPics(ui + "panel_plunder/lightpoint.plist",
                                                      ui + "panel_plunder/lightpoint" + std::string(Config::RES_FORMAT), "",
                                                      "lightpoint_", 1, 4, 0.3);
            if (a.sprite) {
                spark->addChild(a.sprite);
                if (a.animation)
                    a.sprite->runAction(engine::Sequence::create(engine::Animate::create(a.animation),
                                                                 engine::RemoveSelf::create()));
            }
        }
        if (engine::Node* bolt = at(slot, "effect_2")) {
            auto a = GlobalSystem::addAnimationByPics(ui + "panel_plunder/shandian.plist",
                                                      ui + "panel_plunder/shandian" + std::string(Config::RES_FORMAT), "",
                                                      "shandian_", 1, 20, 1.0);
            if (a.sprite) {
                a.sprite->setRotation(kBoltAngle[n - 1]);
                a.sprite->setPosition(kBoltShift[n - 1]);
                bolt->addChild(a.sprite);
                if (a.animation)
                    a.sprite->runAction(engine::Sequence::create(engine::Animate::create(a.animation),
                                                                 engine::RemoveSelf::create()));
            }
        }
    }
    engine::Node* root = layout();
    if (!root) return;
    auto bone = guard([this, ui] {
        engine::Node* holder = getChild("middle_effect");
        if (!holder) return;
        const std::string base = ui + "panel_plunder/suipianhecheng";
        auto b = GlobalSystem::addAnimationByBone(base + std::string(Config::RES_FORMAT), base + ".plist", base + ".xml",
                                                  "suipianhecheng", true);
        if (!b) return;
        holder->addChild(b);
        b->play("normal");
        // The effect stays for 3 seconds, but the finishing step comes 1 second after it starts,
        // so it plays on over the refreshed area.
        b->runAction(engine::Sequence::create(engine::DelayTime::create(3), engine::RemoveSelf::create()));
    });
    auto done = guard([this] {
        GlobalSystem::toastKey("panel_plunder_txt_wind_2");
        // The area is redrawn before touches return, so the next tap meets the new counts.
        RefreshLeft();
        m_composing = false;
        SceneSystem::setAllTouchEnable(true);
    });
    // The bone effect starts 0.2 seconds in, after the sparks and bolts, and the finishing step
    // follows at 1.2 seconds.
    root->runAction(engine::Sequence::create(engine::DelayTime::create(0.2), engine::CallFunc::create(bone),
                                             engine::DelayTime::create(1.0), engine::CallFunc::create(done)));
}

// Static because the tick calls it whether or not the screen is open. The line reads current over
// maximum, such as 7/30.
void PlunderPanel::update() {
    if (instance())
        setText(instance()->getChild("txt_lueduo"),
                std::to_string(PlayerOptData::getElectric()) + "/" + std::to_string(PlayerOptData::getElectricMax()));
}

void PlunderPanel::closing() {
    dropList(m_list, m_huadong);
    // type, entries and kept keep their values after closing; the constructor sets all three
    // again, kept by way of CheckBox_Refresh.
    st().selected = 0;
    st().framed = 0;
    // Closed in the middle of the compose animation: its end, which releases touches, never comes.
    if (m_composing) SceneSystem::setAllTouchEnable(true);
    m_composing = false;
}
