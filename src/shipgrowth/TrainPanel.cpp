/*
 * Shows one ship's training screen and turns its presses into training and saving requests. The
 * constructor wires the buttons and draws the fixed parts once; after that refresh(), run on
 * EVENT_REFRESH_ITEM, recolours the costs and shows the result read from the ship's own data. A
 * training leaves a result that stays pending until keep() asks for it to be saved. The pending
 * flag links train(), refresh() and keep(), and the chosen kind lives in ShipSystem, so it
 * outlasts the panel.
 */
#include "channels/ViplDataLib.h"
#include "shipgrowth/TrainPanel.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "frame/AudioManager.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/FileManager.h"
#include "frame/SpriteHelpers.h"
#include "frame/Toasts.h"
#include "tutorial/TutorialManager.h"
#include "player/PlayerOptData.h"
#include "player/WarehouseOptData.h"
#include "player/WhereToGet.h"
#include "shipgrowth/TrainDataLib.h"
#include "ships/BigShipPanel.h"
#include "ships/ShipDataLib.h"
#include "ships/ShipSystem.h"
#include "ships/ShipViews.h"
#include "toolkit/QualitySystem.h"
#include "toolkit/TextBox.h"
#include "toolkit/TextLink.h"
#include "toolkit/TouchRules.h"

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

constexpr engine::Color3B kRed{255, 0, 0};
// Indexed by kind minus one, as is kBoxes, so kind 3 takes the third entry of both.
constexpr engine::Color3B kKindColours[] = {{92, 237, 47}, {142, 85, 255}, {255, 128, 51}};
constexpr const char* kBoxes[] = {"ckb_1", "ckb_2", "ckb_3"};
constexpr std::string_view kStars = "train_stars";

struct State {
    // Set once the refresh listener is registered, so that opening the screen again does not add a
    // second one.
    bool listening = false;
};
State& st() {
    static State s;
    return s;
}

const char* currencyFrame(int costType) {
    // Oil is also the picture for a cost type outside 1 to 3.
    switch (costType) {
        case 1: return "#Gold-COINS.png";
        case 2: return "#gem.png";
        case 3: return "#kejidianshu_2.png";
        default: return "#Crude-oil.png";
    }
}

// What the player holds of a cost type; technology points are not counted here.
long long heldOf(int costType) {
    switch (costType) {
        case 1: return PlayerOptData::getGold();
        case 2: return PlayerOptData::getCash();
        case 4: return PlayerOptData::getOil();
        default: return 0;
    }
}

// Row 1's item stands for the stock of all three kinds: fill() shows its count and refresh()
// compares each row's item cost with it. Without row 1 the id is 0.
int trainItem() {
    const TrainRow* row = TrainDataLib::getDataById(1);
    return row ? row->costItem : 0;
}

std::shared_ptr<engine::Sprite> icon(const std::string& frame) {
    auto s = FileManager::loadImg(frame).sprite;
    sizePlaceholder(s.get(), {26, 26});
    return s;
}

void putCost(engine::Node* panel, const std::string& frame, int amount) {
    replaceIn(at(panel, "icon"), icon(frame));
    setText(panel, "number", std::to_string(amount));
}

void colourCost(engine::Node* panel, bool short_) { setColor(at(panel, "number"), short_ ? kRed : kWhite); }

// The last four values are the changes of a training not yet saved. All zero means there is
// nothing to keep, so a training that changed nothing counts as no result either.
bool noResult(const TrainData& t) {
    return t.lasthp() == 0 && t.lastattack() == 0 && t.lastfiredef() == 0 && t.lastexpldef() == 0;
}

}  // namespace

void TrainPanel::load() {
    SinglePanel::load();
    // Clearing the flag makes the next opening register the refresh listener again.
    st() = State{};
}

void TrainPanel::open(ShipOptData::Ptr ship, int /*origin*/, std::function<void()> closeOpener) {
    // fill() dereferences the base data unchecked, so a ship without it must be turned away here.
    if (!ship || !ship->baseData) return;
    openOne(std::move(ship), std::move(closeOpener));
}

