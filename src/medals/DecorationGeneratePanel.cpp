/*
 * Runs the search screen: it shows the current scene, the cost of a search there and the
 * decorations no ship wears, and starts the searches. The constructor draws everything from one
 * list reply, and later replies arrive through refresh, which animates the scene change and
 * rebuilds the list. The outcome of a search comes separately through onGenerateResult, which
 * updates the balances and shows a message but leaves the list alone. m_scene drives the title,
 * the cost and the checks on the buttons, so it has to be current before any of them is used.
 */
#include "medals/DecorationGeneratePanel.h"

#include "engine/Action.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Toasts.h"
#include "medals/DecorationDataSystem.h"
#include "medals/DecorationSystems.h"
#include "medals/DecorationViews.h"
#include "player/PlayerOptData.h"
#include "ships/ShipViews.h"

#include "medals.pb.h"
#include "toolkit/Amount.h"
#include "toolkit/TouchRules.h"

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {
constexpr float kCellWidth = 146;
constexpr float kCellHeight = 170;

// Scene 2 gives the key "DecGeneratePanel_txt_title_2".
std::string sceneKey(int scene) { return "DecGeneratePanel_txt_title_" + std::to_string(scene); }

}  // namespace

DecorationGeneratePanel::DecorationGeneratePanel(const DseSoulList& msg)
    : SinglePanel(LAYOUT, 0,
                  {"panel_parts/panel_parts", "panel_decoration/dec_equip", "panel_decoration/dec_generate",
                   "panel_decoration/dec_upgrade", "panel_marine/panel_marine", "panel_decoration/dec_item_icon"}) {
    setShadowClose(false);
    // Set before the cost below is looked up by scene.
    m_scene = msg.soulscene();

    // The rules link.
    setText(need("descLabel"), lang("DecGeneratePanel_txt_btn_desc"));
    toolkit::onTapped(need("descLabel"), guard([] { DecorationDescSystem::openPanel(); }));
    setText(need("txt_count"), std::to_string(MedalDecSalvageDataLib::getCostById(m_scene)));
    setText(need("txt_tips"), lang("DecGeneratePanel_txt_tips_count"));
    showBalances();

    engine::Node* tab1 = need("btn_tab1");
    setText(tab1, "txt_name", lang("DecGeneratePanel_txt_btn_tab1"));
    // The first tab stands for this screen, so it is only marked and gets no handler; the second
    // one leads away.
    DecorationViews::markTab(tab1);
    engine::Node* tab2 = need("btn_tab2");
    setText(tab2, "txt_name", lang("DecGeneratePanel_txt_btn_tab2"));
    onClicked(toolkit::findWidget<engine::Button>(tab2, "btn"), [this] { onTabClicked(); });
    engine::Node* equip = need("btn_equip");
    setText(equip, "txt", lang("DecGeneratePanel_txt_btn_equip"));
    onClicked(toolkit::findWidget<engine::Button>(equip, "btn"), [this] { onEquipClicked(); });
    engine::Node* explore = need("btn_explore");
    setText(explore, "txt_name", lang("DecGeneratePanel_txt_btn_explore"));
    onClicked(toolkit::findWidget<engine::Button>(explore, "btn_red"), [this] { onExploreClicked(); });
    engine::Node* ten = need("btn_explore_ten");
    setText(ten, "txt_name", lang("DecQuickPanel_txt_title"));
    onClicked(toolkit::findWidget<engine::Button>(ten, "btn_red"), [this] { onExploreTenClicked(); });
    engine::Node* senior = need("btn_explore_senior");
    setText(senior, "txt_name", lang("DecGeneratePanel_txt_btn_explore_senior"));
    onClicked(toolkit::findWidget<engine::Button>(senior, "btn_blue"), [this] { onExploreSeniorClicked(); });
    onClicked(need<engine::Button>("btn_close"), [this] { closePanel(); });

    // Places the scene pictures at their final scale at once; only later changes through
    // updateScene are animated.
    initScene(m_scene);
    createList(msg);
    addItemToList();
}

void DecorationGeneratePanel::showBalances() {
    Amount::set(need("txt_gold_v"), DecorationViews::balance(PlayerOptData::getGold()));
    Amount::set(need("txt_gem_v"), DecorationViews::balance(PlayerOptData::getCash()));
}

