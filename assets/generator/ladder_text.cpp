// SPDX-License-Identifier: GPL-3.0-or-later
#include "ladder_text.h"

QString GroupedThousands(quint64 value)
{
    QString digits = QString::number(value);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return digits;
}

QString LadderValueText(int question)
{
    if (question < 1 || question > 15)
        return QString();
    return GroupedThousands(quint64(LadderValues[question]));
}
