/*
 * Gives Qt's accessibility layer names, roles and values for the panel's widgets. NameControls
 * runs once per laid-out form and picks each control's name from the main-window table, the band
 * buttons, the meter labels or the dialog and list-row tables, falling back on the tool tip; combo
 * boxes are named through a buddy label instead. PanelReadings::Update rebuilds the main window's
 * changing readings (VFO digits, channel, sliders, indicators, meter) from the model form after
 * each sync. SetName and SetDescription write only on a change, so an idle update raises no
 * events. InstallAccessibleWidgets registers, once, a factory that gives the panel's own widget
 * classes their roles.
 */
#include "gui/accessible_names.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QWidget>

#include <map>

#include "gui/announcer.h"
#include "gui/dialog_view.h"
#include "gui/panel_widgets.h"

namespace qd::gui {

namespace {

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// "cmdF" and 3 give "cmdF(3)", the member name the binding looks controls up by.
std::string Indexed(const std::string& array, int i) {
  return array + "(" + std::to_string(i) + ")";
}

// Names of main-window controls whose caption is a symbol, an abbreviation
// or nothing at all.
const std::map<std::string, const char*>& MainWindowNames() {
  // Built once on the first call; a control missing from this table keeps whatever name the later
  // rules in NameControls give it.
  static const std::map<std::string, const char*> names{
      {"shaTrace", "Link activity lamp"},
      {"shaFault", "Fault lamp"},
      {"lblU", "Sync indicator"},
      {"Command1", "Comma"},
      {"Command2", "Point"},
      {"cmdCma", "Comma"},
      {"cmdDot", "Point"},
      {"cmbStepSize", "Knob step size"},
      {"cmbVFOBMode", "VFO B mode"},
      {"cmbMode", "Mode"},
      {"cmbAGC", "AGC"},
      {"cmbDig", "Digital mode"},
      {"cmbSource", "Audio source"},
      {"cmdPTTEn", "PTT enable"},
      {"cmdMute", "Speaker"},
      {"cmdClipping", "Clipping"},
      {"cmdBFO", "BFO on or off"},
      {"cmdA2B", "Copy VFO A to VFO B"},
      {"cmdM2V", "Memory to VFO"},
      {"cmdV2M", "VFO to memory"},
      {"cmdAmpPwr", "Amplifier power"},
      {"cmdAmpOpr", "Amplifier operate or standby"},
      {"cmdTuneAmp", "Amplifier tune"},
      {"txtInfo", "Messages"},
      {"txtInData", "Data from the radio"},
      {"txtBFO", "BFO offset in hertz"},
      {"txtRFG", "RF gain in percent"},
      {"txtInCat", "CAT received"},
      {"txtOutCAT", "CAT sent"},
      {"fraLeftButtons", "Transmit"},
      {"fraRightButtons", "Functions"},
      {"fraExtKnob", "External knob"},
  };
  return names;
}

// Indicators read as "<what>, <state>"; `blank` is the state an empty caption shows.
struct IndicatorName {
  const char* control;
  const char* what;
  const char* blank;
};
// Update reads each caption from the bound widget: lblSplit showing "Split On" reads "Split, Split
// On", and with an empty caption it reads "Split, off".
constexpr IndicatorName kIndicators[] = {
    {"lblXMTRCV", "Radio", "off"},
    {"lblREMOTE", "Control", "unknown"},
    {"lblComStat", "Radio link", "unknown"},
    {"lblFWType", "Firmware", "unknown"},
    {"lblInfo", "VFO A", "no channel"},
    {"lblTXA", "Transmit VFO A", "off"},
    {"lblTXB", "Transmit VFO B", "off"},
    {"lblSplit", "Split", "off"},
    {"lblPTTEn", "PTT enable", "unknown"},
    {"lblInBand", "Band", "in band"},
    {"lblMute", "Speaker", "unknown"},
    {"lblSideTone", "Side tone", "unknown"},
    {"lblVox", "VOX", "unknown"},
    {"lblClipping", "Clipping", "unknown"},
    {"lblTest", "Test", "off"},
    {"lblFault", "Fault", "none"},
    {"lblBFOOn", "BFO", "off"},
    {"lblPorM", "BFO offset sign", "none"},
    {"lblAmpPwr", "Amplifier power", "unknown"},
    {"lblAmpOpStby", "Amplifier", "unknown"},
    {"lblAmpTuned", "Amplifier tuning", "unknown"},
    {"lblMeterScale", "Meter scale", "none"},
};

// The external key's lamp says its state only by colour (its tool tip lists them).
QString ExtPttState(Colour back) {
  // The colours are compared exactly, so any other back colour, including an unset one, reads
  // "disabled".
  if (back == colour::kGreen) return "ready";
  if (back == colour::kRed) return "active";
  return "disabled";
}

QString Simplified(const std::string& caption) {
  return WithoutMnemonic(caption).simplified();
}

// Index-aligned with the digit buttons (0 is the 10 MHz place); DigitRow reads places[i] for each
// i below its count, so count must not exceed these arrays.
constexpr const char* kVfoPlaces[] = {"10 MHz", "1 MHz",  "100 kHz", "10 kHz",
                                      "1 kHz",  "100 Hz", "10 Hz"};
constexpr const char* kChannelPlaces[] = {"tens", "units"};

// The name a control of a list dialog has by its row: "Row 3 frequency".
QString ListRowName(const std::string& formName, const std::string& control) {
  // Only array members "name(n)" get a row name; a plain control name returns empty, which leaves
  // NameControls to use the tool tip.
  const auto open = control.find('(');
  if (open == std::string::npos) return {};
  const std::string base = control.substr(0, open);
  // Indices start at zero, so "txtFreq(2)" becomes "Row 3 frequency".
  const int row = std::stoi(control.substr(open + 1)) + 1;
  const QString prefix = QString("Row %1").arg(row);
  if (base == "txtFreq") return prefix + " frequency";
  if (base == "txtMode") return prefix + " mode";
  if (base == "txtInfo") return prefix + " note";
  if (base == "Check1") return prefix + ", scan";
  // Option1 rows are named only in frmBandSelect; in any other form they get no name here.
  if (base == "Option1" && formName == "frmBandSelect") return prefix + ", tune";
  return {};
}

QString DialogName(const std::string& formName, const std::string& control) {
  static const std::map<std::string, const char*> names{
      {"frmScanBands:txtScanLow", "Lower limit in MHz"},
      {"frmScanBands:txtScanHi", "Upper limit in MHz"},
      {"frmScanBands:txtFreq", "Sending"},
      {"frmScanFreqs:txtDelay", "Delay in seconds"},
      {"frmChannelSetup:lsbChList", "Channel list"},
      {"frmChannelSetup:lblProgress", "Transfer progress"},
      {"frmBandSelect:fraBand", "Frequency list"},
  };
  // The key is "form:control"; a miss falls through to row naming, and a control matching neither
  // gets an empty name.
  auto it = names.find(formName + ":" + control);
  if (it != names.end()) return it->second;
  return ListRowName(formName, control);
}

// The label a box has beside it (its buddy), or nullptr.
QLabel* LabelOf(QWidget* w) {
  // Only the direct children of the same parent are searched; a widget with no parent has no
  // label.
  if (!w->parentWidget()) return nullptr;
  for (QLabel* l : w->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
    if (l->buddy() == w) return l;
  return nullptr;
}

// On Linux a screen reader names a combo box by the label that points at it
// and reads its text as the value: a box with no label beside it gets a
// hidden one. Its entry field, a text of its own, takes the same name.
void NameComboBox(QComboBox* combo, const QString& name) {
  QLabel* label = LabelOf(combo);
  if (!label) {
    // With no name, the tool tip (without its mnemonic) becomes the hidden label's text; the label
    // is parented to the combo's parent.
    label = new QLabel(name.isEmpty() ? WithoutMnemonic(combo->toolTip().toStdString()) : name,
                       combo->parentWidget());
    label->setBuddy(combo);
    label->hide();
  }
  // An editable combo's entry takes the label's text, so an existing visible label wins over the
  // name passed in.
  if (combo->lineEdit()) SetName(combo->lineEdit(), WithoutMnemonic(label->text().toStdString()));
}

QString CurrentName(QWidget* w) {
  // This is the name Qt reports now, which may come from a caption as well as setAccessibleName;
  // it is empty when Qt has no interface.
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
  return iface ? iface->text(QAccessible::Name) : QString();
}

// The meter bar: a progress bar whose value is read when asked, so a new
// reading at every sync sends nothing a screen reader would speak.
class MeterAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit MeterAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::ProgressBar) {}
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  QString text(QAccessible::Text t) const override {
    // Built at query time, e.g. "12 of 21", so a new meter value sends no event.
    if (t == QAccessible::Value)
      return QString("%1 of %2").arg(bar()->value()).arg(bar()->maximum());
    return QAccessibleWidget::text(t);
  }
  QVariant currentValue() const override { return bar()->value(); }
  // Writes are ignored: assistive tools cannot move the meter.
  void setCurrentValue(const QVariant&) override {}
  QVariant maximumValue() const override { return bar()->maximum(); }
  QVariant minimumValue() const override { return bar()->minimum(); }
  QVariant minimumStepSize() const override { return 1; }

