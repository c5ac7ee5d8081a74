/*
 * Draws the mail model as one scrolling list under two tabs. Choosing a tab copies the model's
 * records, newest first, into that tab's own vector, and the list's callbacks then read whichever
 * vector rows() returns for the current tab. Rows are EmailItem objects that the list fills
 * through setData, each turning a record's content and parameters into coloured text and wiring
 * its buttons. A claim takes a lock that greys the claim buttons, and releasing it redraws the
 * attachment tab. Refresh events rebuild the current tab in place.
 */
#include "social/EmailPanel.h"

#include "battle/BattleSystem.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/FileManager.h"
#include "frame/LayoutLoader.h"
#include "frame/Convert.h"
#include "frame/TimeText.h"
#include "frame/Toasts.h"
#include "parts/PartTables.h"
#include "player/ItemDataLib.h"
#include "player/PlayerOptData.h"
#include "social/FriendSendMessage.h"
#include "social/MailRequests.h"
#include "toolkit/List.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/QualitySystem.h"
#include "toolkit/TextBox.h"

#include <algorithm>
#include <cmath>
#include <ctime>

using Config_LocaleText::lang;

namespace {

constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kGrey{222, 222, 222};
constexpr engine::Color3B kGreen{0, 255, 0};
constexpr float kCellW = 820, kCellH = 110, kGap = 5;
constexpr float kBodyFont = 18;
constexpr float kBodyHeight = 50;

// Shared by all openings of the screen, so that reopening it does not add a second refresh
// listener. The listener can outlive the panel because refresh() returns when no instance is open.
bool listenerAdded = false;

// A timestamp in the device's local calendar.
std::string localTime(long long t, const char* format) {
    // The offset is added first and the sum is then split as if it were UTC, so the fields come
    // out in device time without a second zone conversion.
    const std::time_t shifted = static_cast<std::time_t>(t + GlobalSystem::deviceOffset(t));
    std::tm tm{};
    gmtime_r(&shifted, &tm);
    char buf[64];
    return std::strftime(buf, sizeof buf, format, &tm) ? buf : "";
}

// Text that is no number, or an id without an item row, is shown as it came.
std::string itemName(const std::string& id) {
    const auto n = Convert::asInt(id);
    const ItemRow* row = n ? ItemDataLib::getItemById(*n) : nullptr;
    return row ? row->name : id;
}

struct Piece {
    std::string text;
    engine::Color3B color = kWhite;
};

// What parameter n shows as, by the row's tab and template.
Piece paramPiece(const MailRecord& r, int n, bool sysTab, engine::Color3B color) {
    // n counts from 1, and the caller must have checked that it lies within pkgParam.
    const std::string& v = r.pkgParam[static_cast<size_t>(n - 1)];
    const int id = r.mailid;
    if (sysTab) {
        // The first parameter of these templates is a timestamp. If it does not parse, the raw
        // text is shown.
        if ((id == 22 || id == 16) && n == 1) {
            const auto t = Convert::asWhole(v);
            return {t ? localTime(*t, "%m/%d %H:%M") : v, color};
        }
        // Here parameter 2 is the id of a part piece: the name comes from the piece, but the
        // colour comes from the quality of the part it belongs to. The template's colour stays
        // when the part or its quality colour is not found.
        if (id == 25 && n == 2) {
            const auto pid = Convert::asInt(v);
            const PartspiecesRow* piece = pid ? PartspiecesDataLib::getDataByid(*pid) : nullptr;
            if (!piece) return {v, color};
            const PartRow* part = PartDataLib::getPartById(piece->part_id);
            return {piece->name, part ? QualitySystem::getColorByQuality(part->quality).value_or(color) : color};
        }
        if (id >= 26 && id <= 32 && n == 2) return {itemName(v), color};
        // Every parameter of these two templates is green, whatever colour the template gives.
        if (id == 57 || id == 58) return {v, kGreen};
        return {v, color};
    }
    // The attachment tab names items for more templates than the system tab does, so the same
    // template id can read differently under the two tabs.
    const bool namesItem2 = (id >= 26 && id <= 37) || (id >= 39 && id <= 42) || (id >= 45 && id <= 48) ||
                            (id >= 51 && id <= 55);
    if ((namesItem2 && n == 2) || (id == 43 && n == 1)) return {itemName(v), color};
    return {v, color};
}

// The body of a mail as coloured pieces.
std::vector<Piece> bodyPieces(const MailRecord& r, bool sysTab) {
    std::vector<Piece> out;
    // A segment that is a whole number stands for the parameter of that number; other segments are
    // literal text. With content {"Got ", "2"} and pkgParam {"5", "1001"}, the second segment
    // becomes parameter 2, "1001", which paramPiece may turn into a name. With only one parameter
    // the "2" is out of range and is printed as it stands.
    for (const std::string& seg : r.content) {
        const auto n = Convert::asWhole(seg);
        engine::Color3B color = kWhite;
        // The colour table and the parameter list are checked separately because their lengths can
        // differ; a parameter without a usable colour is white.
        if (n && *n >= 1 && static_cast<size_t>(*n) <= r.color.size())
            color = GlobalSystem::hexColour(r.color[static_cast<size_t>(*n - 1)]).value_or(kWhite);
        if (n && *n >= 1 && static_cast<size_t>(*n) <= r.pkgParam.size()) out.push_back(paramPiece(r, *n, sysTab, color));
        else out.push_back({seg, color});
    }
    return out;
}

void setText(engine::Node* root, std::string_view name, const std::string& text) {
    if (auto* l = toolkit::findWidget<engine::Label>(root, name)) l->setString(text);
}
void show(engine::Node* root, std::string_view name, bool on) {
    if (engine::Node* n = toolkit::findWidget(root, name)) n->setVisible(on);
}

// The claim button of an attachment row.
engine::Button* claimButton(engine::Node* row) {
    // The group and the button inside it share one name, so the search is done twice, the second
    // time from the group.
    engine::Node* g = row ? toolkit::findWidget(row, "btn_red") : nullptr;
    return g ? toolkit::findWidget<engine::Button>(g, "btn_red") : nullptr;
}

void fillBody(engine::Node* root, const std::vector<Piece>& pieces, float width) {
    engine::Node* holder = toolkit::findWidget(root, "comment");
    if (!holder) return;
    // A row can be filled more than once, so the previous text has to go before the new label is
    // added.
    holder->removeAllChildren();
    auto label = ColorLabel::create(width, kBodyHeight, kBodyFont);
    for (const Piece& p : pieces) label->addString(p.text, std::string(Config::RES_FONT_UI_PATH), p.color);
    label->layer()->setName("body");
    // A body longer than its box is cut there, not drawn over the mails below it.
    TextBox::addClipped(holder, *label, {0, 0}, width, kBodyHeight);
}

// One mail row of either tab.
class EmailItem : public ListItem {
public:
    explicit EmailItem(bool sysTab) : m_sys(sysTab) {
        // The two tabs use different layouts, so a row belongs for life to the tab it was created
        // for.
        m_root = LayoutLoader::load(std::string(Config::LAYOUT_PATH) +
                                    (sysTab ? EmailPanel::ITEM_LAYOUT : EmailPanel::PROP_ITEM_LAYOUT));
        m_root->setContentSize({kCellW, kCellH});
        toolkit::setCaption(m_root->getChild("btn_red"), lang(sysTab ? "panel_mail_btn_red" : "panel_mail_txt_porp"));
        toolkit::setCaption(m_root->getChild("btn_reply"), lang("ui_main_mail_reply"));
    }
    engine::Node::Ptr view() override { return m_root; }
    int getIndex() const override { return m_index; }

