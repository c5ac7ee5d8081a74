#include "shop/ShopOlderResults.h"

#include "engine/Action.h"
#include "engine/Label.h"
#include "toolkit/Alerts.h"
#include "frame/AudioManager.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/FileManager.h"
#include "frame/LayoutLoader.h"
#include "frame/SpriteHelpers.h"
#include "tutorial/TutorialManager.h"
#include "platform/Log.h"
#include "player/PlayerOptData.h"
#include "profile/ShareSystem.h"
#include "shipgrowth/PaperDataLib.h"
#include "ships/ShipViews.h"
#include "ships/ShopSpyShipDitlPanel.h"
#include "shop/ShopModels.h"
#include "shop/ShopPanel.h"
#include "shop/ShopRequests.h"
#include "shop/ShopSystem.h"
#include "shop/ShopTables.h"
#include "shop/ShopViews.h"

#include <algorithm>

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

constexpr engine::Color3B kGold{255, 204, 0};
constexpr engine::Color3B kLightYellow{255, 255, 102};
constexpr int kSkeletonTag = 103;

std::string cfg(std::string_view s) { return std::string(s); }

const SpyRow* tierRow(int tier) { return SpyDataLib::getDataBySpyId(tier); }
int goldOf(int tier) {
    const SpyRow* r = tierRow(tier);
    return r ? r->gold : 0;
}
int ticketsOf(int tier) {
    const SpyRow* r = tierRow(tier);
    return r ? ShopViews::bagCount(r->itemId) : 0;
}
const char* tierName(int tier) {
    switch (tier) {
        case 1: return "panel_shop_txt_spy_dj_name";
        case 2: return "panel_shop_txt_spy_zj_name";
        case 3: return "panel_shop_txt_spy_gj_name";
        case 4: return "panel_shop_txt_spy_wp_name";
        default: return nullptr;
    }
}
std::string tierNameText(int tier) {
    const char* key = tierName(tier);
    return key ? lang(key) : std::string();
}

void addBackgroundEffects(engine::Node* bg) {
    if (!bg) return;
    for (const char* name : {"dian", "fireFlash"}) {
        auto p = GlobalSystem::addParticial(name);
        p->setPosition(300, 400);
        bg->addChild(p);
    }
}

}  // namespace

// --- one draw ---------------------------------------------------------------------------------

namespace {
struct OneState {
    std::vector<int> ids;
    int tier = 0;
    std::string shareText;
};
template <int V>
OneState& one() {
    static OneState s;
    return s;
}
}  // namespace

template <int V>
ShopSpyHavOneOlder<V>* ShopSpyHavOneOlder<V>::s_open = nullptr;

template <int V>
const char* ShopSpyHavOneOlder<V>::layoutName() {
    return V == 1 ? ShopOlderResults::ONE_V1_LAYOUT : ShopOlderResults::ONE_V2_LAYOUT;
}

template <int V>
void ShopSpyHavOneOlder<V>::load() {
    s_open = nullptr;
    one<V>() = OneState{};
}
template <int V>
void ShopSpyHavOneOlder<V>::setIdList(const std::vector<int>& ids) { one<V>().ids = ids; }
template <int V>
void ShopSpyHavOneOlder<V>::setSpyType(int tier) { one<V>().tier = tier; }
template <int V>
int ShopSpyHavOneOlder<V>::spyType() { return one<V>().tier; }
template <int V>
const std::string& ShopSpyHavOneOlder<V>::shareText() { return one<V>().shareText; }

template <int V>
void ShopSpyHavOneOlder<V>::open() {
    if (s_open) return;
    new ShopSpyHavOneOlder();
}

