// Start-up: the six windows, created once in their fixed order, and their end.
// SPDX-License-Identifier: MIT
#include "game/startup.h"

#include "game/tavorin.h"
#include "info/about.h"
#include "info/uhelp.h"
#include "info/update.h"
#include "options/testkey.h"
#include "options/uops.h"
#include "widgets/application.h"

#include <QtGlobal>

void createAllWindows(const std::function<void(QWidget*)>& created) {
    // Pictures live in the game's library, so the resource must be registered by hand.
    Q_INIT_RESOURCE(tavorin);
    keepNothingBetweenRuns();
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
