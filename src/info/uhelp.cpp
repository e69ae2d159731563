// The How To Play window: a short text on the game and its default keys.
#include "info/uhelp.h"

Tfrmhowto* frmhowto;

Tfrmhowto::Tfrmhowto(QWidget* parent) : QWidget(parent) {
    setupUi(this);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    connect(Button1, &QPushButton::clicked, this, &QWidget::hide);
}