TrainPanel::TrainPanel(ShipOptData::Ptr ship, std::function<void()> closeOpener)
    : SinglePanel(LAYOUT), m_ship(std::move(ship)), m_closeOpener(std::move(closeOpener)) {
    onClicked(need<engine::Button>("btn_close"), [this] { closePanel(); });
    engine::Node* backGroup = need("btn_back");
    setText(backGroup, "txt_back", lang("panel_ShipsDetailpanelB_txt_back"));
    onClicked(toolkit::findWidget<engine::Button>(backGroup, "btn_back"), [this] { back(); });
    engine::Node* one = need("btn_blue");
    setText(one, "txt_name", lang("panel_train_btn_train"));
    onClicked(toolkit::findWidget<engine::Button>(one, "btn_blue"), [this] { train(false); });
    engine::Node* ten = need("btn_ten");
    setText(ten, "txt_name", lang("panel_train_btn_train_ten"));
    onClicked(toolkit::findWidget<engine::Button>(ten, "btn_blue"), [this] { train(true); });
    engine::Node* red = need("btn_red");
    setText(red, "txt_name", lang("panel_train_btn_keep"));
    onClicked(toolkit::findWidget<engine::Button>(red, "btn_red"), [this] { keep(); });
    for (int k = 1; k <= 3; ++k) {
        auto* box = toolkit::findWidget<engine::CheckBox>(need(kBoxes[k - 1]), "checkbox");
        if (!box) continue;
        box->setSelected(true);
        // Keeps at most one kind ticked. Unticking the chosen box leaves none, and then
        // selectedKind() gives 0 and train() sends nothing.
        box->onChanged([this, k](engine::CheckBox& self, bool on) {
            if (instance() != this) return;
            // Remembered outside the panel, so the next opening starts on the same kind.
            ShipSystem::trainType() = k;
            for (int other = 1; other <= 3; ++other)
                if (other != k)
                    if (auto* b = toolkit::findWidget<engine::CheckBox>(getChild(kBoxes[other - 1]), "checkbox"))
                        b->setSelected(false);
            self.setSelected(on);
        });
    }
    selectKind(ShipSystem::trainType());
    fill();
    if (!st().listening) {
        st().listening = true;
        // The listener captures no panel; it goes through refresh(), which returns at once while
        // none is open, so it can outlive this one.
        EventManager::addEventListener(EventDefines::EVENT_REFRESH_ITEM, [] { refresh(); });
    }
    TutorialManager::RunStep();
}

void TrainPanel::selectKind(int kind) {
    ShipSystem::trainType() = kind;
    for (int k = 1; k <= 3; ++k)
        if (auto* b = toolkit::findWidget<engine::CheckBox>(getChild(kBoxes[k - 1]), "checkbox")) b->setSelected(k == kind);
}

// Reads the boxes themselves rather than ShipSystem's remembered kind, which keeps its value after
// the player unticks a box. 0 means no kind is chosen.
int TrainPanel::selectedKind() const {
    for (int k = 1; k <= 3; ++k) {
        auto* b = toolkit::findWidget<engine::CheckBox>(getChild(kBoxes[k - 1]), "checkbox");
        if (b && b->isSelected()) return k;
    }
    return 0;
}

