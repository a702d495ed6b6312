// Log.txt beside the program: only a regular file of its own is written, anything else is
// left as it is and said once on stderr, and two copies of the game writing the same file
// add their lines after each other's, never over them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/platform_internal.h"
#include "support/whole_file.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* Refusal = "velmora: this run keeps no Log.txt: ";

// A folder of its own as the current one (Log.txt is written there), with stderr kept in
// a file while `CaptureStderr` holds it.
struct LogFolder : ::testing::Test {
  fs::path dir;
  fs::path before;
  void SetUp() override {
    dir = fs::temp_directory_path() / ("velmora_log_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "game");
    before = fs::current_path();
    fs::current_path(dir / "game");
    plat::ForgetLogFile();
  }
  void TearDown() override {
    plat::ForgetLogFile();
    fs::current_path(before);
    fs::remove_all(dir);
  }

  // What the calls in `run` said on stderr.
  template <typename Run>
  std::string CaptureStderr(Run run) {
    std::fflush(stderr);
    const fs::path said = dir / "stderr.txt";
    const int file = ::open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int saved = ::dup(2);
    ::dup2(file, 2);
    run();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    ::close(file);
    return ReadWholeFile(said);
  }
};

// The lines of a log without their times ("0:00:01:250 "); a NUL byte, as a write past
// the end leaves in between, shows as "\0" so that no such gap goes unseen.
std::vector<std::string> LogLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    const std::size_t space = line.find(' ');
    std::string rest = space == std::string::npos ? line : line.substr(space + 1);
    for (std::size_t at; (at = rest.find('\0')) != std::string::npos;) rest.replace(at, 1, "\\0");
    lines.push_back(rest);
  }
  return lines;
}

TEST_F(LogFolder, OnlyARegularFileOfItsOwnIsWrittenAndARefusalIsSaidOnce) {
  enum class Kind { File, SymbolicLink, DanglingLink, HardLink, Fifo, Folder };
  struct Case {
    const char* name;
    Kind kind;
    const char* reason;  // nullptr: the log is written
    fs::file_type left;  // what Log.txt is afterwards, seen without following a link
  };
  const Case cases[] = {
      {"an older run's log", Kind::File, nullptr, fs::file_type::regular},
      {"symbolic link", Kind::SymbolicLink, "it is a symbolic link", fs::file_type::symlink},
      {"dangling link", Kind::DanglingLink, "it is a symbolic link", fs::file_type::symlink},
      {"hard link", Kind::HardLink, "it is a hard link: another file shares its data",
       fs::file_type::regular},
      {"FIFO", Kind::Fifo, "it is not a regular file", fs::file_type::fifo},
      {"folder", Kind::Folder, "Is a directory", fs::file_type::directory},
  };
  const std::string notes = "somebody's notes, which are no log\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plat::ForgetLogFile();
    const fs::path log = "Log.txt";
    const fs::path other = dir / "notes.txt";  // outside the game's folder
    fs::remove_all(log);
    fs::remove(other);
    switch (c.kind) {
      case Kind::File: std::ofstream(log) << "0:00:00:000 an older run's line\n"; break;
      case Kind::SymbolicLink:
        std::ofstream(other) << notes;
        fs::create_symlink(other, log);
        break;
      case Kind::DanglingLink: fs::create_symlink(other, log); break;
      case Kind::HardLink:
        std::ofstream(other) << notes;
        fs::create_hard_link(other, log);
        break;
      case Kind::Fifo: ASSERT_EQ(::mkfifo(log.c_str(), 0644), 0); break;
      case Kind::Folder: fs::create_directories(log); break;
    }
    // A run: its start, two lines, its end, and a line after the end.
    const std::string said = CaptureStderr([] {
      plat::StartLogFile();
      plat::WriteLogLine("the first line");
      plat::WriteLogLine("the second line");
      plat::CloseLogFile();
      plat::WriteLogLine("a line after the end");
    });
    EXPECT_EQ(fs::symlink_status(log).type(), c.left);
    if (c.reason == nullptr) {
      EXPECT_EQ(said, "");
      EXPECT_EQ(LogLines(ReadWholeFile(log)),
                (std::vector<std::string>{"the first line", "the second line", "a line after the end"}));
      continue;
    }
    EXPECT_EQ(said, std::string(Refusal) + c.reason + "\n");
    switch (c.kind) {
      case Kind::SymbolicLink: EXPECT_EQ(ReadWholeFile(other), notes); break;
      case Kind::DanglingLink: EXPECT_FALSE(fs::exists(fs::symlink_status(other))); break;
      case Kind::HardLink:
        EXPECT_EQ(ReadWholeFile(other), notes);
        EXPECT_EQ(fs::hard_link_count(other), 2u);
        break;
      default: break;
    }
  }
}

// A second copy of the game started in the same folder empties Log.txt for its own run;
// from then on both copies' lines are added in the order they are written. The copies'
// lines differ in length, so that one written at the other's old place would show.
TEST_F(LogFolder, TwoCopiesAddTheirLinesAfterEachOthersNeverOverThem) {
  plat::StartLogFile();
  plat::WriteLogLine("first copy: 1");
  plat::WriteLogLine("first copy: 2");
  int toFirst[2], toSecond[2];
  ASSERT_EQ(::pipe(toFirst), 0);
  ASSERT_EQ(::pipe(toSecond), 0);
  const pid_t second = ::fork();
  ASSERT_NE(second, -1);
  if (second == 0) {
    // The second copy: its own run of the same log code, in turns with the first.
    char turn = 0;
    plat::ForgetLogFile();
    plat::StartLogFile();
    plat::WriteLogLine("second copy: its first line, longer than the first copy's two");
    if (::write(toFirst[1], "x", 1) != 1 || ::read(toSecond[0], &turn, 1) != 1) ::_exit(2);
    plat::WriteLogLine("second copy: 2");
    if (::write(toFirst[1], "x", 1) != 1 || ::read(toSecond[0], &turn, 1) != 1) ::_exit(2);
    plat::WriteLogLine("second copy: 3, the last");
    plat::CloseLogFile();
    ::_exit(0);
  }
  char turn = 0;
  ASSERT_EQ(::read(toFirst[0], &turn, 1), 1);
  plat::WriteLogLine("first copy: 3");
  ASSERT_EQ(::write(toSecond[1], "x", 1), 1);
  ASSERT_EQ(::read(toFirst[0], &turn, 1), 1);
  plat::WriteLogLine("first copy: 4, after the second copy's second line");
  ASSERT_EQ(::write(toSecond[1], "x", 1), 1);
  int status = 0;
  ASSERT_EQ(::waitpid(second, &status, 0), second);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  plat::WriteLogLine("first copy: 5");
  plat::CloseLogFile();
  for (int fd : {toFirst[0], toFirst[1], toSecond[0], toSecond[1]}) ::close(fd);
  EXPECT_EQ(LogLines(ReadWholeFile("Log.txt")),
            (std::vector<std::string>{
                "second copy: its first line, longer than the first copy's two",
                "first copy: 3",
                "second copy: 2",
                "first copy: 4, after the second copy's second line",
                "second copy: 3, the last",
                "first copy: 5",
            }));
}

}  // namespace
