#pragma once
// A screen class with at most one open instance:
//
//   class RenamePanel : public SinglePanel<RenamePanel> {
//   public:
//       static void open(ShipOptData::Ptr ship, int mode) { openOne(std::move(ship), mode); }
//   private:
//       friend SinglePanel;
//       RenamePanel(ShipOptData::Ptr ship, int mode);
//   };
//
// openOne builds the screen unless one is open; from its construction the toolkit owns it and
// deletes it once it has closed (BasePanel's deferred deletion). instance() is the open one or
// null, so the screen's static refresh functions do nothing while it is closed; close() closes
// it; load() forgets it for a new run (the module list calls it, a screen with more state calls
// it from its own load()). `Base` is the panel class the screen derives from: BasePanel,
// BasePanelLite or a screen class of its own.
//
// Every screen closes in one order (closePanel): the instance is forgotten, so that what the
// close sets off already sees the screen closed; then the screen's closing() step, the base's
// close, and its closed() step. A screen puts its clean-up in closing() and what must follow the
// panel's removal (the next tutorial step on the screen below, a controller's note) in closed().
// The steps run once per panel: a second close, or one set off from inside the steps, does
// nothing, so a step never asks whether it runs for the first time.
//
// A close of a screen that is no longer the noted instance runs its steps as any other: no such
// close happens, as only load() forgets an open instance and a new run loads after every panel
// object is gone, and openOne builds no second screen while one is noted.
//
// A restart (BasePanel::load, run by the module list before a new run) takes every panel down and
// deletes it without its close steps: closing() and closed() belong to a close, not to a restart,
// so what they would set right outside the panel (a controller's note, the tutorial's next step)
// is reset by that module's own load().

#include "toolkit/BasePanel.h"

#include <utility>

template <class Derived, class Base = BasePanel>
class SinglePanel : public Base {
public:
    static Derived* instance() { return static_cast<Derived*>(s_open); }
    static void close() {
        if (s_open) s_open->closePanel();
    }
    static void load() { forgetOpen(); }

    void closePanel() final {
        if (std::exchange(m_closing, true)) return;
        if (s_open == this) forgetOpen();
        closing();
        Base::closePanel();
        closed();
    }

protected:
    using Base::Base;

    // The screen's steps of its close, before and after the base takes the panel down.
    virtual void closing() {}
    virtual void closed() {}
    ~SinglePanel() override {
        if (s_open == this) s_open = nullptr;
    }

    // The new screen, or null while one is open.
    template <class... Args>
    static Derived* openOne(Args&&... args) {
        if (s_open) return nullptr;
        return new Derived(std::forward<Args>(args)...);
    }

private:
    // The instance is noted as the base is built, whichever of its constructors builds it. It is
    // kept as this class (the screen's own part is not built yet) and handed out as the screen.
    struct Noted {
        explicit Noted(SinglePanel* p) { s_open = p; }
    };
    Noted m_noted{this};
    bool m_closing = false;  // the close has begun: its steps run once

    static void forgetOpen() { s_open = nullptr; }

    static inline SinglePanel* s_open = nullptr;
};
