/*
 * Builds the main window's panel from the form's bound widgets, keeps it in step with the model,
 * and reports keys and closing as Actions. The constructor binds every control of the form, places
 * their widgets by name into group boxes (a status strip, three columns, a message row), adds a
 * menu of bound QActions, and wraps the panel in a scroll area. Readings, announcements and the
 * FormWindow come last, because they need the finished widgets. Each Sync pushes model changes to
 * the widgets, refits the panel to the screen, then updates readings, window geometry and the
 * minimum size. An application-wide event filter turns key presses anywhere in the window into
 * Form KeyDown actions.
 */
#include "gui/main_window_view.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

#include "gui/panel_widgets.h"
#include "gui/scrolled_contents.h"

namespace qd::gui {

namespace {

QFont DigitFont(int pointSize) {
  // A fixed-pitch font gives every digit glyph the same advance, so a digit's text stays centred
  // the same way whatever its value.
  QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  f.setStyleHint(QFont::Monospace);
  f.setPointSize(pointSize);
  f.setBold(true);
  return f;
}

// A title inside a frame whose own caption the model keeps empty.
QLabel* Heading(const char* text) {
  auto* l = new QLabel(text);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  return l;
}

// A vertical layout installed on `parent` with the given spacing between items.
QVBoxLayout* Column(QWidget* parent, int spacing = 6) {
  auto* l = new QVBoxLayout(parent);
  l->setSpacing(spacing);
  return l;
}

QWidget* Row(std::initializer_list<QWidget*> widgets) {
  // The host has no parent yet; the layout it is added to reparents it. The trailing stretch keeps
  // the widgets at their natural widths on the left.
  auto* host = new QWidget;
  auto* l = new QHBoxLayout(host);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(8);
  for (QWidget* w : widgets) l->addWidget(w);
  l->addStretch(1);
  return host;
}

// The main window's controls in their Tab order.
const std::vector<std::string>& MainWindowTabOrder() {
  // Built once on the first call and reused; SetTabOrder links each name to the one after it.
  static const std::vector<std::string> order = [] {
    std::vector<std::string> o;
    // Appends the elements of an array control: row("cmdF", 7) adds cmdF(0) to cmdF(6).
    auto row = [&o](const char* array, int count) {
      for (int i = 0; i < count; ++i)
        o.push_back(std::string(array) + "(" + std::to_string(i) + ")");
    };
    row("cmdF", 7);
    o.insert(o.end(), {"cmbStepSize", "cmdXmit", "cmdTune", "cmdPTT", "cmdPTTEn"});
    row("cmdVFOB", 7);
    o.push_back("cmbVFOBMode");
    row("optTXVFO", 2);
    o.insert(o.end(), {"cmdA2B", "cmdSwap", "cmbMode", "cmbAGC", "cmbDig", "cmbSource"});
    // The band buttons follow kBandButtons, the same order BuildBands lays them out in, so Tab
    // moves along each grid row.
    for (const BandButtonInfo& b : kBandButtons) o.push_back(b.name);
    o.insert(o.end(),
             {"cmdMute", "cmdSideTone", "cmdVOX", "cmdClipping", "cmdTest", "cmdGetStatus"});
    row("optChan", 2);
    row("cmdM", 2);
    o.insert(o.end(), {"cmdM2V", "cmdV2M", "cmdAmpPwr", "cmdAmpOpr", "cmdTuneAmp"});
    row("optMeter", 6);
    o.insert(o.end(), {"vscRFG", "vscBFO", "cmdBFO", "txtInfo", "txtInData", "cmdViewInData",
                       "txtInCat", "txtOutCAT"});
    return o;
  }();
  return order;
}

}  // namespace

MainWindowView::MainWindowView(frmQD6250& form, PostAction post)
    : form_(form), post_(std::move(post)) {
  setObjectName(QString::fromStdString(form.name));
  // panel_ keeps the panel itself, which PanelNeed and FitScreen measure after it moves into the
  // scroll area.
  auto* central = panel_ = new QWidget;
  // The binding visits every control of the form, and all the widgets start as children of the
  // panel; the Build methods only look them up by name and place them.
  binding_ = std::make_unique<FormBinding>([&form](ControlVisitor& v) { VisitControls(form, v); },
                                           BindingContext{form.name, post_}, central);

  // outer_, body_ and right_ are kept so FitScreen can later move the right-hand column below the
  // body.
  auto* outer = outer_ = new QVBoxLayout(central);
  outer->setContentsMargins(8, 4, 8, 8);
  outer->setSpacing(6);
  outer->addWidget(BuildStatusStrip());

  auto* body = body_ = new QHBoxLayout;
  body->setSpacing(8);
  auto* left = new QVBoxLayout;
  left->addWidget(BuildTransmit());
  left->addWidget(BuildMeter());
  // Stretch 1 hands any spare height in the left column to the receiver's sliders.
  left->addWidget(BuildReceiver(), 1);
  auto* middle = new QVBoxLayout;
  middle->addWidget(BuildVfoA());
  middle->addWidget(BuildVfoB());
  middle->addWidget(BuildModes());
  middle->addWidget(BuildBands());
  middle->addStretch(1);
  auto* right = right_ = new QVBoxLayout;
  right->addWidget(BuildToggles());
  right->addWidget(BuildChannels());
  right->addWidget(BuildAmp());
  right->addStretch(1);
  body->addLayout(left, 0);
  // Only the middle column takes spare width; the side columns keep their natural widths.
  body->addLayout(middle, 1);
  body->addLayout(right, 0);
  outer->addLayout(body, 1);
  outer->addWidget(BuildMessages());

  BuildMenu();
  // The panel scrolls where large fonts make it taller or wider than the
  // screen, rather than cutting controls off.
  QScrollArea* scroll = ScrolledContents(this, central);
  // The window takes ownership of the scroll area and, through it, of the panel.
  setCentralWidget(scroll);
  // The panel's boxes offer their lists; typed text would also be taken as
  // the window's tuning keys.
  for (const auto& b : binding_->all())
    if (auto* combo = qobject_cast<QComboBox*>(b->widget())) combo->lineEdit()->setReadOnly(true);

  // Held from the keyboard as with the mouse: Space or Alt+P keys while held.
  qobject_cast<PanelButton*>(W("cmdPTT"))->setHeldByKeys(true);
  // The sliders take focus by Tab as well as by click, so they can have places in the Tab order
  // set next.
  for (const char* slider : {"vscRFG", "vscBFO"}) W(slider)->setFocusPolicy(Qt::StrongFocus);
  SetTabOrder();
  // The binding syncs once before sizes are settled, so the pass below measures buttons with the
  // model's captions and fonts.
  binding_->Sync();
  // A minimum size given above never cuts a caption off (a larger desktop font).
  for (auto* b : central->findChildren<QAbstractButton*>()) {
    // Buttons with equal minimum and maximum sizes were given a fixed size (the digits) and keep
    // it.
    if (b->minimumSize() == b->maximumSize()) continue;  // a digit's fixed size
    const QSize hint = b->minimumSizeHint();
    // Only a minimum set by a Build method is raised, to the caption's own hint: a toggle given 90
    // px whose caption needs 104 px gets 104.
    if (b->minimumWidth() > 0) b->setMinimumWidth(std::max(b->minimumWidth(), hint.width()));
    if (b->minimumHeight() > 0) b->setMinimumHeight(std::max(b->minimumHeight(), hint.height()));
  }
  // The first fit to the screen, now that every widget's size rules are set.
  FitScreen();
  NameControls(form_.name, *binding_);
  // The readings take the two digit-row hosts and the channel label, so both digit rows must
  // already be built.
  readings_ = std::make_unique<PanelReadings>(form_, *binding_, vfoARow_, vfoBRow_, W("lblChan"));
  announcer_ = new Announcer(central);
  announcements_ = std::make_unique<PanelAnnouncements>(form_, *announcer_);

  // The scroll area and the menu bar are the input areas: a disabled form greys them, not the
  // window itself.
  window_ = std::make_unique<FormWindow>(form_, *this, scroll);
  window_->AddInputArea(menuBar());
  // Key presses go to the focused child rather than the window, so the filter is installed on the
  // application; the destructor removes it, since qApp outlives this view.
  qApp->installEventFilter(this);
  // This first full sync also applies the form's caption, geometry and visibility through the
  // FormWindow.
  Sync();
}

MainWindowView::~MainWindowView() {
  qApp->removeEventFilter(this);
}

void MainWindowView::Sync() {
  qobject_cast<PanelButton*>(W("cmdPTT"))->SettleKeyRelease();
  binding_->Sync();
  // After the binding sync, because new captions or fonts may have grown the panel past the
  // screen.
  FitScreen();
  readings_->Update();
  announcements_->Update();
  window_->Sync();
  // As large as the panel needs, up to what the screen has room for: the
  // panel grows as the radio's reports fill its captions.
  const QSize room = RoomOnScreen(*this);
  // The panel's need, bounded by the screen's room; with no screen, it stays unbounded.
  const QSize fit = room.isEmpty() ? minimumSizeHint() : minimumSizeHint().boundedTo(room);
  // Set only when it changes, and only then is the window moved back onto its screen.
  if (fit != minimumSize()) {
    setMinimumSize(fit);
    window_->KeepOnScreen();
  }
}

QSize MainWindowView::PanelNeed() const {
  // The window holds the menu bar above the panel, so the window's need is the panel's plus the
  // bar's height.
  return panel_->minimumSizeHint() + QSize(0, menuBar()->sizeHint().height());
}

QSize MainWindowView::minimumSizeHint() const {
  QSize need = PanelNeed();
  // Taller than the screen, the panel scrolls down with the scroll bar beside it.
  const QSize room = RoomOnScreen(*this);
  // With room 1200x1000 and a need of 900x1100, a vertical scroll bar appears, and with a 16 px
  // bar the width becomes 916.
  if (!room.isEmpty() && need.height() > room.height())
    need.rwidth() += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  return need;
}

void MainWindowView::Announce(const QString& text) {
  announcer_->Say(text);
}

void MainWindowView::FitScreen() {
  // A large desktop font on a small screen. Too wide, the right-hand column
  // goes under the others (scrolling down beats scrolling sideways); then the
  // panel gives up spacing where it still does not fit, and what even then
  // does not fit scrolls. Each step is taken once, when the panel first
  // needs it (captions grow as the radio reports).
  const QSize room = RoomOnScreen(*this);
  // Without a screen there is no room to compare against, and nothing is changed.
  if (room.isEmpty()) return;
  // Scrolling down, the panel also has the scroll bar beside it.
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  auto tooWide = [&](QSize need) {
    // The scroll bar's width is reserved only when the height overflows too, since only then is
    // there a vertical bar: with room 1000 wide, a 16 px bar and a need of 990x1200, 990 > 984
    // counts as too wide.
    return need.width() > room.width() - (need.height() > room.height() ? bar : 0);
  };
  QSize need = PanelNeed();
  if (!fitted_.wrapped && tooWide(need)) {
    fitted_.wrapped = true;
    auto* row = new QHBoxLayout;
    // takeAt(0) empties right_ one item at a time; widgets move into the new row, top-aligned, and
    // each emptied layout item, including right_'s stretch, is deleted. right_ stays in body_ with
    // nothing in it.
    while (QLayoutItem* item = right_->takeAt(0)) {
      if (item->widget()) row->addWidget(item->widget(), 0, Qt::AlignTop);
      delete item;
    }
    row->addStretch(1);
    // The new row goes just below body_, above the message row.
    outer_->insertLayout(outer_->indexOf(body_) + 1, row);
    need = PanelNeed();
  }
  // The fitted_ flags let each direction tighten only once; a later call whose overflow was
  // already handled returns at the next check.
  const bool across = !fitted_.across && tooWide(need);
  const bool down = !fitted_.down && need.height() > room.height();
  if (!across && !down) return;
  fitted_.across |= across;
  fitted_.down |= down;
  // Only the directions newly found to overflow are passed on.
  Tighten(panel_, across, down);
}

void MainWindowView::SetTabOrder() {
  const std::vector<std::string>& order = MainWindowTabOrder();
  // Each call links one pair, so n names give n - 1 links, making a single chain from the first
  // frequency digit to txtOutCAT.
  for (std::size_t i = 0; i + 1 < order.size(); ++i)
    QWidget::setTabOrder(W(order[i]), W(order[i + 1]));
}

QWidget* MainWindowView::W(const std::string& name) const {
  QWidget* w = binding_->Widget(name);
  // Every name looked up here must be a bound widget; Q_ASSERT checks this only in debug builds.
  Q_ASSERT(w);
  return w;
}

QWidget* MainWindowView::W(const std::string& array, int index) const {
  // W("cmdF", 3) looks up "cmdF(3)".
  return W(array + "(" + std::to_string(index) + ")");
}

QGroupBox* MainWindowView::Frame(const std::string& name) const {
  // Null when the control is not a QGroupBox.
  return qobject_cast<QGroupBox*>(W(name));
}

void MainWindowView::Indicator(const std::string& name, int minWidth) const {
  auto* l = qobject_cast<QLabel*>(W(name));
  // A sunken, centred readout; its height floor grows with a larger desktop font.
  l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  l->setAlignment(Qt::AlignCenter);
  l->setMinimumWidth(minWidth);
  l->setMinimumHeight(FontScaled(22));
}

QWidget* MainWindowView::BuildStatusStrip() {
  for (const char* n : {"lblXMTRCV", "lblREMOTE", "lblComStat", "lblFWType", "lblExtPTT"})
    Indicator(n, 96);
  // The loop above already gave lblFWType 96 px; this call raises its minimum to 150.
  Indicator("lblFWType", 150);
  Indicator("lblU", 26);
  // Flashes at every sync: a fixed size spares the whole window a relayout.
  W("lblU")->setFixedSize(FontScaled(26), FontScaled(22));
  // The trace shape gets a fixed size, so its size never depends on the layout around it.
  W("shaTrace")->setFixedSize(FontScaled(18), FontScaled(18));
  auto* strip = Row({W("shaTrace"), W("lblU"), W("lblXMTRCV"), W("lblREMOTE"), W("lblComStat"),
                     W("lblFWType"), W("lblExtPTT")});
  return strip;
}

QWidget* MainWindowView::DigitRow(const std::string& digitArray, const std::string& comma,
                                  const std::string& point, const DigitRowSize& size) const {
  auto* host = new QWidget;
  host->setObjectName(QString::fromStdString(digitArray) + "Row");
  auto* row = new QHBoxLayout(host);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(size.spacing);
  const QFont font = DigitFont(size.pointSize);
  auto add = [&](QWidget* w, int width) {
    // The widget's object name is its control name, so this finds its binding; the digit font
    // becomes the base the model's font settings apply on.
    binding_->Find(w->objectName().toStdString())->SetBaseFont(font);
    // A fixed size keeps the digit row from resizing when a caption or font changes.
    w->setFixedSize(width, size.height);
    row->addWidget(w);
  };
  // 14,250.00: the comma after the megahertz, the point before the tens of hertz.
  std::vector<QWidget*> digits;
  for (int i = 0; i < 7; ++i) {
    QWidget* digit = W(digitArray, i);
    add(digit, size.digitWidth);
    digit->setFocusPolicy(Qt::StrongFocus);  // the arrow keys step a focused digit
    qobject_cast<PanelButton*>(digit)->setFocusRing(true);
    digits.push_back(digit);
    if (i == 1) add(W(comma), size.markWidth);
    if (i == 4) add(W(point), size.markWidth);
  }
  // The comma and point are flat marks outside the Tab order; only the seven digits take focus.
  for (const std::string& mark : {comma, point}) {
    W(mark)->setFocusPolicy(Qt::NoFocus);
    qobject_cast<QPushButton*>(W(mark))->setFlat(true);
  }
  auto* input = new DigitRowInput(digits, digits.front());
  // A step from a digit is posted as a "Step" action on that element: index 2 in the cmdF row
  // becomes control "cmdF(2)", with the button that was given.
  connect(input, &DigitRowInput::step, this, [this, digitArray](int index, int button) {
    Action a;
    a.form = form_.name;
    a.control = digitArray + "(" + std::to_string(index) + ")";
    a.event = "Step";
    a.button = button;
    post_(a);
  });
  return host;
}

QWidget* MainWindowView::BuildVfoA() {
  auto* box = new QGroupBox("VFO A");
  auto* grid = new QGridLayout(box);
  vfoARow_ =
      DigitRow("cmdF", "Command1", "Command2",
               {.pointSize = 30, .spacing = 3, .height = 66, .digitWidth = 46, .markWidth = 22});
  // The host's layout is the QHBoxLayout made in DigitRow, so "kHz" follows the last digit,
  // aligned to the digits' bottom.
  auto* digits = qobject_cast<QHBoxLayout*>(vfoARow_->layout());
  auto* khz = new QLabel("kHz");
  digits->addSpacing(6);
  digits->addWidget(khz, 0, Qt::AlignBottom);
  grid->addWidget(vfoARow_, 0, 0, Qt::AlignLeft);
  Indicator("lblInfo", 150);
  grid->addWidget(W("lblInfo"), 1, 0, Qt::AlignLeft);

  QGroupBox* knob = Frame("fraExtKnob");
  auto* k = new QGridLayout(knob);
  k->addWidget(W("cmbStepSize"), 0, 0, 1, 2);
  k->addWidget(W("lblUp"), 1, 0);
  k->addWidget(W("lblDn"), 1, 1);
  W("cmbStepSize")->setMinimumWidth(90);
  // The knob frame spans both rows of column 1, beside the digits and lblInfo, aligned to the top.
  grid->addWidget(knob, 0, 1, 2, 1, Qt::AlignTop);
  grid->setColumnStretch(0, 1);
  return box;
}

QWidget* MainWindowView::BuildVfoB() {
  QGroupBox* box = Frame("Frame4");
  auto* grid = new QGridLayout(box);
  vfoBRow_ =
      DigitRow("cmdVFOB", "cmdCma", "cmdDot",
               {.pointSize = 16, .spacing = 2, .height = 38, .digitWidth = 28, .markWidth = 14});
  // VFO B's mode box sits right after its digits, with the stretch holding both to the left.
  auto* digits = new QHBoxLayout;
  digits->addWidget(vfoBRow_);
  digits->addSpacing(8);
  digits->addWidget(W("cmbVFOBMode"));
  digits->addStretch(1);
  grid->addLayout(digits, 0, 0, 1, 3);

  Indicator("lblTXA", 40);
  Indicator("lblTXB", 40);
  Indicator("lblSplit", 80);
  // Each transmit-VFO option sits beside its indicator; the split readout and the A-to-B and swap
  // buttons sit at the right, spanning both rows.
  grid->addWidget(W("optTXVFO", 0), 1, 0);
  grid->addWidget(W("lblTXA"), 1, 1);
  grid->addWidget(W("optTXVFO", 1), 2, 0);
  grid->addWidget(W("lblTXB"), 2, 1);
  auto* side = new QGridLayout;
  side->addWidget(W("lblSplit"), 0, 0, 1, 2);
  side->addWidget(W("cmdA2B"), 1, 0);
  side->addWidget(W("cmdSwap"), 1, 1);
  grid->addLayout(side, 1, 2, 2, 1, Qt::AlignRight);
  grid->setColumnStretch(2, 1);
  return box;
}

QWidget* MainWindowView::BuildModes() {
  auto* box = new QGroupBox("Mode");
  auto* grid = new QGridLayout(box);
  const char* pairs[][2] = {{"lblMode", "cmbMode"},
                            {"lblAGC", "cmbAGC"},
                            {"lblDig", "cmbDig"},
                            {"lblSource", "cmbSource"}};
  int column = 0;
  for (auto& [label, combo] : pairs) {
    qobject_cast<QLabel*>(W(label))->setBuddy(W(combo));  // names the box to a screen reader
    // Each label sits above its box, one pair per column, in the order Mode, AGC, Digital, Source.
    grid->addWidget(W(label), 0, column);
    grid->addWidget(W(combo), 1, column);
    W(combo)->setMinimumWidth(100);
    ++column;
  }
  return box;
}

QWidget* MainWindowView::BuildMeter() {
  auto* box = new QGroupBox("Meter");
  auto* l = Column(box, 2);
  // The scale is text laid out in columns: a fixed-pitch font and a bar
  // exactly as wide as the scale's 38 characters keep the marks over the bar.
  auto* scale = qobject_cast<QLabel*>(W("lblMeterScale"));
  QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  mono.setStyleHint(QFont::Monospace);
  mono.setPointSize(9);
  // Set as the base font too, so later syncs apply the model's font on top of it rather than
  // replacing it with the default.
  binding_->Find("lblMeterScale")->SetBaseFont(mono);
  scale->setFont(mono);
  // The scale's width is 38 zeros in this font, and the meter bar is given the same width.
  const int width = QFontMetrics(mono).horizontalAdvance(QString(38, QChar('0')));
  scale->setFixedWidth(width);
  scale->setMinimumHeight(QFontMetrics(mono).height() + 2);
  W("pbMeter")->setFixedSize(width, 22);
  l->addWidget(W("pbMeter"), 0, Qt::AlignHCenter);
  l->addWidget(scale, 0, Qt::AlignHCenter);
  auto* choices = new QGridLayout;
  choices->setHorizontalSpacing(4);
  for (int i = 0; i < 6; ++i) {
    auto* pair = new QHBoxLayout;
    pair->setSpacing(1);
    pair->addWidget(W("optMeter", i));
    pair->addWidget(W("lblMeter", i));
    // Two rows of three: optMeter(4) and lblMeter(4) go to row 1, column 1.
    choices->addLayout(pair, i / 3, i % 3);
  }
  l->addLayout(choices);
  return box;
}

QWidget* MainWindowView::BuildTransmit() {
  QGroupBox* box = Frame("fraLeftButtons");
  auto* grid = new QGridLayout(box);
  grid->addWidget(Heading("Transmit"), 0, 0, 1, 2);
  for (const char* n : {"cmdXmit", "cmdTune", "cmdPTTEn"}) W(n)->setMinimumHeight(30);
  W("cmdPTT")->setMinimumHeight(44);
  QFont pttFont = W("cmdPTT")->font();
  // The PTT caption is 3 points larger than the default and bold; set as the base, later syncs
  // keep it.
  pttFont.setPointSize(pttFont.pointSize() + 3);
  pttFont.setBold(true);
  binding_->Find("cmdPTT")->SetBaseFont(pttFont);
  Indicator("lblPTTEn", 60);
  Indicator("lblInBand", 60);
  grid->addWidget(W("cmdXmit"), 1, 0);
  grid->addWidget(W("cmdTune"), 1, 1);
  grid->addWidget(W("cmdPTT"), 2, 0, 1, 2);
  grid->addWidget(W("cmdPTTEn"), 3, 0);
  grid->addWidget(W("lblPTTEn"), 3, 1);
  // This "Band" label is the panel's own, outside the model, and only names the lblInBand readout.
  grid->addWidget(new QLabel("Band"), 4, 0);
  grid->addWidget(W("lblInBand"), 4, 1);
  return box;
}

QWidget* MainWindowView::BuildToggles() {
  QGroupBox* box = Frame("fraRightButtons");
  auto* grid = new QGridLayout(box);
  grid->addWidget(Heading("Functions"), 0, 0, 1, 2);
  const char* pairs[][2] = {{"cmdMute", "lblMute"},
                            {"cmdSideTone", "lblSideTone"},
                            {"cmdVOX", "lblVox"},
                            {"cmdClipping", "lblClipping"},
                            {"cmdTest", "lblTest"}};
  int row = 1;
  for (auto& [button, label] : pairs) {
    // Each function button is followed in its row by its state readout; the fault lamp and its
    // readout take the next row, and Get Status spans the last.
    Indicator(label, 110);
    W(button)->setMinimumWidth(90);
    grid->addWidget(W(button), row, 0);
    grid->addWidget(W(label), row, 1);
    ++row;
  }
  Indicator("lblFault", 110);
  // The fault lamp gets a fixed size that scales with a larger desktop font.
  W("shaFault")->setFixedSize(FontScaled(22), FontScaled(22));
  grid->addWidget(W("shaFault"), row, 0, Qt::AlignCenter);
  grid->addWidget(W("lblFault"), row, 1);
  grid->addWidget(W("cmdGetStatus"), row + 1, 0, 1, 2);
  return box;
}

QWidget* MainWindowView::BuildReceiver() {
  auto* host = new QWidget;
  auto* row = new QHBoxLayout(host);
  row->setContentsMargins(0, 0, 0, 0);

  QGroupBox* rf = Frame("fraRF");
  auto* r = new QGridLayout(rf);
  W("vscRFG")->setMinimumHeight(110);
  W("txtRFG")->setFixedWidth(FontScaled(52));
  r->addWidget(W("vscRFG"), 0, 0, 2, 1, Qt::AlignHCenter);
  r->addWidget(W("txtRFG"), 0, 1, Qt::AlignTop);

  QGroupBox* bfo = Frame("fraBFO");
  auto* b = new QGridLayout(bfo);
  W("vscBFO")->setMinimumHeight(110);
  W("txtBFO")->setFixedWidth(FontScaled(52));
  Indicator("lblPorM", 30);
  Indicator("lblBFOOn", 44);
  // The slider spans four rows; row 3's stretch takes the spare height, keeping the readouts and
  // button at the top.
  b->addWidget(W("vscBFO"), 0, 0, 4, 1, Qt::AlignHCenter);
  b->addWidget(W("lblPorM"), 0, 1);
  b->addWidget(W("txtBFO"), 0, 2);
  b->addWidget(W("lblBFOHz"), 0, 3);
  b->addWidget(W("cmdBFO"), 1, 1, 1, 2);
  b->addWidget(W("lblBFOOn"), 1, 3);
  b->setRowStretch(3, 1);
  // The two value boxes only show the bars' positions.
  for (const char* n : {"txtRFG", "txtBFO"}) {
    auto* edit = qobject_cast<QLineEdit*>(W(n));
    edit->setReadOnly(true);
    // Without focus they also stay out of the Tab chain, so Tab passes from each slider straight
    // on.
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setAlignment(Qt::AlignRight);
  }
  row->addWidget(rf);
  row->addWidget(bfo, 1);
  return host;
}

QWidget* MainWindowView::BuildBands() {
  QGroupBox* box = Frame("fraBand");
  auto* grid = new QGridLayout(box);
  grid->setSpacing(4);
  for (std::size_t i = 0; i < kBandButtons.size(); ++i) {
    QWidget* b = W(kBandButtons[i].name);
    b->setMinimumSize(58, 30);
    // Six band buttons per row: the eighth (index 7) goes to row 1, column 1.
    grid->addWidget(b, static_cast<int>(i / 6), static_cast<int>(i % 6));
  }
  return box;
}

QWidget* MainWindowView::BuildChannels() {
  QGroupBox* box = Frame("Frame3");
  auto* grid = new QGridLayout(box);
  grid->addWidget(W("optChan", 0), 0, 0, 1, 4);
  grid->addWidget(W("optChan", 1), 1, 0, 1, 4);
  const QFont mid = DigitFont(16);
  grid->addWidget(W("lblChan"), 2, 0);
  std::vector<QWidget*> digits;
  for (int i = 0; i < 2; ++i) {
    binding_->Find("cmdM(" + std::to_string(i) + ")")->SetBaseFont(mid);
    // The channel digits get a fixed size and take focus with a focus ring, as the frequency
    // digits do.
    W("cmdM", i)->setFixedSize(28, 38);
    W("cmdM", i)->setFocusPolicy(Qt::StrongFocus);
    qobject_cast<PanelButton*>(W("cmdM", i))->setFocusRing(true);
    grid->addWidget(W("cmdM", i), 2, 1 + i);
    digits.push_back(W("cmdM", i));
  }
  // A channel digit steps while held, so a key's step is a press and its release.
  auto* input = new DigitRowInput(digits, box);
  // Each step is posted as MouseDown then MouseUp on the channel digit, with the given button.
  connect(input, &DigitRowInput::step, this, [this](int index, int button) {
    Action a;
    a.form = form_.name;
    a.control = "cmdM(" + std::to_string(index) + ")";
    a.button = button;
    a.event = "MouseDown";
    post_(a);
    a.event = "MouseUp";
    post_(a);
  });
  auto* transfer = new QVBoxLayout;
  transfer->addWidget(W("cmdM2V"));
  transfer->addWidget(W("cmdV2M"));
  // The transfer buttons go in column 3, whose stretch takes the spare width.
  grid->addLayout(transfer, 2, 3);
  grid->setColumnStretch(3, 1);
  return box;
}

QWidget* MainWindowView::BuildAmp() {
  QGroupBox* box = Frame("fraAmp");
  auto* grid = new QGridLayout(box);
  const char* pairs[][2] = {
      {"cmdAmpPwr", "lblAmpPwr"}, {"cmdAmpOpr", "lblAmpOpStby"}, {"cmdTuneAmp", "lblAmpTuned"}};
  int row = 0;
  for (auto& [button, label] : pairs) {
    Indicator(label, 110);
    grid->addWidget(W(button), row, 0);
    grid->addWidget(W(label), row, 1);
    ++row;
  }
  return box;
}

QWidget* MainWindowView::BuildCat() {
  QGroupBox* box = Frame("fraCAT");
  auto* grid = new QGridLayout(box);
  grid->addWidget(new QLabel("In"), 0, 0);
  grid->addWidget(W("txtInCat"), 0, 1);
  grid->addWidget(new QLabel("Out"), 1, 0);
  grid->addWidget(W("txtOutCAT"), 1, 1);
  return box;
}

QWidget* MainWindowView::BuildMessages() {
  auto* host = new QWidget;
  auto* row = new QHBoxLayout(host);
  row->setContentsMargins(0, 0, 0, 0);
  for (const char* n : {"txtInfo", "txtInData"}) {
    auto* edit = qobject_cast<QPlainTextEdit*>(W(n));
    // A fixed height, scaled for the desktop font; Tab moves the focus on instead of typing a tab.
    edit->setFixedHeight(FontScaled(62));
    edit->setTabChangesFocus(true);
  }
  // The two text boxes share the spare width 3 to 2; the button and the CAT frame keep their
  // natural widths.
  row->addWidget(W("txtInfo"), 3);
  row->addWidget(W("txtInData"), 2);
  row->addWidget(W("cmdViewInData"), 0, Qt::AlignTop);
  row->addWidget(BuildCat());
  return host;
}

void MainWindowView::BuildMenu() {
  const std::vector<std::pair<const char*, std::vector<const char*>>> menus = {
      {"mnuFile", {"mnuFileExit"}},
      {"mnuScan", {"mnuScanBands", "mnuScanFreqs", "mnuScanBandMap"}},
      {"mnuSetup", {"mnuPortSetup", "mnuAudioSetup", "mnuCATSetup", "mnuChannelSetup"}},
      {"mnuHelp", {"mnuHelpAbout", "mnuHelpQD6250"}},
  };
  for (const auto& [top, entries] : menus) {
    // Each top entry is a bound QAction given a submenu of its bound entries, so the model's
    // captions and states reach the menu through the binding.
    QAction* topAction = binding_->MenuAction(top);
    auto* menu = new QMenu(this);
    for (const char* entry : entries) menu->addAction(binding_->MenuAction(entry));
    topAction->setMenu(menu);
    menuBar()->addAction(topAction);
  }
}

void MainWindowView::closeEvent(QCloseEvent* e) {
  // Ending the program is the core's business: it saves and closes the ports.
  e->ignore();
  Action a;
  a.form = form_.name;
  a.control = "unload";
  a.event = "Unload";
  post_(a);
}

bool MainWindowView::eventFilter(QObject* watched, QEvent* e) {
  // The window sees a key before its controls, and the control still gets it.
  if (e->type() != QEvent::KeyPress) return false;
  auto* w = qobject_cast<QWidget*>(watched);
  if (!w || w->window() != this) return false;
  QWidget* focus = QApplication::focusWidget();
  // The filter sees a key press at each widget it propagates through; only the focus widget's pass
  // (or the window's own, when nothing has focus) posts it, so each press is posted once.
  if (focus ? w != focus : w != this) return false;  // once, not per propagation step
  auto* key = static_cast<QKeyEvent*>(e);
  Action a;
  a.form = form_.name;
  a.control = "Form";
  a.event = "KeyDown";
  a.keyCode = PanelKeyCode(key->key());
  a.shift = ShiftMask(key->modifiers());
  // Keys that PanelKeyCode maps to 0 are not posted.
  if (a.keyCode != 0) post_(a);
  return false;
}

}  // namespace qd::gui