void TrainPanel::fill() {
    const char* kinds[] = {"panel_train_ckb1_txt_train_type", "panel_train_ckb2_txt_train_type",
                           "panel_train_ckb3_txt_train_type"};
    const std::string item = "#train_icon.png";
    for (int k = 1; k <= 3; ++k) {
        engine::Node* box = getChild(kBoxes[k - 1]);
        engine::Node* type = at(box, "txt_train_type");
        setText(type, lang(kinds[k - 1]));
        setColor(type, kKindColours[k - 1]);
        const TrainRow* row = TrainDataLib::getDataById(k);
        if (!row) continue;
        // Kind 1 costs only the item, so it goes in the first place and the second is hidden. The
        // other kinds show their currency first and the item second. refresh() relies on the same
        // layout when it colours the costs.
        if (k == 1) {
            putCost(at(box, "panel_1"), item, row->costItemCount);
            show(at(box, "panel_2"), false);
        } else {
            putCost(at(box, "panel_1"), currencyFrame(row->costType), row->costCredit);
            putCost(at(box, "panel_2"), item, row->costItemCount);
        }
    }
    setText(need("tf_tip"), lang("panel_train_txt_tip"));
    engine::Node* hav = need("comment_hav");
    setText(hav, lang("panel_train_txt_comment_add_1"));
    engine::Node* held = need("comment_panel");
    replaceIn(at(held, "icom"), icon(item));
    const WarehouseItem* bag = WarehouseOptData::getBagitemById(trainItem());
    // No stack in the bag is shown as 0.
    setText(held, "number", std::to_string(bag ? bag->serverData.count : 0));

    // The way to the item, on the line of "comment_hav": the text and its underline at one place.
    if (hav && hav->parent()) {
        toolkit::TextLink link;
        link.text = lang("panel_get_goods_txt_btn_title_2_1");
        link.underline = {lang("panel_get_goods_txt_btn_title_2_2"), 0, 0, "train_link_line"};
        link.at = {hav->position().x + 260, hav->position().y};
        link.anchor = {0, 0.5f};
        link.name = "train_link";
        toolkit::addTextLink(hav->parent(), link, [] {
            // The panel is looked up at the tap, not captured, so a tap with none open does
            // nothing.
            if (instance()) GetGoodFromPanel::open(GET_GOOD_PANEL_TYPE_TRAIN, instance());
        });
    }

    // The ship's card.
    const ShipRow& base = *m_ship->baseData;
    engine::Node* info = need("image_info");
    replaceIn(at(info, "bg_img"), bigBack(base.quality));
    putShipPicture(at(info, "ship_image"), m_ship->modelData, kBigBack.width - 70);
    replaceIn(at(info, "ship_type"), GlobalSystem::getShipTypeIcon(base.shipType));
    setText(info, "ship_lvl", std::to_string(m_ship->serverData.level()) + lang("banshuduiying_dengji_2"));
    auto flag = FileManager::loadImg(std::string(Config::RES_ICON_PATH) + "country_" + std::to_string(base.country) +
                                     std::string(Config::RES_FORMAT))
                    .sprite;
    sizePlaceholder(flag.get(), {48, 32});
    replaceIn(at(info, "ship_country"), flag);
    if (engine::Node* holder = at(info, "ship_name")) {
        auto block = nameBlock(base.name, base.quality, 240, 30, 22);
        holder->removeAllChildren();
        block->layer()->setPosition(0, 15);
        holder->addChild(block->layer());
    }
    if (info) {
        toolkit::onTapped(info, [] {
            if (instance()) openBigPicture(*instance()->m_ship->baseData, at(instance()->getChild("image_info"), "ship_image"));
        });
    }
    engine::Node* grade = need("pinzhi");
    setText(grade, "name", lang("panel_ShipsDetailpanelB_txt_quality_comment"));
    setText(grade, "comment", std::to_string(base.quality));
    TextBox::set(need("diy_name"), m_ship->serverData.name());
    engine::Node* type = need("panel_type");
    setText(type, "comment_1", lang("panel_ShipsDetailpanelB_txt_type"));
    setText(type, "comment_2", GlobalSystem::getShipType(base.shipType).value_or(""));

    // Base values (the trained bonuses taken out), bonuses and caps.
    const ShipData& d = m_ship->serverData;
    const TrainData& t = d.traindata();
    engine::Node* right = need("panel_right");
    setText(right, "txt_hp", lang("panel_train_txt_background_comment_4"));
    // The ship's totals already include the trained bonus, which has its own "+" text. With a
    // total of 120 hp and a bonus of 20, this shows 100 and the bonus text "+20".
    setText(right, "txt_hp_number", std::to_string(d.maxhp() - t.hp()));
    // The attack label depends on the ship's attack type: type 2 reads the text whose key ends in
    // "_5_2".
    setText(right, "txt_huopao_wl", lang("panel_train_txt_background_comment_5_" + std::to_string(base.atkType)));
    setText(right, "txt_huopao_wl_number", std::to_string(d.attack() - t.attack()));
    setText(right, "txt_huopao_fy", lang("panel_train_txt_background_comment_6"));
    setText(right, "txt_huopao_fy_number", std::to_string(d.firedefence() - t.firedef()));
    setText(right, "txt_baopo_fy", lang("panel_train_txt_background_comment_7"));
    setText(right, "txt_baopo_fy_number", std::to_string(d.explosiondefence() - t.expldef()));
    const int bonuses[] = {t.hp(), t.attack(), t.firedef(), t.expldef()};
    const char* adds[] = {"comment_add_1", "comment_add_2", "comment_add_3", "comemnt_add_4"};
    for (int i = 0; i < 4; ++i) setText(right, adds[i], "+" + std::to_string(bonuses[i]));
    // Called here only for the cap texts it writes; the answer is not used.
    CanbeTrain(1);
    // The gain and loss marks start hidden; refresh() shows those that a result needs.
    for (int i = 1; i <= 4; ++i) {
        show(at(right, "panel_sub_" + std::to_string(i)), false);
        show(at(right, "panel_add_" + std::to_string(i)), false);
    }
}

