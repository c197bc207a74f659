// vlrprint: the printer-definition editor.
#include "vlrprint/vlrprint_program.h"

int main() { return vlr::runVlrprint(); }
