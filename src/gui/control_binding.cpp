/*
 * Binds each model control of a form to a Qt widget or action, and carries state both ways.
 * FormBinding runs CreateBindings over the form's controls, which picks a binding class by control
 * type; text boxes are chosen by multiLine. All binding classes derive from Bound. User events
 * become Actions posted through the context. Sync pushes model state to the widgets, comparing
 * against a copy of the model as last pushed so only changed properties are set. Signal blockers
 * during pushes keep a sync from posting events back.
 */
#include "gui/control_binding.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <optional>

#include "gui/palette_colours.h"
#include "gui/panel_widgets.h"

namespace qd::gui {

namespace {

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// Runs a callback for events of one object without subclassing it.
class EventTap : public QObject {
 public:
  // The tap is a child of the target, so it is deleted with it. The filter returns false, so every
  // event still reaches the widget.
  EventTap(QObject* target, std::function<void(QEvent*)> onEvent)
      : QObject(target), onEvent_(std::move(onEvent)) {
    target->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    onEvent_(e);
    return false;
  }

 private:
  std::function<void(QEvent*)> onEvent_;
};

// The shared part of every binding: the model control, its widget type, the
// last state pushed, and the properties all controls have.
template <typename M, typename W>
class Bound : public ControlBinding {
 public:
  Bound(M& model, W* widget, BindingContext context)
      : m_(model), w_(widget), ctx_(std::move(context)) {
    w_->setObjectName(Q(m_.name));
    // Only widgets get the size policy; an action binding skips it.
    if constexpr (std::is_base_of_v<QWidget, W>) {
      // A hidden control keeps its place, as on a designed form.
      QSizePolicy sp = w_->sizePolicy();
      sp.setRetainSizeWhenHidden(true);
      w_->setSizePolicy(sp);
    }
  }
  const std::string& name() const override { return m_.name; }
  QObject* object() const override { return w_; }

  void Sync() final {
    if constexpr (std::is_base_of_v<QWidget, W>) SyncCommon();
    SyncOwn();
    // Copied after both steps: on the first Sync last_ is empty, every Changed is true and every
    // property is pushed.
    last_ = m_;
  }

 protected:
  // True when the field differs from what was last pushed (or nothing was).
  template <typename C, typename F>
  bool Changed(F C::*field) const {
    // The cast lets one template compare both Control fields and the fields of the derived model
    // type.
    return !last_ || static_cast<const C&>(*last_).*field != static_cast<const C&>(m_).*field;
  }
  virtual void SyncOwn() = 0;
  virtual QPalette::ColorRole BackRole() const { return QPalette::Button; }
  virtual QPalette::ColorRole ForeRole() const { return QPalette::ButtonText; }

  Action MakeAction(const char* event) const {
    Action a;
    a.form = ctx_.form;
    a.control = m_.name;
    a.event = event;
    return a;
  }
  // Without a post callback, events are dropped.
  void Post(Action a) const {
    if (ctx_.post) ctx_.post(std::move(a));
  }
  void PostText(const char* event, const QString& text) const {
    Action a = MakeAction(event);
    a.text = text.toStdString();
    Post(a);
  }
  void PostValue(const char* event, int value) const {
    Action a = MakeAction(event);
    a.value = value;
    Post(a);
  }
  // Posts "GotFocus" each time the widget takes the focus.
  void WatchFocus() {
    new EventTap(w_, [this](QEvent* e) {
      if (e->type() == QEvent::FocusIn) Post(MakeAction("GotFocus"));
    });
  }

  M& m_;
  // Becomes null when Qt deletes the widget; FormBinding::Sync skips such bindings.
  QPointer<W> w_;
  BindingContext ctx_;
  std::optional<M> last_;

