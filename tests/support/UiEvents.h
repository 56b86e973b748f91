// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Mouse and keyboard input for widget tests, delivered through the application like the window
// system's own (ignored events travel on to the parent).
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace qm::test {

inline void SendMouse(QWidget* W, QEvent::Type Type, Qt::MouseButton Button, QPoint Pos) {
  const Qt::MouseButtons Held = Type == QEvent::MouseButtonRelease ? Qt::NoButton : Button;
  QMouseEvent Event(Type, QPointF(Pos), QPointF(W->mapToGlobal(Pos)), Button, Held, Qt::NoModifier);
  QApplication::sendEvent(W, &Event);
}

inline void Click(QWidget* W, QPoint Pos, Qt::MouseButton Button = Qt::LeftButton) {
  SendMouse(W, QEvent::MouseButtonPress, Button, Pos);
  SendMouse(W, QEvent::MouseButtonRelease, Button, Pos);
}

inline void DoubleClick(QWidget* W, QPoint Pos) {
  Click(W, Pos);
  SendMouse(W, QEvent::MouseButtonDblClick, Qt::LeftButton, Pos);
  SendMouse(W, QEvent::MouseButtonRelease, Qt::LeftButton, Pos);
}

inline void KeyClick(QWidget* W, Qt::Key Key, const QString& Text = {}) {
  QKeyEvent Press(QEvent::KeyPress, Key, Qt::NoModifier, Text);
  QApplication::sendEvent(W, &Press);
  QKeyEvent Release(QEvent::KeyRelease, Key, Qt::NoModifier, Text);
  QApplication::sendEvent(W, &Release);
}

}  // namespace qm::test
