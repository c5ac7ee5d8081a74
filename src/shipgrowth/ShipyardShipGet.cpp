/*
 * Shows the ship a blueprint builds, lets the player name it and sends the build request. The
 * opening call looks the ship up and hands its row to the constructor, which puts a random name in
 * the edit box, draws the card and adds the effects. From then on m_state carries the verdict on
 * the box's text: the end of an edit and the dice write it, and the confirm reads it before
 * anything is sent.
 */
#include "shipgrowth/ShipyardShipGet.h"

#include "engine/Widgets.h"
#include "frame/AudioManager.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/FileManager.h"
#include "frame/SpriteHelpers.h"
#include "frame/Toasts.h"
#include "tutorial/TutorialManager.h"
#include "ships/ShipDataLib.h"
#include "ships/ShipOptData.h"
#include "ships/ShipSystem.h"
#include "ships/ShipTables.h"
#include "ships/ShipViews.h"
#include "toolkit/QualitySystem.h"
#include "toolkit/SceneSystem.h"

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {
constexpr engine::Color3B kNameColour{255, 167, 54};
constexpr int kNameLength = 16;

// An exact comparison that skips empty list entries. The random draw and the confirm share it, so
// an offered name and a typed one are judged by the same rule.
bool owned(const std::string& name) {
    for (const auto& r : ShipOptData::getShipList())
        if (r && r->serverData.name() == name) return true;
    return false;
}

// The confirm refuses a name an owned ship bears: none is offered while the pool has another. A
// country and type without names in the table offer the ship's own name, never an empty one.
std::string randomName(const ShipRow& ship, const std::string& last = {}) {
    // The predicate marks the names to pass over: the one drawn last and those already borne. At
    // the opening no name has been drawn yet, so only the owned ones count.
    std::string name = ShipNamelDataLib::getRandomNameByCountryAndShipType(
        ship.country, ship.shipType, [&last](const std::string& n) { return n == last || owned(n); });
    return name.empty() ? ship.name : name;
}
}  // namespace

void ShipyardShipGet::open(int paperId) {
    // Tested before the lookup, so a second call leaves the open popup and the text typed into it
    // as they are.
    if (instance()) return;
    const ShipRow* ship = ShipDataLib::getShipDataByPaperId(paperId);
    if (!ship) {
        // The caller locked touches for the popup; without it they come back at once.
        SceneSystem::setAllTouchEnable(true);
        return;
    }
    openOne(*ship);
}

ShipyardShipGet::ShipyardShipGet(const ShipRow& ship)
    : SinglePanel(LAYOUT, 0, {"panel_password_login/panel_password_login"}), m_ship(&ship) {
    // The caller's touch lock ends here when the popup does come up, since the player has to type
    // and press in it.
    SceneSystem::setAllTouchEnable(true);
    setShadowClose(false);
    setText(need("title"), lang("panel_shipget_txt_titile"));
    engine::Node* confirm = need("panel_btn");
    setText(confirm, "txt_name", lang("panel_shipget_btn_blue"));
    onClicked(toolkit::findWidget<engine::Button>(confirm, "btn_blue"), [this] { onConfirm(); });
    onClicked(toolkit::findWidget<engine::Button>(need("btn_dice"), "btn_dice"), [] { repeat_name_check(); });

    m_edit = engine::EditBox::create({294, 44}, "#transparent.png");
    m_edit->setName("edit_name");
    m_edit->setReturnKey(engine::ReturnKey::Done);
    m_edit->setSensitive(true);
    m_edit->setFontColor(kNameColour);
    m_edit->setMaxLength(kNameLength);
    // Kept apart from the box's text, because the dice must know which name it drew last even
    // after the player has typed over it.
    m_randomName = randomName(ship);
    m_edit->setText(m_randomName);
    // The text is judged when editing ends, not at each key, and an event that arrives with no
    // popup open is ignored.
    m_edit->onEvent([](engine::EditBox& box, engine::EditBox::Event e) {
        if (e == engine::EditBox::Event::Ended && instance()) instance()->m_state = LoginSystem::EditBoxShipNameCheck(box);
    });
    if (engine::Node* holder = need("shipname")) holder->addChild(m_edit);

    // The card comes before the particles: addParticles measures the background that drawCard puts
    // into ship_bg_img.
    drawCard();
    addParticles();
    m_state = LoginSystem::NameCheck::Ok;
    AudioManager::playSound(AudioManager::SOUND_SHIPS_SC);
    TutorialManager::RunStep();
}

