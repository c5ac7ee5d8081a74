// The looks of pictures without art: chosen by what the picture is, the same for every frame of
// an animation, and greyed with a disabled button.

#include "support/TestEnv.h"

#include "engine/Placeholder.h"
#include "engine/Widgets.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using engine::PlaceholderLook;
using engine::placeholderStyle;

TEST(PlaceholderLook, ChosenByWhatThePictureIs) {
    struct Case {
        const char* name;
        engine::Size size;
        bool pressable;
        PlaceholderLook look;
    };
    const Case cases[] = {
        {"ui_frames/Interface-frame.png", {974, 614}, false, PlaceholderLook::Plate},
        {"panel_dock/The-big-panel.png", {960, 600}, false, PlaceholderLook::Plate},
        {"panel_login/picter.png", {1140, 640}, false, PlaceholderLook::Background},
        {"battle_bg_1.png", {400, 400}, false, PlaceholderLook::Background},
        {"ui_common/Normal-discharge-red-button_03.png", {160, 56}, false, PlaceholderLook::Button},
        {"ui_common/Note-the-normal_03.png", {160, 52}, true, PlaceholderLook::Button},  // a tab
        {"QuanPing_BG.png", {1136, 640}, true, PlaceholderLook::Background},  // the full-screen touch area
        {"ui_common/gem.png", {30, 30}, false, PlaceholderLook::Icon},
        {"ship_mask.png", {64, 64}, false, PlaceholderLook::Icon},
        {"ui_common/research_item.png", {30, 30}, false, PlaceholderLook::Icon},  // "sea" inside a word
        {"panel_world/open_sea.png", {400, 400}, false, PlaceholderLook::Background},
        {"ui_common/Translucent-reproduction.png", {10, 10}, false, PlaceholderLook::Background},  // a panel's veil
    };
    for (const Case& c : cases) EXPECT_EQ(placeholderStyle(c.name, c.size, c.pressable).look, c.look) << c.name;
    // The veil dims what lies under it, the dark included: it is black.
    EXPECT_EQ(placeholderStyle("ui_common/Translucent-reproduction.png", {1136, 640}).fill, (engine::Color3B{0, 0, 0}));
}

TEST(PlaceholderLook, ButtonsTakeTheColourTheirNameSaysAndIconsTheirInitials) {
    const auto red = placeholderStyle("Normal-discharge-red-button_03.png", {160, 56}).fill;
    const auto blue = placeholderStyle("Discharge-blue-button_03.png", {160, 56}).fill;
    EXPECT_GT(red.r, red.b);
    EXPECT_GT(blue.b, blue.r);
    EXPECT_EQ(placeholderStyle("Close-button_03.png", {56, 56}).caption, "\xC3\x97");
    EXPECT_EQ(placeholderStyle("btn_jiangli.png", {30, 30}, true).caption, "jiangli");
    // Past the words that name the screen or atlas the button belongs to.
    EXPECT_EQ(placeholderStyle("panel_atlas_main/atlas_filter_on.png", {100, 56}, true).caption, "filter");
    EXPECT_EQ(placeholderStyle("ui_campBattle/btn_vip.png", {80, 30}, true).caption, "vip");
    EXPECT_FALSE(placeholderStyle("ui_campBattle/btn_vip.png", {80, 30}, true).reads) << "a name, not a word to read";
    EXPECT_EQ(placeholderStyle("parts_own/Item-icon-for-reproduction_03.png", {92, 92}).caption, "IF");
    // The battle's speed mark, beside its fleet's name and speed, is a tile whose place tells
    // all: no initials.
    const auto speed = placeholderStyle("battle_speed_show_words.png", {90, 40});
    EXPECT_EQ(speed.look, PlaceholderLook::Icon);
    EXPECT_EQ(speed.caption, "");
    // A check box's empty box reads nothing.
    EXPECT_EQ(placeholderStyle("alert_quality_resolve/Quality-decomposition-box_03.png", {36, 36}, true).caption, "");
}

