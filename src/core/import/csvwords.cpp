/*
 * Holds, in many languages, the header words for each column role, the values of a debit/credit
 * marker, the words of page furniture and the month names, and answers questions about single
 * headers and cells. Every word list, header and cell goes through normalHeader before it is
 * compared, so case, accents, punctuation and trailing currency codes never decide a match. Each
 * list is split into a lookup once, on first use, in function-local statics. headerScore gives an
 * exact name its tier of 2 or 3 and a header holding a tier-1 word a score of 1, while a balance
 * name rules out every role except Description and Memo.
 */
#include "core/import/csvwords.h"

#include <QHash>
#include <QStringList>
#include <initializer_list>

namespace pk {

namespace {

// ---------------------------------------------------------------- the words
//
// Each entry is one language's names, separated by "|", written as the banks
// write them: they are compared after normalHeader (case, accents and
// punctuation aside), so "Date de l'opération" and "date de l operation" are one.
// Tiers: 3 a usual name of the column, 2 a name of second choice, 1 a word that
// makes a longer header name the role.

struct Tier {
  // The score a name gives its role; 1 marks words that count only as parts of a longer header.
  int score;
  // Names separated by '|'; split drops empty ones and those that normalize to nothing.
  const char16_t* names;
};
using Table = std::initializer_list<Tier>;

// A name listed in more than one tier, such as date at 3 and at 1, is an exact name of tier 3 and
// also a part, so "Date of booking" scores 1 through the part.
const Table kDate = {
    {3, u"date|transaction date|trans date|txn date|tran date|posting date|posted date|post date|date posted|"
        u"booking date|booked date|book date|entry date|operation date|completed date|started date|"
        u"date of transaction|processed date|trade date"},
    {3, u"buchungstag|buchungsdatum|datum|buchung|umsatzdatum|transaktionsdatum|auftragsdatum"},        // German
    {3, u"date opération|date de l'opération|date d'opération|date de opération|date comptable|"
        u"date de comptabilisation"},                                                                  // French
    {3, u"transactiedatum|boekdatum|boekingsdatum|datum boeking|datum transactie"},                    // Dutch
    {3, u"fecha|fecha operación|fecha de operación|fecha de la operación|fecha movimiento|fecha contable|"
        u"f. operación"},                                                                              // Spanish
    {3, u"data|data lançamento|data de lançamento|data do movimento|data da operação|data movimento"},  // Portuguese
    {3, u"data operazione|data contabile|data registrazione"},                                         // Italian
    {3, u"data operacji|data księgowania|data transakcji|data zlecenia"},                              // Polish
    {3, u"datum transakce|datum zaúčtování|datum provedení|datum pohybu"},                             // Czech
    {3, u"dátum|dátum transakcie|dátum zaúčtovania"},                                                  // Slovak
    {3, u"könyvelés dátuma|könyvelési dátum|tranzakció dátuma|tranzakció dátum|könyvelés napja|"
        u"teljesítés dátuma"},                                                                         // Hungarian
    {3, u"data tranzacției|data tranzactiei|data înregistrării|data operațiunii|data operatiunii"},    // Romanian
    {3, u"operacijos data|įrašo data|mokėjimo data"},                                                  // Lithuanian
    {3, u"datums|operācijas datums"},                                                                  // Latvian
    {3, u"kuupäev|tehingu kuupäev"},                                                                   // Estonian
    {3, u"bokföringsdag|bokföringsdatum|transaktionsdag|reskontradatum"},                             // Swedish
    {3, u"dato|bogføringsdato|bogført|posteringsdato|transaktionsdato"},                               // Danish
    {3, u"bokføringsdato|bokført dato|transaksjonsdato"},                                              // Norwegian
    {3, u"päivämäärä|kirjauspäivä|tapahtumapäivä|maksupäivä"},                                         // Finnish
    {3, u"tarih|işlem tarihi|muhasebe tarihi"},                                                        // Turkish
    {3, u"дата|дата операции|дата проводки|дата транзакции|дата операції|дата на операцията"},        // Russian, Ukrainian, Bulgarian
    {3, u"ημερομηνία|ημερομηνία συναλλαγής|ημ/νία"},                                                   // Greek
    {3, u"日付|取引日|お取引日|利用日|ご利用日|取扱日|年月日"},                                         // Japanese
    {3, u"日期|交易日期|记账日期|記帳日期|交易日"},                                                     // Chinese
    {3, u"거래일자|거래일|일자"},                                                                       // Korean
    // The value date and a time stamp: a date, when the booking date is missing.
    {2, u"value date|valuta|valutadatum|wertstellung|wertstellungsdatum|date de valeur|date valeur|fecha valor|"
        u"data valuta|data valor|rentedatum|valuteringsdato|valutadato|valutadag|arvopäivä|settlement date|"
        u"datetime|time|transaction time|valör|valör tarihi|data waluty|datum valuty|értéknap|"
        u"дата валютирования|ημερομηνία αξίας|起息日|belegdatum"},
    {1, u"date|datum|fecha|data|dato|datetime|tarih|дата|ημερομηνία|dátum|datuma|datums|kuupäev|päivä|"
        u"日付|日期|取引日|일자"},
};

// The tier-2 names cover amounts in another currency and gross amounts, so a header of that kind
// scores 2 where a usual amount name scores 3.
const Table kAmount = {
    {3, u"amount|amt|transaction amount|amount transaction|value|sum|net amount|transaction value|net"},
    {3, u"betrag|umsatz|buchungsbetrag|umsatzbetrag|zahlbetrag"},                // German
    {3, u"montant|montant opération|montant de l'opération"},                     // French
    {3, u"importe|cantidad|monto"},                                               // Spanish
    {3, u"valor|montante|quantia|valor da operação"},                             // Portuguese
    {3, u"importo"},                                                              // Italian
    {3, u"bedrag|transactiebedrag"},                                              // Dutch
    {3, u"belopp|beløb|beløb i kr|beløp|määrä|summa"},                            // Nordic
    {3, u"kwota|kwota operacji"},                                                 // Polish
    {3, u"částka|objem|suma|čiastka"},                                            // Czech, Slovak
    {3, u"összeg|tranzakció összeg|tranzakció összege"},                          // Hungarian
    {3, u"sumă|sumă tranzacție"},                                                 // Romanian
    {3, u"tutar|işlem tutarı"},                                                   // Turkish
    {3, u"сумма|сумма операции|сума|сума операції"},                              // Russian, Ukrainian, Bulgarian
    {3, u"ποσό|ποσό συναλλαγής"},                                                 // Greek
    {3, u"金額|取引金額|お取引金額|金额|交易金额|发生额|發生額|금액|거래금액"},       // Japanese, Chinese, Korean
    {2, u"billing amount|settlement amount|local amount|amount in account currency|betrag in kontowährung|"
        u"kwota w walucie rachunku|gross"},
    {1, u"amount|betrag|montant|importe|importo|bedrag|belopp|kwota|összeg|tutar|сумма|сума|ποσό|částka|"
        u"金額|金额"},
};

// Short words such as out, af and ud are tier-3 names only, so they match when the whole
// normalized header equals them, never as part of a longer header.
const Table kPaidOut = {
    {3, u"paid out|money out|debit|debits|debit amount|amount debit|withdrawal|withdrawals|withdrawal amount|"
        u"payments|payment|outflow|out|spent|outgoing|outgoings|charges"},
    {3, u"soll|ausgang|ausgaben|belastung|abgang"},                             // German
    {3, u"af|afschrijving|debet|uitgaven"},                                     // Dutch
    {3, u"cargo|cargos|adeudo|debe|retirada|retiradas|salidas"},                // Spanish
    {3, u"addebiti|addebito|uscite|dare"},                                      // Italian
    {3, u"débito|débitos|saída|saídas"},                                        // Portuguese
    {3, u"débit|montant débit|débit montant|sortie|sorties"},                   // French
    {3, u"uttag|hævet|udbetaling|udbetalinger|ud|uttak|uttak fra konto|ut fra konto|ut|veloitus|nostot"},  // Nordic
    {3, u"obciążenia|obciążenie|wypłata|wydatki"},                              // Polish
    {3, u"výdaj|odchozí|debet"},                                                // Czech
    {3, u"terhelés|kiadás|kimenő"},                                             // Hungarian
    {3, u"plăți|debit lei"},                                                    // Romanian
    {3, u"borç|çıkış"},                                                         // Turkish
    {3, u"расход|списание|дебет|видаток|списання"},                             // Russian, Ukrainian
    {3, u"χρέωση|χρεώσεις"},                                                    // Greek
    {3, u"お支払金額|支払金額|出金|出金額|お引出し|支出|支出金额|借方|출금|출금액"},  // Japanese, Chinese, Korean
    {1, u"withdrawal|withdrawals|debit|debits|出金|支出"},
};

// A header reading just In stays "in" after normalHeader, which drops a last "in" only after it
// has dropped a currency code, so such a header still names paid-in here.
const Table kPaidIn = {
    {3, u"paid in|money in|credit|credits|credit amount|amount credit|deposit|deposits|deposit amount|"
        u"receipts|inflow|in|received|incoming"},
    {3, u"haben|eingang|einnahmen|gutschrift|zugang"},                          // German
    {3, u"bij|bijschrijving|inkomsten"},                                        // Dutch
    {3, u"abono|abonos|ingreso|ingresos|haber|entradas"},                       // Spanish
    {3, u"accrediti|accredito|entrate|avere"},                                  // Italian
    {3, u"crédito|créditos|entrada"},                                           // Portuguese
    {3, u"crédit|montant crédit|crédit montant|entrée|entrées"},                // French
    {3, u"insättning|insättningar|indsat|indbetaling|indbetalinger|ind|innskudd|innskudd på konto|inn på konto|"
        u"inn|pano|panot|hyvitys"},                                             // Nordic
    {3, u"uznania|uznanie|wpłata|wpływy"},                                      // Polish
    {3, u"příjem|příchozí|kredit"},                                             // Czech
    {3, u"jóváírás|bevétel|bejövő"},                                            // Hungarian
    {3, u"încasări|credit lei"},                                                // Romanian
    {3, u"alacak|giriş"},                                                       // Turkish
    {3, u"приход|зачисление|кредит|надходження|зарахування"},                   // Russian, Ukrainian
    {3, u"πίστωση|πιστώσεις"},                                                  // Greek
    {3, u"お預入金額|預入金額|入金|入金額|収入|收入|收入金额|贷方|입금|입금액"},       // Japanese, Chinese, Korean
    {1, u"deposit|deposits|credit|credits|入金|收入"},
};

// This table has no tier-1 parts, so only a header equal to one of these names scores; type and
// its translations score 2.
const Table kMarker = {
    {3, u"debit/credit|credit/debit|dr/cr|cr/dr|d/c|c/d|dc|cd|debit credit indicator|credit debit indicator|"
        u"debit credit flag|credit debit flag|dr cr indicator|indicator|sign|direction|in/out|inflow/outflow"},
    {3, u"soll/haben|haben/soll|s/h|richtung"},                                 // German
    {3, u"af/bij|bij/af|debet/credit"},                                         // Dutch
    {3, u"débit/crédit|sens"},                                                  // French
    {3, u"cargo/abono|sentido|segno|dare/avere"},                               // Spanish, Italian
    {3, u"d/k|k/d|debet/kredit|znak|winien/ma"},                                // Slavic
    {3, u"irány|t/j|terhelés/jóváírás|jóváírás/terhelés"},                      // Hungarian
    {3, u"borç/alacak|b/a"},                                                    // Turkish
    {3, u"дебет/кредит|д/к|приход/расход|тип операции"},                        // Russian
    {3, u"χρέωση/πίστωση|χ/π"},                                                 // Greek
    {3, u"入出金区分|入出金|借贷标志|借贷|收支"},                                   // Japanese, Chinese
    {2, u"type|transaction type|art|typ|tipo|tipus|種別|类型"},
};

// memo and verwendungszweck also appear in kMemo, so such a header scores for both roles: 2 here
// and 3 there.
const Table kDescription = {
    {3, u"description|payee|name|payee name|merchant|merchant name|narrative|transaction description|"
        u"transaction details|description 1|counterparty|counter party|counterparty name|beneficiary|"
        u"beneficiary name|recipient|name of payee|payee/payer|payer/payee|merchant description|"
        u"description of transaction"},
    {3, u"begünstigter/zahlungspflichtiger|beguenstigter/zahlungspflichtiger|name zahlungsbeteiligter|"
        u"auftraggeber/empfänger|auftraggeber/empfaenger|auftraggeber/begünstigter|auftraggeber/beguenstigter|"
        u"empfänger|empfaenger|auftraggeber|zahlungsempfänger|zahlungsempfaenger|zahlungsempfänger*in|"
        u"empfänger/zahlungspflichtiger|beschreibung|umsatz getätigt von"},                         // German
    {3, u"libellé|libellé opération|libellé de l'opération|libellé simplifié|tiers"},            // French
    {3, u"concepto|descripción|beneficiario|movimiento"},                                        // Spanish
    {3, u"descrizione|descrizione operazione|beneficiario"},                                     // Italian
    {3, u"descrição|histórico|descritivo"},                                                      // Portuguese
    {3, u"omschrijving|naam/omschrijving|naam|tegenpartij|naam tegenpartij"},                    // Dutch
    {3, u"beskrivning|mottagare|namn|tekst|beskrivelse|modtager|forklaring|kuvaus|saaja/maksaja|selite"},  // Nordic
    {3, u"opis|nazwa kontrahenta|odbiorca/nadawca|nadawca/odbiorca|opis operacji|kontrahent"},   // Polish
    {3, u"popis|název protiúčtu|protistrana|názov protiúčtu"},                                   // Czech, Slovak
    {3, u"partner neve|ellenoldali név|megnevezés|leírás|kedvezményezett neve|partner"},         // Hungarian
    {3, u"descriere|detalii tranzacție|detalii tranzactie|beneficiar"},                          // Romanian
    {3, u"aprašymas|gavėjas|mokėtojas|gavėjas/mokėtojas|apraksts|saņēmējs|kirjeldus|saaja/maksja nimi"},   // Baltic
    {3, u"açıklama|işlem açıklaması|karşı taraf"},                                               // Turkish
    {3, u"описание|контрагент|наименование|получатель|опис|деталі операції|описание операции"},  // Russian, Ukrainian
    {3, u"περιγραφή|δικαιούχος|αιτιολογία"},                                                     // Greek
    {3, u"摘要|内容|お取引内容|取引内容|ご利用店名|利用店名|取引先|ご利用先"},                      // Japanese
    {3, u"对方户名|對方戶名|交易对方|说明|描述|商户名称|交易摘要|적요|거래내용"},                   // Chinese, Korean
    {2, u"details|text|buchungstext|verwendungszweck|zahlungspflichtige(r)|info|information|transaction|memo|"
        u"rubrik|reference|particulars|particulars 1|közlemény|causale|tytuł"},
    {1, u"description|payee|name|naam|libellé|concepto|omschrijving|beschreibung|merchant|descripción|"
        u"descrizione|opis|popis|açıklama|описание|περιγραφή|摘要"},
};

// With no tier-1 entry, a longer header that merely contains memo gets no score for this role.
const Table kMemo = {
    {3, u"memo|notes|note|mededelingen|verwendungszweck|additional information|additional info|"
        u"informations complémentaires|observaciones|observações|causale|meddelande|besked|viesti|tytuł|"
        u"tytuł operacji|zpráva pro příjemce|poznámka|description 2|omschrijving 1|notes and tags|"
        u"vorgang/verwendungszweck|közlemény|mokėjimo paskirtis|maksājuma mērķis|detalii|not|"
        u"назначение платежа|комментарий|призначення платежу|σχόλια|メモ|備考|备注|附言|用途"},
};

// Columns and lines of a balance: the usual names, the names of an opening or
// closing balance line, and the words that make a header name one.
const Table kBalance = {
    {3, u"balance|running balance|available balance|ledger balance|account balance|saldo|kontostand|solde|"
        u"saldi|saldo contable|saldo disponible|egyenleg|zůstatek|zostatok|likutis|atlikums|jääk|bakiye|"
        u"остаток|баланс|залишок|салдо|υπόλοιπο|残高|差引残高|余额|餘額|잔액"},
    {2, u"opening balance|closing balance|beginning balance|ending balance|starting balance|"
        u"balance brought forward|balance carried forward|brought forward|carried forward|"
        u"alter kontostand|neuer kontostand|ancien solde|nouveau solde|solde initial|solde final|"
        u"solde précédent|saldo inicial|saldo final|saldo anterior|saldo iniziale|saldo finale|begin saldo|"
        u"eind saldo|beginsaldo|eindsaldo|ingående saldo|utgående saldo|inngående saldo|utgående balanse|"
        u"saldo początkowe|saldo końcowe|počáteční zůstatek|konečný zůstatek|nyitó egyenleg|záró egyenleg|"
        u"sold inițial|sold final|pradinis likutis|galutinis likutis|alkusaldo|loppusaldo|"
        u"açılış bakiyesi|kapanış bakiyesi|devreden bakiye|входящий остаток|исходящий остаток|"
        u"остаток на начало периода|остаток на конец периода|вхідний залишок|вихідний залишок|"
        u"αρχικό υπόλοιπο|τελικό υπόλοιπο|前月繰越|繰越|期初余额|期末余额|上期余额"},
    {1, u"balance|saldo|solde|kontostand|saldi|egyenleg|zůstatek|zostatok|bakiye|остаток|баланс|залишок|"
        u"υπόλοιπο|残高|余额|餘額|잔액|likutis|atlikums|jääk"},
};

// Totals, page footers and carried-forward lines of a printed statement: the
// first word of such a cell (or any part of it, in a script without blanks).
constexpr const char16_t* kFurniture =
    u"total|totals|subtotal|grand total|sum|sums|summe|summen|gesamt|gesamtsumme|zwischensumme|übertrag|"
    u"somme|totaux|totale|totaal|subtotaal|suma|razem|celkem|spolu|összesen|totalt|summa|yhteensä|toplam|"
    u"итого|всего|разом|σύνολο|合計|小計|合计|小计|总计|總計|합계|"
    u"page|pages|seite|blatt|pagina|página|strona|oldal|sida|side|sivu|sayfa|страница|стр|сторінка|σελίδα|"
    u"ページ|页|頁|페이지|printed|gedruckt|imprimé|report|end of statement";

// The values of a debit/credit marker column, each way; single letters apart.
constexpr const char16_t* kDebitValues =
    u"dr|debit|db|af|soll|debet|debito|débito|débit|cargo|addebito|dare|withdrawal|outflow|out|outgoing|"
    u"ausgang|belastung|terhelés|kimenő|kiadás|salida|sortie|uitgaand|uttag|hævet|veloitus|borç|расход|"
    u"списание|дебет|χρέωση|出金|支出|借|借方|출금|obciążenie|výdaj|winien";
// These are matched as whole normalized values in markerDirection, whatever shortToo says.
constexpr const char16_t* kCreditValues =
    u"cr|credit|crédit|bij|haben|credito|crédito|abono|accredito|avere|deposit|inflow|in|incoming|eingang|"
    u"gutschrift|jóváírás|bejövő|bevétel|entrada|entrée|inkomend|insättning|indsat|hyvitys|alacak|приход|"
    u"зачисление|кредит|πίστωση|入金|收入|贷|贷方|입금|uznanie|příjem|kredit|ma";
// d debit, s Soll, t terhelés, k Kredit, c credit, h Haben, j jóváírás.
constexpr const char16_t* kShortDebit = u"d|s|t";
// The single letters, like a bare + or -, count only when markerDirection is called with shortToo.
constexpr const char16_t* kShortCredit = u"c|h|k|j";

// Month names and their usual short forms, with the forms a date takes after a
// day ("5 marca", "5 марта", "5 Μαρτίου"), January first.
const std::initializer_list<const char16_t*> kMonths = {
    u"january|jan|januar|jänner|janvier|janv|enero|ene|janeiro|gennaio|gen|januari|styczeń|stycznia|sty|"
    u"leden|ledna|január|ianuarie|ian|sausis|sausio|janvāris|jaanuar|tammikuu|tammi|ocak|январь|января|янв|"
    u"січень|січня|ιανουάριος|ιανουαρίου|ιαν",
    u"february|feb|februar|février|févr|fevr|febrero|fevereiro|fev|febbraio|februari|luty|lutego|lut|únor|února|"
    u"február|febr|februarie|vasaris|vasario|februāris|veebruar|helmikuu|helmi|şubat|февраль|февраля|фев|"
    u"лютий|лютого|φεβρουάριος|φεβρουαρίου|φεβ",
    u"march|mar|märz|mär|mrz|mars|marzo|março|maart|mrt|marzec|marca|březen|března|március|márc|marec|martie|"
    u"kovas|kovo|marts|märts|maaliskuu|maalis|mart|март|марта|березень|березня|μάρτιος|μαρτίου|μαρ",
    u"april|apr|avril|avr|abril|abr|aprile|kwiecień|kwietnia|kwi|duben|dubna|április|ápr|apríl|aprilie|"
    u"balandis|balandžio|aprīlis|aprill|huhtikuu|huhti|nisan|апрель|апреля|апр|квітень|квітня|απρίλιος|"
    u"απριλίου|απρ",
    u"may|mai|mayo|maio|maggio|mag|mei|maj|maja|květen|května|május|máj|gegužė|gegužės|maijs|toukokuu|touko|"
    u"mayıs|май|мая|травень|травня|μάιος|μαΐου|μαϊ",
    u"june|jun|juni|juin|junio|junho|giugno|giu|czerwiec|czerwca|cze|červen|června|június|jún|iunie|birželis|"
    u"birželio|jūnijs|juuni|kesäkuu|kesä|haziran|июнь|июня|июн|червень|червня|ιούνιος|ιουνίου|ιουν",
    u"july|jul|juli|juillet|juil|julio|julho|luglio|lug|lipiec|lipca|lip|červenec|července|július|júl|iulie|"
    u"liepa|liepos|jūlijs|juuli|heinäkuu|heinä|temmuz|июль|июля|июл|липень|липня|ιούλιος|ιουλίου|ιουλ",
    u"august|aug|août|agosto|ago|augustus|sierpień|sierpnia|sie|srpen|srpna|augusztus|rugpjūtis|rugpjūčio|"
    u"augusts|elokuu|ağustos|август|августа|авг|серпень|серпня|αύγουστος|αυγούστου|αυγ",
    u"september|sep|sept|septembre|septiembre|setiembre|setembro|set|settembre|wrzesień|września|wrz|září|"
    u"szeptember|szept|septembrie|rugsėjis|rugsėjo|septembris|syyskuu|syys|eylül|сентябрь|сентября|сен|"
    u"вересень|вересня|σεπτέμβριος|σεπτεμβρίου|σεπ",
    u"october|oct|oktober|okt|octobre|octubre|outubro|out|ottobre|ott|październik|października|paź|říjen|října|"
    u"október|octombrie|spalis|spalio|oktobris|oktoober|lokakuu|loka|ekim|октябрь|октября|окт|жовтень|"
    u"жовтня|οκτώβριος|οκτωβρίου|οκτ",
    u"november|nov|novembre|noviembre|novembro|listopad|listopada|lis|listopadu|noiembrie|lapkritis|lapkričio|"
    u"novembris|marraskuu|marras|kasım|ноябрь|ноября|ноя|листопада|νοέμβριος|νοεμβρίου|νοε",
    u"december|dec|dezember|dez|décembre|déc|diciembre|dic|dezembro|dicembre|grudzień|grudnia|gru|prosinec|"
    u"prosince|decembrie|gruodis|gruodžio|decembris|detsember|desember|joulukuu|joulu|aralık|декабрь|декабря|"
    u"дек|грудень|грудня|δεκέμβριος|δεκεμβρίου|δεκ",
};

// The words of a table by their normal form, with their tier: the best tier a
// form appears in, parts (tier 1) kept apart.
struct Lookup {
  QHash<QString, int> names;  // tiers 2 and 3
  QStringList parts;          // tier 1
};

// Each name is normalized the same way as a header, so a list entry and a header meet in one form.
QStringList split(const char16_t* names) {
  QStringList out;
  // Qt::SkipEmptyParts drops the empty pieces left by a doubled or trailing '|'.
  for (const QString& n : QString::fromUtf16(names).split(u'|', Qt::SkipEmptyParts)) {
    const QString normal = normalHeader(n);
    if (!normal.isEmpty()) out.append(normal);
  }
  return out;
}

// Keeps the highest tier for each exact name; value() gives 0 for a name not yet seen, so its
// first tier is always inserted. Tier-1 names go to parts even when the same name is also an exact
// name of a higher tier.
Lookup lookupOf(const Table& table) {
  Lookup l;
  for (const Tier& t : table) {
    for (const QString& n : split(t.names)) {
      if (t.score == 1) {
        l.parts.append(n);
      } else if (l.names.value(n) < t.score) {
        l.names.insert(n, t.score);
      }
    }
  }
  return l;
}

// Each lookup is built once, on the first call (a function-local static, initialized only once by
// the language). Ignore gets the empty lookup, so it never scores.
const Lookup& lookup(CsvRole role) {
  static const Lookup date = lookupOf(kDate), amount = lookupOf(kAmount), paidOut = lookupOf(kPaidOut),
                      paidIn = lookupOf(kPaidIn), marker = lookupOf(kMarker), description = lookupOf(kDescription),
                      memo = lookupOf(kMemo), none;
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

const Lookup& balanceLookup() {
  // Built once, on the first call, like the role lookups.
  static const Lookup l = lookupOf(kBalance);
  return l;
}

// A script written without blanks between words (Japanese, Chinese): a part is
// found anywhere in a header.
bool withoutBlanks(const QString& word) {
  // Hangul is not among these scripts, so Korean parts are still matched as whole words or word
  // endings.
  for (const QChar c : word) {
    const QChar::Script s = c.script();
    if (s == QChar::Script_Han || s == QChar::Script_Hiragana || s == QChar::Script_Katakana) return true;
  }
  return false;
}

// A part names the header when it is one of its words, the end of one of its
// words ("buchungsbetrag", "kontosaldo") when five letters or more, or, in a
// script without blanks, any part of it.
bool holdsPart(const QString& normal, const QStringList& words, const QStringList& parts) {
  for (const QString& p : parts) {
    if (p.contains(u' ')) {
      // A part of several words has to appear as whole, consecutive words; padding both sides with
      // spaces stops it from matching inside a longer word.
      if ((u' ' + normal + u' ').contains(u' ' + p + u' ')) return true;
      continue;
    }
    if (withoutBlanks(p)) {
      // Han and kana parts match anywhere, since these scripts put no blanks between words.
      if (normal.contains(p)) return true;
      continue;
    }
    for (const QString& w : words) {
      // The ending rule needs five letters or more: betrag names buchungsbetrag, but date, at four
      // letters, does not name update.
      if (w == p || (p.size() >= 5 && w.size() > p.size() && w.endsWith(p))) return true;
    }
  }
  return false;
}

// Compares whole, already normalized words, so only folded, unaccented forms can match; Kč and zł
// arrive here as kc and zl.
bool isCurrencyCode(QStringView word) {
  static const char16_t* const codes[] = {
      u"eur", u"usd", u"gbp", u"chf", u"jpy", u"cad", u"aud", u"nzd", u"sek", u"nok", u"dkk", u"pln", u"czk",
      u"huf", u"ron", u"bgn", u"hrk", u"isk", u"try", u"zar", u"inr", u"brl", u"mxn", u"sgd", u"hkd", u"cny",
      u"ils", u"rub", u"uah", u"euro", u"euros", u"dollars", u"ft", u"kc", u"zl", u"lei", u"руб", u"грн",
      u"円", u"元"};
  for (const char16_t* c : codes) {
    if (word == QStringView(c)) return true;
  }
  return false;
}

// Debit values map to 1 and credit values to 2; a value in both lists would end up as 2, because
// the credit values are inserted last.
QHash<QString, int> valuesOf(const char16_t* debit, const char16_t* credit) {
  QHash<QString, int> out;
  for (const QString& v : split(debit)) out.insert(v, 1);
  for (const QString& v : split(credit)) out.insert(v, 2);
  return out;
}

}  // namespace

QString normalHeader(const QString& header) {
  // NFKD splits an accented letter into its base letter and a mark, and the loop below drops the
  // marks; a letter that does not decompose this way is spelled out by hand.
  const QString decomposed = header.normalized(QString::NormalizationForm_KD).toCaseFolded();
  QString plain;
  plain.reserve(decomposed.size());
  for (const QChar c : decomposed) {
    if (c.category() == QChar::Mark_NonSpacing) continue;
    if (c == u'ß') plain += QStringLiteral("ss");
    else if (c == u'æ') plain += QStringLiteral("ae");
    else if (c == u'ø') plain += u'o';
    else if (c == u'ł') plain += u'l';
    else if (c == u'ı') plain += u'i';
    else plain += c.isLetterOrNumber() ? c : QChar(u' ');
  }
  QStringList words = plain.split(u' ', Qt::SkipEmptyParts);
  bool dropped = false;
  // Currency words are dropped from the last word backwards, but the loop stops once one word is
  // left, so a header of only EUR stays "eur"; "Amount in EUR" becomes "amount in", and the next
  // step makes it "amount".
  for (qsizetype i = words.size() - 1; i >= 0 && words.size() > 1; --i) {
    if (isCurrencyCode(words.at(i))) {
      words.removeAt(i);
      dropped = true;
    }
  }
  // Only a connecting word left last by a dropped code is removed; with no code dropped, "Paid in"
  // keeps its "in".
  if (dropped && words.size() > 1 && (words.last() == u"in" || words.last() == u"en" || words.last() == u"v")) {
    words.removeLast();
  }
  return words.join(u' ');
}

bool namesBalanceColumn(const QString& normal) {
  // A cell longer than kLongestHeader is never a header. A column names a balance through an exact
  // balance name of tier 2 or 3, or by holding a balance part, as "Kontosaldo" does through its
  // saldo ending.
  if (normal.isEmpty() || normal.size() > kLongestHeader) return false;
  const Lookup& b = balanceLookup();
  return b.names.contains(normal) || holdsPart(normal, normal.split(u' '), b.parts);
}

int headerScore(CsvRole role, const QString& normal) {
  if (normal.isEmpty() || normal.size() > kLongestHeader || role == CsvRole::Ignore) return 0;
  // A balance name scores for no role except Description and Memo: "Balance amount" holds the
  // amount part, but it names the balance column, so as an amount it scores 0.
  if (role != CsvRole::Description && role != CsvRole::Memo && namesBalanceColumn(normal)) return 0;
  const Lookup& l = lookup(role);
  // An exact name scores its tier, 2 or 3; otherwise a part gives 1 and anything else gives 0.
  if (const int score = l.names.value(normal)) return score;
  return holdsPart(normal, normal.split(u' '), l.parts) ? 1 : 0;
}

bool namesBalanceLine(const QString& cell) {
  // Only the exact balance names of tiers 2 and 3 count here, not parts, and a cell longer than 40
  // characters is never a balance line.
  if (cell.size() > 40) return false;
  const QString n = normalHeader(cell);
  if (n.isEmpty()) return false;
  if (balanceLookup().names.contains(n)) return true;
  // One word ending in "saldo": "Anfangssaldo", "Endsaldo", "Eindsaldo".
  return n.size() > 5 && !n.contains(u' ') && n.endsWith(QLatin1String("saldo"));
}

bool namesFurniture(const QString& cell) {
  // A furniture word matches the whole cell or its first word or words, and a Han or kana word
  // matches anywhere. "Total EUR" normalizes to "total" and matches, "Subtotal 12.50" starts with
  // "subtotal ", but "Summary of fees" is not caught by sum.
  if (cell.isEmpty() || cell.size() > 80) return false;
  static const QStringList words = split(kFurniture);
  const QString n = normalHeader(cell);
  if (n.isEmpty()) return false;
  const QStringList cellWords = n.split(u' ');
  for (const QString& w : words) {
    if (withoutBlanks(w) ? n.contains(w) : (n == w || n.startsWith(w + u' '))) return true;
  }
  // "Page 2 of 5" after a word or two ("Statement page 2").
  for (qsizetype i = 1; i < cellWords.size() && i < 3; ++i) {
    // page must be the second or third word, and the word after it must begin with a digit, so
    // "Statement page 2 of 5" counts but "Statement page header" does not.
    if ((cellWords.at(i) == u"page" || cellWords.at(i) == u"seite") && i + 1 < cellWords.size() &&
        cellWords.at(i + 1).front().isDigit()) {
      return true;
    }
  }
  return false;
}

// Returns Outgoing for a debit value and Income for a credit value; any other value gives nothing.
std::optional<ItemType> markerDirection(const QString& value, bool shortToo) {
  static const QHash<QString, int> values = valuesOf(kDebitValues, kCreditValues);
  static const QHash<QString, int> letters = valuesOf(kShortDebit, kShortCredit);
  // A value over 40 characters is never a marker.
  if (value.size() > 40) return std::nullopt;
  // No marker holds a digit: amounts and dates are passed over before the
  // (costly) normal form is made.
  for (const QChar c : value) {
    if (c.isDigit()) return std::nullopt;
  }
  const QString v = normalHeader(value);
  // Looked up in normal form, so DR, Dr. and dr all match dr.
  if (const int way = values.value(v)) return way == 1 ? ItemType::Outgoing : ItemType::Income;
  if (!shortToo) return std::nullopt;
  // A bare sign normalizes to nothing, so the signs are tested on the trimmed raw text instead.
  const QString t = value.trimmed();
  if (t == u"-") return ItemType::Outgoing;
  if (t == u"+") return ItemType::Income;
  // Single letters are also looked up in normal form: D. or s reads as outgoing, and C or H as
  // income.
  if (const int way = letters.value(v)) return way == 1 ? ItemType::Outgoing : ItemType::Income;
  return std::nullopt;
}

// Returns the month, from 1 to 12, that a word names, or 0 when it names none or names more than
// one.
int monthOfName(QStringView word) {
  // Every form by its normal text; a form two months share is no month.
  struct Months {
    QHash<QString, int> forms;
    QList<QPair<QString, int>> names;  // the longer forms, for their beginnings
  };
  // Built once, on the first call; month counts from 1 in the order of kMonths.
  static const Months months = [] {
    Months m;
    QHash<QString, int> seen;
    int month = 0;
    for (const char16_t* names : kMonths) {
      ++month;
      for (const QString& form : split(names)) {
        const int before = seen.value(form);
        // A form seen in only one month keeps that month; seen in a second month, it becomes -1
        // and is left out of forms.
        seen.insert(form, before == 0 || before == month ? month : -1);
        // Forms of five letters or more are kept for matching by their beginnings, even a form
        // that two months share.
        if (form.size() >= 5) m.names.append({form, month});
      }
    }
    for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
      if (it.value() > 0) m.forms.insert(it.key(), it.value());
    }
    return m;
  }();
  // A word under 2 or over 20 characters names no month.
  if (word.size() < 2 || word.size() > 20) return 0;
  const QString n = normalHeader(word.toString());
  // An exact form wins before any matching by beginnings.
  if (const int m = months.forms.value(n)) return m;
  // The beginning of a longer name, four letters or more, of one month only
  // ("sept", "dezem", "marras").
  if (n.size() < 4 || n.contains(u' ')) return 0;
  int found = 0;
  for (const auto& [name, month] : months.names) {
    if (!name.startsWith(n)) continue;
    // A beginning must lead to one month only: "cerv" begins cerven (June, from červen) and
    // cervenec (July, from červenec), so it gives 0, while "list" begins only November's forms and
    // gives 11.
    if (found != 0 && found != month) return 0;
    found = month;
  }
  return found;
}

}  // namespace pk
