#pragma once
// The user's access password, kept in ParametriGenerali.Registrazione as a salted, slow hash:
//   "pbkdf2-sha256$<iterations>$<salt, base64>$<key, base64>"
// An empty field means that no password is set. The comparison is case-sensitive.

#include "core/Random.h"

#include <QtCore/QString>

namespace db {
class Database;
}

namespace app {

inline constexpr int kPasswordIterations = 120000;
inline constexpr int kPasswordMaxLength = 15;

// The stored form of a password; an empty password gives "" (no password).
QString hashPassword(const QString& password, core::RandomSource& random, int iterations = kPasswordIterations);
// True when `typed` is the password of `stored`; false for an empty or malformed stored form.
bool verifyPassword(const QString& typed, const QString& stored);

// The stored form in the database ("" when none), and its replacement.
QString storedPassword(db::Database& db);
bool isPasswordSet(db::Database& db);
// Stores the password's hash; an empty password removes it.
void setPassword(db::Database& db, const QString& password, core::RandomSource& random,
                 int iterations = kPasswordIterations);

// The checks of the password windows, in their order; each gives the refusal, or "" when the new
// password may be stored. Comparisons are case-sensitive.
// Setting: an empty password is refused, then a confirmation that differs.
QString refuseNewPassword(const QString& password, const QString& confirmation);
// Changing: a wrong old password is refused first, then a confirmation that differs. An empty new
// password is accepted: storing it removes the password.
QString refusePasswordChange(const QString& stored, const QString& oldPassword, const QString& newPassword,
                             const QString& confirmation);

} // namespace app
