// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QImage>

namespace qm {

// Decodes a JPEG stream with libjpeg into an RGB image. Returns a null image when the data is
// not a JPEG, is damaged or truncated (anything libjpeg warns about counts as damage), or would
// decode to an unreasonably large image.
QImage DecodeJpeg(const QByteArray& Data);

}  // namespace qm
