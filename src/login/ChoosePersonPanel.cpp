/*
 * Lets the player pick a portrait and a name for the camp and sends both as the new role. build()
 * starts with portrait 1 and a drawn name, so the screen can be confirmed at once. Taps on the row
 * end in select(), which updates the head id, while the dice and the end of typing update
 * m_nameState. confirm() acts on that state alone and does not test the name again. closing()
 * drops the nodes and pointers the panel holds.
 */
#include "login/ChoosePersonPanel.h"

#include "channels/IosAdsupportSystem.h"

#include "engine/Label.h"
#include "engine/Widgets.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/ContentSlider.h"
#include "frame/FileManager.h"
#include "frame/LayoutLoader.h"
#include "frame/Toasts.h"
#include "login/ChooseSystem.h"
#include "login/LoginValidators.h"
#include "login/PlayerNameSystem.h"
#include "player/NameCheckDataLib.h"
#include "toolkit/LoadingFrame.h"
#include "tutorial/TutorialManager.h"

#include <memory>
#include <string>

using Config_LocaleText::lang;

namespace {

// Lives outside the panel because callers set it before the panel exists.
bool& assignedFlag() {
    static bool f = false;
    return f;
}

constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kGrey{100, 100, 100};

// Null for an unknown camp, in which case build() leaves the title without an emblem.
const char* emblemOf(int camp) {
    switch (camp) {
        case 1: return "panel_choose_camp/justice_03";
        case 2: return "panel_choose_camp/iron_03";
        case 3: return "panel_choose_camp/glory_03";
        default: return nullptr;
    }
}

}  // namespace

void ChoosePersonPanel::load() {
    SinglePanel::load();
    assignedFlag() = false;
}

void ChoosePersonPanel::setRandom(bool assigned) { assignedFlag() = assigned; }
bool ChoosePersonPanel::random() { return assignedFlag(); }

ChoosePersonPanel::ChoosePersonPanel(int camp)
    : SinglePanel("panel_choose_person", 0, {"choose_person_item/choose_person_item"}), m_camp(camp) {
    setShadowClose(false);
    build();
    TutorialManager::WebMark("DemoSystem05");
}

void ChoosePersonPanel::build() {
    // Set to 1 to match the portrait preselected below, and before drawName() asks for a name.
    PlayerNameSystem::setSexName(1);

    if (engine::Node* red = need("btn_red")) {
        if (auto* l = toolkit::findWidget<engine::Label>(red, "txt_name")) l->setString(lang("panel_chooseperson_btn_red"));
        onClicked(toolkit::findWidget<engine::Button>(red, "btn_red"), [this] { confirm(); });
    }

    if (auto* dice = need<engine::Button>("btn_dice")) {
        dice->setScale(0.7f);
        onClicked(dice, [this, dice] {
            dice->setScale(0.7f);
            drawName();
        });
    }

    if (engine::Node* back = need("btn_close")) {
        // With an assigned camp there is no choice to go back to, so the button is hidden and gets
        // no click handler.
        if (assignedFlag()) {
            back->setVisible(false);
        } else {
            if (auto* l = toolkit::findWidget<engine::Label>(back, "txt_name"))
                l->setString(lang("panel_chooseperson_btn_close"));
            onClicked(toolkit::findWidget<engine::Button>(back, "btn"), [this] { closePanel(); });
        }
    }

    // Agrees with buildRow(), which leaves cell 1 white; change one and the highlighted portrait
    // no longer matches the head id sent.
    m_head = ChooseSystem::headId(m_camp, 1);
    buildRow();

    if (engine::Node* field = need("username")) {
        auto box = engine::EditBox::create({294, 44});
        box->setName("edit_name");
        box->setPlaceholder(lang("panel_chooseperson_txt_TextField"));
        box->setMaxLength(16);
        box->setReturnKey(engine::ReturnKey::Done);
        box->setSensitive(true);
        box->setFont(std::string(Config::RES_FONT_UI_PATH), 22);
        box->setFontColor({255, 167, 54});
        // Centred on the field, in the field's parent.
        box->setPosition(field->position());
        auto ended = guard([this] { testTypedName(); });
        box->onEvent([ended](engine::EditBox&, engine::EditBox::Event e) {
            if (e == engine::EditBox::Event::Ended) ended();
        });
        if (field->parent()) field->parent()->addChild(box);
        // A plain pointer; the tree owns the box. It stays null when the layout has no "username"
        // node, and the methods using it check for that.
        m_box = box.get();
    }

    // After the box has been created, so that the first name also appears in it.
    drawName();

    if (const char* emblem = emblemOf(m_camp)) {
        if (engine::Node* title = need("title")) {
            auto img = FileManager::loadImg(std::string(Config::UI_PATH) + emblem + std::string(Config::RES_FORMAT));
            if (img.sprite) title->addChild(img.sprite);
        }
    }
}