TEST(PlaceholderLook, EveryFrameOfAnAnimationLooksTheSame) {
    const auto first = placeholderStyle("compaignNewTip2_001.png", {64, 64});
    for (const char* frame : {"compaignNewTip2_002.png", "compaignNewTip2_019.png", "compaignNewTip2_034.png"}) {
        const auto other = placeholderStyle(frame, {64, 64});
        EXPECT_EQ(other.look, first.look) << frame;
        EXPECT_EQ(other.fill, first.fill) << frame;
        EXPECT_EQ(other.caption, first.caption) << frame;
    }
    EXPECT_NE(placeholderStyle("flag_1.png", {64, 64}).fill, placeholderStyle("smook_1.png", {64, 64}).fill);
}

// A thing reads one word whatever its picture is called on the screen that draws it, in one
// colour, on a button too; a plate named after it (the bar behind a count of diamonds) is no
// picture of it, and each kind of chest reads its own word, not two letters a ship type reads.
TEST(PlaceholderLook, APictureOfAThingReadsItsOneWordUnderEveryName) {
    struct Case {
        const char* word;
        std::vector<const char*> names;
    };
    const Case cases[] = {
        {"Gold", {"icon/jinbi.png", "ui_common/gold.png", "ui_common/gold_icon.png", "#Gold-COINS.png", "ui_common/coin.png"}},
        {"Gems",
         {"icon/zuanshi5.png", "icon/zuanshi1.png", "ui_common/zuanshi.png", "ui_common/Diamonds_03.png",
          "ui_common/diamond.png", "#gem.png", "ui_common/gem_icon.png", "panel_activity/germ_activity.png",
          "panel_activty_gem/germs.png", "icon/cash_3.png", "zuanshi_007.png"}},
        {"Oil",
         {"icon/yuanyou.png", "ui_common/oil_icon.png", "icon_oil.png", "#Crude-oil.png",
          "panel_activity/exciting_-activities_oil.png"}},
        {"Research", {"icon/science.png", "#kejidianshu_2.png"}},
        {"Honour", {"icon/honor.png", "ui_common/honour_icon.png"}},
        {"Duel prestige", {"icon/guard_biwu_prestige.png", "guard_biwu_duihuan/guard_biwu_prestige2_03.png"}},
        {"Bronze chest", {"icon/chest_bronze", "icon/chest_bronze.png"}},
        {"Lucky chest", {"icon/chest_lucky.png"}},
        {"Golden chest", {"icon/chest_lucky_gold.png"}},
        {"Bronze key", {"icon/key_bronze.png"}},
        {"VIP gift", {"icon/gift_vip1.png"}},
    };
    for (const Case& c : cases) {
        const auto first = placeholderStyle(c.names.front(), {82, 82});
        for (const char* name : c.names)
            for (engine::Size size : {engine::Size{82, 82}, engine::Size{30, 30}}) {
                const auto st = placeholderStyle(name, size);
                EXPECT_EQ(st.look, PlaceholderLook::Icon) << name;
                EXPECT_EQ(st.caption, c.word) << name;
                EXPECT_TRUE(st.reads) << name;
                EXPECT_EQ(st.fill, first.fill) << name;
            }
    }
    // The harbour's buttons of gold, oil and diamonds, and the oil field's chest.
    for (auto [name, word] : {std::pair{"ui_main/btn_gold.png", "Gold"}, std::pair{"ui_main/btn_gem_down.png", "Gems"},
                              std::pair{"ui_main/btn_oil.png", "Oil"}, std::pair{"panel_guard_oilfield/chest.png", "Chest"}}) {
        const auto st = placeholderStyle(name, {70, 60}, true);
        EXPECT_EQ(st.look, PlaceholderLook::Button) << name;
        EXPECT_EQ(st.caption, word) << name;
    }
    for (const char* other : {"panel_shop/gem_bg.png", "ui_common/oil_back.png", "panel_activty_gem/gem_girl.png",
                              "icon/oil_can.png", "icon/cash_gift.png", "ui_main/btn_gem_activity.png"})
        EXPECT_NE(placeholderStyle(other, {82, 82}).caption, "Gems") << other;
    EXPECT_NE(placeholderStyle("icon/chest_bronze.png", {82, 82}).caption, "CB");
}

