// Start-up: the six windows, created once in their fixed order, and their end.
// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>
#include <functional>

// Creates Form1, Form2, frmhowto, frmops, SelectKey and frmupdate, in that order, all hidden;
// `created` (the start-up benchmark's clock) is told of each as it is made.
void createAllWindows(const std::function<void(QWidget*)>& created = {});

// Destroys them in the reverse order and clears their globals.
void destroyAllWindows();
