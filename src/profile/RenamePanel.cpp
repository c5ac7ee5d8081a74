/*
 * Runs one rename popup for either an owned ship or the role. The constructor fills the texts, the
 * price and stock lines and the edit box; the end of an edit stores a verdict in m_verdict, and
 * the dice writes a drawn name together with its own Ok. Confirming reads that stored verdict:
 * anything but Ok ends in a toast, Ok goes on to RenameSystem. The server's result code comes back
 * through Wind_Words(int), where code 0 closes the panel.
 */
#include "profile/RenamePanel.h"

#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/FileManager.h"
#include "frame/Toasts.h"
#include "login/LoginValidators.h"
#include "login/PlayerNameSystem.h"
#include "player/ItemDataLib.h"
#include "player/NameCheckDataLib.h"
#include "player/WarehouseOptData.h"
#include "profile/RenameSystem.h"
#include "ships/ShipDataLib.h"
#include "ships/ShipTables.h"
#include "ships/ShipViews.h"

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

constexpr engine::Color3B kGrey{200, 200, 200};
constexpr engine::Color3B kOrange{255, 167, 54};
constexpr engine::Color3B kRed{255, 40, 40};
constexpr float kLineWidth = 385, kLineHeight = 20, kLineFont = 18;

// Malformed leaves the switch and shares the last return with any value the switch does not name,
// so an unknown check result blocks the confirm instead of passing.
RenamePanel::Verdict verdictOf(LoginSystem::NameCheck c) {
    switch (c) {
        case LoginSystem::NameCheck::Ok: return RenamePanel::Verdict::Ok;
        case LoginSystem::NameCheck::Forbidden: return RenamePanel::Verdict::Forbidden;
        case LoginSystem::NameCheck::Malformed: break;
    }
    return RenamePanel::Verdict::Unfit;
}

// Exact comparison with the names from the server's ship data; null entries are skipped. The ship
// being renamed gets no exception, so its present name counts as owned too.
bool owned(const std::string& name) {
    for (const auto& r : ShipOptData::getShipList())
        if (r && r->serverData.name() == name) return true;
    return false;
}

// A block of coloured runs in the holder, from its left edge.
std::shared_ptr<ColorLabel> lineIn(engine::Node* holder) {
    // Created even when the holder is missing, so callers can add their runs without a null check;
    // such a block is simply never attached.
    auto block = ColorLabel::create(kLineWidth, kLineHeight, kLineFont);
    if (holder) {
        // Old runs go first, so filling the same holder again replaces the line instead of drawing
        // over it.
        holder->removeAllChildren();
        // Half the width to the left and half the height up from the holder's origin: (-192.5,
        // 10).
        block->layer()->setPosition(-kLineWidth / 2, kLineHeight / 2);
        holder->addChild(block->layer());
    }
    return block;
}

}  // namespace

void RenamePanel::open(ShipOptData::Ptr ship, int mode) {
    // draw() reads the ship's country and type from baseData without a check, so ship mode must
    // not start without it.
    if (mode == MODE_SHIP && (!ship || !ship->baseData)) return;
    // Every other mode drops the ship that was passed, so m_ship is set in ship mode alone.
    openOne(mode == MODE_SHIP ? std::move(ship) : nullptr, mode);
}