// Writes the four cap texts and returns true when every bonus equals its cap, that is, when
// nothing is left to train; train() refuses on true. It gives false without a panel or a row, and
// then writes no caps.
bool TrainPanel::CanbeTrain(int rowId) {
    if (!instance()) return false;
    const TrainRow* row = TrainDataLib::getDataById(rowId);
    if (!row) return false;
    const ShipData& d = instance()->m_ship->serverData;
    const int level = d.level();
    // Caps grow with the ship's level: at level 10 a row limit of 5 gives a cap of 50.
    const int caps[] = {level * row->hpLmt, level * row->atkLmt, level * row->fireDefLmt, level * row->explosionDefLmt};
    const TrainData& t = d.traindata();
    const int values[] = {t.hp(), t.attack(), t.firedef(), t.expldef()};
    engine::Node* right = instance()->getChild("panel_right");
    bool full = true;
    for (int i = 0; i < 4; ++i) {
        setText(right, "comment_all_" + std::to_string(i + 1), lang("panel_train_txt_comment_add_2", caps[i]));
        full = full && values[i] == caps[i];
    }
    return full;
}

// Redraws what a reply can change: the item count, the cost colours, the bonuses and the result.
// The ship's data decides whether a result is pending, and the flag is brought into line with it
// here.
void TrainPanel::refresh() {
    if (!instance()) return;
    TrainPanel& p = *instance();
    const WarehouseItem* bag = WarehouseOptData::getBagitemById(trainItem());
    const int held = bag ? bag->serverData.count : 0;
    setText(p.getChild("comment_panel"), "number", std::to_string(held));
    for (int k = 1; k <= 3; ++k) {
        const TrainRow* row = TrainDataLib::getDataById(k);
        engine::Node* box = p.getChild(kBoxes[k - 1]);
        if (!row) continue;
        // A missing stack counts as short even when the row costs no items.
        colourCost(at(box, k == 1 ? "panel_1" : "panel_2"), !bag || held < row->costItemCount);
        if (k > 1) colourCost(at(box, "panel_1"), heldOf(row->costType) < row->costCredit);
    }
    engine::Node* right = p.getChild("panel_right");
    // Hide all marks first: a value that rose in the last training may have fallen or stayed in
    // this one, and its old mark would remain.
    for (int i = 1; i <= 4; ++i) {
        show(at(right, "panel_sub_" + std::to_string(i)), false);
        show(at(right, "panel_add_" + std::to_string(i)), false);
    }
    // Tests the flag as it stood before this refresh, so it must come before the flag is
    // recomputed below. It is set by train() or by an earlier refresh that found a result, and
    // cleared by keep(), so the refresh following a save brings no stars.
    if (p.m_pending && p.layout()) {
        // One effect for the result on show: a refresh replaces it rather than adding another.
        p.layout()->removeChildByName(kStars);
        auto stars = GlobalSystem::addParticial("xingxing1");
        stars->setName(std::string(kStars));
        p.layout()->addChild(stars);
    }
    const TrainData& t = p.m_ship->serverData.traindata();
    p.m_pending = !noResult(t);
    if (!p.m_pending) {
        EventManager::dispatchGameEvent(EventDefines::EVENT_TRAIN_REFRESH);
        // A listener of the event just sent may have closed the screen, and the reference to the
        // panel must not be used after that.
        if (!instance()) return;
    }
    // The cap texts give way to the gain and loss marks while a result waits.
    for (int i = 1; i <= 4; ++i) show(at(right, "comment_all_" + std::to_string(i)), !p.m_pending);
    // The bonus texts are rewritten only when no result waits, so during one they keep showing the
    // earlier bonuses beside the changes.
    if (!p.m_pending) {
        const int bonuses[] = {t.hp(), t.attack(), t.firedef(), t.expldef()};
        const char* adds[] = {"comment_add_1", "comment_add_2", "comment_add_3", "comemnt_add_4"};
        for (int i = 0; i < 4; ++i) setText(right, adds[i], "+" + std::to_string(bonuses[i]));
    }
    const int last[] = {t.lasthp(), t.lastattack(), t.lastfiredef(), t.lastexpldef()};
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1);
        // A loss already carries its minus sign, while a gain needs a "+" added: -3 shows as "-3"
        // and 3 as "+3". A zero leaves both marks hidden.
        if (last[i] < 0) {
            engine::Node* sub = at(right, "panel_sub_" + n);
            show(sub, true);
            setText(sub, "txt_sub", std::to_string(last[i]));
        } else if (last[i] > 0) {
            engine::Node* add = at(right, "panel_add_" + n);
            show(add, true);
            setText(add, "txt_add", "+" + std::to_string(last[i]));
        }
    }
}

