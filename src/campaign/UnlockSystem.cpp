/*
 * Decides whether a newly opened campaign gets its unlock show, plays that show on the campaign
 * map, and runs the story talks of campaigns and stages. Marks in the key-value store keep a show
 * or talk from coming back once it is recorded, and the LocalAdd functions set them for progress
 * the player already has. A talk goes from openTalk through advanceTalk, once per touch, to
 * finishTalk, which calls the caller's callback. Battle results and the map's icon reach these
 * functions through the Shared state.
 */
#include "campaign/UnlockSystem.h"

#include "campaign/CampaignDataLib.h"
#include "campaign/MainWorldCampaignScene.h"
#include "campaign/MainWorldStageSelectNormalPanel.h"
#include "campaign/MainWorldSystem.h"
#include "campaign/StageDataLib.h"
#include "campaign/StageSpecialDataLib.h"
#include "engine/Action.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Touch.h"
#include "frame/AudioManager.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/FileManager.h"
#include "frame/IODefines.h"
#include "frame/LayoutLoader.h"
#include "frame/Toasts.h"
#include "platform/KeyValueStore.h"
#include "player/PlayerOptData.h"
#include "toolkit/SceneSystem.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialOverlay.h"

#include <cctype>

namespace UnlockSystem {
namespace {

struct State {
    Shared shared;
    engine::Node::Ptr talkNode;
    std::shared_ptr<ColorLabel> talkText;
    engine::Node::Ptr picture;
    // Not owned: the talk node's tree keeps the box alive, so this must be nulled whenever the
    // talk node goes.
    engine::Node* box = nullptr;
    std::vector<std::string> pictures;
    std::vector<std::string> lines;
    // Counts from 1, so the line on show is lines[talkLine - 1].
    int talkLine = 1;
    std::function<void()> done;
};

State& st() {
    static State s;
    return s;
}

constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kGrey{204, 204, 204};

// A mark counts as set when its stored text is not empty, whatever the text says.
bool isSet(const std::string& key) { return !platform::KeyValueStore::getString(key).empty(); }
void mark(const std::string& key) {
    // Skips the write when the mark is there, so marking whole lists again costs reads but no
    // writes.
    if (!isSet(key)) platform::KeyValueStore::setString(key, "true");
}

// The uid in front keeps the marks of different players apart in the one store. Changing a key's
// form would orphan the stored marks and bring old shows back.
std::string key(const std::string& numbers, const char* suffix) { return IODefines::uid() + numbers + suffix; }

// The tutorial holds every show back during its opening steps and level branches.
bool tutorialSuppresses() {
    const int step = TutorialManager::state().step;
    const bool branch = TutorialManager::state().branch_type != 0;
    // Steps 1 to 81 and step 85 hold shows back, as does any branch. Step 0, steps 82 to 84 and
    // those past 85 let them through when no branch runs.
    return (step >= 1 && step <= 81) || step == 85 || branch;
}

// A leading bar marks a text of several lines: "|a||b" gives "a" and "b", as empty pieces are
// dropped. Without it the whole text is one line, even if bars stand further in.
std::vector<std::string> talkLines(const std::string& text) {
    std::vector<std::string> out;
    if (text.empty()) return out;
    if (text.front() != '|') return {text};
    size_t start = 1;
    while (start <= text.size()) {
        const size_t bar = text.find('|', start);
        const size_t end = bar == std::string::npos ? text.size() : bar;
        if (end > start) out.push_back(text.substr(start, end - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return out;
}

// A run at `pos` ("#" RRGGBB text "#"): its colour, text and the index after its closing "#".
bool readRun(const std::string& line, size_t pos, engine::Color3B& color, std::string& text, size_t& next) {
    // Makes sure that six colour digits and at least one more character follow the "#". On any
    // failure the outputs stay untouched, and the caller treats the "#" as plain text.
    if (pos + 7 >= line.size()) return false;
    const auto c = GlobalSystem::hexColour(std::string_view(line).substr(pos + 1, 6));
    if (!c) return false;
    const size_t close = line.find('#', pos + 7);
    if (close == std::string::npos) return false;
    color = *c;
    // For "#FF0000Hi#" at position 0 the closing mark is at 9, so the text is the 2 characters
    // from 7 and reading goes on at 10.
    text = line.substr(pos + 7, close - pos - 7);
    next = close + 1;
    return true;
}

// The index counts from 0, unlike talkLine. Lines beyond the list of marks belong to the player.
bool isGuide(size_t lineIndex) {
    return lineIndex < st().pictures.size() && st().pictures[lineIndex] == "1";
}

// The talk's z in the layer that holds it: above the campaign map's elements (z 1).
constexpr int kTalkZ = 10;

engine::Node::Ptr speakerPicture(bool guide) {
    return TutorialManager::speakerPortrait(guide ? TutorialManager::SPEAKER_GUIDE : TutorialManager::SPEAKER_PLAYER);
}

// Adds a new label without removing the old one, so advanceTalk takes the old one down first.
void showLineText() {
    auto& s = st();
    s.talkText = ColorLabel::create(450, 150, 20);
    if (static_cast<size_t>(s.talkLine) <= s.lines.size()) addTalkText(*s.talkText, s.lines[s.talkLine - 1]);
    // The label goes into the layout's text node, else into the box, else straight onto the talk
    // node, so a missing layout still shows the words.
    engine::Node* text = s.box ? s.box->getChildByName("text") : nullptr;
    (text ? text : s.box ? s.box : s.talkNode.get())->addChild(s.talkText->layer());
}

void openTalk(const std::vector<std::string>& pictures, const std::string& talk, engine::Node* parent,
              std::function<void()> done) {
    auto& s = st();
    if (s.talkNode) s.talkNode->removeFromParent();
    FileManager::loadAtlasBase(std::string(Config::RES_TUTORIAL_PATH) + "tutorial");
    FileManager::loadAtlasBase(std::string(Config::UI_PATH) + "panel_tutorial/panel_tutorial");
    s.pictures = pictures;
    s.lines = talkLines(talk);
    s.done = std::move(done);
    s.talkLine = 1;
    s.talkText.reset();
    s.picture.reset();
    s.box = nullptr;

    const auto size = engine::Director::instance().visibleSize();
    s.talkNode = engine::Node::create();
    s.talkNode->setName("talkNode");
    auto dim = engine::LayerColor::create({0, 0, 0, 100}, size.width, size.height);
    dim->setName("talkDim");
    // The parent's origin is taken to be the screen centre, so the layer is moved back by half the
    // screen to cover it.
    dim->setPosition(-size.width / 2, -size.height / 2);
    // The talk moves on when a touch begins, but every phase is answered with true, so the rest of
    // the touch is claimed here as well.
    dim->setTouchHandler([](engine::Node&, const engine::Touch& t) {
        if (t.phase == engine::TouchPhase::Began) advanceTalk();
        return true;
    });
    dim->setTouchSwallowEnabled(true);
    s.talkNode->addChild(dim);

    // With no lines just the dim layer shows, and the first touch ends the talk.
    if (!s.lines.empty()) {
        // Pictures and box stand relative to the screen centre, the dim layer's middle.
        auto centre = engine::Node::create();
        centre->setName("talkCentre");
        centre->setPosition(size.width / 2, size.height / 2);
        dim->addChild(centre);
        auto box = LayoutLoader::load(std::string(Config::LAYOUT_PATH) + "panel_tutorial");
        engine::Node::Ptr boxNode = box ? engine::Node::Ptr(box) : engine::Node::create();
        boxNode->setPosition(0, -100);
        centre->addChild(boxNode);
        s.box = boxNode.get();
        showLineText();
        // The speaker stands beside the box, in the same centred frame.
        s.picture = speakerPicture(isGuide(0));
        s.picture->setPosition(-360, -50);
        centre->addChild(s.picture);
    }
    // Above what the map's `elements` hold (icons, names, routes), which the talk's dim covers.
    if (parent) parent->addChild(s.talkNode, kTalkZ);
    // Held until finishTalk releases it; the two calls must stay paired.
    TutorialManager::holdOverlay(true);
}

// Clears the talk's state before calling the callback, so the callback may open the next talk at
// once. The local node keeps the old tree alive until this function returns.
void finishTalk() {
    auto& s = st();
    auto node = std::move(s.talkNode);
    s.talkText.reset();
    s.picture.reset();
    s.box = nullptr;
    if (node) {
        if (auto* dim = node->getChildByName("talkDim")) {
            dim->setVisible(false);
            dim->setTouchEnabled(false);
        }
        node->removeFromParent();
    }
    TutorialManager::holdOverlay(false);
    // Moved out before the call: clearing the field afterwards would wipe the callback of a talk
    // opened from inside this one.
    auto done = std::move(s.done);
    s.done = nullptr;
    if (done) done();
}

// The campaign map's `elements`, or null while another scene shows.
engine::Node* mapElements() {
    auto* map = MainWorldCampaignScene::shown();
    return map ? map->elements() : nullptr;
}

engine::Node* currentSceneContainer() {
    if (auto* map = MainWorldCampaignScene::shown()) return map->container().get();
    return SceneSystem::sceneLayer();
}

}  // namespace

Shared& shared() { return st().shared; }

std::string campaignLockKey(int stageId) {
    const StageInfo info = StageDataLib::getAreaIdById(stageId);
    // The parts are joined without padding, so stage 10203 has "123CampaignLock" after the uid.
    return key(std::to_string(info.area) + std::to_string(info.campaign) + std::to_string(info.stage), "CampaignLock");
}
std::string specialLockKey(int id) { return key(std::to_string(id), "SpecialCampaignLock"); }
std::string campaignTalkKey(int campaign) { return key(std::to_string(campaign), "CampaignTalk"); }
std::string stageTalkKey(int stageId) { return key(std::to_string(stageId), "StageTalk"); }

void LocalAddCampaignLock(const std::vector<int>& stageIds) {
    for (int id : stageIds) mark(campaignLockKey(id));
}

void LocalAddSpecialCampaignLock(const std::vector<StageData>& records) {
    for (const auto& r : records) mark(specialLockKey(r.stageid()));
}

// Stages of one campaign share a key, so the repeats change nothing. Campaigns without a talk get
// no mark.
void LocalAddCampaignTalk(const std::vector<int>& stageIds) {
    for (int id : stageIds) {
        const int campaign = StageDataLib::getAreaIdById(id).campaign;
        const CampaignRow* row = CampaignDataLib::getDataById(campaign);
        if (row && !row->unlockpicture.empty()) mark(campaignTalkKey(campaign));
    }
}

void LocalAddCampaignTalk_Current(int campaign) { mark(campaignTalkKey(campaign)); }

void LocalAddStageTalk(const MainStageOptData::List& records) {
    for (const auto& r : records) {
        // At least one star is needed, so a stage listed without a win keeps its talk for later.
        if (r.baseData && r.serverData && r.serverData->star() >= 1 && !r.baseData->unlockpicture.empty()) {
            mark(stageTalkKey(r.baseData->id));
        }
    }
}

// Unlike the list version it asks for no stars; the caller decides that the talk is done.
void LocalAddStageTalk_Current(const MainStageOptData& record) {
    if (record.baseData) mark(stageTalkKey(record.baseData->id));
}

// Returns true when the show is to be skipped. It plays after a win on the stage whose number
// equals StageCount, for example 10105 with a count of 5, if the tutorial allows it and this stage
// has not shown it before.
bool SectionUnlockShow() {
    auto& s = st().shared;
    bool skip = true;
    s.CampaignOpen = false;
    if (s.StageId && s.StageCount == StageDataLib::getAreaIdById(*s.StageId).stage) skip = false;
    if (!skip && tutorialSuppresses()) skip = true;
    // The mark is set after the stage and tutorial tests, so a show they hold back does not use it
    // up. StageId is known to be set here, as skip would be true otherwise.
    if (!skip && s.BattleWin) {
        const std::string k = campaignLockKey(*s.StageId);
        if (isSet(k)) skip = true;
        else mark(k);
    }
    if (!s.BattleWin) skip = true;
    else s.BattleWin = false;
    if (!skip) {
        s.CampaignOpen = true;
        MainWorldStageSelectNormalPanel::setstageindex();
    }
    return skip;
}

// Returns true to skip, like SectionUnlockShow, but looks at the special stage after the one
// fought: after 100003 it asks about 100004. No stage fought, or none following, means no show.
bool SpecialSectionUnlockShow() {
    auto& s = st().shared;
    bool skip = false;
    s.CampaignOpen = false;
    const StageSpecialRow* next =
        s.specialStageId ? StageSpecialDataLib::getDataById(*s.specialStageId + 1) : nullptr;
    if (tutorialSuppresses()) skip = true;
    if (s.BattleWin && !skip && next) {
        const std::string k = specialLockKey(next->id);
        if (isSet(k)) skip = true;
        else mark(k);
    }
    if (!s.BattleWin) skip = true;
    else s.BattleWin = false;
    if (!next) {
        skip = true;
    } else {
        const auto& won = MainWorldSystem::getAllLastList();
        // The next special stage also needs its required normal stage among the stages won.
        if (std::find(won.begin(), won.end(), next->reqStage) == won.end()) skip = true;
    }
    if (!skip) s.CampaignOpen = true;
    return skip;
}

// A pure check that leaves the mark alone. Unless LocalAddCampaignTalk_Current or the list version
// sets it, the talk is offered again.
bool Campaign_Talk_Check(int campaign) {
    const CampaignRow* row = CampaignDataLib::getDataById(campaign);
    return row && !row->unlockpicture.empty() && !isSet(campaignTalkKey(campaign));
}

bool Stage_Talk_Check(const MainStageOptData& record) {
    return record.baseData && !record.baseData->unlockpicture.empty() && !isSet(stageTalkKey(record.baseData->id));
}

// Splits a line into coloured pieces: "Go #FF0000now#!" gives "Go " in white, "now" in red and "!"
// in white. The text before a run is added even when empty, so a line that opens with a run starts
// with an empty white piece.
std::vector<TalkPiece> parseTalkLine(const std::string& line) {
    std::vector<TalkPiece> out;
    std::string plain;
    size_t pos = 0;
    bool lastWasRun = false;
    while (pos < line.size()) {
        engine::Color3B color;
        std::string text;
        size_t next = 0;
        if (line[pos] == '#' && readRun(line, pos, color, text, next)) {
            out.push_back({plain, kWhite, false});
            out.push_back({text, color, false});
            plain.clear();
            pos = next;
            lastWasRun = true;
            continue;
        }
        // A "#" that opens no valid run lands here and is shown as it is.
        plain += line[pos++];
        lastWasRun = false;
    }
    // A line ending in a run gets no empty piece after it, while an empty line still gets one, so
    // there is a last piece to carry the end of line.
    if (!lastWasRun || out.empty()) out.push_back({plain, kWhite, false});
    out.back().eol = true;
    return out;
}

void addTalkText(ColorLabel& block, const std::string& line) {
    for (const auto& piece : parseTalkLine(line)) {
        block.addString(piece.text, std::string(Config::RES_FONT_UI_PATH), piece.color, piece.eol);
    }
}

void Campaign_talk(int campaign, std::function<void()> done) {
    const CampaignRow* row = CampaignDataLib::getDataById(campaign);
    if (!row) {
        // With no row there is no talk, and the callback runs at once so that the caller's
        // sequence goes on.
        if (done) done();
        return;
    }
    openTalk(row->unlockpicture, row->unlocktalk, currentSceneContainer(), std::move(done));
}

void Stage_talk(const MainStageOptData& record, std::function<void()> done) {
    if (!record.baseData) {
        if (done) done();
        return;
    }
    // Stage talks hang in the window layer, while campaign talks hang in the container of the
    // scene on show.
    openTalk(record.baseData->unlockpicture, record.baseData->unlocktalk, SceneSystem::winLayer(), std::move(done));
}

void advanceTalk() {
    auto& s = st();
    if (!s.talkNode) return;
    if (s.talkText) {
        s.talkText->layer()->removeFromParent();
        s.talkText.reset();
    }
    if (static_cast<size_t>(s.talkLine) < s.lines.size()) {
        ++s.talkLine;
        showLineText();
        auto* centre = s.talkNode->getChildByName("talkDim")->getChildByName("talkCentre");
        if (s.picture) s.picture->removeFromParent();
        const bool guide = isGuide(static_cast<size_t>(s.talkLine - 1));
        s.picture = speakerPicture(guide);
        // The guide stands to the left of the box and the player to the right, so the side changes
        // with the speaker.
        s.picture->setPosition(guide ? -360.0f : 360.0f, -50);
        if (centre) centre->addChild(s.picture);
        return;
    }
    finishTalk();
}

engine::Node* talkNode() { return st().talkNode.get(); }
int talkLine() { return st().talkLine; }

// Puts a grey name where the campaign's icon belongs and hides the icon. CampaignUnlockAnimation
// later finds the name by its tag, removes it and shows the icon again.
void addGrayPic() {
    auto& s = st().shared;
    if (engine::Node* elements = mapElements()) {
        auto label = engine::Label::create(s.campaign_name, std::string(Config::RES_FONT_UI_PATH), 24,
                                           {300, 35.7f}, engine::TextAlign::Center);
        label->setColor(kGrey);
        // The shadow: a black copy 3 points lower, drawn beneath.
        auto shadow = engine::Label::create(s.campaign_name, std::string(Config::RES_FONT_UI_PATH), 24,
                                            {300, 35.7f}, engine::TextAlign::Center);
        shadow->setColor({0, 0, 0});
        // Half of the 300 by 35.7 label, which centres the copy on its parent before the 3 point
        // drop.
        shadow->setPosition(150, 35.7f / 2 - 3);
        label->addChild(shadow, -1);
        // iconY counts downwards while the node's y counts upwards, hence the sign change; the
        // name sits 70 points above the icon's point.
        label->setPosition(static_cast<float>(s.iconX), static_cast<float>(-s.iconY + 70));
        elements->addChild(label, 101, TAG_GRAY_NAME);
    }
    if (auto icon = s.campaignIcon.lock()) icon->setVisible(false);
}

// The words and the sound come first and play even when no icon can be revealed.
void CampaignUnlockAnimation() {
    auto& s = st().shared;
    GlobalSystem::globalWindWords(Config_LocaleText::lang("panel_unlock_txt_1") + s.campaign_name);
    AudioManager::playSound(AudioManager::SOUND_GUAKAJIESUO);
    engine::Node* elements = mapElements();
    auto icon = s.campaignIcon.lock();
    // Without a hand-off in this drawing there is nothing to reveal.
    if (!elements || !icon || icon->parent() != elements) return;
    icon->setVisible(true);
    if (auto* gray = elements->getChildByTag(TAG_GRAY_NAME)) gray->removeFromParent();

    engine::Node* container = currentSceneContainer();
    // A weak reference, so the animation's handler does not keep the touch layer alive if the
    // scene drops it first.
    std::weak_ptr<engine::Node> touchLayer;
    if (container) {
        const auto size = engine::Director::instance().visibleSize();
        auto layer = engine::LayerColor::create({0, 0, 0, 0}, size.width, size.height);
        layer->setPosition(-size.width / 2, -size.height / 2);
        // An invisible layer over the whole screen takes all touches while the icon is revealed.
        layer->setTouchHandler([](engine::Node&, const engine::Touch&) { return true; });
        layer->setTouchSwallowEnabled(true);
        container->addChild(layer, 0, TAG_TOUCH_LAYER);
        touchLayer = layer;
    }
    const std::string folder(Config::RES_BATTLE_WORLD_PATH);
    const float x = static_cast<float>(s.iconX), y = static_cast<float>(-s.iconY);

    FileManager::loadAtlasBase(folder + "guankakaiqishangceng");
    auto upper = engine::SkeletonNode::create(folder + "guankakaiqishangceng.xml", "guankakaiqishangceng");
    upper->setPosition(x, y);
    upper->setSpeedScale(1);
    upper->setRemoveOnComplete(true);
    upper->onEvent([touchLayer](engine::SkeletonNode&, engine::SkeletonNode::Event e, const std::string&) {
        // Completion of the upper animation lifts the touch block, so this animation has to run to
        // its end and must not be looped.
        if (e != engine::SkeletonNode::Event::Complete) return;
        if (auto layer = touchLayer.lock()) layer->removeFromParent();
    });
    elements->addChild(upper, 102, TAG_UPPER_ANIMATION);
    upper->play("normal", 0);

    // The lower animation needs the holder that the map drew; without one the upper plays alone.
    if (auto* holder = elements->getChildByTag(TAG_HOLDER)) {
        FileManager::loadAtlasBase(folder + "guankakaiqi");
        auto lower = engine::SkeletonNode::create(folder + "guankakaiqi.xml", "guankakaiqi");
        lower->setSpeedScale(1);
        lower->setRemoveOnComplete(true);
        engine::Node* holderPtr = holder;
        lower->onEvent([holderPtr](engine::SkeletonNode&, engine::SkeletonNode::Event e, const std::string&) {
            // Removed by an action, not from inside its own child's callback.
            if (e == engine::SkeletonNode::Event::Complete) holderPtr->runAction(engine::RemoveSelf::create());
        });
        holder->addChild(lower);
        lower->play("normal", 0);
    }
}

void load() {
    auto& s = st();
    // The node has to leave its parent first: the scene also holds it, so dropping the state alone
    // would leave the talk on screen.
    if (s.talkNode) s.talkNode->removeFromParent();
    s = State{};
}

}  // namespace UnlockSystem
