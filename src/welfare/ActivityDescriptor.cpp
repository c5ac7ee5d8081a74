// The reward display descriptor: any reward record as one name, icon, quality and count.

#include "welfare/ActivityPanel.h"

#include "captains/CaptainTables.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Constants.h"
#include "luckydraws/LuckGirlSystem.h"
#include "medals/MedalTables.h"
#include "parts/PartTables.h"
#include "player/ItemDataLib.h"
#include "player/VirtualDataLib.h"
#include "shipgrowth/PaperDataLib.h"
#include "shipgrowth/PaperTables.h"
#include "welfare/WelfareTables.h"

namespace {

using Config_LocaleText::lang;

// For icons named in this code, which lack the file ending. Icons from the data tables don't pass
// through here.
std::string image(const char* name) { return std::string(name) + std::string(Config::RES_FORMAT); }

// Display for a reward that is a plain amount without a table row. The amount goes into the name
// and count is fixed at 1: for a count of 500 the name is "500" followed directly by the locale
// text. Code that needs the number can't read it from count.
ItemDisplay amount(int type, int count, const char* key, const char* icon) {
    ItemDisplay d;
    d.type = type;
    d.name = std::to_string(count) + lang(key);
    d.count = 1;
    d.quality = 5;
    d.icon = image(icon);
    return d;
}

}  // namespace

