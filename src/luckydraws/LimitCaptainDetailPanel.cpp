/*
 * Fills the reward screen with the rank rewards and portrait of the captain named in the
 * activity's parameters. The id is read once in the constructor and serves the reward lookup, the
 * picture and the tap that opens the captain's details.
 */
#include "luckydraws/LimitCaptainDetailPanel.h"

#include "captains/CaptainTables.h"
#include "captains/JianZhangDetailPanel.h"
#include "frame/Config_LocaleText.h"
#include "frame/Convert.h"
#include "frame/FileManager.h"
#include "luckydraws/CaptainActivityDataLib.h"
#include "ships/ShipViews.h"
#include "timedevents/YYActivitySystem.h"
#include "toolkit/TouchRules.h"

using Config_LocaleText::lang;
using namespace ShipViews;

LimitCaptainDetailPanel::LimitCaptainDetailPanel()
    : DrawRewardsPanel(LAYOUT, {"main_world_rank/main_world_rank", "panel_jianzhang/panel_jianzhang_person_s"}) {
    const auto record = ModelManager::getModelDataByID(YYActivitySystem::LIMIT_CAPTAIN);
    // A missing activity record gives an empty list, and so captain id 0, instead of a read past
    // the end.
    const auto para = record ? YYActivitySystem::splitPara(record->para) : std::vector<std::string>{};
    const int captainId = para.empty() ? 0 : Convert::intOr(para[0]);
    showRewards(captainActivityDataLib::getDataByCaptainID(captainId));
    engine::Node* captain = need("captain");
    setText(captain, "txt_1", lang("panel_tanbao_xiangqing_txt_comment_1"));
    setText(captain, "txt_2", lang("panel_get_goods_txt_btn_title_3_2"));
    if (const CaptainRow* row = CaptainDataLib::getDataBtId(captainId)) {
        auto head = FileManager::loadImg("#" + row->pictureSmall);
        sizePlaceholder(head.get(), {120, 120});
        replaceIn(at(captain, "head"), head.sprite);
    }
    // The id is captured by value because the constructor's local is gone by the time of a tap; a
    // tap does nothing once the panel has no instance.
    toolkit::onTapped(captain, [captainId] {
        if (instance()) JianZhangDetailPanel::open(1, 2, 1, captainId);
    });
}
