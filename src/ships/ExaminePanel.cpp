/*
 * Fills the check popup once, when it is built. open() takes in a ship that has its table row, and
 * the constructor then wires the close button and writes the texts. Skill names are looked up by
 * the ids in the ship's table row, part names by the ids in its server record.
 */
#include "ships/ExaminePanel.h"

#include "battle/SkillDataLib.h"
#include "engine/Widgets.h"
#include "frame/Config_LocaleText.h"
#include "frame/Convert.h"
#include "parts/PartTables.h"
#include "ships/ShipDataLib.h"
#include "ships/ShipSystem.h"
#include "ships/ShipViews.h"

using Config_LocaleText::lang;
using namespace ShipViews;

// A ship without baseData is turned away here because initLabel() dereferences the row unchecked.
void ExaminePanel::open(ShipOptData::Ptr ship) {
    if (!ship || !ship->baseData) return;
    openOne(std::move(ship));
}

ExaminePanel::ExaminePanel(ShipOptData::Ptr ship) : SinglePanel(LAYOUT), m_ship(std::move(ship)) {
    initBtn();
    initLabel();
}

void ExaminePanel::initBtn() { onClicked(need<engine::Button>("top_right"), [this] { closePanel(); }); }

void ExaminePanel::initLabel() {
    setText(at(need("top"), "txt_name"), lang("panel_examine_txt_title"));
    setText(need("background_comment_1"), lang("panel_examine_txt_skill"));
    setText(need("background_comment_2"), lang("panel_examine_txt_accessories"));
    const ShipRow& row = *m_ship->baseData;
    const struct {
        const char* cell;
        const char* caption;
        int skill;
    } skills[] = {{"skill_1", "panel_examine_txt_normalSkill", row.normalSkill},
                  {"skill_2", "panel_examine_txt_activeSkill", row.activeSkill},
                  {"skill_3", "panel_examine_txt_leaderSkill", row.leaderSkill}};
    for (const auto& s : skills) {
        engine::Node* cell = need(s.cell);
        setText(cell, "txt_skillname", lang(s.caption));
        const SkillRow* skill = SkillDataLib::getSkillDataById(s.skill);
        // A skill the table lacks (a ship that cannot lead has -1) shows no name.
        setText(cell, "txt_skillintroduce", skill ? skill->name : std::string());
    }
    const auto& parts = m_ship->serverData.partslist();
    // The record's list may hold fewer than four entries, so the index is tested before each read.
    // With two entries of which the second is not an id, only accessories_1 stays visible; the
    // other three slots are hidden and their texts left alone.
    for (int i = 0; i < 4; ++i) {
        engine::Node* cell = need("accessories_" + std::to_string(i + 1));
        const bool filled = i < parts.size() && ShipOptData::isShipId(parts.Get(i));
        const auto partId = filled ? Convert::asInt(parts.Get(i)) : std::nullopt;
        const PartRow* part = partId ? PartDataLib::getPartById(*partId) : nullptr;
        // A part the parts table lacks shows an empty name rather than hiding its slot.
        show(cell, filled);
        if (filled) setText(cell, "txt_introduce", part ? part->name : std::string());
    }
}
