#include "core/import/csvwords.h"

#include <QStringList>
#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace pk {

namespace {

using Words = std::initializer_list<const char16_t*>;

// Names by role: the usual ones, those of second choice, and the words that make
// a longer header name the role.
struct Vocabulary {
  Words usual, second, word;
};

const Vocabulary& vocabulary(CsvRole role) {
  static const Vocabulary date{
      {u"date", u"transaction date", u"trans date", u"txn date", u"tran date", u"posting date", u"posted date",
       u"post date", u"date posted", u"booking date", u"booked date", u"book date", u"entry date",
       u"operation date", u"completed date", u"started date", u"date of transaction", u"buchungstag",
       u"buchungsdatum", u"datum", u"date operation", u"date de l operation", u"date de operation",
       u"date comptable", u"fecha", u"fecha operacion", u"fecha de operacion", u"fecha movimiento",
       u"fecha contable", u"f operacion", u"data", u"data operazione", u"data contabile", u"data movimento",
       u"data lancamento", u"data do movimento", u"data da operacao", u"transactiedatum", u"boekdatum",
       u"boekingsdatum", u"bokforingsdag", u"bokforingsdatum", u"transaktionsdatum", u"transaktionsdag",
       u"dato", u"bogforingsdato", u"bokforingsdato", u"paivamaara", u"kirjauspaiva", u"data operacji",
       u"data ksiegowania", u"datum transakce", u"datum zauctovani", u"datum provedeni", u"buchung",
       u"datum boeking", u"bogfort", u"data transakcji"},
      {u"value date", u"valuta", u"valutadatum", u"wertstellung", u"wertstellung valuta", u"date de valeur",
       u"date valeur", u"fecha valor", u"data valuta", u"rentedatum", u"valuteringsdato", u"settlement date",
       u"datetime", u"time", u"transaction time"},
      {u"date", u"datum", u"fecha", u"data", u"dato", u"datetime"}};
  static const Vocabulary amount{
      {u"amount", u"amt", u"transaction amount", u"amount transaction", u"value", u"sum", u"betrag", u"umsatz",
       u"montant", u"importe", u"importo", u"valor", u"bedrag", u"belopp", u"beloeb", u"belob", u"belop",
       u"summa", u"kwota", u"castka", u"osszeg", u"maara", u"net amount", u"transaction value", u"net",
       u"montant operation", u"importe eur", u"beloeb i kr"},
      {u"billing amount", u"settlement amount", u"local amount", u"amount in account currency",
       u"betrag in kontowahrung", u"kwota operacji", u"gross"},
      {u"amount", u"betrag", u"montant", u"importe", u"importo", u"bedrag", u"belopp", u"kwota"}};
  static const Vocabulary paidOut{
      {u"paid out", u"money out", u"debit", u"debits", u"debit amount", u"amount debit", u"withdrawal",
       u"withdrawals", u"withdrawal amount", u"payments", u"payment", u"outflow", u"out", u"spent", u"outgoing",
       u"outgoings", u"soll", u"ausgang", u"ausgaben", u"belastung", u"debet", u"af", u"afschrijving",
       u"uitgaven", u"cargo", u"cargos", u"adeudo", u"retirada", u"retiradas", u"addebiti", u"addebito",
       u"uscite", u"dare", u"debito", u"saida", u"saidas", u"uttag", u"debit montant", u"montant debit",
       u"sortie", u"sorties", u"obciazenia", u"uttak", u"uttak fra konto", u"ut fra konto", u"ut",
       u"haevet", u"udbetaling", u"udbetalinger"},
      {},
      {u"withdrawal", u"withdrawals", u"debit", u"debits"}};
  static const Vocabulary paidIn{
      {u"paid in", u"money in", u"credit", u"credits", u"credit amount", u"amount credit", u"deposit",
       u"deposits", u"deposit amount", u"receipts", u"inflow", u"in", u"received", u"incoming", u"haben",
       u"eingang", u"einnahmen", u"gutschrift", u"bij", u"bijschrijving", u"inkomsten", u"abono", u"abonos",
       u"ingreso", u"ingresos", u"accrediti", u"accredito", u"entrate", u"avere", u"credito", u"entrada",
       u"entradas", u"insattning", u"credit montant", u"montant credit", u"entree", u"entrees", u"uznania",
       u"innskudd", u"innskudd pa konto", u"inn pa konto", u"inn", u"indsat", u"indbetaling", u"indbetalinger"},
      {},
      {u"deposit", u"deposits", u"credit", u"credits"}};
  static const Vocabulary marker{
      {u"debit credit", u"credit debit", u"dr cr", u"cr dr", u"d c", u"c d", u"dc", u"cd", u"debit credit indicator",
       u"credit debit indicator", u"debit credit flag", u"credit debit flag", u"dr cr indicator", u"af bij",
       u"bij af", u"soll haben", u"haben soll", u"s h", u"debet credit", u"indicator", u"sign"},
      {u"type", u"transaction type"},
      {}};
  static const Vocabulary description{
      {u"description", u"payee", u"name", u"payee name", u"merchant", u"merchant name", u"narrative",
       u"transaction description", u"transaction details", u"description 1", u"counterparty",
       u"counter party", u"counterparty name", u"beneficiary", u"beneficiary name", u"recipient",
       u"name of payee", u"beguenstigter zahlungspflichtiger", u"begunstigter zahlungspflichtiger",
       u"name zahlungsbeteiligter", u"auftraggeber empfanger", u"auftraggeber empfaenger",
       u"auftraggeber begunstigter", u"auftraggeber beguenstigter", u"empfanger", u"empfaenger",
       u"auftraggeber", u"zahlungsempfanger", u"zahlungsempfaenger", u"zahlungsempfanger in", u"libelle",
       u"libelle operation", u"libelle de l operation", u"libelle simplifie", u"concepto", u"descripcion",
       u"beneficiario", u"descrizione", u"descrizione operazione", u"descricao", u"omschrijving",
       u"naam omschrijving", u"naam", u"tegenpartij", u"naam tegenpartij", u"beskrivning", u"mottagare",
       u"tekst", u"beskrivelse", u"kuvaus", u"saaja maksaja", u"opis", u"nazwa kontrahenta",
       u"odbiorca nadawca", u"popis", u"nazev protiuctu", u"namn", u"opis operacji", u"nadawca odbiorca",
       u"payee payer", u"payer payee", u"merchant description", u"description of transaction", u"forklaring",
       u"empfanger zahlungspflichtiger"},
      {u"details", u"text", u"buchungstext", u"verwendungszweck", u"zahlungspflichtige r", u"info",
       u"information", u"transaction", u"memo", u"rubrik", u"reference", u"particulars", u"particulars 1"},
      {u"description", u"payee", u"name", u"naam", u"libelle", u"concepto", u"omschrijving", u"beschreibung",
       u"merchant"}};
  static const Vocabulary memo{
      {u"memo", u"notes", u"note", u"mededelingen", u"verwendungszweck", u"additional information",
       u"additional info", u"informations complementaires", u"observaciones", u"causale", u"meddelande",
       u"viesti", u"tytul", u"tytul operacji", u"zprava pro prijemce", u"description 2", u"omschrijving 1",
       u"notes and tags", u"vorgang verwendungszweck"},
      {},
      {}};
  static const Vocabulary none{{}, {}, {}};
  switch (role) {
    case CsvRole::Date: return date;
    case CsvRole::Amount: return amount;
    case CsvRole::PaidOut: return paidOut;
    case CsvRole::PaidIn: return paidIn;
    case CsvRole::Marker: return marker;
    case CsvRole::Description: return description;
    case CsvRole::Memo: return memo;
    case CsvRole::Ignore: break;
  }
  return none;
}

bool isCurrencyCode(QStringView word) {
  static const char16_t* const codes[] = {
      u"eur", u"usd", u"gbp", u"chf", u"jpy", u"cad", u"aud", u"nzd", u"sek", u"nok", u"dkk", u"pln", u"czk",
      u"huf", u"ron", u"bgn", u"hrk", u"isk", u"try", u"zar", u"inr", u"brl", u"mxn", u"sgd", u"hkd", u"cny",
      u"ils", u"rub", u"uah", u"euro", u"euros", u"dollars"};
  for (const char16_t* c : codes) {
    if (word == QStringView(c)) return true;
  }
  return false;
}

bool namesBalance(const QStringList& words) {
  for (const QString& w : words) {
    if (w == u"balance" || w == u"saldo" || w == u"solde" || w == u"kontostand" || w == u"saldi") return true;
  }
  return false;
}

}  // namespace

