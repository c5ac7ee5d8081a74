#include "campaign/AtlasMainPanel.h"

#include "campaign/AtlasMedalDescPanel.h"
#include "medals/MedalTables.h"
#include "campaign/AtlasMianShipDetial.h"
#include "engine/Label.h"
#include "engine/Widgets.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/FileManager.h"
#include "frame/SpriteHelpers.h"
#include "frame/Toasts.h"
#include "platform/Log.h"
#include "player/PlayerOptData.h"
#include "toolkit/QualitySystem.h"
#include "toolkit/RulesPopup.h"
#include "toolkit/TextLink.h"

#include <fmt/format.h>

#include <algorithm>
#include <any>
#include <iterator>
#include <set>
#include <span>
#include <utility>

using Config_LocaleText::lang;

namespace {

std::vector<DseAddOwnedPaper>& queue() {
    static std::vector<DseAddOwnedPaper> q;
    return q;
}

std::string replaceAll(std::string text, std::string_view mark, const std::string& value) {
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
    return text;
}

void toast(const AtlasMainPanel::EntryRow& row, const std::string& bonus, long long gain) {
    GlobalSystem::ColorSegment name{row.name};
    if (auto c = QualitySystem::getColorByQuality(row.quality)) name = {row.name, c->r, c->g, c->b};
    std::string tail = replaceAll(lang("panel_atlas_main_panel_buff_txt_show_17"), "#0#", bonus);
    tail = replaceAll(std::move(tail), "#1#", std::to_string(gain));
    GlobalSystem::Wind_Words_Multi_Color(nullptr, 0, 0,
                                         {{lang("panel_atlas_main_panel_buff_txt_show_16")}, name, {"," + tail}});
}

}  // namespace

std::vector<AtlasMedalRow> AtlasMainPanel::medalRows() {
    std::vector<AtlasMedalRow> out;
    for (const auto& [id, r] : MedalDecDataLib::getDataList())
        out.push_back({r.id, r.name, r.quality, r.collectid, r.collectbuff, r.collectbuffvalue, r.icon, r.collecticon,
                       r.desc_collect});
    return out;
}

void AtlasMainPanel::load() {
    queue().clear();
    SinglePanel::load();
    AtlasMedalDescPanel::load();
    AtlasMianShipDetial::load();
}

void AtlasMainPanel::addPkg(const DseAddOwnedPaper& msg) { queue().push_back(msg); }
const std::vector<DseAddOwnedPaper>& AtlasMainPanel::getPkg() { return queue(); }
void AtlasMainPanel::clearPkg() { queue().clear(); }

void AtlasMainPanel::flushPkg(std::optional<long long> powerBefore) {
    // Moved out first so a toast can never see or grow the list it is drained from.
    std::vector<DseAddOwnedPaper> pending;
    pending.swap(queue());
    for (const auto& msg : pending) showMsg(&msg, powerBefore);
}

std::string AtlasMainPanel::showBuffForShipByData(const EntryRow& row) {
    double divisor = 1;
    switch (row.buffType) {
        case 2: case 4: case 6: case 8: case 10: case 22: divisor = 100; break;
        case 17: divisor = 10; break;
        default: break;
    }
    const std::string value = fmt::format("{:.14g}", row.buffValue / divisor);
    return replaceAll(lang("panel_atlas_main_panel_buff_txt_" + std::to_string(row.buffType)), "#0#", value);
}

void AtlasMainPanel::showMsg(const DseAddOwnedPaper* msg, std::optional<long long> powerBefore) {
    if (!msg) return;
    const auto paper = AtlasRows::paperRow(msg->paperid());
    if (!paper) return platform::Log::writef("atlas: no blueprint row {}, no toast", msg->paperid());
    const EntryRow row{paper->name, paper->quality, paper->buffType, paper->buffValue};
    const long long before = powerBefore.value_or(PlayerOptData::getPower());
    toast(row, showBuffForShipByData(row), msg->newpower() - before);
}

void AtlasMainPanel::showMedalMsg(const DseAddSoulOwnedPaper* msg, std::optional<long long> powerBefore) {
    if (!msg) return;
    const auto medal = MedalDecDataLib::getDataById(msg->paperid());
    if (!medal) return platform::Log::writef("atlas: no medal row {}, no toast", msg->paperid());
    const EntryRow row{medal->name, medal->quality, medal->collectbuff, medal->collectbuffvalue};
    const long long before = powerBefore.value_or(PlayerOptData::getPower());
    const std::string bonus = replaceAll(lang("panel_atlas_main_panel_buff_txt_" + std::to_string(row.buffType)),
                                         "#0#", std::to_string(row.buffValue));
    toast(row, bonus, msg->newpower() - before);
}

