#pragma once
// The restore preview (the part and what restoring it gives back, with the confirm that sends the
// restore) and the restore help. Both lie over the parts screen.

#include "toolkit/SinglePanel.h"

#include "parts.pb.h"

#include <string>

class PartsRestoreShowPanel : public SinglePanel<PartsRestoreShowPanel> {
public:
    static constexpr const char* LAYOUT = "alert_retired";

    // Nothing while one is open.
    static void open(const DseReductionPartsInfo& reply, const std::string& serverId) { openOne(reply, serverId); }

    void createItems();
    const std::string& id() const { return m_id; }

private:
    friend SinglePanel;
    PartsRestoreShowPanel(const DseReductionPartsInfo& reply, std::string serverId);
    void confirm();

    int m_partId = 0;
    int m_point = 0;
    int m_gold = 0;
    std::string m_id;
};

class PartsRestoreDesc : public SinglePanel<PartsRestoreDesc> {
public:
    static constexpr const char* LAYOUT = "panel_restore_parts_desc";

    static void open() { openOne(); }

private:
    friend SinglePanel;
    PartsRestoreDesc();
};
