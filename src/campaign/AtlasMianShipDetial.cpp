/*
 * Builds a scrollable fact sheet for one blueprint and hangs it in the popup's scroll area. The
 * blueprint row supplies the card, its ship id leads to the picture, flag and description, and its
 * own id leads to the facts. The constructor loads the sheet first, fills it, places it in the
 * area and registers the slider last, because the slider measures once. Lookups go through small
 * helpers that tolerate absent widgets, so a gap in a layout costs one element and not the popup.
 */
#include "campaign/AtlasMianShipDetial.h"

#include "campaign/ShipCollectDataLib.h"
#include "engine/ClippingNode.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/ContentSlider.h"
#include "frame/FileManager.h"
#include "frame/LayoutLoader.h"
#include "frame/SpriteHelpers.h"
#include "platform/Log.h"
#include "toolkit/QualitySystem.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

using Config_LocaleText::lang;

namespace {

constexpr float kCardWidth = 330;
constexpr float kShipWidth = 270;
// The description and its backdrop drop one row when the row above them is shown.
constexpr float kDescY = 40;
constexpr float kDescYBelowRow = 16;

// A null group returns null without a log line. In a chain of lookups the failed parent is
// therefore reported once, and not again for each widget below it.
engine::Node* widgetIn(engine::Node* group, std::string_view name) {
    if (!group) return nullptr;
    engine::Node* w = toolkit::findWidget(group, name);
    if (!w) platform::Log::writef("AtlasMianShipDetial: no widget \"{}\" in \"{}\"", name, group->name());
    return w;
}

// Gives null both for an absent widget and for one that is not a label; only the first case is
// logged.
engine::Label* labelIn(engine::Node* group, std::string_view name) {
    return dynamic_cast<engine::Label*>(widgetIn(group, name));
}

void setText(engine::Node* group, std::string_view name, const std::string& text) {
    if (engine::Label* l = labelIn(group, name)) l->setString(text);
}

void hide(engine::Node* group, std::string_view name) {
    if (engine::Node* w = widgetIn(group, name)) w->setVisible(false);
}

// Scales uniformly until the sprite is as wide as asked: a picture 540 wide shown at 270 gets
// scale 0.5. A sprite of zero width keeps its scale, which avoids a division by zero.
void addScaled(engine::Node* holder, const std::shared_ptr<engine::Sprite>& sprite, float width) {
    if (!holder || !sprite) return;
    const float own = sprite->contentSize().width;
    if (own > 0) sprite->setScale(width / own);
    holder->addChild(sprite);
}

// One line of the sheet. The caption is a text key that fill resolves, while the value is already
// finished text. The block is a borrowed pointer into the sheet, so a row must not outlive it.
struct FactRow {
    engine::Node* block;
    const char* row;
    const char* caption;
    std::string value;
};

// Shows the row as well as filling it, so it does not matter whether the layout starts with the
// row hidden.
void fill(const FactRow& f) {
    engine::Node* row = widgetIn(f.block, f.row);
    if (!row) return;
    row->setVisible(true);
    setText(row, "comment", lang(f.caption));
    setText(row, "comment_1", f.value);
}

// The table may list fewer values than the sheet asks for; a missing speed reads as the text "0"
// and a missing durability as the number 0, so no index runs past the end.
std::string speedAt(const ShipCollectRow& r, size_t i) { return i < r.speed.size() ? r.speed[i] : "0"; }
double durabilityAt(const ShipCollectRow& r, size_t i) { return i < r.durability.size() ? r.durability[i] : 0; }

}  // namespace

AtlasMianShipDetial::AtlasMianShipDetial(const AtlasPaperRow& row)
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3, {"panel_atlas_main/panel_atlas_main"}) {
    // Must come before showDitlePanel, which finds its widgets inside this sheet.
    m_content = LayoutLoader::load(std::string(Config::LAYOUT_PATH) + CONTENT_LAYOUT);
    initBtn();
    initLabel();
    showDitlePanel(row);
    engine::Node* area = widgetIn(getChild("panel"), "huadong");
    if (!area) return;
    m_content->setPosition(0, CONTENT_Y);
    area->addChild(m_content);
    registerSlider(*area);
}