// ---------------------------------------------------------------------------------------------
// The screen

namespace {

constexpr engine::Color3B kGrey{127, 127, 127};

// A summary row: caption label, caption key, value label, attribute kind.
struct SummaryRow {
    const char* caption;
    const char* key;
    const char* value;
    int kind;
};
constexpr SummaryRow kShipSummary[] = {
    {"txt_hpgjbfb", "panel_atlas_main_panel_buff_txt_show_1", "sx_hpgjbfb", 2},
    {"txt_bpgjbfb", "panel_atlas_main_panel_buff_txt_show_2", "sx_bpgjbfb", 4},
    {"txt_hpfybfb", "panel_atlas_main_panel_buff_txt_show_3", "sx_hpfybfb", 6},
    {"txt_bpfybfb", "panel_atlas_main_panel_buff_txt_show_4", "sx_bpfybfb", 8},
    {"txt_smbfb", "panel_atlas_main_panel_buff_txt_show_5", "sx_snbfb", 10},
    {"txt_sd", "panel_atlas_main_panel_buff_txt_show_6", "sx_sd", 11},
    {"txt_bj", "panel_atlas_main_panel_buff_txt_show_7", "sx_bj", 17},
    {"txt_jn", "panel_atlas_main_panel_buff_txt_show_8", "sx_jn", 22},
    {"txt_hp", "panel_atlas_main_panel_buff_txt_show_9", "sx_hp", 1},
    {"txt_bp", "panel_atlas_main_panel_buff_txt_show_10", "sx_bp", 3},
    {"txt_hpfy", "panel_atlas_main_panel_buff_txt_show_11", "sx_hpfy", 5},
    {"txt_bpfy", "panel_atlas_main_panel_buff_txt_show_12", "sx_bpfy", 7},
    {"txt_sm", "panel_atlas_main_panel_buff_txt_show_13", "sx_sm", 9},
};
// The medal summary is the ship summary's last five rows, the flat values.
constexpr std::span<const SummaryRow> kMedalSummary = std::span(kShipSummary).last(5);

// The filter of a quality: ship filters 2 to 6 are qualities 5 to 1, medal filters 2 to 5 are
// qualities 5 to 2; 0 when the quality has no filter of its own.
int filterOfQuality(int quality, int lowest) {
    return quality >= lowest && quality <= 5 ? 7 - quality : 0;
}

void setText(engine::Node* node, const std::string& text) {
    if (auto* l = dynamic_cast<engine::Label*>(node)) l->setString(text);
}

engine::Node* child(engine::Node* group, std::string_view name) {
    return group ? toolkit::findWidget(group, name) : nullptr;
}

// Puts a fresh picture into a holder node, dropping whatever the previous binding left there.
void hold(engine::Node* holder, const std::shared_ptr<engine::Node>& picture, bool owned, float scale = 1) {
    if (!holder) return;
    holder->removeAllChildren();
    if (!picture) return;
    picture->setScale(scale);
    // Entries not in the collection show their images greyed out.
    picture->setColor(owned ? engine::Colors::White : kGrey);
    holder->addChild(picture);
}

// A summary's values into its panel, each row's kind summed over the list shown.
void showSums(engine::Node* panel, std::span<const SummaryRow> rows, const std::map<int, long long>& sums) {
    for (const auto& row : rows) {
        const auto it = sums.find(row.kind);
        setText(child(panel, row.value), AtlasMainPanel::sumText(row.kind, it == sums.end() ? 0 : it->second));
    }
}

void paint(engine::Node* label, int quality, bool owned) {
    auto* l = dynamic_cast<engine::Label*>(label);
    if (!l) return;
    if (!owned) {
        l->setColor(kGrey);
        return;
    }
    l->setColor(QualitySystem::getColorByQuality(quality).value_or(engine::Colors::White));
}

using EntryPtr = const AtlasEntry*;

// A grid cell on one entry of the shown list; the kinds differ only in what they fill.
class EntryCell : public ListItem {
public:
    EntryCell(const char* layout, engine::Size size) : m_root(toolkit::loadLayout(layout)) { m_root->setContentSize(size); }
    engine::Node::Ptr view() override { return m_root; }
    int getIndex() const override { return m_index; }
    EntryPtr entry() const { return m_entry; }

