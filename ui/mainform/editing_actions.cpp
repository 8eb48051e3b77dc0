#include "ui/mainform/editing_actions.h"

#include <QPointer>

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
  form.tool_clicked = [&form] {
    if (GeometryDialogSet* tools = GeometryTools(form)) tools->ShowToolWindows(form.Tools().ToolWindows());
  };
}

}  // namespace morvis