 private:
  void SyncCommon() {
    if (Changed(&Control::enabled)) w_->setEnabled(m_.enabled);
    if (Changed(&Control::visible)) w_->setVisible(m_.visible);
    if (Changed(&Control::toolTip)) w_->setToolTip(Q(m_.toolTip));
    // Both colours are applied together when either one changes.
    if (Changed(&Control::backColour) || Changed(&Control::foreColour))
      ApplyColours(*w_, BackRole(), m_.backColour, ForeRole(), m_.foreColour);
    // fontDirty_ is set by SetBaseFont and forces a rebuild. Without a base font, the rebuild
    // starts from the widget's current font, so an empty name or a size of 0 keeps what is already
    // shown.
    if (fontDirty_ || Changed(&Control::bold) || Changed(&Control::fontName) ||
        Changed(&Control::fontSize)) {
      QFont f = baseFontSet_ ? baseFont_ : w_->font();
      if (!m_.fontName.empty()) {
        f.setFamily(Q(m_.fontName));
        // The monospace hint keeps a fixed-pitch fallback when no Courier font is installed.
        if (m_.fontName.find("Courier") != std::string::npos) f.setStyleHint(QFont::Monospace);
      }
      if (m_.fontSize > 0) f.setPointSize(m_.fontSize);
      f.setBold(m_.bold);
      w_->setFont(f);
      fontDirty_ = false;
    }
    // The model keeps the size the window shows, in twips.
    m_.width = w_->width() * kTwipsPerPixel;
    m_.height = w_->height() * kTwipsPerPixel;
  }
};

// Controls drawn on the window itself: labels, frames, option and check boxes.
template <typename M, typename W>
class OnWindow : public Bound<M, W> {
 public:
  using Bound<M, W>::Bound;

 private:
  // Controls drawn on the window take the window roles, so ApplyColours colours their background
  // and text.
  QPalette::ColorRole BackRole() const override { return QPalette::Window; }
  QPalette::ColorRole ForeRole() const override { return QPalette::WindowText; }
};

// Controls with an entry field: text, combo and list boxes.
template <typename M, typename W>
class EntryField : public Bound<M, W> {
 public:
  using Bound<M, W>::Bound;

 private:
  // Entry fields colour the base and text roles, the inside of the field.
  QPalette::ColorRole BackRole() const override { return QPalette::Base; }
  QPalette::ColorRole ForeRole() const override { return QPalette::Text; }
};

class ButtonBinding : public Bound<Button, PanelButton> {
 public:
  ButtonBinding(Button& m, QWidget* parent, BindingContext c)
      : Bound(m, new PanelButton(parent), std::move(c)) {
    // The button and shift values are passed on as PanelButton reports them. A click is posted as
    // its own event.
    QObject::connect(w_, &PanelButton::mouseDown, w_,
                     [this](int button, int shift) { PostMouse("MouseDown", button, shift); });
    QObject::connect(w_, &PanelButton::mouseUp, w_,
                     [this](int button, int shift) { PostMouse("MouseUp", button, shift); });
    QObject::connect(w_, &QPushButton::clicked, w_, [this] { Post(MakeAction("Click")); });
  }

 private:
  void PostMouse(const char* event, int button, int shift) const {
    Action a = MakeAction(event);
    a.button = button;
    a.shift = shift;
    Post(a);
  }
  void SyncOwn() override {
    if (Changed(&Button::caption)) w_->setText(Q(m_.caption));
  }
};

class LabelBinding : public OnWindow<Label, QLabel> {
 public:
  LabelBinding(Label& m, QWidget* parent, BindingContext c)
      : OnWindow(m, new QLabel(parent), std::move(c)) {
    // Plain text, so captions are never read as rich text.
    w_->setTextFormat(Qt::PlainText);
  }

 private:
  void SyncOwn() override {
    if (Changed(&Label::caption)) w_->setText(WithoutMnemonic(m_.caption));
    // A label on button face shows whatever it stands on (a frame is lighter
    // than the window); an indicator colour fills it.
    if (Changed(&Control::backColour))
      w_->setAutoFillBackground(m_.backColour != colour::kButtonFace);
    // An indicator stays readable while its window is disabled (a dialog is
    // open): only a label disabled itself greys its text.
    if (Changed(&Control::enabled) || Changed(&Control::foreColour) ||
        Changed(&Control::backColour)) {
      // Sets the Disabled text colour. An enabled label copies its own Active colour there, so it
      // stays readable when its window is disabled. A disabled label takes the application's
      // disabled colour and greys.
      QPalette pal = w_->palette();
      const QPalette::ColorGroup shown = m_.enabled ? QPalette::Active : QPalette::Disabled;
      const QPalette& from = m_.enabled ? pal : QApplication::palette(w_);
      pal.setColor(QPalette::Disabled, QPalette::WindowText,
                   from.color(shown, QPalette::WindowText));
      w_->setPalette(pal);
    }
  }
};

class LineBinding : public EntryField<TextBox, QLineEdit> {
 public:
  LineBinding(TextBox& m, QWidget* parent, BindingContext c)
      : EntryField(m, new QLineEdit(parent), std::move(c)) {
    // textEdited fires only on user edits, not on setText, so syncs don't echo back.
    QObject::connect(w_, &QLineEdit::textEdited, w_,
                     [this](const QString& t) { PostText("Change", t); });
    WatchFocus();
  }

