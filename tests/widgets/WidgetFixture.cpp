/*
 * Builds the small, open in-memory datasets the widget tests share, filling each row through
 * append, positional field values and post, and leaving each dataset on its first record.
 */
#include "WidgetFixture.h"

using db::FieldType;
using db::makeField;

namespace widget_tests {

namespace {

// Values go to fields by position, so each list follows the field order given at construction.
void addRow(db::Dataset& d, const QVariantList& values)
{
    d.append();
    for (int i = 0; i < values.size(); ++i)
        d.field(i).setValue(values.at(i));
    d.post();
}

} // namespace

std::unique_ptr<db::Dataset> makeClients()
{
    auto d = std::make_unique<db::Dataset>(std::vector<db::FieldDef>{
        makeField(QStringLiteral("IdCliente"), FieldType::Integer),
        makeField(QStringLiteral("RagioneSociale"), FieldType::Text, 20),
        makeField(QStringLiteral("Prov"), FieldType::Text, 2),
        makeField(QStringLiteral("Fido"), FieldType::Double),
        makeField(QStringLiteral("Attivo"), FieldType::Boolean),
        makeField(QStringLiteral("DataIns"), FieldType::Date),
        makeField(QStringLiteral("Note"), FieldType::Memo),
        makeField(QStringLiteral("CodSubAge"), FieldType::Text, 5),
        makeField(QStringLiteral("FlagSC"), FieldType::Text, 1),
    });
    d->open();
    addRow(*d, {1, QStringLiteral("Bianchi"), QStringLiteral("TO"), 100.5, true, QDate(2019, 9, 12),
                QStringLiteral("Prima riga"), QStringLiteral("S02"), QStringLiteral("S")});
    // Rossi's row passes null QVariants for its date, notes and sub-agent code.
    addRow(*d, {2, QStringLiteral("Rossi"), QStringLiteral("MI"), 20, false, QVariant(), QVariant(), QVariant(),
                QStringLiteral("N")});
    addRow(*d, {3, QStringLiteral("Verdi"), QStringLiteral("RM"), 3000, true, QDate(2020, 1, 31), QVariant(),
                QStringLiteral("S01"), QStringLiteral("N")});
    // Tests start on record 0, Bianchi; the navigator tests expect First and Prior disabled from
    // here.
    d->first();
    return d;
}

std::unique_ptr<db::Dataset> makeSubAgents()
{
    auto d = std::make_unique<db::Dataset>(std::vector<db::FieldDef>{
        makeField(QStringLiteral("CodSubAgente"), FieldType::Text, 5),
        makeField(QStringLiteral("SubAgente"), FieldType::Text, 60),
    });
    d->open();
    addRow(*d, {QStringLiteral("S01"), QStringLiteral("Anna")});
    addRow(*d, {QStringLiteral("S02"), QStringLiteral("Bruno")});
    d->first();
    return d;
}

// Reads the current record's RagioneSociale, a field of the client table but not of the
// sub-agents.
QString nameAt(db::Dataset& d)
{
    return d.field(QStringLiteral("RagioneSociale")).asString();
}

} // namespace widget_tests
