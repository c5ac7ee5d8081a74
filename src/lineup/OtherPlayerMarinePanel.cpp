/*
 * Shows a kept fleet as a column of rows, a pager of cards and the equipment of one current ship.
 * setDataList stores the fleet in static state; an opening panel copies it and builds the column,
 * then the cards, then the equipment boxes. The order matters, because buildColumn makes the copy
 * that buildCards and cardShip read. Row taps and page turns both move the pager and end in
 * RefreshPanel with a 1-based card number. A refresh event repeats the whole build on the open
 * panel and then restores the remembered scroll positions.
 */
#include "lineup/OtherPlayerMarinePanel.h"

#include "battle/SkillDataLib.h"
#include "engine/Action.h"
#include "frame/AudioManager.h"
#include "frame/Config.h"
#include "frame/ContentSlider.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/SpriteHelpers.h"
#include "lineup/MarinePanel.h"
#include "lineup/MarineSystem.h"
#include "lineup/MarineViews.h"
#include "parts/PartTables.h"
#include "parts/PartsDetailPanel.h"
#include "parts/PartsOptData.h"
#include "platform/Log.h"
#include "ships/ShipDataLib.h"
#include "ships/ShipOptData.h"
#include "ships/ShipViews.h"
#include "toolkit/QualitySystem.h"
#include "toolkit/TextBox.h"

#include <algorithm>
#include <iterator>
#include <utility>

using namespace ShipViews;
using MarineViews::onTapped;
using MarineViews::untouchable;

namespace {

constexpr const char* kRowLayout = "marine_ship";
constexpr const char* kCardLayout = "marine_item";
constexpr float kRowHeight = 100;
constexpr float kPictureHeight = 230;
constexpr engine::Color3B kLevelGreen{72, 214, 82};

// What outlives one opening: the fleet last given and the listener (once per run).
struct State {
    // Sized at once to eight records, so a panel opened before setDataList can still index every
    // position.
    std::vector<ScoutShip> ships = std::vector<ScoutShip>(OtherPlayerMarinePanel::POSITIONS);
    std::string captionId;
    bool listening = false;
};
State& st() {
    static State s;
    return s;
}

bool filled(const ScoutShip& s) { return ShipOptData::isShipId(s.id()); }

}  // namespace

void OtherPlayerMarinePanel::load() {
    SinglePanel::load();
    // Resetting the state also clears the listening flag, so the next opening registers the
    // listener again.
    st() = State{};
}

void OtherPlayerMarinePanel::setDataList(const DseScoutSoldier& data) {
    State& s = st();
    // The list is refilled to exactly eight records before copying: three ships received leave
    // positions 4 to 8 as blanks, and a ninth would be ignored.
    s.ships.assign(POSITIONS, ScoutShip{});
    for (int i = 0; i < POSITIONS && i < data.ship_size(); ++i) s.ships[static_cast<size_t>(i)] = data.ship(i);
    // Blank records, padded or received, get the id "0", so an empty position has one form from
    // here on.
    for (ScoutShip& ship : s.ships)
        if (ship.id().empty()) ship.set_id("0");
    s.captionId = data.captionid();
}

const std::vector<ScoutShip>& OtherPlayerMarinePanel::ships() { return st().ships; }

void OtherPlayerMarinePanel::Wind_Words(std::optional<int> code) { MarinePanel::Wind_Words(code); }

