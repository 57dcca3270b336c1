/*
 * Turns the access password into a salted PBKDF2-SHA256 hash and checks a typed password against
 * it. The stored form is four dollar-separated fields: hashPassword builds it, and verifyPassword
 * splits it apart again and re-derives the key from the typed text. The database helpers read and
 * write that form in ParametriGenerali. The refusal functions return the window messages, or ""
 * when there is nothing to refuse.
 */
#include "app/AccessPassword.h"

#include "db/Database.h"

#include <QtCore/QCryptographicHash>
#include <QtNetwork/QPasswordDigestor>

namespace app {

namespace {

constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;
// Must be the first field of the stored form, or verifyPassword rejects it.
const QString kScheme = QStringLiteral("pbkdf2-sha256");

QByteArray derive(const QString& password, const QByteArray& salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations,
                                              kKeyBytes);
}

// Compares without stopping at the first difference.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    // ORs the XOR of every byte pair, so diff is nonzero exactly when some byte differs, and the
    // loop always covers the full length.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

QString hashPassword(const QString& password, core::RandomSource& random, int iterations)
{
    // An empty result is what setPassword stores to mean no password.
    if (password.isEmpty())
        return {};
    const QByteArray salt = random.bytes(kSaltBytes);
    const QByteArray key = derive(password, salt, iterations);
    // With 120000 iterations, the 16-byte salt gives 24 base64 characters and the 32-byte key 44,
    // giving "pbkdf2-sha256$120000$<24>$<44>".
    return kScheme + QLatin1Char('$') + QString::number(iterations) + QLatin1Char('$')
           + QString::fromUtf8(salt.toBase64()) + QLatin1Char('$') + QString::fromUtf8(key.toBase64());
}

bool verifyPassword(const QString& typed, const QString& stored)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts.at(0) != kScheme)
        return false;
    bool ok = false;
    const int iterations = parts.at(1).toInt(&ok);
    // Zero, negative or over ten million iterations are refused before any derivation runs.
    if (!ok || iterations < 1 || iterations > 10000000)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts.at(2).toLatin1());
    const QByteArray key = QByteArray::fromBase64(parts.at(3).toLatin1());
    // The key must decode to exactly kKeyBytes.
    if (salt.isEmpty() || key.size() != kKeyBytes)
        return false;
    return sameBytes(derive(typed, salt, iterations), key);
}

QString storedPassword(db::Database& db)
{
    return db.scalar(QStringLiteral("SELECT Registrazione FROM ParametriGenerali LIMIT 1")).toString();
}

bool isPasswordSet(db::Database& db)
{
    return !storedPassword(db).isEmpty();
}

void setPassword(db::Database& db, const QString& password, core::RandomSource& random, int iterations)
{
    // Has no WHERE clause, so every row of ParametriGenerali is updated.
    db.exec(QStringLiteral("UPDATE ParametriGenerali SET Registrazione = ?"), {hashPassword(password, random, iterations)});
}

QString refuseNewPassword(const QString& password, const QString& confirmation)
{
    if (password.isEmpty())
        return QStringLiteral("La Password non può essere vuota.");
    if (password != confirmation)
        return QStringLiteral("La Password inserita non è valida");
    return {};
}

QString refusePasswordChange(const QString& stored, const QString& oldPassword, const QString& newPassword,
                             const QString& confirmation)
{
    // With no password stored the old one is empty.
    const bool oldMatches = stored.isEmpty() ? oldPassword.isEmpty() : verifyPassword(oldPassword, stored);
    if (!oldMatches)
        return QStringLiteral("La Password inserita non è valida");
    if (newPassword != confirmation)
        return QStringLiteral("La Nuova Password inserita non è valida");
    return {};
}

} // namespace app
