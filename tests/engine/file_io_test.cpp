// Reading outside files only when they are regular files, and writing files whole or not at all.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/io/atomic_file.h"
#include "engine/io/regular_file.h"
#include "support/test_engine.h"

namespace {

namespace fs = std::filesystem;

// Binary mode, so contents compare byte for byte. A file that cannot be opened reads as empty.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the text is on disk when the next
// line of a test runs.
void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Lists one level only, folders and dot files included, so a forgotten temporary file shows up.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // The iterator gives entries in no fixed order; sorting lets tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

class FileIoTest : public ::testing::Test {
protected:
    fs::path At(const std::string& name) const { return m_dir.Path() / name; }
    // Each test gets a fixture of its own and starts with an empty folder, which the exact lists
    // of names depend on.
    testing_support::TempDir m_dir{"meowsum-fileio"};
};

TEST_F(FileIoTest, RegularFilesAndLinksToThemAreRead) {
    WriteText(At("plain"), "bytes\n");
    // Reading follows a link and judges what it points to. Writing does not: a link is refused
    // there.
    fs::create_symlink(At("plain"), At("link"));
    for (const char* name : {"plain", "link"}) {
        const auto bytes = engine::ReadRegularFile(At(name));
        ASSERT_TRUE(bytes) << name;
        EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "bytes\n") << name;
    }
    // A missing file is an empty result and not an exception, so callers can tell it from a file
    // that exists but must not be read.
    EXPECT_FALSE(engine::ReadRegularFile(At("missing")));
    EXPECT_FALSE(engine::ReadRegularFile(At("plain") / "below"));  // a file where a folder should be
}

// Each is refused at once with what it is; a FIFO without a writer would block a plain open.
TEST_F(FileIoTest, AnythingButARegularFileIsRefusedByName) {
    fs::create_directory(At("folder"));
    ASSERT_EQ(::mkfifo(At("fifo").c_str(), 0600), 0);
    // The link is followed, so the reason names the device behind it. Reading this one would never
    // come to an end.
    fs::create_symlink("/dev/zero", At("device"));
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = At("socket").string();
    // The path field of a socket address is short, and the copy below must leave room for the
    // closing zero. That zero comes from the address being cleared above, as copy adds none.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    // Binding is what creates the socket's entry in the folder.
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    // The reason differs for the socket because opening one as a file already fails, before its
    // type can be looked at.
    const std::pair<const char*, const char*> cases[] = {{"folder", "is a folder"},
                                                         {"fifo", "is a FIFO"},
                                                         {"device", "is a device"},
                                                         {"socket", "cannot open"}};
    for (const auto& [name, why] : cases) {
        try {
            engine::ReadRegularFile(At(name));
            // Reached when nothing was thrown, including when an empty result came back. It notes
            // the failure without leaving the loop, so the other cases still run.
            ADD_FAILURE() << name << " was read";
        } catch (const engine::FileReadError& e) {
            // The full message has to name the file, while Reason is checked for the cause.
            EXPECT_NE(std::string(e.what()).find(At(name).string()), std::string::npos) << e.what();
            EXPECT_NE(e.Reason().find(why), std::string::npos) << e.what();
        }
    }
    ::close(sock);
}

