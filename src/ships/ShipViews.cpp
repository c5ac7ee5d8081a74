/*
 * Helpers shared by ship screens: finding and filling named widgets, drawing ship names and
 * pictures, parsing coloured skill text, and setting up lists, tabs and back buttons. The widget
 * helpers build on at(), which passes a null root through as null, so a layout without some widget
 * loses that piece and the rest is still drawn. Larger drawings are composed from smaller ones:
 * drawShipRow uses nameBlock, smallBack, putShipPicture and replaceIn, and openBigPicture later
 * reads the scale that putShipPicture left on the holder's child. Sprites without art are given
 * fixed sizes first, because later scaling divides by their width.
 */
#include "ships/ShipViews.h"

#include "battle/SkillDataLib.h"
#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Widgets.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/FileManager.h"
#include "frame/SpriteHelpers.h"
#include "frame/Toasts.h"
#include "ships/BigShipPanel.h"
#include "ships/ShipDataLib.h"
#include "ships/ShipOptData.h"
#include "toolkit/BasePanel.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/QualitySystem.h"

namespace ShipViews {

namespace {

// The value 0 to 15 of a hex digit in either case; -1 marks any other character, which runAt takes
// as "no colour here".
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A run opened at `pos`: its colour and the index of its closing "#".
std::optional<std::pair<engine::Color3B, size_t>> runAt(const std::string& text, size_t pos) {
    // The opening "#" and six digits take seven characters, so a shorter rest cannot open a run,
    // and the digit loop below never reads past the end of the text.
    if (pos + 7 > text.size()) return std::nullopt;
    int v[6];
    for (int i = 0; i < 6; ++i) {
        v[i] = hexDigit(text[pos + 1 + static_cast<size_t>(i)]);
        if (v[i] < 0) return std::nullopt;
    }
    // The search starts right behind the digits, so the closing "#" may follow at once and the run
    // is then empty. Without a closing one the opening "#" counts as ordinary text.
    const size_t close = text.find('#', pos + 7);
    if (close == std::string::npos) return std::nullopt;
    // Two digits make one channel: "65E56E" gives 6*16+5 = 101, 14*16+5 = 229 and 6*16+14 = 110,
    // the same colour as kStageGreen.
    const engine::Color3B c{static_cast<uint8_t>(v[0] * 16 + v[1]), static_cast<uint8_t>(v[2] * 16 + v[3]),
                            static_cast<uint8_t>(v[4] * 16 + v[5])};
    return std::make_pair(c, close);
}

constexpr engine::Color3B kTabChosen{255, 255, 255};
constexpr engine::Color3B kTabIdle{222, 222, 222};
constexpr const char* kTabNormal = "#Note-the-normal_03.png";
constexpr const char* kTabPressed = "#Note-to-press_03.png";

}  // namespace

// Built on the first call and kept for the rest of the program, so the returned reference stays
// valid and no string is made for each block.
const std::string& uiFont() {
    static const std::string f(Config::RES_FONT_UI_PATH);
    return f;
}

engine::Node* at(engine::Node* root, std::string_view name) { return root ? toolkit::findWidget(root, name) : nullptr; }

// Looks for the name inside the group only, which matters where several groups hold children of
// the same name ("txt_name", "btn"). A missing group gives null through the inner call.
engine::Node* at(engine::Node* root, std::string_view group, std::string_view name) {
    return at(at(root, group), name);
}

// A null node or one that is not a Label is left alone, so callers can pass the result of at()
// unchecked.
void setText(engine::Node* label, const std::string& text) {
    if (auto* l = dynamic_cast<engine::Label*>(label)) l->setString(text);
}

void setText(engine::Node* root, std::string_view name, const std::string& text) { setText(at(root, name), text); }

void setColor(engine::Node* node, engine::Color3B color) {
    if (node) node->setColor(color);
}

void show(engine::Node* node, bool on) {
    if (node) node->setVisible(on);
}

// A null node just empties the holder. With a null holder the result is null even when a node was
// given, so a caller that goes on to scale the result has to test it, as drawShipRow does for the
// type icon.
engine::Node* replaceIn(engine::Node* holder, const std::shared_ptr<engine::Node>& node) {
    if (!holder) return nullptr;
    holder->removeAllChildren();
    if (node) holder->addChild(node);
    return node.get();
}

void placeCentreX(engine::Node* node, float x) {
    if (!node) return;
    const float w = node->contentSize().width * node->scaleX();
    // The anchor's distance from the middle is taken off in scaled pixels. With anchor 0, a shown
    // width of 100 and x = -70 the position becomes -120: the widget spans -120 to -20 and its
    // centre is at -70.
    node->setPositionX(x - (0.5f - node->anchorPoint().x) * w);
}

// Sprites with real art keep their own size; only placeholders are resized.
void sizePlaceholder(engine::Sprite* sprite, engine::Size size) {
    if (sprite && sprite->isPlaceholder()) sprite->setContentSize(size);
}

void setButtonEnabled(engine::Node* node, bool on, ButtonColour colour) {
    auto* button = dynamic_cast<engine::Button*>(node);
    if (!button) return;
    const bool red = colour == ButtonColour::Red;
    // The pictures are set on every call, so a button can change colour as well as state. The grey
    // one is passed in both cases and shows once the button is disabled below.
    button->setImages(red ? "#Normal-discharge-red-button_03.png" : "#Discharge-blue-button_03.png",
                      red ? "#Discharge-press-the-red-button_03.png" : "#Discharge-the-blue-button_03.png",
                      "#the_gray_button.png");
    button->setEnabled(on);
    // Enabling has to put white back, or the grey tint of an earlier disabling would stay on the
    // button.
    button->setColor(on ? kWhite : engine::Color3B{140, 140, 140});
}

void addArrow(ColorLabel& block) {
    // Without its art the arrow would stand in at the placeholders' default size, as tall as three
    // lines of text.
    auto& frames = engine::SpriteFrameCache::instance();
    if (!frames.getSpriteFrame("myBoat_train_icon_right.png"))
        frames.addSpriteFrame(frames.getOrPlaceholder("myBoat_train_icon_right.png", {30, 20}));
    block.addImg(std::string(Config::UI_COMMON_PATH) + "myBoat_train_icon_right" + std::string(Config::RES_FORMAT));
}

void setFrame(engine::Node* node, const std::string& frame) {
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    if (!sprite) return;
    // Measured before the frame changes, as the new frame can bring a content size of its own.
    // Multiplying by the scale gives the size on screen, so repeated calls keep the same box
    // however the last one scaled.
    const engine::Size shown{sprite->contentSize().width * sprite->scaleX(), sprite->contentSize().height * sprite->scaleY()};
    const auto next = engine::Sprite::frameFor(frame);
    // The frame already shown needs no work; size and scale stay as they are.
    if (next == sprite->spriteFrame()) return;
    sprite->setSpriteFrame(next);
    // The old scale belonged to the old frame. A placeholder then takes the shown size directly as
    // its content size, at scale 1.
    sprite->setScale(1);
    if (sprite->isPlaceholder()) {
        sprite->setContentSize(shown);
    } else {
        // Each axis is scaled separately to fill the old box: art of 120x120 in a box of 60x30
        // gets 0.5 and 0.25, so its proportions may change. Art with an empty side stays at scale
        // 1, which avoids a division by zero.
        const engine::Size own = sprite->contentSize();
        if (own.width > 0 && own.height > 0) sprite->setScale(shown.width / own.width, shown.height / own.height);
    }
}

std::shared_ptr<ColorLabel> nameBlock(const std::string& tableName, int quality, float width, float height,
                                      float fontSize, bool plain) {
    auto block = ColorLabel::create(width, height, fontSize);
    const auto [name, suffix] = GlobalSystem::getShipName(tableName);
    const engine::Color3B colour = QualitySystem::getColorByQuality(quality).value_or(kWhite);
    // An empty optional leaves the choice of style to the block; `plain` forces it to true for
    // both the name and its suffix.
    const std::optional<bool> style = plain ? std::optional<bool>(true) : std::nullopt;
    block->addString(name, uiFont(), colour, false, 5, style);
    if (suffix) block->addString(*suffix, uiFont(), kStageGreen, false, 5, style);
    return block;
}

std::shared_ptr<ColorLabel> putName(engine::Node* holder, const std::string& tableName, int quality, float width,
                                    float height, float fontSize) {
    // The block is made before the holder is tested, so a caller without a holder still gets one,
    // attached to nothing.
    auto block = nameBlock(tableName, quality, width, height, fontSize);
    if (!holder) return block;
    holder->removeAllChildren();
    // Centred on the holder: the block's layer stands at its top-left corner.
    block->layer()->setPosition(-block->width() / 2, height / 2);
    holder->addChild(block->layer());
    return block;
}

std::shared_ptr<engine::Sprite> shipPicture(const std::string& modelUrl) {
    const std::string path = std::string(Config::RES_SHIP_PATH) + "y_" + modelUrl + std::string(Config::RES_FORMAT);
    auto picture = FileManager::loadImg(path, std::nullopt, std::nullopt, true).sprite;
    sizePlaceholder(picture.get(), kShipPicture);
    return picture;
}

engine::Sprite* putShipPicture(engine::Node* holder, const ShipModelRow* model, float width) {
    if (!holder) return nullptr;
    auto picture = shipPicture(model ? model->url : std::string());
    const float own = picture->contentSize().width;
    // One factor for both axes keeps the proportions: a placeholder of 420x170 asked for at width
    // 111 is scaled by about 0.264 and stands about 45 high. A picture without width is left
    // unscaled.
    if (own > 0) picture->setScale(width / own);
    replaceIn(holder, picture);
    return picture.get();
}

std::shared_ptr<engine::Sprite> smallBack(int quality) {
    auto back = QualitySystem::getShipSmallBack(quality);
    sizePlaceholder(back.get(), kSmallBack);
    return back;
}

std::shared_ptr<engine::Sprite> bigBack(int quality) {
    auto back = QualitySystem::getShipBigBack(quality);
    sizePlaceholder(back.get(), kBigBack);
    return back;
}

// Collects ordinary characters in `plain` and hands them over whenever a run starts or the text
// ends. "Atk #65E56E+5# now" becomes "Atk " in white, "+5" in green and " now" in white. An empty
// text adds nothing.
void addColorRuns(ColorLabel& block, const std::string& text) {
    std::string plain;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '#') {
            if (auto run = runAt(text, i)) {
                // The text before the run goes in first, as the block shows its pieces in the
                // order they are added.
                if (!plain.empty()) block.addString(plain, uiFont(), kWhite, false, 5, true);
                plain.clear();
                const size_t close = run->second;
                // The run's words lie between the seven opening characters and the closing "#":
                // opened at 4 and closed at 13, they are the 2 characters from 11. The fourth
                // argument is true just for the piece that ends the text, here when the closing
                // "#" is its last character.
                block.addString(text.substr(i + 7, close - i - 7), uiFont(), run->first, close == text.size() - 1, 5, true);
                i = close + 1;
                continue;
            }
        }
        // Also reached by a "#" that opens no run, which is then drawn like any other character.
        plain += text[i++];
    }
    if (!plain.empty()) block.addString(plain, uiFont(), kWhite, true);
}