QString normalHeader(const QString& header) {
  const QString decomposed = header.normalized(QString::NormalizationForm_KD).toCaseFolded();
  QString plain;
  plain.reserve(decomposed.size());
  for (const QChar c : decomposed) {
    if (c.category() == QChar::Mark_NonSpacing) continue;
    if (c == u'ß') plain += QStringLiteral("ss");
    else if (c == u'æ') plain += QStringLiteral("ae");
    else if (c == u'ø') plain += u'o';
    else if (c == u'ł') plain += u'l';
    else plain += c.isLetterOrNumber() ? c : QChar(u' ');
  }
  QStringList words = plain.split(u' ', Qt::SkipEmptyParts);
  bool dropped = false;
  for (qsizetype i = words.size() - 1; i >= 0 && words.size() > 1; --i) {
    if (isCurrencyCode(words.at(i))) {
      words.removeAt(i);
      dropped = true;
    }
  }
  if (dropped && words.size() > 1 && (words.last() == u"in" || words.last() == u"en")) words.removeLast();
  return words.join(u' ');
}

int headerScore(CsvRole role, const QString& normal) {
  if (normal.isEmpty() || role == CsvRole::Ignore) return 0;
  const QStringList words = normal.split(u' ');
  if (role != CsvRole::Description && role != CsvRole::Memo && namesBalance(words)) return 0;
  const Vocabulary& v = vocabulary(role);
  for (const char16_t* w : v.usual) {
    if (normal == QStringView(w)) return 3;
  }
  for (const char16_t* w : v.second) {
    if (normal == QStringView(w)) return 2;
  }
  for (const char16_t* w : v.word) {
    if (words.contains(QStringView(w))) return 1;
  }
  return 0;
}

