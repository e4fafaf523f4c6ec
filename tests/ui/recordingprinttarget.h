#pragma once
// The tests' print target: keeps every document it is given and answers as told.
#include <vector>

#include "report/printtarget.h"

namespace pk::report {

class RecordingPrintTarget : public PrintTarget {
 public:
  bool print(const Document& document, QWidget*) override {
    printed.push_back(document);
    return answer;
  }
  bool answer = true;
  std::vector<Document> printed;
};

}  // namespace pk::report