// An unknown skill gives a null `last` and 0 rows, so callers test `last` before use. With ids 501
// to 503, where only 503 has upLevel -1, the walk from 501 ends at 503 with 3 rows.
SkillChain walkSkill(int skillId) {
    SkillChain chain;
    const SkillRow* row = SkillDataLib::getSkillDataById(skillId);
    if (!row) return chain;
    chain.last = row;
    chain.rows = 1;
    // The test is on the row already reached, so the top row itself is counted. The step limit
    // bounds the walk at 101 rows even if the table never marks an end.
    for (int step = 0; step < kSkillWalkLimit && chain.last->upLevel > -1; ++step) {
        const SkillRow* next = SkillDataLib::getSkillDataById(chain.last->id + 1);
        if (!next) break;
        chain.last = next;
        ++chain.rows;
    }
    return chain;
}

LayoutCell::LayoutCell(const std::string& layout, engine::Size, Draw draw)
    : m_root(LayoutLoader::load(std::string(Config::LAYOUT_PATH) + layout)), m_draw(std::move(draw)) {
    // The row's box is its background's, centred where the list puts the cell; a size of the
    // root itself would stand off to one side of it.
}

void LayoutCell::setData(const std::any& record, int index) {
    // Stored before drawing, so a draw function that asks the cell for getIndex() gets the new
    // number.
    m_index = index;
    if (m_draw) m_draw(*m_root, record, index);
}