OtherPlayerMarinePanel::OtherPlayerMarinePanel()
    : SinglePanel(LAYOUT, 0, {"marine_ship/marine_ship", "marine_item/marine_item"}) {
    platform::Log::write("OtherPlayerMarinePanel init");
    onClicked(need<engine::Button>("top"), [this] { closePanel(); });
    for (const char* n : {"btn_formation", "btn_flagship"}) show(need(n), false);
    // The line-up's captain, captain-configuration and medal pages and its quick equip are shown
    // in the layout, which the line-up hides at its opening: left as laid out, their empty plates
    // would cover this view's cards and equipment area. This view wires no other control.
    for (const char* n : {"btn_quickequip", "dec", "jianzhang", "jianzhangpeizhi"}) show(getChild(n), false);
    // The listener captures no panel and finds the open one when the event arrives, so it can
    // outlive each opening. The flag keeps a second opening from adding it again, which would
    // rebuild the screen twice per event.
    if (!st().listening) {
        st().listening = true;
        EventManager::addEventListener(EventDefines::EVENT_REFRESH_ITEM, +[] { OtherPlayerMarinePanel::refresh(); });
    }
    show(need("formation"), false);
    // These are the positions refresh() restores, so they start where a freshly built screen
    // stands.
    m_columnPos = {0, 0};
    m_pagerPos = {0, 0};
    // The column goes first because it copies the fleet and flagship that the cards are built
    // from.
    buildColumn();
    buildCards();
    m_current = 1;
    // With no ship in the fleet there is no card 1; cardShip then gives null and the boxes are
    // drawn empty.
    RefreshPanel(1);
}

void OtherPlayerMarinePanel::closing() {
    // The lists hold plain pointers to nodes owned by the column and pager, so they are emptied
    // before those children are removed.
    m_rows.clear();
    m_rowByPosition.clear();
    m_cards.clear();
    m_cardPositions.clear();
    if (m_column) m_column->removeAllChildren();
    if (m_pager) m_pager->removeAllChildren();
    MarineSystem::setOpenFormation(false);
}

// Takes a fleet position from 1 to 8, not a row's place among the tappable ones; after closing,
// every position gives null.
engine::Node* OtherPlayerMarinePanel::row(int position) const {
    return position >= 1 && position <= static_cast<int>(m_rowByPosition.size()) ? m_rowByPosition[static_cast<size_t>(position - 1)]
                                                                                 : nullptr;
}

const ScoutShip* OtherPlayerMarinePanel::cardShip(int index) const {
    if (index < 1 || index > static_cast<int>(m_cardPositions.size())) return nullptr;
    // Goes from card number to fleet position to record. With positions 1, 3 and 4 filled,
    // m_cardPositions is {1, 3, 4}, so card 2 is position 3 and reads m_ships[2]. The pointer is
    // valid until m_ships is assigned again.
    return &m_ships[static_cast<size_t>(m_cardPositions[static_cast<size_t>(index - 1)] - 1)];
}

// --- the left column -----------------------------------------------------------------------------

void OtherPlayerMarinePanel::buildColumn() {
    // The screen draws from its own copy: rows and cards stay with the records they show.
    m_ships = st().ships;
    m_flagship = st().captionId;
    m_column = need("huadong");
    m_rows.clear();
    m_rowByPosition.assign(POSITIONS, nullptr);
    if (!m_column) return;
    // A movement still running would carry the column away from the position set at the end of the
    // build.
    m_column->stopAllActions();
    m_column->removeAllChildren();
    m_column->setContentSize({0, 0});
    const engine::Node* window = m_column->parent();
    // Rows are laid downwards from half the window's height. In a 540 high window top is 270, so
    // row 1 sits at 220, row 2 at 120 and row 8 at -480.
    const float top = (window ? window->contentSize().height : 540) / 2;
    for (int pos = 1; pos <= POSITIONS; ++pos) {
        const ScoutShip& ship = m_ships[static_cast<size_t>(pos - 1)];
        auto node = toolkit::loadLayout(kRowLayout);
        node->setPosition(0, top - kRowHeight / 2 - kRowHeight * static_cast<float>(pos - 1));
        m_column->addChild(node);
        m_rowByPosition[static_cast<size_t>(pos - 1)] = node.get();
        engine::Node* r = node.get();
        show(at(r, "comment"), false);
        // An empty position shows a lock and stays out of m_rows. It therefore takes no taps and
        // uses up no card number, just as buildCards skips it.
        if (!filled(ship)) {
            show(at(r, "flagship"), false);
            setFrame(at(r, "ship_bg"), "#Fleet-background" + std::string(Config::RES_FORMAT));
            replaceIn(at(r, "ship_img"), MarineViews::frameSprite("icon_lock", {50, 50}));
            continue;
        }
        const ShipRow* base = ShipDataLib::getShipDataById(ship.shipid());
        if (!base) {
            show(at(r, "flagship"), false);
            replaceIn(at(r, "ship_img"), MarineViews::frameSprite("icon_add", {60, 60}));
            // A ship without a table row still gets a card, so it must keep its place in m_rows
            // too; left out, every row below it would select the wrong card. Position 0 marks it
            // as not selectable.
            m_rows.push_back({r, 0});
            continue;
        }
        // An empty flagship id marks no row at all.
        MarineViews::drawStripShip(r, base, ShipDataLib::modelOf(*base), !m_flagship.empty() && ship.id() == m_flagship, 1.0f);
        m_rows.push_back({r, pos});
    }
    m_column->setPosition(0, 0);
    utils::SliderOwner owner;
    owner.onTap = [this](float x, float y) {
        // The slider keeps a plain pointer to this panel, so its calls count only while this panel
        // is the open one.
        if (instance() == this) onTap(x, y);
    };
    owner.setHuadongPosition = [this](float x, float y) {
        if (instance() == this) m_columnPos = {x, y};
    };
    utils::registerContentSlider(m_column->shared_from_this(), 30, 2, owner);
}

