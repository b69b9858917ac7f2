/*
 * Supplies the DialogLayout functions that DialogView runs in place of its default label-and-input
 * layout for three list dialogs, chosen by form name. Each layout looks up already-bound widgets
 * by control name and only positions and sizes them. Frequency Select and the frequency scan share
 * Rows and ButtonRow: indexed selector, frequency, mode and note controls go in a grid inside
 * fraBand, with a right-aligned button row below and status widgets inserted at its left. The band
 * scan instead stacks limit fields, two option frames and a grid of band buttons. Each name used
 * must be a widget in the binding.
 */
#include "gui/list_dialog_layouts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "gui/control_binding.h"
#include "state/frm_band_select.h"
#include "state/frm_scan_bands.h"
#include "state/frm_scan_freqs.h"

namespace qd::gui {

namespace {

// Builds the name an array element is bound under: Indexed("txtFreq", 2) gives "txtFreq(2)".
std::string Indexed(const char* name, std::size_t i) {
  return std::string(name) + "(" + std::to_string(i) + ")";
}

QVBoxLayout* Outer(QWidget& dialog) {
  // Passing the dialog makes this its layout; every later part is appended below the previous one.
  auto* outer = new QVBoxLayout(&dialog);
  outer->setContentsMargins(12, 10, 12, 10);
  outer->setSpacing(8);
  return outer;
}

// The rows in the band frame: selector, frequency, mode and note.
void Rows(FormBinding& b, const char* selector, std::size_t rows, QVBoxLayout* outer) {
  auto* frame = b.As<QGroupBox>("fraBand");
  // Parented to the group box, the grid becomes the frame's layout, so the rows appear inside the
  // frame.
  auto* grid = new QGridLayout(frame);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(3);
  // Row i holds element i of each of the four arrays, so rows = 3 uses the names ending "(0)" to
  // "(2)".
  for (std::size_t i = 0; i < rows; ++i) {
    const int r = static_cast<int>(i);
    grid->addWidget(b.Widget(Indexed(selector, i)), r, 0);
    grid->addWidget(b.Widget(Indexed("txtFreq", i)), r, 1);
    grid->addWidget(b.Widget(Indexed("txtMode", i)), r, 2);
    grid->addWidget(b.Widget(Indexed("txtInfo", i)), r, 3);
    b.Widget(Indexed("txtFreq", i))->setFixedWidth(FontScaled(96));
    b.Widget(Indexed("txtMode", i))->setFixedWidth(FontScaled(56));
    // The note has only a floor; column 3's stretch below gives it all the width left over by the
    // fixed columns.
    b.Widget(Indexed("txtInfo", i))->setMinimumWidth(240);
  }
  grid->setColumnStretch(3, 1);
  outer->addWidget(frame);
}

// Buttons in a row at the bottom, right-aligned.
QHBoxLayout* ButtonRow(FormBinding& b, std::initializer_list<const char*> names) {
  auto* row = new QHBoxLayout;
  // The stretch comes first, so the buttons sit at the right, and a caller inserting at index 0
  // puts a widget before it, at the left edge.
  row->addStretch(1);
  for (const char* name : names) {
    // A floor only: a caption wider than 88 px still widens its button.
    b.Widget(name)->setMinimumWidth(88);
    row->addWidget(b.Widget(name));
  }
  return row;
}

void BandSelectLayout(FormBinding& b, QWidget& dialog) {
  QVBoxLayout* outer = Outer(dialog);
  Rows(b, "Option1", kBandListRows, outer);
  auto* bottom = ButtonRow(b, {"cmdGetFreq", "cmdSort", "cmdWriteFile", "cmdExit"});
  // At index 0, before the stretch, the error label sits at the far left with the buttons at the
  // right.
  bottom->insertWidget(0, b.Widget("lblError"));
  outer->addLayout(bottom);
}

void ScanFreqsLayout(FormBinding& b, QWidget& dialog) {
  QVBoxLayout* outer = Outer(dialog);
  Rows(b, "Check1", kScanFreqRows, outer);
  auto* bottom = ButtonRow(b, {"cmdScan", "cmdStop", "cmdWriteFile"});
  b.Widget("txtDelay")->setFixedWidth(FontScaled(56));
  // Inserted in index order, the row becomes delay label, delay box, a 12 px gap, error label,
  // stretch, then the three buttons.
  bottom->insertWidget(0, b.Widget("lblDelay"));
  bottom->insertWidget(1, b.Widget("txtDelay"));
  bottom->insertSpacing(2, 12);
  bottom->insertWidget(3, b.Widget("lblError"));
  outer->addLayout(bottom);
}

void ScanBandsLayout(FormBinding& b, QWidget& dialog) {
  QVBoxLayout* outer = Outer(dialog);
  auto* limits = new QGridLayout;
  limits->setHorizontalSpacing(8);
  // Each row is label, box and unit label; the frequency row has no unit, so its nullptr leaves
  // column 2 empty.
  const char* rows[][3] = {{"lblScanLow", "txtScanLow", "lblLowMHz"},
                           {"lblScanHi", "txtScanHi", "lblHiMHz"},
                           {"lblFreq", "txtFreq", nullptr}};
  for (int r = 0; r < 3; ++r) {
    limits->addWidget(b.Widget(rows[r][0]), r, 0, Qt::AlignRight);
    limits->addWidget(b.Widget(rows[r][1]), r, 1);
    b.Widget(rows[r][1])->setFixedWidth(FontScaled(110));
    if (rows[r][2]) limits->addWidget(b.Widget(rows[r][2]), r, 2);
  }
  // An empty stretching column 3 keeps the three used columns at their natural widths on the left.
  limits->setColumnStretch(3, 1);
  outer->addLayout(limits);

  auto* options = new QHBoxLayout;
  // Fills a frame with a column of `count` indexed options, e.g. Option1(0) to Option1(n-1); the
  // trailing stretch keeps them at the top when the neighbouring frame is taller.
  auto group = [&b, options](const char* frame, const char* array, std::size_t count) {
    auto* box = b.As<QGroupBox>(frame);
    auto* column = new QVBoxLayout(box);
    for (std::size_t i = 0; i < count; ++i) column->addWidget(b.Widget(Indexed(array, i)));
    column->addStretch(1);
    options->addWidget(box);
  };
  group("fraStep", "Option1", kStepOptions.size());
  group("fraSpeed", "Option2", kSpeedOptions.size());
  outer->addLayout(options);

  auto* bands = b.As<QGroupBox>("fraBands");
  auto* grid = new QGridLayout(bands);
  for (std::size_t i = 0; i < kScanBands.size(); ++i)
    grid->addWidget(b.Widget(kScanBands[i].name), static_cast<int>(i / 5), static_cast<int>(i % 5));
  outer->addWidget(bands);
  outer->addStretch(1);
  outer->addLayout(ButtonRow(b, {"cmdScanUp", "cmdStop", "cmdPauseCont"}));
}

}  // namespace

// Unknown names give an empty DialogLayout, and DialogView then falls back to its own Layout.
DialogLayout ListDialogLayout(const std::string& formName) {
  if (formName == "frmBandSelect") return BandSelectLayout;
  if (formName == "frmScanFreqs") return ScanFreqsLayout;
  if (formName == "frmScanBands") return ScanBandsLayout;
  return {};
}

}  // namespace qd::gui