 private:
  MeterBar* bar() const { return static_cast<MeterBar*>(widget()); }
};

// An option button: Qt reads a button that is not auto-exclusive as a check
// box, but the model keeps the group exclusive, so it is a radio button.
class OptionAccessible : public QAccessibleWidget {
 public:
  explicit OptionAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::RadioButton) {}
  QString text(QAccessible::Text t) const override {
    // An explicitly set accessible name wins; the caption without its mnemonic is used only when
    // none is set.
    QString s = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && s.isEmpty()) s = WithoutMnemonic(button()->text().toStdString());
    return s;
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    // The checked state is read from the button at each query.
    s.checkable = true;
    s.checked = button()->isChecked();
    return s;
  }
  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();
    // The press action is offered only while the button is enabled, and doAction checks again
    // before clicking.
    if (button()->isEnabled()) names.prepend(pressAction());
    return names;
  }
  void doAction(const QString& name) override {
    if (name == pressAction()) {
      if (button()->isEnabled()) button()->click();
      return;
    }
    QAccessibleWidget::doAction(name);
  }

 private:
  QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

// Matches on the meta-object class name; returning nullptr leaves Qt's own interfaces in place for
// every other class.
QAccessibleInterface* PanelWidgetFactory(const QString& className, QObject* object) {
  auto* w = qobject_cast<QWidget*>(object);
  if (!w) return nullptr;
  if (className == QLatin1String(MeterBar::staticMetaObject.className()))
    return new MeterAccessible(w);
  if (className == QLatin1String(ShapeView::staticMetaObject.className()))
    return new QAccessibleWidget(w, QAccessible::Graphic);
  if (className == QLatin1String(DialogView::staticMetaObject.className()))
    return new QAccessibleWidget(w, QAccessible::Dialog);
  if (className == QLatin1String(OptionWidget::staticMetaObject.className()))
    return new OptionAccessible(w);
  if (className == QLatin1String(Announcer::staticMetaObject.className()))
    return new QAccessibleWidget(w, QAccessible::Notification);
  return nullptr;
}

}  // namespace

