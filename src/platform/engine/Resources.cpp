/*
 * Finds resource files under one process-wide root folder and reads them whole into strings,
 * within a size limit per kind. Load chains the steps: Locate checks the relative path and tries
 * the known extensions, then Read opens the file, checks its type and size, and collects the
 * bytes. Failures travel as messages in a Result; ReadFile and LoadText drop the message and
 * return null instead. SetRoot has to run before lookups that should use another folder, and it
 * takes no lock.
 */
#include "platform/engine/Resources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

// Holds the root in a function-local static, built on first use, so it is ready even when called
// during static initialisation. The default is relative to the working directory.
static std::filesystem::path& RootRef() {
    static std::filesystem::path root = "resources";
    return root;
}

void Resources::SetRoot(std::filesystem::path root) { RootRef() = std::move(root); }
const std::filesystem::path& Resources::Root() { return RootRef(); }

bool Resources::IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    if (path.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    // The bound is <= so that the empty part after a trailing slash is still checked: for "a/"
    // start becomes 2, equal to the size, the part is empty and the path is refused. "a//b" fails
    // the same way on its middle part.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::optional<std::filesystem::path> Resources::Locate(std::string_view path) {
    if (!IsSafeRelativePath(path)) return std::nullopt;
    std::filesystem::path base = Root() / std::string(path);
    std::error_code ec;
    // Anything but a folder counts as found, so that Read can say what is wrong with it.
    auto usable = [&](const std::filesystem::path& p) { return std::filesystem::exists(p, ec) && !std::filesystem::is_directory(p, ec); };
    // The path exactly as given wins over the same path with an extension.
    if (usable(base)) return base;
    for (const char* ext : {".txt", ".json", ".csv", ".bytes"}) {
        std::filesystem::path p = base;
        // Appends rather than replaces, so a dot in the name survives: "data/a.b" is tried as
        // "data/a.b.txt". When several such files exist, the order of the list decides.
        p += ext;
        if (usable(p)) return p;
    }
    return std::nullopt;
}

std::uintmax_t Resources::SizeLimit(Kind kind) {
    constexpr std::uintmax_t MB = 1024 * 1024;
    switch (kind) {
        case Kind::Board: return 8 * MB;
        case Kind::Text: return 8 * MB;
        case Kind::Scene: return 8 * MB;
        case Kind::Picture: return 64 * MB;
        case Kind::Sound: return 64 * MB;
        case Kind::Font: return 32 * MB;
    }
    // Reached only by a value outside the enum, which gets the smallest of the limits.
    return 8 * MB;
}

namespace {

const char* KindName(Resources::Kind kind) {
    switch (kind) {
        case Resources::Kind::Board: return "a board file";
        case Resources::Kind::Text: return "a text file";
        case Resources::Kind::Scene: return "a scene file";
        case Resources::Kind::Picture: return "a picture";
        case Resources::Kind::Sound: return "a sound";
        case Resources::Kind::Font: return "a font";
    }
    return "a file";
}

const char* TypeName(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Rounds to one decimal for messages: 1572864 bytes give "1.5 MB".
std::string Megabytes(std::uintmax_t bytes) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
    return buf;
}

// Closes a descriptor when it goes out of scope.
struct Descriptor {
    // Negative when open failed; the destructor then has nothing to close.
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

Result<std::string> Resources::Read(const std::filesystem::path& file, Kind kind) {
    const std::string shown = file.string();
    // O_NONBLOCK: opening a FIFO with no writer would wait for one for ever.
    Descriptor d{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (d.fd < 0) return Failure{shown + ": the file cannot be read (" + std::strerror(errno) + ")"};
    struct stat st {};
    // Asks the open descriptor, not the path, so the type and size belong to the very file that is
    // read below, even if the path is replaced meanwhile.
    if (::fstat(d.fd, &st) != 0) return Failure{shown + ": the file cannot be read (" + std::strerror(errno) + ")"};
    if (!S_ISREG(st.st_mode))
        return Failure{shown + ": " + TypeName(st.st_mode) + " is not read as " + KindName(kind) + "; put a regular file there"};
    const std::uintmax_t limit = SizeLimit(kind);
    if (static_cast<std::uintmax_t>(st.st_size) > limit)
        return Failure{shown + ": the file holds " + Megabytes(static_cast<std::uintmax_t>(st.st_size)) + ", more than the " +
                       Megabytes(limit) + " read as " + KindName(kind)};
    std::string out;
    // The reported size is only a first guess; the loop copes with a file that turns out shorter
    // or longer.
    out.resize(static_cast<size_t>(st.st_size));
    size_t have = 0;
    // A file that grows while it is read is read up to the limit and refused past it.
    for (;;) {
        // A full buffer must grow before the next read, since a read of zero bytes returns 0 and
        // would pass for the end of the file. This also covers a reported size of 0.
        if (have == out.size()) {
            if (out.size() > limit) break;
            // The cap is one byte past the limit, which is enough to tell a file of exactly the
            // limit from a larger one: at 8 MB the buffer stops at 8388609 bytes, and filling it
            // ends the loop.
            out.resize(std::min<std::uintmax_t>(limit + 1, out.size() + 64 * 1024));
        }
        ssize_t n = ::read(d.fd, out.data() + have, out.size() - have);
        // A signal interrupted the read before any byte arrived; try again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Failure{shown + ": the file cannot be read (" + std::strerror(errno) + ")"};
        if (n == 0) break;
        have += static_cast<size_t>(n);
    }
    if (have > limit)
        return Failure{shown + ": the file grew past the " + Megabytes(limit) + " read as " + KindName(kind)};
    // Cuts off the unused tail, which would otherwise stay as NUL bytes and make the board check
    // below fail.
    out.resize(have);
    // Board files are text: a NUL byte means a picture or program was put there, whose bytes
    // would otherwise read as rows of nameless entries.
    if (kind == Kind::Board)
        if (size_t nul = out.find('\0'); nul != std::string::npos)
            return Failure{shown + ": the file holds a NUL byte at byte " + std::to_string(nul) + " and is not read as " +
                           KindName(kind) + ", which is text"};
    return out;
}

Result<std::string> Resources::Load(std::string_view path, Kind kind) {
    auto file = Locate(path);
    if (!file) return Failure{std::string(path) + ": there is no such resource in " + Root().string()};
    return Read(*file, kind);
}

std::optional<std::string> Resources::ReadFile(const std::filesystem::path& file, Kind kind) {
    auto r = Read(file, kind);
    if (!r) return std::nullopt;
    // Moving the Result picks the && overload of value(), so the text is moved out and not copied.
    return std::move(r).value();
}

std::optional<std::string> Resources::LoadText(std::string_view path, Kind kind) {
    auto r = Load(path, kind);
    if (!r) return std::nullopt;
    return std::move(r).value();
}

}  // namespace engine
