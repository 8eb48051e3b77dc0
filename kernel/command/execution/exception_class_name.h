#pragma once
// The class name that failure messages show for an exception ("InternalError",
// "runtime_error"): the dynamic type without its namespaces.
#include <exception>
#include <string>

namespace morvis {

std::string ExceptionClassName(const std::exception& e);

}  // namespace morvis
