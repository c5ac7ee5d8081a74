#pragma once
// The campaign map: one area at a time, with an icon, route and stars per campaign, in normal
// mode (campaigns open their stage lists) or special mode (icons open the special stage screen).

#include "engine/Widgets.h"
#include "toolkit/SceneSystem.h"

#include <functional>
#include <memory>

class MainWorldCampaignScene : public SceneSystem::ScreenObject {
public:
    // While another map is open this builds nothing: an empty object that loads, listens to and
    // releases nothing, and leaves the open map as it is.
    MainWorldCampaignScene();
    ~MainWorldCampaignScene() override;

    void gotoArea(int area);
    void switchType(int mode);
    void clearArea();
    void clearCampaign();
    void clear() override;

    engine::Node* elements() const { return m_elements.get(); }
    engine::Node* areaPicture() const { return m_areaPicture.get(); }

    static MainWorldCampaignScene* shown();
    // The icon of the first campaign of the area drawn last, or null (tutorial guide).
    static engine::Button* getGuidestep();

    // Atlas number of an area's map picture: 1 holds areas 10 to 13, 2 areas 14 to 17, ...
    static int areaAtlasIndex(int area);
    // Silver stars of a won campaign from its won and possible stars.
    static int starRating(int won, int possible);

    // Registers the pair with the scene manager (the campaign controller's load does, after the
    // scene manager's).
    static void registerPair();
    // Forgets the open scene.
    static void load();

private:
    void drawNormal(int campaign, bool pending);
    void drawSpecial(int campaign, bool pending);
    void addName(const std::string& name, double x, double y, engine::Color3B color);
    std::shared_ptr<engine::Button> addIcon(const std::string& icon, double x, double y);
    void addRoute(int campaign, bool selfDrawing);
    void addStars(double x, double y, int filled, const std::string& star, bool slots);
    void handOff(const std::string& name, double x, double y);
    void addInProgress(double x, double y);

    engine::Node::Ptr m_areaPicture;
    engine::Node::Ptr m_elements;
    std::weak_ptr<engine::Button> m_guide;
    float m_touchX = 0;
    bool m_guideSet = false;
    bool m_built = false;
};