void SetName(QWidget* w, const QString& name) {
  // A null widget is ignored; skipping an equal name keeps an unchanged reading from raising a
  // name-change event.
  if (w && w->accessibleName() != name) w->setAccessibleName(name);
}

void SetDescription(QWidget* w, const QString& description) {
  if (w && w->accessibleDescription() != description) w->setAccessibleDescription(description);
}

void InstallAccessibleWidgets() {
  // The static initializer runs once, so repeated calls install the factory only once.
  static const bool installed = [] {
    QAccessible::installFactory(PanelWidgetFactory);
    return true;
  }();
  (void)installed;
}

QString FrequencyReading(const QString& vfo, const std::string& digits) {
  // 1420000 in tens of hertz is 14.200.00 MHz: megahertz, kilohertz, tens of hertz.
  std::string d = digits;
  // Padding or cutting to seven characters keeps every substr position valid.
  d.resize(7, ' ');
  QString mhz = Q(d.substr(0, 2)).trimmed();
  // "0710000" reads "7.100.00 MHz": one leading zero of the megahertz is dropped, while the
  // kilohertz and tens-of-hertz parts keep theirs.
  if (mhz.size() > 1 && mhz.startsWith('0')) mhz.remove(0, 1);
  return QString("%1, %2.%3.%4 MHz").arg(vfo, mhz, Q(d.substr(2, 3)), Q(d.substr(5, 2)));
}

