/*
 * Builds the slot machine's reward screen and its rules popup, each entirely in its constructor,
 * from client tables and locale texts. The reward screen makes its three lists up front, two of
 * pool lines and one of rank tiers; selectTab afterwards only shows one container and hides the
 * others. The lists' callbacks get a row number counted from 1 and look the content up when a row
 * is drawn. Closing drops the lists and empties their containers.
 */
#include "luckydraws/LaohujiDuihuanPanel.h"

#include "engine/Widgets.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Constants.h"
#include "frame/ContentSlider.h"
#include "frame/FileManager.h"
#include "luckydraws/OnearmBanditClientDropLib.h"
#include "player/GiftDataLib.h"
#include "player/ItemsShowPanel.h"
#include "ships/ShipViews.h"
#include "toolkit/List.h"
#include "toolkit/QualitySystem.h"
#include "welfare/RewardCell.h"

#include <algorithm>

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

constexpr float kLineWidth = 850;
constexpr float kPoolLineHeight = 150;
constexpr float kRankRowHeight = 84;  // up to three lines of rewards
constexpr int kCells = 6;
// The last tier stands for the remaining ranks: addRankList compares with this value to pick the
// "other" text, so a further tier needs a change there too.
constexpr int kTiers = 5;
constexpr int kViewItem = 1255;

using Line = std::vector<RewardView::View>;

// A pool's rows as display records, six to a line.
std::vector<Line> poolLines(int mode) {
    // Fourteen rows become lines of 6, 6 and 2; poolList passes null for the four cells left over
    // in the last one.
    std::vector<Line> lines;
    for (const auto& row : OnearmBanditClientDropLib::getDataByMode(mode)) {
        // The empty test must come first, because back() on an empty vector is undefined.
        if (lines.empty() || lines.back().size() == kCells) lines.emplace_back();
        auto v = RewardView::viewOf(RewardRecord{row.type, row.item, row.count}, true);
        // A row without a display record still takes a cell, as a default View, so the rows after
        // it keep their places.
        lines.back().push_back(v.value_or(RewardView::View{}));
    }
    return lines;
}

// Null means that the line has no such cell, and the cell is hidden. Otherwise name, icon and
// count are written anew; the count's holder is hidden when there is just one of the item.
void drawCell(engine::Node* cell, const RewardView::View* v) {
    show(cell, v != nullptr);
    if (!v) return;
    engine::Node* name = at(cell, "item_name");
    setText(name, v->name);
    if (v->quality)
        if (auto c = QualitySystem::getColorByQuality(*v->quality)) setColor(name, *c);
    RewardView::fillIcon(at(cell, "item_img"), *v);
    engine::Node* count = at(cell, "item_count");
    show(count, v->count != 1);
    if (v->count != 1) setText(at(count, "txt_num"), std::to_string(v->count));
}

// Shared by the pool lists and the rank list, which differ in row height, cell layout and drawing.
// Without a container there is no list, so an entry of m_lists can be null.
std::shared_ptr<List> makeList(engine::Node* container, float height, int maxDisplay, std::function<int()> count,
                               const std::string& cell, LayoutCell::Draw draw) {
    if (!container) return nullptr;
    sizeListRegion(container);
    List::Options o = RewardCell::rowList(container, cell, {kLineWidth, height}, maxDisplay, draw);
    listNumbers(o, count);
    return List::create(o);
}

}  // namespace

