// The main window frmQD6250 on screen: places the bound widgets of every
// control as a radio front panel (VFO A large in the middle, VFO B, mode and
// bands under it, transmit and meters on the left, toggles, channels,
// amplifier and CAT on the right) and builds the menu. It holds no panel logic:
// keys, clicks and the close box become Actions.
#pragma once

#include <QMainWindow>

#include <memory>

#include "gui/accessible_names.h"
#include "gui/announcer.h"
#include "gui/control_binding.h"
#include "gui/form_window.h"
#include "state/frm_qd6250.h"

class QBoxLayout;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;

namespace qd::gui {

class MainWindowView : public QMainWindow {
  Q_OBJECT
 public:
  MainWindowView(frmQD6250& form, PostAction post);
  ~MainWindowView() override;

  void Sync();
  FormBinding& binding() { return *binding_; }
  // Speaks a message through the desktop's screen reader.
  void Announce(const QString& text);
  // The whole panel without scrolling: the window opens this large where the
  // screen has room.
  QSize minimumSizeHint() const override;

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  QWidget* W(const std::string& name) const;
  QWidget* W(const std::string& array, int index) const;
  QGroupBox* Frame(const std::string& name) const;
  void Indicator(const std::string& name, int minWidth) const;
  struct DigitRowSize {
    int pointSize;
    int spacing;
    int height;
    int digitWidth;
    int markWidth;  // the comma and the point
  };
  // A VFO's seven digit buttons with its comma and point buttons, in a row
  // of their own that reads as the frequency; the wheel and the arrow keys on
  // a digit post single steps.
  QWidget* DigitRow(const std::string& digitArray, const std::string& comma,
                    const std::string& point, const DigitRowSize& size) const;
  QWidget* BuildVfoA();
  QWidget* BuildVfoB();
  QWidget* BuildModes();
  QWidget* BuildMeter();
  QWidget* BuildTransmit();
  QWidget* BuildToggles();
  QWidget* BuildReceiver();
  QWidget* BuildBands();
  QWidget* BuildChannels();
  QWidget* BuildAmp();
  QWidget* BuildCat();
  QWidget* BuildStatusStrip();
  QWidget* BuildMessages();
  void BuildMenu();
  // Tab follows the panel as it is read: VFO A, transmit, VFO B, mode, band,
  // functions, channels, amplifier, then the meter, receiver and messages.
  void SetTabOrder();
  QSize PanelNeed() const;  // the whole panel and the menu bar
  void FitScreen();

  frmQD6250& form_;
  QWidget* panel_ = nullptr;  // the scrolled area's contents
  QBoxLayout* outer_ = nullptr;
  QBoxLayout* body_ = nullptr;   // the three columns
  QBoxLayout* right_ = nullptr;  // functions, channels, amplifier
  struct {
    bool wrapped = false;  // the right-hand column under the others
    bool across = false;   // spacing given up across
    bool down = false;     // and down
  } fitted_;
  PostAction post_;
  std::unique_ptr<FormBinding> binding_;
  std::unique_ptr<FormWindow> window_;
  QWidget* vfoARow_ = nullptr;
  QWidget* vfoBRow_ = nullptr;
  std::unique_ptr<PanelReadings> readings_;
  Announcer* announcer_ = nullptr;
  std::unique_ptr<PanelAnnouncements> announcements_;
};

}  // namespace qd::gui