 private:
  void SyncOwn() override {
    if (Changed(&TextBox::locked)) w_->setReadOnly(m_.locked);
    // Also compared with the widget, so a model that echoes what was just typed doesn't reset the
    // cursor.
    if (Changed(&TextBox::text) && w_->text() != Q(m_.text)) {
      QSignalBlocker block(w_);
      w_->setText(Q(m_.text));
      // Shows the start of a text longer than the field.
      w_->setCursorPosition(0);
    }
  }
};

class MultiLineBinding : public EntryField<TextBox, QPlainTextEdit> {
 public:
  MultiLineBinding(TextBox& m, QWidget* parent, BindingContext c)
      : EntryField(m, new QPlainTextEdit(parent), std::move(c)) {
    QObject::connect(w_, &QPlainTextEdit::textChanged, w_, [this] {
      // textChanged also fires on program changes, but those are blocked during sync. Recording
      // each edit lets the model's echo be skipped below.
      shown_ = w_->toPlainText();
      PostText("Change", shown_);
    });
    WatchFocus();
  }

 private:
  void SyncOwn() override {
    if (Changed(&TextBox::locked)) w_->setReadOnly(m_.locked);
    if (!Changed(&TextBox::text)) return;
    const QString text = Q(m_.text);
    if (shown_ == text) return;
    QSignalBlocker block(w_);
    w_->setPlainText(text);
    shown_ = text;
  }

  // What the box shows: asking the widget lays out its whole document.
  QString shown_;
};

class ComboBinding : public EntryField<ComboBox, QComboBox> {
 public:
  ComboBinding(ComboBox& m, QWidget* parent, BindingContext c)
      : EntryField(m, new QComboBox(parent), std::move(c)) {
    // Any text may stand in the box, listed or not, as a settings file may hold.
    w_->setEditable(true);
    // Typed text is never added to the list of items.
    w_->setInsertPolicy(QComboBox::NoInsert);
    // activated fires only on a user's choice, not on setCurrentIndex.
    QObject::connect(w_, &QComboBox::activated, w_,
                     [this](int index) { PostText("Click", w_->itemText(index)); });
    QObject::connect(w_->lineEdit(), &QLineEdit::textEdited, w_,
                     [this](const QString& t) { PostText("Change", t); });
  }

 private:
  void SyncOwn() override {
    QSignalBlocker block(w_);
    const bool itemsChanged = Changed(&ComboBox::items);
    if (itemsChanged) {
      w_->clear();
      for (const auto& item : m_.items) w_->addItem(Q(item));
    }
    // Compared with the widget: a choice the radio refused is put back by the
    // model writing the value it had before the click.
    if (itemsChanged || w_->currentText() != Q(m_.text)) {
      // An unlisted text gives index -1: no item is current, but the edit field still shows the
      // text.
      const int index = w_->findText(Q(m_.text), Qt::MatchExactly);
      w_->setCurrentIndex(index);
      w_->setEditText(Q(m_.text));
      w_->lineEdit()->setCursorPosition(0);
    }
  }
};

class ListBinding : public EntryField<ListBox, QListWidget> {
 public:
  ListBinding(ListBox& m, QWidget* parent, BindingContext c)
      : EntryField(m, new QListWidget(parent), std::move(c)) {
    // Row changes from clear() or setCurrentRow during sync are blocked; only user moves post.
    QObject::connect(w_, &QListWidget::currentRowChanged, w_,
                     [this](int row) { PostValue("Click", row); });
    QObject::connect(w_, &QListWidget::itemDoubleClicked, w_,
                     [this](QListWidgetItem* item) { PostValue("DblClick", w_->row(item)); });
  }

 private:
  void SyncOwn() override {
    QSignalBlocker block(w_);
    if (Changed(&ListBox::items)) {
      w_->clear();
      for (const auto& item : m_.items) w_->addItem(Q(item));
    }
    // Compared with the widget on every sync, so the model's index is restored even when its field
    // didn't change.
    if (w_->currentRow() != m_.listIndex) w_->setCurrentRow(m_.listIndex);
  }
};

class OptionBinding : public OnWindow<OptionButton, OptionWidget> {
 public:
  OptionBinding(OptionButton& m, QWidget* parent, BindingContext c)
      : OnWindow(m, new OptionWidget(parent), std::move(c)) {
    // Always posts 1: a click on an option selects it.
    QObject::connect(w_, &QAbstractButton::clicked, w_, [this] { PostValue("Click", 1); });
  }

