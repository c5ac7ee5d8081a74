/*
 * Runs the login form's text checks on real widgets, with the texts and forbidden words loaded
 * from the resource folder. The account and e-mail checks read the box, return true, false or no
 * value for an empty box, and write a hint into the row's label. The name checks return a
 * NameCheck and may also rewrite the box. The trims and the scramble work on plain strings and
 * need no widget.
 */
#include "support/TestEnv.h"

#include "engine/Label.h"
#include "engine/Widgets.h"
#include "frame/Config_LocaleText.h"
#include "frame/LibraryManager.h"
#include "login/LoginScramble.h"
#include "login/LoginValidators.h"
#include "player/NameCheckDataLib.h"
#include "platform/FileSystem.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using LoginSystem::NameCheck;

class ValidatorsTest : public testsupport::TestEnv {
protected:
    void SetUp() override {
        TestEnv::SetUp();
        // The search path comes first, because the tables loaded below are read through it.
        platform::FileSystem::setSearchPaths({std::string(VELMORA_RES_DIR) + "/"});
        Config_LocaleText::init();
        NameCheckDataLib::load();
        LibraryManager::init();
        // A form row: the row holds the comment label and a group that holds the box.
        row = engine::Node::create();
        auto group = engine::Node::create();
        auto label = engine::Label::create("", "", 20);
        // The checks are handed only the box, so they have to reach this label through the tree.
        // Its name and the nesting of row, group and box must therefore stay as they are.
        label->setName("txt_comment");
        comment = label.get();
        auto edit = engine::EditBox::create(engine::Size{200, 40});
        box = edit.get();
        group->addChild(edit);
        row->addChild(group);
        row->addChild(label);
    }
    // The tables and search paths are static and outlive the fixture, so they are loaded afresh
    // before the base class tears down.
    void TearDown() override {
        NameCheckDataLib::load();
        Config_LocaleText::load();
        platform::FileSystem::load();
        TestEnv::TearDown();
    }
    std::optional<bool> account(const std::string& t) {
        box->setText(t);
        return LoginSystem::EditBoxStrNumCheck(*box);
    }
    std::optional<bool> email(const std::string& t) {
        box->setText(t);
        return LoginSystem::EditBoxPhoneNumCheck(*box);
    }
    bool red() const { return comment->color() == engine::Color3B{255, 0, 0}; }

    // The row owns the whole tree; the two raw pointers below are valid only as long as it lives.
    std::shared_ptr<engine::Node> row;
    engine::Label* comment = nullptr;
    engine::EditBox* box = nullptr;
};

TEST_F(ValidatorsTest, TrimsCleanTheDeviceName) {
    EXPECT_EQ(SpaceTrim("   "), "");
    // Characters are removed wherever they stand, not only at the ends: "a_b_" loses both
    // underscores.
    EXPECT_EQ(UnderlineTrim("a_b_"), "ab");
    EXPECT_EQ(CommaTrim("a,b"), "ab");
    EXPECT_EQ(Comma_2Trim("a&b"), "ab");
    EXPECT_EQ(QuestionLimit("a?b"), "ab");
    // 25 letters go in and the first 20, a to t, are kept.
    EXPECT_EQ(CountLimit("abcdefghijklmnopqrstuvwxy"), "abcdefghijklmnopqrst");
}

TEST_F(ValidatorsTest, AccountAndEMailChecksWriteTheirHint) {
    EXPECT_EQ(account("abcde"), false);
    EXPECT_TRUE(red());
    EXPECT_EQ(comment->string(), Config_LocaleText::lang("panel_passwordlogin_txt_error_comment"));
    // Emptying the box after a refusal must take the red away and bring the neutral hint back, so
    // this check has to follow a failed one.
    EXPECT_EQ(account(""), std::nullopt);
    EXPECT_FALSE(red());
    EXPECT_EQ(comment->string(), Config_LocaleText::lang("panel_passwordlogin_txt_account_comment"));
    EXPECT_EQ(account("abc-def"), false);
    EXPECT_EQ(account("captain7"), true);
    EXPECT_FALSE(red());

    // The last two addresses mark the length limit: 40 + 2 + 9 = 51 characters are refused, 40 + 2
    // + 8 = 50 pass. The 50 also pass without a dot in the host, while a dot before the "@" or a
    // hyphen in the host is refused.
    const std::vector<std::pair<std::string, std::optional<bool>>> cases = {
        {"", std::nullopt},           {"nomail.example", false},   {"a.b@host.example", false},
        {"ab@ho-st.example", false},  {"ab12@mail.host.cn", true}, {std::string(40, 'a') + "@b" + std::string(9, 'c'), false},
        {std::string(40, 'a') + "@b" + std::string(8, 'c'), true},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(email(text), expected) << text;
        // An empty optional does not equal false, so the empty box is expected to show no red.
        EXPECT_EQ(red(), expected == false) << text;
    }
}

