/*
 * Lets the player pick spare decorations as feed and previews what they add before anything is
 * sent. Candidates are built from the model's list, picks are kept by sid, and addExp carries a
 * running total from which the level gain, the labels and the preview bar follow. Selection and
 * total are separate state, so whoever clears one must also reset the other. onSure checks the
 * picks and send passes them on; the reply comes back through onUpgrade for the effects and then
 * refresh, which reloads the target and starts a new selection.
 */
#include "medals/DecorationUpgradePanel.h"

#include "engine/Action.h"
#include "engine/Animation.h"
#include "engine/Label.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Widgets.h"
#include "toolkit/Alerts.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Toasts.h"
#include "medals/DecorationDataSystem.h"
#include "medals/DecorationSmallPanels.h"
#include "medals/DecorationSystems.h"
#include "medals/DecorationViews.h"
#include "ships/ShipViews.h"
#include "toolkit/QualityDialogPanel.h"
#include "toolkit/SceneSystem.h"

#include "medals.pb.h"

#include <algorithm>

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {
constexpr float kCellWidth = 160;
constexpr float kCellHeight = 170;

// One cycle lasts 0.8 seconds and repeats without end. Null is accepted because the preview bar is
// not created when the layout lacks its holder.
void blink(engine::Node* n) {
    if (!n) return;
    using namespace engine;
    n->runAction(RepeatForever::create(Sequence::create(FadeIn::create(0.4), FadeOut::create(0.4))));
}

// A whole of zero or less gives 0 instead of dividing by it. The result is not clamped: 150 of 200
// gives 75, but 300 of 200 gives 150, so addExp limits its values to m_need first.
float percent(long long part, long long whole) {
    return whole > 0 ? static_cast<float>(static_cast<double>(part) * 100.0 / static_cast<double>(whole)) : 0.0f;
}
}  // namespace

// The target is copied, so the caller's record need not outlive the call. Bars and candidates are
// made before drawTarget, which fills the bars, and before the list, whose callbacks read the
// candidates.
DecorationUpgradePanel::DecorationUpgradePanel(const DecRecord& target, const std::vector<SoulData>& list)
    : SinglePanel(LAYOUT, 0, {"panel_decoration/dec_upgrade", "panel_decoration/dec_item_icon"}), m_target(target) {
    setShadowClose(false);
    setText(need("txt_title"), lang("DecUpgradePanel_txt_title"));
    engine::Node* autoBtn = need("btn_auto");
    setText(autoBtn, "txt_name", lang("DecUpgradePanel_txt_btn_auto"));
    onClicked(toolkit::findWidget<engine::Button>(autoBtn, "btn_blue"), [this] { onAuto(); });
    engine::Node* cancel = need("btn_cancel");
    setText(cancel, "txt_name", lang("DecUpgradePanel_txt_btn_cancel"));
    onClicked(toolkit::findWidget<engine::Button>(cancel, "btn_blue"), [this] { onCancel(); });
    engine::Node* sure = need("btn_sure");
    setText(sure, "txt_name", lang("DecUpgradePanel_txt_btn_ok"));
    onClicked(toolkit::findWidget<engine::Button>(sure, "btn_red"), [this] { onSure(); });
    onClicked(need<engine::Button>("btn_close"), [this] { closePanel(); });

    // The preview bar under the current one, both filling from the left.
    if (engine::Node* holder = at(need("progress"), "progress_bar")) {
        auto preview = engine::ProgressBar::create("#dec_up_progress_bar_1.png");
        auto bar = engine::ProgressBar::create("#dec_up_progress_bar.png");
        for (auto* b : {preview.get(), bar.get()}) sizePlaceholder(b, {400, 20});
        // Added first so that the current bar covers it and only the difference shows: with 30 of
        // 100 held and 25 picked, the blinking stretch runs from 30% to 55%.
        holder->addChild(preview);
        holder->addChild(bar);
        // Plain pointers, as the holder owns the nodes; closing() sets them to null.
        m_preview = preview.get();
        m_bar = bar.get();
    }
    for (const char* n : {"exp_value", "txt_lvl_up", "txt_prop_up"}) blink(need(n));
    blink(m_preview);

    buildCandidates(list);
    if (engine::Node* container = need("scroll")) {
        sizeListRegion(container);
        List::Options o = listOptions(container, {kCellWidth, kCellHeight}, 9, 3, 5);
        // The list callbacks capture nothing and go through instance(), so a call made after the
        // panel is gone finds null and does nothing.
        o.create_item_func = [] {
            return std::make_shared<LayoutCell>(CELL, engine::Size{kCellWidth, kCellHeight},
                                                [](LayoutLoader::Group& row, const std::any& rec, int) {
                                                    const auto* r = std::any_cast<DecRecord>(&rec);
                                                    if (!r || !instance()) return;
                                                    // Has to come before the two show calls, because
                                                    // drawItemCell hides both the mark and the mask.
                                                    DecorationViews::drawItemCell(&row, *r);
                                                    const bool on = instance()->selected(r->sid);
                                                    show(at(&row, "dec_selected"), on);
                                                    show(at(&row, "dec_mask"), !on);
                                                });
        };
        o.get_data_count = [] { return instance() ? static_cast<int>(instance()->m_candidates.size()) : 0; };
        o.get_data = [](int from, int to) {
            std::vector<std::any> out;
            if (!instance()) return out;
            // Both ends are included and count from 1, while the vector counts from 0: a request
            // for 1 to 3 returns elements 0 to 2, and one reaching past the end is cut short.
            for (int i = from; i <= to && i <= static_cast<int>(instance()->m_candidates.size()); ++i)
                out.emplace_back(instance()->m_candidates[static_cast<size_t>(i - 1)]);
            return out;
        };
        o.onTap = [](ListItem&, int index, float, float) {
            if (instance()) instance()->onCandidate(index);
        };
        m_list = List::create(o);
    }
    drawTarget();
}

