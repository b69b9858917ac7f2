// A dialog's window, laid out from its form's controls in their visiting
// order: a label names the input that follows it, option and check boxes after
// a frame go into that frame, buttons form the row at the bottom. Used for the
// setup dialogs and the About box; closing the window posts "unload". On a
// screen too small for them the contents close up, then scroll.
#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "gui/control_binding.h"
#include "gui/form_window.h"

namespace qd::gui {

// Places the bound widgets of a dialog in `dialog`, the window's contents
// (whose window() is the DialogView).
using DialogLayout = std::function<void(FormBinding& binding, QWidget& dialog)>;

class DialogView : public QWidget {
  Q_OBJECT
 public:
  DialogView(Form& form, const FormControls& controls, PostAction post, QWidget* owner,
             const DialogLayout& layout = {});
  ~DialogView() override;

  void Sync();
  // Runs at every sync after the controls: a drawing of the view's own.
  void AddSyncHook(std::function<void()> hook) { syncHooks_.push_back(std::move(hook)); }
  Form& form() { return window_->form(); }
  FormBinding& binding() { return *binding_; }
  // The whole contents without scrolling: the window opens this large where
  // the screen has room.
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void Layout();
  QSize ContentsNeed() const;
  void FitContents();
  std::string formName_;
  PostAction post_;
  QWidget* contents_ = nullptr;  // the scrolled area's contents
  bool tightened_ = false;       // spacing given up for a screen too small
  std::unique_ptr<FormBinding> binding_;
  std::unique_ptr<FormWindow> window_;
  std::vector<std::function<void()>> syncHooks_;
};

}  // namespace qd::gui