void OtherPlayerMarinePanel::onTap(float x, float y) {
    for (size_t i = 0; i < m_rows.size(); ++i) {
        // Rows are tested by the area they cover now, so the hit follows the column as it scrolls.
        if (!m_rows[i].node || !m_rows[i].node->cascadeBoundingBox().containsPoint({x, y})) continue;
        AudioManager::playSound(AudioManager::SOUND_BTN);
        show(getChild("formation"), false);
        // The tap on an unknown ship ends here, after the sound and the hiding of "formation",
        // without turning the pager.
        if (m_rows[i].position == 0) return;
        // The number comes from the place in m_rows, not the fleet position: with positions 1 and
        // 3 filled, a tap on the row of position 3 has i = 1 and selects card 2.
        const int k = static_cast<int>(i) + 1;
        if (m_pager) {
            // Later cards are reached by moving the pager up one PAGE each. From card 1 to card 3
            // the difference is -2, so y grows by two pages.
            const engine::Vec2 to{m_pager->position().x, m_pager->position().y - static_cast<float>(m_current - k) * PAGE};
            m_pager->runAction(engine::MoveTo::create(0.2, to));
            // The target is stored at once instead of after the move, so a refresh meanwhile
            // returns to the chosen card.
            m_pagerPos = to;
        }
        RefreshPanel(k);
        return;
    }
}

// --- the cards -----------------------------------------------------------------------------------

void OtherPlayerMarinePanel::buildCards() {
    m_pager = need("middle");
    m_cards.clear();
    m_cardPositions.clear();
    if (!m_pager) return;
    CardPager::clear(*m_pager);
    for (int pos = 1; pos <= static_cast<int>(m_ships.size()); ++pos) {
        const ScoutShip& ship = m_ships[static_cast<size_t>(pos - 1)];
        // Empty positions get no card, so card numbers close up; m_cardPositions keeps the way
        // back to the fleet position.
        if (!filled(ship)) continue;
        // The size before push_back is the new card's zero-based place in the pager.
        engine::Node* c = CardPager::addCard(*m_pager, kCardLayout, m_cards.size());
        m_cards.push_back(c);
        m_cardPositions.push_back(pos);
        const bool flagship = !m_flagship.empty() && ship.id() == m_flagship;
        show(at(c, "shipflag"), flagship);
        const ShipRow* base = ShipDataLib::getShipDataById(ship.shipid());
        // The card of an unknown ship stays in the pager, with its details hidden, so that rows
        // and cards keep matching.
        if (!base) {
            for (const char* n : {"txt_name", "ship_type", "user_ship_name", "ship_msg", "ship_name", "btn_exclamation"})
                show(at(c, n), false);
            continue;
        }
        setText(c, "txt_name", std::to_string(ship.level()));
        setColor(at(c, "txt_name"), kLevelGreen);
        putName(at(c, "ship_name"), base->name, base->quality, 460, 30, 24);
        // A fire value of -1 in the ship table selects the explosive caption for the attack line.
        MarineViews::fillShipMsg(c, base->fire == -1, ship.attack(), ship.firedefence(), ship.explosiondefence(), ship.maxhp());
        TextBox::set(c, "user_ship_name", ship.name());
        if (auto colour = QualitySystem::getColorByQuality(base->quality)) setColor(at(c, "user_ship_name"), *colour);
        if (engine::Node* holder = at(c, "ship_img")) {
            const ShipModelRow* model = ShipDataLib::modelOf(*base);
            auto picture = shipPicture(model ? model->url : std::string());
            const float own = picture->contentSize().height;
            // Pictures are scaled to one common height, so one 460 high gets 0.5. The check avoids
            // dividing by zero for a picture without a size.
            if (own > 0) picture->setScale(kPictureHeight / own);
            replaceIn(holder, picture);
        }
    }
    wirePager();
}

