// A modal message box with the text and one OK button, titled with the application's title.
#include "platform/showmessage.h"

#include "platform/application.h"

#include <QMessageBox>

void ShowMessage(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, applicationTitle(), text, QMessageBox::Ok);
    // Names come from the players and from files: shown as typed, never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