TEST_F(FileIoTest, AWriteReplacesTheFileWholeAndLeavesNothingBeside) {
    WriteText(At("target"), "old");
    ASSERT_TRUE(engine::AtomicFile::Write(At("target"), std::string_view("new contents")));
    EXPECT_EQ(ReadText(At("target")), "new contents");
    // The target is the only entry left, so the temporary file used on the way is gone.
    EXPECT_EQ(Names(m_dir.Path()), std::vector<std::string>{"target"});

    struct stat info {};
    // A mode of 0600 gives nothing to group or others, so a usual umask such as 022 takes nothing
    // from it and the exact bits can be compared.
    ASSERT_TRUE(engine::AtomicFile::Write(At("private"), std::string_view("k"), 0600));
    ASSERT_EQ(::stat(At("private").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(FileIoTest, KeepingAnExistingFileLeavesItUntouched) {
    WriteText(At("target"), "first");
    // An existing file is no error in this mode: the answer is false and nothing is thrown. True
    // means that the file was written, as for the fresh one below.
    EXPECT_FALSE(engine::AtomicFile::Write(At("target"), std::string_view("second"), 0600,
                                           engine::AtomicFile::Existing::Keep));
    EXPECT_EQ(ReadText(At("target")), "first");
    EXPECT_TRUE(engine::AtomicFile::Write(At("fresh"), std::string_view("second"), 0600,
                                          engine::AtomicFile::Existing::Keep));
    EXPECT_EQ(ReadText(At("fresh")), "second");
    // The write that was turned down leaves no temporary file either.
    EXPECT_EQ(Names(m_dir.Path()), (std::vector<std::string>{"fresh", "target"}));
}

TEST_F(FileIoTest, AFailedWriteThrowsNamingTheFileAndRemovesItsTemporary) {
    fs::create_directories(At("target") / "inside");  // a folder cannot be replaced by a file
    try {
        engine::AtomicFile::Write(At("target"), std::string_view("bytes"));
        FAIL() << "the write succeeded";
    } catch (const engine::FileWriteError& e) {
        EXPECT_NE(std::string(e.what()).find(At("target").string()), std::string::npos) << e.what();
    }
    EXPECT_EQ(Names(m_dir.Path()), std::vector<std::string>{"target"});
    EXPECT_TRUE(fs::is_directory(At("target") / "inside"));
    // A missing parent folder is reported with the same exception as a target that cannot be
    // replaced.
    EXPECT_THROW(engine::AtomicFile::Write(At("no-folder") / "x", std::string_view("bytes")),
                 engine::FileWriteError);
}

// Nothing but a regular file is ever replaced, and a symbolic link is never followed or
// replaced: each is refused with one error naming it, and is still there as it was.
TEST_F(FileIoTest, AWriteRefusesATargetThatIsNotARegularFile) {
    fs::create_directory(At("folder"));
    ASSERT_EQ(::mkfifo(At("fifo").c_str(), 0600), 0);
    WriteText(At("plain"), "kept");
    fs::create_symlink(At("plain"), At("link"));
    // Points at nothing, so a check that follows links would take the name for free and go on to
    // write.
    fs::create_symlink(At("nowhere"), At("dangling"));
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = At("socket").string();
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    std::vector<std::pair<fs::path, const char*>> cases = {{At("folder"), "a folder"},
                                                           {At("fifo"), "a FIFO"},
                                                           {At("socket"), "a socket"},
                                                           {At("link"), "a symbolic link"},
                                                           {At("dangling"), "a symbolic link"}};
    // A device of its own where the test may make one; never the system's, which a broken
    // writer would replace.
    if (::mknod(At("device").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0)
        cases.emplace_back(At("device"), "a device");
    for (const auto& [path, what] : cases) {
        // Both modes must refuse with an exception. Keep answers false only for an existing
        // regular file, not for these.
        for (auto existing : {engine::AtomicFile::Existing::Replace, engine::AtomicFile::Existing::Keep}) {
            // Looks at the entry itself. A status that follows links would give the type of the
            // file behind the link and miss that the link had been replaced.
            const auto before = fs::symlink_status(path).type();
            try {
                engine::AtomicFile::Write(path, std::string_view("bytes"), 0666, existing);
                ADD_FAILURE() << path << " was written";
            } catch (const engine::FileWriteError& e) {
                EXPECT_NE(std::string(e.what()).find(path.string() + ": it is " + what), std::string::npos)
                    << e.what();
            }
            EXPECT_EQ(fs::symlink_status(path).type(), before) << path;
        }
    }
    // The file behind the link is checked too, since writing through the link would change it
    // while the link still looked the same.
    EXPECT_EQ(ReadText(At("plain")), "kept");
    // Writing through the dangling link would have created this file.
    EXPECT_FALSE(fs::exists(At("nowhere")));
    ::close(sock);
}

TEST_F(FileIoTest, LeftoversOfInterruptedWritesAreRemovedAndNothingElse) {
    // The pattern is a dot, the target's name, a dot, sixteen hex digits and .tmp; the name may
    // hold dots itself, as in the second one.
    const char* leftovers[] = {".testsav.0123456789abcdef.tmp", ".tarnwick.pem.fedcba9876543210.tmp"};
    // Each of these misses the pattern in its own way: a plain name, a g among the digits, a
    // longer ending, no leading dot, fifteen digits, and nothing but the ending.
    const char* others[] = {"testsav",
                            ".testsav.0123456789abcdeg.tmp",
                            ".testsav.0123456789abcdef.tmpx",
                            "testsav.0123456789abcdef.tmp",
                            ".testsav.0123456789abcde.tmp",
                            "notes.tmp"};
    for (const char* name : leftovers) WriteText(At(name), "half");
    for (const char* name : others) WriteText(At(name), "keep");
    // The name fits the pattern, but a folder is never a half-written file, so it has to stay.
    fs::create_directory(At(".folder.0123456789abcdef.tmp"));

    engine::AtomicFile::RemoveLeftovers(m_dir.Path());
    std::vector<std::string> kept(std::begin(others), std::end(others));
    kept.push_back(".folder.0123456789abcdef.tmp");
    // Names answers a sorted list, so the expected one is sorted the same way.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(Names(m_dir.Path()), kept);
    engine::AtomicFile::RemoveLeftovers(At("missing"));  // nothing to do, no error
}

}  // namespace