LaohujiDuihuanPanel::LaohujiDuihuanPanel()
    : SinglePanel(LAYOUT, 0,
                {"panel_game_over/panel_game_over", "shop_goods/shop_goods", "main_world_rank/main_world_rank",
                 "w_tanbao_xiangqing/w_tanbao_xiangqing", "panel_tanbao_xiangqing/panel_tanbao_xiangqing"}) {
    onClicked(need<engine::Button>("close"), [this] { closePanel(); });
    for (int tab = 1; tab <= 3; ++tab) {
        engine::Node* group = need("btn_" + std::to_string(tab));
        setText(at(group, "txt_name"), lang("panel_laohuji_duihuan_" + std::to_string(tab)));
        if (auto* b = dynamic_cast<engine::Button*>(at(group, "btn"))) {
            // selectTab disables the button of the chosen tab, so the disabled image is what marks
            // it.
            b->setDisabledImage("#Treasure-2-labels-in-the-background_03.png");  // the selected tab's look
            onClicked(b, [this, tab] { selectTab(tab); });
        }
    }
    if (engine::Node* view = need("btn_4")) {
        setText(at(view, "txt_chakan"), lang("panel_laohuji_duihuan_4"));
        setText(at(view, "txt_downline"), lang("panel_laohuji_duihuan_5"));
        onClicked(dynamic_cast<engine::Button*>(at(view, "btn")), [] {
            BagChestOpenPanel::openDetails({RewardRecord{Constants::DROP_TYPE_ITEM, kViewItem, 1}});
        });
    }
    setText(need("txt_title"), lang("panel_xianshizhanjian_xiangqing_title"));
    setText(need("txt_jiangli"), lang("panel_tanbao_xiangqing_txt_comment_3"));
    m_lists[0] = poolList("huadong2", 1);
    m_lists[1] = poolList("huadong3", 2);
    addRankList();
    // Comes last, since it shows one of the containers filled above and hides the other two.
    selectTab(1);
}

std::shared_ptr<List> LaohujiDuihuanPanel::poolList(const char* container, int mode) {
    // Both callbacks share the lines through this pointer, which keeps them alive after poolList
    // returns. The pool is read once, when the panel is built.
    auto lines = std::make_shared<std::vector<Line>>(poolLines(mode));
    return makeList(need(container), kPoolLineHeight, 4, [lines] { return static_cast<int>(lines->size()); },
                    "tanbao_xiangqing_item", [lines](LayoutLoader::Group& row, const std::any& record, int) {
                        const int* i = std::any_cast<int>(&record);
                        // Guards the index below: row numbers start at 1, the vector at 0.
                        if (!i || *i < 1 || *i > static_cast<int>(lines->size())) return;
                        const Line& line = (*lines)[static_cast<std::size_t>(*i - 1)];
                        engine::Node* mid = at(&row, "mid");
                        for (int c = 1; c <= kCells; ++c)
                            drawCell(at(mid, "item_" + std::to_string(c)),
                                     c <= static_cast<int>(line.size()) ? &line[static_cast<std::size_t>(c - 1)] : nullptr);
                    });
}

void LaohujiDuihuanPanel::addRankList() {
    // Tiers 1 and 2 show a picture of the place, 3 and 4 the ranges "3~5" and "6~10", and 5 the
    // text for everyone else. Their rewards are gifts 389 to 393, FIRST_GIFT plus the tier.
    m_lists[2] = makeList(need("huadong"), kRankRowHeight, 9, [] { return kTiers; }, "xianshizhanjian_paiming",
                          [](LayoutLoader::Group& row, const std::any& record, int) {
                              const int* tier = std::any_cast<int>(&record);
                              if (!tier) return;
                              setText(at(&row, "txt_mingci_1"), lang("panel_tanbao_xiangqing_txt_mingci_1"));
                              setText(at(&row, "txt_mingci_3"), lang("panel_tanbao_xiangqing_txt_mingci_3"));
                              engine::Node* bg = at(&row, "mingci_2_bg");
                              // The picture is added as a child further down, so a second draw of
                              // the same row would otherwise stack another on top.
                              if (bg) bg->removeAllChildren();
                              const bool other = *tier == kTiers;
                              // Set on every draw in both directions, so that a row drawn before
                              // for another tier carries nothing over.
                              for (const char* n : {"txt_mingci_1", "txt_mingci_2", "txt_mingci_3"}) show(at(&row, n), !other);
                              show(at(&row, "txt_other"), other);
                              if (other) setText(at(&row, "txt_other"), lang("panel_laohuji_comment_9"));
                              if (*tier <= 2) {
                                  // The picture takes the place of the number between the two
                                  // outer labels.
                                  show(at(&row, "txt_mingci_2"), false);
                                  auto pic = FileManager::loadImg("#" + std::to_string(*tier) + "_03" +
                                                                  std::string(Config::RES_FORMAT));
                                  if (pic.sprite && bg) {
                                      const float h = pic->contentSize().height;
                                      // Scales the picture to a height of 30: one 60 high gets
                                      // 0.5. The test keeps an unsized picture from dividing by
                                      // zero.
                                      if (h > 0) pic->setScale(30 / h);
                                      bg->addChild(pic.sprite);
                                  }
                              } else if (*tier <= 4) {
                                  setText(at(&row, "txt_mingci_2"), *tier == 3 ? "3~5" : "6~10");
                              }
                              engine::Node* jiangli = at(&row, "jiangli");
                              if (!jiangli) return;
                              jiangli->removeAllChildren();
                              auto block = ColorLabel::create(600, 20, 18);
                              // The first four entries; one without a display record takes its
                              // place among them and writes nothing.
                              int entries = 0;
                              bool written = false;
                              for (const GiftRow* g : GiftDataLib::getListByGiftId(FIRST_GIFT + *tier)) {
                                  // Counted before the display record is looked up: if the second
                                  // of five entries has none, entries 1, 3 and 4 are written and
                                  // the fifth is still left out.
                                  if (entries++ == 4) break;
                                  auto v = RewardView::viewOf(RewardRecord{g->type, g->item, g->count}, true);
                                  if (!v) continue;
                                  const auto colour = v->quality ? QualitySystem::getColorByQuality(*v->quality) : std::nullopt;
                                  // The separator depends on what has been written and not on the
                                  // entry's number, so a skipped first entry leaves no separator
                                  // at the front.
                                  block->addString((written ? "、" : "") + std::string("   ") + v->name + "*" +
                                                       std::to_string(v->count),
                                                   "", colour.value_or(kWhite));
                                  written = true;
                              }
                              block->layer()->setName("reward_text");
                              jiangli->addChild(block->layer());
                          });
}

