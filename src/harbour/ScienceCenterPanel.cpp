/*
 * Builds a sliding row of science cards, one for each row of ScienceLib, and keeps their levels,
 * prices and buttons current. fillCard reads a card's level and next price and stores the costs;
 * evaluateButtons later compares those stored costs with the player's gold and items. A tap
 * records the pressed card and sends the upgrade; the reply comes back through Wind_Words for the
 * toast and refresh for the numbers. Both find the window through instance(), so they do nothing
 * while it is closed.
 */
#include "harbour/ScienceCenterPanel.h"

#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/ContentSlider.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/FileManager.h"
#include "frame/Toasts.h"
#include "toolkit/Amount.h"
#include "toolkit/TextLink.h"
#include "tutorial/TutorialManager.h"
#include "harbour/ScienceLib.h"
#include "harbour/ScienceOptData.h"
#include "harbour/ScienceSystem.h"
#include "player/PlayerOptData.h"
#include "player/WarehouseOptData.h"
#include "player/WhereToGet.h"
#include "tutorial/TutorialRegistry.h"

#include <initializer_list>
#include <string_view>

namespace {

using Config_LocaleText::lang;

constexpr engine::Color3B kRed{255, 0, 0};
constexpr engine::Color3B kWhite{255, 255, 255};

bool& listenerRegistered() {
    static bool on = false;
    return on;
}

// Searches name by name, each below the widget found before, so equal names in different groups
// stay apart: {"btn_red", "btn_red"} is the button inside the group. A missing step gives null.
engine::Node* path(engine::Node* root, std::initializer_list<std::string_view> names) {
    engine::Node* n = root;
    for (auto name : names) {
        if (!n) return nullptr;
        n = toolkit::findWidget(n, name);
    }
    return n;
}
template <class T>
T* pathAs(engine::Node* root, std::initializer_list<std::string_view> names) {
    // Null as well when the widget exists but has another type; the text and colour helpers accept
    // that.
    return dynamic_cast<T*>(path(root, names));
}

int researchItems() {
    const WarehouseItem* item = WarehouseOptData::getBagitemById(ScienceDataLib::RESEARCH_ITEM);
    return item ? item->serverData.count : 0;
}

void setText(engine::Label* l, const std::string& s) {
    if (l) l->setString(s);
}
void setColor(engine::Label* l, engine::Color3B c) {
    if (l) l->setColor(c);
}

}  // namespace

std::string ScienceCenterPanel::priceText(int price) {
    // The thousands are cut, not rounded: 10000 stays "10000", 10001 becomes "10K" and 12999
    // becomes "12K".
    if (price > 10000) return std::to_string(price / 1000) + "K";
    return std::to_string(price);
}

void ScienceCenterPanel::load() {
    SinglePanel::load();
    // The target is looked up when asked for, because the card exists only while the window is
    // open.
    TutorialRegistry::registerTarget(TutorialRegistry::names::ScienceFirstItem, [](int) { return getGuidestep(); });
    listenerRegistered() = false;
}

ScienceCenterPanel::ScienceCenterPanel()
    : SinglePanel("panel_science_center", 0, {"science_center_science/science_center_science"}) {
    if (auto* top = need<engine::Button>("top")) onClicked(top, [this] { closePanel(); });
    setText(need<engine::Label>("txt_comment"), lang("panel_science_science_txt_comment"));

    // The way to research points: the text and its underline at one spot.
    toolkit::TextLink link;
    link.text = lang("panel_get_goods_txt_btn_title_5_1");
    link.underline = {lang("panel_get_goods_txt_btn_title_5_2"), 0, 0, "link_note"};
    link.at = {370, -250};
    link.name = "link_get";
    toolkit::addTextLink(layout(), link, guard([this] { GetGoodFromPanel::open(GET_GOOD_PANEL_TYPE_KJTZ, this); }));

    buildCards();

    // The listener outlives the window, so it is added once per load and calls the static refresh
    // instead of holding this window.
    if (!listenerRegistered()) {
        listenerRegistered() = true;
        EventManager::addEventListener(EventDefines::EVENT_REFRESH_ITEM, [] { refresh(); });
    }
    m_rowPosition = {0, 0};
    TutorialManager::RunStep();
}

