/*
 * Keeps one shared owner pointer in a QPointer, which reads as null once that window is destroyed.
 */
#include "ui/results/result_windows.h"

#include <QPointer>

namespace morvis {
namespace {

QPointer<QWidget>& Owner() {
  static QPointer<QWidget> owner;
  return owner;
}

}  // namespace

void SetResultWindowsOwner(QWidget* owner) { Owner() = owner; }

QWidget* ResultWindowsOwner() { return Owner().data(); }

}  // namespace morvis
