/*
 * Turns each requested code into its group of Gauss-point arrays and writes one element file per
 * quantity, finishing one group before computing the next.
 */
#include "postprocessors/field/field_passes.h"

namespace morvis::field {

template <class T>
void ElementMaskPass(const std::filesystem::path& folder, const FieldInput& input, const BaseFields<T>& fields,
                     const std::vector<int>& codes) {
  for (const int code : codes) {
    const std::vector<std::string_view>& names = GroupNames(fields.geometry, code);
    const std::vector<GaussValues<T>> values = GroupAtGaussPoints(code, input, fields);
    // Names and arrays pair by index alone, so both must keep the same group order and length.
    for (size_t k = 0; k < names.size(); ++k) WriteGaussFile(folder, ElementFileName(names[k]), values[k]);
  }
}

template void ElementMaskPass(const std::filesystem::path&, const FieldInput&, const BaseFields<double>&,
                              const std::vector<int>&);
template void ElementMaskPass(const std::filesystem::path&, const FieldInput&, const BaseFields<Complex>&,
                              const std::vector<int>&);

}  // namespace morvis::field
