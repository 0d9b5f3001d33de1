/*
 * Hands the command line to RunDevtools and returns its result as exit status.
 */
#include "devtools/DevtoolsMain.h"

int main(int argc, char** argv) {
    return veredicto::RunDevtools(argc, argv);
}
