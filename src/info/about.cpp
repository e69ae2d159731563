// The About window: the game's title, its credits and a picture.
#include "info/about.h"

TForm2* Form2;

TForm2::TForm2(QWidget* parent) : QWidget(parent) {
    setupUi(this);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    connect(Button1, &QPushButton::clicked, this, &QWidget::hide);
}
