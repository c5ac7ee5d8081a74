/*
 * Fills the two screens that show what a multiple decoration search found. The ten-result screen
 * reuses the fixed cells of its layout, hiding them all and then showing the ones it needs. The
 * fifty-result screen builds a grid and a summary at run time and scrolls both as one list item.
 * Each takes the reply, a callback for its again button and an optional gold figure; a later reply
 * passes through refresh into the same filling code as the first. fillCell turns a kind number
 * into name and icon for both screens.
 */
#include "medals/DecorationResultPanels.h"

#include "engine/Label.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/LayoutLoader.h"
#include "medals/DecorationSystems.h"
#include "medals/DecorationViews.h"
#include "ships/ShipViews.h"

#include <algorithm>
#include <cmath>

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

const std::vector<std::string> kAtlases = {"panel_sweep_result/panel_sweep_result", "panel_decoration/dec_result_big"};
constexpr engine::Size kResultIcon{60, 60};
constexpr engine::Color3B kNoteGrey{160, 160, 160};

// A result cell: the kind's frame and icon, its name in its quality colour.
void fillCell(engine::Node* cell, int kind) {
    // A kind without a table row blanks the name and empties the icon holder, so a cell that is
    // reused on refresh cannot keep the picture of an earlier result.
    const auto row = MedalDecDataLib::getDataById(kind);
    if (!cell) return;
    if (!row) {
        setText(cell, "name", "");
        if (engine::Node* holder = at(cell, "item")) holder->removeAllChildren();
        return;
    }
    DecorationViews::setName(at(cell, "name"), *row);
    replaceIn(at(cell, "item"), DecorationViews::icon(*row, kResultIcon));
}

// One item holding the fifty-result's content block, so the whole block scrolls.
class ContentItem : public ListItem {
public:
    explicit ContentItem(engine::Node::Ptr view) : m_view(std::move(view)) {}
    engine::Node::Ptr view() override { return m_view; }
    // Nothing to take over: build has filled the block before the list exists, and the record it
    // passes is an empty std::any.
    void setData(const std::any&, int) override {}

private:
    engine::Node::Ptr m_view;
};

}  // namespace

// --- ten -----------------------------------------------------------------------------------------

void DecorationResultPanel::open(const DseSoul& msg, std::function<void()> again, std::optional<long long> gold) {
    openOne(msg, std::move(again), gold);
}

// m_type is set in the initialiser list because the description below, showGold and fill all read
// it. Only type 4 gets the description line and the gold row.
DecorationResultPanel::DecorationResultPanel(const DseSoul& msg, std::function<void()> again, std::optional<long long> gold)
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3, kAtlases), m_type(msg.type()), m_again(std::move(again)) {
    setText(need("txt_title"), lang("DecResultPanel_txt_title"));
    engine::Node* desc = need("txt_desc");
    if (m_type == 4 && desc)
        ColorLabel::centredIn(desc, 600, 30,
                              {{lang("DecResultPanel_txt_desc_0") + lang("DecResultPanel_txt_desc_1") + "X 10", DecorationViews::kWhite}});
    engine::Node* close = need("btn_red");
    setText(close, "txt_name", lang("DecResultPanel_txt_btn"));
    onClicked(toolkit::findWidget<engine::Button>(close, "btn_red"), [this] { closePanel(); });
    engine::Node* againBtn = need("btn_blue");
    setText(againBtn, "txt_name", lang("DecResultPanel_txt_btn_again"));
    onClicked(toolkit::findWidget<engine::Button>(againBtn, "btn_blue"), [this] {
        // The callback belongs to the popup that asked; it goes through that popup's own click
        // handler, so the checks there run again.
        if (m_again) m_again();
    });
    setText(need("txt_gold"), lang("DecResultPanel_txt_gold_cost"));
    showGold(gold);
    fill(msg);
}

void DecorationResultPanel::showGold(std::optional<long long> gold) {
    // Only type 4 shows a gold figure; for other types the icon and both texts are hidden. A
    // missing figure is written as 0.
    const bool on = m_type == 4;
    for (const char* n : {"gold_icon", "txt_gold", "txt_gold_v"}) show(need(n), on);
    if (on) setText(need("txt_gold_v"), std::to_string(gold.value_or(0)));
}