    void setData(const std::any& record, int index) override {
        m_index = index;
        const auto* e = std::any_cast<EntryPtr>(&record);
        m_entry = e ? *e : nullptr;
        if (m_entry) fill(*m_entry);
    }

protected:
    virtual void fill(const AtlasEntry& entry) = 0;

    engine::Node::Ptr m_root;

private:
    int m_index = 0;
    EntryPtr m_entry = nullptr;
};

class ShipCell : public EntryCell {
public:
    ShipCell() : EntryCell(AtlasMainPanel::SHIP_CELL, {190, 140}) { m_root->setScale(0.95f); }

private:
    void fill(const AtlasEntry& entry) override {
        const AtlasPaperRow& row = entry.paperData;
        const bool owned = entry.hav;
        auto* item = child(m_root.get(), "item");
        if (auto* sx = child(m_root.get(), "txt_sx")) {
            setText(sx, AtlasMainPanel::showBuffForShipByData({row.name, row.quality, row.buffType, row.buffValue}));
            paint(sx, row.quality, owned);
        }
        hold(child(item, "bg"), QualitySystem::getShipSmallBack(row.quality), owned);
        hold(child(item, "ship_type"), GlobalSystem::getShipTypeIcon(row.shipType), owned, 0.5f);
        std::shared_ptr<engine::Sprite> picture;
        if (const auto ship = AtlasRows::shipRow(row.shipId); ship && !ship->modelUrl.empty()) {
            const auto image = FileManager::loadImg(std::string(Config::RES_SHIP_PATH) + "y_" + ship->modelUrl +
                                                        std::string(Config::RES_FORMAT),
                                                    std::nullopt, std::nullopt, true);
            // A missing file's stand-in is square: widened to the card it would cover the bonus line.
            if (image.found) picture = image.sprite;
        }
        float scale = 1;
        if (picture && picture->contentSize().width > 0) scale = 170 / picture->contentSize().width;
        hold(child(item, "ship_img"), picture, owned, scale);
        // Without a ship or model row, or its file, there is no picture: the silhouette stands in for it.
        if (auto* silhouette = child(item, "ship_normal_img")) silhouette->setVisible(!picture);
        if (auto* name = child(item, "ship_name")) {
            setText(name, row.name);
            paint(name, row.quality, owned);
        }
    }
};

class MedalCell : public EntryCell {
public:
    MedalCell() : EntryCell(AtlasMainPanel::MEDAL_CELL, {190, 150}) {}

private:
    void fill(const AtlasEntry& entry) override {
        const AtlasMedalRow& row = entry.medalData;
        const bool owned = entry.hav;
        hold(child(m_root.get(), "bg"), QualitySystem::getItemSmallBack(row.quality), owned);
        if (auto* buff = child(m_root.get(), "buff")) {
            setText(buff, replaceAll(lang("panel_atlas_main_panel_buff_txt_" + std::to_string(row.collectbuff)), "#0#",
                                     std::to_string(row.collectbuffvalue)));
            paint(buff, row.quality, owned);
        }
        if (auto* name = child(m_root.get(), "medal_name")) {
            setText(name, row.name);
            paint(name, row.quality, owned);
        }
        hold(child(m_root.get(), "medal_img"),
             FileManager::loadImg(std::string(Config::RES_ICON_PATH) + row.icon).sprite, owned);
    }
};

void addTo(AtlasMainPanel::EntryList& list, const AtlasEntry& entry, int kind, int value) {
    list.entries.push_back(entry);
    if (!entry.hav) return;
    ++list.owned;
    list.sums[kind] += value;
}

}  // namespace

AtlasMainPanel::AtlasMainPanel(const DseOwnedPaper& reply, int tab)
    : SinglePanel(LAYOUT, 0,
                  {"panel_atlas_medal/panel_atlas_medal", "alert_quality_resolve/alert_quality_resolve",
                   "panel_decoration/dec_item_icon"}) {
    // The instance is set already: the grids ask for their data while they are built.
    setAtlasData(reply);
    initPanel(tab == 2 ? 2 : 1);
}

