#pragma once
// The ship skill screen: one owned ship's three skills (normal, initiative, flagship), the
// selected one's level, next level, proficiency and material, a manual upgrade and the
// auto-upgrade. Opened from the dock's skill rows and the fleet line-up. Rebuilt on
// EVENT_REFRESH_ITEM (registered at the first opening, for the run); its day timer runs from the
// one-second tick.

#include "ships/ShipOptData.h"
#include "toolkit/ReplyLock.h"
#include "toolkit/SinglePanel.h"

#include <functional>
#include <memory>

class DseUpgradeSkill;
struct SkillRow;

class SkillPanel : public SinglePanel<SkillPanel> {
public:
    static constexpr const char* LAYOUT = "panel_skill";

    // Slot 1 normal, 2 initiative, 3 flagship; nothing while one is open. closeOpener is what the
    // back button closes after the screen (the dock and the line-up pass their own close).
    static void open(ShipOptData::Ptr ship, int slot, std::function<void()> closeOpener = {});
    static void refresh();
    static void refresSkillTimes();
    // A manual upgrade's result (and the proficiency the reply says it gained).
    static void Wind_Words(int res, int getprof = 0);
    static void AutoUpgrade() {}
    static void onBackBtnClicked() { close(); }
    static void closeMyWin();
    static void load();

    int slot() const { return m_slot; }
    bool upgradePending() const { return m_lock.held(); }
    // The row of the slot's current level, or null.
    const SkillRow* rowOf(int slot) const;
    void select(int slot);
    void onAutoUpgrade();

private:
    friend SinglePanel;
    void closing() override;
    SkillPanel(ShipOptData::Ptr ship, int slot, std::function<void()> closeOpener);
    void build();
    void buildEntries();
    void buildSelected();
    void buildMaterial();
    void addLink();
    void onUpgrade();
    // While a manual upgrade waits: the upgrade button disabled and no closing by an outside touch.
    void setUpgradeLocked(bool locked);
    // A tutorial step points at a widget of this screen: only that widget takes a touch.
    bool underTutorialPointer() const;

    ShipOptData::Ptr m_ship;
    int m_slot = 1;
    std::function<void()> m_closeOpener;
    toolkit::ReplyLock m_lock;  // the manual upgrade's, until its result
    std::shared_ptr<engine::Node> m_ring, m_highlight;
};

// The auto-upgrade's result popup over the skill screen.
class SkillUpResultPanel : public SinglePanel<SkillUpResultPanel> {
public:
    static constexpr const char* LAYOUT = "panel_skill_up_result";
    static void open(const DseUpgradeSkill& reply) { openOne(reply); }
    static void panelClose();

private:
    friend SinglePanel;
    explicit SkillUpResultPanel(const DseUpgradeSkill& reply);
};