void DecorationResultPanel::fill(const DseSoul& msg) {
    // Start from an empty screen, since fill also runs on refresh: cells 1 to 10 hold the main
    // finds, 11 to 14 the extra ones, and the previous note has to leave its parent before the
    // pointer is dropped.
    for (int i = 1; i <= CELLS; ++i) show(need("item_" + std::to_string(i)), false);
    show(need("item_txt"), false);
    show(need("item_bar"), false);
    if (m_note) m_note->removeFromParent();
    m_note.reset();

    // The layout has ten main cells, so further entries of the reply are not shown.
    const int n = std::min(msg.soullist_size(), 10);
    for (int i = 0; i < n; ++i) {
        engine::Node* cell = getChild("item_" + std::to_string(i + 1));
        show(cell, true);
        fillCell(cell, msg.soullist(i));
    }
    // Fewer than ten found: a note below the left cell of the last row. Nothing found, no row.
    if (n > 0 && n < 10 && m_type == 2) {
        // Cells run in pairs, odd numbers on the left. With n = 7 this gives 2 * 4 - 1 = 7, with n
        // = 8 also 7, the left cell of the fourth row.
        const int left = 2 * ((n + 1) / 2) - 1;
        if (engine::Node* cell = getChild("item_" + std::to_string(left)); cell && cell->parent()) {
            auto note = engine::Label::create(lang("DecResultPanel_txt_tips"), std::string(Config::RES_FONT_UI_PATH), 18,
                                              {260, 26}, engine::TextAlign::Center);
            note->setName("txt_note");
            note->setColor(kNoteGrey);
            note->setAnchorPoint({0.5f, 0.5f});
            note->setPosition(cell->position().x, cell->position().y - 50);
            cell->parent()->addChild(note);
            // Kept so that the next fill can remove it; the note is a sibling of the cell and is
            // not hidden along with it.
            m_note = note;
        }
    }
    if (m_type == 4 && msg.soullist2_size() > 0) {
        // In a type 4 reply the second list holds the kinds of extra finds, at most four of which
        // fit cells 11 to 14. The same number k appears twice in the sentence above them.
        const int k = std::min(msg.soullist2_size(), 4);
        const std::string ks = std::to_string(k);
        ColorLabel::centredIn(need("item_txt"), 600, 30,
                              {{lang("DecResultPanel_txt_item_txt_0"), DecorationViews::kWhite},
                               {ks, DecorationViews::kGreen},
                               {lang("DecResultPanel_txt_item_txt_1"), DecorationViews::kWhite},
                               {ks, DecorationViews::kGreen},
                               {lang("DecResultPanel_txt_item_txt_2"), DecorationViews::kWhite}});
        show(need("item_txt"), true);
        show(need("item_bar"), true);
        for (int i = 0; i < k; ++i) {
            engine::Node* cell = getChild("item_" + std::to_string(11 + i));
            show(cell, true);
            fillCell(cell, msg.soullist2(i));
        }
    }
}

void DecorationResultPanel::refresh(const DseSoul& msg, std::optional<long long> gold) {
    // m_type is still that of the reply which opened the screen; the new message brings only the
    // finds and the gold.
    if (m_type == 4) showGold(gold);
    fill(msg);
}

void DecorationResultPanel::closing() {
    // Without the callback the again button does nothing, and whatever the callback captured is
    // released.
    m_again = {};
    m_type = 2;
}

void DecorationResultPanel::closed() {
    DecorationResultSystem::onClosePanel();
}

// --- fifty ---------------------------------------------------------------------------------------

void DecorationFiftyResultPanel::open(const DseSoul& msg, std::function<void()> again, std::optional<long long> gold) {
    openOne(msg, std::move(again), gold);
}

DecorationFiftyResultPanel::DecorationFiftyResultPanel(const DseSoul& msg, std::function<void()> again,
                                                       std::optional<long long> gold)
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3, kAtlases), m_again(std::move(again)) {
    setText(need("txt_title"), lang("DecResultPanel_txt_title"));
    setText(need("txt_desc"), lang("DecResultPanel_txt_fifty_result_desc"));
    engine::Node* close = need("btn_red");
    setText(close, "txt_name", lang("DecResultPanel_txt_btn"));
    onClicked(toolkit::findWidget<engine::Button>(close, "btn_red"), [this] { closePanel(); });
    engine::Node* againBtn = need("btn_blue");
    setText(againBtn, "txt_name", lang("DecResultPanel_txt_btn_again_fifty"));
    onClicked(toolkit::findWidget<engine::Button>(againBtn, "btn_blue"), [this] {
        if (m_again) m_again();
    });
    // Comes last, as build only fills the list region and needs none of the texts or buttons set
    // above.
    build(msg, gold);
}