template <int V>
ShopSpyHavOneOlder<V>::ShopSpyHavOneOlder()
    : BasePanel(layoutName(), 0,
                V == 1 ? std::vector<std::string>{"alert_share/alert_share"}
                       : std::vector<std::string>{"shop_spy_hav_one/shop_spy_hav_one", "alert_share/alert_share"}) {
    s_open = this;
    const int tier = one<V>().tier;
    engine::Node* bar = need("panel_btn");
    engine::Node* price = at(bar, "panel_price");
    toolkit::setCaption(at(bar, "btn_1"), lang("panel_shop_spy_hav_txt_1"));
    onClicked(toolkit::findWidget<engine::Button>(at(bar, "btn_1"), "btn_blue"), [this] { closePanel(); });
    toolkit::setCaption(at(price, "btn"), lang("panel_shop_spy_hav_txt_2"));
    onClicked(toolkit::findWidget<engine::Button>(at(price, "btn"), "btn_red"), [] {
        const int t = one<V>().tier;
        const int mode = t == 4 ? SpyDataLib::MODE_TICKET : ShopPanel::getSpyType(t).value_or(SpyDataLib::MODE_TICKET);
        SocketSender::ShopSpy(t, mode, false);
    });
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
        ShareSystem::showShareAlert(one<V>().shareText);
        show(getChild("share"), false);
    });
    if (V == 1) {
        if (tier == 2 || tier == 3) {
            setText(price, "desc", lang("panel_shop_txt_price_now_new_2", goldOf(tier), std::to_string(tier)));
        } else {
            for (const char* n : {"desc", "gem", "comment"}) show(at(price, n), false);
        }
        setText(need("title"), lang("panel_shop_spy_hav_txt_6"));
    } else {
        setText(price, "desc", lang("panel_shop_txt_price_now_new_2_2", goldOf(tier)));
        if (tier != 2 && tier != 3) show(at(price, "comment"), false);
    }
    setText(at(need("panel_money"), "comment_1"), lang("panel_shop_spy_hav_txt_5"));
    refresh();
    TutorialManager::RunStep();
}

template <int V>
void ShopSpyHavOneOlder<V>::RefreshPanel() {
    if (s_open) s_open->refresh();
}

template <int V>
void ShopSpyHavOneOlder<V>::refresh() {
    AudioManager::playSound(AudioManager::SOUND_HAV_PAPER_ONE);
    const int tier = one<V>().tier;
    engine::Node* price = at(getChild("panel_btn"), "panel_price");
    engine::Node* money = getChild("panel_money");
    engine::Node* cost = at(price, "price");
    if (engine::Node* c = at(price, "comment")) c->removeAllChildren();
    if (tier == 2 || tier == 3) {
        const DseSpyData& data = SpyOptData::GetServerData();
        const long long p = tier == 2 ? data.midprice() : data.seniorprice();
        const bool discount = tier == 2 ? data.middiscount() : data.seniordiscount();
        setText(cost, "number", std::to_string(p));
        ShopViews::discountLabel(at(price, "comment"), p, kWhite, 480, 20, 16, {-12, 8});
        show(at(price, "comment"), discount);
        show(at(price, "gem"), discount);
        show(cost, !discount);
        setText(money, "number", std::to_string(PlayerOptData::getCash()));
    } else if (tier == 1 || tier == 4) {
        const std::string frame = ShopViews::ticketFrame(tier);
        ShopViews::setFrame(at(at(cost, "dem"), "gem"), frame);
        setText(cost, "number", " X 1");
        show(cost, true);
        ShopViews::setFrame(at(at(money, "gem"), "gem"), frame);
        setText(money, "number", std::to_string(ticketsOf(tier)));
        setText(money, "comment_1", lang("panel_shop_spy_hav_txt_7"));
        if (V == 2) show(at(price, "gem"), false);
    }
    engine::Node* bg = getChild("bg");
    if (!m_bgEffects && bg) {
        addBackgroundEffects(bg);
        m_bgEffects = true;
    }
    if (V == 2) {
        setText(getChild("text_1"), lang("panel_shop_txt_spy_comment_2_001", 1, tierNameText(tier)));
        setText(getChild("text_2"), lang("panel_shop_txt_spy_comment_2_002"));
        setText(getChild("text_3"), "X" + std::to_string(goldOf(tier)));
    }
    // Only the first blueprint of the list is shown; an empty list shows none.
    if (one<V>().ids.empty()) {
        platform::Log::write("ShopSpyHavOnePanel: a draw without a blueprint");
        return;
    }
    showShipPaper(one<V>().ids.front());
}

