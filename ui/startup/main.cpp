// morvis: the windowed program.
#include "ui/startup/morvis_program.h"

int main(int argc, char** argv) { return morvis::RunMorvis(argc, argv); }