    void setData(const std::any& record, int index) override {
        m_index = index;
        // The pointer form of any_cast gives null for another type instead of throwing; the row
        // then keeps its old contents under the new index.
        const auto* r = std::any_cast<MailRecord>(&record);
        if (!r) return;
        setText(m_root.get(), "txt_title", r->title);
        TextBox::keep(toolkit::findWidget<engine::Label>(m_root.get(), "txt_title"));
        if (m_sys) fillSys(*r);
        else fillProp(*r);
    }

private:
    void fillSys(const MailRecord& r) {
        setText(m_root.get(), "comment_1", EmailPanel::getDays(r.time));
        const bool replay = EmailPanel::isReport(r.mailid) && r.isreplay;
        show(m_root.get(), "btn_red", replay);
        if (replay) {
            // battleIdParam counts from 1 and is not 0 here, since replay requires a report
            // template, so at - 1 cannot wrap. For template 13 it gives 2, which reads
            // pkgParam[1]; a shorter list gives an empty id.
            const size_t at = static_cast<size_t>(EmailPanel::battleIdParam(r.mailid));
            const std::string battle = at <= r.pkgParam.size() ? r.pkgParam[at - 1] : std::string();
            // The handler owns a copy of the id, because the record passed to setData need not
            // live until the tap.
            wire("btn_red", "btn_red", [battle] {
                LoadingFrame_SetCallback_falg(3);
                LoadingFrame_NoImg_Show();
                SocketSender::DceBattleReview(battle);
            });
        }
        show(m_root.get(), "btn_reply", r.isLetter());
        if (r.isLetter()) {
            fillBody(m_root.get(), {{r.letter, kWhite}}, 600);
            wire("btn_reply", "btn_blue", [uid = r.uid, name = r.uname] { FriendSendMessage::openMessage(uid, name); });
        } else {
            fillBody(m_root.get(), bodyPieces(r, true), r.mailid == 57 || r.mailid == 58 ? 680 : 600);
        }
    }