 private:
  void SyncOwn() override {
    if (Changed(&OptionButton::caption)) w_->setText(Q(m_.caption));
    // Compared with the widget: a handler may put back the option the click left.
    if (w_->isChecked() != m_.value) {
      QSignalBlocker block(w_);
      w_->setChecked(m_.value);
    }
  }
};

class CheckBinding : public OnWindow<CheckBox, QCheckBox> {
 public:
  CheckBinding(CheckBox& m, QWidget* parent, BindingContext c)
      : OnWindow(m, new QCheckBox(parent), std::move(c)) {
    QObject::connect(w_, &QAbstractButton::clicked, w_,
                     [this](bool checked) { PostValue("Click", checked ? 1 : 0); });
  }

 private:
  void SyncOwn() override {
    if (Changed(&CheckBox::caption)) w_->setText(Q(m_.caption));
    if (w_->isChecked() != (m_.value != 0)) {
      QSignalBlocker block(w_);
      w_->setChecked(m_.value != 0);
    }
  }
};

class FrameBinding : public OnWindow<Frame, QGroupBox> {
 public:
  FrameBinding(Frame& m, QWidget* parent, BindingContext c)
      : OnWindow(m, new QGroupBox(parent), std::move(c)) {}

 private:
  void SyncOwn() override {
    if (Changed(&Frame::caption)) w_->setTitle(Q(m_.caption));
  }
};

// A vertical bar whose `min` may be the larger end: Qt's minimum is always at
// the top, so such a bar runs on negated values.
class ScrollBinding : public Bound<ScrollBar, QScrollBar> {
 public:
  ScrollBinding(ScrollBar& m, QWidget* parent, BindingContext c)
      : Bound(m, new QScrollBar(Qt::Vertical, parent), std::move(c)) {
    QObject::connect(w_, &QScrollBar::valueChanged, w_, [this] {
      // While the slider is dragged, nothing is posted; the release posts once with the final
      // value.
      if (!w_->isSliderDown()) PostChange();
    });
    QObject::connect(w_, &QScrollBar::sliderReleased, w_, [this] { PostChange(); });
  }

 private:
  // With min 100 and max 0 the range becomes -100..0, so model 100 sits at the top and model 30
  // shows as -30. PostChange negates back.
  bool Inverted() const { return m_.min > m_.max; }
  int ToQt(int v) const { return Inverted() ? -v : v; }
  void PostChange() { PostValue("Change", Inverted() ? -w_->value() : w_->value()); }
  void SyncOwn() override {
    QSignalBlocker block(w_);
    if (Changed(&ScrollBar::min) || Changed(&ScrollBar::max)) {
      w_->setRange(std::min(ToQt(m_.min), ToQt(m_.max)), std::max(ToQt(m_.min), ToQt(m_.max)));
      // Set again after the range changes, since the new range may have clamped it.
      w_->setValue(ToQt(m_.value));
    }
    if (Changed(&ScrollBar::smallChange)) w_->setSingleStep(m_.smallChange);
    if (Changed(&ScrollBar::largeChange)) w_->setPageStep(m_.largeChange);
    if (Changed(&ScrollBar::value)) w_->setValue(ToQt(m_.value));
  }
};

class ShapeBinding : public Bound<Shape, ShapeView> {
 public:
  ShapeBinding(Shape& m, QWidget* parent, BindingContext c)
      : Bound(m, new ShapeView(parent), std::move(c)) {}

 private:
  void SyncOwn() override {
    if (Changed(&Shape::fillColour) || Changed(&Shape::borderColour)) {
      // Colours are resolved against the widget's current palette.
      const QPalette pal = w_->palette();
      w_->setColours(ToQColor(m_.fillColour, pal), ToQColor(m_.borderColour, pal));
    }
    if (Changed(&Shape::circle)) w_->setCircle(m_.circle);
  }
};

class ProgressBinding : public Bound<ProgressBar, MeterBar> {
 public:
  ProgressBinding(ProgressBar& m, QWidget* parent, BindingContext c)
      : Bound(m, new MeterBar(parent), std::move(c)) {}

 private:
  void SyncOwn() override {
    if (Changed(&ProgressBar::min) || Changed(&ProgressBar::max)) w_->setRange(m_.min, m_.max);
    if (Changed(&ProgressBar::value)) w_->setValue(m_.value);
  }
};

class MenuBinding : public Bound<MenuEntry, QAction> {
 public:
  MenuBinding(MenuEntry& m, QWidget* parent, BindingContext c)
      : Bound(m, new QAction(parent), std::move(c)) {
    QObject::connect(w_, &QAction::triggered, w_, [this] { Post(MakeAction("Click")); });
  }

