#include "CliCommand.h"

#include <iostream>

int main(int argc, char** argv) {
  vapra::cli::TCliArgs args(argv + 1, argv + argc);
  return vapra::cli::RunCli(args, std::cout, std::cerr);
}
