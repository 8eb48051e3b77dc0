#include "ui/mainform/editing_actions.h"

#include <QPointer>
#include <memory>

#include "ui/editing/geometry_dialog_set.h"
#include "ui/editing/geometry_input_dialogs.h"
#include "ui/editing/interval_dispatcher.h"
#include "ui/mainform/main_form.h"
#include "ui/views/view_port_form.h"

namespace morvis {
namespace {

int SendLine(const std::string& line) { return SendToConsole(line).status; }

GeometryDialogSet* GeometryTools(TMainForm& form) {
  TViewPortForm* view = form.Views().Get(ViewWindow::kGeometry);
  return view != nullptr ? view->ToolDialogs() : nullptr;
}

}  // namespace

void BindEditingActions(TMainForm& form, Object_2D& document) {
  form.SetWindowAction("Transform", [&form] {
    auto* window = new TSelectionPropertiesForm(&SendLine, &form);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->OnDone = [&form] { form.SelectionOperationDone(); };
    window->show();
  });
  const auto intervals = [&form, &document](IntervalKind kind) {
    return [&form, &document, kind] {
      TIntervalDispatcher editor(kind, document, &SendLine, &form);
      editor.exec();
    };
  };
  form.SetWindowAction("TimeIntervals", intervals(IntervalKind::kTime));
  form.SetWindowAction("FrequencyIntervals", intervals(IntervalKind::kFrequency));

  form.Tools().reset_polyline = [&form] {
    if (ViewPort* port = form.Views().GeometryPort()) port->PolylineActive = false;
  };
  // The drawing-tool windows stay on top of every view: while another view
  // than the geometry view is the stage they are put aside (hidden), and
  // come back with it, unless a tool button chose other windows meanwhile.
  auto aside = std::make_shared<unsigned>(0);
  form.tool_clicked = [&form, aside] {
    *aside = 0;
    if (GeometryDialogSet* tools = GeometryTools(form)) tools->ShowToolWindows(form.Tools().ToolWindows());
  };
  form.stage_shown = [&form, aside](int stage) {
    GeometryDialogSet* tools = GeometryTools(form);
    if (tools == nullptr) return;
    if (stage != 0) {
      *aside |= tools->VisibleToolWindows();
      tools->ShowToolWindows(0);
    } else if (*aside != 0) {
      tools->ShowToolWindows(*aside);
      *aside = 0;
    }
  };
}

}  // namespace morvis
