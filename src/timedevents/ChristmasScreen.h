#pragma once
// What the two Christmas screens share as screens: one open at a time, the countdown to the
// event's end ticking once a second in "lastTime", the list of their rows, and the store's note
// that the screen is open, cleared as it closes. The screen names its tick row (TICK_ROW).

#include "frame/MainSystem.h"
#include "timedevents/ChristmasViews.h"
#include "toolkit/List.h"
#include "toolkit/SinglePanel.h"

#include <memory>
#include <string>
#include <vector>

template <class Derived>
class ChristmasScreen : public SinglePanel<Derived> {
public:
    using Single = SinglePanel<Derived>;

    // No open screen; fills the tick row of the countdown.
    static void load() {
        Single::load();
        MainSystem::setTickRow(Derived::TICK_ROW, [] { update(); });
    }
    // The per-second countdown; nothing while closed.
    static void update() {
        if (Derived* p = Single::instance()) p->tick();
    }
    static void onCloseBtnClicked() {
        if (Derived* p = Single::instance()) p->closePanel();
    }

    List* list() const { return m_list.get(); }
    long long remaining() const { return m_remaining; }

protected:
    // noteOpen is the store's note of this screen, which the screen sets once it is built.
    ChristmasScreen(const char* layout, const std::vector<std::string>& atlases, void (*noteOpen)(bool))
        : Single(layout, 0, atlases), m_noteOpen(noteOpen) {}

    long long m_remaining = 0;
    std::shared_ptr<List> m_list;

private:
    void closing() override {
        m_noteOpen(false);
        dropList(m_list);
    }
    void tick() { ChristmasViews::tickCountdown(m_remaining, this->need("lastTime")); }

    void (*m_noteOpen)(bool);
};
