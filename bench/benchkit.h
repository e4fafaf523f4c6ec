#pragma once
// What every benchmark prints with and how it times: standard output, the median
// of a set of runs, the wall-clock and processor time of one piece of work, the
// peak memory of the process; and the same measurement taken on several program
// folders, each in a process of its own, printed side by side.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTextStream>
#include <algorithm>
#include <ctime>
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

// Processor time of the process in milliseconds: what work costs whatever else
// the machine is doing.
inline double cpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// A line of /proc/self/status in megabytes: "VmHWM" (the peak), "VmRSS" (now).
inline double statusMegabytes(const char* key) {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : f.readAll().split('\n')) {
    if (line.startsWith(key)) return line.mid(line.indexOf(':') + 1).trimmed().split(' ').first().toDouble() / 1024.0;
  }
  return 0;
}

// The figures one process measured on one folder, in the order they were taken.
class Figures {
 public:
  // Printed at once, for the process that gathers the figures to read.
  void add(const QString& name, double value, const QString& unit = QStringLiteral("ms")) {
    out() << "@figure\t" << name << '\t' << QString::number(value, 'f', 3) << '\t' << unit << Qt::endl;
  }
};

// The command line of a benchmark: program folders, and options "--name value".
struct Arguments {
  QStringList folders;
  QMap<QString, QString> options;
  int number(const QString& name, int fallback) const {
    bool ok = false;
    const int n = options.value(name).toInt(&ok);
    return ok && n > 0 ? n : fallback;
  }
};

inline bool parseArguments(const QStringList& args, Arguments& a) {
  for (int i = 1; i < args.size(); ++i) {
    if (args[i].startsWith(QLatin1String("--"))) {
      if (i + 1 >= args.size()) return false;
      a.options.insert(args[i].mid(2), args[i + 1]);
      ++i;
    } else {
      a.folders << args[i];
    }
  }
  return !a.folders.isEmpty();
}

// Runs measure on every folder given, each in a fresh process of this program
// (so that each peak memory is its own and no cache is shared), then prints each
// figure side by side with its growth from the first folder to the last. Lines
// the measure prints other than figures are passed on, marked with the folder.
// Returns what main returns.
inline int sideBySide(const QString& usage,
                      const std::function<void(const QString& folder, const Arguments& args, Figures& figures)>& measure) {
  const QStringList args = QCoreApplication::arguments();
  Arguments parsed;
  if (!parseArguments(args, parsed)) {
    QTextStream(stderr) << "usage: " << usage << "\n";
    return 2;
  }
  if (qEnvironmentVariableIsSet("PK_BENCH_ONE")) {
    Figures figures;
    measure(parsed.folders.first(), parsed, figures);
    return 0;
  }
  struct Row {
    QString name, unit;
    std::vector<double> values;
  };
  std::vector<Row> rows;
  QStringList labels;
  for (int f = 0; f < parsed.folders.size(); ++f) {
    const QString folder = parsed.folders[f];
    labels << QFileInfo(folder).fileName();
    QStringList childArgs{folder};
    for (auto it = parsed.options.cbegin(); it != parsed.options.cend(); ++it) childArgs << QStringLiteral("--") + it.key() << it.value();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PK_BENCH_ONE"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), childArgs);
    child.waitForFinished(-1);
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
      QTextStream(stderr) << "the measurement on " << folder << " failed\n";
      return 1;
    }
    for (const QByteArray& raw : child.readAllStandardOutput().split('\n')) {
      const QString line = QString::fromUtf8(raw);
      if (line.isEmpty()) continue;
      if (!line.startsWith(QLatin1String("@figure\t"))) {
        out() << "[" << labels.back() << "] " << line << "\n";
        continue;
      }
      const QStringList parts = line.split(QLatin1Char('\t'));
      auto row = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.name == parts[1]; });
      if (row == rows.end()) row = rows.insert(rows.end(), Row{parts[1], parts.value(3), {}});
      row->values.resize(size_t(parsed.folders.size()), -1);
      row->values[size_t(f)] = parts[2].toDouble();
    }
  }
  int width = 8;
  for (const Row& r : rows) width = std::max(width, int(r.name.size()));
  out() << "\n" << QStringLiteral("%1").arg(QString(), -width);
  for (const QString& l : labels) out() << QStringLiteral(" %1").arg(l.left(14), 14);
  if (labels.size() > 1) out() << "   growth";
  out() << "\n";
  for (const Row& r : rows) {
    out() << QStringLiteral("%1").arg(r.name, -width);
    for (size_t f = 0; f < size_t(labels.size()); ++f) {
      const double v = f < r.values.size() ? r.values[f] : -1;
      out() << QStringLiteral(" %1").arg(v < 0 ? QStringLiteral("-") : QStringLiteral("%1 %2").arg(v, 0, 'f', 1).arg(r.unit), 14);
    }
    if (labels.size() > 1 && r.values.size() == size_t(labels.size()) && r.values.front() > 0 && r.values.back() >= 0) {
      out() << QStringLiteral("   %1 x").arg(r.values.back() / r.values.front(), 0, 'f', 2);
    }
    out() << "\n";
  }
  out().flush();
  return 0;
}

}  // namespace pk::bench