void sizeListRegion(engine::Node* container) {
    auto* clip = container ? dynamic_cast<engine::ClippingNode*>(container->parent()) : nullptr;
    // Only a region without a width is filled in; one that already has a size keeps it. Nothing
    // happens when the container's parent is not a clipping node.
    if (clip && clip->contentSize().width <= 0) clip->setContentSize(clip->clippingRegion().size);
}

List::Options listOptions(engine::Node* container, engine::Size cell, int page, int across, float gap) {
    List::Options o;
    o.container = container;
    o.direction = List::DIRECTION_V;
    o.cowCount = across;
    o.gap = gap;
    o.item_width = cell.width;
    o.item_height = cell.height;
    o.max_display = page;
    o.inertial = true;
    o.noSwallow = true;
    o.donot_play = true;
    return o;
}

bool placeList(std::shared_ptr<List>& list, const List::Options& options) {
    // The pointer can outlive the list it points to, so a destroyed list counts as none and is
    // made anew.
    if (!list || list->destroyed()) {
        list = List::create(options);
        return true;
    }
    // The callbacks may capture the caller's present data, so a kept list has to take all four
    // again or it would go on drawing from the old ones.
    list->setItemCreateFunc(options.create_item_func);
    list->setGetDataFunc(options.get_data);
    list->setGetDataCountFunc(options.get_data_count);
    list->setOnTapFunc(options.onTap);
    return false;
}

