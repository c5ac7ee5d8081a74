/*
 * Lets the player pick one reward from a gift's pool and asks the server for it. The constructor
 * turns the pool's blueprint and blueprint piece rows into candidates, and draw() puts them into
 * numbered slots. Tapping a slot moves or clears a single selection, which alone decides whether
 * the confirm button works. confirm() only sends the request; the panel stays up until
 * selectResult() gets the answer and, on success, closes it and shows the reward popup. Slot
 * numbers count from 1 and candidates from 0, with selection 0 meaning none.
 */
#include "player/EightSelectOnePanel.h"

#include "ships/ShipDataLib.h"
#include "ships/ShopSpyShipDitlPanel.h"
#include "shipgrowth/PaperDataLib.h"
#include "shipgrowth/PaperTables.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Constants.h"
#include "frame/FileManager.h"
#include "frame/SpriteHelpers.h"
#include "frame/Toasts.h"
#include "player/ClientDropDataLib.h"
#include "player/ItemDataLib.h"
#include "player/ItemsShowPanel.h"
#include "player/PlayerRequests.h"
#include "shop/ShopViews.h"
#include "toolkit/QualitySystem.h"
#include "toolkit/TouchRules.h"

using Config_LocaleText::lang;
using namespace Constants;

namespace {

constexpr int SLOTS = 8;

std::string slotName(int n) { return "item" + std::to_string(n); }

// The ship of a blueprint and its model picture.
void shipOf(const PaperRow& paper, EightSelectOnePanel::Candidate& c) {
    // The ship id is set even when the ship or model row is missing; in that case only the model
    // name stays empty.
    c.shipId = paper.shipId;
    if (const ShipRow* ship = ShipDataLib::getShipDataById(paper.shipId))
        if (const ShipModelRow* model = ShipModelDataLib::getModelById(ship->modelId)) c.model = model->url;
}

std::optional<EightSelectOnePanel::Candidate> paperCandidate(int paperId) {
    const PaperRow* paper = PaperDataLib::getDataByPaperId(paperId);
    if (!paper) return std::nullopt;
    EightSelectOnePanel::Candidate c;
    c.name = paper->name;
    c.quality = paper->quality;
    c.shipType = paper->shipType;
    shipOf(*paper, c);
    return c;
}

std::optional<EightSelectOnePanel::Candidate> pieceCandidate(int pieceId) {
    const PaperPieceRow* piece = PaperPieceDataLib::getDataById(pieceId);
    if (!piece) return std::nullopt;
    EightSelectOnePanel::Candidate c;
    c.name = piece->fullname;
    c.quality = piece->quality;
    c.shipType = piece->shipType;
    // A piece reaches its ship through the blueprint it belongs to. Without that blueprint the
    // piece is still offered, with shipId 0 and no model name.
    if (const PaperRow* paper = PaperDataLib::getDataByPaperId(piece->paperId)) shipOf(*paper, c);
    return c;
}

}  // namespace

EightSelectOnePanel::EightSelectOnePanel(int giftItemId)
    : SinglePanel("panel_eight_select_one", 0, {"shop_spy_hav_one/shop_spy_hav_one", "paper_ship_item/paper_ship_item"}),
      m_giftId(giftItemId) {
    // An unknown gift item leaves the candidates empty, and the screen is still drawn.
    if (const ItemRow* gift = ItemDataLib::getItemById(giftItemId)) {
        // This call also replaces the list that ClientDropDataLib::getTanBaoList() returns.
        for (const ClientDropRow& r : ClientDropDataLib::getTanBaoDataById(gift->randomId)) {
            std::optional<Candidate> c;
            if (r.type == DROP_TYPE_PAPER) c = paperCandidate(r.item);
            else if (r.type == DROP_TYPE_PAPERPIECE) c = pieceCandidate(r.item);
            // Drops rows of other types and rows whose blueprint or piece is not in the tables.
            // Later candidates move up, so a slot number is a place among the candidates, not in
            // the pool.
            if (!c) continue;
            c->type = r.type;
            c->item = r.item;
            c->count = r.count;
            m_candidates.push_back(*c);
        }
    }
    draw();
}

