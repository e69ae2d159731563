// The key capture dialog: waits for one key press and stores it as a custom key.
#include "options/testkey.h"

TSelectKey* SelectKey;

TSelectKey::TSelectKey(QWidget* parent) : QWidget(parent) {
    setupUi(this);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::hide);
}
