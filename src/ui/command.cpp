/*
 * Reports command-line failures and wrong use on standard error, answering exit codes 1 and 2.
 */
#include "ui/command.h"

#include <cstdio>

namespace pk {

int CommandFailure(const QString& text) {
  std::fprintf(stderr, "%s\n", qPrintable(text));
  return 1;
}

int CommandUsage(const QString& usage) {
  std::fprintf(stderr, "usage: pursekeep %s\n", qPrintable(usage));
  return 2;
}

}  // namespace pk