// Leaves out decorations worn by a ship, the target itself and entries without a record. Those of
// higher quality than the target stay in the list and are refused when tapped.
void DecorationUpgradePanel::buildCandidates(const std::vector<SoulData>& list) {
    m_candidates.clear();
    for (const SoulData& s : list) {
        if (!s.equipedshipid().empty() || s.id() == m_target.sid) continue;
        if (auto r = DecorationDataSystem::recordOf(s)) m_candidates.push_back(*r);
    }
    // Lowest quality first, then highest level, then property kind: quality 2 level 5 comes before
    // quality 2 level 1, and both before quality 3. The stable sort keeps the model's order among
    // equals.
    std::stable_sort(m_candidates.begin(), m_candidates.end(), [](const DecRecord& a, const DecRecord& b) {
        if (a.quality != b.quality) return a.quality < b.quality;
        if (a.lvl != b.lvl) return a.lvl > b.lvl;
        return a.buff < b.buff;
    });
}

void DecorationUpgradePanel::drawTarget() {
    // The level is derived again from the experience, so the level text, the property value and
    // the cap check in onSure agree with the bar.
    m_target.lvl = MedalDecExpDataLib::getLevelByExp(m_target.exp, m_target.quality);
    engine::Node* dec = need("dec");
    DecorationViews::drawItemCell(dec, m_target);
    // The cell's own level is hidden because txt_lvl shows it together with the cap.
    show(at(dec, "lvl"), false);
    setText(need("txt_quality"), lang("DecListPanel_txt_item_quality") + std::to_string(m_target.quality));
    setText(need("txt_lvl"), lang("DecListPanel_txt_item_lvl") + std::to_string(m_target.lvl) + "/" +
                                 std::to_string(DecorationDataSystem::getDecMaxLVL(m_target.id)));
    setText(need("txt_prop"), DecorationViews::propName(m_target.buff) + " " + DecorationDataSystem::getPropValue(m_target));
    m_cur = MedalDecExpDataLib::getCurrentLVLExp(m_target.exp, m_target.quality);
    m_need = MedalDecExpDataLib::getExpForUpgradeByExp(m_target.exp, m_target.quality);
    if (m_bar) m_bar->setPercentage(percent(m_cur, m_need));
    // Comes last because it prints m_cur and m_need, which were only just set.
    resetPreview();
}

// Returns the figures and preview to the target's own experience. It does not touch m_selected, so
// callers clear the picks themselves.
void DecorationUpgradePanel::resetPreview() {
    m_total = 0;
    m_gain = 0;
    show(need("exp_value"), false);
    show(need("txt_lvl_up"), false);
    show(need("txt_prop_up"), false);
    setText(at(need("progress"), "txt_progress"), std::to_string(m_cur) + "/" + std::to_string(m_need));
    if (m_preview) {
        // Tag 7 marks the fill movement; left running, it would overwrite the percentage set next.
        // The blinking has no such tag and carries on.
        m_preview->stopActionByTag(7);
        m_preview->setPercentage(percent(m_cur, m_need));
    }
}

