#include "gui/dialog_view.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

#include "gui/accessible_names.h"
#include "gui/scrolled_contents.h"

namespace qd::gui {

namespace {

bool IsInput(QWidget* w) {
  return qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w) ||
         qobject_cast<QListWidget*>(w) || qobject_cast<QPlainTextEdit*>(w);
}

// Only option buttons belong to the frame before them: a check box after the
// group is a setting of its own.
bool IsOption(QWidget* w) {
  return qobject_cast<QRadioButton*>(w) != nullptr;
}

}  // namespace

DialogView::DialogView(Form& form, const FormControls& controls, PostAction post, QWidget* owner,
                       const DialogLayout& layout)
    : QWidget(owner, Qt::Dialog), formName_(form.name), post_(std::move(post)) {
  setObjectName(QString::fromStdString(form.name));
  contents_ = new QWidget(this);  // moves into the scroll area once laid out
  binding_ = std::make_unique<FormBinding>(controls, BindingContext{form.name, post_}, contents_);
  if (layout)
    layout(*binding_, *contents_);
  else
    Layout();
  // Larger than the screen (a large desktop font on a small one), the
  // contents scroll rather than leave the window's edge.
  auto* frame = new QVBoxLayout(this);
  frame->setContentsMargins(0, 0, 0, 0);
  frame->addWidget(ScrolledContents(this, contents_));
  contents_->installEventFilter(this);
  FitContents();
  window_ = std::make_unique<FormWindow>(form, *this);
  Sync();
  NameControls(form.name, *binding_);
  // A minimum width the layout gave a button replaces the caption's own: with
  // the captions shown, it never cuts one off (a larger desktop font).
  for (auto* b : findChildren<QPushButton*>())
    if (b->minimumWidth() > 0 && b->maximumWidth() == QWIDGETSIZE_MAX)
      b->setMinimumWidth(std::max(b->minimumWidth(), b->minimumSizeHint().width()));
}

DialogView::~DialogView() = default;

void DialogView::Sync() {
  binding_->Sync();
  window_->Sync();
  for (const auto& hook : syncHooks_) hook();
}

// The contents' minimum size, wrapped labels included: as tall as they are
// beside a scroll bar, or a bar the scroll area once showed would stay.
QSize DialogView::ContentsNeed() const {
  QSize need = minimumSizeHint();
  if (hasHeightForWidth()) {
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int beside = std::max(width(), need.width()) - bar;
    need.setHeight(std::max(need.height(), heightForWidth(std::max(beside, need.width()))));
  }
  return need;
}

void DialogView::FitContents() {
  // As large as the contents need, up to what the screen has room for. Where
  // they do not fit they first give up spacing, then scroll: one way only,
  // with room beside them for the scroll bar.
  QSize need = ContentsNeed();
  const QSize room = RoomOnScreen(*this);
  if (room.isEmpty()) {
    setMinimumSize(need);
    return;
  }
  if ((need.width() > room.width() || need.height() > room.height()) && !tightened_) {
    tightened_ = true;
    Tighten(contents_, need.width() > room.width(), need.height() > room.height());
    need = ContentsNeed();
  }
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  if (need.height() > room.height()) need.rwidth() += bar;
  if (need.width() > room.width()) need.rheight() += bar;
  setMinimumSize(need.boundedTo(room));
  if (window_) window_->KeepOnScreen();  // grown, its corner may need to move
}

bool DialogView::eventFilter(QObject* watched, QEvent* e) {
  // The contents' size changes as they are polished, or a caption grows.
  if (watched == contents_ && e->type() == QEvent::LayoutRequest) FitContents();
  return QWidget::eventFilter(watched, e);
}

QSize DialogView::minimumSizeHint() const {
  return contents_->minimumSizeHint();
}

bool DialogView::hasHeightForWidth() const {
  return contents_->hasHeightForWidth();
}

int DialogView::heightForWidth(int width) const {
  return contents_->heightForWidth(width);
}

void DialogView::Layout() {
  auto* outer = new QVBoxLayout(contents_);
  outer->setContentsMargins(14, 12, 14, 12);
  outer->setSpacing(10);
  auto* fields = new QFormLayout;
  fields->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  fields->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
  outer->addLayout(fields);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);

  QLabel* pendingLabel = nullptr;    // waits for the input it names
  QVBoxLayout* openFrame = nullptr;  // the frame taking the options that follow it
  auto flushLabel = [&] {
    if (pendingLabel) {
      pendingLabel->setWordWrap(true);
      fields->addRow(pendingLabel);
    }
    pendingLabel = nullptr;
  };

  for (const auto& b : binding_->all()) {
    QWidget* w = b->widget();
    if (!w) continue;
    if (IsOption(w) && openFrame) {
      openFrame->addWidget(w);
      continue;
    }
    openFrame = nullptr;
    if (auto* frame = qobject_cast<QGroupBox*>(w)) {
      flushLabel();
      openFrame = new QVBoxLayout(frame);
      fields->addRow(frame);
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
      flushLabel();
      pendingLabel = label;
    } else if (IsInput(w)) {
      if (auto* combo = qobject_cast<QComboBox*>(w)) combo->setMinimumWidth(140);
      if (pendingLabel) {
        pendingLabel->setBuddy(w);  // a screen reader names the input by its label
        fields->addRow(pendingLabel, w);
      } else {
        fields->addRow(w);
      }
      pendingLabel = nullptr;
    } else if (qobject_cast<QPushButton*>(w)) {
      flushLabel();
      w->setMinimumWidth(80);
      buttons->addWidget(w);
    } else {
      flushLabel();
      fields->addRow(w);
    }
  }
  flushLabel();
  outer->addStretch(1);
  outer->addLayout(buttons);
}

void DialogView::keyPressEvent(QKeyEvent* e) {
  // Escape closes a dialog as its Cancel or Exit button does (its close box
  // where it has none).
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
    for (const char* name : {"cmdCancel", "cmdExit", "cmdOK"}) {
      QWidget* w = binding_->Widget(name);
      if (w && w->isVisible() && w->isEnabled()) {
        Action a;
        a.form = formName_;
        a.control = name;
        a.event = "Click";
        post_(a);
        return;
      }
    }
    close();
    return;
  }
  QWidget::keyPressEvent(e);
}

void DialogView::closeEvent(QCloseEvent* e) {
  // The dialog's own unload handler decides what closing means.
  e->ignore();
  Action a;
  a.form = formName_;
  a.control = "unload";
  a.event = "Unload";
  post_(a);
}

}  // namespace qd::gui