template <int V>
void ShopSpyHavOneOlder<V>::showShipPaper(int paperId) {
    const PaperRow* paper = PaperDataLib::getDataByPaperId(paperId);
    if (!paper) {
        platform::Log::writef("ShopSpyHavOnePanel: blueprint {} has no row", paperId);
        return;
    }
    m_shipId = paper->shipId;
    const engine::Color3B colour = ShopViews::qualityColour(paper->quality);
    if (V == 1) {
        engine::Node* card = getChild("panel_paper");
        if (!card) return;
        setText(card, "ship_name", paper->name);
        setColor(at(card, "ship_name"), colour);
        ShopViews::fillPaperCard(card, *paper);
        const engine::Rect box = card->cascadeBoundingBox();
        const float w = box.size.width, h = box.size.height;
        const std::pair<const char*, engine::Vec2> effects[] = {
            {"zhongjian", {-w / 2, h / 2}}, {"zuo", {-w, h / 2}}, {"you", {0, h / 2}}, {"shang", {-w / 2, h}}, {"xia", {-w / 2, 0}}};
        for (const auto& [name, where] : effects) {
            auto p = GlobalSystem::addParticial(name);
            p->setPosition(where);
            card->addChild(p);
            ++m_cardEffects;
        }
    } else if (engine::Node* line = getChild("get_ship_des")) {
        line->removeAllChildren();
        auto block = ColorLabel::create(480, 20, 24);
        const std::string font(Config::RES_FONT_UI_PATH);
        block->addString(lang("panel_shop_txt_spy_comment_2_003"), font, kGold);
        block->addString(paper->name, font, colour);
        block->addString(lang("panel_shop_txt_spy_comment_2_004"), font, kGold);
        block->layer()->setPosition(-block->width() / 2, 8);
        line->addChild(block->layer());
    }
    if (paper->quality >= 4) {
        one<V>().shareText = lang("Share_Dec_2") + paper->name + GlobalSystem::getShipType(paper->shipType).value_or("") +
                             lang("Share_Dec_3");
        show(getChild("share"), ShareSystem::needShow(ShareSystem::SHARE_TYPE_SHIP_ONE));
    } else {
        show(getChild("share"), false);
    }
}

template <int V>
void ShopSpyHavOneOlder<V>::closePanel() {
    if (!isOpen()) return;
    one<V>().ids.clear();
    if (s_open == this) s_open = nullptr;
    BasePanel::closePanel();
    TutorialManager::CleanPanel();
    TutorialManager::RunStep();
}

// --- ten draws --------------------------------------------------------------------------------

namespace {
struct TenState {
    std::vector<int> ids;
    double delay = 0;
    bool ready = false;
};
template <int V, int Tier>
TenState& ten() {
    static TenState s{{}, 0, V == 2};
    return s;
}
}  // namespace

template <int V, int Tier>
ShopSpyHavTenOlder<V, Tier>* ShopSpyHavTenOlder<V, Tier>::s_open = nullptr;

template <int V, int Tier>
const char* ShopSpyHavTenOlder<V, Tier>::layoutName() {
    using namespace ShopOlderResults;
    if (V == 1) return Tier == 3 ? TEN_V1_LAYOUT : TEN_DJ_V1_LAYOUT;
    return Tier == 3 ? TEN_V2_LAYOUT : TEN_DJ_V2_LAYOUT;
}

template <int V, int Tier>
void ShopSpyHavTenOlder<V, Tier>::load() {
    s_open = nullptr;
    ten<V, Tier>() = TenState{{}, 0, V == 2};
}

template <int V, int Tier>
void ShopSpyHavTenOlder<V, Tier>::setIdList(const std::vector<int>& ids) {
    std::vector<int> list = ids;
    if (V == 2) {
        auto quality = [](int id) {
            const PaperRow* p = PaperDataLib::getDataByPaperId(id);
            return p ? p->quality : 0;
        };
        std::stable_sort(list.begin(), list.end(), [&](int a, int b) { return quality(a) > quality(b); });
    }
    ten<V, Tier>().ids = std::move(list);
}

template <int V, int Tier>
const std::vector<int>& ShopSpyHavTenOlder<V, Tier>::idList() { return ten<V, Tier>().ids; }

template <int V, int Tier>
bool ShopSpyHavTenOlder<V, Tier>::ready() const { return ten<V, Tier>().ready; }

template <int V, int Tier>
void ShopSpyHavTenOlder<V, Tier>::open() {
    if (s_open) return;
    auto* p = new ShopSpyHavTenOlder();
    p->refresh();
}