// Picks the data source by type. Table rewards look up `item` and keep `count` as given; amount
// rewards ignore `item` and can't fail, even for a count of 0. An unknown type or a missing row
// gives nullopt, so callers must test the result before using it.
std::optional<ItemDisplay> ActivityPanel::getItemByData(int type, int item, int count) {
    namespace C = Constants;
    ItemDisplay d;
    d.type = type;
    d.count = count;
    switch (type) {
    case C::DROP_TYPE_ITEM: {
        const ItemRow* r = ItemDataLib::getItemById(item);
        if (!r) return std::nullopt;
        d.name = r->name, d.icon = r->icon, d.quality = r->quality, d.desc = r->desc;
        return d;
    }
    case C::DROP_TYPE_PARTS: {
        const PartRow* r = PartDataLib::getPartById(item);
        if (!r) return std::nullopt;
        d.name = r->name, d.icon = r->icon, d.quality = r->quality, d.desc = r->desc_l, d.isPart = true;
        return d;
    }
    case C::DROP_TYPE_GOLD: {
        ItemDisplay g = amount(type, count, "panel_reward_txt_comment_1", "jinbi");
        g.desc = lang("panel_bag_open_txt_desc_1");
        return g;
    }
    case C::DROP_TYPE_CASH: {
        // The icon set here holds only while the goddess is closed; the branch below replaces both
        // name and icon.
        ItemDisplay g = amount(type, count, "panel_reward_txt_comment_2", "zuanshi5");
        // While the goddess is open, a count of diamonds is a share of her prize pool.
        if (LuckGirlSystem::isOpen()) {
            g.name = std::to_string(count) + "%" + lang("panel_reward_txt_comment_6");
            // Counts 1, 5 and 10 have their own pictures and every other count takes zuanshi6. A
            // count of 5 is thus shown as "5%" plus the text, with zuanshi4.
            g.icon = image(count == 1 ? "zuanshi1" : count == 5 ? "zuanshi4" : count == 10 ? "zuanshi5" : "zuanshi6");
        }
        g.desc = lang("panel_bag_open_txt_desc_2");
        // Set whether or not she is open, because count is 1 here and the raw number would
        // otherwise survive only inside the name.
        g.luckgirlcount = count;
        return g;
    }
    case C::DROP_TYPE_SCIENCE: {
        ItemDisplay g = amount(type, count, "panel_reward_txt_comment_3", "science");
        g.desc = lang("panel_bag_open_txt_desc_3");
        return g;
    }
    case C::DROP_TYPE_PAPER: {
        const PaperRow* r = PaperDataLib::getDataByPaperId(item);
        if (!r) return std::nullopt;
        // loc goes together with the LOCALLIZE_PATH prefix put before the icon; blueprints and
        // their pieces are the two kinds that set it.
        d.name = r->name, d.quality = r->quality, d.loc = true;
        d.icon = std::string(Config::LOCALLIZE_PATH) + r->icon;
        d.shipType = r->shipType, d.shipId = r->shipId;
        return d;
    }
    case C::DROP_TYPE_PAPERPIECE: {
        const PaperPieceRow* r = PaperPieceDataLib::getDataById(item);
        if (!r) return std::nullopt;
        d.name = r->name, d.quality = r->quality, d.loc = true, d.fullname = r->fullname;
        d.icon = std::string(Config::LOCALLIZE_PATH) + r->icon;
        return d;
    }
    case C::DROP_TYPE_VIRTUAL: {
        const VirtualRow* r = VirtualDataLib::getDataById(item);
        if (!r) return std::nullopt;
        d.name = r->name, d.icon = r->icon, d.quality = r->quality, d.virtualtype = r->type, d.value = r->value;
        return d;
    }
    case C::DROP_TYPE_OIL: return amount(type, count, "panel_lvl_up_txt_comment_3", "yuanyou");
    case C::DROP_TYPE_PARTSPIECE: {
        const PartspiecesRow* r = PartspiecesDataLib::getDataByid(item);
        // A piece has no quality of its own here: it is taken from the part it belongs to, found
        // through part_id.
        if (!r) return std::nullopt;
        // The piece names end in a 7-byte suffix the display leaves out.
        d.name = r->name.size() > 7 ? r->name.substr(0, r->name.size() - 7) : std::string();
        // The size test above keeps the unsigned subtraction from wrapping. A 10-byte name keeps
        // its first 3 bytes, while one of 7 bytes or fewer comes out empty. The cut counts bytes,
        // not characters, so it depends on the suffix keeping its length.
        d.icon = r->icon;
        const PartRow* part = PartDataLib::getPartById(r->part_id);
        // A missing part doesn't drop the reward; it is shown with quality 0.
        d.quality = part ? part->quality : 0;
        d.isPart = d.ispieces = true;
        return d;
    }
    case C::DROP_TYPE_XUNZHANG: {
        const auto r = MedalDecDataLib::getDataById(item);
        if (!r) return std::nullopt;
        d.name = r->name, d.icon = r->icon, d.quality = r->quality, d.desc = r->desc;
        return d;
    }
    case C::DROP_TYPE_SHENGWANG: return amount(type, count, "panel_reward_txt_comment_4", "prestige");
    case C::DROP_TYPE_HONOR: return amount(type, count, "panel_Military_upgrade_2", "honor");
    case C::DROP_TYPE_GUARD_BIWU: return amount(type, count, "panel_guard_biwu_comment_55", "guard_biwu_prestige");
    case C::DROP_TYPE_CAPTAIN: {
        const CaptainRow* r = CaptainDataLib::getDataBtId(item);
        if (!r) return std::nullopt;
        d.name = r->name, d.icon = r->pictureSmall, d.quality = r->quality;
        return d;
    }
    case C::DROP_TYPE_ACTIVITY: {
        const ActivityitemRow* r = ActivityitemLib::getItemById(item);
        if (!r) return std::nullopt;
        d.name = r->name, d.icon = r->icon, d.quality = r->quality, d.desc = r->desc;
        return d;
    }
    default: return std::nullopt;
    }
}

// Builds the display straight from a row the caller already holds, without a lookup. Only rows of
// type 2 qualify. The count is always 1, and the display's type and desc are not filled in, unlike
// in getItemByData.
std::optional<ItemDisplay> ActivityPanel::getItemByid(const ItemRow& row) {
    if (row.type != 2) return std::nullopt;
    ItemDisplay d;
    d.name = row.name, d.count = 1, d.icon = row.icon, d.quality = row.quality;
    return d;
}