// Any release more than a turn's distance from the card the touch began on turns to the
// neighbouring card, a drag or not; the left column stays usable meanwhile.
void OtherPlayerMarinePanel::wirePager() {
    if (!m_pager) return;
    CardPager::Hooks hooks;
    // The hooks hold a plain pointer to the panel; this one tells the pager whether that panel is
    // still the open one.
    hooks.live = [this] { return instance() == this; };
    hooks.paging = [this] { return m_paging; };
    hooks.cards = [this] { return m_cards.size(); };
    hooks.tap = [this](float x, float y) { MiddleOnTap(x, y); };
    // The result tells the pager whether a turn really began; it is false at either end of the
    // fleet.
    hooks.turn = [this](int, float aligned, engine::Vec2 at) { return MiddleShipChange(aligned, at.x, at.y); };
    // Remembers where the pager came to rest, for refresh() to restore.
    hooks.rested = [this](engine::Vec2 rest) { m_pagerPos = rest; };
    CardPager::start(*m_pager, std::move(hooks));
}

void OtherPlayerMarinePanel::MiddleOnTap(float x, float y) {
    // The cards of a viewed fleet answer no tap: the card under the point is found and left.
    for (engine::Node* card : m_cards)
        if (card->cascadeBoundingBox().containsPoint({x, y})) return;
}

bool OtherPlayerMarinePanel::MiddleShipChange(float startY, float x, float y) {
    if (m_paging || !m_pager) return false;
    // The drag's direction picks the neighbour. From an aligned 0, a release at y = 40 goes to the
    // next card and one at y = -40 to the previous; an equal y counts as forward.
    const bool back = startY - y > 0;
    const int next = m_current + (back ? -1 : 1);
    if (next < 1 || next > static_cast<int>(m_cards.size())) return false;
    // The target is counted from the aligned start, not from the release point, so the drag's own
    // distance does not add up over several turns.
    const engine::Vec2 to{x, startY + (back ? -PAGE : PAGE)};
    // The flag and the disabled touch hold until the last step of the sequence, so a second turn
    // cannot start from a pager between two cards.
    m_paging = true;
    m_pager->setTouchEnabled(false);
    // The slide begins where the finger let go.
    m_pager->setPosition(x, y);
    // The move takes 0.3 seconds, then the equipment is redrawn for the new card; another 0.3
    // seconds pass before touches are taken again, 0.6 in all.
    m_pager->runAction(engine::Sequence::create(engine::MoveTo::create(0.3, to), engine::CallFunc::create(guard([this, to, next] {
                                                    m_pagerPos = to;
                                                    RefreshPanel(next);
                                                })),
                                                engine::DelayTime::create(0.3), engine::CallFunc::create(guard([this] {
                                                    m_paging = false;
                                                    if (m_pager) m_pager->setTouchEnabled(true);
                                                }))));
    return true;
}

// --- the equipment of the current ship ----------------------------------------------------------