// Takes the change, not the new sum; x is negative when a pick is undone. The level gain is
// computed anew from the whole total, so the order of picks does not matter.
void DecorationUpgradePanel::addExp(long long x, bool animate) {
    const long long before = m_total;
    m_total += x;
    engine::Node* expValue = need("exp_value");
    setText(expValue, "+" + std::to_string(m_total));
    show(expValue, m_total > 0);
    m_gain = MedalDecExpDataLib::getLevelUp(m_target.exp, m_total, m_target.quality);
    show(need("txt_lvl_up"), m_gain > 0);
    show(need("txt_prop_up"), m_gain > 0);
    if (m_gain > 0) {
        setText(need("txt_lvl_up"), "+" + std::to_string(m_gain));
        setText(need("txt_prop_up"), "+" + DecorationDataSystem::getPropValue(m_target, m_gain));
    }
    // The bar covers the current level only. With m_cur 30, m_need 100, 50 already picked and 40
    // added, a is 80 and b is 120; after the limit the text reads 100/100 and the bar moves from
    // 80% to 100%. Levels beyond that show only in the gain labels.
    long long a = m_cur + before, b = m_cur + m_total;
    if (a >= m_need && b >= m_need) return;  // already full: the bar stays as it is
    a = std::min(a, m_need);
    b = std::min(b, m_need);
    setText(at(need("progress"), "txt_progress"), std::to_string(b) + "/" + std::to_string(m_need));
    if (!m_preview) return;
    // An earlier movement is stopped first, so that two quick taps do not leave two actions
    // setting the same bar.
    m_preview->stopActionByTag(7);
    if (!animate) return m_preview->setPercentage(percent(b, m_need));
    auto move = engine::ProgressFromTo::create(0.3, percent(a, m_need), percent(b, m_need));
    move->setTag(7);
    m_preview->runAction(move);
}

void DecorationUpgradePanel::onCandidate(int index) {
    // The index comes from the list and counts from 1; one outside the candidates is ignored.
    if (index < 1 || index > static_cast<int>(m_candidates.size())) return;
    const DecRecord& c = m_candidates[static_cast<size_t>(index - 1)];
    if (c.quality > m_target.quality) return GlobalSystem::toastKey("DecUpgradePanel_txt_quality_limit");
    // erase returns how many entries it removed, so one call both tests for the pick and undoes
    // it. The experience is widened before the minus so that the negation is done in long long.
    if (m_selected.erase(c.sid)) addExp(-static_cast<long long>(c.exp), true);
    else {
        m_selected.insert(c.sid);
        addExp(c.exp, true);
    }
    if (m_list) m_list->updateItemAt(index);
}

void DecorationUpgradePanel::onAuto() {
    const int quality = m_target.quality;
    // The target's quality is copied into the filter, which therefore needs no live panel. For a
    // target of quality 3, choosing 4 shows the toast and answers false, while 3 is accepted.
    QualityDialogPanel::open(
        {"panel_QualityResolve_txt_introduce", "panel_QualityResolve_btn_confirm", "panel_QualityResolve_btn_cancel"},
        [](const std::vector<int>& qualities) {
            if (instance()) instance()->applyQualities(qualities);
        },
        [quality](int q) {
            if (q > quality) {
                GlobalSystem::toastKey("DecUpgradePanel_txt_quality_limit");
                return false;
            }
            return true;
        });
}

// Replaces the picks made by hand rather than adding to them. The total must be zero before the
// loop: candidates of 10, 20 and 40 then give 70. An empty list of qualities leaves nothing
// selected.
void DecorationUpgradePanel::applyQualities(const std::vector<int>& qualities) {
    m_selected.clear();
    resetPreview();
    for (const DecRecord& c : m_candidates) {
        if (c.quality > m_target.quality) continue;
        if (std::find(qualities.begin(), qualities.end(), c.quality) == qualities.end()) continue;
        m_selected.insert(c.sid);
        // Not animated, since each step of the loop would only cut off the movement started by the
        // one before.
        addExp(c.exp, false);
    }
    if (m_list) m_list->reset();
}

void DecorationUpgradePanel::onCancel() {
    // Cleared before the list is reset, because the cells ask selected() as they are drawn. The
    // screen itself stays open.
    m_selected.clear();
    if (m_list) m_list->reset();
    resetPreview();
}