void NameControls(const std::string& formName, FormBinding& binding) {
  const bool main = formName == "frmQD6250";
  for (const auto& b : binding.all()) {
    QWidget* w = b->widget();
    if (!w) continue;
    const std::string& control = b->name();
    QString name;
    if (main) {
      auto it = MainWindowNames().find(control);
      if (it != MainWindowNames().end()) name = it->second;
      // A band text starting with a digit reads "20 metres band"; any other reads "<band> band".
      for (const BandButtonInfo& band : kBandButtons)
        if (control == band.name)
          name = QChar(band.band[0]).isDigit() ? QString("%1 metres band").arg(band.band)
                                               : QString("%1 band").arg(band.band);
      if (control.rfind("optMeter(", 0) == 0) {
        // substr(8) keeps "(n)", so "optMeter(2)" takes its name from the current text of
        // "lblMeter(2)"; that is why names must be set after a sync.
        const std::string label = "lblMeter" + control.substr(8);
        if (auto* l = binding.Find(label))
          name = "Meter " + l->widget()->property("text").toString();
      }
    } else {
      name = DialogName(formName, control);
    }
    // Combos are named only through their label, so the tool-tip and scroll-bar steps below are
    // skipped for them.
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
      NameComboBox(combo, name);
      continue;
    }
    // The tool tip is used only when no rule gave a name and Qt reports none either, so a button's
    // own caption is not overridden.
    if (name.isEmpty() && CurrentName(w).trimmed().isEmpty())
      name = WithoutMnemonic(w->toolTip().toStdString());
    if (!name.isEmpty()) SetName(w, name);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
      // The scroll bars take the area's name as it stands after SetName, e.g. "Scroll Messages"
      // and "Scroll Messages sideways".
      SetName(area->verticalScrollBar(), "Scroll " + CurrentName(w));
      SetName(area->horizontalScrollBar(), "Scroll " + CurrentName(w) + " sideways");
    }
  }
}

PanelReadings::PanelReadings(frmQD6250& form, FormBinding& binding, QWidget* vfoARow,
                             QWidget* vfoBRow, QWidget* channelRow)
    : form_(form),
      binding_(binding),
      vfoARow_(vfoARow),
      vfoBRow_(vfoBRow),
      channelRow_(channelRow) {}

void PanelReadings::DigitRow(const char* array, int count, const QString& rowName, QWidget* row,
                             const char* const* places) {
  SetName(row, rowName);
  for (int i = 0; i < count; ++i) {
    QWidget* digit = binding_.Widget(Indexed(array, i));
    auto* button = qobject_cast<QAbstractButton*>(digit);
    // Digits whose widget is not a button are skipped.
    if (!button) continue;
    // A name such as "1 MHz digit, 4", with the whole row's reading as the description, so each
    // digit is heard in context.
    SetName(digit, QString("%1 digit, %2").arg(places[i], button->text()));
    SetDescription(digit, rowName);
  }
}

void PanelReadings::Update() {
  std::string a, b;
  // The captions are joined in index order into the seven-digit string FrequencyReading expects.
  for (const Button& d : form_.cmdF) a += d.caption;
  for (const Button& d : form_.cmdVFOB) b += d.caption;
  DigitRow("cmdF", 7, FrequencyReading("VFO A", a), vfoARow_, kVfoPlaces);
  DigitRow("cmdVFOB", 7, FrequencyReading("VFO B", b), vfoBRow_, kVfoPlaces);
  DigitRow("cmdM", 2, Q("Channel " + form_.cmdM[0].caption + form_.cmdM[1].caption), channelRow_,
           kChannelPlaces);

  QString rfg = Q(form_.txtRFG.text).trimmed();
  while (rfg.size() > 1 && rfg.startsWith('0')) rfg.remove(0, 1);
  SetName(binding_.Widget("vscRFG"), "RF gain, " + rfg + " %");
  QString bfo = Q(form_.txtBFO.text).trimmed();
  const bool negative = bfo.startsWith('-');
  if (negative) bfo.remove(0, 1);
  while (bfo.size() > 1 && bfo.startsWith('0')) bfo.remove(0, 1);
  // A minus sign is kept, a plus is added to a non-zero positive value and zero has none: "-0050"
  // reads "-50 Hz", "0120" "+120 Hz", "0000" "0 Hz".
  SetName(binding_.Widget("vscBFO"),
          QString("BFO offset, %1%2 Hz").arg(negative ? "-" : (bfo == "0" ? "" : "+"), bfo));

  for (const IndicatorName& i : kIndicators) {
    QWidget* w = binding_.Widget(i.control);
    // The caption comes from the widget's text property, i.e. what the view shows; a missing
    // widget gives the blank state, and SetName then ignores the null widget.
    const QString caption = w ? w->property("text").toString().simplified() : QString();
    SetName(w, QString("%1, %2").arg(i.what, caption.isEmpty() ? QString(i.blank) : caption));
  }
  SetName(binding_.Widget("lblExtPTT"), "External PTT, " + ExtPttState(form_.lblExtPTT.backColour));

  // A negative index is treated as no meter selected, and the bar is then named just "Meter".
  const int meter = SelectedOption(form_.optMeter);
  SetName(binding_.Widget("pbMeter"),
          meter < 0 ? QString("Meter") : "Meter, " + Simplified(form_.lblMeter[meter].caption));
  SetDescription(binding_.Widget("pbMeter"), "Scale " + Simplified(form_.lblMeterScale.caption));
}

}  // namespace qd::gui
