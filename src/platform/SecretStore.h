#pragma once
// Secrets of the user (the mass-mail server's password) are kept in the desktop keyring, never in the
// database, a file or a log. Without a keyring nothing is stored, and the caller asks the user for the
// secret when it needs it.

#include <QtCore/QString>
#include <optional>

namespace platform {

class SecretStore {
public:
    virtual ~SecretStore() = default;
    // False when no keyring can keep it.
    virtual bool store(const QString& key, const QString& secret) = 0;
    // The secret, or nothing when none is stored or no keyring answers.
    virtual std::optional<QString> read(const QString& key) = 0;
    virtual bool remove(const QString& key) = 0;
};

// The desktop keyring (Secret Service or KWallet), under the service "Corvalto". Never falls back to
// a plain-text file.
class KeyringSecretStore final : public SecretStore {
public:
    bool store(const QString& key, const QString& secret) override;
    std::optional<QString> read(const QString& key) override;
    bool remove(const QString& key) override;
};

// The key of the mass-mail server's password.
inline QString mailPasswordKey()
{
    return QStringLiteral("smtp-password");
}

} // namespace platform
