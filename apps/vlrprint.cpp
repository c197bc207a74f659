// vlrprint: the printer-definition editor.
#include "vlrprint/vlrprint_program.h"

int main(int argc, char** argv) { return vlr::runVlrprint(argc, argv); }
