// What the panel's windows tell a screen reader: every control's accessible
// name from its caption or its purpose, and the main window's readings (the
// VFO rows as frequencies, the channel number, the sliders with their units,
// the indicators as text, the meter as a value on its scale). Views call these;
// the names are the view's mapping of the model, the core knows nothing of them.
#pragma once

#include <QString>

#include <string>

#include "gui/control_binding.h"
#include "state/frm_qd6250.h"

class QWidget;

namespace qd::gui {

// Gives the controls of a form whose caption does not say what they are for
// (digits, arrows, rows of a list, boxes named by a label beside them) a name,
// falling back on the tool tip. Call once the form's widgets are laid out and
// synced, so that labels already show the captions names are taken from.
void NameControls(const std::string& formName, FormBinding& binding);

// Lets Qt's accessibility ask the panel's own widgets (the meter bar, lamps,
// option buttons, dialogs, the announcer) for their role and value. Call it
// before making widgets: Qt keeps the first interface it made for one.
void InstallAccessibleWidgets();

// "VFO A, 14.200.00 MHz" for the seven digits 1420000 (10 MHz down to 10 Hz).
QString FrequencyReading(const QString& vfo, const std::string& digits);

// Keeps the readings of the main window current; Update() after each sync
// sets only what changed, so an idle panel sends no accessibility events.
class PanelReadings {
 public:
  // The rows are the widgets holding the VFO A, VFO B and channel digits.
  PanelReadings(frmQD6250& form, FormBinding& binding, QWidget* vfoARow, QWidget* vfoBRow,
                QWidget* channelRow);
  void Update();

 private:
  void DigitRow(const char* array, int count, const QString& rowName, QWidget* row,
                const char* const* places);
  frmQD6250& form_;
  FormBinding& binding_;
  QWidget* vfoARow_;
  QWidget* vfoBRow_;
  QWidget* channelRow_;
};

// Sets a widget's accessible name (and description) only when it differs.
void SetName(QWidget* w, const QString& name);
void SetDescription(QWidget* w, const QString& description);

}  // namespace qd::gui
