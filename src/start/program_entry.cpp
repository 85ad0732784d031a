#include "start/MAIN.h"

int main() { return RunProgram(); }
