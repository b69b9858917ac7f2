#include "gui/announcer.h"

#include <QAccessible>
#include <QStringList>

namespace qd::gui {

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
  setObjectName("announcer");
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // Not in any layout: one pixel in the corner, painted by nothing.
  setGeometry(0, 0, 1, 1);
}

void Announcer::Say(const QString& text) {
  if (text.isEmpty()) return;
  // The same news twice still has to be heard: the name changes either way.
  setAccessibleName(accessibleName() == text ? text + " " : text);
  QAccessibleEvent shown(this, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
  QAccessibleEvent alert(this, QAccessible::Alert);
  QAccessible::updateAccessibility(&alert);
}

PanelAnnouncements::PanelAnnouncements(const frmQD6250& form, Announcer& announcer)
    : form_(form), announcer_(announcer) {}

namespace {

// True when `now` differs from what was seen last; the first look only notes it.
bool Changed(std::optional<std::string>& seen, const std::string& now) {
  const bool changed = seen && *seen != now;
  seen = now;
  return changed;
}

}  // namespace

void PanelAnnouncements::Update() {
  QStringList news;
  const std::string& transmit = form_.lblXMTRCV.caption;
  if (Changed(transmit_, transmit)) {
    if (transmit == "Transmit") news << "Transmitting";
    if (transmit == "Receive") news << "Receiving";
  }
  const std::string band = form_.lblInBand.caption == "Out Of Band" ? "out" : "in";
  if (Changed(band_, band)) news << (band == "out" ? "Out of band" : "In band");
  const std::string link = form_.lblComStat.caption == "Com OK" ? "up" : "lost";
  if (Changed(link_, link)) news << (link == "up" ? "Radio link back" : "Radio link lost");
  if (Changed(info_, form_.txtInfo.text) && !form_.txtInfo.text.empty())
    news << QString::fromStdString(form_.txtInfo.text);
  if (!news.isEmpty()) announcer_.Say(news.join(". "));
}

}  // namespace qd::gui
