/*
 * Builds both popups entirely in their constructors: named nodes are found in the layout, filled
 * with localized text and pictures, and their buttons are wired. The piece popup takes its wording
 * and its red button's action from the count it was given. At zero that button sends a target
 * request through PlunderSystem, and the popup stays up until the reply closes it through OnClose.
 * The rules page creates its paragraphs in code, hangs them under a draggable node and drops them
 * again in closing().
 */
#include "arena/PlunderPopups.h"

#include "arena/PlunderSystem.h"
#include "engine/Label.h"
#include "engine/Widgets.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/ContentSlider.h"
#include "frame/FileManager.h"
#include "tutorial/TutorialManager.h"
#include "parts/PartTables.h"
#include "ships/ShipViews.h"
#include "toolkit/QualitySystem.h"

#include <string>

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {
constexpr float kIconWidth = 82;
// Where the rules page's paragraphs stand in their node.
constexpr float kParagraphY[PlunderDescPanel::PARAGRAPHS] = {0, -22, -66, -135, -180, -205, -230};
}  // namespace

// --- the piece popup ------------------------------------------------------------------------

PlunderMessagePanel::PlunderMessagePanel(int pieceId, int partId, int count)
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3),
      m_pieceId(pieceId),
      m_count(count),
      m_row(PartspiecesDataLib::getDataByid(pieceId)) {
    engine::Node* blue = need("btn_blue");
    engine::Node* red = need("btn_red");
    toolkit::setCaption(blue, lang("panel_plundermessage_btn_1"));
    toolkit::setCaption(red, lang("panel_plundermessage_btn_2"));
    onClicked(toolkit::findWidget<engine::Button>(blue, "btn_blue"), [this] { closePanel(); });
    // The count is fixed at construction, so this choice never changes while the popup is open.
    // The request branch does not close the popup itself: PlunderSystem::OpenRobberyPanel does
    // that once the target list has arrived.
    onClicked(toolkit::findWidget<engine::Button>(red, "btn_red"), [this] {
        if (m_count == 0) PlunderSystem::GetRobberyList(m_pieceId);
        else closePanel();
    });
    // With pieces in hand there is nothing to ask for, so one button is left: the blue one is
    // hidden and the red one moves to x 0 with a new caption.
    if (count != 0) {
        show(blue, false);
        if (red) red->setPositionX(0);
        toolkit::setCaption(red, lang("panel_plundermessage_btn_3"));
    }
    setText(need("txt_introduce"), count == 0 ? lang("panel_plundermessage_txt_title")
                                              : lang("panel_plundermessage_txt_title_2", std::to_string(count)));
    // The piece's own row decides the part; the partId argument counts only when the piece has no
    // row.
    const PartRow* part = PartDataLib::getPartById(m_row ? m_row->part_id : partId);
    if (auto* name = need<engine::Label>("txt_partname")) {
        name->setString(m_row ? m_row->name : std::string());
        // The colour is optional: without a part row, or without a colour for its quality, the
        // label keeps the colour it already had.
        if (auto c = part ? QualitySystem::getColorByQuality(static_cast<double>(part->quality)) : std::nullopt)
            name->setColor(*c);
    }
    // Every piece of a part shares the first piece's description.
    const PartspiecesRow* first = PartspiecesDataLib::getDataByid(pieceId / 100 * 100 + 1);
    // The integer division drops the last two digits of the id: piece 30204 gives 302, then 30200,
    // and the row read is 30201.
    setText(need("txt_jieshao"), first ? first->desc : std::string());
    if (engine::Node* frame = need("part_piece_bg")) {
        frame->removeAllChildren();
        // A part that is not in the table gets the background of quality 1.
        if (auto back = QualitySystem::getItemSmallBack(part ? part->quality : 1)) {
            sizePlaceholder(back.get(), {90, 90});
            frame->addChild(back);
        }
    }
    if (engine::Node* img = need("part_img")) {
        img->removeAllChildren();
        if (m_row) {
            auto icon = FileManager::loadImg(std::string(Config::RES_ICON_PATH) + m_row->icon);
            if (icon.sprite) {
                sizePlaceholder(icon.sprite.get(), {kIconWidth, kIconWidth});
                const float w = icon.sprite->contentSize().width;
                // The icon is fitted by width and its height follows by the same factor: a picture
                // 164 wide is scaled by 0.5. The test on w keeps an empty picture from causing a
                // division by zero.
                if (w > 0) icon.sprite->setScale(kIconWidth / w);
                img->addChild(icon.sprite);
            }
        }
    }
    // These come last, so a tutorial step started here finds the popup filled and its buttons
    // wired.
    TutorialManager::CleanPanel();
    TutorialManager::RunStep();
}

// --- the rules page -------------------------------------------------------------------------

PlunderDescPanel::PlunderDescPanel() : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3, {"panel_guard_oilfield/panel_guard_oilfield"}) {
    onClicked(need<engine::Button>("close"), [this] { closePanel(); });
    setText(need("comment_title"), lang("panel_plunder_desc_title"));
    engine::Node* huadong = need("huadong");
    // Without the scroll window the page still has its title and close button, just no paragraphs.
    if (!huadong) return;
    huadong->removeAllChildren();
    auto text = engine::Node::create();
    text->setName("paragraphs");
    text->setPosition(-256, 116);
    // Text keys count from 1 and the position table from 0: i = 0 shows comment_1 at y 0, i = 6
    // shows comment_7 at y -230. A new paragraph needs a larger PARAGRAPHS, a further y and a
    // further text.
    for (int i = 0; i < PARAGRAPHS; ++i) {
        auto block = ColorLabel::create(480, 22, 18);
        block->addString(lang("panel_plunder_desc_comment_" + std::to_string(i + 1)), std::string(Config::RES_FONT_UI_PATH),
                         kWhite);
        block->layer()->setPosition(15, kParagraphY[i]);
        text->addChild(block->layer());
        // The node tree holds only the block's layer; this vector keeps the ColorLabel itself for
        // as long as the page is open.
        m_blocks.push_back(block);
    }
    // What drags rests at the window's origin and holds the paragraphs: the slider takes
    // touches on them only, never on the close button beside the window.
    auto content = engine::Node::create();
    content->setName("content");
    content->addChild(text);
    huadong->addChild(content);
    utils::registerContentSlider(content, 100, 2);
}

// The layers leave the tree first, then the blocks they came from are released. The null test
// covers a page that was built without its scroll window.
void PlunderDescPanel::closing() {
    if (engine::Node* huadong = getChild("huadong")) huadong->removeAllChildren();
    m_blocks.clear();
}
