// Anchor of the pre-processing library; its sources come from the sub-folders.
namespace morvis {
void PreprocessingLibraryAnchor() {}
}  // namespace morvis
