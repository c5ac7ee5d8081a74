/*
 * Turns chat records into the content of list cells that are used again and again. setData empties
 * the two holders of coloured text, then picks a fill method by the kind fixed at construction.
 * The fill methods first hide widgets their line may not need, and setText, show and rank turn
 * back on what the record calls for, so the hiding must come first. portrait runs last and
 * rewrites the Target which the tap handlers from the constructor share, so one pair of handlers
 * serves every record the cell shows.
 */
#include "social/ChatLines.h"

#include "engine/ClippingNode.h"
#include "engine/Font.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Convert.h"
#include "frame/FileManager.h"
#include "frame/IODefines.h"
#include "platform/Clock.h"
#include "social/ChatPanel.h"
#include "social/RadioSystem.h"
#include "toolkit/QualitySystem.h"
#include "toolkit/TextBox.h"
#include "toolkit/TouchRules.h"
#include "profile/MilitaryRankDataLib.h"

#include <cmath>
#include <ctime>

namespace {

constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kOwn{0, 204, 255};
constexpr engine::Color3B kVip{255, 132, 50};
constexpr float kTextSize = 19;
constexpr float kRankScale = 0.4f;
constexpr float kRadioY = 8;
constexpr float kRadioTwoLinesY = 26;

// Where a block's first line is centred on its holder: the block stands by its top-left corner.
constexpr float kBlockTop = kTextSize / 2 + 5;
// The boxes of the blocks, from their top-left corner: the guild line's name block keeps to the
// name row (26 high about its centre), a template broadcast to its two lines.
constexpr float kNameBlockHeight = kBlockTop + 13;
constexpr float kLineStep = kTextSize + 5;  // ColorLabel's step from line to line
// With a text size of 19 the first line is centred at 14.5 and the second 24 lower; half a line
// and 3 to spare make the box 51 high.
constexpr float kRadioBlockHeight = kBlockTop + kLineStep + kTextSize / 2 + 3;
constexpr float kRadioWidth = 660;
constexpr float kGuildNameWidth = 300;

bool own(const ChatRecord& r) { return r.uid == IODefines::uid(); }

// True when the point lies in the visible part of the list that holds the cell.
bool inListArea(engine::Node& cell, engine::Vec2 p) {
    // Climbs to the nearest clipping ancestor and tests against its region. A cell with no such
    // ancestor counts as fully visible.
    for (engine::Node* n = cell.parent(); n; n = n->parent())
        if (auto* clip = dynamic_cast<engine::ClippingNode*>(n)) return clip->worldClippingRegion().containsPoint(p);
    return true;
}

}  // namespace

// Every channel but guild and personal shares the open kind, so a new channel lands there unless
// it gets a case of its own.
ChatLineItem::Kind ChatLineItem::kindOf(ChatOptData::Channel channel) {
    switch (channel) {
        case ChatOptData::GUILD: return Kind::Guild;
        case ChatOptData::PERSONAL: return Kind::Personal;
        default: return Kind::Open;
    }
}

ChatLineItem::ChatLineItem(Kind kind) : m_kind(kind) {
    m_root = LayoutLoader::load(std::string(Config::LAYOUT_PATH) + LAYOUT);
    m_root->setContentSize({ChatPanel::CELL_WIDTH, ChatPanel::CELL_HEIGHT});
    // Read before any record is shown, because fillPersonal moves this label and needs the
    // layout's own place to put it back.
    if (engine::Node* toname = w("toname")) m_tonameX = toname->position().x;
    if (engine::Node* head = w("head")) {
        // The portrait answers a tap alone and lets the list below see the same touch too; a drag
        // that starts on it scrolls the list, which the engine then gives the touch.
        std::shared_ptr<Target> target = m_target;
        // Held weakly: the handlers belong to a child of this root, and a strong pointer there
        // could keep the cell alive through itself.
        std::weak_ptr<engine::Node> cell = m_root;
        head->setTouchSwallowEnabled(false);
        toolkit::TapRules rowTap;
        // Refuses the touch when the cell is gone, its line has no player to tap, or the point
        // lies in a part of the cell that the list clips away.
        rowTap.claims = [target, cell](const engine::Touch& t) {
            auto root = cell.lock();
            return root && target->tappable && inListArea(*root, t.location);
        };
        toolkit::onTapped(head, [target, cell] {
            // Checked again here, as the cell may have been filled with another record between
            // touch and release. The player's own line claims the tap but opens no menu.
            if (!cell.expired() && target->tappable && target->uid != IODefines::uid())
                ChatPanel::openMenu(target->uid, target->name);
        }, std::move(rowTap));
    }
}