    void fillProp(const MailRecord& r) {
        setText(m_root.get(), "comment_2", EmailPanel::getDays(r.time));
        fillBody(m_root.get(), bodyPieces(r, false), 450);
        engine::Node* stamp = m_root->getChild("hav_flag");
        // An empty item list is what marks a mail as claimed.
        const bool claimed = r.proplist.empty();
        show(m_root.get(), "hav_flag", claimed);
        show(m_root.get(), "btn_red", !claimed);
        show(m_root.get(), "img", !claimed);
        if (claimed) {
            if (stamp) setText(stamp, "comment", lang("panel_mail_txt_porped"));
            // The move is relative to the current position, so without this flag each refill of a
            // claimed row would push the stamp another 12 units.
            if (stamp && !m_stampTilted) {
                m_stampTilted = true;
                stamp->setRotation(-15);
                stamp->setPosition({stamp->position().x, stamp->position().y - 12});
            }
            return;
        }
        wire("btn_red", "btn_red", [id = r.id] { EmailPanel::claim(id); });
        // Set in both directions: a row filled during a pending claim must start out grey, and a
        // row filled again after the reply must come back to life.
        if (auto* claim = claimButton(m_root.get()))
            claim->setEnabled(!(EmailPanel::instance() && EmailPanel::instance()->claiming()));
        engine::Node* img = m_root->getChild("img");
        engine::Node* icon = img ? toolkit::findWidget(img, "item_img") : nullptr;
        // Cleared before the item lookup can return early, so that a refilled row does not keep
        // the icon of the mail it showed before.
        if (icon) icon->removeAllChildren();
        // Only the first attached item is drawn, and the early return above guarantees that there
        // is one. Its count appears only from 2 upwards.
        const MailProp& first = r.proplist.front();
        const ItemRow* item = ItemDataLib::getItemById(first.id);
        show(img, "item_name", item != nullptr);
        show(img, "item_count", item && first.count > 1);
        if (!item) return;
        if (auto* name = img ? toolkit::findWidget<engine::Label>(img, "item_name") : nullptr) {
            name->setString(item->name);
            name->setColor(QualitySystem::getColorByQuality(item->quality).value_or(kWhite));
        }
        if (engine::Node* count = img ? toolkit::findWidget(img, "item_count") : nullptr)
            setText(count, "txt_num", std::to_string(first.count));
        if (icon) {
            if (auto back = QualitySystem::getItemSmallBack(item->quality)) icon->addChild(back);
            auto pic = FileManager::loadImg(std::string(Config::RES_ICON_PATH) + item->icon);
            if (pic.sprite) icon->addChild(pic.sprite);
        }
    }

    // Does nothing when the layout lacks the group or the button. Handlers passed in should
    // capture values, not references into the record.
    void wire(std::string_view group, std::string_view button, std::function<void()> fn) {
        engine::Node* g = m_root->getChild(group);
        if (auto* b = g ? toolkit::findWidget<engine::Button>(g, button) : nullptr)
            b->onClicked([fn = std::move(fn)](engine::Button&) { fn(); });
    }

    bool m_sys;
    std::shared_ptr<LayoutLoader::Group> m_root;
    int m_index = 0;
    bool m_stampTilted = false;
};

// Sorts a copy and leaves the model's order alone; mails with equal times keep their order in the
// model.
std::vector<MailRecord> newestFirst(const std::vector<MailRecord>& list) {
    std::vector<MailRecord> out = list;
    std::stable_sort(out.begin(), out.end(), [](const MailRecord& a, const MailRecord& b) { return a.time > b.time; });
    return out;
}

}  // namespace

void EmailPanel::load() {
    SinglePanel::load();
    BattleSystem::registerStartScreen(BattleSystem::StartScreen::EmailPanel, close);
    listenerAdded = false;
}

