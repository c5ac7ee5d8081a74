/*
 * Shows a ship record on a card that can only be closed, in two forms that share one base. The
 * base loads the content sheet, fills it from the record, mounts it in the panel and passes taps
 * on to the header picture. One form shows an owned ship and runs the tutorial step again when it
 * closes; the other shows a record made by previewOf, which mixes the next table row with values
 * of the current ship. Both turn away a null record, or one without a base row, before a panel is
 * made.
 */
#include "ships/ShipCardVariants.h"

#include "frame/Config_LocaleText.h"
#include "tutorial/TutorialManager.h"
#include "ships/ShipCard.h"
#include "ships/ShipViews.h"

#include <optional>

using Config_LocaleText::lang;

namespace {

// A preview's rows are made for it (a mix of the next and the current row): the record keeps them.
struct PreviewRecord : ShipOptData {
    // The base is constructed before row and model exist, so it starts with null pointers and the
    // body then aims them at this object's own members. A copy would still point into the object
    // it was copied from, so hand the record around by pointer.
    PreviewRecord(ShipRow r, std::optional<ShipModelRow> m, ShipData values)
        : ShipOptData(nullptr, nullptr, std::move(values)), row(std::move(r)), model(std::move(m)) {
        baseData = &row;
        modelData = model ? &*model : nullptr;
    }
    ShipRow row;
    std::optional<ShipModelRow> model;
};

}  // namespace

// --- the shared read-only card ----------------------------------------------------------------

ShipReadOnlyCard::ShipReadOnlyCard(ShipOptData::Ptr record)
    : BasePanel(ShipCard::PANEL_LAYOUT, 0, {ShipCard::CONTENT_ATLAS}), m_record(std::move(record)) {}

void ShipReadOnlyCard::build() {
    m_sheet = ShipCard::loadSheet();
    ShipCard::closeOnlyRow(*this, [this] { closePanel(); });
    ShipViews::show(ShipViews::at(m_sheet.get(), "right_up", "btn_rename"), false);
    ShipViews::show(ShipViews::at(m_sheet.get(), "btn_dec"), false);
    ShipCard::fill(m_sheet.get(), ShipCard::ofRecord(*m_record, "Lv." + std::to_string(m_record->serverData.level())));
    ShipCard::mount(*this, m_sheet, [this](float x, float y) {
        if (isOpen()) onTap(x, y);
    });
    ShipCard::setHeadings(m_sheet.get());
}

void ShipReadOnlyCard::onTap(float x, float y) {
    if (m_record->baseData) ShipCard::tapPicture(m_sheet.get(), *m_record->baseData, x, y);
}

void ShipReadOnlyCard::closePanel() {
    if (!isOpen()) return;
    // The sheet leaves the scroll area while m_sheet still holds it; releasing the member first
    // would drop this card's hold on nodes that are still mounted.
    ShipCard::unmount(*this);
    m_sheet.reset();
    afterClose();
    BasePanel::closePanel();
}

// --- choice-list card -------------------------------------------------------------------------

void ShipsChangeDetailpanel::open(ShipOptData::Ptr record, std::optional<int>) {
    if (!record || !record->baseData) return;
    openOne(std::move(record));
}

ShipsChangeDetailpanel::ShipsChangeDetailpanel(ShipOptData::Ptr record) : SinglePanel(std::move(record)) { build(); }

void ShipsChangeDetailpanel::afterClose() {
    TutorialManager::CleanPanel();
    TutorialManager::RunStep();
}

// --- advance preview --------------------------------------------------------------------------

ShipOptData::Ptr ShipPreviewPanel::previewOf(const ShipOptData& current, const ShipRow& next) {
    const ShipRow& c = *current.baseData;
    ShipRow row = next;
    row.quality = 6;
    row.shipType = c.shipType;
    row.country = c.country;
    row.modelId = c.modelId;
    row.fire = c.fire;
    row.activateAddId = c.activateAddId;
    std::optional<ShipModelRow> model;
    if (current.modelData) model = *current.modelData;
    const ShipData& s = current.serverData;
    const int level = s.level();
    ShipData v;
    v.set_level(level);
    v.set_name(s.name());
    v.set_skillid(s.skillid());
    v.set_activeskillid(s.activeskillid());
    v.set_circleskillid(s.circleskillid());
    v.set_maxhp(ShipDataLib::statAtLevel(next.hp, next.hpRate, level));
    // The current row chooses the attack kind, the next row supplies the numbers. With c.fire at
    // -1 the explosion pair counts: next.explosion 50 and explosionRate 20 at level 11 give 50 +
    // 20 * 10 / 10 = 70.
    v.set_attack(c.fire != -1 ? ShipDataLib::statAtLevel(next.fire, next.fireRate, level)
                              : ShipDataLib::statAtLevel(next.explosion, next.explosionRate, level));
    v.set_firedefence(ShipDataLib::statAtLevel(next.fireDef, next.fireDefRate, level));
    v.set_explosiondefence(ShipDataLib::statAtLevel(next.explosionDef, next.explosionDefRate, level));
    v.set_speed(c.spd);
    return std::make_shared<PreviewRecord>(std::move(row), std::move(model), std::move(v));
}

void ShipPreviewPanel::open(ShipOptData::Ptr preview) {
    if (!preview || !preview->baseData) return;
    openOne(std::move(preview));
}

ShipPreviewPanel::ShipPreviewPanel(ShipOptData::Ptr preview) : SinglePanel(std::move(preview)) { build(); }
