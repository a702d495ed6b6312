// Log.txt beside the program: only a regular file of its own is written, anything else is
// left as it is and said once on stderr, two copies of the game writing the same file add
// their lines after each other's, never over them, and lines from another thread (the
// sound library speaks from SDL's) never run into the game's.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/library_lines.h"
#include "platform/platform_internal.h"
#include "platform/sound_mixer.h"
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

// SDL's device-scanning thread makes the sound library speak while the game logs its own
// lines, and ends its log and starts adding to it again (a line after the end): every line
// arrives whole, on a line of its own, and each side's in its order.
TEST_F(LogFolder, LinesFromAnotherThreadNeverRunIntoTheGamesOwn) {
  constexpr int Lines = 3000;
  plat::StartLogFile();
  // Long lines, so that a line cut by another shows.
  const std::string padding(150, '.');
  std::thread library([&] {
    for (int i = 0; i < Lines; ++i) plat::WriteLogLine(("library " + std::to_string(i) + padding).c_str());
  });
  for (int i = 0; i < Lines; ++i) {
    plat::WriteLogLine(("game " + std::to_string(i) + padding).c_str());
    if (i % 100 == 99) plat::CloseLogFile();
  }
  library.join();
  plat::CloseLogFile();

  int next[2] = {0, 0};
  int torn = 0;
  std::string firstTorn;
  for (const std::string& line : LogLines(ReadWholeFile("Log.txt"))) {
    const int side = line.rfind("game ", 0) == 0 ? 0 : line.rfind("library ", 0) == 0 ? 1 : -1;
    const std::string expected =
        side < 0 ? "" : (side == 0 ? "game " : "library ") + std::to_string(next[side]) + padding;
    if (side < 0 || line != expected) {
      if (torn++ == 0) firstTorn = line;
      continue;
    }
    ++next[side];
  }
  EXPECT_EQ(torn, 0) << "the first: " << firstTorn;
  EXPECT_EQ(next[0], Lines);
  EXPECT_EQ(next[1], Lines);
}

// The sound library's lines over a run: the first of each kind as it comes, then how many
// more at most every few minutes, and the rest at the end; the first stays named, since it
// says why. A kind is where in the library the line was said.
TEST(LibraryLines, TheFirstLineOfEachKindIsToldAtOnceAndTheRestCountedNowAndThen) {
  constexpr long long Every = plat::LibraryLines::SummaryEveryMs;
  const std::string first = "ALSA lib confmisc.c:767:(parse_card) cannot find card '0'";
  const std::string lost = "ALSA lib pcm.c:8570:(snd_pcm_recover) device lost";
  plat::LibraryLines lines;
  EXPECT_EQ(lines.Summary(), std::nullopt);  // a run where it said nothing
  struct Heard {
    long long ms;
    const char* kind;
    const char* line;
    std::optional<std::string> told;
  };
  const std::string then = "; the first: " + first;
  const Heard heard[] = {
      {1000, "card", first.c_str(), "the sound library said: " + first},
      {1001, "card", "ALSA lib confmisc.c:767:(parse_card) cannot find card '1'", std::nullopt},
      {6000, "again", "ALSA lib the same again", "the sound library said: ALSA lib the same again"},
      {1000 + Every - 1, "again", "ALSA lib the same again", std::nullopt},
      {1000 + Every, "again", "ALSA lib the same again",
       "the sound library said 3 more line(s), 5 in all this run" + then},
      {1000 + Every + 5000, "again", "ALSA lib the same again", std::nullopt},
      // An hour in, the device goes: a new kind is told at once, whatever the clock says.
      {1000 + Every + 6000, "lost", lost.c_str(), "the sound library said: " + lost},
      {1000 + 2 * Every - 1, "lost", lost.c_str(), std::nullopt},
      {1000 + 2 * Every + 9000, "again", "ALSA lib the same again",
       "the sound library said 3 more line(s), 9 in all this run" + then},
      {1000 + 2 * Every + 9001, "card", "ALSA lib the last", std::nullopt},
  };
  for (const Heard& h : heard) {
    SCOPED_TRACE(h.ms);
    EXPECT_EQ(lines.Hear(h.kind, h.line, h.ms), h.told);
  }
  EXPECT_EQ(lines.Summary(), "the sound library said 1 more line(s), 10 in all this run" + then);
  EXPECT_EQ(lines.Summary(), std::nullopt);  // told once
}

