// Writes the man page wexa(1) to the file named by the one argument.
#include <fstream>
#include <iostream>

#include "doc/document.h"
#include "doc/man_page.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: wexa_manpage OUTPUT\n";
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << wexa::ManPage(wexa::DocumentPairs());
  out.close();
  if (!out) {
    std::cerr << "wexa_manpage: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
