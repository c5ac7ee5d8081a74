/*
 * Routes shop calls to a screen by version(), which is worked out afresh on each call from two
 * switches in a function-local static. load() has to fill those switches first; until then their
 * defaults select version 3. Versions 1 and 2 share ShopOlderPanel, which is handed the version
 * number for opening and for the draw mode, while version 3 has ShopType3Panel. The badge and the
 * result messages do not depend on the version.
 */
#include "shop/ShopPanel.h"

#include "channels/VipPayPanel.h"
#include "frame/CanUseFlags.h"
#include "toolkit/Alerts.h"
#include "frame/Config_LocaleText.h"
#include "frame/StartUp.h"
#include "frame/Toasts.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "player/ItemDataLib.h"
#include "player/PlayerOptData.h"
#include "shop/ShopOlderPanel.h"
#include "shop/ShopTables.h"
#include "shop/ShopType3Panel.h"
#include "tutorial/TutorialRegistry.h"

using Config_LocaleText::lang;

namespace ShopPanel {
namespace {

struct State {
    bool v2 = false;
    bool v3 = true;
};
State& st() {
    static State s;
    return s;
}

// The build file as the run will read it. At the first start the module list loads before the
// app sets its search paths, so the two folders the app will search are looked in here.
StartUp::BuildSettings settings() {
    // Search paths that are already set mean the app has finished its setup, so the build file is
    // read through them as they stand.
    if (!platform::FileSystem::searchPaths().empty()) return StartUp::platformSettings();
    platform::FileSystem::setSearchPaths(
        {platform::FileSystem::writablePath() + "res/", platform::FileSystem::installedResPath()});
    StartUp::BuildSettings b = StartUp::platformSettings();
    // Back to the empty list found on entry: the two folders serve this one read, and a later call
    // takes the same route until the app sets its own paths.
    platform::FileSystem::setSearchPaths({});
    return b;
}

}  // namespace

void load() {
    const StartUp::BuildSettings b = settings();
    st().v2 = b.SHOP_V_2;
    st().v3 = b.SHOP_V_3;
    // The action looks up the version when it runs, not here, so it closes whichever screen the
    // switches select at that moment.
    TutorialRegistry::registerAction(TutorialRegistry::names::CloseShop, [](int) { onCloseBtnClicked(); });
}

bool SHOP_V_2() { return st().v2; }
bool SHOP_V_3() { return st().v3; }
// SHOP_V_2 is tested first and wins when both switches are on: both on gives 2, only SHOP_V_3
// gives 3, both off gives 1.
int version() { return st().v2 ? 2 : st().v3 ? 3 : 1; }

// With the four flags off and a lowest requirement of 6, a player of VIP level 5 gets no badge and
// one of level 6 does. The default requirement of 16 keeps the last test false for levels up to
// 15.
bool badgeOn(const BadgeInputs& in) {
    return in.lowTicketsHeld || in.specialTicketsHeld || in.midWithoutDiamonds || in.highWithoutDiamonds ||
           PlayerOptData::getViplevel() >= in.lowestVipRequirement;
}

void applyBadge(const BadgeInputs& in) {
    CanUseSystem::setShopUseFlag(badgeOn(in));
}

void open() {
    if (version() == 3) ShopType3Panel::open();
    else ShopOlderPanel::open(version());
}

bool isOpen() { return version() == 3 ? ShopType3Panel::instance() != nullptr : ShopOlderPanel::instance() != nullptr; }

std::optional<int> getSpyType(int tier) {
    if (version() == 3) return ShopType3Panel::getSpyType(tier);
    return ShopOlderPanel::getSpyType(version(), tier);
}

// Every version whose switch is on keeps the flag, and the entry's own screen always does.
void setOpenShopPanelFlag(bool on) {
    if (SHOP_V_2()) ShopOlderPanel::setOpenShopPanelFlag(2, on);
    if (SHOP_V_3()) ShopType3Panel::setOpenShopPanelFlag(on);
    ShopOlderPanel::setOpenShopPanelFlag(1, on);
}

void GotoVipShopPanel() {
    if (version() == 3) ShopType3Panel::GotoVipShopPanel();
    else ShopOlderPanel::GotoVipShopPanel();
}

void onCloseBtnClicked() {
    if (version() == 3) ShopType3Panel::onCloseBtnClicked();
    else ShopOlderPanel::onCloseBtnClicked();
}

void revelSpyShow() {
    // Version 1 has a step of its own; versions 2 and 3 run revelSpyComment of their own screens.
    // The default branch can only mean 3, as version() returns nothing but 1, 2 or 3.
    switch (version()) {
        case 1: ShopOlderPanel::revelSpyShow(); break;
        case 2: ShopOlderPanel::revelSpyComment(); break;
        default: ShopType3Panel::revelSpyComment(); break;
    }
}

void rechargeOffer() {
    GlobalSystem::alertNormal(lang("panel_shoptrade_txt_windword_for_pay"), [] { VipPayPanel::open(); });
}

void Wind_Words(std::optional<int> res, int goodsId) {
    // The empty case is tested first, so the reads of *res here and in the switch always have a
    // value. Code 6 gets the same recharge offer as a missing code.
    if (!res || *res == 6) {
        rechargeOffer();
        return;
    }
    switch (*res) {
        case 0: {
            // Goods the table lacks name nothing: no toast. A row whose item the table lacks still
            // tells the player the purchase went through.
            const ShopRow* row = ShopDataLib::getShopDataById(goodsId);
            if (!row) break;
            const ItemRow* item = ItemDataLib::getItemById(row->itemId);
            GlobalSystem::toast(lang("panel_shop_txt_windword_0") + (item ? item->name : std::string()));
            break;
        }
        case 1:
        case 2:
        case 3:
        case 4:
        // The code is the end of the text key: 3 shows panel_shop_txt_windword_3. goodsId plays no
        // part here, it matters for code 0 alone.
        case 5: GlobalSystem::toastKey("panel_shop_txt_windword_" + std::to_string(*res)); break;
        default: break;
    }
}

// The table is indexed by the result code, while the key numbers start at 1: code 0 shows
// ..._windword_1 and code 5 shows ..._windword_6. Code 2 has no toast but the recharge offer,
// hence the null entry that keeps the later codes in place.
void Spy_Wind_Words(int res) {
    static constexpr const char* kKeys[] = {"panel_shop_spy_txt_windword_1", "panel_shop_spy_txt_windword_2", nullptr,
                                            "panel_shop_spy_txt_windword_4", "panel_shop_spy_txt_windword_5",
                                            "panel_shop_spy_txt_windword_6", "panel_shop_spy_txt_windword_7"};
    if (res == 2) {
        rechargeOffer();
        return;
    }
    // The range is checked before the table is read, so unknown codes show nothing. A new code
    // needs both a table entry and a higher bound than 6.
    if (res >= 0 && res <= 6 && kKeys[res]) GlobalSystem::toastKey(kKeys[res]);
}

}  // namespace ShopPanel
