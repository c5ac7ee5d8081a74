/*
 * Turns a rank message into plain entries and shows such entries as a scrolling list of name,
 * place and score. The list does not copy the entries but asks the data function for them, so a
 * caller can change its vector and have the list read the new contents.
 */
#include "luckydraws/TanbaoItemCell.h"

#include "frame/Config_LocaleText.h"
#include "frame/FileManager.h"
#include "toolkit/TextBox.h"
#include "welfare/RewardCell.h"

#include "common.pb.h"

namespace TanbaoItemCell {

using namespace ShipViews;

// Keeps the message's order; nothing is sorted by rank here.
std::vector<Entry> entriesOf(const RankPlayerList& list) {
    std::vector<Entry> out;
    for (const RankPlayer& p : list.list()) out.push_back({p.name(), p.rank(), p.score()});
    return out;
}

// Gives null without a container or a data function.
std::shared_ptr<List> makeList(engine::Node* container, std::function<const std::vector<Entry>&()> data, int badges,
                               std::string countKey) {
    if (!container || !data) return nullptr;
    sizeListRegion(container);
    List::Options o = RewardCell::rowList(
        container, LAYOUT, {WIDTH, HEIGHT}, 7, [badges, countKey](LayoutLoader::Group& row, const std::any& rec, int) {
            const auto* e = std::any_cast<Entry>(&rec);
            if (!e) return;
            TextBox::set(&row, "player_name", e->name);
            engine::Node* img = at(&row, "img");
            if (img) img->removeAllChildren();
            engine::Node* place = at(&row, "txt_position");
            // With badges at 3, rank 2 loads "Treasure-2_03.png", while rank 4, or a rank of 0 or
            // less, gets the text instead.
            if (e->rank >= 1 && e->rank <= badges) {
                auto badge = FileManager::loadImg("Treasure-" + std::to_string(e->rank) + "_03.png");
                sizePlaceholder(badge.get(), {44, 40});
                replaceIn(img, badge.sprite);
                show(place, false);
            } else {
                show(place, true);
                setText(place, Config_LocaleText::lang("panel_tanbao_right_rank", e->rank));
            }
            setText(&row, "count", Config_LocaleText::lang(countKey, e->score));
        });
    // Passes on the address of what data returns, so that must be a reference to a vector that
    // outlives the list, not to a temporary.
    listEntries(o, [data] { return &data(); });
    return List::create(o);
}

}  // namespace TanbaoItemCell
