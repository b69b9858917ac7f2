// The Band Map window's view: the map itself (BandMapCanvas: level against
// frequency, the waterfall, the band's limits, the band-list entries, the
// signals and the radio's frequency marked) above the signal list and its
// keys. A click on the map posts where it fell; the core decides the rest.
#pragma once

#include <QWidget>

#include "gui/band_map_painter.h"
#include "gui/dialog_view.h"
#include "state/frm_band_map.h"

namespace qd::gui {

class BandMapCanvas : public QWidget {
  Q_OBJECT
 public:
  BandMapCanvas(frmBandMap& form, PostAction post, QWidget* parent);
  // Redraws what changed in the model since the last sync.
  void Sync();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QRect TraceArea() const;
  QRect WaterfallArea() const;
  void PostClick(const std::string& control);

  frmBandMap& form_;
  PostAction post_;
  BandMapPainter painter_;
  const BandMap* drawn_ = nullptr;
  std::uint64_t revision_ = ~std::uint64_t{0};
  std::optional<std::int32_t> radioFreq_;
};

// The window's layout: the meter note, the map, then the signal list beside
// the floor, the keys and "Save Picture".
DialogLayout BandMapLayout(frmBandMap& form, PostAction post);

}  // namespace qd::gui
