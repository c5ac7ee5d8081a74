#include "toolkit/RulesPopup.h"

#include "engine/Label.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/ContentSlider.h"
#include "toolkit/TextLink.h"

#include <algorithm>
#include <any>
#include <cmath>

using Config_LocaleText::lang;

// --- paragraphs ---------------------------------------------------------------------------------

const ActivityYaoQingDescPanel::Kind* ActivityYaoQingDescPanel::kind(int k) {
    static const std::vector<Kind> kinds = {
        {"ActivityInvitationFriendsPanel_title",
         {{"ActivityInvitationRebatePanel_show_panel_desc_1_1", 0},
          {"ActivityInvitationRebatePanel_show_panel_desc_1_2", -70},
          {"ActivityInvitationRebatePanel_show_panel_desc_1_3", -115},
          {"ActivityInvitationRebatePanel_show_panel_desc_1_4", -160},
          {"ActivityInvitationRebatePanel_show_panel_desc_1_5", -230},
          {"ActivityInvitationRebatePanel_show_panel_desc_1_6", -300}}},
        {"ActivityInvitationRebatePanel_title",
         {{"ActivityInvitationRebatePanel_show_panel_desc_2_1", 0},
          {"ActivityInvitationRebatePanel_show_panel_desc_2_2", -70},
          {"ActivityInvitationRebatePanel_show_panel_desc_2_3", -115},
          {"ActivityInvitationRebatePanel_show_panel_desc_2_4", -160},
          {"ActivityInvitationRebatePanel_show_panel_desc_2_5", -255},
          {"ActivityInvitationRebatePanel_show_panel_desc_2_6", -300}}},
        {"btn_recharge_every",
         {{"panel_activity_like_recharge_txt_9", 0},
          {"panel_activity_like_recharge_txt_10", -48},
          {"panel_activity_like_recharge_txt_11", -98}}},
        {"btn_hong_bao",
         {{"panel_activity_red_bag_show_txt_1", 0},
          {"panel_activity_red_bag_show_txt_2", -50},
          {"panel_activity_red_bag_show_txt_3", -74}}},
        {"btn_qing_ren_jie",
         {{"panel_activty_valentines_day_text_8", 0},
          {"panel_activty_valentines_day_text_9", -50},
          {"panel_activty_valentines_day_text_10", -99},
          {"panel_activty_valentines_day_text_11", -142},
          {"panel_activty_valentines_day_text_12", -165}}},
        {"panel_shop_txt_price_now_new_2_5",
         {{"panel_shop_txt_price_now_new_2_5_1", 0},
          {"panel_shop_txt_price_now_new_2_5_2", -50},
          {"panel_shop_txt_price_now_new_2_5_3", -100},
          {"panel_shop_txt_price_now_new_2_5_4", -150},
          {"panel_shop_txt_price_now_new_2_5_5", -200},
          {"panel_shop_txt_price_now_new_2_5_6", -250}}},
        {"panel_guard_biwu_title",
         {{"panel_guard_biwu_comment_69", 0},
          {"panel_guard_biwu_comment_70", -50},
          {"panel_guard_biwu_comment_71", -125},
          {"panel_guard_biwu_comment_72", -175},
          {"panel_guard_biwu_comment_73", -225},
          {"panel_guard_biwu_comment_74", -275},
          {"panel_guard_biwu_comment_75", -325},
          {"panel_guard_biwu_comment_76", -375},
          {"panel_guard_biwu_comment_77", -425},
          {"panel_guard_biwu_comment_78", -450},
          {"panel_guard_biwu_comment_79", -500}}},
    };
    if (k < 1 || k > static_cast<int>(kinds.size())) return nullptr;
    return &kinds[static_cast<size_t>(k - 1)];
}

ActivityYaoQingDescPanel::ActivityYaoQingDescPanel(int k)
    : SinglePanel("panel_activity_yaoqing_desc", Config::PANELTYPE_LVL_3, {"panel_guard_oilfield/panel_guard_oilfield"}) {
    onClicked(need<engine::Button>("close"), [this] { closePanel(); });
    const Kind* texts = kind(k);
    engine::Node* list = need("list");
    if (!texts) return;
    if (auto* title = need<engine::Label>("comment_title")) title->setString(lang(texts->title));
    m_holder = engine::Node::create();
    m_holder->setName("paragraphs");
    for (const Paragraph& p : texts->paragraphs) {
        // A wrapped block 480 wide from its top left corner.
        auto block = engine::Label::create(lang(p.key), std::string(Config::RES_FONT_UI_PATH), 18, {480, 0});
        block->setName(p.key);
        block->setAnchorPoint({0, 1});
        block->setColor({255, 255, 255});
        block->setPosition(15, p.offset);
        m_holder->addChild(block);
    }
    m_holder->setPosition(-256, 116);
    utils::registerHeldContentSlider(list, m_holder, 30, 2);
}

// --- single text --------------------------------------------------------------------------------