bool namesBalanceLine(const QString& cell) {
  if (cell.size() > 40) return false;
  // Every name below holds one of these words; most cells hold none, and are
  // passed over before the costlier normalising.
  static const QLatin1String stems[] = {QLatin1String("bal"), QLatin1String("forward"), QLatin1String("sald"),
                                         QLatin1String("solde"), QLatin1String("kontostand")};
  if (std::none_of(std::begin(stems), std::end(stems),
                   [&](QLatin1String stem) { return cell.contains(stem, Qt::CaseInsensitive); }))
    return false;
  const QString n = normalHeader(cell);
  static const char16_t* const names[] = {
      u"balance", u"opening balance", u"closing balance", u"beginning balance", u"ending balance",
      u"starting balance", u"balance brought forward", u"balance carried forward", u"brought forward",
      u"carried forward", u"saldo", u"kontostand", u"alter kontostand", u"neuer kontostand", u"solde",
      u"ancien solde", u"nouveau solde", u"solde initial", u"solde final", u"solde precedent", u"saldo inicial",
      u"saldo final", u"saldo anterior", u"saldo iniziale", u"saldo finale", u"saldo contabile", u"begin saldo",
      u"eind saldo", u"ingaende saldo", u"utgaende saldo", u"inngaende saldo"};
  for (const char16_t* name : names) {
    if (n == QStringView(name)) return true;
  }
  // One word ending in "saldo": "Anfangssaldo", "Endsaldo", "Eindsaldo".
  return n.size() > 5 && !n.contains(u' ') && n.endsWith(QLatin1String("saldo"));
}

std::optional<ItemType> markerDirection(const QString& value, bool shortToo) {
  const QString v = normalHeader(value);
  static const char16_t* const debit[] = {u"dr", u"debit", u"db", u"af", u"soll", u"debet", u"debito",
                                          u"cargo", u"addebito", u"dare", u"withdrawal"};
  static const char16_t* const credit[] = {u"cr", u"credit", u"bij", u"haben", u"credito", u"abono",
                                           u"accredito", u"avere", u"deposit"};
  for (const char16_t* w : debit) {
    if (v == QStringView(w)) return ItemType::Outgoing;
  }
  for (const char16_t* w : credit) {
    if (v == QStringView(w)) return ItemType::Income;
  }
  if (!shortToo) return std::nullopt;
  const QString t = value.trimmed();
  if (v == u"d" || v == u"s" || t == u"-") return ItemType::Outgoing;
  if (v == u"c" || v == u"h" || t == u"+") return ItemType::Income;
  return std::nullopt;
}

}  // namespace pk