void AtlasMainPanel::setAtlasData(const DseOwnedPaper& reply) {
    // Ids the tables lack are never matched, and a doubled id still marks one row.
    const std::set<int> papers(reply.ownedpaper().begin(), reply.ownedpaper().end());
    const std::set<int> medals(reply.ownedsoulpaper().begin(), reply.ownedsoulpaper().end());

    std::vector<AtlasEntry> ships;
    for (const auto& row : AtlasRows::paperList()) ships.push_back({row, {}, papers.count(row.id) > 0});
    std::stable_sort(ships.begin(), ships.end(),
                     [](const AtlasEntry& a, const AtlasEntry& b) { return a.paperData.order < b.paperData.order; });
    for (const auto& e : ships) {
        addTo(m_ships[0], e, e.paperData.buffType, e.paperData.buffValue);
        if (const int f = filterOfQuality(e.paperData.quality, 1))
            addTo(m_ships[static_cast<size_t>(f - 1)], e, e.paperData.buffType, e.paperData.buffValue);
    }

    std::vector<AtlasEntry> medalEntries;
    for (const auto& row : medalRows())
        if (row.quality > 1) {
            AtlasEntry e;
            e.medalData = row;
            e.hav = medals.count(row.id) > 0;
            medalEntries.push_back(std::move(e));
        }
    std::stable_sort(medalEntries.begin(), medalEntries.end(), [](const AtlasEntry& a, const AtlasEntry& b) {
        return a.medalData.collectid < b.medalData.collectid;
    });
    for (const auto& e : medalEntries) {
        addTo(m_medals[0], e, e.medalData.collectbuff, e.medalData.collectbuffvalue);
        if (const int f = filterOfQuality(e.medalData.quality, 2))
            addTo(m_medals[static_cast<size_t>(f - 1)], e, e.medalData.collectbuff, e.medalData.collectbuffvalue);
    }
}

void AtlasMainPanel::initPanel(int tab) {
    initHelp();
    onClicked(need<engine::Button>("top"), [this] { closePanel(); });
    initBtn();
    initLable();
    if (auto* press = child(need("exp_pre"), "press")) {
        m_progress = engine::ProgressBar::create(std::string(Config::UI_PATH) + "panel_atlas_main_exp.png");
        // Without its picture the bar takes the size of the node that holds it, along its back.
        if (m_progress->isPlaceholder()) m_progress->setContentSize(press->contentSize());
        m_progress->setPosition(0, -2);
        press->addChild(m_progress);
    }
    showProgress(m_ships[0]);
    initPartPanel();
    showBuffByData();
    showMedalBuffByData();
    addAtlasToList();
    addMedalToList();
    if (tab == 2) {
        showMedalTab();
        // Refused below the medal level: the ship tab is shown whole instead of two tabs at once.
        if (m_tab != 2) showShipTab();
    } else {
        showShipTab();
    }
    initPanelAnimation();
}

void AtlasMainPanel::initHelp() {
    engine::Node* strip = layout() ? toolkit::findWidget(layout(), "background") : nullptr;
    if (!strip) return;
    toolkit::TextLink link;
    link.text = lang("panel_atlas_main_panel_desc_show_text_1");
    link.underline = {lang("panel_atlas_main_panel_desc_show_text_2"), 5, 0, "help_line"};
    link.at = {320, 250};
    link.name = "help_text";
    link.touchArea = "help";
    const toolkit::PlacedLink placed =
        toolkit::addTextLink(strip, link, guard([this] { ChristmasTreeDesPanel::open(5 + m_tab); }));
    m_help = placed.touched ? placed.touched->shared_from_this() : nullptr;
}

void AtlasMainPanel::initLable() {
    auto captions = [](engine::Node* panel, std::span<const SummaryRow> rows, const char* dec, const char* title) {
        if (!panel) return;
        for (const auto& row : rows) setText(child(panel, row.caption), lang(row.key));
        setText(child(panel, "dec"), lang(dec));
        setText(child(panel, "txt_title"), lang(title));
        setText(child(panel, "txt_title2"), lang("panel_atlas_main_panel_buff_txt_show_15"));
    };
    captions(need("txt_panel"), kShipSummary, "panel_atlas_main_panel_buff_txt_show_14", "panel_atlas_txt_comment_title_1");
    captions(need("txt_panel2"), kMedalSummary, "panel_atlas_main_panel_buff_txt_show_142", "panel_atlas_txt_comment_title_2");
}