bool EmailPanel::isReport(int mailid) { return mailid == 13 || mailid == 14 || mailid == 15 || mailid == 25; }
// The result counts from 1, like the parameter numbers in a template, so subtract 1 before
// indexing pkgParam.
int EmailPanel::battleIdParam(int mailid) {
    if (mailid == 13 || mailid == 14) return 2;
    if (mailid == 15 || mailid == 25) return 3;
    return 0;
}

std::string EmailPanel::getDays(long long t) {
    const long long now = PlayerOptData::getOldServerTime();
    // A mail stamped at or after the current server time shows as one minute old, which keeps the
    // arithmetic below free of negative ages.
    if (t >= now) return lang("panel_mail_txt_min", 1);
    const long long z = 3600LL * PlayerOptData::getTimeZone();
    // Counts calendar days in the player's time zone, not spans of 24 hours. In zone 0, with t =
    // 86340 and now = 90000, the mail is only 3660 seconds old, but d = 1 - 0 = 1 and it shows as
    // one day.
    const long long d = (now + z) / 86400 - (t + z) / 86400;
    if (d != 0) return std::to_string(d) + lang("panel_mail_txt_days");
    const long long e = now - t;
    const long long h = e / 3600;
    // Part minutes round up: an age of 61 seconds gives (61 + 59) / 60 = 2, and 60 seconds gives
    // 1.
    const long long m = ((e % 3600) + 59) / 60;
    if (h == 0) return lang("panel_mail_txt_min", m);
    return lang("panel_mail_txt_hour_min", h, m);
}

EmailPanel::EmailPanel()
    : SinglePanel(LAYOUT, 0,
                  {"panel_paper/panel_paper", "bag_item/bag_item", "panel_dock/panel_dock", "email_item/email_item",
                   "panel_limit_war/panel_limit_war", "shop_goods/shop_goods", "paper_ship_item/paper_ship_item"}) {
    toolkit::setCaption(need("btn_all"), lang("panel_mail_btn_sys"));
    toolkit::setCaption(need("btn_box"), lang("panel_mail_btn_prop"));
    engine::Node* all = getChild("btn_all");
    engine::Node* box = getChild("btn_box");
    onClicked(all ? toolkit::findWidget<engine::Button>(all, "btn") : nullptr, [this] { selectTab(TAB_SYS); });
    onClicked(box ? toolkit::findWidget<engine::Button>(box, "btn") : nullptr, [this] { selectTab(TAB_PROP); });
    onClicked(need<engine::Button>("btn_close"), [this] { closePanel(); });
    // No list exists yet, so this first selection also creates it.
    selectTab(TAB_SYS);
    // Both badges start hidden; the attachment badge is first decided by refresh().
    show(all, "flag", false);
    show(box, "flag", false);
    if (!listenerAdded) {
        listenerAdded = true;
        EventManager::addEventListener(EventDefines::EVENT_REFRESH_ITEM, [] { EmailPanel::refresh(); });
    }
    // Taking the lock greys the buttons in place, while releasing it rebuilds the attachment tab
    // so that fillProp enables them again. Under the system tab no rebuild is needed, as switching
    // tabs fills the rows afresh.
    m_claiming.bind([this](bool unlocked) {
        if (!unlocked) lockClaimButtons();
        else if (m_tab == TAB_PROP) buildProp(true);
    });
    engine::Node* root = layout();
    root->runAction(engine::Sequence::create(engine::DelayTime::create(0.5), engine::CallFunc::create([] {
        EventManager::dispatchGameEvent(EventDefines::SCENE_SWITCH);
    })));
}

void EmailPanel::closing() {
    // The list goes first, since its callbacks read the vectors cleared after it.
    dropList(m_list, getChild("huadong"));
    m_sys.clear();
    m_prop.clear();
}

void EmailPanel::selectTab(Tab tab) {
    // Must be set before the rest, because the tab looks, rows() and showRows() all read m_tab.
    m_tab = tab;
    showTabLooks();
    if (tab == TAB_SYS) buildSys();
    else buildProp(false);
}

void EmailPanel::showTabLooks() {
    const struct {
        const char* group;
        Tab tab;
    } tabs[] = {{"btn_all", TAB_SYS}, {"btn_box", TAB_PROP}};
    for (const auto& t : tabs) {
        engine::Node* g = getChild(t.group);
        if (!g) continue;
        const bool on = t.tab == m_tab;
        if (auto* b = toolkit::findWidget<engine::Button>(g, "btn"))
            b->setImages(on ? "#Note-to-press_03.png" : "#Note-the-normal_03.png", "#Note-to-press_03.png", "");
        if (auto* l = toolkit::findWidget<engine::Label>(g, "txt_name")) l->setColor(on ? kWhite : kGrey);
    }
}

