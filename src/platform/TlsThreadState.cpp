/*
 * Frees the calling thread's OpenSSL per-thread state at once, except on the application's main
 * thread, where it returns without doing anything.
 */
#include "platform/TlsThreadState.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>
#include <openssl/crypto.h>

namespace platform {

void releaseTlsThreadState()
{
    const QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread())
        return;
    OPENSSL_thread_stop();
}

} // namespace platform
