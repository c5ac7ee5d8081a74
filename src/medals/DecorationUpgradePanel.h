#pragma once
// The decoration upgrade screen: raises one owned decoration (the target) by feeding it other
// owned decorations picked by hand or by quality (QualityDialogPanel). Shows the experience, the
// levels and the property the feed would add; enforces the level cap and the quality rules before
// the absorb goes out; rebuilds itself from the model's list after every reply.

#include "medals/MedalTables.h"
#include "toolkit/SinglePanel.h"
#include "toolkit/List.h"

#include "common.pb.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

class DseSoulEat;
namespace engine {
class ProgressBar;
}

class DecorationUpgradePanel : public SinglePanel<DecorationUpgradePanel> {
public:
    static constexpr const char* LAYOUT = "panel_decoration_upgrade";
    static constexpr const char* CELL = "panel_decoration_item";

    static void open(const DecRecord& target, const std::vector<SoulData>& list) { openOne(target, list); }

    void onUpgrade(const DseSoulEat& msg);
    void refresh(const std::vector<SoulData>& list);

    // A tap on candidate i (from 1).
    void onCandidate(int index);
    void onAuto();
    // A confirmed quality dialog: the selection becomes every candidate of those qualities.
    void applyQualities(const std::vector<int>& qualities);
    void onCancel();
    void onSure();

    const DecRecord& target() const { return m_target; }
    const std::vector<DecRecord>& candidates() const { return m_candidates; }
    bool selected(const std::string& sid) const { return m_selected.count(sid) > 0; }
    long long total() const { return m_total; }
    int gain() const { return m_gain; }
    List* list() const { return m_list.get(); }

private:
    friend SinglePanel;
    void closing() override;
    void closed() override;
    DecorationUpgradePanel(const DecRecord& target, const std::vector<SoulData>& list);
    void buildCandidates(const std::vector<SoulData>& list);
    void drawTarget();
    void resetPreview();
    void addExp(long long x, bool animate);
    void send();

    DecRecord m_target;
    std::vector<DecRecord> m_candidates;
    std::set<std::string> m_selected;
    long long m_total = 0;
    int m_gain = 0;
    long long m_cur = 0, m_need = 0;
    engine::ProgressBar* m_bar = nullptr;
    engine::ProgressBar* m_preview = nullptr;
    std::shared_ptr<List> m_list;
};
