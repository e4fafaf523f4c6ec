// libFuzzer target: any bytes through the QIF reader. A file of several accounts'
// registers is checked register by register, and once one is taken.
#include <cstdint>

#include "core/import/qifreader.h"
#include "fuzzcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    pk::Statement s = pk::ReadQIF(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    pk::fuzz::checkStatement(s);
    if (!s.registers.isEmpty()) {
      pk::fuzz::require(s.lines.isEmpty() && s.registers.size() > 1);
      qsizetype total = 0;
      for (const pk::StatementRegister& r : s.registers) {
        pk::fuzz::require(!r.lines.isEmpty() && r.line >= 1);
        total += r.lines.size();
      }
      pk::TakeQifRegister(s, s.registers.size() - 1);
      pk::fuzz::require(s.registers.isEmpty() && s.otherRegisterRecords + s.lines.size() == total);
      pk::fuzz::checkStatement(s);
    }
  } catch (const pk::ImportError& e) {
    pk::fuzz::checkMessage(e.text());
  }
  return 0;
}
