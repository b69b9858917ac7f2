/*
 * Lays the map widget out as a mark row, the level trace, a frequency axis and the waterfall, top
 * to bottom. BandMapPainter holds the trace and waterfall pixels. Sync asks it to update only when
 * the chosen map, that map's revision or the radio frequency changes. paintEvent copies the two
 * images and draws the overlays afresh on every paint. Clicks and arrow keys become Actions posted
 * to the core. BandMapLayout builds the dialog around the canvas and hooks Sync into the dialog's
 * sync.
 */
#include "gui/band_map_view.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

#include "gui/accessible_names.h"

namespace qd::gui {

namespace {

constexpr int kAxisHeight = 18;
constexpr int kMarkRow = 14;  // band-list marks and signal labels above the levels
const QColor kRadioMark(255, 70, 70);
const QColor kListMark(120, 200, 255);
const QColor kSignalMark(255, 255, 255);
const QColor kFloorLine(160, 160, 160);
const QColor kAxisBack(30, 34, 48);
const QColor kAxisText(220, 220, 220);

// Divides by 100000: 1420000 with 3 decimals gives "14.200".
QString Mhz(std::int32_t freq, int decimals) {
  return QString::number(freq / 100000.0, 'f', decimals);
}

}  // namespace

BandMapCanvas::BandMapCanvas(frmBandMap& form, PostAction post, QWidget* parent)
    : QWidget(parent), form_(form), post_(std::move(post)) {
  setObjectName("picMap");
  setMinimumSize(480, 300);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::CrossCursor);
  setToolTip("Click to tune the radio there (the scan pauses); Left/Right: previous/next signal");
}

QRect BandMapCanvas::TraceArea() const {
  // The trace takes 55% of the height left after the axis and the mark row. At a height of 300
  // that is 268 * 55 / 100 = 147 pixels, starting at y 14.
  const int h = height() - kAxisHeight - kMarkRow;
  return {0, kMarkRow, width(), h * 55 / 100};
}

QRect BandMapCanvas::WaterfallArea() const {
  const QRect t = TraceArea();
  // The waterfall begins below the axis and fills the rest. In the 300-pixel example it starts at
  // 161 + 18 = 179 and is 121 high.
  const int top = t.bottom() + 1 + kAxisHeight;
  return {0, top, width(), height() - top};
}

void BandMapCanvas::resizeEvent(QResizeEvent*) {
  // Resizing clears the painter's images and its memory of the map, and drawn_ is reset so the
  // Sync below counts as a change and repaints everything.
  painter_.Resize(TraceArea().size(), WaterfallArea().size());
  drawn_ = nullptr;
  Sync();
}

void BandMapCanvas::Sync() {
  const BandMap* map = form_.maps.Chosen();
  // With no chosen map, nothing is painted into the images; paintEvent shows a hint instead.
  if (!map) return;
  const bool changed =
      map != drawn_ || map->Revision() != revision_ || form_.radioFreq != radioFreq_;
  if (!changed) return;
  painter_.Update(*map);
  drawn_ = map;
  revision_ = map->Revision();
  radioFreq_ = form_.radioFreq;
  // Schedules a paint; the overlays are drawn there, not here.
  update();
}

