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

#include "engine/core/paths.h"
#include "engine/io/atomic_file.h"
#include "engine/io/regular_file.h"
#include "support/test_engine.h"

namespace {

namespace fs = std::filesystem;

// Reads with a plain stream, not with the engine's reader, so the checks don't lean on the code
// they test. A file that cannot be opened gives an empty string.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const fs::path& file, const std::string& text) {
    // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
    // before the function returns.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Lists hidden names too, so a temporary left beside a target shows up. The names are sorted
// because a directory iterator gives them in no set order.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class FileIoTest : public ::testing::Test {
protected:
    fs::path At(const std::string& name) const { return m_dir.Path() / name; }
    // A new fixture object is made for each test, so each has a folder of its own and can check
    // its whole list of names.
    testing_support::TempDir m_dir{"meowsum-fileio"};
};

TEST_F(FileIoTest, RegularFilesAndLinksToThemAreRead) {
    WriteText(At("plain"), "bytes\n");
    fs::create_symlink(At("plain"), At("link"));
    for (const char* name : {"plain", "link"}) {
        const auto bytes = engine::ReadRegularFile(At(name));
        ASSERT_TRUE(bytes) << name;
        EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "bytes\n") << name;
    }
    // A missing file is an ordinary answer, an empty optional; the exception is kept for things
    // that exist but are refused.
    EXPECT_FALSE(engine::ReadRegularFile(At("missing")));
    EXPECT_FALSE(engine::ReadRegularFile(At("plain") / "below"));  // a file where a folder should be
}