RenamePanel::RenamePanel(ShipOptData::Ptr ship, int mode)
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3,
                {"panel_password_login/panel_password_login", "alert_bag_item_chests_open/alert_bag_item_chests_open",
                 "alert_shop_buy/alert_shop_buy", "panel_month_card/panel_month_card",
                 "panel_choose_person/panel_choose_person"}),
      m_ship(std::move(ship)), m_mode(mode) {
    setShadowClose(false);
    setText(need("txt_name"), lang(shipMode() ? "panel_rename_title_1" : "panel_rename_title_2"));
    if (engine::Node* img = need("img")) {
        auto card = FileManager::loadImg(std::string(Config::UI_COMMON_PATH) +
                                         (shipMode() ? "The-battleship-name-card" : "Role-name-car") +
                                         std::string(Config::RES_FORMAT))
                        .sprite;
        // The size is taken from the layout's img before replaceIn puts the card in its place.
        sizePlaceholder(card.get(), img->contentSize());
        replaceIn(img, card);
    }
    fillLines();

    engine::Node* confirm = need("btn_red");
    toolkit::setCaption(confirm, lang("panel_rename_btn_red"));
    onClicked(toolkit::findWidget<engine::Button>(confirm, "btn_red"), [this] { onConfirm(); });
    engine::Node* cancel = need("btn_blue");
    toolkit::setCaption(cancel, lang("panel_rename_btn_blue"));
    onClicked(toolkit::findWidget<engine::Button>(cancel, "btn_blue"), [] { close(); });
    onClicked(toolkit::findWidget<engine::Button>(need("btn_dick"), "btn_dick"), [] { repeat_name_check(); });

    if (engine::Node* holder = need("background")) {
        m_edit = engine::EditBox::create({280, 40}, "#transparent.png");
        m_edit->setName("edit_name");
        m_edit->setFontColor({255, 255, 255});
        m_edit->setMaxLength(kNameLength);
        m_edit->setReturnKey(engine::ReturnKey::Done);
        m_edit->setSensitive(true);
        m_edit->setPlaceholder(lang(shipMode() ? "panel_rename_newEditBox_1" : "panel_rename_newEditBox_2"));
        // The verdict changes only when an edit ends, not with each typed character. The panel is
        // looked up through instance() instead of being captured, so an event that comes with no
        // panel open is dropped.
        m_edit->onEvent([](engine::EditBox& box, engine::EditBox::Event e) {
            RenamePanel* p = instance();
            if (e != engine::EditBox::Event::Ended || !p) return;
            p->m_verdict = verdictOf(p->shipMode() ? LoginSystem::EditBoxShipNameCheck(box)
                                                   : LoginSystem::EditBoxPersonNameCheck(box));
        });
        holder->addChild(m_edit);
    }
}

// Puts the state back to that of a fresh panel and lets go of the ship and the box. The empty
// m_edit is what repeat_name_check() and onConfirm() test before they touch the box.
void RenamePanel::closing() {
    m_verdict = Verdict::Unfit;
    m_lastDrawn.clear();
    m_ship.reset();
    m_edit.reset();
}

// The price line (card or diamonds) and the stock line (cards in the bag).
void RenamePanel::fillLines() {
    const int cardId = shipMode() ? SHIP_CARD : ROLE_CARD;
    const ItemRow* card = ItemDataLib::getItemById(cardId);
    // An unknown card id leaves the name empty; both lines are still built, just without it.
    const std::string cardName = card ? card->name : std::string();
    const std::string font(Config::RES_FONT_UI_PATH);

    auto price = lineIn(need("colot_1"));
    price->addString(lang("panel_rename_txt_comment_1"), font, kGrey);
    price->addString(cardName, font, kOrange);
    price->addString(lang("panel_rename_txt_comment_6"), font, kGrey);
    price->addString(lang("panel_rename_txt_comment_9"), font, kOrange);
    price->addRenameImg(std::string(Config::UI_COMMON_PATH) + "gem.png");
    price->addString(lang(shipMode() ? "panel_rename_txt_comment_2" : "panel_rename_txt_comment_3"), font, kGrey);

    auto stock = lineIn(need("colot_2"));
    stock->addString(lang("panel_rename_txt_comment_8"), font, kGrey);
    stock->addString(cardName, font, kOrange);
    stock->addString(lang("panel_rename_txt_comment_4"), font, kGrey);
    stock->addString(lang("panel_rename_txt_comment_5"), font, kGrey);
    const WarehouseItem* held = WarehouseOptData::getBagitemById(cardId);
    // A stock of 3 shows a grey "3"; a missing item and a count of 0 both show a red "0".
    if (held && held->serverData.count > 0) stock->addString(std::to_string(held->serverData.count), font, kGrey);
    else stock->addString("0", font, kRed);
}