// A library that names a number in every line tells no more than so many kinds at once.
TEST(LibraryLines, KindsPastTheMostAreOnlyCounted) {
  plat::LibraryLines lines;
  int told = 0;
  for (std::size_t i = 0; i < 3 * plat::LibraryLines::MostKinds; ++i)
    told += lines.Hear("kind " + std::to_string(i), "line " + std::to_string(i), 0).has_value();
  EXPECT_EQ(told, static_cast<int>(plat::LibraryLines::MostKinds));
  EXPECT_EQ(lines.Summary(), "the sound library said 32 more line(s), 48 in all this run; the first: line 0");
}

// The road the lines take on a machine whose sound library complains: the audio device
// opened routes the library's lines to the log, and the library is made to speak from
// another thread, as SDL's device scanning makes it, while the game logs its own lines.
// The log keeps the first of each kind, says how many more at the end, and none runs into
// the game's lines. A second run in the same process (a log begun afresh) is told its own
// first lines again.
TEST_F(LogFolder, TheSoundLibrarysLinesAreGatheredFromAnyThread) {
  void* alsa = ::dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
  if (!alsa) GTEST_SKIP() << "no sound library on this machine";
  using PcmOpen = int (*)(void**, const char*, int, int);
  const auto pcmOpen = reinterpret_cast<PcmOpen>(::dlsym(alsa, "snd_pcm_open"));
  ASSERT_NE(pcmOpen, nullptr);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run + 1));
    plat::ForgetLogFile();
    plat::StartLogFile();
    std::string opened;
    ASSERT_TRUE(plat::OpenAudioDevice(&opened)) << opened;
    constexpr int Asked = 40, GameLines = 200;
    std::thread library([&] {
      for (int i = 0; i < Asked; ++i) {
        void* pcm = nullptr;
        EXPECT_LT(pcmOpen(&pcm, "velmora_no_such_device", 0, 0), 0);
      }
    });
    for (int i = 0; i < GameLines; ++i) plat::WriteLogLine(("game " + std::to_string(i)).c_str());
    library.join();
    plat::CloseAudioDevice();
    plat::CloseLogFile();

    int game = 0;
    std::vector<std::string> firsts, summaries;
    for (const std::string& line : LogLines(ReadWholeFile("Log.txt"))) {
      if (line == "game " + std::to_string(game)) {
        ++game;
      } else if (line.rfind("the sound library said: ALSA lib ", 0) == 0) {
        firsts.push_back(line.substr(std::string("the sound library said: ").size()));
      } else if (line.rfind("the sound library said ", 0) == 0) {
        summaries.push_back(line);
      } else {
        ADD_FAILURE() << "a line of neither: " << line;
      }
    }
    EXPECT_EQ(game, GameLines);
    ASSERT_FALSE(firsts.empty()) << "the library's first line is not in this run's log";
    ASSERT_EQ(summaries.size(), 1u) << (summaries.empty() ? "" : summaries.back());
    int more = 0, total = 0;
    ASSERT_EQ(std::sscanf(summaries[0].c_str(), "the sound library said %d more line(s), %d in all this run",
                          &more, &total),
              2)
        << summaries[0];
    // The library says a line or more each time it is asked, and the summary names the first.
    EXPECT_GE(total, Asked);
    EXPECT_EQ(more, total - static_cast<int>(firsts.size()));
    const std::string named = "; the first: " + firsts[0];
    EXPECT_EQ(summaries[0].substr(summaries[0].size() - std::min(named.size(), summaries[0].size())), named);
  }
  ::dlclose(alsa);
}

// A line asked for while no log is open is not even made: its arguments are never read.
// Here one points at memory that cannot be read, which making the line would fault on.
TEST_F(LogFolder, ALineWithNoLogOpenIsNotMade) {
  const long page = ::sysconf(_SC_PAGESIZE);
  void* unreadable =
      ::mmap(nullptr, static_cast<std::size_t>(page), PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(unreadable, MAP_FAILED);
  plat::StartLogFile();
  plat::CloseLogFile();  // as at shutdown
  EXPECT_EXIT(
      {
        plat::Log("%s", static_cast<const char*>(unreadable));
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  ::munmap(unreadable, static_cast<std::size_t>(page));
  // And once open, a line is made and written.
  plat::StartLogFile();
  plat::Log("pad %d attached", 1);
  plat::CloseLogFile();
  const std::vector<std::string> lines = LogLines(ReadWholeFile("Log.txt"));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "pad 1 attached");
}

}  // namespace