void AtlasMianShipDetial::registerSlider(engine::Node& area) {
    // The slider takes the window from the area's parent and the travel from the area's box, once,
    // now. The list's clipping node has no size of its own and the area's own box is the window's,
    // so for that measurement the window is the clipping region and the box the sheet's alone:
    // the area then travels from 0 (the top of the sheet showing) until the sheet's bottom meets
    // the window's.
    auto* clip = dynamic_cast<engine::ClippingNode*>(area.parent());
    // Both sizes are kept so that they can be put back after the measurement. Without a clipping
    // parent only the area's own size is swapped.
    const engine::Size clipSize = clip ? clip->contentSize() : engine::Size{};
    const engine::Size areaSize = area.contentSize();
    if (clip) clip->setContentSize(clip->clippingRegion().size);
    area.setContentSize({});
    // Vertical only; the popup has no tap action.
    utils::registerContentSlider(area.shared_from_this(), 30, 2);
    // The slider has taken its measurements by now, so the real sizes return for everything else
    // that reads them.
    area.setContentSize(areaSize);
    if (clip) clip->setContentSize(clipSize);
}

void AtlasMianShipDetial::initBtn() {
    engine::Node* holder = widgetIn(getChild("panel"), "btn_red");
    setText(holder, "txt_name", lang("panel_atlas_txt_comment_1"));
    if (auto* button = dynamic_cast<engine::Button*>(widgetIn(holder, "btn_red")))
        onClicked(button, [this] { closePanel(); });
}

