// vlrkeys: shows how the terminal's keys and mouse arrive.
#include "platform/key_viewer.h"

int main() { return vlr::runKeyViewer(); }
