#pragma once
// The first-run steam coil for the tool-window tests, and helpers to drive the windows.
#include "core/coil/CoilTestSupport.h"
#include "gui/tools/ToolControls.h"

#include <QApplication>
#include <QString>
#include <QTest>
#include <QToolButton>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}

namespace vapra::test {

// Clicks the up or down arrow of an up-down pair like a user.
inline void Click(gui::TUpDown* updown, bool up) {
  QTest::mouseClick(up ? updown->UpButton() : updown->DownButton(), Qt::LeftButton);
}

// Types text into an edit as if the user had selected its text and typed, then leaves the edit.
inline void TypeAndLeave(gui::TToolEdit* edit, const QString& text) {
  edit->selectAll();
  QTest::keyClicks(edit, text);
  edit->ExitEdit();
}

} // namespace vapra::test