// A check box's picture is a box: ticked, it holds a tick; empty, nothing; never its file's name.
TEST(PlaceholderLook, ACheckBoxIsABoxTickedOrNot) {
    const auto on = placeholderStyle("panel_train/checkbox_on.png", {40, 40}, true);
    const auto off = placeholderStyle("panel_train/checkbox_off.png", {40, 40}, true);
    EXPECT_EQ(on.look, PlaceholderLook::Button);
    EXPECT_EQ(off.look, PlaceholderLook::Button);
    EXPECT_EQ(on.caption, "\xE2\x9C\x93");
    EXPECT_EQ(off.caption, "");
}

// Digit frames read their digit and a VIP level's badge its level; stars read as a star, the place
// of one as an empty star. An exporter's "_03" or an animation's "_001" is no number.
TEST(PlaceholderLook, APictureThatStandsForANumberOrAStarIsThatNumberOrStar) {
    struct Case {
        const char* name;
        engine::Size size;
        const char* reads;
    };
    const Case cases[] = {
        {"#activity_num_5.png", {45, 45}, "5"},
        {"panel_activity/activity_num_0.png", {30, 42}, "0"},
        {"panel_vip_introduce/vip_12.png", {120, 48}, "VIP 12"},
        {"MonthSignIn_Vip2.png", {60, 30}, "VIP 2"},
        {"ui_common/Silver-star_03.png", {71, 71}, "\xE2\x98\x85"},
        {"ui_common/game_success_star.png", {40, 40}, "\xE2\x98\x85"},
        {"ui_common/game_success_star_bg.png", {71, 71}, "\xE2\x98\x86"},
        {"ui_common/game_success_star.png", {213, 213}, "\xE2\x98\x85"},  // growing in at three times its size
        {"battle_damage_number_negative.png", {20, 30}, "\xE2\x88\x92"},  // the minus of the digits
        {"battle_damage_cri_number_negative.png", {20, 30}, "\xE2\x88\x92"},
        {"panel_game_over/word_vs.png", {87, 57}, "VS"},  // between two fleets
        {"VS_001.png", {64, 64}, "VS"},                   // the opening's, a frame of its animation
        {"shop_goods/icon_vip.png", {64, 64}, "VIP"},     // before a VIP level's digits
        {"panel_chat/VIP_03.png", {36, 18}, "VIP"},       // the chat's mark: "_03" is no level
        {"ui_mainbattle/battle_speed_2.png", {90, 56}, "\xC3\x97" "2"},  // the battle's speed toggle
    };
    for (const Case& c : cases) {
        const auto st = placeholderStyle(c.name, c.size);
        EXPECT_EQ(st.look, PlaceholderLook::Symbol) << c.name;
        EXPECT_EQ(st.caption, c.reads) << c.name;
    }
    for (const char* other : {"activity_num_001.png", "advancedEffectStart_1.png", "ui_common/gem.png"})
        EXPECT_NE(placeholderStyle(other, {64, 64}).look, PlaceholderLook::Symbol) << other;
    // A row that merely shows stars is a plate, and so is a large frame of them.
    EXPECT_EQ(placeholderStyle("panel_marine/formation_star_on.png", {560, 88}).look, PlaceholderLook::Plate);
    EXPECT_EQ(placeholderStyle("panel_marine/formation_star_frame.png", {300, 300}).look, PlaceholderLook::Plate);
}

