/*
 * Makes the C library and Qt agree on a decimal point and ungrouped digits: 1234.5, not 1 234,5.
 */
#include "ui/resources/locale_free_numbers.h"

#include <QLocale>
#include <clocale>

namespace morvis {

void UseLocaleFreeNumbers() {
  std::setlocale(LC_NUMERIC, "C");
  QLocale c = QLocale::c();
  c.setNumberOptions(QLocale::OmitGroupSeparator);
  QLocale::setDefault(c);
}

}  // namespace morvis
