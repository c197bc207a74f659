// vlr: the label program.
#include "vlr/vlr_program.h"

int main(int argc, char** argv) { return vlr::runVlr(argc, argv); }
