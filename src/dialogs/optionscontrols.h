// SPDX-License-Identifier: MIT
#pragma once

// How the Options window, and the sections built in files of their own, make a control: placed
// in twips, in the dialog's font and colours.

#include "display/twips.h"

#include <QString>

inline const QString OptionsFont = QStringLiteral("MS Sans Serif");

template <typename Control>
Control* AddControl(QWidget* parent, const QString& name, int left, int top, int width, int height)
{
    auto* control = new Control(parent);
    control->setObjectName(name);
    PlaceTwips(control, left, top, width, height);
    control->setFont(UiFont(OptionsFont, 8.25, false));
    return control;
}
