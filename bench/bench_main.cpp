// Benchmarks print ratios against a plain baseline on the same machine.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench_registry.h"

int main(int argc, char** argv) {
  if (argc == 3)
    for (const auto& h : okn::bench::helpers())
      if (argv[1] == h.flag) return h.run(argv[2]);
  std::string only = argc > 1 ? argv[1] : "";
  for (const auto& b : okn::bench::all())
    if (only.empty() || b.name == only) b.run();
  return 0;
}