void DecorationUpgradePanel::onSure() {
    const int cap = DecorationDataSystem::getDecMaxLVL(m_target.id);
    if (m_target.lvl == cap) return GlobalSystem::toastKey("DecUpgradePanel_txt_lvl_limit1");
    // Reaching the cap exactly is allowed: at level 8 with cap 10, a gain of 2 passes and a gain
    // of 3 is refused.
    if (m_target.lvl + m_gain > cap) return GlobalSystem::toastKey("DecUpgradePanel_txt_lvl_limit");
    bool precious = false;
    for (const DecRecord& c : m_candidates)
        if (m_selected.count(c.sid) && c.quality > 3) precious = true;
    // A pick above quality 3 needs a confirmation first. This branch can precede the empty check
    // because a precious pick means the selection is not empty. send reads the selection when the
    // answer comes, not when the question is asked.
    if (precious) return GlobalSystem::alertNormal(lang("DecUpgradePanel_txt_quality_confim"), guard([this] { send(); }));
    if (m_selected.empty()) return GlobalSystem::toastKey("DecUpgradePanel_txt_count_tips");
    send();
}

// Ids go out in the candidates' display order. The selection is kept until the reply, as refresh
// clears it.
void DecorationUpgradePanel::send() {
    std::vector<std::string> ids;
    for (const DecRecord& c : m_candidates)
        if (m_selected.count(c.sid)) ids.push_back(c.sid);
    DecorationUpgradeSystem::upgrade(m_target.sid, ids);
}

void DecorationUpgradePanel::onUpgrade(const DseSoulEat& msg) {
    switch (msg.res()) {
    case 0: {
        if (engine::Node* place = need("dec_anim")) {
            auto anim = std::make_shared<engine::Animation>();
            // Twelve frames numbered 001 to 012 share half a second, about 0.04 seconds each,
            // after which the sprite removes itself.
            for (int i = 1; i <= 12; ++i) {
                char name[32];
                std::snprintf(name, sizeof name, "dec_up_anim_%03d.png", i);
                anim->frames.push_back(engine::SpriteFrameCache::instance().getOrPlaceholder(name, {160, 160}));
            }
            anim->delayPerFrame = 0.5 / 12;
            auto sprite = engine::Sprite::createWithFrame(anim->frames.front());
            sprite->setName("dec_up_anim");
            place->addChild(sprite);
            sprite->runAction(engine::Sequence::create(engine::Animate::create(anim), engine::RemoveSelf::create()));
        }
        // m_gain and m_target still hold the values from before the upgrade here, so the label
        // shows the increase that was previewed.
        if (m_gain > 0) {
            auto label = engine::Label::create(DecorationViews::propName(m_target.buff) + "+" +
                                                   DecorationDataSystem::getPropValue(m_target, m_gain),
                                               std::string(Config::RES_FONT_UI_PATH), 30, {500, 40},
                                               engine::TextAlign::Center);
            label->setColor(DecorationViews::kGreen);
            label->setAnchorPoint({0.5f, 0.5f});
            label->setName("dec_up_gain");
            // Hung on the alert layer instead of the panel, so the label does not depend on the
            // panel's nodes. It rises by 100 while fading over 2 seconds and then removes itself;
            // without a layer it is simply released.
            if (engine::Node* layer = SceneSystem::alertLayer()) {
                layer->addChild(label);
                label->runAction(engine::Sequence::create(
                    engine::Spawn::create(engine::MoveBy::create(2, {0, 100}), engine::FadeOut::create(2)),
                    engine::RemoveSelf::create()));
            }
        }
        return;
    }
    case 2: return GlobalSystem::toastKey("DecUpgradePanel_txt_lvl_limit1");
    case 4: return GlobalSystem::toastKey("DecUpgradePanel_txt_lvl_limit");
    default: GlobalSystem::toast("ERROR");
    }
}

// Reloads the target by id to pick up its new experience; if the list has no usable record for it,
// the old one stays. Candidates are rebuilt before the list reset that reads them, and drawTarget
// ends by zeroing the total to match the cleared selection.
void DecorationUpgradePanel::refresh(const std::vector<SoulData>& list) {
    m_selected.clear();
    for (const SoulData& s : list)
        if (s.id() == m_target.sid)
            if (auto r = DecorationDataSystem::recordOf(s)) m_target = *r;
    buildCandidates(list);
    if (m_list) m_list->reset();
    drawTarget();
}

void DecorationUpgradePanel::closing() {
    // The list goes first, while the candidates its callbacks read still exist.
    dropList(m_list);
    m_bar = m_preview = nullptr;
    m_selected.clear();
    m_candidates.clear();
}

void DecorationUpgradePanel::closed() {
    DecorationUpgradeSystem::onClosePanel();
}
