// Writes the demo mission (examples/demo): scene2.bin and check.bin.
#include <cstdio>
#include <string>

#include "fixtures/scene_builder.h"

int main(int argc, char** argv) {
  std::string dir = argc > 1 ? argv[1] : "examples/demo";
  okn::fixture::writeFile(dir + "/scene2.bin", okn::fixture::sampleScene());
  std::printf("wrote %s/scene2.bin\n", dir.c_str());
  return 0;
}
