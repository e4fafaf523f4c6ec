#pragma once
// What every benchmark prints with and how it times: standard output, the median
// of a set of runs, and the wall-clock time of one piece of work.
#include <QElapsedTimer>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <vector>

namespace pk::bench {

inline QTextStream& out() {
  static QTextStream s(stdout);
  return s;
}

inline double median(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

inline double timedMs(const std::function<void()>& work) {
  QElapsedTimer t;
  t.start();
  work();
  return double(t.nsecsElapsed()) / 1e6;
}

}  // namespace pk::bench
