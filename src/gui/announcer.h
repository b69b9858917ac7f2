// Speaks news of the radio through the desktop's screen reader. Qt 6.4 has no
// announcement event, so a small notification object takes each message as its
// name and reports itself shown anew, as a desktop notification does.
// PanelAnnouncements decides what in the main window is news.
#pragma once

#include <QString>
#include <QWidget>

#include <optional>
#include <string>

#include "state/frm_qd6250.h"

namespace qd::gui {

class Announcer : public QWidget {
  Q_OBJECT
 public:
  explicit Announcer(QWidget* parent);
  void Say(const QString& text);
};

// Announces the start and end of a transmission, out of band and back, the
// radio link lost and back and each new message in txtInfo; values that change
// at every sync (the meter, the sync flash) are only readable, never announced.
class PanelAnnouncements {
 public:
  PanelAnnouncements(const frmQD6250& form, Announcer& announcer);
  // Compares the model with the last sync and says what changed, in one message.
  void Update();

 private:
  const frmQD6250& form_;
  Announcer& announcer_;
  std::optional<std::string> transmit_, band_, link_, info_;
};

}  // namespace qd::gui
