// Start-up: the six windows, created once in their fixed order, and their end.
// SPDX-License-Identifier: MIT
#include "game/startup.h"

#include "game/tavorin.h"
#include "info/about.h"
#include "info/uhelp.h"
#include "info/update.h"
#include "options/testkey.h"
#include "options/uops.h"

#include <QCoreApplication>
#include <QEvent>
#include <QtGlobal>

void createAllWindows(const std::function<void(QWidget*)>& created) {
    // Pictures live in the game's library, so the resource must be registered by hand.
    Q_INIT_RESOURCE(tavorin);
    const auto made = [&](QWidget* window) {
        if (created)
            created(window);
    };
    made(Form1 = new TForm1);
    made(Form2 = new TForm2);
    made(frmhowto = new Tfrmhowto);
    // The Options dialog copies the main window's colours when it is made.
    made(frmops = new Tfrmops);
    made(SelectKey = new TSelectKey);
    made(frmupdate = new Tfrmupdate);
    // Qt would polish every new window at the first turn of the event loop, styling all its
    // controls and measuring their captions before the main window is first drawn. The five
    // hidden windows are polished when they are first shown instead; the main window is polished
    // as it is shown, so every request made so far is withdrawn at once.
    QCoreApplication::removePostedEvents(nullptr, QEvent::PolishRequest);
}

template <typename Window> void destroy(Window*& window) {
    delete window;
    window = nullptr;
}

void destroyAllWindows() {
    destroy(frmupdate);
    destroy(SelectKey);
    destroy(frmops);
    destroy(frmhowto);
    destroy(Form2);
    destroy(Form1);
}
