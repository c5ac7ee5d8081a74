#include "shop/ShopResultPanels.h"

#include "engine/Action.h"
#include "engine/Label.h"
#include "frame/AudioManager.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/FileManager.h"
#include "frame/LayoutLoader.h"
#include "frame/SpriteHelpers.h"
#include "tutorial/TutorialManager.h"
#include "platform/Log.h"
#include "shipgrowth/PaperDataLib.h"
#include "ships/ShipDataLib.h"
#include "ships/ShipViews.h"
#include "ships/ShopSpyShipDitlPanel.h"
#include "shop/ShopBuySpyPanel.h"
#include "shop/ShopPanel.h"
#include "shop/ShopRequests.h"
#include "profile/ShareSystem.h"
#include "shop/ShopSystem.h"
#include "shop/ShopTables.h"
#include "shop/ShopViews.h"
#include "toolkit/QualitySystem.h"

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

std::string cfg(std::string_view s) { return std::string(s); }

engine::Color3B qualityColour(int q) { return QualitySystem::getColorByQuality(q).value_or(kWhite); }

}  // namespace

// --- one draw ---------------------------------------------------------------------------------

namespace {
struct OneState {
    std::vector<int> ids;
    int tier = 0;
    std::string shareText;
};
OneState& one() {
    static OneState s;
    return s;
}
}  // namespace

ShopSpyHavOneForType3Panel* ShopSpyHavOneForType3Panel::s_open = nullptr;

void ShopSpyHavOneForType3Panel::load() {
    s_open = nullptr;
    one() = OneState{};
}
void ShopSpyHavOneForType3Panel::setIdList(const std::vector<int>& ids) { one().ids = ids; }
void ShopSpyHavOneForType3Panel::setSpyType(int tier) { one().tier = tier; }
int ShopSpyHavOneForType3Panel::spyType() { return one().tier; }

void ShopSpyHavOneForType3Panel::open() {
    if (s_open) return;
    new ShopSpyHavOneForType3Panel();
}

ShopSpyHavOneForType3Panel::ShopSpyHavOneForType3Panel() : BasePanel(LAYOUT, 0, {"alert_share/alert_share"}) {
    s_open = this;
    engine::Node* bar = need("panel_btn");
    engine::Node* price = at(bar, "panel_price");
    toolkit::setCaption(at(bar, "btn_1"), lang("panel_shop_spy_hav_txt_1"));
    onClicked(toolkit::findWidget<engine::Button>(at(bar, "btn_1"), "btn_blue"), [this] { closePanel(); });
    toolkit::setCaption(at(price, "btn"), lang("panel_shop_spy_hav_txt_2"));
    onClicked(toolkit::findWidget<engine::Button>(at(price, "btn"), "btn_red"),
              [] { SocketSender::ShopSpy(one().tier, SpyDataLib::MODE_TICKET, false); });
    toolkit::setCaption(at(bar, "btn_2"), lang("panel_shop_spy_hav_txt_4"));
    onClicked(toolkit::findWidget<engine::Button>(at(bar, "btn_2"), "btn_red"), [this] {
        if (m_shipId) ShopSpyShipDitlPanel::open(m_shipId);
    });
    // The share offer shows for a blueprint of grade A or better, while the share rules allow.
    engine::Node* share = getChild("share");
    setText(share, "txt_name", lang("btn_share_first"));
    show(share, false);
    // The button lies in a holder of the same name.
    onClicked(toolkit::findWidget<engine::Button>(toolkit::findWidget(share, "btn_share"), "btn_share"), [this] {
        ShareSystem::showShareAlert(one().shareText);
        show(getChild("share"), false);
    });
    for (const char* n : {"desc", "gem", "comment"}) show(at(price, n), false);
    setText(need("title"), lang("panel_shop_spy_hav_txt_6"));
    setText(at(need("panel_money"), "comment_1"), lang("panel_shop_spy_hav_txt_5"));
    refresh();
    TutorialManager::RunStep();
}

void ShopSpyHavOneForType3Panel::RefreshPanel() {
    if (s_open) s_open->refresh();
}