template <int V, int Tier>
ShopSpyHavTenOlder<V, Tier>::ShopSpyHavTenOlder() : BasePanel(layoutName(), 0, {"shop_spy_hav_one/shop_spy_hav_one"}) {
    s_open = this;
    engine::Node* bar = need("panel_btn");
    engine::Node* price = at(bar, "panel_price");
    engine::Node* tenBox = at(bar, "btn_2");
    toolkit::setCaption(at(bar, "btn_1"), lang("panel_shop_spy_hav_txt_1"));
    onClicked(toolkit::findWidget<engine::Button>(at(bar, "btn_1"), "btn_blue"), [this] { closePanel(); });
    toolkit::setCaption(at(price, "btn"), lang("panel_shop_spy_hav_txt_2"));
    onClicked(toolkit::findWidget<engine::Button>(at(price, "btn"), "btn_red"), [this] { onOneMore(); });
    toolkit::setCaption(at(tenBox, "btn"), lang("panel_shop_spy_hav_txt_3"));
    onClicked(toolkit::findWidget<engine::Button>(at(tenBox, "btn"), "btn_red"), [this] { onTenMore(); });
    if (Tier == 3) {
        setText(at(tenBox, "panel_new"), "comment", lang("panel_shop_txt_price_now"));
        if (V == 1) {
            setText(tenBox, "desc", lang("panel_shop_txt_price_now_new_open_1", goldOf(SpyDataLib::TEN_PACK), "3"));
            setText(price, "desc", lang("panel_shop_txt_price_now_new_2", goldOf(3), "3"));
        } else {
            setText(tenBox, "desc", lang("panel_shop_txt_price_now_new_2_2", goldOf(SpyDataLib::TEN_PACK)));
            setText(price, "desc", lang("panel_shop_txt_price_now_new_2_2", goldOf(3)));
        }
    } else if (V == 2) {
        setText(price, "desc", lang("panel_shop_txt_price_now_new_2_2", goldOf(1)));
        setText(tenBox, "desc", lang("panel_shop_txt_price_now_new_2_2", 10 * goldOf(1)));
    }
    setText(need("panel_money"), "comment_1", lang("panel_shop_spy_hav_txt_5"));
    if (V == 2) {
        engine::Node* box = need("middle");
        toolkit::setCaption(at(box, "btn"), lang("panel_accessories_own_btn_check"));
        onClicked(toolkit::findWidget<engine::Button>(at(box, "btn"), "btn_red"), [this] { ShowAll(); });
    }
    for (int i = 1; i <= 10; ++i) {
        engine::Node* slot = getChild("panel_paper_" + std::to_string(i));
        m_homes.push_back(slot ? slot->position() : engine::Vec2{});
    }
}

template <int V, int Tier>
void ShopSpyHavTenOlder<V, Tier>::RefreshPanel() {
    if (s_open) s_open->refresh();
}

