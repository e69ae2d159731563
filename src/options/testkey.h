// The key capture dialog: waits for one key press and stores it as a custom key.
#pragma once

#include "ui_testkey.h"

#include <QWidget>

class TSelectKey : public QWidget, public Ui::TSelectKey {
    Q_OBJECT

public:
    explicit TSelectKey(QWidget* parent = nullptr);
};

extern TSelectKey* SelectKey;
