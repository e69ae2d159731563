// A modal message box with the text and one OK button, titled with the application's title.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

void ShowMessage(const QString& text);