// Each is refused at once with what it is; a FIFO without a writer would block a plain open.
TEST_F(FileIoTest, AnythingButARegularFileIsRefusedByName) {
    fs::create_directory(At("folder"));
    ASSERT_EQ(::mkfifo(At("fifo").c_str(), 0600), 0);
    // The link is followed to the device behind it, whose bytes never end, so a reader that
    // skipped the check of the kind would not come back.
    fs::create_symlink("/dev/zero", At("device"));
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = At("socket").string();
    // The path must fit the fixed array and leave room for a closing zero, which the zeroed
    // address supplies; hence less than, not equal.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    // Binding is what creates the socket's entry in the folder.
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    // A socket cannot be opened by its path, so the open itself fails and the reason says that
    // instead of naming the kind.
    const std::pair<const char*, const char*> cases[] = {{"folder", "is a folder"},
                                                         {"fifo", "is a FIFO"},
                                                         {"device", "is a device"},
                                                         {"socket", "cannot open"}};
    for (const auto& [name, why] : cases) {
        try {
            engine::ReadRegularFile(At(name));
            ADD_FAILURE() << name << " was read";
        } catch (const engine::FileReadError& e) {
            // The full message names the file, while Reason holds only the cause.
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
    // The target alone is left, so the temporary is gone after a good write.
    EXPECT_EQ(Names(m_dir.Path()), std::vector<std::string>{"target"});

    struct stat info {};
    ASSERT_TRUE(engine::AtomicFile::Write(At("private"), std::string_view("k"), 0600));
    ASSERT_EQ(::stat(At("private").c_str(), &info), 0);
    // The mask drops the bits for the file type and leaves the permissions, which must be exactly
    // those asked for.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(FileIoTest, KeepingAnExistingFileLeavesItUntouched) {
    WriteText(At("target"), "first");
    // With Keep, an existing regular file is no error: Write returns false and leaves the old
    // bytes. When the name is free, the same call writes and returns true.
    EXPECT_FALSE(engine::AtomicFile::Write(At("target"), std::string_view("second"), 0600,
                                           engine::AtomicFile::Existing::Keep));
    EXPECT_EQ(ReadText(At("target")), "first");
    EXPECT_TRUE(engine::AtomicFile::Write(At("fresh"), std::string_view("second"), 0600,
                                          engine::AtomicFile::Existing::Keep));
    EXPECT_EQ(ReadText(At("fresh")), "second");
    EXPECT_EQ(Names(m_dir.Path()), (std::vector<std::string>{"fresh", "target"}));
}

TEST_F(FileIoTest, AFailedWriteThrowsNamingTheFileAndRemovesItsTemporary) {
    // The folder inside lets the check further down show that the target kept its contents, not
    // just its name.
    fs::create_directories(At("target") / "inside");  // a folder cannot be replaced by a file
    try {
        engine::AtomicFile::Write(At("target"), std::string_view("bytes"));
        FAIL() << "the write succeeded";
    } catch (const engine::FileWriteError& e) {
        EXPECT_NE(std::string(e.what()).find(At("target").string()), std::string::npos) << e.what();
    }
    EXPECT_EQ(Names(m_dir.Path()), std::vector<std::string>{"target"});
    EXPECT_TRUE(fs::is_directory(At("target") / "inside"));
    // A parent folder that does not exist is reported by the same exception.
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
    // This link points at nothing, so a check that followed links would take its name for a free
    // one and could write there.
    fs::create_symlink(At("nowhere"), At("dangling"));
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = At("socket").string();
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Unlike the reader, which follows a link and reports a failed open for a socket, the writer
    // names the kind of the entry itself, so links and sockets have their own words here.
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
        // Keep must throw here as well. Its quiet false is for a regular file that already exists,
        // not for an entry that could never be a target.
        for (auto existing : {engine::AtomicFile::Existing::Replace, engine::AtomicFile::Existing::Keep}) {
            // symlink_status looks at the link and not at what it points to, so a link replaced by
            // a regular file would show as a changed type.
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
    // The two links were not written through: the file behind one has its old bytes, and the
    // missing name behind the other was not created.
    EXPECT_EQ(ReadText(At("plain")), "kept");
    EXPECT_FALSE(fs::exists(At("nowhere")));
    ::close(sock);
}

// The temporary beside the target has a short name of its own, so any name the folder takes
// (up to NAME_MAX bytes) can be written, replacing a file or making one.
TEST_F(FileIoTest, AnyNameTheFolderTakesCanBeWritten) {
    // The limit belongs to the file system that holds the folder, so it is asked for there; the
    // longest name below needs 255.
    const long longest = ::pathconf(m_dir.Path().c_str(), _PC_NAME_MAX);
    ASSERT_GE(longest, 255);
    // A temporary called .NAME.sixteen digits.tmp would add 22 bytes to the target's name. With
    // 233 that makes 255 and still fits, with 234 it makes 256 and fails, so these two lengths
    // stand on either side of that edge. 1 and 255 are the ends of the range.
    for (const std::size_t length : {std::size_t{1}, std::size_t{233}, std::size_t{234}, std::size_t{255}}) {
        const std::string name(length, 'n');
        ASSERT_TRUE(engine::AtomicFile::Write(At(name), std::string_view("first"))) << length;
        ASSERT_TRUE(engine::AtomicFile::Write(At(name), std::string_view("second"))) << length;
        EXPECT_FALSE(engine::AtomicFile::Write(At(name), std::string_view("third"), 0666,
                                               engine::AtomicFile::Existing::Keep))
            << length;
        EXPECT_EQ(ReadText(At(name)), "second") << length;
        EXPECT_EQ(Names(m_dir.Path()), std::vector<std::string>{name}) << length;
        // Empties the folder, so the list of names in the next round again holds one entry.
        fs::remove(At(name));
    }
}

// A file of the data or the save folder is reached only inside it: a symbolic link is followed
// while it stays in (back out of a subfolder too), and one that leads out, or climbs above the
// folder even to come back, is refused by name for reading and writing; nothing outside changes.
TEST_F(FileIoTest, AFileOfTheProgramsFoldersIsReachedOnlyInsideIt) {
    const fs::path data = At("data");
    fs::create_directories(data / "sub");
    fs::create_directories(At("outside"));
    WriteText(data / "sub" / "file", "inside");
    WriteText(At("outside") / "file", "outside");
    // A relative link is resolved from the folder that holds it, so this one means data/sub/file.
    fs::create_symlink("sub/file", data / "in");
    // Leads from sub back to data. The path sub/up/sub/file therefore climbs and descends again
    // without going above data, and is allowed.
    fs::create_symlink("..", data / "sub" / "up");
    // Ends at a file inside, but gets there by stepping above data first, which is enough to be
    // refused.
    fs::create_symlink("../data/sub/file", data / "up-and-back");
    fs::create_symlink("../outside/file", data / "out");
    fs::create_symlink(At("outside") / "file", data / "absolute");
    fs::create_directory_symlink("../outside", data / "folder-out");
    // The data path is shared by the whole program, so the old one is kept here and put back near
    // the end of the test.
    const fs::path previous = engine::Paths::DataPath();
    engine::Paths::SetDataPath(data);
    const std::pair<fs::path, bool> reads[] = {
        {data / "in", true},           {data / "sub" / "up" / "sub" / "file", true},
        {data / "up-and-back", false}, {data / "out", false},
        {data / "absolute", false},    {data / "folder-out" / "file", false}};
    // Both outcomes are checked in one loop: a file that was read must be marked true and hold the
    // inside text, and one that threw must be marked false and name the data folder in its reason.
    for (const auto& [file, inside] : reads) {
        try {
            const auto bytes = engine::ReadRegularFile(file);
            ASSERT_TRUE(bytes) << file;
            EXPECT_TRUE(inside) << file << " was read";
            EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "inside") << file;
        } catch (const engine::FileReadError& e) {
            EXPECT_FALSE(inside) << e.what();
            EXPECT_NE(e.Reason().find("leads out of " + data.string()), std::string::npos) << e.what();
        }
    }
    // The first path would make a new file outside through a linked folder. The second climbs back
    // to data, then leaves by the same link to a file that exists, so both creating and replacing
    // are tried.
    for (const fs::path& file : {data / "folder-out" / "new", data / "sub" / "up" / "folder-out" / "file"}) {
        try {
            engine::AtomicFile::Write(file, std::string_view("written"));
            ADD_FAILURE() << file << " was written";
        } catch (const engine::FileWriteError& e) {
            EXPECT_NE(std::string(e.what()).find(file.string() + ": it leads out of"), std::string::npos)
                << e.what();
        }
    }
    // A folder named by a way up from the working folder (--data ../x/data) is the same folder.
    const fs::path relative = fs::relative(data);
    // Makes sure the path really starts with a step up from the working folder; otherwise the two
    // reads below would not test that case.
    ASSERT_EQ(*relative.begin(), "..");
    engine::Paths::SetDataPath(relative);
    // The same links must give the same answers when the data folder is given as a relative path:
    // one stays in, the other leads out.
    EXPECT_TRUE(engine::ReadRegularFile(engine::InDataFolder(), relative / "in"));
    EXPECT_THROW(engine::ReadRegularFile(engine::InDataFolder(), relative / "out"), engine::FileReadError);
    engine::Paths::SetDataPath(previous);
    // Neither write left a trace: no file called new, and the old text is unchanged.
    EXPECT_EQ(Names(At("outside")), std::vector<std::string>{"file"});
    EXPECT_EQ(ReadText(At("outside") / "file"), "outside");
}

TEST_F(FileIoTest, LeftoversOfInterruptedWritesAreRemovedAndNothingElse) {
    // A leftover is a dot, sixteen hex digits and .tmp, or the same with a target's name and a dot
    // before the digits. That name may contain dots itself, as the third one does.
    const char* leftovers[] = {".0123456789abcdef.tmp", ".testsav.0123456789abcdef.tmp",
                               ".tarnwick.pem.fedcba9876543210.tmp"};
    // Near misses that must stay: a g among the digits, a letter after .tmp, no leading dot,
    // fifteen digits instead of sixteen, and an x joined to the digits without a dot.
    const char* others[] = {"testsav",
                            ".testsav.0123456789abcdeg.tmp",
                            ".testsav.0123456789abcdef.tmpx",
                            "testsav.0123456789abcdef.tmp",
                            ".testsav.0123456789abcde.tmp",
                            ".x0123456789abcdef.tmp",
                            "notes.tmp"};
    for (const char* name : leftovers) WriteText(At(name), "half");
    for (const char* name : others) WriteText(At(name), "keep");
    // The name fits the pattern, but it is a folder, and only files are removed.
    fs::create_directory(At(".folder.0123456789abcdef.tmp"));

    engine::AtomicFile::RemoveLeftovers(engine::Inside{m_dir.Path()}, m_dir.Path());
    std::vector<std::string> kept(std::begin(others), std::end(others));
    kept.push_back(".folder.0123456789abcdef.tmp");
    // Names returns a sorted list, so the expected one has to be put in the same order before the
    // two are compared.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(Names(m_dir.Path()), kept);
    engine::AtomicFile::RemoveLeftovers(engine::Inside{m_dir.Path()},
                                        At("missing"));  // nothing to do, no error
}

}  // namespace
