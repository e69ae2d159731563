// A modal message box with the text and one OK button, titled with the application's title.
// SPDX-License-Identifier: MIT
#include "widgets/showmessage.h"

#include "widgets/application.h"
#include "widgets/controls.h"
#include "widgets/showntext.h"

#include <QMessageBox>

void ShowMessage(const QString& text) {
    // A name or a file's text may be megabytes long: the box shows its ends.
    QMessageBox box(QMessageBox::NoIcon, applicationTitle(), shownText(text), QMessageBox::Ok);
    // Names come from the players and from files: shown as typed, never read as markup.
    box.setTextFormat(Qt::PlainText);
    // The game's own box: a desktop shows it over the main window.
    tieMessageBoxToMainWindow(&box);
    box.exec();
}