// Fills the row with four cells from one layout, each keeping the background of the camp's colour.
// The row is then handed to the content slider, which reports taps back as points.
void ChoosePersonPanel::buildRow() {
    engine::Node* row = need("huadong");
    if (!row || !row->parent()) return;
    // need() gives a plain pointer, so the owning one is looked up among the parent's children.
    // m_row then shares ownership of the row until closing().
    for (const auto& c : row->parent()->children())
        if (c.get() == row) m_row = c;

    const std::string cellPath = std::string(Config::LAYOUT_PATH) + "choose_person_item";
    const char* keep = m_camp == 1 ? "bg_blue" : m_camp == 2 ? "bg_red" : "bg_green";
    float cellWidth = 0;
    for (int i = 1; i <= 4; ++i) {
        auto cell = LayoutLoader::load(cellPath);
        for (const char* bg : {"bg_blue", "bg_red", "bg_green"}) {
            if (engine::Node* n = toolkit::findWidget(cell.get(), bg)) {
                if (std::string_view(bg) == keep) {
                    // Measured once, on the first cell's kept background, and used for the spacing
                    // of all four.
                    if (cellWidth <= 0) cellWidth = n->boundingBox().size.width;
                } else {
                    n->removeFromParent();
                }
            }
        }
        if (engine::Node* holder = toolkit::findWidget(cell.get(), "img")) {
            auto img = FileManager::loadImg(std::string(Config::RES_HEAD_PATH) + "person-" + std::to_string(m_camp) + "-" +
                                            std::to_string(i) + std::string(Config::RES_FORMAT));
            if (img.sprite) holder->addChild(img.sprite);
        }
        // Lets the tint set on the cell reach its background and portrait; without it the grey of
        // an unselected cell would not show on them.
        cell->setCascadeColorEnabled(true);
        cell->setColor(i == 1 ? kWhite : kGrey);
        cell->setName("person_" + std::to_string(i));
        // Fallback when no background gave a width. The cells then stand at 0, 217, 434 and 651.
        if (cellWidth <= 0) cellWidth = 217;
        cell->setPosition(cellWidth * static_cast<float>(i - 1), 0);
        m_row->addChild(cell);
        m_cells.push_back(cell);
    }
    m_row->setPosition(0, m_row->position().y);
    // The guarded callback takes no arguments, so the tap position travels in this shared point:
    // the slider's handler writes it, then calls tap, which reads it.
    auto point = std::make_shared<engine::Vec2>();
    auto tap = guard([point] { onTap(point->x, point->y); });
    utils::SliderOwner owner;
    owner.onTap = [point, tap](float x, float y) {
        *point = {x, y};
        tap();
    };
    utils::registerContentSlider(m_row, 30, 1, std::move(owner));
}

// A drawn name counts as good without a test. It also replaces a bad or banned state left by
// earlier typing, so the dice always makes confirm() possible again.
void ChoosePersonPanel::drawName() {
    m_lastName = PlayerNameSystem::getPalyerChooseName();
    if (m_box) m_box->setText(m_lastName);
    m_nameState = NameState::Good;
}

void ChoosePersonPanel::testTypedName() {
    if (!m_box) return;
    switch (LoginSystem::EditBoxPersonNameCheck(*m_box)) {
        case LoginSystem::NameCheck::Ok: m_nameState = NameState::Good; break;
        case LoginSystem::NameCheck::Forbidden: m_nameState = NameState::Banned; break;
        case LoginSystem::NameCheck::Malformed: m_nameState = NameState::Bad; break;
    }
    // A banned name is kept too, since confirm() needs it to choose the message. A malformed one
    // is not, so m_lastName still holds the earlier name.
    if (m_nameState != NameState::Bad) m_lastName = m_box->text();
}

// Static, so the panel is looked up at the time of the tap, and a tap with none open is ignored.
// The first cell containing the point wins.
void ChoosePersonPanel::onTap(float x, float y) {
    ChoosePersonPanel* self = instance();
    if (!self) return;
    const engine::Vec2 p{x, y};
    for (size_t i = 0; i < self->m_cells.size(); ++i) {
        if (self->m_cells[i]->cascadeBoundingBox().containsPoint(p)) {
            self->select(i);
            return;
        }
    }
}

// The index counts from 0 and portraits from 1: index 2 gives portrait 3. The name in the box is
// not drawn again here; the new portrait number is just passed on to the name system.
void ChoosePersonPanel::select(size_t index) {
    for (size_t i = 0; i < m_cells.size(); ++i) m_cells[i]->setColor(i == index ? kWhite : kGrey);
    const int portrait = static_cast<int>(index) + 1;
    m_head = ChooseSystem::headId(m_camp, portrait);
    PlayerNameSystem::setSexName(portrait);
}

void ChoosePersonPanel::confirm() {
    switch (m_nameState) {
        case NameState::Good:
            // The loading frame goes up before the request is sent, covering the wait for its
            // result. The panel is not closed here.
            LoadingFrame_SetCallback_falg(true);
            LoadingFrame_Show();
            // Without a box the last drawn name is sent.
            ChooseSystem::setRole(m_box ? m_box->text() : m_lastName, m_head, m_camp, assignedFlag());
            IosAdsupportSystem::SetRoleActivate();
            break;
        case NameState::Banned:
            // FakeCheck picks between the two texts for a banned name, working on the copy
            // testTypedName() kept.
            GlobalSystem::toastKey(NameCheckDataLib::FakeCheck(m_lastName) ? "panel_chooseperson_txt_windword"
                                                                           : "panel_shipget_txt_namecheck_2");
            break;
        case NameState::Bad: GlobalSystem::toastKey("panel_login_txt_error"); break;
    }
}

// The cells are held by both the row and m_cells, and the row by m_row, so both sides are released
// here. m_box is cleared because the box goes with the layout; testTypedName() and drawName() then
// skip it.
void ChoosePersonPanel::closing() {
    if (m_row) m_row->removeAllChildren();
    m_cells.clear();
    m_row.reset();
    m_box = nullptr;
}
