#pragma once
// Daily attempts of a normal stage: offers a refill for diamonds when they are used up and the
// stage sells refills; the server decides and charges.

#include "campaign/CampaignDataLib.h"
#include "campaign/MainStageOptData.h"
#include "toolkit/SinglePanel.h"

#include "campaign.pb.h"

#include <functional>
#include <memory>
#include <optional>

class ColorLabel;

namespace StageCountSystem {

// True when the caller may go on with its fight or sweep; false when the purchase window opened.
bool BuyCheck(const MainStageOptData& record, const CampaignRow* campaign, std::optional<bool> fromBack = std::nullopt);
void BuyStageCount(int stageId);
void Result(int res, int stageId = 0);
void RefreshItem();

void load();

}  // namespace StageCountSystem

class BuyStageCountPanel : public SinglePanel<BuyStageCountPanel> {
public:
    static constexpr const char* LAYOUT = "alert_buy_stagecount";

    // Nothing while one is open.
    static void open(const MainStageOptData& record) { openOne(record); }

    const std::shared_ptr<ColorLabel>& price() const { return m_price; }
    const std::shared_ptr<ColorLabel>& left() const { return m_left; }

private:
    friend SinglePanel;
    void closing() override;
    explicit BuyStageCountPanel(const MainStageOptData& record);

    int m_stageId = 0;
    std::shared_ptr<ColorLabel> m_price;
    std::shared_ptr<ColorLabel> m_left;
};