std::string ChatLineItem::timeText(long long seconds) {
    // The zone offset is added first and the sum is then read as UTC, which gives the device's
    // wall time. With an offset of 7200, 82800 (23:00 UTC) becomes 90000 and prints "01:00 ".
    const long long local = seconds + platform::clock().utcOffsetSeconds(seconds);
    const std::time_t t = static_cast<std::time_t>(local);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%H:%M ", &tm);
    return buf;
}

engine::Color3B ChatLineItem::nameColor(const ChatRecord& r) {
    // Tested before the VIP level, so a VIP player still sees his own name in the own colour.
    if (own(r)) return kOwn;
    return r.viplevel > 0 ? kVip : kWhite;
}

void ChatLineItem::setText(std::string_view name, const std::string& text, engine::Color3B color) {
    if (auto* l = dynamic_cast<engine::Label*>(w(name))) {
        l->setString(text);
        l->setColor(color);
        // Setting a text also shows its label; a fill method that hides a label and then sets it
        // ends with it visible.
        l->setVisible(true);
        // What players write stays in its box, whatever its length.
        if (name == "content" || name == "name" || name == "toname") TextBox::keep(l);
    }
}

void ChatLineItem::show(std::string_view name, bool on) {
    if (engine::Node* n = w(name)) n->setVisible(on);
}

void ChatLineItem::rank(std::string_view picture, std::string_view label, int rankId) {
    engine::Node* pic = w(picture);
    // The picture is a child added at each fill, so the former one has to go first or ranks would
    // pile up in a reused cell.
    if (pic) pic->removeAllChildren();
    const MilitaryRankRow* row = MilitaryRankDataLib::getDataByid(rankId);
    // An unknown rank id hides both picture and label; fillPersonal relies on this when it asks
    // whether the label is visible.
    if (!row) {
        show(picture, false);
        show(label, false);
        return;
    }
    if (pic) {
        pic->addChild(FileManager::loadImg(row->picture).sprite);
        pic->setScale(kRankScale);
        pic->setVisible(true);
    }
    setText(label, row->name, QualitySystem::getColorByQuality(row->quality).value_or(kWhite));
}

void ChatLineItem::portrait(const ChatRecord& r) {
    auto* head = dynamic_cast<engine::Sprite*>(w("head"));
    // A broadcast, or a head of 0 or less, has no player's picture and cannot be tapped: head 12
    // shows "chat-12.png", head 0 shows "chat-0.png".
    const bool has = !r.isRadio && r.head > 0;
    const std::string frame = r.isRadio ? "chat-radio.png" : has ? "chat-" + std::to_string(r.head) + ".png" : "chat-0.png";
    if (head) head->setSpriteFrame(engine::SpriteFrameCache::instance().getOrPlaceholder(frame, {68, 66}));
    // Written into the shared object, never replaced by a new one, since the tap handlers hold
    // this same pointer.
    m_target->uid = r.uid;
    m_target->name = r.name;
    m_target->tappable = has;
}

void ChatLineItem::setData(const std::any& record, int index) {
    m_index = index;
    // The pointer form yields null for any other type instead of throwing; the cell then keeps its
    // content and only its index changes.
    const auto* r = std::any_cast<ChatRecord>(&record);
    if (!r) return;
    if (engine::Node* radio = w("radio")) radio->removeAllChildren();
    if (engine::Node* guild = w("guildName")) guild->removeAllChildren();
    switch (m_kind) {
        case Kind::Open: fillOpen(*r); break;
        case Kind::Guild: fillGuild(*r); break;
        case Kind::Personal: fillPersonal(*r); break;
    }
}

void ChatLineItem::fillOpen(const ChatRecord& r) {
    for (const char* n : {"toname", "sign", "junxian_img", "txt_junxian", "tojunxian_img", "totxt_junxian", "txt_to",
                          "guildName"})
        show(n, false);
    // A broadcast needs its entry as well as the flag; without the entry the record is drawn as an
    // ordinary line, though portrait still gives it the radio picture.
    if (r.isRadio && r.data) {
        fillBroadcast(*r.data);
        portrait(r);
        return;
    }
    show("radio", false);
    setText("time", timeText(r.time));
    setText("content", r.content);
    setText("name", r.name, nameColor(r));
    rank("junxian_img", "txt_junxian", r.militaryranktype);
    show("vip", r.viplevel > 0);
    show("sign", !own(r) && r.isShield);
    portrait(r);
}