void LaohujiDuihuanPanel::selectTab(int tab) {
    // Just the chosen tab's button is disabled, so it can't be pressed again while its list shows.
    // A number outside 1 to 3 would enable all three and hide every list.
    for (int t = 1; t <= 3; ++t)
        if (auto* b = dynamic_cast<engine::Button*>(at(getChild("btn_" + std::to_string(t)), "btn"))) b->setEnabled(t != tab);
    show(getChild("huadong2"), tab == 1);
    show(getChild("huadong3"), tab == 2);
    show(getChild("huadong"), tab == 3);
    // The rewards heading belongs to the rank tiers alone.
    show(getChild("txt_jiangli"), tab == 3);
}

// Null for a tab outside 1 to 3, and also for a tab whose container was not found.
List* LaohujiDuihuanPanel::list(int tab) const { return tab >= 1 && tab <= 3 ? m_lists[tab - 1].get() : nullptr; }

void LaohujiDuihuanPanel::closing() {
    // The lists go first, then whatever is still in their containers.
    for (auto& l : m_lists) dropList(l);
    for (const char* c : {"huadong", "huadong2", "huadong3"})
        if (engine::Node* n = getChild(c)) n->removeAllChildren();
}

// --- the rules popup ---------------------------------------------------------------------------

LaohujiDescPanel::LaohujiDescPanel()
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3, {"panel_guard_oilfield/panel_guard_oilfield"}) {
    // Close button and title are set before the container is looked for, so they work even if it
    // is absent and no text is built.
    onClicked(need<engine::Button>("close"), [this] { closePanel(); });
    setText(need("comment_title"), lang("panel_laohuji_desc_10"));
    engine::Node* huadong = need("huadong");
    if (!huadong) return;
    auto content = engine::Node::create();
    content->setName("help_content");
    float y = 0;
    for (int i = 1; i <= 9; ++i) {
        auto block = ColorLabel::create(480, 20, 18);
        block->addString(lang("panel_laohuji_desc_" + std::to_string(i)), "", kWhite);
        block->layer()->setPosition(0, y);
        content->addChild(block->layer());
        // Each text starts below the one before, by its measured height but at least 20, plus a
        // gap of 6. With heights 20 and 40, text 2 starts at -26 and would end at -72; the extra
        // 20 after it puts text 3 at -92.
        y -= std::max(20.f, block->layer()->cascadeBoundingBox().size.height) + 6;
        if (i == 2 || i == 7 || i == 8) y -= 20;  // an empty line after these
    }
    // 240 to the left is half of the 480 given to each text block.
    content->setPosition(-240, 170);
    utils::registerHeldContentSlider(huadong, content, 30, 2);
}
