#pragma once
// The client-wide items-received popup (one reward per row) and the reward views it shares with
// the multi-result popup.
//
// Items, virtual items, blueprints, blueprint pieces, ship parts, part pieces, medals and activity
// items are read from their tables directly. What a popup shows and does for the feature that
// opened it (its title, its buttons' captions and actions, its steps on closing, the goddess's
// badge, a line under the title, the sheets its rewards' pictures come from) the opener hands it
// as RewardPopupActions, so the popups know nothing of the features above them.

#include "engine/Geometry.h"
#include "toolkit/BasePanel.h"
#include "toolkit/SinglePanel.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class DropList;

// A reward as the popups take it: {type, id, count}. A table-shaped record ({type, item, count})
// carries its `item` in `id`.
struct RewardRecord {
    int type = 0;
    int id = 0;
    int count = 0;
};
std::vector<RewardRecord> rewardRecords(const DropList& list);

// One run of the line an opener puts under a popup's title, in its colour.
struct RewardNotePiece {
    std::string text;
    engine::Color3B colour;
};

// What the opener of a reward popup has it show and do beyond the rewards; each may be empty.
struct RewardPopupActions {
    // The title, in place of the default one (the rows' title or the used chest's).
    std::string title;
    // The repeat button's caption, and what the button runs once the popup has closed. Without a
    // caption the single-result popup hides the button and centres the confirm button.
    std::string againCaption;
    std::function<void()> again;
    // The confirm button's caption in place of "confirm", and what it does in place of closing:
    // it gets the popup's close.
    std::string takeCaption;
    std::function<void(const std::function<void()>& close)> take;
    // As the popup closes, before it is taken down; and once it is.
    std::function<void()> closing, closed;
    // The lucky-goddess badge over every diamonds reward, with the percentage for its count
    // (none: the badge without a label).
    std::function<std::optional<int>(int count)> luckPercent;
    // A coloured line below the title (single-result popup only).
    std::vector<RewardNotePiece> note;
    // The sheets the rewards' pictures come from ("shop_goods/shop_goods"), loaded with the
    // popup's own.
    std::vector<std::string> sheets;

    // Only a title of the opener's.
    static RewardPopupActions titled(std::string title) {
        RewardPopupActions a;
        a.title = std::move(title);
        return a;
    }
};

namespace RewardView {

// What a static row of another feature gives a reward cell.
struct Row {
    std::string name;
    int quality = 0;
    std::string icon;  // file name in the icon folder
    std::string desc;
};

// One reward as a cell shows it. Nothing for a kind no popup shows (0, 12, 14 and above).
struct View {
    int type = 0;
    std::string name;
    std::optional<int> quality;  // none: the cell's own colour and no frame
    std::string iconPath;        // full path for loadImg
    bool scaleTo82 = false;
    bool piece = false;          // the piece marker over the icon
    bool glow = false;
    std::string desc;
    int count = 0;               // what the count shows (1 for amounts named with their count)
    int amount = 0;              // the record's own count
};
std::optional<View> viewOf(const RewardRecord& r, bool gridNames = false);

// Adds the glow loop over an icon holder.
void addGlow(engine::Node* holder);
// Fills an icon holder: quality frame, icon (scaled, piece mark), glow.
void fillIcon(engine::Node* holder, const View& v);

// The lucky-goddess diamonds badge on an icon holder, and its reveal run on the popup's layout.
// `covering` counts the popup's reveals whose invisible busy overlay is up; the popup owns it and
// ends them with endReveals when it closes, since its layout's actions stop with it.
struct Reveal {
    void (*addPic)() = nullptr;
    void (*particle)() = nullptr;
    void (*delPic)() = nullptr;
    std::weak_ptr<int> covering;
};
// Takes down the overlay of reveals cut short by the popup's closing.
void endReveals(int& covering);
// The reveal's three steps on a popup's layout (nothing without one).
void showLuckParticle(engine::Node* layout);
void addRevealPicture(engine::Node* layout);
void removeRevealPicture(engine::Node* layout);
void addLuckBadge(engine::Node* holder, engine::Node* layout, std::optional<int> percent, const Reveal& reveal);

}  // namespace RewardView

class BagChestOpenPanel : public SinglePanel<BagChestOpenPanel> {
public:
    // What it shows beyond the rows and does is the opener's `actions`. Does nothing while a popup
    // is open.
    static void open(const std::vector<RewardRecord>& records, bool rowsFlag = false, int usedItemId = 0,
                     RewardPopupActions actions = {});
    // What a reward is, opened from its icon: the details title and a centred confirm button.
    static void openDetails(const std::vector<RewardRecord>& records);

    // The lucky-goddess reveal steps.
    static void showParticle();
    static void AddPic();
    static void DelPic();

    int rowCount() const { return static_cast<int>(m_rows.size()); }

private:
    friend SinglePanel;
    BagChestOpenPanel(const std::vector<RewardRecord>& records, bool rowsFlag, int usedItemId,
                      RewardPopupActions actions);
    void initPanel(bool rowsFlag);
    void initBtn();
    void initLabel(bool rowsFlag);
    void addNote();
    void closeThenAgain();
    void closing() override;
    void closed() override;
    void addLuckBadge(engine::Node* cell, engine::Node* icon, const RewardView::View& v);

    engine::Node* m_huadong = nullptr;
    engine::Node* m_btnBuy = nullptr;
    engine::Node* m_btnOne = nullptr;
    std::vector<RewardView::View> m_rows;
    int m_usedItemId = 0;
    RewardPopupActions m_actions;
    std::shared_ptr<int> m_revealsCovering = std::make_shared<int>(0);
};
