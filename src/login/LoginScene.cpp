/*
 * Builds the still part of the login screen in the constructor and hangs each piece on the
 * container it inherits; clear() empties that container and gives the login atlas back. load()
 * registers the scene factories first and then loads four login panels. Two scene pairs use this
 * class, so the loading screen stands over the same background as the login HUD, each time with a
 * scene object made by its factory.
 */
#include "login/LoginScene.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "frame/Config.h"
#include "frame/ConfigAtlas.h"
#include "frame/Config_LocaleText.h"
#include "frame/FileManager.h"
#include "frame/LayoutLoader.h"
#include "toolkit/LoadingUI.h"
#include "frame/StartUp.h"
#include "login/LoginChoosePanel.h"
#include "login/LoginForQQPanel.h"
#include "login/LoginUI.h"
#include "login/PasswordLoginPanel.h"
#include "login/ServerChoosePanel.h"
#include "toolkit/BasePanel.h"

#include <memory>
#include <string>

using Config_LocaleText::lang;

namespace {

// The constructor loads the atlas by this path and clear() releases it by the same one; a path
// changed in one place only would leave the atlas loaded.
std::string loginAtlasBase() { return std::string(Config::UI_PATH) + "panel_login/panel_login"; }

// An empty version, for example an unset SCRIPT_VERSION, shows as 1.0.0 instead of leaving a gap
// in the line.
std::string versionOr(const std::string& v) { return v.empty() ? std::string("1.0.0") : v; }

}  // namespace

LoginScene::LoginScene() {
    const std::string base = loginAtlasBase();
    FileManager::loadAtlasBase(base);
    FileManager::loadAtlasBase(Config::atlasLocalization());

    auto bg = FileManager::loadImg(std::string(Config::RES_LOGIN_PATH) + "picter" + std::string(Config::RES_FORMAT));
    // A picture that did not load has no sprite and is skipped; the logo and the version lines are
    // still built.
    if (bg.sprite) {
        FileManager::coverScreenWithoutArt(*bg.sprite);
        bg->setName("picter");
        m_container->addChild(bg.sprite);
    }
    auto logo = FileManager::loadImg(std::string(Config::LOCALLIZE_PATH) + "game_login_camp_logo" +
                                     std::string(Config::RES_FORMAT));
    if (logo.sprite) {
        logo->setName("logo");
        logo->setPosition(0, 170);
        m_container->addChild(logo.sprite);
    }

    // The container sits at the display centre: the lower right corner is half the visible size
    // away from it.
    const engine::Size vis = engine::Director::instance().visibleSize();
    const auto& g = StartUp::globals();
    // With a visible size of 1136 x 640, x is 308 and y is -320, which puts the two lines at
    // heights -274 and -300. Their anchor is the left edge, so a longer text grows to the right.
    const float x = vis.width / 2 - 260;
    const float y = -vis.height / 2;
    auto res = LayoutLoader::ShadowLabel::create(lang("system_tip_resVer", versionOr(g.SCRIPT_VERSION)),
                                                 std::string(Config::RES_FONT_UI_PATH), 20);
    res->setName("txt_resVer");
    res->setAnchorPoint({0, 0.5f});
    res->setPosition(x, y + 46);
    m_container->addChild(res);
    auto client = LayoutLoader::ShadowLabel::create(lang("system_tip_clientVer", versionOr(g.NATIVE_VERSION)),
                                                    std::string(Config::RES_FONT_UI_PATH), 20);
    client->setName("txt_clientVer");
    client->setAnchorPoint({0, 0.5f});
    client->setPosition(x, y + 20);
    m_container->addChild(client);
}

void LoginScene::clear() {
    ScreenObject::clear();
    m_container->removeAllChildren();
    const std::string base = loginAtlasBase();
    FileManager::releaseAtlas(toolkit::atlasPlist(base), toolkit::atlasTexture(base));
}

void LoginScene::load() {
    registerPair();
    LoginForQQPanel::load();
    PasswordLoginPanel::load();
    ServerChoosePanel::load();
    LoginChoosePanel::load();
}

void LoginScene::registerPair() {
    // The pairs take factories, not objects: a scene and its HUD are made when a factory runs.
    SceneSystem::setPair(
        SceneSystem::Pair::Login, [] { return std::make_unique<LoginScene>(); },
        [] { return std::make_unique<LoginUI>(); });
    // The loading screen shows over the login scene and leads to the login pair.
    SceneSystem::setPair(
        SceneSystem::Pair::Loading, [] { return std::make_unique<LoginScene>(); }, LoadingUI::create);
}
