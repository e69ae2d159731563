// The key capture dialog: waits for one key press and stores it as a custom key.
// SPDX-License-Identifier: MIT
#include "options/testkey.h"

#include "input/activelayout.h"
#include "options/uops.h"
#include "ui_testkey.h"
#include "widgets/application.h"
#include "widgets/controls.h"
#include "widgets/standardicon.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QStyle>

TSelectKey* SelectKey;

namespace {

// The prompt keeps its laid-out box and font height (21 pixels) when the platform's face lets the
// wrapped text fit; a wider face gets the largest height that fits, so no line is cut off.
void fitPromptFont(QLabel* prompt) {
    prompt->ensurePolished();
    QFont font = prompt->font();
    const int laidOut = font.pixelSize() > 0 ? font.pixelSize() : 21;
    const auto fits = [&](int pixels) {
        font.setPixelSize(pixels);
        const QRect needed = QFontMetrics(font).boundingRect(
            prompt->contentsRect(), int(prompt->alignment()) | Qt::TextWordWrap, prompt->text());
        return needed.width() <= prompt->contentsRect().width() &&
               needed.height() <= prompt->contentsRect().height();
    };
    int pixels = laidOut;
    while (pixels > 6 && !fits(pixels))
        --pixels;
    if (pixels != laidOut) {
        font.setPixelSize(pixels);
        prompt->setFont(font);
    }
}

} // namespace

TSelectKey::TSelectKey(QWidget* parent)
    : QWidget(parent), WindowForm(this), Label1(ui->Label1), BitBtn1(ui->BitBtn1) {
    // A system menu (with its close box) but no minimise or maximise box. Fitting the prompt loads
    // fonts of several sizes; start-up need not wait for it.
    setUpWindow(this, MinimiseBox::Hidden, {139, 110}, QuitOnClose::Yes,
                [this] { fitPromptFont(Label1); });
    // It opens from the Options, and gives them the keyboard back when it goes.
    standOver(this, frmops);
    BitBtn1->setIcon(standardIcon(QStyle::SP_DialogCancelButton));
    // The only control that takes the focus: it has it whenever the window is active.
    BitBtn1->setFocus();
    BitBtn1->installEventFilter(this);
    connectGuarded(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

void TSelectKey::keyWentDown(const QKeyEvent& key) {
    guarded([&] { FormKeyDown(virtualKeyCode(key), key.modifiers()); });
}

// Keys reach the window here, before QWidget::event would take Tab and Backtab for moving the
// focus, so that they too are captured. The button consumes every key it is sent (below), so a
// key press arriving here is one sent to the window itself, never one passed on by the button.
bool TSelectKey::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress && isVisible()) {
        keyWentDown(*static_cast<QKeyEvent*>(event));
        return true;
    }
    return QWidget::event(event);
}

// The button's key presses, Tab, Space, Enter and Escape among them, are captured before the
// button acts on them. They are consumed: FormKeyDown has hidden the window, so nothing the button
// or the window could still do with the key matters, and a Space the button took would leave it
// pressed with its release going to another window.
bool TSelectKey::eventFilter(QObject* watched, QEvent* event) {
    if (watched == BitBtn1 && event->type() == QEvent::KeyPress) {
        if (isVisible())
            keyWentDown(*static_cast<QKeyEvent*>(event));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TSelectKey::FormKeyDown(std::uint16_t Key, Qt::KeyboardModifiers) {
    switch (CurrentChooseKey) {
    case customKey::P1Down:
        P1DownChooseKey = Key;
        break;
    case customKey::P1Up:
        P1UpChooseKey = Key;
        break;
    case customKey::P2Down:
        P2DownChooseKey = Key;
        break;
    case customKey::P2Up:
        P2UpChooseKey = Key;
        break;
    default:
        break;
    }
    hide();
}

void TSelectKey::BitBtn1Click() {
    hide();
}