// A button whose picture is named by what it does reads that word as its caption; a picture that
// stands for a word or an arrow reads it alone. Words that only name a button's state or kind
// ("atlas_filter_on", a tab) stay its name, and the corner plate of a word is a plate.
TEST(PlaceholderLook, APictureOfAWordReadsThatWord) {
    struct Case {
        const char* name;
        engine::Size size;
        bool pressable;
        PlaceholderLook look;
        const char* reads;
    };
    const Case cases[] = {
        {"ui_mainbattle/battle_end_btn.png", {110, 56}, true, PlaceholderLook::Button, "End"},
        {"skip_demo_btn.png", {64, 64}, true, PlaceholderLook::Button, "Skip"},
        {"panel_choose_person/The-dice.png", {56, 56}, true, PlaceholderLook::Button, "Random"},
        {"shipyard_ship_get/dice_down.png", {56, 56}, true, PlaceholderLook::Button, "Random"},
        {"panel_stageselect_normal/info.png", {40, 40}, true, PlaceholderLook::Button, "Info"},
        {"panel_system/on_btn_green.png", {120, 48}, false, PlaceholderLook::Button, "On"},
        {"panel_system/off_btn.png", {120, 48}, false, PlaceholderLook::Button, "Off"},
        {"ui_main/btn_junxian.png", {80, 30}, true, PlaceholderLook::Button, "Rank"},
        {"panel_game_over/word_zhan.png", {37, 40}, false, PlaceholderLook::Symbol, "Power"},
        {"panel_choose_camp/tuijian_text.png", {110, 28}, false, PlaceholderLook::Symbol, "Recommended"},
        {"ui_common/myBoat_train_icon_right.png", {30, 20}, false, PlaceholderLook::Symbol, "\xE2\x86\x92"},
        {"ui_mainworldcampaign/arrow_right_l.png", {40, 60}, false, PlaceholderLook::Symbol, "\xE2\x86\x92"},  // locked
        {"main_world_rank/icon_fight.png", {30, 30}, false, PlaceholderLook::Symbol, "Power"},
        // Arrows whose name gives no way point the way their art does unturned.
        {"#arrow.png", {40, 40}, false, PlaceholderLook::Symbol, "\xE2\x86\x90"},
        {"res/ui/ui_common/arrow.png", {48, 64}, true, PlaceholderLook::Symbol, "\xE2\x86\x90"},  // on a button too
        {"#Blue-arrow_03.png", {40, 30}, false, PlaceholderLook::Symbol, "\xE2\x86\x91"},
        {"panel_activity/arrow_activity.png", {40, 22}, false, PlaceholderLook::Symbol, "\xE2\x86\x91"},
        {"tutorial/The-yellow-arrow_03.png", {72, 44}, false, PlaceholderLook::Symbol, "\xE2\x86\x90"},
        {"ui_campBattle/opt_up.png", {24, 16}, false, PlaceholderLook::Symbol, "\xE2\x86\x91"},
        {"ui_mainbattle/battle_replay.png", {90, 40}, false, PlaceholderLook::Symbol, "Replay"},
        {"alert_quality_resolve/Check-the-number.png", {36, 36}, true, PlaceholderLook::Symbol, "\xE2\x9C\x93"},
        {"panel_tutorial/talk_next.png", {26, 22}, false, PlaceholderLook::Symbol, "\xE2\x86\x92"},
    };
    for (const Case& c : cases) {
        const auto st = placeholderStyle(c.name, c.size, c.pressable);
        EXPECT_EQ(st.look, c.look) << c.name;
        EXPECT_EQ(st.caption, c.reads) << c.name;
        EXPECT_TRUE(st.reads) << c.name;
    }
    // The locked look of an arrow is grey, the arrow that can be pressed is not.
    EXPECT_NE(placeholderStyle("arrow_right_l.png", {40, 60}).ink, placeholderStyle("icon_right.png", {40, 60}).ink);
    EXPECT_EQ(placeholderStyle("panel_plunder/tab_on.png", {150, 50}, true).caption, "tab");
    EXPECT_EQ(placeholderStyle("panel_choose_camp/tuijian_bg.png", {120, 36}).look, PlaceholderLook::Plate);
    EXPECT_NE(placeholderStyle("panel_game_over/word_zhandouli.png", {37, 40}).caption, "Power");
}