void ShopSpyHavOneForType3Panel::refresh() {
    AudioManager::playSound(AudioManager::SOUND_HAV_PAPER_ONE);
    const int tier = one().tier;
    engine::Node* price = at(getChild("panel_btn"), "panel_price");
    engine::Node* money = getChild("panel_money");
    if (tier >= 1 && tier <= 4) {
        const std::string frame = ShopViews::ticketFrame(tier);
        ShopViews::setFrame(at(at(at(price, "price"), "dem"), "gem"), frame);
        setText(at(price, "price"), "number", " X 1");
        ShopViews::setFrame(at(at(money, "gem"), "gem"), frame);
        setText(money, "number", std::to_string(ShopViews::ticketsOf(tier)));
        show(at(money, "comment_1"), false);
        show(at(price, "gem"), false);
        show(at(price, "desc"), false);
    }
    engine::Node* bg = getChild("bg");
    if (m_bgEffects == 0 && bg) {
        for (const char* name : {"dian", "fireFlash"}) {
            auto p = GlobalSystem::addParticial(name);
            p->setPosition(300, 400);
            bg->addChild(p);
            ++m_bgEffects;
        }
    }
    // Only the first blueprint of the list is shown; an empty list shows no card.
    if (one().ids.empty()) {
        platform::Log::write("ShopSpyHavOneForType3Panel: a draw without a blueprint");
        return;
    }
    showShipPaper(one().ids.front());
}

void ShopSpyHavOneForType3Panel::showShipPaper(int paperId) {
    const PaperRow* paper = PaperDataLib::getDataByPaperId(paperId);
    engine::Node* card = getChild("panel_paper");
    if (!paper || !card) {
        platform::Log::writef("ShopSpyHavOneForType3Panel: blueprint {} has no row", paperId);
        return;
    }
    m_shipId = paper->shipId;
    setText(card, "ship_name", paper->name);
    setColor(at(card, "ship_name"), qualityColour(paper->quality));
    ShopViews::fillPaperCard(card, *paper);
    const engine::Rect box = card->cascadeBoundingBox();
    const float w = box.size.width, h = box.size.height;
    const std::pair<const char*, engine::Vec2> effects[] = {
        {"zhongjian", {-w / 2, h / 2}}, {"zuo", {-w, h / 2}}, {"you", {0, h / 2}}, {"shang", {-w / 2, h}}, {"xia", {-w / 2, 0}}};
    for (const auto& [name, at] : effects) {
        auto p = GlobalSystem::addParticial(name);
        p->setPosition(at);
        card->addChild(p);
        ++m_cardEffects;
    }
    if (paper->quality >= 4) {
        one().shareText = lang("Share_Dec_2") + paper->name + GlobalSystem::getShipType(paper->shipType).value_or("") +
                          lang("Share_Dec_3");
        show(getChild("share"), ShareSystem::needShow(ShareSystem::SHARE_TYPE_SHIP_ONE));
    } else {
        show(getChild("share"), false);
    }
}

void ShopSpyHavOneForType3Panel::RefreshItemCount() {
    if (!s_open) return;
    int count = 0;
    switch (one().tier) {
        case 1: count = ShopViews::bagCount(1006); break;
        case 2: count = ShopViews::ticketsOf(2); break;
        case 3: count = ShopViews::ticketsOf(3); break;
        case 4: count = ShopViews::bagCount(1009); break;
        default: return;
    }
    setText(s_open->getChild("panel_money"), "number", std::to_string(count));
}

void ShopSpyHavOneForType3Panel::closePanel() {
    if (!isOpen()) return;
    one().ids.clear();
    if (s_open == this) s_open = nullptr;
    BasePanel::closePanel();
    TutorialManager::CleanPanel();
    TutorialManager::RunStep();
}

// --- ten draws --------------------------------------------------------------------------------

namespace {
struct TenState {
    std::vector<int> ids;
    int tier = 0;
    double delay = 0;
};
TenState& ten() {
    static TenState s;
    return s;
}
constexpr int kSkeletonTag = 103;
}  // namespace

ShopSpyHavTenForType3Panel* ShopSpyHavTenForType3Panel::s_open = nullptr;

void ShopSpyHavTenForType3Panel::load() {
    s_open = nullptr;
    ten() = TenState{};
}
void ShopSpyHavTenForType3Panel::setIdList(const std::vector<int>& ids) { ten().ids = ids; }
int ShopSpyHavTenForType3Panel::tier() const { return ten().tier; }

