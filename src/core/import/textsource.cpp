#include "core/import/textsource.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <array>

#include "core/import/csvwords.h"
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
  // Text that starts with other than ASCII ("日付", "Дата"): the zero bytes of
  // the separators, digits and line breaks further on, all on one side.
  const qsizetype n = qMin<qsizetype>(b.size(), 4096) & ~qsizetype(1);
  int evenZeros = 0, oddZeros = 0;
  for (qsizetype i = 0; i < n; i += 2) {
    evenZeros += b.at(i) == 0 ? 1 : 0;
    oddZeros += b.at(i + 1) == 0 ? 1 : 0;
  }
  const int pairs = int(n / 2);
  if (pairs >= 4 && oddZeros * 5 >= pairs && evenZeros * 20 <= oddZeros) return QStringConverter::Utf16LE;
  if (pairs >= 4 && evenZeros * 5 >= pairs && oddZeros * 20 <= evenZeros) return QStringConverter::Utf16BE;
  return std::nullopt;
}

QByteArray toUtf8(QByteArrayView wide, QStringConverter::Encoding encoding) {
  QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
  const QString text = decoder.decode(wide);
  return text.toUtf8();
}

QByteArray wideName(QStringConverter::Encoding e) {
  switch (e) {
    case QStringConverter::Utf16LE: return "UTF-16LE";
    case QStringConverter::Utf16BE: return "UTF-16BE";
    case QStringConverter::Utf32LE: return "UTF-32LE";
    case QStringConverter::Utf32BE: return "UTF-32BE";
    default: return "UTF-8";
  }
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
    name_ = kind_ == Kind::Windows1252 ? "windows-1252" : m.wide ? wideName(*m.wide) : "UTF-8";
    return;
  }
  if (const auto wide = wideShape(raw)) {
    bytes_ = toUtf8(raw, *wide);
    fixed_ = true;
    validUtf8_ = true;
    kind_ = Kind::Utf8;
    name_ = wideName(*wide);
    return;
  }
  bytes_ = std::move(raw);
  raw_ = bytes_;
  validUtf8_ = QByteArrayView(bytes_).isValidUtf8();
  kind_ = validUtf8_ ? Kind::Utf8 : Kind::Windows1252;
  name_ = validUtf8_ ? "UTF-8" : "windows-1252";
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
  bytes_ = raw_;
  kind_ = utf8 ? Kind::Utf8 : Kind::Windows1252;
  name_ = utf8 ? "UTF-8" : "windows-1252";
  named_.reset();
}

bool TextSource::useNamed(const QByteArray& name) {
  const QByteArray n = normalName(name);
  if (n.isEmpty() || !QStringDecoder(name.trimmed().constData()).isValid()) return false;
  if (fixed_) return true;
  if (n == "UTF-8" || n == "UTF8") {
    useChosen(true);
    return true;
  }
  if (n == "WINDOWS-1252" || n == "CP1252" || n == "1252") {
    useChosen(false);
    return true;
  }
  // Turned into UTF-8 once, so the cells are found byte by byte whatever the
  // encoding does with ASCII.
  QStringDecoder decoder(name.trimmed().constData());
  const QString text = decoder.decode(raw_);
  bytes_ = text.toUtf8();
  kind_ = Kind::Utf8;
  named_.reset();
  name_ = name.trimmed();
  return true;
}