void ShipyardShipGet::drawCard() {
    engine::Node* card = need("panel_paper");
    const ShipModelRow* model = ShipModelDataLib::getModelById(m_ship->modelId);
    auto back = bigBack(m_ship->quality);
    replaceIn(at(card, "ship_bg_img"), back);
    replaceIn(at(card, "ship_type_img"), GlobalSystem::getShipTypeIcon(m_ship->shipType));
    // The picture's width follows the background's: one 400 wide passes 330.
    putShipPicture(at(card, "ship_img"), model, back->contentSize().width - 70);
    // The model's country decides the flag; the ship row's own is used only when the model is
    // missing.
    const std::string flag = std::string(Config::RES_ICON_PATH) + "country_" +
                             std::to_string(model ? model->country : m_ship->country) + std::string(Config::RES_FORMAT);
    auto country = FileManager::loadImg(flag).sprite;
    sizePlaceholder(country.get(), {48, 32});
    replaceIn(at(card, "country"), country);
    putName(at(card, "ship_name"), m_ship->name, m_ship->quality, 340, 34, 26);
}

void ShipyardShipGet::addParticles() {
    if (engine::Node* bg = getChild("bg"))
        for (const char* name : {"dian", "fireFlash"}) {
            auto p = GlobalSystem::addParticial(name);
            p->setPosition(300, 400);
            bg->addChild(p);
        }
    engine::Node* frame = at(getChild("panel_paper"), "ship_bg_img");
    if (!frame || frame->children().empty()) return;
    const engine::Size size = frame->children().front()->contentSize();
    // One effect at the centre and one at the middle of each edge. For a background of 300 by 400
    // the offsets are 150 to the left and right and 200 up and down.
    const struct {
        const char* name;
        float x, y;
    } spots[] = {{"zhongjian", 0, 0},
                 {"zuo", -size.width / 2, 0},
                 {"you", size.width / 2, 0},
                 {"shang", 0, size.height / 2},
                 {"xia", 0, -size.height / 2}};
    for (const auto& s : spots) {
        auto p = GlobalSystem::addParticial(s.name);
        p->setPosition(s.x, s.y);
        frame->addChild(p);
    }
}

void ShipyardShipGet::repeat_name_check() {
    if (!instance()) return;
    ShipyardShipGet& p = *instance();
    // A country and type with no other name that no owned ship bears keeps the current one.
    const std::string name = randomName(*p.m_ship, p.m_randomName);
    // randomName can fall back to the ship's own name, which may be the one shown or one already
    // borne; then the current name stays.
    if (!name.empty() && name != p.m_randomName && !owned(name)) p.m_randomName = name;
    // Written back even when no new name was found, so a typed text gives way to the last drawn
    // name and its verdict is replaced too.
    p.m_edit->setText(p.m_randomName);
    p.m_state = LoginSystem::NameCheck::Ok;
}

void ShipyardShipGet::onConfirm() {
    switch (m_state) {
        case LoginSystem::NameCheck::Forbidden: return GlobalSystem::toastKey("panel_shipget_txt_namecheck_2");
        case LoginSystem::NameCheck::Malformed: return GlobalSystem::toastKey("panel_shipget_txt_namecheck_3");
        case LoginSystem::NameCheck::Ok: break;
    }
    const std::string name = m_edit->text();
    // A ship is never built without a name, whatever the box was left with.
    if (name.empty()) return GlobalSystem::toastKey("panel_shipget_txt_namecheck_3");
    // Tested at the press because m_state says nothing about the player's other ships.
    if (owned(name)) return GlobalSystem::toastKey("panel_shipget_txt_namecheck");
    ShipSystem::BuildingShipByid(m_ship->id, name);
}

void ShipyardShipGet::closing() {
    m_edit.reset();
    // From here on the row is gone, so neither drawCard nor onConfirm may run after closing.
    m_ship = nullptr;
    m_randomName.clear();
    TutorialManager::CleanPanel();
    TutorialManager::RunStep();
}
