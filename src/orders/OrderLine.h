#pragma once
// The values of one order row, computed in one place for every writer of order rows: the value with
// the row's discounts, the excise, the VAT-inclusive values, the commissions of agent and sub-agent,
// the same on the fulfilled quantity, and the packs.
//
// The steps, for the ordered quantity (and again for the fulfilled one):
//   p = PrzUn rounded half away from zero to the unit-price decimals (2, 3 or 4)
//   G = p x Qta (x PesoProdotto when FlagPeso is "V")
//   Sc1, Sc2, Sc3, ScontoProv in turn, each only when above 0: G := G - G x value / 100
//   A = (AccisaArt rounded to cents) x Qta: the excise takes no weight and no discount
//   CostoArt = G + A; CostoArtIvato and TAccisaArtIvato: plus VAT, rounded to cents
//   N = G (before the excise) x the header's three client discounts in cascade, whatever the row's
//   FlagSC, rounded once
//   commission: without a sub-agent rate at the principal, N x (ProvvDitta - DiffProvv) / 100 and
//   N x ProvvAge / 100; with one, N x ProvvDitta / 100 and N x (ProvvAge - DiffProvv) / 100
//   (each rate rounded to 2 decimals first).
// Every money result is exact and rounded once: to four decimals with ties to the even digit, the
// VAT-inclusive values to cents half away from zero. Sconto4 is never applied here.

#include "core/Money.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtCore/QVariantHash>
#include <functional>
#include <optional>

namespace orders {

// The row's own inputs (RigheOrdine fields).
struct LineInput {
    core::Money przUn;
    double qta = 0;
    double qtaEvasa = 0;
    bool perWeight = false;      // FlagPeso "V"
    double pesoProdotto = 0;
    double sc1 = 0;
    double sc2 = 0;
    double sc3 = 0;
    double scontoProv = 0;
    core::Money accisaArt;
    double aliIva = 0;
    double provvDitta = 0;
    double provvAge = 0;
    double diffProvv = 0;

    // From named values (a dataset's record, a query row); empty values count as 0.
    static LineInput fromValues(const std::function<QVariant(const QString&)>& value);
};

// What the row reads of its order header.
struct LineHeader {
    double sc1Cli = 0;
    double sc2Cli = 0;
    double sc3Cli = 0;
    // ProvvSubAge: the order's sub-agent's rate at the principal; empty when the order has no
    // sub-agent or the sub-agent has no rate there.
    std::optional<double> provvSubAge;
};

struct LineValues {
    core::Money costoArt;          // TotArt
    core::Money costoArtE;         // TotArtE
    core::Money costoArtIvato;     // TotArtIvato
    core::Money tAccisaArt;        // TotAccisaArt
    core::Money tAccisaArtE;
    core::Money tAccisaArtIvato;   // TotAccisaArtIvato
    core::Money provvigione;       // TotProvv
    core::Money provvigioneAge;    // TotProvvAge
    core::Money provvigioneE;      // TotProvvE
    core::Money provvigioneEAge;   // TotProvvEAge

    // The nine stored totals of RigheOrdine, by field name.
    QVariantHash storedTotals() const;
};

// The nine stored total fields of RigheOrdine.
const QStringList& storedTotalFields();

// `priceDecimals` is the setting of unit-price decimals (app::ParametriVex::unitPriceDecimals); a value
// outside 2..4 is taken as the nearest of them, so that no setting leaves a row without value.
LineValues computeLine(const LineInput& line, const LineHeader& header, int priceDecimals);

// An amount plus VAT at `vatRate` percent, computed exactly and rounded once to cents half away from
// zero (the VAT-inclusive row values, the VAT-inclusive transport cost).
core::Money withVat(core::Money amount, double vatRate);

// Colli: the quantity in packs of QtaConfezione (a missing or zero pack counts as 1).
double packs(double qta, double qtaConfezione);

} // namespace orders