const ChristmasTreeDesPanel::Kind* ChristmasTreeDesPanel::kind(int k) {
    static const Kind kinds[] = {
        {"panel_christmasTree_txt1", "panel_christmasTree_txt2", 300},
        {"panel_christmasTreature_txt1", "panel_christmasTreature_txt2", 300},
        {"panel_monthSignIn_txt1", "panel_monthSignIn_txt2", 260},
        {"panel_payShipModel_guid_1", "panel_payShipModel_guid_2", 450},
        {"panel_guildDesc_title", "panel_guildDesc_txt", 330},
        {"panel_atlas_main_panel_desc_show_text_3", "panel_atlas_main_panel_desc_show_text_4", 300},
        {"panel_atlas_main_panel_desc_show_text_5", "panel_atlas_main_panel_desc_show_text_6", 300},
        {"panel_formation_windWord6", "panel_formation_windWord7", 400},
    };
    if (k < 1 || k > 8) return nullptr;
    return &kinds[k - 1];
}

namespace {

// One text cell on the layout "campBattleDescLite".
class DescCell : public ListItem {
public:
    explicit DescCell(float cellHeight) : m_root(toolkit::loadLayout("campBattleDescLite")), m_height(cellHeight) {}
    engine::Node::Ptr view() override { return m_root; }
    void setData(const std::any& record, int) override {
        auto* label = toolkit::findWidget<engine::Label>(m_root.get(), "txt_1");
        if (!label) return;
        if (const auto* text = std::any_cast<std::string>(&record)) label->setString(*text);
        RulesPopups::readFromTop(label, m_height);
    }

private:
    engine::Node::Ptr m_root;
    float m_height;
};

}  // namespace

ChristmasTreeDesPanel::ChristmasTreeDesPanel(int k)
    : SinglePanel("panel_christmasTreeDes", Config::PANELTYPE_LVL_3, {"panel_campBattleDeadMsg/panel_campBattleDeadMsg"}),
      m_kind(k) {
    // The list asks for its data while it is built: the instance is noted by then.
    onClicked(need<engine::Button>("close"), [this] { closePanel(); });
    const Kind* texts = kind(k);
    float cellHeight = 0;
    if (texts) {
        if (auto* title = need<engine::Label>("comment_title")) title->setString(lang(texts->title));
        m_texts.push_back(lang(texts->text));
        cellHeight = texts->cellHeight;
    }
    engine::Node* area = need("list");
    if (!area) return;
    if (!m_texts.empty()) cellHeight = RulesPopups::textCellHeight("campBattleDescLite", m_texts.front(), cellHeight);
    List::Options o;
    o.container = area;
    o.direction = List::DIRECTION_V;
    o.item_width = 562;
    o.item_height = cellHeight > 0 ? cellHeight : 300;
    o.gap = 5;
    o.max_display = 1;
    o.inertial = true;
    o.donot_play = true;
    o.noSwallow = true;
    o.create_item_func = [h = *o.item_height] { return std::make_shared<DescCell>(h); };
    // The list may outlive this panel by a frame: it reads the texts through the open instance.
    o.get_data_count = [] { return instance() ? static_cast<int>(instance()->m_texts.size()) : 0; };
    o.get_data = [](int from, int to) {
        std::vector<std::any> out;
        const ChristmasTreeDesPanel* p = instance();
        if (!p) return out;
        for (int i = std::max(from, 1); i <= to && i <= static_cast<int>(p->m_texts.size()); ++i)
            out.emplace_back(p->m_texts[static_cast<size_t>(i - 1)]);
        return out;
    };
    m_list = List::create(o);
}

void ChristmasTreeDesPanel::closing() {
    dropList(m_list);
    m_texts.clear();
}

engine::Node* ActivityYaoQingDescPanel::addLink(const BasePanel& owner, engine::Node* parent, int kind, engine::Vec2 at,
                                                engine::Vec2 anchor, const char* firstName, const char* secondName, int z) {
    toolkit::TextLink link;
    link.text = lang("panel_atlas_main_panel_desc_show_text_1");
    link.underline = {lang("panel_atlas_main_panel_desc_show_text_2"), 2, 0, secondName};
    link.at = at;
    link.anchor = anchor;
    link.name = firstName;
    link.z = z;
    return toolkit::addTextLink(parent, link, owner.guard([kind] { ActivityYaoQingDescPanel::open(kind); })).text;
}

namespace RulesPopups {

void readFromTop(engine::Label* label, float cellHeight) {
    if (!label) return;
    // The box may be taller than the cell (one layout serves cells of several heights): its top is
    // the cell's top, and the text starts there rather than in the middle of the box.
    label->setVerticalAlignment(engine::VerticalAlign::Top);
    label->setPositionY(cellHeight / 2 - label->dimensions().height / 2);
}

float textCellHeight(const std::string& layout, const std::string& text, float fallback) {
    auto cell = toolkit::loadLayout(layout);
    auto* label = cell ? toolkit::findWidget<engine::Label>(cell.get(), "txt_1") : nullptr;
    if (!label) return fallback;
    label->setString(text);
    return std::max(label->lineHeight(), std::ceil(label->textHeight()));
}

void load() {
    ChristmasTreeDesPanel::load();
    ActivityYaoQingDescPanel::load();
}

}  // namespace RulesPopups
