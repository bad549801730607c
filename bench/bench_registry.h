#pragma once
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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

// A baseline that a bench times as a process of its own: `bench --FLAG ARG`
// runs it in place of the benches and exits with what it returns.
struct Helper {
  std::string flag;
  std::function<int(const std::string& arg)> run;
};

inline std::vector<Helper>& helpers() {
  static std::vector<Helper> list;
  return list;
}

struct RegisterHelper {
  RegisterHelper(std::string flag, std::function<int(const std::string&)> run) {
    helpers().push_back({std::move(flag), std::move(run)});
  }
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

// Ends the bench with a message when its work did not happen: a figure of
// work that was not done would look good.
inline void require(bool ok, const std::string& what) {
  if (ok) return;
  std::fprintf(stderr, "bench: FAILED: %s\n", what.c_str());
  std::exit(1);
}

// "met" when the figure is at most the goal, "MISSED" otherwise.
inline const char* verdict(double figure, double goal) { return figure <= goal ? "met" : "MISSED"; }

}  // namespace okn::bench
