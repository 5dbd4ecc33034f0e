#include "app/ProcessGuard.h"

#include <sys/prctl.h>
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace app {

std::string ProcessGuard::Apply() {
    std::string failed;
    rlimit none{0, 0};
    if (::setrlimit(RLIMIT_CORE, &none) != 0) failed += std::string("no core dumps (") + std::strerror(errno) + ") ";
    if (::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) != 0) failed += std::string("not dumpable (") + std::strerror(errno) + ") ";
    // Past a file size limit a write then fails with EFBIG, which the store reports.
    std::signal(SIGXFSZ, SIG_IGN);
    return failed;
}

}  // namespace app