// A picture of a text the game's data gives reads that text while it has no art, wherever it is
// loaded from; forgetting it gives the picture its own look back.
TEST(PlaceholderLook, APictureTheDataNamesReadsTheDataText) {
    engine::setPictureReading("junxian_s_3.png", "Lieutenant");
    for (const char* name : {"junxian_s_3.png", "normal/ui/ui_main/junxian_s_3.png", "#junxian_s_3.png"}) {
        const auto st = placeholderStyle(name, {64, 64});
        EXPECT_EQ(st.look, PlaceholderLook::Symbol) << name;
        EXPECT_EQ(st.caption, "Lieutenant") << name;
    }
    engine::setPictureReading("junxian_s_3.png", "");
    EXPECT_NE(placeholderStyle("junxian_s_3.png", {64, 64}).look, PlaceholderLook::Symbol);
}

// The marks that something waits for the player are red dots, whatever their picture is called;
// other flags and red pictures are not.
TEST(PlaceholderLook, ARedDotBadgeIsARedDot) {
    for (const char* badge : {"ui_common/Indication-marks_03.png", "#Indication-marks2_03.png", "ui_common/red_dot.png",
                              "ui_common/red_tips.png", "chat_flag_7.png"}) {
        const auto st = placeholderStyle(badge, {24, 24});
        EXPECT_EQ(st.look, PlaceholderLook::Dot) << badge;
        EXPECT_GT(st.fill.r, 2 * st.fill.g) << badge;
        EXPECT_EQ(st.caption, "") << badge;
    }
    for (const char* other : {"marine_ship/flagship.png", "panel_staff/flag_bg.png", "shop_goods/vip_shop_red_bg.png"})
        EXPECT_NE(placeholderStyle(other, {24, 24}).look, PlaceholderLook::Dot) << other;
}

class DisabledButtonTest : public testsupport::TestEnv {};

TEST_F(DisabledButtonTest, ADisabledButtonWithoutItsOwnPictureIsGreyedWithItsCaption) {
    auto button = engine::Button::create("#btn_ok.png");
    auto caption = engine::Label::create("OK", "", 20);
    button->addChild(caption);
    button->setColor({200, 180, 160});
    button->setEnabled(false);
    EXPECT_LT(caption->displayedColor().r, 255);
    EXPECT_LT(button->color().r, 200);
    button->setEnabled(true);
    EXPECT_EQ(button->color(), (engine::Color3B{200, 180, 160}));
    EXPECT_EQ(caption->displayedColor(), (engine::Color3B{255, 255, 255}));

    // With a picture of its own for the disabled state, that picture says it.
    auto own = engine::Button::create("#btn_ok.png", "", "#btn_selected.png");
    own->setEnabled(false);
    EXPECT_EQ(own->color(), (engine::Color3B{255, 255, 255}));
    // A grey one without its art would read as a live button: the button is greyed, caption and all.
    for (const char* grey : {"#receive_btn_gray.png", "ui_common/The-gray-button_03.png", "#btn_grey.png"}) {
        auto greyed = engine::Button::create("#btn_ok.png", "", grey);
        auto label = engine::Label::create("Claim", "", 20);
        greyed->addChild(label);
        greyed->setEnabled(false);
        EXPECT_LT(greyed->color().r, 255) << grey;
        EXPECT_LT(label->displayedColor().r, 255) << grey;
        EXPECT_NE(greyed->spriteFrame()->name.find("gr"), std::string::npos) << grey << ": its own picture, greyed";
        greyed->setEnabled(true);
        EXPECT_EQ(label->displayedColor(), (engine::Color3B{255, 255, 255})) << grey;
    }

    // A disabled picture given later, to a button already greyed, takes the grey away; taking it
    // back greys it again.
    button->setEnabled(false);
    button->setDisabledImage("#btn_selected.png");
    EXPECT_EQ(button->spriteFrame()->name, "btn_selected.png");
    EXPECT_EQ(button->color(), (engine::Color3B{200, 180, 160}));
    button->setEnabled(true);
    EXPECT_EQ(button->spriteFrame()->name, "btn_ok.png");
    button->setEnabled(false);
    button->setDisabledImage("");
    EXPECT_EQ(button->spriteFrame()->name, "btn_ok.png");
    EXPECT_LT(button->color().r, 200);
}

}  // namespace