// Scenes count from 0 and quality colours are asked for one higher, so scene 0 takes the colour of
// quality 1.
void DecorationGeneratePanel::showTitle() {
    engine::Node* title = need("title");
    setText(title, lang(sceneKey(m_scene)));
    setColor(title, DecorationViews::qualityColour(m_scene + 1));
}

// For the lit scene, parts "_1" and "_2" replace part "_0" and the group has full scale; the
// others are shown at 0.9. updateScene must keep to the same rule, or the two ways of setting a
// scene would look different.
void DecorationGeneratePanel::initScene(int scene) {
    m_scene = scene;
    showTitle();
    for (int n = 0; n < SCENES; ++n) {
        engine::Node* group = need("img_" + std::to_string(n));
        if (!group) continue;
        const bool lit = n == scene;
        group->setScale(lit ? 1.0f : 0.9f);
        const std::string base = "img_" + std::to_string(n) + "_";
        show(at(group, base + "0"), !lit);
        show(at(group, base + "1"), lit);
        show(at(group, base + "2"), lit);
    }
}

// Moves the light from the scene in m_scene to the new one.
void DecorationGeneratePanel::updateScene(int scene) {
    using namespace engine;
    // A search that stays in the same scene still gets a visible answer: its picture shrinks to
    // 0.9 and returns to full size, 0.1 seconds each way.
    if (scene == m_scene) {
        if (Node* group = getChild("img_" + std::to_string(scene)))
            group->runAction(Sequence::create(ScaleTo::create(0.1, 0.9f), ScaleTo::create(0.1, 1.0f)));
        return;
    }
    const auto light = [this](int n, bool lit) {
        Node* group = getChild("img_" + std::to_string(n));
        if (!group) return;
        group->runAction(ScaleTo::create(0.2, lit ? 1.0f : 0.9f));
        const std::string base = "img_" + std::to_string(n) + "_";
        show(at(group, base + "0"), !lit);
        show(at(group, base + "1"), lit);
        show(at(group, base + "2"), lit);
    };
    // m_scene must still hold the old scene here. It is replaced only after both pictures are
    // switched, and before showTitle, which reads it.
    light(m_scene, false);
    light(scene, true);
    m_scene = scene;
    showTitle();
}

// Rebuilds the shown records from a reply. It does not touch the list view, so a caller with a
// view already built has to reset it afterwards.
void DecorationGeneratePanel::createList(const DseSoulList& msg) {
    m_list.clear();
    const auto& souls = msg.soul().list();
    // Walks backwards, so the last entry of the reply becomes the first cell.
    for (int i = souls.size() - 1; i >= 0; --i) {
        const SoulData& s = souls.Get(i);
        if (!s.equipedshipid().empty()) continue;
        // Kinds without a table row are left out, so the cells can be fewer than the unworn
        // entries of the reply.
        if (auto r = DecorationDataSystem::recordOf(s)) m_list.push_back(*r);
    }
    // The hint text stands in for the list when there is nothing to show.
    show(need("txt_tips"), m_list.empty());
}

void DecorationGeneratePanel::addItemToList() {
    engine::Node* container = need("scroll");
    if (!container) return;
    sizeListRegion(container);
    List::Options o = listOptions(container, {kCellWidth, kCellHeight}, 8, 2, 5);
    o.create_item_func = [] {
        return std::make_shared<LayoutCell>(CELL, engine::Size{kCellWidth, kCellHeight},
                                            [](LayoutLoader::Group& row, const std::any& rec, int) {
                                                // A value of another type gives null here and the
                                                // cell is left undrawn.
                                                if (const auto* r = std::any_cast<DecRecord>(&rec))
                                                    DecorationViews::drawItemCell(&row, *r);
                                            });
    };
    o.get_data_count = [] { return instance() ? static_cast<int>(instance()->m_list.size()) : 0; };
    o.get_data = [](int from, int to) {
        std::vector<std::any> out;
        if (!instance()) return out;
        // Rows count from 1 and the upper bound is cut to the list size, so a request past the end
        // returns fewer values.
        for (int i = from; i <= to && i <= static_cast<int>(instance()->m_list.size()); ++i)
            out.emplace_back(instance()->m_list[static_cast<size_t>(i - 1)]);
        return out;
    };
    // The index is checked against the present list, because a refresh may have made it shorter
    // since the cell was drawn.
    o.onTap = [](ListItem&, int index, float, float) {
        if (!instance() || index < 1 || index > static_cast<int>(instance()->m_list.size())) return;
        DecorationInfoSystem::openPanel(instance()->m_list[static_cast<size_t>(index - 1)], instance());
    };
    m_listView = List::create(o);
}

