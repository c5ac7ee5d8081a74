/*
 * Fills a ship's detail sheet and places it in a panel. ofRecord() or ofRow() first gathers the
 * values into a Content, from an owned ship's record or from a table row alone; fill() then writes
 * them into the sheet that loadSheet() returns. The fromTable flag separates the two cases,
 * changing the name, the level texts and which stages count as reached. mount() hangs the sheet in
 * the panel's scrolling area, and unmount() empties that area again.
 */
#include "ships/ShipCard.h"

#include "battle/SkillDataLib.h"
#include "engine/ClippingNode.h"
#include "engine/Label.h"
#include "engine/Widgets.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/FileManager.h"
#include "frame/SpriteHelpers.h"
#include "player/PlayerOptData.h"
#include "player/UserExpDataLib.h"
#include "ships/BuffSystem.h"
#include "ships/ShipDataLib.h"
#include "ships/ShipOptData.h"
#include "ships/ShipTables.h"
#include "ships/ShipViews.h"
#include "toolkit/BasePanel.h"
#include "toolkit/TextBox.h"

#include <array>

using Config_LocaleText::lang;
using namespace ShipViews;

namespace ShipCard {

namespace {

// Sizes of the text blocks. A name from the table gets 460 of width instead of 200; kPictureMargin
// is taken off the frame's width to get the picture's.
constexpr float kNameWidth = 200, kNameWidthById = 460, kNameHeight = 30, kNameSize = 24;
constexpr float kLineWidth = 300, kLineHeight = 20, kLineSize = 18;
constexpr float kSkillWidth = 340, kSkillHeight = 50, kSkillSize = 18;
constexpr float kPictureMargin = 70;

void fillHeader(engine::Node* sheet, const Content& c) {
    engine::Node* head = at(sheet, "left_up");
    const ShipRow& row = *c.row;
    // A table card carries the name of the base row, whichever stage it was opened for; an owned
    // ship carries the name of its current row. The name in c.ownName goes to the statistics block
    // instead.
    const ShipRow* base = ShipDataLib::getShipDataById(ShipDataLib::baseRowId(row.id));
    const std::string& name = c.fromTable && base ? base->name : row.name;
    putName(at(head, "txt_ship_name"), name, row.quality, c.fromTable ? kNameWidthById : kNameWidth, kNameHeight,
            kNameSize);
    if (auto* lvl = dynamic_cast<engine::Label*>(at(head, "ship_lvl"))) {
        lvl->setString(c.headerLevel);
        lvl->setColor(kLevelGreen);
    }
    engine::Node* frameHolder = at(head, "bg_img");
    // The frame stays in a local because its width is needed again for the picture: a frame 270
    // wide gives a picture width of 200.
    auto frame = bigBack(row.quality);
    replaceIn(frameHolder, frame);
    replaceIn(at(head, "ship_type"), GlobalSystem::getShipTypeIcon(row.shipType));
    replaceIn(at(head, "country_img"), FileManager::loadImg(std::string(Config::RES_ICON_PATH) + "country_" +
                                                            std::to_string(row.country) +
                                                            std::string(Config::RES_FORMAT))
                                           .sprite);
    putShipPicture(at(head, "ship_img"), c.model, frame->contentSize().width - kPictureMargin);
}

void fillStatistics(engine::Node* sheet, const Content& c) {
    engine::Node* stats = at(sheet, "right_up");
    const ShipRow& row = *c.row;
    // The cell numbers do not follow the order of the rows, so hit points sit in comment_4 and
    // value_4. The caption for attack depends on fire being -1, the same test by which ofRow()
    // picks the amount; the two must stay in step.
    const struct {
        const char* caption;
        const char* captionKey;
        const char* value;
        int amount;
    } lines[] = {
        {"comment_4", "panel_ShipsDetailpanelB_txt_comment_1", "value_4", c.maxhp},
        {"comment_1", row.fire != -1 ? "panel_ShipsDetailpanelB_txt_comment_2" : "panel_ShipsDetailpanelB_txt_comment_3",
         "value_1", c.attack},
        {"comment_2", "panel_ShipsDetailpanelB_txt_comment_4", "value_2", c.firedefence},
        {"comment_3", "panel_ShipsDetailpanelB_txt_comment_5", "value_3", c.explosiondefence},
        {"comment_5", "panel_ShipsDetailpanelB_txt_comment_6", "value_5", c.speed},
    };
    for (const auto& l : lines) {
        setText(stats, l.caption, lang(l.captionKey));
        setText(stats, l.value, std::to_string(l.amount));
    }
    if (engine::Node* own = at(stats, "txt_ship_name")) {
        TextBox::set(own, c.ownName);
        own->setColor(kWhite);
    }
    setText(stats, "quality_comment", lang("panel_ShipsDetailpanelB_txt_quality_comment"));
    setText(stats, "quality", std::to_string(row.quality));
    setText(stats, "lvl_comment", lang("panel_ShipsDetailpanelB_txt_lvl"));
    setText(stats, "ship_type_comment", lang("panel_ShipsDetailpanelB_txt_type"));
    setText(stats, "ship_type", GlobalSystem::getShipType(row.shipType).value_or(""));

    // The cap comes from the player's level, not the ship's, and reads 0 if that level has no row.
    const UserExpRow* player = UserExpDataLib::getDataBylevel(PlayerOptData::getLevel());
    const std::string cap = std::to_string(player ? player->shipFactorylvlLimit : 0);
    auto line = blockIn(at(stats, "lvl"), kLineWidth, kLineHeight, kLineSize);
    // Table cards leave the function here, so anything meant for both kinds has to be set before
    // this point.
    if (c.fromTable) {
        line->addString("1/" + cap, uiFont(), kWhite);
        return;
    }
    // The number of upgrade rows serves as the highest level. With 100 rows and a cap of 40, a
    // ship at level 30 shows "30/40", while one at level 100 shows the maximum text without
    // numbers.
    const int top = static_cast<int>(ShipUpgradeLib::getUpgradeList().size());
    const std::string text =
        c.level != top ? std::to_string(c.level) + "/" + cap : lang("panel_parts_upgrade_txt_lvlmax_2");
    line->addString(text, uiFont(), kLineGreen, false, 5, true);
}

void fillSkills(engine::Node* sheet, const Content& c) {
    // The order must match Content::skills, which both builders fill as normal, active, flagship.
    static constexpr std::array<const char*, 3> kGroups = {"normal_skill", "active_skill", "flag_skill"};
    engine::Node* block = at(sheet, "skill_int");
    for (size_t i = 0; i < kGroups.size(); ++i) {
        engine::Node* group = at(block, kGroups[i]);
        const SkillRow* skill = SkillDataLib::getSkillDataById(c.skills[i]);
        // A ship without that skill (none, or a flagship skill of -1) shows no group for it.
        show(group, skill != nullptr);
        if (!skill) continue;
        setText(group, "skil_type", skill->name);
        auto desc = blockIn(at(group, "skill_int"), kSkillWidth, kSkillHeight, kSkillSize);
        addColorRuns(*desc, skill->desc);
        // An owned ship shows its skill's level against the level of the chain's last row, a table
        // card 1 against the number of rows: a chain of 10 rows reads "1/10".
        const SkillChain chain = walkSkill(skill->id);
        const std::string prefix = lang("panel_ShipsDetailpanelB_dengji") + " ";
        // By ship id a skill already at its chain's last row (upLevel -2) has no chain to count:
        // its level line stays as the layout has it.
        if (c.fromTable) {
            if (skill->upLevel != -2) setText(group, "skill_lvl", prefix + "1/" + std::to_string(chain.rows));
        } else {
            setText(group, "skill_lvl", prefix + std::to_string(skill->level) + "/" + std::to_string(chain.last->level));
        }
    }
}

// The bonus of a stage row: "：", the kind's name, " + " and the amount as its kind is shown.
std::string bonusText(const ShipRow& stage) {
    const auto name = BuffSystem::getBuffNameById(stage.remouldAddId);
    return "\xEF\xBC\x9A" + (name ? name->name : std::string()) + " + " +
           BuffSystem::formatAmount(stage.remouldAddId, stage.remouldAddValue);
}

// Stage i is written as the word followed by "+i". A reached stage needs two runs since its number
// has a colour of its own; a pending one uses a single colour and a single run. A missing row
// hides the group.
void stageLine(engine::Node* group, int i, const ShipRow* stage, bool reached) {
    show(group, stage != nullptr);
    if (!stage) return;
    auto caption = blockIn(at(group, "name"), kLineWidth, kLineHeight, kLineSize);
    const std::string word = lang("panel_ShipsDetailpanelB_gaizao");
    const std::string step = "+" + std::to_string(i);
    if (reached) {
        caption->addString(word, uiFont(), kReached, false, 5, true);
        caption->addString(step, uiFont(), kLevelGreen, false, 5, true);
    } else {
        caption->addString(word + step, uiFont(), kPending, false, 5, true);
    }
    if (engine::Node* value = at(group, "value")) {
        setText(value, bonusText(*stage));
        value->setColor(reached ? kReached : kPending);
    }
}

// Needs both the row and an effect under its activateAddId; if either is missing the group is
// hidden, so no empty caption remains.
void advanceLine(engine::Node* group, const ShipRow* stage5, bool reached) {
    const AdvancedBuffRow* effect = stage5 ? AdvancedBuffLib::getDataById(stage5->activateAddId) : nullptr;
    show(group, effect != nullptr);
    if (!effect) return;
    const engine::Color3B colour = reached ? kReached : kPending;
    auto caption = blockIn(at(group, "name"), kLineWidth, kLineHeight, kLineSize);
    caption->addString(lang("panel_ShipsDetailpanelB_jinjie"), uiFont(), colour, false, 5, true);
    if (engine::Node* value = at(group, "value")) {
        setText(value, "\xEF\xBC\x9A" + effect->des);
        value->setColor(colour);
    }
}

void fillStages(engine::Node* sheet, const Content& c) {
    engine::Node* block = at(sheet, "gaizao_int");
    const ShipRow& row = *c.row;
    // An owned ship of quality 6 counts as past all five stages and the advance. The same quality
    // opened from the table does not, and gets no advance line.
    const bool ss = row.quality == 6 && !c.fromTable;
    // Finds the id of stage 0, relying on consecutive ids. Id 1003 at stage 3 gives 1000; an owned
    // quality 6 ship with id 1006 and remouldLv 0 also gives 1000, as its row comes six after.
    const int first = row.id - row.remouldLv - (ss ? 6 : 0);
    for (int i = 1; i <= 5; ++i) {
        const bool reached = !c.fromTable && (ss || row.remouldLv >= i);
        // The bonus of stage i is stored on the row before it, hence the - 1: with first at 1000,
        // stage 1 reads row 1000 and stage 5 reads row 1004.
        stageLine(at(block, "gaizao_" + std::to_string(i)), i, ShipDataLib::getShipDataById(first + i - 1), reached);
    }
    engine::Node* advance = at(block, "superGai_0");
    // The advance effect is on the stage 5 row, first + 5. Quality 5 shows it as pending, an owned
    // quality 6 ship as reached.
    if (row.quality == 5 || ss) advanceLine(advance, ShipDataLib::getShipDataById(first + 5), ss);
    else show(advance, false);
    for (int i = 1; i <= 5; ++i) show(at(block, "superGai_" + std::to_string(i)), false);
}

}  // namespace

// The row and model are taken from the record as they are. If the record has no row, fill() does
// nothing with the result.
Content ofRecord(const ShipOptData& record, const std::string& headerLevel) {
    Content c;
    c.row = record.baseData;
    c.model = record.modelData;
    const ShipData& s = record.serverData;
    c.headerLevel = headerLevel;
    c.ownName = s.name();
    c.maxhp = s.maxhp();
    c.attack = s.attack();
    c.firedefence = s.firedefence();
    c.explosiondefence = s.explosiondefence();
    c.speed = s.speed();
    c.level = s.level();
    c.skills[0] = s.skillid();
    c.skills[1] = s.activeskillid();
    c.skills[2] = s.circleskillid();
    return c;
}

Content ofRow(const ShipRow& row) {
    Content c;
    // Only the address is kept, so the row must outlive the Content.
    c.row = &row;
    c.model = ShipDataLib::modelOf(row);
    c.fromTable = true;
    const ShipRow* base = ShipDataLib::getShipDataById(ShipDataLib::baseRowId(row.id));
    c.headerLevel = "1" + lang("banshuduiying_dengji_2");
    c.ownName = base ? base->name : row.name;
    c.maxhp = row.hp;
    // A fire of -1 marks a ship that attacks with explosion, so that value is used instead.
    c.attack = row.fire != -1 ? row.fire : row.explosion;
    c.firedefence = row.fireDef;
    c.explosiondefence = row.explosionDef;
    c.speed = row.spd;
    c.level = 1;
    c.skills[0] = row.normalSkill;
    c.skills[1] = row.activeSkill;
    c.skills[2] = row.leaderSkill;
    return c;
}

std::shared_ptr<LayoutLoader::Group> loadSheet() {
    return LayoutLoader::load(std::string(Config::LAYOUT_PATH) + CONTENT_LAYOUT);
}

// Writes the captions that are the same for every ship. fill() touches none of them, so a sheet
// can be refilled without calling this again.
void setHeadings(engine::Node* sheet) {
    engine::Node* skills = at(sheet, "skill_int");
    setText(skills, "txt_name", lang("panel_ShipsDetailpanelB_txt_skill"));
    setText(at(skills, "normal_skill"), "skill_name", lang("panel_ShipsDetailpanelB_txt_skill_normal"));
    setText(at(skills, "active_skill"), "skill_name", lang("panel_ShipsDetailpanelB_txt_skill_active"));
    setText(at(skills, "flag_skill"), "skill_name", lang("panel_ShipsDetailpanelB_txt_skill_flag"));
    setText(at(sheet, "gaizao_int"), "txt_name", lang("panel_ShipsDetailpanelB_txt_gaizao"));
    setText(at(sheet, "ship_int"), "txt_name", lang("panel_ShipsDetailpanelB_txt_int"));
}

void fill(engine::Node* sheet, const Content& c) {
    // A null sheet or a Content without a row is ignored; the helpers below dereference the row
    // without a check.
    if (!sheet || !c.row) return;
    fillHeader(sheet, c);
    fillStatistics(sheet, c);
    const ShipRow* base = ShipDataLib::getShipDataById(ShipDataLib::baseRowId(c.row->id));
    setText(at(sheet, "ship_int"), "int", base ? base->desc : std::string());
    fillSkills(sheet, c);
    fillStages(sheet, c);
}

void mount(BasePanel& panel, const std::shared_ptr<LayoutLoader::Group>& sheet,
           std::function<void(float x, float y)> onTap) {
    engine::Node* area = panel.need("huadong");
    if (!area || !sheet) return;
    // The area's origin is the middle of its window: the sheet hangs from the window's top, and
    // the area travels up until the sheet's bottom meets the window's.
    const engine::Size window = area->contentSize();
    // In a window 600 high the sheet is placed at y = 300, the upper edge.
    sheet->setPosition(0, window.height / 2);
    area->addChild(sheet);
    auto* clip = dynamic_cast<engine::ClippingNode*>(area->parent());
    const engine::Size clipSize = clip ? clip->contentSize() : engine::Size{};
    if (clip) clip->setContentSize(window);
    // While the slider is registered the area has an empty size and the clipping parent, if there
    // is one, the window's size. Both get their earlier sizes back afterwards, so keep the
    // registration between the two changes.
    area->setContentSize({});
    utils::SliderOwner owner;
    owner.onTap = std::move(onTap);
    utils::registerContentSlider(area->shared_from_this(), 30, 2, std::move(owner));
    area->setContentSize(window);
    if (clip) clip->setContentSize(clipSize);
}

// Undoes mount() so another sheet can follow. Without the position reset, the next sheet would
// start at the offset the last scroll left.
void unmount(BasePanel& panel) {
    if (engine::Node* area = panel.getChild("huadong")) {
        area->removeAllChildren();
        area->setTouchHandler({});
        area->setPosition(0, 0);
    }
}

// Leaves one centred close button at the bottom. close is handed to two buttons, so it must not be
// moved into the first.
void closeOnlyRow(BasePanel& panel, std::function<void()> close) {
    for (const char* group : {"btn_back", "btn_blue1", "btn_blue2", "btn_red2"}) show(panel.getChild(group), false);
    if (engine::Node* last = panel.need("btn_red1")) {
        last->setPositionX(0);
        setText(last, "txt_name", lang("panel_ShipsDetailpanelB_btn_close"));
        panel.onClicked(toolkit::findWidget<engine::Button>(last, "btn_red"), close);
    }
    panel.onClicked(panel.need<engine::Button>("top"), close);
}

// The whole header group reacts, not just the picture. x and y must be in the same space as
// cascadeBoundingBox(); a tap elsewhere does nothing.
void tapPicture(engine::Node* sheet, const ShipRow& row, float x, float y) {
    engine::Node* head = at(sheet, "left_up");
    if (!head || !head->cascadeBoundingBox().containsPoint({x, y})) return;
    openBigPicture(row, at(head, "ship_img"));
}

}  // namespace ShipCard