void EightSelectOnePanel::draw() {
    engine::Node* getBt = need("getBt");
    m_confirm = getBt ? toolkit::findWidget<engine::Button>(getBt, "btn_red") : nullptr;
    if (m_confirm) {
        m_confirm->setImages("#Normal-discharge-red-button_03.png", "#Discharge-press-the-red-button_03.png",
                             "#the_gray_button.png");
        // Nothing is selected yet; select() turns the button on and off from here.
        m_confirm->setEnabled(false);
        onClicked(m_confirm, [this] { confirm(); });
    }
    // The first candidate decides the wording of the title and the button for the whole screen, so
    // a mixed pool is worded after its first entry.
    const bool pieces = !m_candidates.empty() && m_candidates.front().type == DROP_TYPE_PAPERPIECE;
    if (auto* t = need<engine::Label>("title")) t->setString(lang(pieces ? "panel_eight_select_one_1" : "panel_eight_select_one_0"));
    if (getBt)
        if (auto* l = toolkit::findWidget<engine::Label>(getBt, "txt_name"))
            l->setString(lang(pieces ? "panel_eight_select_one_2" : "panel_eight_select_one_3"));

    // Stops at eight slots or at the last candidate, whichever comes first. With 5 candidates,
    // slots 1 to 5 are filled from candidates 0 to 4.
    for (int n = 1; n <= SLOTS && n <= static_cast<int>(m_candidates.size()); ++n) {
        engine::Node* slot = need(slotName(n));
        if (!slot) continue;
        const Candidate& c = m_candidates[n - 1];
        const auto colour = QualitySystem::getColorByQuality(c.quality);
        if (auto* l = toolkit::findWidget<engine::Label>(slot, "name")) {
            l->setString(c.name + " X" + std::to_string(c.count));
            if (colour) l->setColor(*colour);
        }
        if (auto* ship = toolkit::findWidget(slot, "ship")) {
            ship->removeAllChildren();
            FileManager::Image img = FileManager::loadImg(std::string(Config::RES_SHIP_PATH) + "y_" + c.model + std::string(Config::RES_FORMAT));
            if (img.sprite) {
                const float w = img->contentSize().width;
                // Scales every ship picture to a width of 200, so one 400 wide gets 0.5. The test
                // avoids dividing by zero.
                if (w > 0) img->setScale(200 / w);
                ship->addChild(img.sprite);
            }
        }
        if (auto* type = toolkit::findWidget(slot, "type")) {
            type->removeAllChildren();
            if (auto icon = GlobalSystem::getShipTypeIcon(c.shipType)) {
                icon->setScale(0.8f);
                type->addChild(icon);
            }
        }
        if (auto* frame = toolkit::findWidget(slot, "frame"))
            if (colour) frame->setColor(*colour);
        auto* bg = toolkit::findWidget<engine::Sprite>(slot, "bg");
        if (bg)
            if (auto back = ShopViews::getImgByQuality(c.quality)) bg->setSpriteFrame(*back);
        if (auto* w = toolkit::findWidget(slot, "select")) w->setVisible(false);
        if (auto* w = toolkit::findWidget(slot, "mark")) w->setVisible(false);
        if (engine::Node* look = toolkit::findWidget(slot, "look")) {
            if (auto* l = toolkit::findWidget<engine::Label>(look, "txt_name")) l->setString(lang("panel_examine_txt_title"));
            // Copied out because c refers into m_candidates, which closing() empties; the click
            // handler must not hold that reference.
            const int shipId = c.shipId;
            onClicked(toolkit::findWidget<engine::Button>(look, "btn_blue"), [shipId] { ShopSpyShipDitlPanel::open(shipId); });
        }
        if (bg) {
            // n is captured by value, so each slot keeps its own number after the loop ends. The
            // isOpen() test ignores a tap that arrives once the panel is no longer open.
            toolkit::onTapped(bg, [this, n] {
                if (isOpen()) select(n);
            });
        }
    }
    if (engine::Node* ret = need("return")) {
        if (auto* l = dynamic_cast<engine::Label*>(ret)) l->setString(lang("panel_guild_return"));
        toolkit::onTapped(ret, [this] {
            if (isOpen()) closePanel();
        });
    }
    if (engine::Node* bgFull = getChild("bg")) {
        for (const char* effect : {"dian", "fireFlash"})
            if (auto p = GlobalSystem::addParticial(effect)) bgFull->addChild(p);
    }
}

void EightSelectOnePanel::select(int slot) {
    auto show = [this](int n, bool on) {
        // Slot 0 means no selection, so the first pick has no old marks to clear.
        if (n <= 0) return;
        engine::Node* s = getChild(slotName(n));
        if (!s) return;
        if (auto* w = toolkit::findWidget(s, "select")) w->setVisible(on);
        if (auto* w = toolkit::findWidget(s, "mark")) w->setVisible(on);
    };
    // A tap on the selected slot clears it; a tap elsewhere moves the selection. From slot 2,
    // tapping 5 unmarks 2 and marks 5; tapping 5 again returns to 0 and disables the confirm
    // button.
    if (slot == m_selected) {
        show(slot, false);
        m_selected = 0;
    } else {
        show(m_selected, false);
        m_selected = slot;
        show(slot, true);
    }
    if (m_confirm) m_confirm->setEnabled(m_selected != 0);
}

void EightSelectOnePanel::confirm() {
    // Keeps the index below in range: 0 (no selection) or a slot beyond the candidates sends
    // nothing.
    if (m_selected < 1 || m_selected > static_cast<int>(m_candidates.size())) return;
    // The request names the reward by its item id, not by slot. Slot 3 sends the item of candidate
    // 2.
    SocketSender::DceUsePaperPieceGift(m_giftId, m_candidates[m_selected - 1].item);
}

void EightSelectOnePanel::selectResult(bool success) {
    EightSelectOnePanel* p = instance();
    if (!p) return;
    if (!success) {
        // On failure the panel stays open with its selection, so the player can pick again.
        GlobalSystem::toastKey("panel_reward_txt_growup_window_7");
        return;
    }
    std::vector<RewardRecord> rewards;
    // Only a success flag arrives here, so the popup's reward is taken from the selected
    // candidate. It must be copied before closePanel(), since closing() clears both the candidates
    // and the selection.
    if (p->m_selected >= 1 && p->m_selected <= static_cast<int>(p->m_candidates.size())) {
        const Candidate& c = p->m_candidates[p->m_selected - 1];
        rewards.push_back({c.type, c.item, c.count});
    }
    p->closePanel();
    BagChestOpenPanel::open(rewards, true, 0, RewardPopupActions::titled(lang("panel_monthSignIn_tit2")));
}

void EightSelectOnePanel::closing() {
    m_candidates.clear();
    // With the selection back at 0, a late confirm() returns without sending.
    m_selected = 0;
    m_confirm = nullptr;
}
