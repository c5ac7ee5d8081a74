/*
 * Builds the parts that the draw result screens have in common on nodes owned by the calling
 * panel. The button functions store callbacks that run long after the call, while the card
 * functions change the node tree at once and leave the flight to engine actions. A ten-draw slot
 * passes through three calls in a fixed order: slotHomes reads its place in the layout,
 * resetTenDrawSlot clears it, and flyTenDrawCard fills it and moves the slot itself. The plate and
 * label of a slot hang on the root, where the reset finds them again by tag.
 */
#include "shop/ShopResultViews.h"

#include "engine/Action.h"
#include "engine/Label.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/FileManager.h"
#include "frame/LayoutLoader.h"
#include "frame/SpriteHelpers.h"
#include "profile/ShareSystem.h"
#include "shipgrowth/PaperDataLib.h"
#include "ships/ShipViews.h"
#include "ships/ShopSpyShipDitlPanel.h"
#include "shop/ShopViews.h"
#include "toolkit/BasePanel.h"

#include <memory>
#include <utility>

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

// Tag by which removeTenDrawSkeleton finds the skeleton again; another child of the background
// with this tag would be taken for it.
constexpr int kSkeletonTag = 103;

std::string cfg(std::string_view s) { return std::string(s); }

}  // namespace

namespace ShopResultViews {

// shipId and shareText are captured by reference and read at the tap, so they must live as long as
// the handlers do: pass fields of the panel, not temporaries. A redraw in place can then change
// both without wiring the buttons again.
void wireOneDrawButtons(BasePanel& panel, std::function<void()> again, const int& shipId, const std::string& shareText) {
    engine::Node* bar = panel.need("panel_btn");
    engine::Node* price = at(bar, "panel_price");
    toolkit::setCaption(at(bar, "btn_1"), lang("panel_shop_spy_hav_txt_1"));
    panel.onClicked(toolkit::findWidget<engine::Button>(at(bar, "btn_1"), "btn_blue"), [&panel] { panel.closePanel(); });
    toolkit::setCaption(at(price, "btn"), lang("panel_shop_spy_hav_txt_2"));
    panel.onClicked(toolkit::findWidget<engine::Button>(at(price, "btn"), "btn_red"), std::move(again));
    toolkit::setCaption(at(bar, "btn_2"), lang("panel_shop_spy_hav_txt_4"));
    panel.onClicked(toolkit::findWidget<engine::Button>(at(bar, "btn_2"), "btn_red"), [&shipId] {
        if (shipId) ShopSpyShipDitlPanel::open(shipId);
    });
    engine::Node* share = panel.getChild("share");
    setText(share, "txt_name", lang("btn_share_first"));
    // Hidden until offerShare has a blueprint to judge.
    show(share, false);
    // The button lies in a holder of the same name.
    panel.onClicked(toolkit::findWidget<engine::Button>(toolkit::findWidget(share, "btn_share"), "btn_share"),
                    [&panel, &shareText] {
                        ShareSystem::showShareAlert(shareText);
                        show(panel.getChild("share"), false);
                    });
}

void wireTenDrawButtons(BasePanel& panel, std::function<void()> oneMore, std::function<void()> tenMore) {
    engine::Node* bar = panel.need("panel_btn");
    toolkit::setCaption(at(bar, "btn_1"), lang("panel_shop_spy_hav_txt_1"));
    panel.onClicked(toolkit::findWidget<engine::Button>(at(bar, "btn_1"), "btn_blue"), [&panel] { panel.closePanel(); });
    engine::Node* one = at(at(bar, "panel_price"), "btn");
    toolkit::setCaption(one, lang("panel_shop_spy_hav_txt_2"));
    panel.onClicked(toolkit::findWidget<engine::Button>(one, "btn_red"), std::move(oneMore));
    // Here btn_2 wraps a further "btn" node, unlike the one-draw bar, where btn_2 itself carries
    // the caption.
    engine::Node* ten = at(at(bar, "btn_2"), "btn");
    toolkit::setCaption(ten, lang("panel_shop_spy_hav_txt_3"));
    panel.onClicked(toolkit::findWidget<engine::Button>(ten, "btn_red"), std::move(tenMore));
}

// Slot i lands at index i - 1. A missing slot still gets an entry, so the list has ten places and
// later slots keep their index. Call it before the first flight: flyTenDrawCard moves the slots,
// and their positions are then no longer those of the layout.
std::vector<engine::Vec2> slotHomes(const BasePanel& panel) {
    std::vector<engine::Vec2> homes;
    for (int i = 1; i <= 10; ++i) {
        engine::Node* slot = panel.getChild("panel_paper_" + std::to_string(i));
        homes.push_back(slot ? slot->position() : engine::Vec2{});
    }
    return homes;
}

// Adds to what is there and removes nothing, so a second call stacks a second pair. The returned
// count, 0 for a null background, lets the caller remember that the particles are in place.
int addBackgroundEffects(engine::Node* bg) {
    if (!bg) return 0;
    int added = 0;
    for (const char* name : {"dian", "fireFlash"}) {
        auto p = GlobalSystem::addParticial(name);
        p->setPosition(300, 400);
        bg->addChild(p);
        ++added;
    }
    return added;
}

int showOneDrawCard(engine::Node* card, const PaperRow& paper) {
    setText(card, "ship_name", paper.name);
    setColor(at(card, "ship_name"), ShopViews::qualityColour(paper.quality));
    ShopViews::fillPaperCard(card, paper);
    // Measured after the fill and before the particles join the card, so the box is that of the
    // filled card.
    const engine::Rect box = card->cascadeBoundingBox();
    const float w = box.size.width, h = box.size.height;
    // The offsets fit a card that reaches left and up from its origin. For a box of 200 by 300
    // they are (-100, 150), (-200, 150), (0, 150), (-100, 300) and (-100, 0).
    const std::pair<const char*, engine::Vec2> effects[] = {
        {"zhongjian", {-w / 2, h / 2}}, {"zuo", {-w, h / 2}}, {"you", {0, h / 2}}, {"shang", {-w / 2, h}}, {"xia", {-w / 2, 0}}};
    int added = 0;
    for (const auto& [name, where] : effects) {
        auto p = GlobalSystem::addParticial(name);
        p->setPosition(where);
        card->addChild(p);
        ++added;
    }
    return added;
}

// Below quality 4 the text of an earlier draw stays in shareText, but the offer that would send it
// is hidden. An unknown ship type adds nothing to the text.
void offerShare(engine::Node* share, const PaperRow& paper, std::string& shareText) {
    if (paper.quality >= 4) {
        shareText = lang("Share_Dec_2") + paper.name + GlobalSystem::getShipType(paper.shipType).value_or("") +
                    lang("Share_Dec_3");
        show(share, ShareSystem::needShow(ShareSystem::SHARE_TYPE_SHIP_ONE));
    } else {
        show(share, false);
    }
}

void playTenDrawSkeleton(engine::Node* bg) {
    if (!bg) return;
    removeTenDrawSkeleton(bg);
    const std::string base = cfg(Config::UI_PATH) + "shop_spy_hav_one/shilianchou";
    // The three files differ in their ending alone. If no skeleton comes back, the background
    // stays without one, since the old one has already been removed.
    if (auto bone = GlobalSystem::addAnimationByBone(base + cfg(Config::RES_FORMAT), base + ".plist", base + ".xml",
                                                     "shilianchou", true)) {
        const engine::Size s = bg->contentSize();
        bone->setPosition(s.width / 2, s.height / 2);
        bone->setTag(kSkeletonTag);
        bg->addChild(bone, 0);
        bone->play("normal");
    }
}

void removeTenDrawSkeleton(engine::Node* bg) {
    // A null background and a background without a skeleton both end here with nothing done.
    if (engine::Node* old = bg ? bg->getChildByTag(kSkeletonTag) : nullptr) old->removeFromParent();
}

void resetTenDrawSlot(engine::Node* root, engine::Node* slot, engine::Vec2 home, int i) {
    // A redraw can come while the previous card is still flying. Stopping the actions first drops
    // the old sequence with its landing step, which would otherwise go on moving the slot.
    slot->stopAllActions();
    slot->removeAllChildren();
    slot->setPosition(home);
    slot->setScale(1);
    // A flight stopped halfway leaves the slot tilted and small, so rotation and scale are put
    // back as well as the position.
    slot->setRotation(0);
    // For i from 1 to 10 the plates use tags 31 to 40 and the labels 1 to 10, so the two ranges do
    // not meet.
    if (engine::Node* old = root->getChildByTag(30 + i)) old->removeFromParent();
    if (engine::Node* old = root->getChildByTag(i)) old->removeFromParent();
}

// Expects a slot fresh from resetTenDrawSlot: the card, plate and label are added without looking
// for earlier ones.
void flyTenDrawCard(engine::Node* root, engine::Node* slot, engine::Vec2 home, int i, const PaperRow& paper, double delay,
                    std::function<void()> landed, std::optional<float> typeIconScale) {
    auto card = LayoutLoader::load(cfg(Config::LAYOUT_PATH) + CARD);
    card->setScale(0.45f);
    slot->addChild(card);
    // Plate and label sit on the root and do not travel with the slot. For a home of (100, 400)
    // the plate goes to (100, 325) and the label to (100, 324), drawn above it by its higher
    // z-order.
    const engine::Vec2 anchor{home.x, home.y - 75};
    auto plate = FileManager::loadImg(cfg(Config::UI_PATH) + "shop_spy_hav_one/game_boat_once_small_bg" +
                                      cfg(Config::RES_FORMAT)).sprite;
    sizePlaceholder(plate.get(), {200, 30});
    plate->setScale(0.45f, 0.6f);
    plate->setPosition(anchor);
    plate->setTag(30 + i);
    root->addChild(plate, 4);
    auto name = engine::Label::create(paper.name, cfg(Config::RES_FONT_UI_PATH), 18);
    name->setColor(ShopViews::qualityColour(paper.quality));
    name->setPosition(anchor.x, anchor.y - 1);
    name->setTag(i);
    root->addChild(name, 5);
    name->setVisible(false);
    plate->setVisible(false);
    ShopViews::fillPaperCard(card.get(), paper);
    if (typeIconScale)
        if (engine::Node* type = at(card.get(), "ship_type_img")) type->setScale(*typeIconScale);
    // The slot, not the card, is what flies, which is why its home has to be passed in.
    slot->setPosition(0, 70);
    slot->setScale(0.01f);
    // Held weakly, so the stored action does not keep the nodes alive and the landing step skips
    // one that is gone.
    std::weak_ptr<engine::Node> wName = name, wPlate = plate, wCard = card;
    // With a delay of 0.6 the slot waits until 0.6 seconds and lands at 0.9. The spin of 2880
    // degrees is eight full turns, so the card ends upright.
    slot->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::Spawn::create(engine::MoveTo::create(0.3, home), engine::ScaleTo::create(0.3, 1.0f),
                              engine::RotateBy::create(0.3, 2880)),
        engine::CallFunc::create([wName, wPlate, wCard, landed = std::move(landed)] {
            if (auto n = wName.lock()) n->setVisible(true);
            if (auto p = wPlate.lock()) p->setVisible(true);
            if (auto c = wCard.lock()) c->addChild(GlobalSystem::addParticial("pq10"));
            if (landed) landed();
        })));
}

}  // namespace ShopResultViews