void DecorationFiftyResultPanel::build(const DseSoul& msg, std::optional<long long> gold) {
    engine::Node* container = need("list");
    // The old list goes first, because everything below is made afresh on each refresh.
    dropList(m_list, container);

    auto root = LayoutLoader::load(std::string(Config::LAYOUT_PATH) + CONTENT);
    engine::Node* content = root ? root->getChild("content") : nullptr;
    // root is local and ends with this method, so the content node needs an owner of its own to
    // outlive it.
    m_content = content ? content->shared_from_this() : engine::Node::Ptr{};
    engine::Node* info = at(content, "info");
    const bool senior = msg.type() == 6;
    setText(info, "txt_gold_desc",
            senior ? lang("DecGeneratePanel_txt_senior") + lang("Deco_fifty_result_money_desc1", 50)
                   : lang("Deco_fifty_result_money_desc1", msg.count()));
    setText(info, "txt_gold_v", lang("Deco_fifty_result_money_desc2", gold.value_or(0)));
    setText(info, "txt_tip", lang("DecResultPanel_txt_tips"));
    // Result code -2 means the gold ran out, and only then does the tip appear.
    show(at(info, "txt_tip"), msg.res() == -2);
    setText(info, "txt_exp", lang("Deco_fifty_result_exp_desc", msg.point()));
    // Here the second list holds counts, not kinds as in the ten-result screen: entry q - 1 is the
    // number found of quality q. A short list leaves the remaining lines blank, and a senior
    // search hides qualities 1 and 2.
    for (int q = 1; q <= 5; ++q) {
        engine::Node* line = at(info, "txt_item_desc" + std::to_string(q));
        const bool has = q <= msg.soullist2_size();
        setText(line, has ? lang("DecResultPanel_txt_fifty_result_" + std::to_string(q), msg.soullist2(q - 1)) : "");
        setColor(line, DecorationViews::qualityColour(q));
        show(line, !(senior && q <= 2));
    }

    m_cells.clear();
    // Gained points take the first grid cell as kind 10908, ahead of the decorations, so that
    // fillCell can draw them like any other kind.
    if (msg.point() > 0) m_cells.push_back(10908);
    for (int kind : msg.soullist()) m_cells.push_back(kind);
    engine::Node* items = at(content, "items");
    float cellW = 268, cellH = 120;
    // Two cells to a row, rounded up: 7 cells need (7 + 1) / 2 = 4 rows.
    const int rows = static_cast<int>((m_cells.size() + 1) / 2);
    if (items) {
        items->removeAllChildren();
        for (size_t i = 0; i < m_cells.size(); ++i) {
            auto cellRoot = LayoutLoader::load(std::string(Config::LAYOUT_PATH) + CELL);
            engine::Node* cell = cellRoot ? cellRoot->getChild("item") : nullptr;
            if (!cell) continue;
            // The layout's own cell size replaces the 268 by 120 default when it has one; the row
            // heights and the total below rely on the value left here.
            if (cell->contentSize().width > 0) {
                cellW = cell->contentSize().width;
                cellH = cell->contentSize().height;
            }
            fillCell(cell, m_cells[i]);
            const int row = static_cast<int>(i / 2);
            // Positions count from the top middle of the grid, with y going down. At 268 by 120,
            // cell index 5 is in row 2 on the right: x = 134, y = -60 - 240 = -300.
            cellRoot->setPosition((i % 2 == 0 ? -cellW / 2 : cellW / 2), -cellH / 2 - row * cellH);
            items->addChild(cellRoot);
        }
    }
    const float infoHeight = info ? info->contentSize().height : 0;
    // The summary hangs directly under the last row: 4 rows of 120 put it at -480, and a summary
    // 200 high makes the block 680 high. This must follow the loop, which may change cellH.
    if (info) info->setPosition(info->position().x, -rows * cellH);
    m_height = rows * cellH + infoHeight;
    if (content) content->setContentSize({536, m_height});

    if (!container || !m_content) return;
    sizeListRegion(container);
    // The block still hangs in the loaded layout and must leave it before the holder can take it
    // as a child.
    m_content->removeFromParent();
    auto holder = engine::Node::create();
    holder->setContentSize({536, m_height});
    // The block's rows hang down from its top middle: it stands in the holder's top middle, so the
    // list lays out the whole block where it lays out the holder.
    m_content->setPosition(536.f / 2, m_height);
    holder->addChild(m_content);
    holder->setAnchorPoint({0.5f, 0.5f});
    List::Options o = listOptions(container, {536, m_height}, 1, 1, 5);
    // The lambda's copy of the pointer keeps the holder, and with it the block, alive for as long
    // as the list keeps its options.
    o.create_item_func = [holder] { return std::make_shared<ContentItem>(holder); };
    o.get_data_count = [] { return 1; };
    // Positions are counted from 1, so only a request starting at 1 gets the single, empty record.
    o.get_data = [](int from, int) { return from == 1 ? std::vector<std::any>{std::any{}} : std::vector<std::any>{}; };
    m_list = List::create(o);
}

void DecorationFiftyResultPanel::refresh(const DseSoul& msg, std::optional<long long> gold) { build(msg, gold); }

void DecorationFiftyResultPanel::closing() {
    m_again = {};
    // The list is let go while the panel is closing, together with the item that shows the block.
    dropList(m_list);
}

void DecorationFiftyResultPanel::closed() {
    DecorationFiftyResultSystem::onClosePanel();
}
