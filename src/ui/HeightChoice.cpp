// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/HeightChoice.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <cmath>

#include "model/Figure.h"

namespace qm {

// Creates a check box and a number box as children of Parent, which deletes them, and links them
// so that toggling the first enables or disables the second.
THeightChoice::THeightChoice(QWidget* Parent, double LabelHeight)
    : Fit(new QCheckBox(QCoreApplication::translate("qm::THeightChoice", "Fit to the port&s"),
                        Parent)),
      Height(new QDoubleSpinBox(Parent)) {
  Fit->setObjectName("FitHeight");
  Fit->setToolTip(QCoreApplication::translate(
      "qm::THeightChoice", "One height for all the texts, as large as the longest allows"));
  Fit->setChecked(true);
  Height->setObjectName("TextHeight");
  Height->setDecimals(2);
  // Rounded down, so that the largest value offered is one that placing takes.
  const double MaxHeight = 2 * LabelHeight;
  // A LabelHeight of 6.128 doubles to 12.256 and gives a limit of 12.25, where rounding to two
  // decimals would give 12.26. A double below kMinTextHeight or above 1000 makes the limit 1000.
  Height->setRange(kMinTextHeight, MaxHeight >= kMinTextHeight && MaxHeight <= 1000
                                       ? std::floor(MaxHeight * 100) / 100
                                       : 1000);
  Height->setSingleStep(0.5);
  Height->setSuffix(" mm");
  // Follows setRange because the box clamps a value to the range it has at that moment.
  Height->setValue(LabelHeight);
  // Fit was checked before the connection below exists, so its toggled signal cannot do this.
  Height->setEnabled(false);
  QObject::connect(Fit, &QCheckBox::toggled, Height,
                   [Box = Height](bool Fitted) { Box->setEnabled(!Fitted); });
}

}  // namespace qm