 private:
  void SyncOwn() override {
    if (Changed(&MenuEntry::caption)) w_->setText(Q(m_.caption));
    if (Changed(&Control::enabled)) w_->setEnabled(m_.enabled);
    if (Changed(&Control::visible)) w_->setVisible(m_.visible);
    if (Changed(&MenuEntry::checked)) {
      // Once checked, an entry stays checkable; an entry never checked stays a plain action.
      w_->setCheckable(m_.checked || w_->isCheckable());
      w_->setChecked(m_.checked);
    }
  }
};

class CreateBindings : public ControlVisitor {
 public:
  CreateBindings(std::vector<std::unique_ptr<ControlBinding>>& out, BindingContext ctx,
                 QWidget* parent)
      : out_(out), ctx_(std::move(ctx)), parent_(parent) {}

  void Visit(Button& c) override { Add<ButtonBinding>(c); }
  void Visit(Label& c) override { Add<LabelBinding>(c); }
  void Visit(TextBox& c) override {
    if (c.multiLine)
      Add<MultiLineBinding>(c);
    else
      Add<LineBinding>(c);
  }
  void Visit(ComboBox& c) override { Add<ComboBinding>(c); }
  void Visit(ListBox& c) override { Add<ListBinding>(c); }
  void Visit(OptionButton& c) override { Add<OptionBinding>(c); }
  void Visit(CheckBox& c) override { Add<CheckBinding>(c); }
  void Visit(Frame& c) override { Add<FrameBinding>(c); }
  void Visit(ScrollBar& c) override { Add<ScrollBinding>(c); }
  void Visit(Shape& c) override { Add<ShapeBinding>(c); }
  void Visit(ProgressBar& c) override { Add<ProgressBinding>(c); }
  void Visit(MenuEntry& c) override { Add<MenuBinding>(c); }

 private:
  template <typename B, typename M>
  void Add(M& control) {
    // Each binding gets its own copy of the context and creates its widget under parent_.
    out_.push_back(std::make_unique<B>(control, parent_, ctx_));
  }
  std::vector<std::unique_ptr<ControlBinding>>& out_;
  BindingContext ctx_;
  QWidget* parent_;
};

}  // namespace

QWidget* ControlBinding::widget() const {
  return qobject_cast<QWidget*>(object());
}

void ControlBinding::SetBaseFont(const QFont& font) {
  // The next Sync rebuilds this control's font from the base font, even if no font field changed.
  baseFont_ = font;
  baseFontSet_ = true;
  fontDirty_ = true;
}

FormBinding::FormBinding(const FormControls& controls, BindingContext context, QWidget* parent) {
  CreateBindings create(bindings_, std::move(context), parent);
  // Empty controls produce a binding with no controls.
  if (controls) controls(create);
  // If two controls share a name, the later one is the one Find returns.
  for (auto& b : bindings_) byName_[b->name()] = b.get();
}

FormBinding::~FormBinding() = default;

ControlBinding* FormBinding::Find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

QWidget* FormBinding::Widget(const std::string& name) const {
  ControlBinding* b = Find(name);
  return b ? b->widget() : nullptr;
}

QAction* FormBinding::MenuAction(const std::string& name) const {
  ControlBinding* b = Find(name);
  return b ? qobject_cast<QAction*>(b->object()) : nullptr;
}

void FormBinding::Sync() {
  // Bindings whose widget or action has been deleted are skipped.
  for (auto& b : bindings_)
    if (b->object()) b->Sync();
}

int FontScaled(int pixels) {
  // The designed font (9 pt at 96 dpi) is 15 pixels from ascent to descent.
  constexpr double kDesignedFontHeight = 15.0;
  // Scales only up: an application font 18 pixels high gives 1.2, so 100 pixels becomes 120, while
  // smaller fonts keep 100.
  const double scale = QFontMetricsF(QApplication::font()).height() / kDesignedFontHeight;
  return scale > 1.0 ? static_cast<int>(pixels * scale + 0.5) : pixels;
}

QString WithoutMnemonic(const std::string& caption) {
  const QString text = Q(caption);
  QString out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // "&File" becomes "File", "A&&B" becomes "A&B", and a trailing "&" is kept.
    if (text[i] == '&' && i + 1 < text.size()) ++i;  // "&&" keeps one "&"
    out += text[i];
  }
  return out;
}

}  // namespace qd::gui