void initTabStrip(BasePanel& panel, std::span<const TabGroup> tabs, const std::function<void(int)>& select) {
    for (size_t i = 0; i < tabs.size(); ++i) {
        engine::Node* group = panel.need(tabs[i].widget);
        setText(group, "txt_name", Config_LocaleText::lang(tabs[i].label));
        auto* button = toolkit::findWidget<engine::Button>(group, "btn");
        if (!button) continue;
        // The pressed picture also serves as the disabled one: markTabStrip disables the chosen
        // tab's button, which therefore keeps looking pressed.
        button->setImages(kTabNormal, kTabPressed, kTabPressed);
        const int tab = static_cast<int>(i);
        // Both are captured by value: `select` is a reference parameter and the loop counter is
        // gone by the time a tab is tapped.
        panel.onClicked(button, [select, tab] { select(tab); });
    }
}

void markTabStrip(const BasePanel& panel, std::span<const TabGroup> tabs, int chosen, bool raise) {
    for (size_t i = 0; i < tabs.size(); ++i) {
        engine::Node* group = panel.getChild(tabs[i].widget);
        const bool on = static_cast<int>(i) == chosen;
        // With its button off, the chosen tab cannot be selected a second time. A `chosen` outside
        // the strip leaves every tab idle.
        if (auto* button = toolkit::findWidget<engine::Button>(group, "btn")) button->setEnabled(!on);
        setColor(at(group, "txt_name"), on ? kTabChosen : kTabIdle);
        if (raise && group) group->setLocalZOrder(on ? 1 : 0);
    }
}

void goBack(BasePanel& screen, std::initializer_list<void (*)()> openedOver) {
    screen.closePanel();
    for (void (*close)() : openedOver) close();
}

void goBack(BasePanel& screen, const std::function<void()>& openerClose) {
    // A copy: the close may be the screen's own, which its closing lets go of.
    const std::function<void()> also = openerClose;
    screen.closePanel();
    if (also) also();
}

