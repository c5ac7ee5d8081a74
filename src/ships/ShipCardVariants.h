#pragma once
// The two read-only ship cards: the choice-list card (an idle owned ship looked at before it is
// chosen) and the advance preview (the SS ship an advance would make). Each fills its card once
// when it opens and offers nothing but closing; one of each kind can be open at a time.

#include "ships/ShipDataLib.h"
#include "ships/ShipOptData.h"
#include "toolkit/SinglePanel.h"

#include <memory>
#include <optional>

namespace LayoutLoader {
class Group;
}

// The base of both: the card's layouts, the close-only button row, "Lv." and the level.
class ShipReadOnlyCard : public BasePanel {
public:
    void closePanel() override;
    void onTap(float x, float y);
    LayoutLoader::Group* sheet() const { return m_sheet.get(); }
    const ShipOptData& shown() const { return *m_record; }

protected:
    explicit ShipReadOnlyCard(ShipOptData::Ptr record);
    // Runs once the subclass has stored its instance.
    void build();
    // After the card has been forgotten as the open one, before the base takes it down.
    virtual void afterClose() {}

    ShipOptData::Ptr m_record;
    std::shared_ptr<LayoutLoader::Group> m_sheet;
};

class ShipsChangeDetailpanel : public SinglePanel<ShipsChangeDetailpanel, ShipReadOnlyCard> {
public:
    // An owned ship of the choice list; the slot is never given by the one opener.
    static void open(ShipOptData::Ptr record, std::optional<int> slot = std::nullopt);
    static void onBackBtnClicked() { close(); }

private:
    friend SinglePanel;
    explicit ShipsChangeDetailpanel(ShipOptData::Ptr record);
    void afterClose() override;
};

class ShipPreviewPanel : public SinglePanel<ShipPreviewPanel, ShipReadOnlyCard> {
public:
    // The advance of the record (a quality-S ship at stage 5) to the next row, the SS row at
    // stage 0: the next row's id, name and stage, quality 6, the current row's type, nation,
    // model, attack kind and advance effect, the current level and skills, the next row's
    // statistics at that level and the current speed.
    static ShipOptData::Ptr previewOf(const ShipOptData& current, const ShipRow& next);
    static void open(ShipOptData::Ptr preview);
    static void onBackBtnClicked() { close(); }

private:
    friend SinglePanel;
    explicit ShipPreviewPanel(ShipOptData::Ptr preview);
};