void TextSource::guessCodePage() {
  if (fixed_ || validUtf8_ || kind_ != Kind::Windows1252) return;
  const QByteArray name = pk::guessCodePage(raw_);
  if (name != "windows-1252") useNamed(name);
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

// ---------------------------------------------------------------- code pages

namespace {

// The letters beyond ASCII of the languages written in Latin letters, one
// alphabet a line: a word whose such letters all belong to one reads true.
constexpr const char16_t* kAlphabets[] = {
    u"äöüß",                  // German
    u"àâæçéèêëîïôœùûüÿ",      // French
    u"áéíñóúü",               // Spanish
    u"áâãàçéêíóôõú",          // Portuguese
    u"àèéìíîòóù",             // Italian
    u"áéëèíïóöúü",            // Dutch
    u"åäöé",                  // Swedish, Finnish
    u"æøåé",                  // Danish, Norwegian
    u"ąćęłńóśźż",             // Polish
    u"áčďéěíňóřšťúůýž",       // Czech
    u"áäčďéíĺľňóôŕšťúýž",     // Slovak
    u"áéíóöőúüű",             // Hungarian
    u"ăâîșțşţ",               // Romanian
    u"čćđšž",                 // Croatian, Slovenian
    u"ąčęėįšųūž",             // Lithuanian
    u"āčēģīķļņšūž",           // Latvian
    u"äõöüšž",                // Estonian
    u"çğıöşüâî",              // Turkish
    u"áðéíóúýþæö",            // Icelandic
};

bool inOneAlphabet(const QString& letters) {
  for (const char16_t* a : kAlphabets) {
    const QStringView alphabet(a);
    bool all = true;
    for (const QChar c : letters) all = all && alphabet.contains(c);
    if (all) return true;
  }
  return false;
}

bool isCjk(QChar c) {
  const QChar::Script s = c.script();
  return s == QChar::Script_Han || s == QChar::Script_Hiragana || s == QChar::Script_Katakana;
}

// How well one word (a run of letters with some beyond ASCII) reads.
int wordScore(QStringView word) {
  QChar::Script script = QChar::Script_Unknown;
  bool ascii = false, mixed = false, upperAfterLower = false, lower = false;
  QString latin;
  int cjk = 0, kana = 0, halfwidth = 0, hangul = 0;
  for (const QChar c : word) {
    if (c.isLower()) lower = true;
    else if (c.isUpper() && lower) upperAfterLower = true;
    if (c.unicode() < 0x80) {
      ascii = true;
      continue;
    }
    if (c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F) ++halfwidth;
    QChar::Script s = c.script();
    if (s == QChar::Script_Inherited || s == QChar::Script_Common) continue;
    if (isCjk(c)) {
      ++cjk;
      if (s != QChar::Script_Han) ++kana;
      s = QChar::Script_Han;
    }
    if (s == QChar::Script_Hangul) ++hangul;
    if (s == QChar::Script_Latin && !latin.contains(c.toLower())) latin += c.toLower();
    if (script != QChar::Script_Unknown && script != s) mixed = true;
    script = s;
  }
  if (mixed || (ascii && script != QChar::Script_Latin)) return -3;
  if (halfwidth > 0) return -2 * halfwidth;
  if (script == QChar::Script_Han) return cjk + kana;
  if (script == QChar::Script_Hangul) return hangul;
  const int casing = upperAfterLower ? -1 : 0;
  if (script == QChar::Script_Cyrillic || script == QChar::Script_Greek) return 2 + casing;
  if (script == QChar::Script_Latin) return (inOneAlphabet(latin) ? 2 : -2) + casing;
  return -2;
}

// Signs that stand beside words in any language: quotes, dashes, the degree
// and paragraph signs, the no-break space.
bool usualSign(QChar c) {
  static const QStringView signs(u"\u00a0«»–—‘’‚“”„…°§·•€£¥");
  return signs.contains(c) || c.category() == QChar::Symbol_Currency;
}

int textScore(const QString& text) {
  int score = 0;
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n) {
    const QChar c = text.at(i);
    if (c.isLetter() || c.isMark()) {
      qsizetype j = i;
      bool beyond = false;
      for (; j < n && (text.at(j).isLetter() || text.at(j).isMark()); ++j) {
        if (text.at(j).unicode() >= 0x80) beyond = true;
      }
      if (beyond) score += wordScore(QStringView(text).sliced(i, j - i));
      i = j;
      continue;
    }
    const char16_t u = c.unicode();
    if (u == 0xFFFD) score -= 10;
    else if (u >= 0x80 && u <= 0x9F) score -= 5;
    else if (u >= 0x80 && !c.isSpace() && !usualSign(c) &&
             ((i > 0 && text.at(i - 1).isLetter()) || (i + 1 < n && text.at(i + 1).isLetter()))) {
      score -= 2;  // "³", "¹", "¿" glued to letters: a letter of another code page
    }
    ++i;
  }
  // The cells of the first lines that name a column a bank's export has.
  const QStringList cells = text.left(4096).split(QRegularExpression(QStringLiteral("[,;\t\r\n\"]")),
                                                    Qt::SkipEmptyParts);
  for (const QString& cell : cells) {
    if (cell.size() > 40) continue;
    bool beyond = false;
    for (const QChar c : cell) beyond = beyond || c.unicode() >= 0x80;
    if (!beyond) continue;
    const QString normal = normalHeader(cell);
    for (const CsvRole role : kCsvRoles) {
      if (headerScore(role, normal) >= 2) {
        score += 5;
        break;
      }
    }
  }
  return score;
}

}  // namespace

QByteArray guessCodePage(QByteArrayView bytes) {
  // In the order of preference between equals.
  static const char* const candidates[] = {"windows-1252", "windows-1250", "windows-1251", "ISO-8859-2",
                                           "windows-1254", "windows-1257", "windows-1253", "KOI8-R",
                                           "Shift_JIS",    "GBK",          "Big5",         "EUC-KR"};
  const QByteArrayView sample = bytes.first(qMin<qsizetype>(bytes.size(), 64 * 1024));
  QByteArray best = "windows-1252";
  int bestScore = 0;
  bool first = true;
  for (const char* name : candidates) {
    QStringDecoder decoder(name);
    if (!decoder.isValid()) continue;
    QString text = decoder.decode(sample);
    // A character the sample cut in two is no fault of the code page.
    if (sample.size() < bytes.size() && text.endsWith(QChar(0xFFFD))) text.chop(1);
    const int score = textScore(text);
    if (first || score > bestScore) {
      best = name;
      bestScore = score;
      first = false;
    }
  }
  return best;
}

}  // namespace pk