void ScienceCenterPanel::buildCards() {
    m_huadong = need("huadong");
    if (!m_huadong) return;
    m_huadongPtr = m_huadong->shared_from_this();

    float width = 0;
    for (const ScienceRow* row : ScienceLib::inOrder()) {
        Card card;
        card.id = row->id;
        card.root = toolkit::loadLayout("science_center_science");
        engine::Node* r = card.root.get();
        // The first card's measured width spaces the whole row, with 176 standing in when the
        // measurement gives nothing.
        if (width == 0) {
            width = r->cascadeBoundingBox().size.width;
            if (width <= 0) width = 176;
        }
        // Places card centres side by side: at a width of 176 they lie at 88, 264 and 440. The
        // count of cards already stored serves as the index, so the card must be pushed only after
        // this.
        card.root->setPosition(width / 2 + width * static_cast<float>(m_cards.size()), 0);
        m_huadong->addChild(card.root);

        if (auto* holder = path(r, {"science_img"})) {
            holder->addChild(FileManager::loadImg(std::string(Config::RES_ICON_PATH) + row->icon).sprite);
        }
        setText(pathAs<engine::Label>(r, {"science_name"}), row->name);
        card.level = pathAs<engine::Label>(r, {"science_lvl_img"});
        card.effect = pathAs<engine::Label>(r, {"science_function"});
        card.value = pathAs<engine::Label>(r, {"science_value"});
        card.needGold = path(r, {"need_gold"});
        card.goldText = pathAs<engine::Label>(r, {"need_gold", "txt_gold"});
        setText(pathAs<engine::Label>(r, {"need_gold", "conmand"}), lang("panel_science_science_xiaohao"));
        card.needItem = path(r, {"need_item"});
        card.itemText = pathAs<engine::Label>(r, {"need_item", "txt_item"});
        card.buttonGroup = path(r, {"btn_red"});
        card.button = pathAs<engine::Button>(r, {"btn_red", "btn_red"});
        setText(pathAs<engine::Label>(r, {"btn_red", "txt_name"}), lang("panel_science_science_btn_upgrade"));
        if (card.button) {
            card.button->setImages("#Normal-discharge-red-button_03.png", "#Discharge-press-the-red-button_03.png",
                                   "#The-gray-button_03.png");
            // The tap keeps the index and not a reference to the card, since m_cards may move its
            // elements as it grows.
            const size_t index = m_cards.size();
            onClicked(card.button, [this, index] { onUpgrade(index); });
        }
        m_cards.push_back(std::move(card));
    }
    for (Card& c : m_cards) fillCard(c);

    m_huadong->setPositionY(0);
    utils::SliderOwner owner;
    // Reports go through the static function, which looks up the open window, so the slider holds
    // no pointer to this one.
    owner.setHuadongPosition = [](float x, float y) { setHuadongPosition(x, y); };
    utils::registerContentSlider(m_huadongPtr, 30, 1, owner);
    fillTotals();
}

// Level, effect, bonus and the price of the next level, with the button's state from the price.
void ScienceCenterPanel::fillCard(Card& card) {
    const ScienceRecord* rec = ScienceOptData::getOptDataById(card.id);
    // A science without a record is shown at level 0, and its next price is that of level 1.
    const int level = rec ? rec->serverData : 0;
    setText(card.level, lang("banshuduiying_dengji") + ":" + std::to_string(level));
    setText(card.effect, lang(ScienceDataLib::effectKey(card.id)));
    // The bonus is the total so far: level 3 at 5 per level shows "+15".
    setText(card.value, "+" + std::to_string(level * ScienceDataLib::bonusPerLevel(card.id)));

    const ScienceCost* next = ScienceDataLib::getDataByIdAndLevel(card.id, level + 1);
    // No row for the next level means there is nothing more to buy, so price and button are
    // hidden. The costs are zeroed so that evaluateButtons does not work with those of the level
    // before.
    if (!next) {
        if (card.needGold) card.needGold->setVisible(false);
        if (card.needItem) card.needItem->setVisible(false);
        if (card.buttonGroup) card.buttonGroup->setVisible(false);
        card.costGold = 0;
        card.costCount = 0;
        return;
    }
    bool enabled = true;
    if (card.needGold) card.needGold->setVisible(true);
    setText(card.goldText, priceText(next->costGold));
    const bool goldShort = next->costGold > PlayerOptData::getGold();
    setColor(card.goldText, goldShort ? kRed : kWhite);
    if (goldShort) enabled = false;
    // An upgrade that costs no item hides the item line and moves the gold line to -100; otherwise
    // gold sits at -80 with the item shown. Both branches set position and visibility, because the
    // same card is filled again after an upgrade.
    if (next->costItem != 0) {
        if (card.needItem) card.needItem->setVisible(true);
        if (card.needGold) card.needGold->setPositionY(-80);
        setText(card.itemText, "X" + priceText(next->costCount));
        const bool itemShort = researchItems() < next->costCount;
        setColor(card.itemText, itemShort ? kRed : kWhite);
        if (itemShort) enabled = false;
    } else {
        if (card.needItem) card.needItem->setVisible(false);
        if (card.needGold) card.needGold->setPositionY(-100);
    }
    if (card.buttonGroup) card.buttonGroup->setVisible(true);
    if (card.button) card.button->setEnabled(enabled);
    // Kept for evaluateButtons, which does not look the price up again.
    card.costGold = next->costGold;
    card.costCount = next->costCount;
}