void ShopSpyHavTenForType3Panel::open(int tier) {
    if (s_open) return;
    ten().tier = tier;
    auto* p = new ShopSpyHavTenForType3Panel();
    p->refresh(tier);
}

ShopSpyHavTenForType3Panel::ShopSpyHavTenForType3Panel()
    : BasePanel(LAYOUT, 0, {"shop_spy_hav_one/shop_spy_hav_one"}) {
    s_open = this;
    engine::Node* bar = need("panel_btn");
    toolkit::setCaption(at(bar, "btn_1"), lang("panel_shop_spy_hav_txt_1"));
    onClicked(toolkit::findWidget<engine::Button>(at(bar, "btn_1"), "btn_blue"), [this] { closePanel(); });
    engine::Node* one = at(at(bar, "panel_price"), "btn");
    toolkit::setCaption(one, lang("panel_shop_spy_hav_txt_2"));
    onClicked(toolkit::findWidget<engine::Button>(one, "btn_red"), [this] { onOneMore(); });
    engine::Node* tenMore = at(at(bar, "btn_2"), "btn");
    toolkit::setCaption(tenMore, lang("panel_shop_spy_hav_txt_3"));
    onClicked(toolkit::findWidget<engine::Button>(tenMore, "btn_red"), [this] { onTenMore(); });
    for (int i = 1; i <= 10; ++i) {
        engine::Node* slot = getChild("panel_paper_" + std::to_string(i));
        m_homes.push_back(slot ? slot->position() : engine::Vec2{});
    }
}

void ShopSpyHavTenForType3Panel::RefreshPanel(int tier) {
    if (s_open) s_open->refresh(tier);
}