// Picks a name without touching the box or the verdict. The result can be empty, and it can still
// be the last drawn name, so the caller has to look at it again.
std::string RenamePanel::draw() const {
    if (!shipMode()) {
        std::string name;
        for (int i = 0; i < DICE_TRIES; ++i) {
            name = PlayerNameSystem::getPalyerChooseName();
            // With "A" drawn last, the draws "A", "A", "B" stop at the third and give "B"; twenty
            // times "A" gives "A". An empty name ends the loop at once, as drawing again is not
            // expected to help.
            if (name.empty() || name != m_lastDrawn) break;
        }
        return name;
    }
    // The confirm refuses a name an owned ship bears: none is offered while the pool has another.
    return ShipNamelDataLib::getRandomNameByCountryAndShipType(
        m_ship->baseData->country, m_ship->baseData->shipType,
        [this](const std::string& name) { return name == m_lastDrawn || owned(name); });
}

// Does nothing without an open panel and its box. A repeated name is refused for ships only: in
// role mode it is written again.
void RenamePanel::repeat_name_check() {
    if (!instance() || !instance()->m_edit) return;
    RenamePanel& p = *instance();
    const std::string name = p.draw();
    // No name for this ship's kind, or none but the last or an owned ship's: the box and its
    // verdict stay as they are.
    if (name.empty() || (p.shipMode() && (name == p.m_lastDrawn || owned(name)))) return;
    // A drawn name does not go through the checks for typed names. The verdict must be set here,
    // because onConfirm() trusts m_verdict and would otherwise judge the new text by the previous
    // one.
    p.m_verdict = Verdict::Ok;
    p.m_edit->setText(name);
    p.m_lastDrawn = name;
}

void RenamePanel::onConfirm() {
    if (!m_edit) return;
    const std::string text = m_edit->text();
    // The stored verdict comes first, so a name that failed its check never reaches the server in
    // either mode.
    if (m_verdict != Verdict::Ok) return Wind_Words();
    if (!shipMode()) return RenameSystem::RenameRole(text);
    // The verdict is Ok here, so Wind_Words() shows the toast of its Ok case: that case stands for
    // a well-formed name that an owned ship already bears.
    if (owned(text)) return Wind_Words();
    // The panel stays open after sending; the reply with code 0 closes it, and any other code
    // leaves the text there for another try.
    RenameSystem::RenameShip(m_ship->serverData.id(), text);
}

void RenamePanel::Wind_Words(int res) {
    // Read before the switch, as close() ends the panel. With none open this is false, and code 1
    // then gets the role's wording.
    const bool ship = instance() && instance()->shipMode();
    switch (res) {
        case 0:
            GlobalSystem::toastKey("panel_rename_txt_windword_1");
            close();
            return;
        case 1: return GlobalSystem::toastKey(ship ? "panel_rename_txt_windword_2" : "panel_rename_txt_windword_4");
        case 2:
        case 3: return GlobalSystem::toastKey("panel_rename_txt_windword_3");
        case 4: return GlobalSystem::toastKey("panel_rename_txt_windword_5");
        default: return;
    }
}

void RenamePanel::Wind_Words() {
    if (!instance()) return;
    const RenamePanel& p = *instance();
    switch (p.m_verdict) {
        case Verdict::Ok: return GlobalSystem::toastKey("panel_shipget_txt_namecheck");
        case Verdict::Forbidden:
            // Role names get a second look, only to choose between two toasts; the name is refused
            // either way.
            if (!p.shipMode() && p.m_edit && NameCheckDataLib::FakeCheck(p.m_edit->text()))
                return GlobalSystem::toastKey("panel_chooseperson_txt_windword");
            return GlobalSystem::toastKey("panel_shipget_txt_namecheck_2");
        case Verdict::Unfit:
            return GlobalSystem::toastKey(p.shipMode() ? "panel_shipget_txt_namecheck_3" : "panel_login_txt_error");
    }
}
