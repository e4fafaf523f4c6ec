#pragma once
// The bytes of a statement file and the way its text is read. A byte-order mark
// decides first; otherwise the encoding the file declares (when the reader finds
// one it knows); otherwise UTF-8 when the bytes are valid UTF-8, else
// Windows-1252. UTF-16 and UTF-32 files are turned into UTF-8 once, so a reader
// always looks for its markup byte by byte and decodes only the values it keeps.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <memory>

namespace pk {

class TextSource {
 public:
  explicit TextSource(QByteArray raw);
  ~TextSource();
  TextSource(const TextSource&) = delete;
  TextSource& operator=(const TextSource&) = delete;

  // The file's bytes in an ASCII-compatible form (byte-order mark removed).
  const QByteArray& bytes() const { return bytes_; }
  // The encoding a header names ("UTF-8", "1252", "ISO-8859-1", "windows-1250").
  // Ignored after a byte-order mark and for names that are not known; a file that
  // claims UTF-8 but is not is read as Windows-1252.
  void useDeclared(const QByteArray& name);
  // The encoding the user chose, UTF-8 or Windows-1252 (bytes that are no UTF-8
  // then read as replacement characters). Ignored after a byte-order mark.
  void useChosen(bool utf8);
  // The encoding the user named: any the system knows ("windows-1250",
  // "Shift_JIS", "UTF-16LE", "koi8-r"). False, and nothing changes, for a name
  // it does not know. Ignored after a byte-order mark.
  bool useNamed(const QByteArray& name);
  // For bytes that are neither UTF-8 nor marked: the legacy code page they read
  // best in (Windows-1250/1251/1252/1253/1254/1257, ISO-8859-2, KOI8-R,
  // Shift_JIS, GBK, Big5, EUC-KR), judged by the words the text then holds.
  void guessCodePage();
  // The name of the encoding the text is read in ("UTF-8", "windows-1252",
  // "UTF-16LE", "Shift_JIS").
  QByteArray encodingName() const { return name_; }
  QString decode(QByteArrayView piece) const;
  // How the text is read: UTF-8 (also after a UTF-16 or UTF-32 byte-order mark,
  // which the bytes were turned from) or else Windows-1252.
  bool readsUtf8() const { return kind_ == Kind::Utf8; }
  // Whether a byte-order mark or the shape of a wide file decided.
  bool fixedByMark() const { return fixed_; }

 private:
  enum class Kind { Utf8, Windows1252, Named };
  QByteArray bytes_;
  Kind kind_ = Kind::Utf8;
  bool fixed_ = false;       // a byte-order mark or UTF-16/32 shape decided
  bool validUtf8_ = false;
  std::unique_ptr<QStringDecoder> named_;
  QByteArray raw_;  // the bytes as they came, while another encoding may still be chosen
  QByteArray name_ = "UTF-8";
};

// The legacy code page whose text the bytes read best in, as above.
QByteArray guessCodePage(QByteArrayView bytes);

// Text from Windows-1252 bytes (the five unused bytes give the C1 controls).
QString fromWindows1252(QByteArrayView bytes);

// The character references of XML and SGML replaced by their characters: &amp;
// &lt; &gt; &quot; &apos; &#n; &#xn;. Anything else after "&" stays as written.
QString decodeEntities(const QString& text);

// A value as it is kept: every run of control characters (line breaks, tabs, C1
// controls) becomes one blank, and blanks at both ends go.
QString cleanValue(const QString& text);

}  // namespace pk
