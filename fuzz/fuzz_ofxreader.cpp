// libFuzzer target: any bytes through the OFX reader. A file is either refused
// with a message or read into lines that keep the reader's promises.
#include <cstdint>
#include <cstdlib>

#include "core/import/ofxreader.h"
#include "fuzzcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    pk::fuzz::checkStatement(pk::ReadOFX(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))));
  } catch (const pk::ImportError& e) {
    pk::fuzz::checkMessage(e.text());
  }
  return 0;
}
