#pragma once
// Shared helpers of the grid and unit-picker tests: a shown, active test window, clicks on cells, and
// answering a modal picker from inside its event loop.
#include "gui/grid/Grids.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}

namespace vapra::gui::test {

// Shows a top-level window and makes it the active one, so focus changes behave as on a desktop.
inline void ShowActive(QWidget& w) {
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  w.activateWindow();
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

inline QPoint CellCentre(const TxCustomGrid& g, int col, int row) {
  return g.CellRect(col, row).center();
}

inline void ClickCell(TxCustomGrid& g, int col, int row, Qt::MouseButton b = Qt::LeftButton) {
  QTest::mouseClick(g.viewport(), b, Qt::NoModifier, CellCentre(g, col, row));
}

inline void Settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// Runs `act` on the first modal window of type T once it is open (the caller then starts the modal
// loop). Fails the test when no such window shows within two seconds.
template <class T> void WhenModal(std::function<void(T&)> act) {
  auto timer = std::make_shared<QElapsedTimer>();
  timer->start();
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [act, timer, poll] {
    if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget()); w && w->isVisible()) {
      act(*w);
      *poll = nullptr; // break the cycle
      return;
    }
    if (timer->elapsed() > 2000) {
      ADD_FAILURE() << "no modal window showed";
      if (auto* m = QApplication::activeModalWidget()) m->close();
      *poll = nullptr;
      return;
    }
    QTimer::singleShot(10, *poll);
  };
  QTimer::singleShot(0, *poll);
}

} // namespace vapra::gui::test
