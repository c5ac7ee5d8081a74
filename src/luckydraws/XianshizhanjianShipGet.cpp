/*
 * Shows the result of a draw in a dialog that is reused for as long as it stays open. show stores
 * the draw, rank and total in the instance and then calls update, which paints them. The
 * constructor wires the buttons once, before any draw has been stored, so its handlers read m_draw
 * when clicked. Draw-again goes to the system, and a successful reply comes back through show,
 * which refills the same dialog.
 */
#include "luckydraws/XianshizhanjianShipGet.h"

#include "frame/AudioManager.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/FileManager.h"
#include "frame/SpriteHelpers.h"
#include "luckydraws/XianshizhanjianPanel.h"
#include "shipgrowth/PaperDataLib.h"
#include "shipgrowth/PaperPanel.h"
#include "shipgrowth/PaperTables.h"
#include "ships/ShipDataLib.h"
#include "ships/ShipViews.h"
#include "ships/ShopSpyShipDitlPanel.h"
#include "toolkit/QualitySystem.h"
#include "toolkit/SceneSystem.h"
#include "welfare/RewardCell.h"

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {
constexpr engine::Color3B kHighlight{255, 204, 0};

// Adds a named effect at a point in the holder's coordinates; a missing holder or an effect that
// can't be loaded is skipped.
void particle(engine::Node* holder, const char* name, engine::Vec2 at) {
    if (!holder) return;
    if (auto p = GlobalSystem::addParticial(name)) {
        p->setPosition(at);
        holder->addChild(p);
    }
}
}  // namespace

void XianshizhanjianShipGet::show(const XianshizhanjianSystem::Draw& draw, int rank, int totalScore) {
    XianshizhanjianShipGet* p = instance();
    // The sound belongs to the opening alone; a refill finds the instance and skips this block.
    if (!p) {
        p = openOne();
        AudioManager::playSound(AudioManager::SOUND_SHIPS_SC);
    }
    // The three fields must be set before update, which takes what it paints from them and has no
    // parameters.
    p->m_draw = draw;
    p->m_rank = rank;
    p->m_total = totalScore;
    p->update();
}

XianshizhanjianShipGet::XianshizhanjianShipGet() : SinglePanel(LAYOUT, 0, {"shipyard_ship_get/shipyard_ship_get"}) {
    setShadowClose(false);
    SceneSystem::setAllTouchEnable(true);
    setText(need("title"), lang("panel_shipget_txt_titile"));
    engine::Node* buttons = need("panel_btn");
    // The price comes from the latest activity record, read at opening and not changed by a
    // refill. Fewer than four fields leave it blank.
    const auto para = XianshizhanjianPanel::para();
    setText(at(buttons, "price"), para.size() >= 4 ? para[3] : "");
    engine::Node* closeBtn = at(buttons, "btn_blue");
    setText(closeBtn, "txt_name", lang("panel_xianshizhanjian_shipget_btn_1"));
    onClicked(toolkit::findWidget<engine::Button>(closeBtn, "btn_blue"), [this] { closePanel(); });
    engine::Node* desc = at(buttons, "btn_desc");
    setText(desc, "txt_name", lang("panel_xianshizhanjian_shipget_btn_2"));
    // m_draw is read at the click, so after a refill the button opens the newest ship. The path is
    // blueprint id, blueprint row, ship id; with no row for the blueprint the click does nothing.
    onClicked(toolkit::findWidget<engine::Button>(desc, "btn_red"), [this] {
        if (const PaperRow* paper = PaperDataLib::getDataByPaperId(m_draw.paper)) ShopSpyShipDitlPanel::open(paper->shipId);
    });
    engine::Node* more = at(buttons, "btn_more");
    setText(more, "txt_name", lang("panel_xianshizhanjian_shipget_btn_3"));
    // Whether the next draw is free or paid is decided at the click, from the free count and the
    // mode of the last successful draw.
    onClicked(toolkit::findWidget<engine::Button>(more, "btn_red"), [] { XianshizhanjianSystem::AutoChouJiang(); });
    engine::Node* bg = need("bg");
    // These two effects are added in the constructor, so they start once per opening, while the
    // effects around the ship are added by each fill.
    particle(bg, "dian", {300, 400});
    particle(bg, "fireFlash", {300, 400});
}