void ChatLineItem::fillBroadcast(const BroadcastEntry& e) {
    setText("time", e.time ? timeText(*e.time) : std::string());
    setText("name", "");
    show("vip", false);
    engine::Node* radio = w("radio");
    if (radio) {
        radio->setVisible(true);
        // Back to the one-line height, as an earlier record may have left the holder at the
        // two-line one.
        radio->setPositionY(kRadioY);
    }
    // Every type but 2 is a single text in the plain label; the radio holder stays visible but
    // empty.
    if (e.type != 2) {
        setText("content", e.text, e.plainColor);
        return;
    }
    setText("content", "");
    auto block = ColorLabel::create(kRadioWidth, 20, kTextSize);
    const std::string font(Config::RES_FONT_UI_PATH);
    bool twoLines = false;
    for (const std::string& piece : e.pieces) {
        // A piece that reads as a number is a slot. With pkgParam[1] "Bob" and color[1] "FF0000",
        // the piece "1" is drawn as "Bob" in red. A number without a parameter is drawn as it
        // stands, yet still takes the slot's colour if there is one.
        const auto slot = Convert::asInt(piece);
        const auto text = slot ? e.pkgParam.find(*slot) : e.pkgParam.end();
        const auto color = slot ? e.color.find(*slot) : e.color.end();
        // The |= matters: it calls addString for every piece, where a short-circuiting || would
        // leave out the pieces after the first true result.
        twoLines |= block->addString(text != e.pkgParam.end() ? text->second : piece, font,
                                     color != e.color.end() ? RadioSystem::hexColor(color->second) : kWhite);
    }
    if (radio) {
        if (twoLines) radio->setPositionY(kRadioTwoLinesY);
        TextBox::addClipped(radio, *block, {0, kBlockTop}, kRadioWidth, kRadioBlockHeight);
    }
}

void ChatLineItem::fillGuild(const ChatRecord& r) {
    // The plain name label is hidden because the guild line draws name and position together in
    // the guildName holder. The rank widgets are hidden too, until rank decides below.
    for (const char* n : {"junxian_img", "txt_junxian", "tojunxian_img", "totxt_junxian", "txt_to", "name", "sign",
                          "toname", "radio"})
        show(n, false);
    setText("time", timeText(r.time));
    setText("content", r.content);
    if (engine::Node* holder = w("guildName")) {
        auto block = ColorLabel::create(kGuildNameWidth, 20, kTextSize);
        const std::string font(Config::RES_FONT_UI_PATH);
        block->addString(r.name, font, nameColor(r));
        // Position 2 adds nothing to the name, nor does a position for which getStrByPos has no
        // text.
        if (r.pos != 2)
            if (auto pos = ChatPanel::getStrByPos(r.pos)) block->addString(" (" + *pos + ")", font, kVip);
        TextBox::addClipped(holder, *block, {0, kBlockTop}, kGuildNameWidth, kNameBlockHeight);
        holder->setVisible(true);
    }
    show("vip", r.viplevel > 0);
    show("sign", !own(r) && r.isShield);
    rank("junxian_img", "txt_junxian", r.militaryranktype);
    portrait(r);
}

void ChatLineItem::fillPersonal(const ChatRecord& r) {
    for (const char* n : {"sign", "junxian_img", "txt_junxian", "tojunxian_img", "totxt_junxian", "txt_to", "radio",
                          "guildName"})
        show(n, false);
    setText("time", timeText(r.time));
    setText("content", r.content);
    // An own line tells whom it went to and uses the "to" widgets; a received one uses the
    // sender's. Each branch turns off the other's labels, as the cell may have shown the opposite
    // case before.
    if (own(r)) {
        show("name", false);
        setText("txt_to", Config_LocaleText::lang("panel_chat_sendTo"));
        rank("tojunxian_img", "totxt_junxian", r.militaryranktype);
        setText("toname", r.destname);
        // Without a rank to show, the recipient's name follows "To" directly.
        auto* to = dynamic_cast<engine::Label*>(w("txt_to"));
        engine::Node* toname = w("toname");
        if (to && toname) {
            // Depends on the rank call above having already shown or hidden this label for the
            // present record.
            const bool ranked = w("totxt_junxian") && w("totxt_junxian")->isVisible();
            // A "To" label at x 100 whose text measures 20 wide puts the name at 128, the 8 being
            // the gap.
            const float after = to->position().x +
                                engine::Font::measure(to->fontFile(), to->fontSize(), to->string()).width + 8;
            // Set in both cases, or a ranked line would inherit the shifted place from an unranked
            // one.
            toname->setPositionX(ranked ? m_tonameX : after);
            // Done again after the move, since setText fitted the label while it stood at its
            // former place.
            TextBox::keep(dynamic_cast<engine::Label*>(toname));
        }
    } else {
        show("txt_to", false);
        show("toname", false);
        setText("name", r.name, nameColor(r));
        rank("junxian_img", "txt_junxian", r.militaryranktype);
    }
    show("vip", r.viplevel > 0);
    portrait(r);
}
