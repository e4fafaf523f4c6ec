#include "core/import/textsource.h"

#include <array>
#include <optional>

namespace pk {

namespace {

// Characters of the bytes 0x80..0x9F in Windows-1252; the five bytes the code
// page leaves unused map to the C1 controls, as the system's own conversion does.
constexpr std::array<char16_t, 32> kHigh1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool startsWith(const QByteArray& b, std::initializer_list<unsigned char> prefix) {
  if (b.size() < qsizetype(prefix.size())) return false;
  qsizetype i = 0;
  for (unsigned char c : prefix) {
    if (uchar(b.at(i++)) != c) return false;
  }
  return true;
}

// The wide form of a file without a byte-order mark, told by the zero bytes
// around its first (ASCII) characters.
std::optional<QStringConverter::Encoding> wideShape(const QByteArray& b) {
  if (b.size() < 4) return std::nullopt;
  const bool z0 = b.at(0) == 0, z1 = b.at(1) == 0, z2 = b.at(2) == 0, z3 = b.at(3) == 0;
  if (!z0 && z1 && z2 && z3) return QStringConverter::Utf32LE;
  if (z0 && z1 && z2 && !z3) return QStringConverter::Utf32BE;
  if (!z0 && z1 && !z2 && z3) return QStringConverter::Utf16LE;
  if (z0 && !z1 && z2 && !z3) return QStringConverter::Utf16BE;
  return std::nullopt;
}

QByteArray toUtf8(QByteArrayView wide, QStringConverter::Encoding encoding) {
  QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
  const QString text = decoder.decode(wide);
  return text.toUtf8();
}

QByteArray normalName(const QByteArray& name) {
  QByteArray n = name.trimmed().toUpper();
  n.replace('_', '-');
  return n;
}

}  // namespace

TextSource::TextSource(QByteArray raw) {
  struct Mark {
    std::initializer_list<unsigned char> bytes;
    std::optional<QStringConverter::Encoding> wide;
  };
  // Longer marks first: the UTF-32 little-endian mark begins like the UTF-16 one.
  const Mark marks[] = {{{0xEF, 0xBB, 0xBF}, std::nullopt},
                        {{0xFF, 0xFE, 0x00, 0x00}, QStringConverter::Utf32LE},
                        {{0x00, 0x00, 0xFE, 0xFF}, QStringConverter::Utf32BE},
                        {{0xFF, 0xFE}, QStringConverter::Utf16LE},
                        {{0xFE, 0xFF}, QStringConverter::Utf16BE}};
  for (const Mark& m : marks) {
    if (!startsWith(raw, m.bytes)) continue;
    const qsizetype skip = qsizetype(m.bytes.size());
    bytes_ = m.wide ? toUtf8(QByteArrayView(raw).sliced(skip), *m.wide) : raw.sliced(skip);
    fixed_ = true;
    kind_ = Kind::Utf8;
    validUtf8_ = true;
    if (!m.wide && !QByteArrayView(bytes_).isValidUtf8()) kind_ = Kind::Windows1252;
    return;
  }
  if (const auto wide = wideShape(raw)) {
    bytes_ = toUtf8(raw, *wide);
    fixed_ = true;
    validUtf8_ = true;
    kind_ = Kind::Utf8;
    return;
  }
  bytes_ = std::move(raw);
  validUtf8_ = QByteArrayView(bytes_).isValidUtf8();
  kind_ = validUtf8_ ? Kind::Utf8 : Kind::Windows1252;
}

TextSource::~TextSource() = default;

void TextSource::useDeclared(const QByteArray& declared) {
  if (fixed_) return;
  const QByteArray name = normalName(declared);
  if (name.isEmpty() || name == "NONE") return;
  if (name == "UTF-8" || name == "UTF8" || name == "UNICODE") {
    kind_ = validUtf8_ ? Kind::Utf8 : Kind::Windows1252;
    return;
  }
  // The Western code pages: Latin-1 files with bytes 0x80..0x9F are in practice
  // Windows-1252, which agrees with Latin-1 everywhere else.
  static const char* const western[] = {"1252",       "CP1252",    "WINDOWS-1252", "8859-1",
                                        "ISO-8859-1", "ISO8859-1", "LATIN1",       "LATIN-1"};
  for (const char* w : western) {
    if (name == w) {
      kind_ = Kind::Windows1252;
      return;
    }
  }
  // ASCII says little: the automatic choice stays.
  if (name == "USASCII" || name == "US-ASCII" || name == "ASCII") return;
  // Another code page the system knows, as long as it keeps ASCII as it is (the
  // markup is found byte by byte).
  auto decoder = std::make_unique<QStringDecoder>(name.constData(), QStringConverter::Flag::Stateless);
  if (!decoder->isValid()) return;
  const QString probe = decoder->decode(QByteArrayView("<OFX>&;^!\r\n"));
  if (probe != QLatin1String("<OFX>&;^!\r\n")) return;
  decoder->resetState();
  named_ = std::move(decoder);
  kind_ = Kind::Named;
}

void TextSource::useChosen(bool utf8) {
  if (fixed_) return;
  kind_ = utf8 ? Kind::Utf8 : Kind::Windows1252;
  named_.reset();
}

QString TextSource::decode(QByteArrayView piece) const {
  switch (kind_) {
    case Kind::Utf8:
      return QString::fromUtf8(piece);
    case Kind::Windows1252:
      return fromWindows1252(piece);
    case Kind::Named: {
      named_->resetState();
      return named_->decode(piece);
    }
  }
  return {};
}

QString fromWindows1252(QByteArrayView bytes) {
  QString out(bytes.size(), Qt::Uninitialized);
  QChar* d = out.data();
  for (const char c : bytes) {
    const uchar u = uchar(c);
    *d++ = (u >= 0x80 && u <= 0x9F) ? QChar(kHigh1252[u - 0x80]) : QChar(char16_t(u));
  }
  return out;
}

namespace {

// The character of a numeric reference ("#38", "#x26"), or 0 when it is none.
char32_t numericReference(QStringView body) {
  if (body.size() < 2 || body.at(0) != u'#') return 0;
  const bool hex = body.at(1) == u'x' || body.at(1) == u'X';
  const QStringView digits = body.sliced(hex ? 2 : 1);
  if (digits.isEmpty() || digits.size() > 8) return 0;
  char32_t value = 0;
  for (const QChar c : digits) {
    int d = -1;
    if (c >= u'0' && c <= u'9') d = c.unicode() - u'0';
    else if (hex && c >= u'a' && c <= u'f') d = c.unicode() - u'a' + 10;
    else if (hex && c >= u'A' && c <= u'F') d = c.unicode() - u'A' + 10;
    if (d < 0) return 0;
    value = value * (hex ? 16 : 10) + char32_t(d);
  }
  if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  return value;
}

}  // namespace

QString decodeEntities(const QString& text) {
  qsizetype amp = text.indexOf(u'&');
  if (amp < 0) return text;
  QString out;
  out.reserve(text.size());
  qsizetype from = 0;
  while (amp >= 0) {
    out.append(QStringView(text).sliced(from, amp - from));
    // A reference is short; look no further than a few characters for its ";".
    const qsizetype window = qMin<qsizetype>(11, text.size() - amp - 1);
    const qsizetype found = QStringView(text).sliced(amp + 1, window).indexOf(u';');
    const qsizetype semi = found < 0 ? -1 : amp + 1 + found;
    qsizetype next = amp + 1;
    bool done = false;
    if (semi > amp + 1) {
      const QStringView body = QStringView(text).sliced(amp + 1, semi - amp - 1);
      QString replacement;
      if (body == u"amp") replacement = QStringLiteral("&");
      else if (body == u"lt") replacement = QStringLiteral("<");
      else if (body == u"gt") replacement = QStringLiteral(">");
      else if (body == u"quot") replacement = QStringLiteral("\"");
      else if (body == u"apos") replacement = QStringLiteral("'");
      else if (const char32_t c = numericReference(body)) replacement = QString::fromUcs4(&c, 1);
      if (!replacement.isNull()) {
        out.append(replacement);
        next = semi + 1;
        done = true;
      }
    }
    if (!done) out.append(u'&');
    from = next;
    amp = text.indexOf(u'&', from);
  }
  out.append(QStringView(text).sliced(from));
  return out;
}

namespace {
bool isControl(QChar c) {
  const char16_t u = c.unicode();
  return u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029;
}
}  // namespace

QString cleanValue(const QString& text) {
  QString out;
  out.reserve(text.size());
  bool inRun = false;
  for (const QChar c : text) {
    if (isControl(c)) {
      if (!inRun) out.append(u' ');
      inRun = true;
    } else {
      out.append(c);
      inRun = false;
    }
  }
  return out.trimmed();
}

}  // namespace pk