void AtlasMainPanel::initBtn() {
    const std::string normal = "#Note-the-normal_03.png", current = "#Note-to-press_03.png";
    auto wireTab = [&](const char* group, const char* caption, void (*handler)()) {
        engine::Node* node = need(group);
        if (!node) return;
        setText(child(node, "txt_name"), lang(caption));
        if (auto* b = dynamic_cast<engine::Button*>(child(node, "btn"))) {
            b->setImages(normal, current, current);
            onClicked(b, handler);
        }
    };
    wireTab("btn_ship_alert", "panel_atlas_txt_comment_title_1", onShipAtlasBtnClicked);
    wireTab("btn_medal_alert", "panel_atlas_txt_comment_title_2", onMedalAtlasBtnClicked);
    if (auto* b = dynamic_cast<engine::Button*>(child(getChild("btn_ship_alert"), "btn"))) b->setEnabled(false);
}

void AtlasMainPanel::initPartPanel() {
    auto filters = [this](int tab, const char* group, int count) {
        engine::Node* panel = need(group);
        if (!panel) return;
        for (int f = 1; f <= count; ++f) {
            engine::Node* node = child(panel, "btn_" + std::to_string(f));
            if (!node) continue;
            if (f == 1) setText(child(node, "name"), lang("panel_bagsell_btn_all"));
            else setText(child(node, "number"), lang(std::to_string(7 - f)));
            if (auto* box = dynamic_cast<engine::CheckBox*>(child(node, "btn"))) {
                box->setSelected(f == 1);
                box->onChanged([alive = guard([this, tab, f] { selectFilter(tab, f); })](engine::CheckBox&, bool) {
                    alive();
                });
            }
        }
    };
    filters(1, "btn_panel", SHIP_FILTERS);
    filters(2, "btn_panel2", MEDAL_FILTERS);
    m_shipFilter = 1;
    m_medalFilter = 1;
}

void AtlasMainPanel::selectFilter(int tab, int filter) {
    const int count = tab == 2 ? MEDAL_FILTERS : SHIP_FILTERS;
    if (filter < 1 || filter > count) return;
    engine::Node* panel = getChild(tab == 2 ? "btn_panel2" : "btn_panel");
    auto box = [panel](int f) {
        return dynamic_cast<engine::CheckBox*>(child(child(panel, "btn_" + std::to_string(f)), "btn"));
    };
    int& current = tab == 2 ? m_medalFilter : m_shipFilter;
    if (filter == current) {
        // The tap cleared the box of the current filter; it stays chosen and nothing moves.
        if (auto* b = box(filter)) b->setSelected(true);
        return;
    }
    current = filter;
    for (int f = 1; f <= count; ++f)
        if (auto* b = box(f)) b->setSelected(f == filter);
    if (tab == 2) {
        showProgress(medalList(filter));
        showMedalBuffByData();
        if (m_medalGrid) m_medalGrid->reset();
    } else {
        showProgress(shipList(filter));
        showBuffByData();
        if (m_shipGrid) m_shipGrid->reset();
    }
}

std::string AtlasMainPanel::sumText(int kind, long long sum) {
    double divisor = 1;
    bool percent = true;
    switch (kind) {
        case 2: case 4: case 6: case 8: case 10: case 22: divisor = 100; break;
        case 17: divisor = 10; break;
        default: percent = false; break;
    }
    return "+" + fmt::format("{:.14g}", static_cast<double>(sum) / divisor) + (percent ? "%" : "");
}

void AtlasMainPanel::showBuffByData() { showSums(getChild("txt_panel"), kShipSummary, shipList(m_shipFilter).sums); }

void AtlasMainPanel::showMedalBuffByData() {
    showSums(getChild("txt_panel2"), kMedalSummary, medalList(m_medalFilter).sums);
}

void AtlasMainPanel::showProgress(const EntryList& list) {
    const int total = static_cast<int>(list.entries.size());
    // A filter without entries shows an empty bar.
    if (m_progress) m_progress->setPercentage(total > 0 ? static_cast<float>(list.owned) * 100.f / total : 0.f);
    setText(child(getChild("exp_pre"), "txt"), lang("panel_atlas_main_panel_txt_progress", list.owned, total));
}

