/*
 * Runs the scrolling banner: broadcasts become entries, are queued by priority and are shown one
 * at a time on a strip of the current screen. addRadio filters a message, builds its entry, copies
 * it to chat and battle reports where due and calls showRadio, as does the tick row set in load.
 * Showing sets the run flag, which blocks further calls until the closing callback of the scroll
 * removes the entry, clears the flag and starts the next. With nothing queued, the home strip gets
 * a random tip.
 */
#include "social/RadioSystem.h"

#include "engine/ClippingNode.h"

#include "campbattle/CampBattleSystem.h"
#include "globalcampbattle/GlobalCampBattleSystem.h"
#include "globalcampbattle/GlobalCampBattleTables.h"
#include "globalcampbattle/GlobalCampBattleUI.h"
#include "campbattle/CampBattleTables.h"
#include "campbattle/CampBattleUI.h"
#include "captains/CaptainTables.h"
#include "captains/JianZhangSystem.h"
#include "medals/MedalTables.h"
#include "parts/PartTables.h"
#include "ships/ShipDataLib.h"
#include "shipgrowth/PaperDataLib.h"
#include "engine/Action.h"
#include "engine/ClippingNode.h"
#include "engine/Font.h"
#include "engine/Label.h"
#include "engine/Random.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Constants.h"
#include "frame/Convert.h"
#include "frame/MainSystem.h"
#include "harbour/BaseUI.h"
#include "player/ItemDataLib.h"
#include "player/PlayerOptData.h"
#include "platform/Log.h"
#include "social/BroadcastTables.h"
#include "social/ChatOptData.h"
#include "social/SocialSeams.h"
#include "toolkit/SceneSystem.h"
#include "welfare/ActivityPanel.h"
#include "welfare/ActivitySystem.h"

#include "social.pb.h"

#include <algorithm>
#include <set>

using Config_LocaleText::lang;

