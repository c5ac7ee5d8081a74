/*
 * Runs the load step of fourteen captain panels from one call, so that start-up code need not know
 * the panels one by one.
 */
#include "captains/CaptainScreens.h"

#include "captains/JianXhangDuiHuanPanel.h"
#include "captains/JianXhangSpyPanel.h"
#include "captains/JianZhangChangePanel.h"
#include "captains/JianZhangDescPanel.h"
#include "captains/JianZhangDetailPanel.h"
#include "captains/JianZhangDuiHuanGetPanel.h"
#include "captains/JianZhangJinShengPanel.h"
#include "captains/JianZhangOpenOnePanel.h"
#include "captains/JianZhangOpenTenPanel.h"
#include "captains/JianZhangRetiredPanel.h"
#include "captains/JianZhangShopPanel.h"
#include "captains/JianZhangShuomingPanel.h"
#include "captains/JianZhangUpgradePanel.h"
#include "captains/JianzhangPanel.h"

namespace CaptainScreens {

// The main panel loads first, then the panels around it. Nothing is returned or checked between
// the steps. A further panel with a load step of its own needs both its include above and its call
// in this list.
void load() {
    JianzhangPanel::load();
    JianZhangOpenOnePanel::load();
    JianZhangOpenTenPanel::load();
    JianZhangShopPanel::load();
    JianXhangSpyPanel::load();
    JianZhangRetiredPanel::load();
    JianZhangDetailPanel::load();
    JianZhangUpgradePanel::load();
    JianZhangJinShengPanel::load();
    JianZhangChangePanel::load();
    JianXhangDuiHuanPanel::load();
    JianZhangDuiHuanGetPanel::load();
    JianZhangShuomingPanel::load();
    JianZhangDescPanel::load();
}

}  // namespace CaptainScreens
