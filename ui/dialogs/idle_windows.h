#pragma once
// Two windows the start-up makes and nothing opens; they have no behaviour.
#include <QWidget>

namespace morvis {

/// "Окно выбора значений".
class TPickValueForm : public QWidget {
  Q_OBJECT

 public:
  explicit TPickValueForm(QWidget* parent = nullptr);
};

/// "Задание рабочего листа".
class TWorkPlane_Form : public QWidget {
  Q_OBJECT

 public:
  explicit TWorkPlane_Form(QWidget* parent = nullptr);
};

}  // namespace morvis
