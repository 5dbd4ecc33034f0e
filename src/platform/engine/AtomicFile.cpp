#include "platform/engine/AtomicFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace engine {

namespace {

std::string Why() { return std::strerror(errno); }

// Removes what a killed write left: FILE.part (an older name) and FILE.partXXXXXX. Unlinking
// never follows a link, so a planted link is removed, not its target.
void RemoveLeftovers(const std::filesystem::path& file) {
    const std::string prefix = AtomicFile::TempPrefix(file).filename().string();
    std::error_code ec;
    const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name == prefix || (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0))
            ::unlink(it->path().c_str());
    }
}

}  // namespace

std::filesystem::path AtomicFile::TempPrefix(const std::filesystem::path& file) {
    std::filesystem::path p = file;
    p += ".part";
    return p;
}

Result<> AtomicFile::Write(const std::filesystem::path& file, std::string_view bytes) {
    const std::string shown = file.string();
    RemoveLeftovers(file);
    // mkstemp creates with O_CREAT | O_EXCL and mode 0600: an existing name, a link among them,
    // is never opened.
    std::string temp = TempPrefix(file).string() + "XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return Failure{shown + ": cannot be written (" + Why() + "); is the folder there and writable?"};
    auto fail = [&](const std::string& what) -> Result<> {
        std::string why = Why();
        ::close(fd);
        ::unlink(temp.c_str());
        return Failure{shown + ": " + what + " (" + why + ")."};
    };
    // A new file keeps the target's permissions, or the usual ones for a new file.
    struct stat st {};
    mode_t mode = 0644;
    if (::stat(file.c_str(), &st) == 0) mode = st.st_mode & 07777;
    else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd, mode) != 0) return fail("cannot be written");
    for (size_t done = 0; done < bytes.size();) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail("writing failed");
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) return fail("writing failed");
    if (::close(fd) != 0) {
        std::string why = Why();
        ::unlink(temp.c_str());
        return Failure{shown + ": writing failed (" + why + ")."};
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        std::string why = Why();
        ::unlink(temp.c_str());
        return Failure{shown + ": cannot be replaced (" + why + ")."};
    }
    const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    if (int d = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); d >= 0) {
        ::fsync(d);
        ::close(d);
    }
    return {};
}

}  // namespace engine