void wireBack(BasePanel& screen, std::function<void()> back) {
    engine::Node* group = screen.need("btn_back");
    if (!group) return;
    setText(group, "txt_back", Config_LocaleText::lang("panel_ShipsDetailpanelB_txt_back"));
    screen.onClicked(toolkit::findWidget<engine::Button>(group, "back"), std::move(back));
}

void resultToast(int res, const std::array<const char*, 4>& keys, const std::function<void()>& succeeded) {
    // Checked before `res` is used as an index into the four keys; other results neither run
    // `succeeded` nor show a toast.
    if (res < 0 || res > 3) return;
    if (res == 0 && succeeded) succeeded();
    GlobalSystem::toastKey(keys[static_cast<size_t>(res)]);
}

void drawShipRow(engine::Node* row, const ShipOptData& ship) {
    const ShipRow* base = ship.baseData;
    if (!row || !base) return;
    if (engine::Node* holder = at(row, "ship_name")) {
        auto block = nameBlock(base->name, base->quality, 460, 30, 24);
        holder->removeAllChildren();
        block->layer()->setPosition(0, 15);
        holder->addChild(block->layer());
    }
    auto back = smallBack(base->quality);
    replaceIn(at(row, "ship_img_bg"), back);
    // The picture is fitted to the back with 15 to spare: on a placeholder back of 126 it is 111
    // wide. This is why the back is made first.
    putShipPicture(at(row, "ship_img"), ship.modelData, back->contentSize().width - 15);
    if (engine::Node* grade = at(row, "ship_qua", "comment_1")) {
        setText(grade, Config_LocaleText::lang("panel_paper_txt_comment_pinzhi", base->quality));
        grade->setColor(kWhite);
    }
    if (engine::Node* type = replaceIn(at(row, "ship_type"), GlobalSystem::getShipTypeIcon(base->shipType)))
        type->setScale(0.6f);
    setText(row, "ship_lvl", Config_LocaleText::lang("panel_dock_txt_comment_lvl", ship.serverData.level()));
    show(at(row, "til_title"), false);
    show(at(row, "attribute"), false);
}

void openBigPicture(const ShipRow& row, engine::Node* pictureHolder) {
    if (!pictureHolder || !pictureHolder->parent() || BigShipPanel::instance()) return;
    // The holder's position is in its parent's coordinates, so the parent has to do the conversion
    // to world space.
    const engine::Vec2 start = pictureHolder->parent()->convertToWorldSpace(pictureHolder->position());
    const engine::Size screen = engine::Director::instance().visibleSize();
    // The way from the holder to the middle of the screen: on 960x640 with the holder at (200,
    // 400) it is (280, -80).
    const engine::Vec2 offset{screen.width / 2 - start.x, screen.height / 2 - start.y};
    const auto& kids = pictureHolder->children();
    // The scale putShipPicture gave the small picture, read from the holder's last child, so that
    // the big one can start from the same size; an empty holder gives 1.
    const float scale = kids.empty() ? 1.0f : kids.back()->scale();
    pictureHolder->setVisible(false);
    BigShipPanel::open(row, start, offset, pictureHolder, scale);
}

std::shared_ptr<ColorLabel> blockIn(engine::Node* holder, float w, float h, float size) {
    auto block = ColorLabel::create(w, h, size);
    if (holder) {
        holder->removeAllChildren();
        block->layer()->setPosition(0, h / 2);
        holder->addChild(block->layer());
    }
    return block;
}

// The division drops the rest: 1234567 shows as "1234K" and 1000000 as "1000K".
std::string costText(long long cost) { return cost > 999999 ? std::to_string(cost / 1000) + "K" : std::to_string(cost); }

void WaitingButtons::send(bool overlay) {
    if (overlay) {
        LoadingFrame_SetCallback_falg(3);
        LoadingFrame_NoImg_Show();
    }
    // Taken with or without the overlay, so the buttons stay locked until answered() or a newer
    // connection lifts the lock.
    m_lock.take();
}

}  // namespace ShipViews
