#pragma once
// What the TLS library keeps for each thread that used it (its random generators and error queue)
// is freed when the thread ends, unless the process is already ending: a worker thread that reports
// itself finished is still winding down, and if the process's exit cleans the TLS library up first,
// what that thread kept is lost. A worker thread that has done its TLS work calls this to free it at
// once; the library builds it again if the thread needs it later.

namespace platform {

// Frees the calling thread's TLS state. Does nothing on the application's main thread, whose state
// the library frees at exit.
void releaseTlsThreadState();

} // namespace platform