// Fills the card, then the facts, then the description. Submarines and other ships use the same
// row widgets in a different order, and only some ships need a tenth row, which also decides where
// the description stands.
void AtlasMianShipDetial::showDitlePanel(const AtlasPaperRow& paper) {
    engine::Node* p1 = widgetIn(m_content.get(), "panel_1");
    engine::Node* p2 = widgetIn(m_content.get(), "panel_2");
    engine::Node* item = widgetIn(p1, "ship_item");

    if (engine::Label* name = labelIn(item, "ship_name")) {
        name->setString(paper.name);
        if (auto colour = QualitySystem::getColorByQuality(paper.quality)) name->setColor(*colour);
    }
    addScaled(widgetIn(item, "img_box"), QualitySystem::getShipBigBack(paper.quality), kCardWidth);
    if (engine::Node* type = widgetIn(item, "ship_type")) type->addChild(GlobalSystem::getShipTypeIcon(paper.shipType));

    // Without a ship row the picture, flag and description stay empty, but the card and the facts
    // are still shown.
    const std::optional<AtlasShipRow> ship = AtlasRows::shipRow(paper.shipId);
    if (ship) {
        const std::string picture =
            std::string(Config::RES_SHIP_PATH) + "y_" + ship->modelUrl + std::string(Config::RES_FORMAT);
        addScaled(widgetIn(item, "ship_img"), FileManager::loadImg(picture, std::nullopt, std::nullopt, true).sprite,
                  kShipWidth);
        const std::string flag = std::string(Config::RES_ICON_PATH) + "country_" + std::to_string(ship->country) +
                                 std::string(Config::RES_FORMAT);
        if (engine::Node* country = widgetIn(p1, "coun_img")) country->addChild(FileManager::loadImg(flag).sprite);
    } else {
        platform::Log::writef("##########Error:ShipData is not Found, id:{}", paper.shipId);
    }

    setText(p1, "comment_1", lang("panel_atlas_txt_comment_2"));
    setText(p1, "comment_wq", lang("panel_atlas_txt_comment_3"));

    // These are lookup keys into the layout, so their spelling, the odd sixth one included, has to
    // agree with the widget names there. The order is the order in which the facts are assigned
    // below.
    static constexpr std::array<const char*, 9> kRows = {"comment_til_1", "comment_til_2", "comment_til_3",
                                                         "comment_til_4", "comment_til_5", "commnet_til_6",
                                                         "comment_til_7", "comment_til_8", "comment_til_9"};
    static constexpr std::array<const char*, 4> kWeapons = {"comment_wq_1", "comment_wq_2", "comment_wq_3",
                                                            "comment_wq_4"};
    // Facts are keyed by the blueprint id, unlike the ship row above, which is keyed by the ship
    // id.
    const ShipCollectRow* facts = ShipCollectDataLib::getShipDataById(paper.id);
    bool tenthRow = false;
    if (!facts) {
        // Every collectable blueprint should have facts; without them the sheet keeps the card
        // and the description rather than showing empty rows.
        platform::Log::writef("##########Error:ShipCollectData is not Found, id:{}", paper.id);
        for (const char* row : kRows) hide(p1, row);
        for (const char* line : kWeapons) hide(p1, line);
        hide(p1, "comment_1");
        hide(p1, "comment_wq");
        hide(p2, "comment_til_1");
    } else {
        // Points at the strings in the facts row, in the same order as kWeapons, so that one index
        // serves both.
        const std::array<const std::string*, 4> weapons = {&facts->weapon1, &facts->weapon2, &facts->weapon3,
                                                           &facts->weapon4};
        for (size_t i = 0; i < kWeapons.size(); ++i) {
            engine::Label* line = labelIn(p1, kWeapons[i]);
            if (!line) continue;
            line->setString(*weapons[i]);
            // A ship with fewer than four weapons hides the spare lines.
            line->setVisible(!weapons[i]->empty());
        }

        const ShipCollectRow& r = *facts;
        const std::string durability =
            lang("panel_atlas_txt_comment_7_2", durabilityAt(r, 0), durabilityAt(r, 1));
        const std::string crew = lang("panel_atlas_txt_comment_8_2", r.member);
        // The type is taken from the facts row and not from the blueprint row. It selects the
        // first two captions and the layout of the rows from the seventh on.
        const bool submarine = r.shipType == SHIP_TYPE_SS;
        std::vector<FactRow> rows = {
            {p1, kRows[0], submarine ? "panel_atlas_txt_comment_4_1" : "panel_atlas_txt_comment_4_3",
             lang("panel_atlas_txt_comment_4_5", r.norDrainage)},
            {p1, kRows[1], submarine ? "panel_atlas_txt_comment_4_2" : "panel_atlas_txt_comment_4_4",
             lang("panel_atlas_txt_comment_4_5", r.maxDrainage)},
            {p1, kRows[2], "panel_atlas_txt_comment_5_1", lang("panel_atlas_txt_comment_5_4", r.length)},
            {p1, kRows[3], "panel_atlas_txt_comment_5_2", lang("panel_atlas_txt_comment_5_4", r.width)},
            {p1, kRows[4], "panel_atlas_txt_comment_5_3", lang("panel_atlas_txt_comment_5_4", r.draught)},
            {p1, kRows[5], "panel_atlas_txt_comment_6_1_1", lang("panel_atlas_txt_comment_6_1_2", r.power)},
        };
        // A submarine shows two speeds, which pushes durability to the ninth row and crew into the
        // second block as the tenth.
        if (submarine) {
            rows.push_back({p1, kRows[6], "panel_atlas_txt_comment_6_2_1",
                            lang("panel_atlas_txt_comment_6_2", speedAt(r, 0))});
            rows.push_back({p1, kRows[7], "panel_atlas_txt_comment_6_2_2",
                            lang("panel_atlas_txt_comment_6_2", speedAt(r, 1))});
            rows.push_back({p1, kRows[8], "panel_atlas_txt_comment_7_1", durability});
            rows.push_back({p2, "comment_til_1", "panel_atlas_txt_comment_8_1", crew});
            tenthRow = true;
        } else {
            // With a single speed, durability and crew each move up one row. That frees the tenth
            // row for the plant value, shown only when it is above zero.
            rows.push_back({p1, kRows[6], "panel_atlas_txt_comment_6_1",
                            lang("panel_atlas_txt_comment_6_2", speedAt(r, 0))});
            rows.push_back({p1, kRows[7], "panel_atlas_txt_comment_7_1", durability});
            rows.push_back({p1, kRows[8], "panel_atlas_txt_comment_8_1", crew});
            tenthRow = r.plant > 0;
            if (tenthRow)
                rows.push_back({p2, "comment_til_1", "panel_atlas_txt_comment_9_1",
                                lang("panel_atlas_txt_comment_9_2", r.plant)});
            else
                hide(p2, "comment_til_1");
        }
        for (const FactRow& f : rows) fill(f);
    }

    // No branch above fills these three widgets, so they are hidden for every ship.
    hide(p2, "comment_til_2");
    hide(p2, "comment_wp_1");
    hide(p2, "comment_wp_2");
    setText(p2, "comment_til", ship ? ship->desc : std::string());
    // With a tenth row the description stands at 16 and not 40, which is 24 units lower. Text and
    // backdrop get the same height so that they stay together.
    const float descY = tenthRow ? kDescYBelowRow : kDescY;
    if (engine::Node* desc = widgetIn(p2, "comment_til")) desc->setPositionY(descY);
    if (engine::Node* back = widgetIn(p2, "comment_bg")) back->setPositionY(descY);
}

// The sheet is held both by the scroll area as its child and by m_content, so both have to let go
// of it.
void AtlasMianShipDetial::closing() {
    if (engine::Node* area = toolkit::findWidget(getChild("panel"), "huadong")) area->removeAllChildren();
    m_content.reset();
}