// The order matters: updateScene sets m_scene, which the cost lookup uses, and createList fills
// m_list before the view is reset to read it.
void DecorationGeneratePanel::refresh(const DseSoulList& msg) {
    updateScene(msg.soulscene());
    setText(need("txt_count"), std::to_string(MedalDecSalvageDataLib::getCostById(m_scene)));
    createList(msg);
    if (m_listView) m_listView->reset();
}

// Balances are redrawn for every reply, whatever its type or result. The messages below are only
// for type 1, the type sent by the single search button.
void DecorationGeneratePanel::onGenerateResult(const DseSoul& msg) {
    showBalances();
    if (msg.type() != 1) return;
    switch (msg.res()) {
    case 0: {
        // A success that found nothing names no decoration.
        if (msg.soullist_size() == 0) return;
        // Only the first entry is announced, and it is looked up as a kind id, not as an owned
        // instance.
        const auto row = MedalDecDataLib::getDataById(msg.soullist(0));
        if (!row) return;
        const engine::Color3B c = DecorationViews::qualityColour(row->quality);
        // Two pieces in one message: the lead text in white and the name in the colour of its
        // quality.
        GlobalSystem::Wind_Words_Multi_Color(nullptr, 0, 0,
                                             {{lang("DecGeneratePanel_txt_tips"), 255, 255, 255}, {row->name, c.r, c.g, c.b}});
        return;
    }
    case -2: return GlobalSystem::toastKey("DecGeneratePanel_txt_tips_gold_not_enough");
    case -1:
    case -3: return GlobalSystem::toast("ERROR");
    default: return;
    }
}

// Both checks run before anything is sent. With a full store and too little gold the player sees
// the message about the full store, as that test comes first.
void DecorationGeneratePanel::onExploreClicked() {
    if (DecorationDataSystem::isFull()) return GlobalSystem::toastKey("DecGeneratePanel_txt_tips_count_limit");
    if (PlayerOptData::getGold() < MedalDecSalvageDataLib::getCostById(m_scene))
        return GlobalSystem::toastKey("DecGeneratePanel_txt_tips_gold_not_enough");
    DecorationGenerateSystem::generate(1);
}

// Gold is not checked at this point; only a full store stops the quick search screen from opening.
void DecorationGeneratePanel::onExploreTenClicked() {
    if (DecorationDataSystem::isFull()) return GlobalSystem::toastKey("DecGeneratePanel_txt_tips_count_limit");
    DecorationQuickSystem::openPanel();
}

void DecorationGeneratePanel::onExploreSeniorClicked() {
    // Scenes run from 0 to 4, so the senior search can be opened from 0, 1 and 2 and is refused in
    // 3 and 4. This test comes before the one for a full store.
    if (m_scene > 2) return GlobalSystem::toastKey("DecGeneratePanel_txt_tips_senior");
    if (DecorationDataSystem::isFull()) return GlobalSystem::toastKey("DecGeneratePanel_txt_tips_count_limit");
    DecorationSeniorSystem::openPanel();
}

// Closes this screen before opening the list, so the two tabs replace each other and do not pile
// up.
void DecorationGeneratePanel::onTabClicked() {
    closePanel();
    DecorationListSystem::openPanel();
}

void DecorationGeneratePanel::onEquipClicked() {
    closePanel();
    DecorationControllers::openMarineDecorationView();
}

// With m_list empty, a late count request gets 0 and a late tap fails the range check.
void DecorationGeneratePanel::closing() {
    dropList(m_listView);
    m_list.clear();
}

void DecorationGeneratePanel::closed() {
    DecorationGenerateSystem::onClosePanel();
}
