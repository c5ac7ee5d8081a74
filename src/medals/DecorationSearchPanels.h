#pragma once
// The two popups over the search screen that start the searches beyond the single one: the quick
// screen (ten or fifty gold searches of the current scene) and the senior screen (one, ten or
// fifty searches paid with search tokens or diamonds, only in scenes 0 to 2). Their results open
// the ten- and fifty-result screens, whose again button repeats the search here with every check.
// A failed search is told with a toast and keeps the screen; the fifty searches that ran out of
// gold part way still show what they found.

#include "toolkit/SinglePanel.h"

#include <vector>

class DseSoul;

namespace DecorationSearch {
inline constexpr int TOKEN_ITEM = 1173;
// Search tokens in the bag (0 without any).
int tokens();
// The scene of the last list reply (0 before one).
int scene();
}  // namespace DecorationSearch

class DecorationQuickPanel : public SinglePanel<DecorationQuickPanel> {
public:
    static constexpr const char* LAYOUT = "panel_decoration_quick";
    static void open() { openOne(); }

    void onTenClicked();
    void onFiftyClicked();
    void onGenerateQuickResult(const DseSoul& msg);
    long long goldMark() const { return m_goldMark; }
    bool locked() const { return m_locked; }

private:
    friend SinglePanel;
    void closing() override;
    void closed() override;
    DecorationQuickPanel();
    // The search buttons stop taking touches for 0.5 s after any press.
    bool press();

    long long m_goldMark = 0;
    bool m_locked = false;
};

class DecorationSeniorPanel : public SinglePanel<DecorationSeniorPanel> {
public:
    static constexpr const char* LAYOUT = "panel_decoration_senior";
    static void open() { openOne(); }

    void onOneClicked();
    void onTenClicked();
    void onFiftyClicked();
    void onGenerateSeniorResult(const DseSoul& msg);
    long long goldMark() const { return m_goldMark; }
    bool locked() const { return m_locked; }

private:
    friend SinglePanel;
    void closing() override;
    void closed() override;
    DecorationSeniorPanel();
    bool press();
    void showTokens();

    long long m_goldMark = 0;
    bool m_locked = false;
};