// Paints the stored draw. It runs after the constructor on opening and once more for each further
// draw, so it has to replace contents and not assume a fresh layout.
void XianshizhanjianShipGet::update() {
    ++m_fills;
    engine::Node* card = need("ship");
    const ShipRow* ship = ShipDataLib::getShipDataByPaperId(m_draw.paper);
    // The ship is found through the blueprint. Without one the card part is skipped as a whole,
    // while the score, rank and piece lines below are still written.
    if (ship) {
        const ShipModelRow* model = ShipModelDataLib::getModelById(ship->modelId);
        const auto colour = QualitySystem::getColorByQuality(ship->quality).value_or(kWhite);
        setColor(at(card, "light_box"), colour);
        engine::Node* top = at(card, "top_ui");
        if (auto* name = toolkit::findWidget<engine::Label>(top, "ship_name")) {
            name->setString(ship->name);
            name->setColor(colour);
        }
        if (auto type = PaperPanel::getShipPaperType(ship->shipType)) replaceIn(at(top, "ship_type"), type->second);
        if (auto back = PaperPanel::getImgByQuality(ship->quality)) {
            sizePlaceholder(back.get(), kBigBack);
            replaceIn(at(card, "ship_bg_img"), back);
        }
        engine::Node* picture = at(card, "ship_img");
        putShipPicture(picture, model, 400);
        // The model row is looked up separately from the ship and may be missing; then the flag is
        // left out and the name and type still show.
        if (model) {
            // The file name is built from the country number: country 2 gives "country_2" between
            // the icon path and the image extension.
            auto flag = FileManager::loadImg(std::string(Config::RES_ICON_PATH) + "country_" + std::to_string(model->country) +
                                             std::string(Config::RES_FORMAT));
            sizePlaceholder(flag.get(), {40, 28});
            replaceIn(at(top, "county"), flag.sprite);
        }
        // One effect sits at the picture's origin and four at half the card's size from it. For a
        // card of 400 by 200 they lie at x -200 and 200 and at y 100 and -100.
        if (picture && card) {
            const engine::Size s = card->contentSize();
            particle(picture, "zhongjian", {0, 0});
            particle(picture, "zuo", {-s.width / 2, 0});
            particle(picture, "you", {s.width / 2, 0});
            particle(picture, "shang", {0, s.height / 2});
            particle(picture, "xia", {0, -s.height / 2});
        }
    }
    engine::Node* bottom = need("bottom");
    RewardCell::centred(at(bottom, "jifen_comment_1"), 400, 28, 18,
                          {{lang("panel_xianshizhanjian_shipget_comment_1"), kWhite},
                           {std::to_string(m_draw.score), kHighlight},
                           {lang("panel_xianshizhanjian_shipget_comment_2"), kWhite}});
    RewardCell::centred(at(bottom, "jifen_comment_2"), 400, 28, 18,
                          {{lang("panel_xianshizhanjian_shipget_comment_3"), kWhite},
                           {std::to_string(m_total), kHighlight},
                           {lang("panel_xianshizhanjian_shipget_comment_4"), kWhite}});
    // Rank 0 is not printed as a number; a single phrase takes the place of the three-part line.
    if (m_rank != 0)
        RewardCell::centred(at(bottom, "jifen_comment_3"), 400, 28, 18,
                              {{lang("panel_xianshizhanjian_shipget_comment_5"), kWhite},
                               {std::to_string(m_rank), kHighlight},
                               {lang("panel_xianshizhanjian_shipget_comment_6"), kWhite}});
    else
        RewardCell::centred(at(bottom, "jifen_comment_3"), 400, 28, 18, {{lang("panel_xianshizhanjian_shipget_comment_9"), kWhite}});
    // A draw without a known piece leaves the name empty and white; the words on both sides of it
    // remain.
    const PaperPieceRow* piece = PaperPieceDataLib::getDataById(m_draw.piece);
    RewardCell::centred(need("pieces"), 560, 30, 18,
                          {{lang("panel_xianshizhanjian_shipget_comment_7"), kWhite},
                           {piece ? piece->name : "", piece ? QualitySystem::getColorByQuality(piece->quality).value_or(kWhite) : kWhite},
                           {lang("panel_xianshizhanjian_shipget_comment_8"), kWhite}});
}
