// A window's form: the class uic makes of the window's .ui file, owned by the window.
// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

// A window class derives from it privately, after its Qt class, with the form's class only
// declared (`namespace Ui { class TForm2; }`): no header of ours includes a ui_*.h file. The form
// is made and set up on the window before the window's own members, so that they can be taken
// from its controls (`Image1(ui->Image1)`); it is deleted by a function made where its class is
// complete, so the window needs no destructor of its own.
template <typename Form> class WindowForm {
protected:
    // Called from the window's constructor, where the form's class is complete. Only the Qt class
    // of the window is made yet, all that the form's set-up uses.
    template <typename Window>
    explicit WindowForm(Window* window) : ui(new Form, [](Form* form) { delete form; }) {
        ui->setupUi(window);
    }

    const std::unique_ptr<Form, void (*)(Form*)> ui;
};