namespace RadioSystem {

namespace {

// Ids that belong to camp battles; the two sets below are subsets of this one. 17 is in neither of
// them, so a template with that id is dropped while a battle map is up.
const std::set<int> kCampRadio = {11, 12, 13, 14, 15, 17, 18, 19, 20};
const std::set<int> kNeedRadio = {13, 14, 15, 18, 19, 20};
// Camp ids copied to the battle's report list. 11 and 12 are not in kNeedRadio, so on a battle map
// they appear in the report only.
const std::set<int> kReportRadio = {11, 12, 13, 14, 15, 20};

constexpr const char* kItemQualityColors[] = {"ffffff", "00f82f", "00c6ff", "ff2cfd", "ffc12c"};

struct Queued {
    // Identifies an entry wherever sorting moves it. Numbering starts at 1, which leaves 0 free to
    // mean that nothing is shown.
    long serial = 0;
    BroadcastEntry entry;
};

struct State {
    std::vector<Queued> queue;
    bool run = false;
    long nextSerial = 1;
    long shown = 0;  // serial of the entry on a banner, 0 for none
};

State& st() {
    static State s;
    return s;
}

// Reads a parameter by its 1-based number. With three parameters, 1 to 3 are valid, while 0 or 4
// gives a shared empty string, so callers need no length check. A valid result refers into param
// and must not outlive it.
const std::string& p(const std::vector<std::string>& param, int n) {
    static const std::string none;
    return n >= 1 && static_cast<size_t>(n) <= param.size() ? param[static_cast<size_t>(n - 1)] : none;
}

int whole(const std::string& text) { return Convert::intOr(text, 0); }

std::string orEmpty(const std::optional<std::string>& s) { return s.value_or(std::string()); }

// This and the lookups below give empty text for an unknown id. The slot then exists but is blank,
// so the banner shows nothing there instead of the bare slot number.
std::string itemName(const std::string& id) {
    const ItemRow* row = ItemDataLib::getItemById(whole(id));
    return row ? row->name : std::string();
}
std::string paperName(const std::string& id) {
    const PaperRow* row = PaperDataLib::getDataByPaperId(whole(id));
    return row ? row->name : std::string();
}
std::string shipName(const std::string& id) {
    const ShipRow* row = ShipDataLib::getShipDataById(whole(id));
    return row ? row->name : std::string();
}
std::string partName(const std::string& id) {
    const PartRow* row = PartDataLib::getPartById(whole(id));
    return row ? row->name : std::string();
}
std::string captainName(const std::string& id) {
    const CaptainRow* row = CaptainDataLib::getDataBtId(whole(id));
    return row ? row->name : std::string();
}
// Both camp battles' reports name their ports from the camp battle's map.
std::string portName(const std::string& id) {
    const CampBattleMapRow* row = CampBattleMapDataLib::getDataById(whole(id));
    return row ? row->name : std::string();
}
std::string npcName(const std::string& id) {
    const CampBattleNPCRow* row = CampBattleNPCDataLib::getDataById(whole(id));
    return row ? row->name : std::string();
}
std::string rewardName(const std::string& type, const std::string& id, int count) {
    const auto d = ActivityPanel::getItemByData(whole(type), whole(id), count);
    return d ? d->name : std::string();
}
std::string campName(const std::string& camp) { return lang("panel_personinf_txt_camp_" + camp); }
// A player's name, or the NPC's when the flag parameter is "1".
std::string playerOrNpc(const std::string& who, const std::string& flag) { return flag == "1" ? npcName(who) : who; }

void setCampColor(std::map<int, std::string>& color, int slot, const std::string& camp) {
    // The value comes from the message and is used as an index, so it is checked against the
    // list's length first. A camp that fails also loses the template's colour for the slot, and
    // the text is drawn white.
    const auto n = Convert::asWhole(camp);
    if (n && *n >= 0 && *n < static_cast<long long>(std::size(COLOR_16_LIST)))
        color[slot] = COLOR_16_LIST[*n];
    else
        color.erase(slot);
}

void setItemColor(std::map<int, std::string>& color, int slot, const std::string& item) {
    const ItemRow* row = ItemDataLib::getItemById(whole(item));
    const auto c = row ? itemQualityColor(row->quality) : std::nullopt;
    if (c)
        color[slot] = *c;
    else
        color.erase(slot);
}

void sortQueue() {
    // Lower priority values come first, then lower ranks. A rank is the queue length at the time
    // of adding, so entries can share one: with ranks 0, 1, 2 and the first removed, the next
    // entry gets 2 again. The stable sort leaves such a pair in its present order.
    std::stable_sort(st().queue.begin(), st().queue.end(), [](const Queued& a, const Queued& b) {
        if (a.entry.priority != b.entry.priority) return a.entry.priority < b.entry.priority;
        return a.entry.rank < b.entry.rank;
    });
}

void enqueue(BroadcastEntry entry) {
    entry.rank = static_cast<int>(st().queue.size());
    st().queue.push_back({st().nextSerial++, std::move(entry)});
}

// The server's age in whole days by the display clock; an unknown opening counts as day 0.
long long serverDays() {
    const std::optional<long long> start = ActivitySystem::getServerStartTime();
    if (!start) return 0;
    const long long d = PlayerOptData::getServerTime() - *start;
    // Rounds down for negative ages too, where plain integer division would round towards zero:
    // one second before the opening, d = -1 gives -(86400 / 86400) = -1, not 0.
    return d >= 0 ? d / 86400 : -((-d + 86399) / 86400);
}

// An idle tip drawn among the rows that may show today; nothing when none may.
std::optional<BroadcastEntry> makeTip() {
    // Rows with a non-zero isSys are eligible only up to and including day SYSTEM_TIP_DAYS; the
    // others have no such limit.
    const bool sysAllowed = serverDays() <= SYSTEM_TIP_DAYS;
    std::vector<const SystemCastRow*> eligible;
    for (const auto& [id, row] : SystemCastDataLib::getDataContent())
        if (sysAllowed || row.isSys == 0) eligible.push_back(&row);
    if (eligible.empty()) return std::nullopt;
    const SystemCastRow& row = *eligible[static_cast<size_t>(engine::Random::range(0, static_cast<int>(eligible.size()) - 1))];
    BroadcastEntry e;
    e.serverType = 3;
    e.type = 2;
    for (size_t i = 0; i < row.color.size(); ++i) e.color[static_cast<int>(i) + 1] = row.color[i];
    e.priority = TIP_PRIORITY;
    e.pieces = SystemCastDataLib::getContent(row.id);
    e.pkgParam[1] = row.param;
    return e;
}

std::optional<BroadcastEntry> makeTemplate(const DseBroadcast& msg) {
    const BroadcastRow* row = BroadCastDataLib::getDataContentById(msg.id());
    if (!row) {
        platform::Log::writef("RadioSystem: no broadcast template {}", msg.id());
        return std::nullopt;
    }
    BroadcastEntry e;
    e.id = msg.id();
    e.serverType = 2;
    e.type = 2;
    for (size_t i = 0; i < row->color.size(); ++i) e.color[static_cast<int>(i) + 1] = row->color[i];
    e.priority = row->priority;
    e.pieces = BroadCastDataLib::getContent(msg.id());
    e.param.assign(msg.param().begin(), msg.param().end());
    // Needs param, id and the template colours filled in beforehand: it reads the first two and
    // may overwrite or remove colours in e.color.
    e.pkgParam = getParam(e.param, e.id, e.color);
    e.time = PlayerOptData::getOldServerTime();
    return e;
}

engine::Node* firstStrip() {
    // Order of preference: the home strip, then the camp battle's, then the global one's. The last
    // may be null, which showRadio checks.
    if (engine::Node* home = BaseUI::getHuadong()) return home;
    if (engine::Node* camp = CampBattleUI::getHuadong()) return camp;
    return GlobalCampBattleUI::getHuadong();
}

void start(const Queued& q, engine::Node* strip, int mode) {
    // Until the scroll's callback undoes these two, showRadio returns at once and deleteRadio
    // knows which entry to remove.
    st().run = true;
    st().shown = q.serial;
    const BroadcastEntry entry = q.entry;  // the queue may change while it is drawn
    showRadioToUI(entry, strip, mode);
}

}  // namespace

bool isCampRadio(int id) { return kCampRadio.count(id) > 0; }
bool isNeedRadio(int id) { return kNeedRadio.count(id) > 0; }
bool isReportRadio(int id) { return kReportRadio.count(id) > 0; }

std::optional<std::string> itemQualityColor(int quality) {
    // Qualities run from 1 to 5: 3 gives index 2, "00c6ff", while 0 and 6 give no colour.
    if (quality < 1 || quality > static_cast<int>(std::size(kItemQualityColors))) return std::nullopt;
    return kItemQualityColors[quality - 1];
}

engine::Color3B hexColor(const std::string& text) {
    return GlobalSystem::hexColour(text).value_or(engine::Color3B{255, 255, 255});
}

void load() {
    st() = State{};
    // The tick is how a tip appears, or a waiting entry starts once a strip exists, without a new
    // broadcast.
    MainSystem::setTickRow("RadioSystem.showRadio", [] { showRadio(); });
}

std::vector<BroadcastEntry> queue() {
    std::vector<BroadcastEntry> out;
    for (const Queued& q : st().queue) out.push_back(q.entry);
    return out;
}

void setRunFlag(bool run) { st().run = run; }
bool getRunFlag() { return st().run; }

// Dropping the run flag lets the next showRadio start at once. With shown at 0, a later
// deleteRadio removes nothing, as no entry has that serial.
void clearList() {
    st().run = false;
    st().queue.clear();
    st().shown = 0;
}

void deleteRadio() {
    const long shown = st().shown;
    // Matches by serial, not position: a more urgent broadcast may have been sorted to the front
    // while this one was scrolling.
    std::erase_if(st().queue, [shown](const Queued& q) { return q.serial == shown; });
    st().shown = 0;
}

// Returns the slot texts for one template id; changes to color are a second result. Slot numbers
// are those of the finished sentence and can differ from the parameter numbers. An id without a
// case keeps just slot 1, or no slot at all if it is a camp id.
std::map<int, std::string> getParam(const std::vector<std::string>& param, int id, std::map<int, std::string>& color) {
    std::map<int, std::string> s;
    const auto P = [&](int n) -> const std::string& { return p(param, n); };
    // Camp ids are left out because their parameter 1 can be a port or an NPC id; the camp cases
    // below fill slot 1 themselves.
    if (!isCampRadio(id) && !param.empty()) s[1] = P(1);
    switch (id) {
        case 1: {
            static const char* kinds[] = {"panel_shop_txt_spy_dj_name", "panel_shop_txt_spy_zj_name",
                                          "panel_shop_txt_spy_gj_name", "panel_shop_txt_spy_wp_name"};
            const int k = whole(P(2));
            s[2] = k >= 1 && k <= 4 ? lang(kinds[k - 1]) : std::string();
            s[3] = paperName(P(3));
            break;
        }
        case 2: s[2] = paperName(P(2)); break;
        case 3:
            s[2] = itemName(P(2));
            s[3] = partName(P(3));
            setItemColor(color, 2, P(2));
            break;
        case 4: s[2] = P(2); break;
        case 5:
            s[2] = shipName(P(2));
            s[3] = shipName(P(3));
            break;
        case 6:
            s[2] = partName(P(2)) + "+" + P(3);
            s[3] = partName(P(2)) + "+" + P(4);
            break;
        case 7:
            s[2] = P(2);
            s[3] = P(3);
            break;
        case 8:
            s[2] = itemName(P(2));
            s[3] = P(3);
            setItemColor(color, 2, P(2));
            break;
        // Here the id is in parameter 2 and the type in parameter 3; cases 16 and 39 have them the
        // other way round.
        case 10: s[2] = rewardName(P(3), P(2), 1); break;
        case 11:
            s[1] = portName(P(1));
            // The position of the NPC flag varies by message: parameter 6 here, 5 in case 12, 7 in
            // case 14, and 4 in cases 15 and 20.
            s[2] = playerOrNpc(P(2), P(6));
            s[3] = campName(P(3));
            s[4] = "-" + P(4);
            s[5] = "+" + P(5);
            setCampColor(color, 3, P(3));
            break;
        case 12:
            s[1] = playerOrNpc(P(1), P(5));
            s[2] = campName(P(2));
            s[3] = portName(P(3));
            s[4] = "-" + P(4);
            setCampColor(color, 2, P(2));
            break;
        case 13:
            s[1] = P(1);
            s[2] = campName(P(2));
            s[3] = portName(P(3));
            s[4] = P(4);
            setCampColor(color, 2, P(2));
            break;
        case 14:
            s[1] = playerOrNpc(P(1), P(7));
            s[2] = campName(P(2));
            s[3] = portName(P(3));
            s[4] = P(4);
            s[5] = campName(P(5));
            s[6] = P(6);
            setCampColor(color, 2, P(2));
            setCampColor(color, 5, P(5));
            break;
        case 15:
            s[1] = playerOrNpc(P(1), P(4));
            s[2] = campName(P(2));
            s[3] = portName(P(3));
            // Repeats the camp from parameter 2, because parameter 4 is the NPC flag and not a
            // camp.
            s[4] = campName(P(2));
            setCampColor(color, 2, P(2));
            setCampColor(color, 4, P(2));
            break;
        case 16:
            // For type "4" no name is looked up: the amount is followed by a fixed text, so "50"
            // becomes "50" plus that text. Other types go through rewardName with the amount as
            // count.
            s[2] = P(2) != "4" ? rewardName(P(2), P(3), whole(P(4))) : P(4) + lang("panel_reward_txt_comment_2");
            break;
        case 20:
            s[1] = playerOrNpc(P(1), P(4));
            s[2] = npcName(P(2));
            s[3] = P(3);
            break;
        case 21: case 23: case 24: case 29: case 34: case 40: s[2] = P(2); break;
        case 22: case 27: case 30: s[2] = paperName(P(2)); break;
        case 25: {
            const auto found = GlobalCampBattleLevelDataLib::getCurrentLevelByCenterId(whole(P(2)));
            const GlobalCampBattleLevelRow* bracket = found ? found->row : nullptr;
            s[2] = bracket ? GlobalCampBattleLevelDataLib::bracketText(*bracket) : std::string();
            s[3] = P(3);
            break;
        }
        // The id may be an item or a part; items are tried first, so an id present in both tables
        // shows the item.
        case 26: s[2] = ItemDataLib::getItemById(whole(P(2))) ? itemName(P(2)) : partName(P(2)); break;
        case 28: case 33: case 41: s[2] = partName(P(2)); break;
        case 31:
            s[2] = shipName(P(2));
            s[3] = shipName(P(3));
            break;
        case 32: {
            s[1] = std::to_string(Convert::wholeOr(P(2), 0));
            s[2] = P(1);
            // asWhole gives an optional, and an empty one does not equal 0, so unreadable text
            // takes the second branch.
            s[3] = Convert::asWhole(P(3)) == 0LL ? lang("panel_laohuji_comment_12") : lang("panel_laohuji_comment_11");
            s[4] = std::to_string(Convert::wholeOr(P(4), 0));
            const int drop = whole(P(5));
            s[5] = drop == Constants::DROP_TYPE_GOLD    ? lang("panel_laohuji_comment_13")
                   : drop == Constants::DROP_TYPE_CASH  ? lang("panel_laohuji_comment_14")
                   : drop == Constants::DROP_TYPE_SCIENCE ? lang("panel_laohuji_comment_15")
                                                          : lang("panel_laohuji_comment_16");
            break;
        }
        case 35: {
            const auto& kinds = MedalDecDataLib::getDataList();
            const auto kind = kinds.find(whole(P(2)));
            s[2] = kind != kinds.end() ? kind->second.name : std::string();
            break;
        }
        case 36: s[2] = lang("panel_laohuji_comment_17"); break;
        case 37: s[2] = itemName(P(2)); break;
        case 38: s[2] = rewardName(P(3), P(2), 1); break;
        case 39: s[2] = rewardName(P(2), P(3), 1); break;
        case 42: case 44: case 45: case 46: s[2] = captainName(P(2)); break;
        case 43:
            s[2] = captainName(P(2));
            s[3] = orEmpty(JianZhangSystem::getJunxian(whole(P(3))));
            break;
        default: break;
    }
    return s;
}

void addRadio(const DseBroadcast& msg) {
    const bool campUp = SocialSeams::campBattleUp();
    const bool globalUp = SocialSeams::globalCampBattleUp();
    const int id = msg.id();
    const bool camp = isCampRadio(id);
    // On a camp-battle map only that battle's broadcasts count.
    if ((campUp || globalUp) && !camp) return;

    if (msg.type() == 1) {
        BroadcastEntry e;
        e.serverType = 1;
        e.type = 1;
        e.plainColor = {255, 0, 0};
        e.priority = PLAIN_PRIORITY;
        e.text = msg.content();
        e.time = PlayerOptData::getOldServerTime();
        e.rank = static_cast<int>(st().queue.size());
        enqueue(e);
        ChatOptData::addWorldChat(e);
    } else if (msg.type() == 2) {
        std::optional<BroadcastEntry> made = makeTemplate(msg);
        if (!made) return;
        bool toChat = !camp || isNeedRadio(id);
        // For 15 the set's answer is replaced: only a message whose port parameter is 31 counts.
        if (id == 15) toChat = Convert::intOr(p(made->param, 3), 0) == 31;
        const bool toReport = camp && isReportRadio(id);
        made->rank = static_cast<int>(st().queue.size());
        // Off the battle maps each template that was built reaches the banner; on one, only those
        // with toChat do. Id 12 thus goes to the report list alone while a battle is up, and to
        // the banner alone otherwise.
        if (!(campUp || globalUp) || toChat) enqueue(*made);
        if (!camp) {
            ChatOptData::addWorldChat(*made);
        } else if (toChat) {
            if (globalUp)
                ChatOptData::addGlobalCampChat(*made);
            else if (campUp)
                ChatOptData::addCampChat(*made);
        }
        if (toReport) {
            if (globalUp) {
                GlobalCampBattleSystem::addReportList(*made);
            } else if (campUp) {
                CampBattleSystem::addReportList(*made);
            }
        }
    } else if (msg.type() == 3) {
        if (std::optional<BroadcastEntry> tip = makeTip()) enqueue(std::move(*tip));
    }
    sortQueue();
    showRadio();
}

void showRadio() {
    State& s = st();
    if (s.run) return;
    if (!SceneSystem::currentUI()) {
        clearList();
        return;
    }
    if (!s.queue.empty()) {
        engine::Node* strip = firstStrip();
        if (!strip) return;  // no strip on this screen: the next scene change empties the queue
        start(s.queue.front(), strip, strip == BaseUI::getHuadong() ? 1 : 2);
        return;
    }
    engine::Node* home = BaseUI::getHuadong();
    if (!home) return;
    std::optional<BroadcastEntry> tip = makeTip();
    if (!tip) return;  // no tip may show today: the banner stays empty
    // The queue was empty, so the tip becomes its front and needs no sorting.
    enqueue(std::move(*tip));
    start(s.queue.front(), home, 1);
}

void showRadioToUI(const BroadcastEntry& entry, engine::Node* strip, int /*mode*/) {
    if (!strip) return;
    const float w = strip->contentSize().width;
    const std::string font(Config::RES_FONT_UI_PATH);
    engine::Node::Ptr moving;
    engine::Vec2 to;
    if (entry.type == 2) {
        std::vector<std::pair<std::string, engine::Color3B>> runs;
        float textWidth = 0;
        for (const std::string& piece : entry.pieces) {
            // A piece that reads as a whole number names a slot; other pieces are literal text in
            // white. With pieces "Got " and "2", and slot 2 holding "Oak", the line reads "Got
            // Oak". A number without such a slot is printed as it stands.
            const auto slot = Convert::asInt(piece);
            const auto text = slot ? entry.pkgParam.find(*slot) : entry.pkgParam.end();
            const auto color = slot ? entry.color.find(*slot) : entry.color.end();
            runs.emplace_back(text != entry.pkgParam.end() ? text->second : piece,
                              color != entry.color.end() ? hexColor(color->second) : engine::Color3B{255, 255, 255});
            textWidth += engine::Font::measure(font, FONT_SIZE, runs.back().first).width;
        }
        // One line, however long: a wrapped line would run below the strip, out of sight.
        auto block = ColorLabel::create(std::max(w + 100, textWidth + 1), 20, FONT_SIZE);
        for (const auto& [text, color] : runs) block->addString(text, font, color, false, 5, true);
        // The block stands by its top-left corner: its first line is centred at LINE_Y.
        const float top = LINE_Y + FONT_SIZE / 2 + 5;
        moving = block->layer();
        moving->setPosition(w / 2, top);
        // Ends a full strip width beyond the point where the block has left on the left. The
        // duration is fixed, so longer text scrolls faster: on a strip 600 wide, a block of 700
        // covers 300 + 600 + 700 = 1600 and one of 1500 covers 2400.
        to = {-w - block->width(), top};
    } else {
        // One line too: its box is never narrower than its text.
        const float textWidth = engine::Font::measure(font, FONT_SIZE, entry.text).width;
        auto label = engine::Label::create(entry.text, font, FONT_SIZE, {std::max(w + 100, textWidth + 1), 24},
                                           engine::TextAlign::Left, engine::VerticalAlign::Top);
        label->setColor(entry.plainColor);
        label->setAnchorPoint({0, 0.5f});
        // Starts 100 past the strip's right edge, outside the clip; on a strip 600 wide it runs
        // from x = 700 to x = -1400.
        label->setPosition(w + 100, LINE_Y);
        moving = label;
        to = {-2 * (w + 100), LINE_Y};
    }
    moving->setName("radio");
    // Shown over the strip only, whether or not the strip clips what it holds.
    auto clip = engine::ClippingNode::create({0, 0, w, strip->contentSize().height});
    clip->addChild(moving);
    strip->addChild(clip);
    // Held weakly, so the pending action does not keep the strip of a closed screen alive.
    std::weak_ptr<engine::Node> weak = strip->shared_from_this();
    moving->runAction(engine::Sequence::create(engine::MoveTo::create(SCROLL_SECONDS, to), engine::CallFunc::create([weak] {
        auto node = weak.lock();
        if (!node) return;
        // Takes away the node that runs this very action, so the lines after it use no captures.
        node->removeAllChildren();
        // The entry must leave the queue before showRadio runs, or it could be shown again, and
        // the flag must be down, or showRadio would return at once.
        deleteRadio();
        setRunFlag(false);
        showRadio();
    })));
}

}  // namespace RadioSystem
