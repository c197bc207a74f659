// vlr: the label program.
#include "shell/vlr_program.h"

int main(int argc, char** argv) { return vlr::runVlr(argc, argv); }
