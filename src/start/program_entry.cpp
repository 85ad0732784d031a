/*
 * Settles the command line before the game starts; even exit code 0 ends here.
 */
#include "start/MAIN.h"
#include "start/command_line.h"

int main(int argc, char** argv) {
  if (const auto endNow = TakeCommandLine(argc, argv)) return *endNow;
  return RunProgram();
}
