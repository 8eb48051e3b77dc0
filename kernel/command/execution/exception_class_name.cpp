/*
 * Derives a short, readable class name from an exception's dynamic type.
 */
#include "kernel/command/execution/exception_class_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace morvis {

std::string ExceptionClassName(const std::exception& e) {
  const char* mangled = typeid(e).name();
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                   std::free);
  std::string name = (status == 0 && demangled) ? demangled.get() : mangled;
  // Drop namespaces, but not the "::" inside template arguments.
  const size_t angle = name.find('<');
  // Searching backwards from "<" turns "a::B<c::D>" into "B<c::D>"; without "<" the whole name is
  // searched.
  const size_t colons = name.rfind("::", angle);
  if (colons != std::string::npos) name.erase(0, colons + 2);
  return name;
}

}  // namespace morvis