void EmailPanel::buildSys() {
    // The flags are set on the model's records: the ten newest battle reports offer a replay.
    std::vector<MailRecord>& model = EmailOptData::GetsysData();
    // Positions are sorted instead of records, so the flags can be written to the model without
    // changing its order.
    std::vector<size_t> order(model.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return model[a].time > model[b].time; });
    int reports = 0;
    m_sys.clear();
    for (size_t i : order) {
        MailRecord& r = model[i];
        // Assigned for every report, so an older one loses its replay when newer ones arrive: of
        // twelve reports, the first ten in this order get true and the last two false.
        if (isReport(r.mailid)) r.isreplay = ++reports <= REPLAY_LIMIT;
        // Copied after the flag is set, since the rows are drawn from this copy.
        m_sys.push_back(r);
    }
    showRows(false);
}

void EmailPanel::buildProp(bool keepPosition) {
    m_prop = newestFirst(EmailOptData::GetporpData());
    showRows(keepPosition);
}

void EmailPanel::showRows(bool keepPosition) {
    const bool sys = m_tab == TAB_SYS;
    // The list asks for rows from 1 up to and including the last number. A request for 0 to 4 with
    // three mails returns rows 1 to 3. rows() is read at each call, so the callback follows later
    // rebuilds.
    auto data = [this](int from, int to) {
        const auto& rows = this->rows();
        std::vector<std::any> out;
        for (int i = std::max(1, from); i <= to && static_cast<size_t>(i) <= rows.size(); ++i)
            out.emplace_back(rows[static_cast<size_t>(i - 1)]);
        return out;
    };
    auto count = [this] { return static_cast<int>(this->rows().size()); };
    auto make = [sys] { return std::make_shared<EmailItem>(sys); };
    // An existing list is kept across tabs, but its factory must be replaced because the other tab
    // needs another row layout.
    if (m_list) {
        m_list->setItemCreateFunc(make);
        m_list->setGetDataFunc(data);
        m_list->setGetDataCountFunc(count);
        if (keepPosition) m_list->updateCurrentItems();
        else m_list->reset();
        return;
    }
    engine::Node* area = need("huadong");
    if (!area) return;
    List::Options o;
    o.container = area;
    o.direction = List::DIRECTION_V;
    o.inertial = true;
    o.gap = kGap;
    o.item_width = kCellW;
    o.item_height = kCellH;
    o.max_display = 4;
    o.donot_play = true;
    o.create_item_func = make;
    o.get_data = data;
    o.get_data_count = count;
    // A tap on the row itself does nothing; its buttons carry the actions.
    o.onTap = [](ListItem&, int, float, float) {};
    m_list = List::create(o);
}

void EmailPanel::refresh() {
    EmailPanel* p = instance();
    if (!p) return;
    if (p->m_tab == TAB_SYS) p->buildSys();
    else p->buildProp(true);
    // The badge follows the player data's own count, not the rows of m_prop.
    show(p->getChild("btn_box"), "flag", PlayerOptData::getUngetmail() > 0);
}

void EmailPanel::claim(const std::string& mailId) {
    EmailPanel* p = instance();
    if (!p || p->m_claiming.held()) return;
    // Taken before the request goes out, so a further tap stops at the held() check above.
    p->m_claiming.take();
    SocketSender::GetMailProp(mailId);
}

void EmailPanel::claimAnswered() {
    if (EmailPanel* p = instance()) p->m_claiming.release();
}

// The rows on screen keep their handlers (a tap's own handler may be running): only their claim
// buttons turn grey; rows drawn later read the lock themselves.
void EmailPanel::lockClaimButtons() {
    // The tab check matters: replay buttons on the system tab carry the same names and would be
    // greyed as well.
    if (m_tab != TAB_PROP || !m_list) return;
    for (const auto& d : m_list->getDisplayItems())
        if (d.item)
            if (engine::Button* b = claimButton(d.item->view().get())) b->setEnabled(false);
}

void EmailPanel::Wind_Words(int res) {
    // Codes 0 to 2 map to the text keys ending in 1 to 3; other codes show nothing.
    if (!instance() || res < 0 || res > 2) return;
    GlobalSystem::toastKey("panel_mail_txt_wind_" + std::to_string(res + 1));
}