template <int V, int Tier>
void ShopSpyHavTenOlder<V, Tier>::startAnimation() {
    engine::Node* bg = getChild("bg");
    if (!bg) return;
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

template <int V, int Tier>
void ShopSpyHavTenOlder<V, Tier>::fillStock() {
    engine::Node* bar = getChild("panel_btn");
    engine::Node* price = at(bar, "panel_price");
    engine::Node* money = getChild("panel_money");
    if (Tier == 3) {
        const DseSpyData& data = SpyOptData::GetServerData();
        setText(money, "number", std::to_string(PlayerOptData::getCash()));
        setText(at(price, "price"), "number", std::to_string(data.seniorprice()));
        ShopViews::discountLabel(at(price, "comment"), data.seniorprice(), kWhite, 480, 16, 16);
        const bool discount = data.seniordiscount();
        show(at(price, "comment"), discount);
        show(at(price, "gem"), discount);
        show(at(price, "price"), !discount);
        setText(at(at(bar, "btn_2"), "panel_new"), "number", std::to_string(data.tenprice()));
    } else {
        setText(money, "comment_1", lang("panel_shop_spy_hav_txt_7"));
        setText(money, "number", std::to_string(ticketsOf(1)));
        setText(at(price, "price"), "number", lang("X 1"));
        setText(at(at(bar, "btn_2"), "panel_new"), "number", lang("X 10"));
        show(at(price, "comment"), false);
        show(at(price, "gem"), false);
    }
}

template <int V, int Tier>
void ShopSpyHavTenOlder<V, Tier>::refresh() {
    TenState& s = ten<V, Tier>();
    engine::Node* root = layout();
    if (V == 2) {
        for (int i = 1; i <= 10; ++i) {
            if (root) {
                if (engine::Node* old = root->getChildByTag(30 + i)) old->removeFromParent();
                if (engine::Node* old = root->getChildByTag(i)) old->removeFromParent();
            }
            if (engine::Node* slot = getChild("panel_paper_" + std::to_string(i))) {
                slot->stopAllActions();
                slot->removeAllChildren();
                show(slot, false);
            }
        }
    }
    AudioManager::playSound(AudioManager::SOUND_HAV_PAPER_TEN);
    if (V == 1) {
        startAnimation();
    } else if (engine::Node* bg = getChild("bg")) {
        if (engine::Node* old = bg->getChildByTag(kSkeletonTag)) old->removeFromParent();
    }
    if (V == 2) {
        engine::Node* box = getChild("middle");
        show(box, true);
        const int bonus = Tier == 3 ? goldOf(SpyDataLib::TEN_PACK) : 10 * goldOf(1);
        setText(box, "text_1", lang("panel_shop_txt_spy_comment_2_001", 10, tierNameText(Tier)));
        setText(box, "text_2", lang("panel_shop_txt_spy_comment_2_002"));
        setText(box, "text_3", "X" + std::to_string(bonus));
        setText(box, "text_4", lang("panel_shop_txt_spy_comment_2_005"));
        show(at(box, "text_4"), false);
    }
    s.delay = 0.3;
    fillStock();
    engine::Node* bg = getChild("bg");
    if (!m_bgEffects && bg) {
        addBackgroundEffects(bg);
        m_bgEffects = true;
    }
    if (V == 2) {
        ShowShipName();
        return;
    }
    s.ready = false;
    for (int i = 1; i <= 10; ++i) showShipPaper(i);
}

template <int V, int Tier>
void ShopSpyHavTenOlder<V, Tier>::ShowShipName() {
    engine::Node* holder = getChild("ship_name");
    if (!holder) return;
    holder->removeAllChildren();
    auto block = ColorLabel::create(900, 24, 24);
    const std::string font(Config::RES_FONT_UI_PATH);
    block->addString(lang("panel_shop_txt_spy_comment_2_006"), font, kGold);
    const auto& ids = ten<V, Tier>().ids;
    const size_t n = std::min<size_t>(ids.size(), 10);
    for (size_t i = 0; i < n; ++i) {
        const PaperRow* p = PaperDataLib::getDataByPaperId(ids[i]);
        if (!p) {
            platform::Log::writef("ShopSpyHavTenPanel: blueprint {} has no row", ids[i]);
            continue;
        }
        block->addString(p->name, font, ShopViews::qualityColour(p->quality));
        block->addString(lang(i + 1 < n ? "panel_shop_txt_price_now_new_2_6" : "panel_shop_txt_price_now_new_2_7"), font, kGold);
    }
    holder->addChild(block->layer());
}

template <int V, int Tier>
void ShopSpyHavTenOlder<V, Tier>::ShowAll() {
    TenState& s = ten<V, Tier>();
    s.ready = false;
    show(getChild("middle"), false);
    startAnimation();
    for (int i = 1; i <= 10; ++i) {
        show(getChild("panel_paper_" + std::to_string(i)), true);
        showShipPaper(i);
    }
}

// One card, its name plate and label, and its flight; the tenth landing makes the buttons act.
template <int V, int Tier>
void ShopSpyHavTenOlder<V, Tier>::showShipPaper(int i) {
    TenState& s = ten<V, Tier>();
    engine::Node* root = layout();
    engine::Node* slot = getChild("panel_paper_" + std::to_string(i));
    const bool last = i == 10;
    if (!slot || !root) {
        if (last) s.ready = true;
        return;
    }
    const engine::Vec2 home = m_homes[static_cast<size_t>(i - 1)];
    slot->stopAllActions();
    slot->removeAllChildren();
    slot->setPosition(home);
    slot->setScale(1);
    slot->setRotation(0);
    if (engine::Node* old = root->getChildByTag(30 + i)) old->removeFromParent();
    if (engine::Node* old = root->getChildByTag(i)) old->removeFromParent();
    const auto& ids = s.ids;
    const PaperRow* paper = i <= static_cast<int>(ids.size()) ? PaperDataLib::getDataByPaperId(ids[static_cast<size_t>(i - 1)]) : nullptr;
    if (!paper) {
        // A short list, or an id without a row, leaves the slot empty.
        if (i <= static_cast<int>(ids.size()))
            platform::Log::writef("ShopSpyHavTenPanel: blueprint {} has no row", ids[static_cast<size_t>(i - 1)]);
        if (last) s.ready = true;
        return;
    }
    auto card = LayoutLoader::load(cfg(Config::LAYOUT_PATH) + CARD);
    card->setScale(0.45f);
    slot->addChild(card);
    const engine::Vec2 anchor{home.x, home.y - 75};
    auto plate = FileManager::loadImg(cfg(Config::UI_PATH) + "shop_spy_hav_one/game_boat_once_small_bg" +
                                      cfg(Config::RES_FORMAT)).sprite;
    sizePlaceholder(plate.get(), {200, 30});
    plate->setScale(0.45f, 0.6f);
    plate->setPosition(anchor);
    plate->setTag(30 + i);
    root->addChild(plate, 4);
    auto name = engine::Label::create(paper->name, cfg(Config::RES_FONT_UI_PATH), 18);
    name->setColor(ShopViews::qualityColour(paper->quality));
    name->setPosition(anchor.x, anchor.y - 1);
    name->setTag(i);
    root->addChild(name, 5);
    name->setVisible(false);
    plate->setVisible(false);
    ShopViews::fillPaperCard(card.get(), *paper);
    if (engine::Node* type = at(card.get(), "ship_type_img")) type->setScale(2);
    slot->setPosition(0, 70);
    slot->setScale(0.01f);
    s.delay += 0.3;
    std::weak_ptr<engine::Node> wName = name, wPlate = plate, wCard = card;
    slot->runAction(engine::Sequence::create(
        engine::DelayTime::create(s.delay),
        engine::Spawn::create(engine::MoveTo::create(0.3, home), engine::ScaleTo::create(0.3, 1.0f),
                              engine::RotateBy::create(0.3, 2880)),
        engine::CallFunc::create([this, wName, wPlate, wCard, last] {
            if (auto n = wName.lock()) n->setVisible(true);
            if (auto p = wPlate.lock()) p->setVisible(true);
            if (auto c = wCard.lock()) c->addChild(GlobalSystem::addParticial("pq10"));
            if (last && s_open == this) ten<V, Tier>().ready = true;
        })));
}

template <int V, int Tier>
void ShopSpyHavTenOlder<V, Tier>::onOneMore() {
    if (!ten<V, Tier>().ready) return;
    closePanel();
    ShopSystem::SetShopSpyHavOnePanel_Open(true);
    SocketSender::ShopSpy(Tier, ShopPanel::getSpyType(Tier).value_or(SpyDataLib::MODE_TICKET), false);
}

template <int V, int Tier>
void ShopSpyHavTenOlder<V, Tier>::onTenMore() {
    TenState& s = ten<V, Tier>();
    // The stock is tested before the reveal: a player short of it is told so at any time.
    if (Tier == 3) {
        if (static_cast<long long>(PlayerOptData::getCash()) < static_cast<long long>(SpyOptData::GetServerData().tenprice())) {
            ShopPanel::rechargeOffer();
            return;
        }
    } else if (ticketsOf(1) < 10) {
        ShopPanel::toast(lang("panel_shop_spy_txt_windword_8"));
        return;
    }
    if (!s.ready) return;
    if (V == 1) s.ready = false;
    if (Tier == 3) SocketSender::ShopSpy(3, SpyDataLib::MODE_DIAMOND, true);
    else SocketSender::ShopSpy(1, SpyDataLib::MODE_TICKET, true);
}

template <int V, int Tier>
void ShopSpyHavTenOlder<V, Tier>::closePanel() {
    if (!isOpen()) return;
    TenState& s = ten<V, Tier>();
    s.ids.clear();
    s.ready = V == 2;
    m_bgEffects = false;
    for (int i = 1; i <= 10; ++i)
        if (engine::Node* slot = getChild("panel_paper_" + std::to_string(i))) slot->stopAllActions();
    if (s_open == this) s_open = nullptr;
    BasePanel::closePanel();
}

template class ShopSpyHavOneOlder<1>;
template class ShopSpyHavOneOlder<2>;
template class ShopSpyHavTenOlder<1, 3>;
template class ShopSpyHavTenOlder<1, 1>;
template class ShopSpyHavTenOlder<2, 3>;
template class ShopSpyHavTenOlder<2, 1>;

namespace ShopOlderResults {
void load() {
    ShopSpyHavOnePanel::load();
    ShopSpyHavOneForType2Panel::load();
    ShopSpyHavTenPanel::load();
    ShopSpyHavTenForDjPanel::load();
    ShopSpyHavTenForType2Panel::load();
    ShopSpyHavTenForDjForType2Panel::load();
}
}  // namespace ShopOlderResults