namespace {

// The grid settings shared by both tabs; only the container, cell height and gap differ.
List::Options gridOptions(engine::Node* container, float cellHeight, float gap) {
    List::Options o;
    o.container = container;
    o.direction = List::DIRECTION_V;
    o.cowCount = 3;
    o.item_width = 190;
    o.item_height = cellHeight;
    o.gap = gap;
    o.max_display = 9;
    o.inertial = true;
    o.noSwallow = true;
    o.donot_play = true;
    return o;
}

// The entries the open screen shows under the filter of a tab (1 ships, 2 medals); none while
// it is closed.
const std::vector<AtlasEntry>& shown(int tab) {
    static const std::vector<AtlasEntry> none;
    const AtlasMainPanel* p = AtlasMainPanel::instance();
    if (!p) return none;
    const int filter = p->currentFilter(tab);
    return (tab == 2 ? p->medalList(filter) : p->shipList(filter)).entries;
}

std::vector<std::any> slice(const std::vector<AtlasEntry>& list, int from, int to) {
    std::vector<std::any> out;
    for (int i = std::max(from, 1); i <= to && i <= static_cast<int>(list.size()); ++i)
        out.emplace_back(EntryPtr(&list[static_cast<size_t>(i - 1)]));
    return out;
}

}  // namespace

void AtlasMainPanel::addAtlasToList() {
    engine::Node* container = need("liteContainer");
    if (!container) return;
    List::Options o = gridOptions(container, 140, 1);
    o.create_item_func = [] { return std::make_shared<ShipCell>(); };
    o.get_data_count = [] { return static_cast<int>(shown(1).size()); };
    o.get_data = [](int from, int to) { return slice(shown(1), from, to); };
    o.onTap = [](ListItem& item, int, float, float) {
        const auto* cell = dynamic_cast<ShipCell*>(&item);
        if (cell && cell->entry() && cell->entry()->hav) AtlasMianShipDetial::open(cell->entry()->paperData);
    };
    m_shipGrid = List::create(o);
}

void AtlasMainPanel::addMedalToList() {
    engine::Node* container = need("medalContainer");
    if (!container) return;
    List::Options o = gridOptions(container, 150, 3);
    o.create_item_func = [] { return std::make_shared<MedalCell>(); };
    o.get_data_count = [] { return static_cast<int>(shown(2).size()); };
    o.get_data = [](int from, int to) { return slice(shown(2), from, to); };
    o.onTap = [](ListItem& item, int, float, float) {
        const auto* cell = dynamic_cast<MedalCell*>(&item);
        if (cell && cell->entry() && cell->entry()->hav) AtlasMedalDescPanel::open(cell->entry()->medalData.id);
    };
    m_medalGrid = List::create(o);
}

void AtlasMainPanel::setTabVisible(bool ship) {
    for (const char* name : {"btn_panel", "txt_panel", "huadong_bg"})
        if (auto* n = getChild(name)) n->setVisible(ship);
    for (const char* name : {"btn_panel2", "txt_panel2", "huadong_bg2"})
        if (auto* n = getChild(name)) n->setVisible(!ship);
    // The grids' containers sit inside their clipping regions; the region is what shows.
    for (auto [name, on] : {std::pair{"liteContainer", ship}, std::pair{"medalContainer", !ship}})
        if (auto* n = getChild(name)) (n->parent() ? n->parent() : n)->setVisible(on);
    if (auto* b = dynamic_cast<engine::Button*>(child(getChild("btn_ship_alert"), "btn"))) b->setEnabled(!ship);
    if (auto* b = dynamic_cast<engine::Button*>(child(getChild("btn_medal_alert"), "btn"))) b->setEnabled(ship);
}

void AtlasMainPanel::showShipTab() {
    setTabVisible(true);
    showProgress(shipList(m_shipFilter));
    m_tab = 1;
}

void AtlasMainPanel::showMedalTab() {
    if (PlayerOptData::getLevel() < MEDAL_LEVEL) {
        GlobalSystem::toastKey("ui_main_function_scientific", MEDAL_LEVEL);
        return;
    }
    setTabVisible(false);
    showProgress(medalList(m_medalFilter));
    m_tab = 2;
}

void AtlasMainPanel::closing() {
    dropList(m_shipGrid);
    dropList(m_medalGrid);
    m_progress.reset();
    m_help.reset();
}

void onShipAtlasBtnClicked() {
    if (auto* p = AtlasMainPanel::instance()) p->showShipTab();
}

void onMedalAtlasBtnClicked() {
    if (auto* p = AtlasMainPanel::instance()) p->showMedalTab();
}
