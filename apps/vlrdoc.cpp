// vlrdoc: the manual viewer. The manual is stored in this program file.
#include "manual/manual_program.h"

int main(int argc, char** argv) { return vlr::runVlrdoc(argc, argv); }