void ScienceCenterPanel::fillTotals() {
    Amount::set(pathAs<engine::Label>(layout(), {"total", "total_gold", "txt_gold"}), std::to_string(PlayerOptData::getGold()));
    Amount::set(pathAs<engine::Label>(layout(), {"total", "total_item", "txt_item"}), std::to_string(researchItems()));
}

// The stored costs against what the player holds now; a bag without the item counts as none.
void ScienceCenterPanel::evaluateButtons() {
    const long long gold = PlayerOptData::getGold();
    const int items = researchItems();
    // Goes over all cards, because gold and items are shared: paying for one science can put
    // another out of reach. A card without a next level passes with zero costs, but its button
    // group is hidden.
    for (Card& c : m_cards) {
        const bool goldOk = c.costGold <= gold;
        const bool itemOk = c.costCount <= items;
        if (c.button) c.button->setEnabled(goldOk && itemOk);
        setColor(c.goldText, goldOk ? kWhite : kRed);
        setColor(c.itemText, itemOk ? kWhite : kRed);
    }
}

void ScienceCenterPanel::onUpgrade(size_t index) {
    if (index >= m_cards.size()) return;
    TutorialManager::RunStep();
    // Remembered for the reply: Wind_Words frees this card's button and refresh refills this card.
    // It is kept after the reply, so later refreshes fill the same card again.
    m_pressed = static_cast<int>(index);
    Card& card = m_cards[index];
    ScienceSystem::UpgradeScience(card.id);
    // Disabled after the tap so that it does not send again at once; Wind_Words or the next
    // refresh sets the state anew.
    if (card.button) card.button->setEnabled(false);
}

void ScienceCenterPanel::refresh() {
    ScienceCenterPanel* p = instance();
    if (!p) return;
    p->fillTotals();
    // An upgrade changes the level of the pressed card alone, so the others need no refill. This
    // must come before evaluateButtons, which would otherwise judge the card by the price of the
    // level just bought.
    if (p->m_pressed >= 0) p->fillCard(p->m_cards[static_cast<size_t>(p->m_pressed)]);
    p->evaluateButtons();
    // Puts the row back where the slider last reported it, so a refresh does not lose the player's
    // place.
    if (p->m_huadong) p->m_huadong->setPosition(p->m_rowPosition);
}

void ScienceCenterPanel::Wind_Words(int res, int flag, int id) {
    ScienceCenterPanel* p = instance();
    if (!p || flag != 1) return;
    // Done before the result is examined, so a refused upgrade, or a result without a toast, does
    // not leave the button disabled.
    if (p->m_pressed >= 0) {
        Card& card = p->m_cards[static_cast<size_t>(p->m_pressed)];
        if (card.button) card.button->setEnabled(true);
    }
    const char* key = nullptr;
    switch (res) {
        case 0: {
            // Success names the science by id and shows the gain of one level, not the total on
            // the card.
            const std::string text = lang("panel_science_science_txt_windword_add_" + std::to_string(id)) + "+" +
                                     std::to_string(ScienceDataLib::bonusPerLevel(id));
            GlobalSystem::Wind_Words(nullptr, text, 0, 255, 0, 0, 0, true);
            return;
        }
        case 1: key = "panel_science_science_txt_windword_2"; break;
        case 2: key = "panel_science_science_txt_windword_3"; break;
        case 3: key = "panel_science_science_txt_windword_4"; break;
        case 5: key = "panel_science_science_txt_windword_5"; break;
        case 10: key = "panel_science_science_txt_windword_6"; break;
        // Results not listed, such as 4, show nothing.
        default: return;
    }
    GlobalSystem::toastKey(key);
}

engine::Node* ScienceCenterPanel::getGuidestep() {
    const ScienceCenterPanel* p = instance();
    // Null while the window is closed or has no cards.
    if (!p || p->m_cards.empty()) return nullptr;
    return p->m_cards.front().root.get();
}

void ScienceCenterPanel::setHuadongPosition(float x, float y) {
    if (ScienceCenterPanel* p = instance()) p->m_rowPosition = {x, y};
}

void ScienceCenterPanel::closing() {
    // The cards are taken off the row before their own references are dropped.
    if (m_huadong) m_huadong->removeAllChildren();
    m_cards.clear();
    // Must be reset along with the cards, since refresh and Wind_Words index m_cards by any value
    // from 0 up.
    m_pressed = -1;
    m_huadong = nullptr;
    m_huadongPtr.reset();
}