void OtherPlayerMarinePanel::RefreshPanel(int index) {
    // Stored before drawing, and read again by a part's tap handler when it opens the detail
    // panel.
    m_current = index;
    const ScoutShip* ship = cardShip(index);
    drawParts(ship);
    drawSkills(ship);
}

void OtherPlayerMarinePanel::drawParts(const ScoutShip* ship) {
    engine::Node* up = need("up");
    for (size_t k = 0; k < std::size(MarineViews::kPartSlots); ++k) {
        const MarineViews::PartSlot& p = MarineViews::kPartSlots[k];
        engine::Node* box = at(up, p.group);
        if (!box) continue;
        engine::Node* bg = at(box, "bg");
        // The box may still carry the tap of the previous ship's part. It is removed before any
        // branch, so a slot that ends up empty or unknown opens nothing.
        untouchable(bg);
        // Parts are matched to boxes by their order in the record, not by type; a list shorter
        // than four leaves the remaining boxes without an entry.
        const PartsData* entry = ship && static_cast<int>(k) < ship->parts().list_size() ? &ship->parts().list(static_cast<int>(k)) : nullptr;
        if (entry && PartsOptData::isPartId(entry->id())) {
            // The tap handler shares ownership of this part, so it stays alive after the method
            // returns.
            auto part = std::make_shared<PartsOptData>(PartDataLib::getPartById(entry->partsid()), *entry);
            MarineViews::drawPart(box, *part);
            if (p.type == 1) platform::Log::writef("partsid = {}", entry->partsid());
            // A part the tables do not know has no card to show.
            if (!part->baseData) continue;
            const int type = p.type;
            onTapped(bg, guard([this, part, type] {
                AudioManager::playSound(AudioManager::SOUND_BTN);
                PartsDetailPanel::open(part, nullptr, type, m_current, PartsDetailPanel::MODE_VIEW);
            }));
            continue;
        }
        // Hides exactly the children drawPart shows again.
        for (const char* n : {"parts_img", "remould", "lvl", "txt_name"}) show(at(box, n), false);
        engine::Node* holder = at(box, "bg_img");
        if (holder) holder->removeAllChildren();
        // A ship's empty slot (or a record without four parts) shows what belongs there; no ship
        // shows nothing.
        if (ship) replaceIn(holder, MarineViews::iconSprite(std::string(p.placeholder) + std::string(Config::RES_FORMAT), {82, 82}));
    }
}

void OtherPlayerMarinePanel::drawSkills(const ScoutShip* ship) {
    engine::Node* bottom = need("bottom");
    // Without a ship all three ids are 0, which drawSkill receives as a missing row and so hides
    // the boxes.
    const std::pair<const char*, int> skills[] = {{"normal_skill", ship ? ship->skillid() : 0},
                                                  {"initiative_skill", ship ? ship->activeskillid() : 0},
                                                  {"flagship_skill", ship ? ship->circleskillid() : 0}};
    for (const auto& [group, id] : skills) {
        engine::Node* box = at(bottom, group);
        MarineViews::drawSkill(box, id != 0 ? SkillDataLib::getSkillDataById(id) : nullptr, "");
        // Touch is taken off even where a skill is shown, as the view offers no skill details.
        untouchable(at(box, "bg"));
    }
}

// --- refresh -------------------------------------------------------------------------------------

void OtherPlayerMarinePanel::refresh() {
    OtherPlayerMarinePanel* p = instance();
    if (!p) return;
    // The rebuild may cut a page turn short before the step that clears this flag; left set, it
    // would make MiddleShipChange refuse every later turn.
    p->m_paging = false;
    p->buildColumn();
    p->buildCards();
    // The fleet may have shrunk: card 5 of a fleet now three cards long becomes card 3. The inner
    // max keeps the upper bound at 1 for an empty fleet, since std::clamp needs bounds in order.
    p->RefreshPanel(std::clamp(p->m_current, 1, std::max<int>(1, static_cast<int>(p->m_cards.size()))));
    // Comes last because buildColumn puts the column back to its origin.
    if (p->m_column) p->m_column->setPosition(p->m_columnPos);
    if (p->m_pager) p->m_pager->setPosition(p->m_pagerPos);
}
