/*
 * Stores, reads and removes keyring secrets under one fixed service name, running one keychain job
 * at a time to its end.
 */
#include "platform/SecretStore.h"

#include <QtCore/QEventLoop>
#include <qt6keychain/keychain.h>

namespace platform {

namespace {

const QString kService = QStringLiteral("Corvalto");

// Runs a keyring job to its end; true when it succeeded.
bool run(QKeychain::Job& job)
{
    // The job lives on the caller's stack, so auto-deletion is turned off. The insecure fallback
    // is off, so a missing keyring makes the job fail rather than writing an unencrypted copy.
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    // The caller blocks in a local loop until the job finishes. User input is held back meanwhile,
    // while other events still run.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return job.error() == QKeychain::NoError;
}

} // namespace

bool KeyringSecretStore::store(const QString& key, const QString& secret)
{
    QKeychain::WritePasswordJob job(kService);
    job.setKey(key);
    job.setTextData(secret);
    return run(job);
}

std::optional<QString> KeyringSecretStore::read(const QString& key)
{
    QKeychain::ReadPasswordJob job(kService);
    job.setKey(key);
    if (!run(job))
        return std::nullopt;
    return job.textData();
}

bool KeyringSecretStore::remove(const QString& key)
{
    QKeychain::DeletePasswordJob job(kService);
    job.setKey(key);
    // Removing a key that was never stored counts as success.
    return run(job) || job.error() == QKeychain::EntryNotFound;
}

} // namespace platform
