/*
 * Runs the program on main's own argc, which Qt shortens in place.
 */
#include "startup.h"

int main(int argc, char** argv) { return app::runLectorel(argc, argv); }
