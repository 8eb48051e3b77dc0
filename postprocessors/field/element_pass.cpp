#include "postprocessors/field/field_passes.h"

namespace morvis::field {

void ElementMaskPass(const std::filesystem::path& folder, const FieldInput& input, const BaseFields& fields) {
  const int NEL = input.mesh.NT;
  for (const int code : DistinctCodes(input.element_codes, 1, kLastCode)) {
    const std::vector<std::string_view>& names = GroupNames(fields.geometry, code);
    std::vector<GaussArray> values(names.size(), GaussArray(NEL, 3, 0.0));
    double q[kMaxGroupSize];
    for (int J = 1; J <= NEL; ++J) {
      if (!fields.solid[static_cast<size_t>(J - 1)]) continue;
      for (int I = 1; I <= 3; ++I) {
        CodeQuantities(code, input, fields, J, I, q);
        for (size_t k = 0; k < names.size(); ++k) values[k](J, I) = q[k];
      }
    }
    for (size_t k = 0; k < names.size(); ++k) WriteGaussFile(folder, ElementFileName(names[k]), values[k]);
  }
}

}  // namespace morvis::field