TEST_F(ValidatorsTest, RoleNamesAreMeasuredAndTestedAgainstTheForbiddenWords) {
    const std::string han = "\xe6\xb5\xb7";  // one three-byte character, width 2
    std::string eight, nine;
    for (int i = 0; i < 8; ++i) eight += han;
    nine = eight + han;
    // Eight characters of width 2 make 16, the widest name accepted below; the ninth makes 18.
    EXPECT_DOUBLE_EQ(LoginSystem::nameDisplayWidth(eight), 16);

    struct Case {
        std::string typed;
        NameCheck result;
        // What the box holds after the check. Only the name that is too wide is cleared; other
        // refused names stay for the player to correct.
        std::string left;
    };
    // A single character is refused whether its width is 1 or 2. "Seaadmin" shows that a forbidden
    // word also counts inside a longer name.
    const std::vector<Case> cases = {
        {eight, NameCheck::Ok, eight},        {nine, NameCheck::Malformed, ""},
        {"A", NameCheck::Malformed, "A"},     {han, NameCheck::Malformed, han},
        {"Sea%Wolf", NameCheck::Malformed, "Sea%Wolf"}, {"Sea Wolf", NameCheck::Malformed, "Sea Wolf"},
        {"", NameCheck::Malformed, ""},       {"Seaadmin", NameCheck::Forbidden, "Seaadmin"},
        {"SeaWolf", NameCheck::Ok, "SeaWolf"},
    };
    for (const Case& c : cases) {
        box->setText(c.typed);
        EXPECT_EQ(LoginSystem::EditBoxPersonNameCheck(*box), c.result) << c.typed;
        EXPECT_EQ(box->text(), c.left) << c.typed;
        EXPECT_EQ(LoginSystem::checkNameText(c.typed), c.result) << c.typed;
    }

    // A ship name that cannot stand gets the placeholder back.
    box->setPlaceholder("Aurora");
    // Too short, too long and empty. The result still tells of what was typed, although the box
    // holds "Aurora" again by then.
    for (const std::string& bad : {std::string("X"), std::string(17, 'x'), std::string()}) {
        box->setText(bad);
        EXPECT_EQ(LoginSystem::EditBoxShipNameCheck(*box), NameCheck::Malformed) << bad;
        EXPECT_EQ(box->text(), "Aurora") << bad;
    }
    box->setText("Dauntless");
    EXPECT_EQ(LoginSystem::EditBoxShipNameCheck(*box), NameCheck::Ok);
}

TEST_F(ValidatorsTest, TheScrambleIsAOneToOneMapOfLettersAndDigits) {
    const std::string plain(LoginScramble::kPlain);
    const std::string scrambled = LoginSystem::Encryption(plain);
    // Sets ignore order. If two characters had the same image, another would be missing from the
    // scrambled set.
    EXPECT_EQ(std::set<char>(scrambled.begin(), scrambled.end()), std::set<char>(plain.begin(), plain.end()));
    // A map that changed nothing would pass the other checks, so it is ruled out here.
    EXPECT_NE(scrambled, plain);
    EXPECT_EQ(LoginSystem::Decryption(scrambled), plain);
    // Characters other than letters and digits pass through unchanged, and a character's image
    // does not depend on its place in the text.
    EXPECT_EQ(LoginSystem::Encryption("pass-word 1"),
              LoginSystem::Encryption("pass") + "-" + LoginSystem::Encryption("word") + " " + LoginSystem::Encryption("1"));
    EXPECT_EQ(LoginSystem::Encryption(""), "");
}

}  // namespace