// Sends one training, or ten at once, after the VIP, kind and cap checks. Costs are not compared
// here; refresh() only colours them.
void TrainPanel::train(bool ten) {
    if (ten) {
        // A VIP level without a row (or no VIP table) does not allow ten at once.
        const VipLevelRow* vip = ViplDataLib::getDataBylevel(PlayerOptData::getViplevel());
        // Refused before the tutorial moves on and before the button is disabled, so this refusal
        // leaves both as they were.
        if (!vip || vip->autoTenTrain != 1) {
            Wind_Words(110, 0);
            return;
        }
    }
    TutorialManager::setStep();
    TutorialManager::RunStep();
    auto* button = toolkit::findWidget<engine::Button>(getChild(ten ? "btn_ten" : "btn_blue"), "btn_blue");
    if (button && layout()) {
        // Disabled for PRESS_GUARD against a quick second press. The timer alone enables it again,
        // so the early returns below need not do so.
        button->setEnabled(false);
        layout()->scheduleOnce(
            [this, ten](double) {
                // Another panel may be the open one when the timer fires, so the instance is
                // compared and the button looked up afresh.
                if (instance() != this) return;
                if (auto* b = toolkit::findWidget<engine::Button>(getChild(ten ? "btn_ten" : "btn_blue"), "btn_blue"))
                    b->setEnabled(true);
            },
            PRESS_GUARD);
    }
    const int kind = selectedKind();
    if (kind == 0) return;
    // Row 1's limits decide for every kind, matching the cap texts that fill() wrote.
    if (CanbeTrain(1)) {
        Wind_Words(4, kind);
        return;
    }
    // Set before the request goes out, so that the refresh after the reply shows the stars.
    m_pending = true;
    // Ten at once is sent as the kind plus 3: kinds 1 to 3 go as themselves for a single training
    // and as 4 to 6 for ten.
    ShipSystem::TrainShipByid(m_ship->serverData.id(), ten ? kind + 3 : kind);
}

void TrainPanel::keep() {
    TutorialManager::RunStep();
    // Without a waiting result there is nothing to save.
    if (!m_pending) return;
    // Cleared at once, so a second press sends no second save. If a refresh still finds last
    // values on the ship, it sets the flag again.
    m_pending = false;
    ShipSystem::SaveTrainShipByid(m_ship->serverData.id(), true);
    // The message appears as soon as the request is sent, without waiting for its reply.
    Wind_Words(7, 0);
}

// Tells the player the outcome of a request, or of a check made in this panel. Success plays its
// sound even with no panel open, whereas the messages need one. Codes without a case are ignored.
void TrainPanel::Wind_Words(int res, int type) {
    if (res == 0) {
        AudioManager::playSound(AudioManager::SOUND_OPEN_BOX);
        return;
    }
    if (!instance()) return;
    switch (res) {
        // Types 2 and 5 are the same kind, trained once or ten at a time (2 + 3), so they share
        // one text.
        case 1: return GlobalSystem::toastKey(type == 2 || type == 5 ? "panel_train_txt_windword_8" : "panel_train_txt_windword_2");
        case 2: return GlobalSystem::toastKey("panel_train_txt_windword_3");
        case 3:
        case 110: {
            // The text names the value looked up in the VIP table; "-" takes its place when there
            // is none.
            const std::optional<int> v = ViplDataLib::getautoTenTrain();
            return GlobalSystem::toastKey("panel_train_txt_windword_110", v ? std::to_string(*v) : std::string("-"));
        }
        case 4: return GlobalSystem::toastKey("panel_train_txt_windword_4");
        case 7: return GlobalSystem::toastKey("panel_train_txt_windword_7");
        default: return;
    }
}

void TrainPanel::back() { goBack(*this, m_closeOpener); }

void TrainPanel::closing() {
    // Closing sends no save; it only drops the panel's own flag, while the last values stay in the
    // ship's data.
    m_pending = false;
}
