/*
 * Runs the converter with default hooks and returns its status.
 */
#include "app/run.h"

int main(int argc, char** argv) { return RunConverter(argc, argv); }
