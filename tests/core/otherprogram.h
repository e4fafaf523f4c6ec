#pragma once
// A second program on the same folder (pk_lockholder, named by the environment
// variable PURSEKEEP_LOCKHOLDER that ctest sets).
#include <QProcess>
#include <QString>

namespace pk::test {

inline bool haveOtherProgram() { return !qEnvironmentVariableIsEmpty("PURSEKEEP_LOCKHOLDER"); }

// The second program, holding its lock until it is told to let go.
class OtherProgram {
 public:
  // mode "write" holds a write transaction on the data file, "folder" the folder.
  OtherProgram(const QString& mode, const QString& target) {
    process_.setProgram(qEnvironmentVariable("PURSEKEEP_LOCKHOLDER"));
    process_.setArguments({mode, target});
    process_.start();
  }
  ~OtherProgram() { letGo(); }
  bool ready() {
    while (!process_.canReadLine()) {
      if (!process_.waitForReadyRead(10000)) return false;
    }
    return process_.readLine().trimmed() == "ready";
  }
  // Commits the other program's write and ends it.
  void commit() { finish("commit\n"); }
  void letGo() { finish("\n"); }

 private:
  void finish(const char* line) {
    if (process_.state() == QProcess::NotRunning) return;
    process_.write(line);
    process_.closeWriteChannel();
    process_.waitForFinished(10000);
  }
  QProcess process_;
};

}  // namespace pk::test
