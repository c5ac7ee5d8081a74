#pragma once
// The restore preview (the part and what restoring it gives back, with the confirm that sends the
// restore) and the restore help. Both lie over the parts screen.

#include "toolkit/BasePanel.h"

#include "parts.pb.h"

#include <string>

class PartsRestoreShowPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "alert_retired";

    // Nothing while one is open.
    static void open(const DseReductionPartsInfo& reply, const std::string& serverId);
    static void close();
    static PartsRestoreShowPanel* instance() { return s_open; }
    static void load();

    void createItems();
    void closePanel() override;
    const std::string& id() const { return m_id; }

private:
    PartsRestoreShowPanel(const DseReductionPartsInfo& reply, std::string serverId);
    void confirm();

    static PartsRestoreShowPanel* s_open;
    int m_partId = 0;
    int m_point = 0;
    int m_gold = 0;
    std::string m_id;
};

class PartsRestoreDesc : public BasePanel {
public:
    static constexpr const char* LAYOUT = "panel_restore_parts_desc";

    static void open();
    static PartsRestoreDesc* instance() { return s_open; }
    static void load();
    void closePanel() override;

private:
    PartsRestoreDesc();
    static PartsRestoreDesc* s_open;
};