void BandMapCanvas::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kAxisBack);
  const BandMap* map = form_.maps.Chosen();
  const QRect trace = TraceArea();
  const QRect fall = WaterfallArea();
  if (!map) {
    p.setPen(kAxisText);
    p.drawText(rect(), Qt::AlignCenter, "Scan a band (Scan > Scan Bands) to draw its map");
    return;
  }
  p.drawImage(trace.topLeft(), painter_.Trace());
  p.drawImage(fall.topLeft(), painter_.Waterfall());

  // The noise floor across the levels.
  if (const auto floor = map->NoiseFloor()) {
    // Leaves the same 4 pixels at the bottom that the painter keeps for the missing-sample mark,
    // so the floor line matches the bar heights.
    const int usable = trace.height() - 4;
    const int y = trace.bottom() - static_cast<int>(std::lround(*floor * usable / kTopLevel));
    p.setPen(QPen(kFloorLine, 1, Qt::DashLine));
    p.drawLine(trace.left(), y, trace.right(), y);
  }

  // The frequency axis between levels and waterfall: the limits and ticks.
  const BandLimits l = map->Limits();
  const QRect axis(0, trace.bottom() + 1, width(), kAxisHeight);
  p.setPen(kAxisText);
  QFont small = font();
  small.setPointSizeF(std::max(7.0, small.pointSizeF() - 1));
  p.setFont(small);
  // One tick for every 110 pixels, at least 2: a 480-pixel width gives 4 intervals and 5 labels.
  const int ticks = std::max(2, width() / 110);
  for (int i = 0; i <= ticks; ++i) {
    // The 64-bit span keeps (high - low) * i from overflowing 32 bits.
    const std::int32_t f =
        l.low + static_cast<std::int32_t>((std::int64_t{l.high} - l.low) * i / ticks);
    // Positions come from the painter, so the overlays fall on the same columns as the pixels
    // beneath them.
    const int x = painter_.X(f);
    p.drawLine(x, axis.top(), x, axis.top() + 3);
    // The end labels are aligned inward so their text stays inside the widget.
    const Qt::Alignment align = i == 0       ? Qt::AlignLeft
                                : i == ticks ? Qt::AlignRight
                                             : Qt::AlignHCenter;
    const QRect box = i == 0       ? QRect(x + 2, axis.top(), 80, kAxisHeight)
                      : i == ticks ? QRect(x - 82, axis.top(), 80, kAxisHeight)
                                   : QRect(x - 40, axis.top(), 80, kAxisHeight);
    p.drawText(box, align | Qt::AlignVCenter, Mhz(f, 3));
  }

  // Band-list entries: small marks above the levels.
  p.setPen(kListMark);
  // Band-list marks sit in the mark row above the trace, outside the painted image.
  for (std::int32_t f : form_.listEntries) {
    const int x = painter_.X(f);
    p.drawLine(x, 2, x, kMarkRow - 2);
  }
  // Signals: a triangle over each, pointing at its peak.
  p.setBrush(kSignalMark);
  p.setPen(Qt::NoPen);
  for (const MapSignal& s : map->Signals()) {
    const int x = painter_.X(s.freq);
    // The triangle points down from the trace's top edge onto the signal's column.
    const QPoint tri[3] = {
        {x - 4, trace.top() + 1}, {x + 4, trace.top() + 1}, {x, trace.top() + 7}};
    p.drawPolygon(tri, 3);
  }
  // The radio's frequency: a line through levels and waterfall.
  if (form_.radioFreq && *form_.radioFreq >= l.low && *form_.radioFreq <= l.high) {
    const int x = painter_.X(*form_.radioFreq);
    p.setPen(QPen(kRadioMark, 1));
    p.drawLine(x, trace.top(), x, height());
  }
}

void BandMapCanvas::mousePressEvent(QMouseEvent* e) {
  // Any click takes the focus, so the arrow keys work after clicking the map.
  setFocus();
  if (e->button() != Qt::LeftButton || width() <= 0) return;
  Action a;
  a.form = form_.name;
  a.control = "picMap";
  a.event = "MouseDown";
  a.button = 1;
  // Where the click fell across the map; the core finds the frequency.
  const double fraction = std::clamp(e->position().x() / width(), 0.0, 1.0);
  a.value = static_cast<int>(std::lround(fraction * kMapClickScale));
  post_(a);
}

void BandMapCanvas::PostClick(const std::string& control) {
  Action a;
  a.form = form_.name;
  a.control = control;
  a.event = "Click";
  post_(a);
}

void BandMapCanvas::keyPressEvent(QKeyEvent* e) {
  // Only unmodified Left and Right arrows are used; every other key goes to the base class.
  if (e->modifiers() == Qt::NoModifier && e->key() == Qt::Key_Right) {
    PostClick("cmdNextSignal");
    return;
  }
  if (e->modifiers() == Qt::NoModifier && e->key() == Qt::Key_Left) {
    PostClick("cmdPrevSignal");
    return;
  }
  QWidget::keyPressEvent(e);
}

DialogLayout BandMapLayout(frmBandMap& form, PostAction post) {
  // The form is captured by reference and must outlive the dialog; the post callback is copied.
  return [&form, post](FormBinding& b, QWidget& dialog) {
    auto* outer = new QVBoxLayout(&dialog);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->setSpacing(6);
    outer->addWidget(b.Widget("lblMeterNote"));
    auto* canvas = new BandMapCanvas(form, post, &dialog);
    // Stretch 1 gives the canvas all extra height, so the list and keys keep their own sizes.
    outer->addWidget(canvas, 1);
    auto* bottom = new QHBoxLayout;
    b.Widget("lstSignals")->setMinimumHeight(90);
    bottom->addWidget(b.Widget("lstSignals"), 1);
    auto* keys = new QVBoxLayout;
    for (const char* name : {"lblFloor", "cmdPrevSignal", "cmdNextSignal", "cmdSavePicture"})
      keys->addWidget(b.Widget(name));
    keys->addStretch(1);
    bottom->addLayout(keys);
    outer->addLayout(bottom);
    // Read top to bottom: the map, then its list of signals and the keys.
    QWidget::setTabOrder(canvas, b.Widget("lstSignals"));
    SetName(canvas, "Band map");
    auto* note = qobject_cast<QLabel*>(b.Widget("lblMeterNote"));
    // The cast requires the dialog's window to be a DialogView. Each of its syncs redraws the
    // canvas if the model changed.
    static_cast<DialogView*>(dialog.window())->AddSyncHook([canvas, note] {
      canvas->Sync();
      // The note names itself by its text; hidden and empty it still has a name.
      SetName(note, note->text().isEmpty() ? QString("Meter note, none") : QString());
    });
  };
}

}  // namespace qd::gui
