#pragma once
#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace okn::bench {

struct Bench {
  std::string name;
  std::function<void()> run;
};

inline std::vector<Bench>& all() {
  static std::vector<Bench> list;
  return list;
}

struct Register {
  Register(std::string name, std::function<void()> run) { all().push_back({std::move(name), std::move(run)}); }
};

// One wall-clock run, in seconds.
inline double seconds(const std::function<void()>& f) {
  auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Best of `reps` wall-clock runs, in seconds.
inline double bestOf(int reps, const std::function<void()>& f) {
  double best = 1e300;
  for (int i = 0; i < reps; ++i) best = std::min(best, seconds(f));
  return best;
}

}  // namespace okn::bench
