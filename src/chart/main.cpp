// moistra: the psychrometric chart program that shows the process files written by the coil form.
#include "ChartProgram.h"

int main(int argc, char** argv) {
  return vapra::chart::RunChartProgram(argc, argv);
}