void ShopSpyHavTenForType3Panel::refresh(int tier) {
    ten().tier = tier;
    AudioManager::playSound(AudioManager::SOUND_HAV_PAPER_TEN);
    engine::Node* bg = getChild("bg");
    if (bg) {
        if (engine::Node* old = bg->getChildByTag(kSkeletonTag)) old->removeFromParent();
        const std::string base = cfg(Config::UI_PATH) + "shop_spy_hav_one/shilianchou";
        if (auto bone = GlobalSystem::addAnimationByBone(base + cfg(Config::RES_FORMAT), base + ".plist", base + ".xml",
                                                         "shilianchou", true)) {
            const engine::Size s = bg->contentSize();
            bone->setPosition(s.width / 2, s.height / 2);
            bone->setTag(kSkeletonTag);
            bg->addChild(bone, 0);
            bone->play("normal");
        }
    }
    ten().delay = 0.3;
    engine::Node* bar = getChild("panel_btn");
    engine::Node* money = getChild("panel_money");
    setText(money, "comment_1", lang("panel_shop_spy_hav_txt_7"));
    setText(at(at(bar, "panel_price"), "price"), "number", lang("X 1"));
    setText(at(at(bar, "btn_2"), "panel_new"), "number", lang("X 10"));
    setText(money, "number", std::to_string(ShopViews::ticketsOf(tier)));
    if (tier == 3) {
        ShopViews::setFrame(at(money, "gem"), "gj_spy_icon.png");
        ShopViews::setFrame(at(at(at(bar, "panel_price"), "price"), "gem"), "gj_spy_icon.png");
        ShopViews::setFrame(at(at(at(bar, "btn_2"), "panel_new"), "gem"), "gj_spy_icon.png");
    }
    if (!m_bgEffects && bg) {
        for (const char* name : {"dian", "fireFlash"}) {
            auto p = GlobalSystem::addParticial(name);
            p->setPosition(300, 400);
            bg->addChild(p);
        }
        m_bgEffects = true;
    }
    m_ready = false;
    engine::Node* root = layout();
    // A list shorter than ten leaves the rest of the slots empty.
    for (int i = 1; i <= 10; ++i) {
        engine::Node* slot = getChild("panel_paper_" + std::to_string(i));
        if (!slot || !root) continue;
        slot->removeAllChildren();
        slot->stopAllActions();
        slot->setPosition(m_homes[static_cast<size_t>(i - 1)]);
        slot->setScale(1);
        slot->setRotation(0);
        if (engine::Node* old = root->getChildByTag(30 + i)) old->removeFromParent();
        if (engine::Node* old = root->getChildByTag(i)) old->removeFromParent();
        const bool last = i == 10;
        const PaperRow* paper =
            i <= static_cast<int>(ten().ids.size()) ? PaperDataLib::getDataByPaperId(ten().ids[static_cast<size_t>(i - 1)]) : nullptr;
        if (!paper) {
            if (i <= static_cast<int>(ten().ids.size()))
                platform::Log::writef("ShopSpyHavTenForType3Panel: blueprint {} has no row", ten().ids[static_cast<size_t>(i - 1)]);
            if (last) m_ready = true;
            continue;
        }
        auto card = LayoutLoader::load(cfg(Config::LAYOUT_PATH) + CARD);
        card->setScale(0.45f);
        slot->addChild(card);
        const engine::Vec2 home = m_homes[static_cast<size_t>(i - 1)];
        const engine::Vec2 anchor{home.x, home.y - 75};
        auto plate = FileManager::loadImg(cfg(Config::UI_PATH) + "shop_spy_hav_one/game_boat_once_small_bg" +
                                          cfg(Config::RES_FORMAT)).sprite;
        sizePlaceholder(plate.get(), {200, 30});
        plate->setScale(0.45f, 0.6f);
        plate->setPosition(anchor);
        plate->setTag(30 + i);
        root->addChild(plate, 4);
        auto name = engine::Label::create(paper->name, cfg(Config::RES_FONT_UI_PATH), 18);
        name->setColor(qualityColour(paper->quality));
        name->setPosition(anchor.x, anchor.y - 1);
        name->setTag(i);
        root->addChild(name, 5);
        name->setVisible(false);
        plate->setVisible(false);
        ShopViews::fillPaperCard(card.get(), *paper);
        slot->setPosition(0, 70);
        slot->setScale(0.01f);
        ten().delay += 0.3;
        std::weak_ptr<engine::Node> wName = name, wPlate = plate, wCard = card;
        slot->runAction(engine::Sequence::create(
            engine::DelayTime::create(ten().delay),
            engine::Spawn::create(engine::MoveTo::create(0.3, home), engine::ScaleTo::create(0.3, 1.0f),
                                  engine::RotateBy::create(0.3, 2880)),
            engine::CallFunc::create([this, wName, wPlate, wCard, last] {
                if (auto n = wName.lock()) n->setVisible(true);
                if (auto p = wPlate.lock()) p->setVisible(true);
                if (auto c = wCard.lock()) {
                    auto fx = GlobalSystem::addParticial("pq10");
                    c->addChild(fx);
                }
                if (last && s_open == this) m_ready = true;
            })));
    }
}

void ShopSpyHavTenForType3Panel::onOneMore() {
    if (!m_ready) return;
    const int tier = ten().tier;
    closePanel();
    ShopSystem::SetShopSpyHavOnePanel_Open(true);
    SocketSender::ShopSpy(tier, SpyDataLib::MODE_TICKET, false);
}

void ShopSpyHavTenForType3Panel::onTenMore() {
    const int tier = ten().tier;
    if (ShopViews::ticketsOf(tier) < 10) {
        if (tier == 3) ShopBuySpyForType3Panel::open();
        else ShopPanel::toast(lang("panel_shop_spy_txt_windword_8"));
        return;
    }
    if (!m_ready) return;
    m_ready = false;
    SocketSender::ShopSpy(tier, SpyDataLib::MODE_TICKET, true);
}

void ShopSpyHavTenForType3Panel::RefreshItemCount() {
    if (s_open) setText(s_open->getChild("panel_money"), "number", std::to_string(ShopViews::ticketsOf(ten().tier)));
}

void ShopSpyHavTenForType3Panel::closePanel() {
    if (!isOpen()) return;
    ten().ids.clear();
    m_bgEffects = false;
    m_ready = false;
    for (int i = 1; i <= 10; ++i)
        if (engine::Node* slot = getChild("panel_paper_" + std::to_string(i))) slot->stopAllActions();
    if (s_open == this) s_open = nullptr;
    BasePanel::closePanel();
}
