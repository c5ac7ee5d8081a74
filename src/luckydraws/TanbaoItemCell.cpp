#include "luckydraws/TanbaoItemCell.h"

#include "frame/Config_LocaleText.h"
#include "frame/FileManager.h"

namespace TanbaoItemCell {

using namespace ShipViews;

std::shared_ptr<List> makeList(engine::Node* container, std::function<const std::vector<Entry>&()> data, int badges,
                               std::string countKey) {
    if (!container || !data) return nullptr;
    sizeListRegion(container);
    List::Options o;
    o.container = container;
    o.direction = List::DIRECTION_V;
    o.item_width = WIDTH;
    o.item_height = HEIGHT;
    o.max_display = 7;
    o.inertial = true;
    o.donot_play = true;
    o.create_item_func = [badges, countKey] {
        return std::make_shared<LayoutCell>(LAYOUT, engine::Size{WIDTH, HEIGHT},
                                            [badges, countKey](LayoutLoader::Group& row, const std::any& rec, int) {
            const auto* e = std::any_cast<Entry>(&rec);
            if (!e) return;
            setText(&row, "player_name", e->name);
            engine::Node* img = at(&row, "img");
            if (img) img->removeAllChildren();
            engine::Node* place = at(&row, "txt_position");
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
    };
    o.get_data_count = [data] { return static_cast<int>(data().size()); };
    o.get_data = [data](int from, int to) {
        std::vector<std::any> out;
        const auto& list = data();
        for (int i = from; i <= to && i <= static_cast<int>(list.size()); ++i)
            out.emplace_back(list[static_cast<std::size_t>(i - 1)]);
        return out;
    };
    return List::create(o);
}

}  // namespace TanbaoItemCell
