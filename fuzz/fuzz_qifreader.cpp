// libFuzzer target: any bytes through the QIF reader.
#include <cstdint>

#include "core/import/qifreader.h"
#include "fuzzcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    pk::fuzz::checkStatement(pk::ReadQIF(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))));
  } catch (const pk::ImportError& e) {
    pk::fuzz::checkMessage(e.text());
  }
  return 0;
}
