/*
 * Joins the decoration panels to the server calls: opening functions raise a flag in one shared
 * State and create the panel, request functions pass straight to SocketSender, and reply functions
 * look up the live panel and hand it the message. A reply that finds no live panel is mostly
 * dropped, though the search screen may be created by its list reply and an equip reply is still
 * written to DecorationDataSystem. Flags are raised before the panel is created and lowered by
 * onClosePanel. The change screen also leaves its callback and ship id in State until the equip
 * reply arrives.
 */
#include "medals/DecorationSystems.h"

#include "frame/Config_LocaleText.h"
#include "frame/Toasts.h"
#include "lineup/LineupRequests.h"
#include "lineup/MarineSystem.h"
#include "medals/DecorationChangePanel.h"
#include "medals/DecorationDataSystem.h"
#include "medals/DecorationGeneratePanel.h"
#include "medals/DecorationInfoPanel.h"
#include "medals/DecorationListPanel.h"
#include "medals/DecorationResultPanels.h"
#include "medals/DecorationSearchPanels.h"
#include "medals/DecorationSmallPanels.h"
#include "medals/DecorationUpgradePanel.h"
#include "medals/MedalHandlers.h"
#include "medals/MedalRequests.h"
#include "platform/Log.h"
#include "ships/ShipRequests.h"

#include "medals.pb.h"

namespace {

// A raised flag does not prove that a panel exists: generate is already true while the search
// screen still waits for its list.
struct State {
    bool generate = false, list = false, info = false, quick = false, senior = false, result = false, fifty = false,
         upgrade = false, change = false, shipInfo = false, desc = false;
    DecorationChangeSystem::Callback changeCallback;
    // Ship whose decorations are being changed; onEquip needs it when the reply comes, so it has
    // to outlive the panel.
    std::string changeShip;
};
// Built on first use, so a caller running during static initialisation still gets a constructed
// State.
State& st() {
    static State s;
    return s;
}

}  // namespace

namespace DecorationControllers {
void load() {
    // Assigning a fresh State also destroys a stored change callback with whatever it captured.
    // Panels are not closed here, only their flags are cleared.
    st() = State{};
    MedalHandlers::registerMedalsHandlers();
}

void openMarineDecorationView() {
    MarineSystem::SetMarineSystem_Open(true, false, true);
}
}  // namespace DecorationControllers

namespace DecorationGenerateSystem {
void openPanel(bool useStored) {
    // Raised before anything is asked for, because onEnterResponse ignores a list that arrives
    // while the flag is down.
    st().generate = true;
    if (!useStored) return onEnterRequest();
    if (const DseSoulList* list = DecorationDataSystem::getPkgData()) return DecorationGeneratePanel::open(*list);
    // No list has come yet: the screen waits for the one asked for now.
    onEnterRequest();
}
void onEnterRequest() {
    SocketSender::DecList();
    SocketSender::getShipList();
    SocketSender::getSoliderList();
}
void onEnterResponse(const DseSoulList& msg) {
    // Turns away a list that arrives after the screen was closed, which would otherwise open it
    // again unasked.
    if (!st().generate) return;
    if (DecorationGeneratePanel* open = DecorationGeneratePanel::instance()) open->refresh(msg);
    else DecorationGeneratePanel::open(msg);
}
void generate(int mode) { SocketSender::DecGenerate(mode); }
void onGenerateResult(const DseSoul& msg) {
    if (DecorationGeneratePanel* open = DecorationGeneratePanel::instance()) open->onGenerateResult(msg);
}
void onClosePanel() { st().generate = false; }
bool isOpen() { return st().generate; }
}  // namespace DecorationGenerateSystem

namespace DecorationListSystem {
void openPanel() {
    st().list = true;
    // Starts from the list the data system holds now; a later reply reaches the open panel through
    // onListResponse.
    DecorationListPanel::open(DecorationDataSystem::getDecList());
}
void onListResponse(const std::vector<SoulData>& list) {
    if (DecorationListPanel* open = DecorationListPanel::instance()) open->refresh(list);
}
void onClosePanel() { st().list = false; }
bool isOpen() { return st().list; }
}  // namespace DecorationListSystem

namespace DecorationInfoSystem {
void openPanel(const DecRecord& record, BasePanel* parent, std::function<void()> cancel, const std::string& cancelText) {
    st().info = true;
    DecorationInfoPanel::open(record, parent, std::move(cancel), cancelText, false);
}
void onClosePanel() { st().info = false; }
bool isOpen() { return st().info; }
}  // namespace DecorationInfoSystem

namespace DecorationQuickSystem {
void openPanel() {
    st().quick = true;
    DecorationQuickPanel::open();
}
void generateQuick(int mode) { SocketSender::DecGenerate(mode); }
void onGenerateQuickResult(const DseSoul& msg) {
    platform::Log::writef("DecorationQuickSystem.onGenerateQuickResult type {}", msg.type());
    // Only types 2 and 5 belong to this screen. The senior screen takes 3, 4 and 6, so one result
    // can be drawn by at most one of the two.
    if (msg.type() != 2 && msg.type() != 5) return;
    if (DecorationQuickPanel* open = DecorationQuickPanel::instance()) open->onGenerateQuickResult(msg);
}
void onClosePanel() { st().quick = false; }
bool isOpen() { return st().quick; }
}  // namespace DecorationQuickSystem

