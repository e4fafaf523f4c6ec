#pragma once
// Date editors as people type into them.
//  - Home and End choose the first and the last part of the date (day, month or
//    year) and select it whole, as entering the editor does, so that what is typed
//    next replaces that part. Without it the typed digits were added to the old
//    ones, refused, and the old day stayed.
//  - When a part is complete the editor moves on to the next by itself; the
//    separator typed after it ("/", ".", " ") is then taken as said already,
//    instead of moving on a second time and sending the rest into the wrong part.
//  - A date editor that must not go below a date keeps what is typed, whatever
//    it is, and leaves the refusal to the dialog, which says why; only its
//    calendar offers no earlier day. (An editor's own minimum would turn a typed
//    15 Dec 2025 into 15 Dec 2026 without a word.)
class QDate;
class QDateTimeEdit;

namespace pk {

void TypeDatesAsWritten(QDateTimeEdit* editor);

// The editor's calendar offers no day before `earliest`; typing is not limited.
void OfferDatesFrom(QDateTimeEdit* editor, const QDate& earliest);

}  // namespace pk
