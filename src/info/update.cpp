// The Update window: a panel for updates that the game never offers.
#include "info/update.h"

Tfrmupdate* frmupdate;

Tfrmupdate::Tfrmupdate(QWidget* parent) : QWidget(parent) {
    setupUi(this);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    connect(Button1, &QPushButton::clicked, this, &QWidget::hide);
}
