#pragma once
// The commission reductions of a principal (ProvvigioniSconti): pairs of an extra discount granted on
// an order row and the commission points it takes off. The pair 0/0 (no extra discount) always
// exists: AssicuraScontoZero (PrincipalRules.h) adds it after every save, and it cannot be deleted.

#include <QtCore/QString>

namespace db {
class Dataset;
}

namespace principals {

// Before a pair is saved: "Manca il valore dello sconto." or "Manca il valore dei Punti di
// decremento."; "" when it may be saved.
QString checkReductionBeforePost(db::Dataset& reduction);

// The question before a pair is deleted.
QString reductionDeleteQuestion(db::Dataset& reduction);

// After the user confirmed: the refusal for the pair 0/0, else "".
QString reductionDeleteRefusal(db::Dataset& reduction);

} // namespace principals