namespace DecorationSeniorSystem {
void openPanel() {
    st().senior = true;
    DecorationSeniorPanel::open();
}
void generateSenior(int mode) { SocketSender::DecGenerate(mode); }
void onGenerateSeniorResult(const DseSoul& msg) {
    platform::Log::writef("DecorationSeniorSystem.onGenerateSeniorResult type {}", msg.type());
    if (msg.type() != 3 && msg.type() != 4 && msg.type() != 6) return;
    if (DecorationSeniorPanel* open = DecorationSeniorPanel::instance()) open->onGenerateSeniorResult(msg);
}
void onClosePanel() { st().senior = false; }
bool isOpen() { return st().senior; }
}  // namespace DecorationSeniorSystem

namespace DecorationResultSystem {
void openPanel(const DseSoul& msg, std::function<void()> again, std::optional<long long> gold) {
    // An open screen is reused: refresh gets the new result and gold but not the new again
    // callback, which is discarded here.
    if (DecorationResultPanel* open = DecorationResultPanel::instance()) return open->refresh(msg, gold);
    st().result = true;
    DecorationResultPanel::open(msg, std::move(again), gold);
}
void onClosePanel() { st().result = false; }
bool isOpen() { return st().result; }
}  // namespace DecorationResultSystem

namespace DecorationFiftyResultSystem {
void openPanel(const DseSoul& msg, std::function<void()> again, std::optional<long long> gold) {
    // Same rule as the ten-result screen: while this one is open, the again passed in is ignored.
    if (DecorationFiftyResultPanel* open = DecorationFiftyResultPanel::instance()) return open->refresh(msg, gold);
    st().fifty = true;
    DecorationFiftyResultPanel::open(msg, std::move(again), gold);
}
void onClosePanel() { st().fifty = false; }
bool isOpen() { return st().fifty; }
}  // namespace DecorationFiftyResultSystem

namespace DecorationUpgradeSystem {
void openPanel(const DecRecord& target) {
    st().upgrade = true;
    DecorationUpgradePanel::open(target, DecorationDataSystem::getDecList());
}
void upgrade(const std::string& sid, const std::vector<std::string>& feed) { SocketSender::DecUpgrade(sid, feed); }
void onUpgrade(const DseSoulEat& msg) {
    DecorationUpgradePanel* open = DecorationUpgradePanel::instance();
    if (!open) return;
    // Must run before the refresh below, since the panel's success effect reads the level gain
    // still held from the preview and refresh sets that to zero.
    open->onUpgrade(msg);
    // The panel is looked up afresh, as the first pointer would dangle if onUpgrade had led to a
    // close. The refresh follows failed results as well, so the selection is cleared either way.
    if (DecorationUpgradePanel* still = DecorationUpgradePanel::instance()) still->refresh(DecorationDataSystem::getDecList());
}
void onClosePanel() { st().upgrade = false; }
bool isOpen() { return st().upgrade; }
}  // namespace DecorationUpgradeSystem

namespace DecorationChangeSystem {
void openPanel(int soldierPos, int slot, Callback callback, const std::string& shipId, BasePanel* fleet) {
    st().change = true;
    // Callback and ship are replaced on each opening, so a choice left without a reply earlier
    // cannot pass its callback on to this one.
    st().changeCallback = std::move(callback);
    st().changeShip = shipId;
    DecorationChangePanel::open(DecorationDataSystem::getDecList(), soldierPos, slot, fleet, shipId);
}
void equip(const std::string& sid, int soldierPos, int slot) { SocketSender::DecChange(sid, soldierPos, slot); }
void onEquip(const DseEquipSoul& msg) {
    // Result 5 changes nothing: the panel, callback and ship id stay as they are, so another
    // choice can still be sent.
    if (msg.res() == 5) {
        GlobalSystem::toastKey("DecEquipPanel_txt_tips_5");
        return;
    }
    // Comes first so that the callback, which may redraw from the data system, runs after the
    // change is recorded; it also needs the ship id before it is cleared.
    DecorationDataSystem::onEquipChange(st().changeShip, msg);
    if (DecorationChangePanel* open = DecorationChangePanel::instance()) open->closePanel();
    // The callback is taken out and the state emptied before the call. If it opens the change
    // screen again, the new callback and ship id are then not wiped on return. The explicit reset
    // is needed because a moved-from std::function has an unspecified value.
    Callback callback = std::move(st().changeCallback);
    st().changeCallback = {};
    st().changeShip.clear();
    if (callback) callback(msg);
}
// Lowers the flag only. onEquip closes the panel before taking the callback, so clearing the
// callback here could lose it.
void onClosePanel() { st().change = false; }
bool isOpen() { return st().change; }
}  // namespace DecorationChangeSystem

namespace DecorationShipInfoSystem {
void openPanel(const std::vector<std::string>& soulIds) {
    st().shipInfo = true;
    DecorationShipInfoPanel::open(soulIds);
}
void onClosePanel() { st().shipInfo = false; }
bool isOpen() { return st().shipInfo; }
}  // namespace DecorationShipInfoSystem

namespace DecorationDescSystem {
void openPanel() {
    // Either sign of an open popup stops a second one, so repeated taps leave the first in place.
    if (st().desc || DecorationDescPanel::instance()) return;
    st().desc = true;
    // The six tabs indent only the start of the text; later paragraphs keep whatever the locale
    // text holds.
    DecorationDescPanel::open(Config_LocaleText::lang("DecDescPanel_txt_title"),
                              "\t\t\t\t\t\t" + Config_LocaleText::lang("DecDescPanel_txt"));
}
void onClosePanel() { st().desc = false; }
bool isOpen() { return st().desc; }
}  // namespace DecorationDescSystem
