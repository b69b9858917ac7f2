#include "gui/scrolled_contents.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGridLayout>
#include <QScrollArea>

#include <algorithm>

namespace qd::gui {

QScrollArea* ScrolledContents(QWidget* window, QWidget* contents) {
  auto* scroll = new QScrollArea(window);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setFocusPolicy(Qt::NoFocus);
  scroll->setWidget(contents);
  // Tab already scrolls to the control it reaches; an access key, a click
  // beside the view or a screen reader moving the focus do too.
  QObject::connect(qApp, &QApplication::focusChanged, scroll,
                   [scroll, contents](QWidget*, QWidget* now) {
                     if (now && contents->isAncestorOf(now)) scroll->ensureWidgetVisible(now);
                   });
  return scroll;
}

void Tighten(QWidget* contents, bool across, bool down) {
  constexpr int kSpacing = 2;
  constexpr int kMargin = 4;
  for (QLayout* l : contents->findChildren<QLayout*>()) {
    auto* grid = qobject_cast<QGridLayout*>(l);
    auto* box = qobject_cast<QBoxLayout*>(l);
    const bool alongRow = box && (box->direction() == QBoxLayout::LeftToRight ||
                                  box->direction() == QBoxLayout::RightToLeft);
    if (grid && across) grid->setHorizontalSpacing(std::min(grid->horizontalSpacing(), kSpacing));
    if (grid && down) grid->setVerticalSpacing(std::min(grid->verticalSpacing(), kSpacing));
    if (box && (alongRow ? across : down)) box->setSpacing(std::min(box->spacing(), kSpacing));
    QMargins m = l->contentsMargins();
    if (across)
      m = {std::min(m.left(), kMargin), m.top(), std::min(m.right(), kMargin), m.bottom()};
    if (down) m = {m.left(), std::min(m.top(), kMargin), m.right(), std::min(m.bottom(), kMargin)};
    l->setContentsMargins(m);
  }
  // Each box's size as its parent's layout remembers it is out of date now.
  for (QWidget* w : contents->findChildren<QWidget*>())
    if (w->layout()) w->updateGeometry();
}

}  // namespace qd::gui
