#pragma once
// The HUD over the camp battle map: the player's card, morale and merit, the three camps'
// resources and ports, the camp buffs, the countdowns of the cool-down, scouting and the end, the
// two purchases, the current port, the quick fight messages and the broadcast ticker; buttons to
// the chat, rules, reports, line-up, lobby and home. It keeps no game data: it reads the
// controller every second and the controller pushes the countdowns and messages into it.
//
// The cross-server HUD (GlobalCampBattleUI) is this HUD over another Battle, the table of what
// differs between the two, with its own additions built on top.

#include "engine/Label.h"
#include "frame/LayoutLoader.h"
#include "toolkit/SceneSystem.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CampBattleCore;
class CampBattlePortOptData;

class CampBattleUI : public SceneSystem::ScreenObject {
public:
    static constexpr const char* LAYOUT = "ui_campBattle";
    static constexpr int QUICK_MSG_LIMIT = 4;

    struct Battle {
        const char* layout;
        const char* name;  // the container's
        std::vector<std::string> atlases;
        CampBattleUI** live;  // the battle's HUD while one is built
        CampBattleCore& (*core)();
        int moraleGreen, moraleYellow;  // the morale colour's lower bounds
        float quickMsgWidth;
        const char* chatCaption;
        void (*openChat)();
        void (*openDesc)();
        void (*openReports)();
        void (*openLobby)();
    };
    static const Battle& campBattle();

    CampBattleUI();
    ~CampBattleUI() override;
    void update() override;
    void clear() override;

    virtual void updateCDTime(int seconds);
    void updateDetectTime(int seconds);
    // The player's rank insignia and rank-name picture, drawn at build and each second.
    void updateRank();
    void updateEndTime(const std::string& text, bool warn);

    static CampBattleUI* getInstance();
    static engine::Node* getHuadong();
    static void setQuickMsg(const std::string& text);
    // A quick message on this HUD: the newest on top, at most four.
    void addQuickMsg(const std::string& text);
    static void updateOpt(float x, float y, int action, const CampBattlePortOptData* port);
    static void setOptPanelVisible(bool visible);
    static void ShowChatCanUse();
    // The rank button's mark, as the military badge flag says; nothing without a live HUD.
    static void ShowMilitaryCanUse();

    // A widget of a corner group ("topRight", "cd") or of the layout.
    engine::Node* widget(std::string_view group, std::string_view name) const;
    engine::Node* widget(std::string_view name) const;
    const std::vector<std::shared_ptr<LayoutLoader::ShadowLabel>>& quickMessages() const { return m_quick; }
    engine::Node* root() const { return m_root.get(); }

    static void load();

protected:
    explicit CampBattleUI(const Battle& battle);
    // The one-second refresh of what both HUDs show.
    void updateCommon();
    static void updateOpt(CampBattleUI* ui, float x, float y, int action, const CampBattlePortOptData* port);
    void setText(std::string_view group, std::string_view name, const std::string& text);
    void wire(std::string_view group, std::string_view path, std::function<void()> fn);
    virtual void toggleOpt();
    // This HUD's rank mark, as the military badge flag says.
    void showMilitaryMark();

    const Battle* m_battle;

private:
    // The player's own groups of the top right stand down the window's left edge.
    void standAlongTheLeftEdge();

    std::shared_ptr<LayoutLoader::Group> m_root;
    std::vector<std::shared_ptr<LayoutLoader::ShadowLabel>> m_quick;
    const CampBattlePortOptData* m_optData = nullptr;
    int m_optType = 0;
};
