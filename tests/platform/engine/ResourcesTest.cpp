// The one reading function for resource files: a regular file within its kind's limit is read
// whole; anything else is refused at once with a message that names the file and says why.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "TempFolder.h"
#include "platform/engine/Resources.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

TEST(ResourcesTest, OnlyARegularFileWithinItsKindsLimitIsRead) {
    TempFolder folder;
    const auto board = Resources::Kind::Board;
    struct Case {
        const char* what;
        // Lambdas without captures convert to this pointer, which is why the folder comes in as an
        // argument. All cases share one folder, so each make uses file names of its own.
        fs::path (*make)(const TempFolder& f);  // the file to read
        Resources::Kind kind;
        const char* says;  // "" when it is read
    };
    const Case cases[] = {
        {"a regular file", [](const TempFolder& f) { return f.Write("board.txt", "1,2,3\n"); }, board, ""},
        {"an empty file", [](const TempFolder& f) { return f.Write("empty.txt", ""); }, board, ""},
        {"a link to a regular file", [](const TempFolder& f) {
             fs::create_symlink(f.Write("real.txt", "x"), f / "link.txt");
             return f / "link.txt";
         }, board, ""},
        {"a missing file", [](const TempFolder& f) { return f / "missing.txt"; }, board, "cannot be read (No such file"},
        {"a folder", [](const TempFolder& f) {
             fs::create_directories(f / "folder.txt");
             return f / "folder.txt";
         }, board, "a folder is not read as a board file"},
#ifndef __EMSCRIPTEN__  // a browser has no FIFOs; node's file layer shows one as a file
        {"a FIFO with no writer", [](const TempFolder& f) {
             ::mkfifo((f / "fifo.wav").c_str(), 0600);
             // A plain open of a FIFO for reading blocks until a writer comes, so the kind of file
             // has to be known before any such open, or the test would hang here.
             return f / "fifo.wav";
         }, Resources::Kind::Sound, "a FIFO is not read as a sound"},
#endif
        {"a link to an endless device", [](const TempFolder& f) {
             fs::create_symlink("/dev/zero", f / "zero.txt");
             // The link is followed, so the message speaks of the device. Its data never ends, and
             // a reader that waited for the end of the file would not return.
             return f / "zero.txt";
         }, Resources::Kind::Text, "a character device is not read as a text file"},
#ifndef __EMSCRIPTEN__  // this emscripten's file layer aborts on sizes past 32 bits
        {"a sparse 4 GB file", [](const TempFolder& f) {
             fs::path p = f.Write("huge.txt", "");
             // 4 << 30 is 4294967296 bytes, which is the 4096.0 MB of the message. Growing the
             // file by resizing leaves a hole, so the case needs hardly any disk space.
             fs::resize_file(p, 4ull << 30);
             return p;
         }, board, "the file holds 4096.0 MB, more than the 8.0 MB read as a board file"},
#endif
        {"one byte over the limit", [](const TempFolder& f) {
             fs::path p = f.Write("over.json", "");
             // Together with the next case this pins the limit as inclusive: the limit itself is
             // read, one byte more is refused.
             fs::resize_file(p, Resources::SizeLimit(Resources::Kind::Scene) + 1);
             return p;
         }, Resources::Kind::Scene, "more than the 8.0 MB read as a scene file"},
        {"exactly the limit", [](const TempFolder& f) {
             fs::path p = f.Write("limit.json", "");
             fs::resize_file(p, Resources::SizeLimit(Resources::Kind::Scene));
             return p;
         }, Resources::Kind::Scene, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = c.make(folder);
        auto read = Resources::Read(file, c.kind);
        if (*c.says == '\0') {
            // The fatal form is needed because the next line looks into the result, which holds a
            // text only on success.
            ASSERT_TRUE(read.ok()) << read.error();
            EXPECT_EQ(read->size(), fs::file_size(file));
        } else {
            ASSERT_FALSE(read.ok());
            // A search with rfind from position 0 can match only at the start, so the message must
            // begin with the full path, a colon and a space.
            EXPECT_EQ(read.error().rfind(file.string() + ": ", 0), 0u) << read.error();
            EXPECT_NE(read.error().find(c.says), std::string::npos) << read.error();
        }
    }
}

TEST(ResourcesTest, LoadFindsTheFileAndSaysWhatIsWrongWithIt) {
    TempFolder folder;
    Resources::SetRoot(folder.path());
    // Write also makes the data folder, which the FIFO needs, as mkfifo does not make parent
    // folders. Load is then given the name without its extension and finds Table.txt.
    folder.Write("data/Table.txt", "key;text\n");
    ::mkfifo((folder / "data/Pipe.txt").c_str(), 0600);
    EXPECT_EQ(*Resources::Load("data/Table", Resources::Kind::Text), "key;text\n");
#ifndef __EMSCRIPTEN__  // a browser has no FIFOs; node's file layer shows one as a file
    auto pipe = Resources::Load("data/Pipe", Resources::Kind::Text);
    ASSERT_FALSE(pipe.ok());
    EXPECT_NE(pipe.error().find((folder / "data/Pipe.txt").string() + ": a FIFO"), std::string::npos) << pipe.error();
#endif
    // With no file found there is no path to show, so the message carries the resource name as it
    // was asked for.
    auto none = Resources::Load("data/None", Resources::Kind::Text);
    ASSERT_FALSE(none.ok());
    EXPECT_NE(none.error().find("data/None: there is no such resource"), std::string::npos) << none.error();
    // The root outlives this test while the folder is removed at its end, so the root must not go
    // on pointing there.
    Resources::SetRoot("resources");
}

}  // namespace
