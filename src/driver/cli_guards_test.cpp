// What the command line does when something around it goes wrong: another run writing into
// the same folder, an output that is one of the inputs under another name, a standard output
// that cannot be written, a scenario that the writers could not store.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <streambuf>
#include <thread>

#include "driver/cli.h"
#include "testing/cli_test_support.h"
#include "testing/memory_file_system.h"

namespace compila {
namespace {

using namespace std::chrono_literals;
using test::Folder;
using test::read_file;
using test::run_program;
using test::write_file;

using test::kBinaries;
using test::kLineaTxt;
using test::kTrenoTxt;

// Runs the tool in-process on `fs`, writing its standard output into `out`.
test::Outcome run_on(std::vector<std::string> args, FileSystem& fs, std::ostream& out,
                     std::chrono::milliseconds waiting = kFolderWait) {
  args.insert(args.begin(), "compila_scenario");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::ostringstream err;
  test::Outcome e;
  e.code = run_command_line(static_cast<int>(argv.size()), argv.data(), fs, out, err, waiting);
  e.err = err.str();
  return e;
}

// Standard output on a full disk: every write fails as the system's would.
class FullDevice : public std::streambuf {
 protected:
  int_type overflow(int_type) override {
    errno = ENOSPC;
    return traits_type::eof();
  }
};

TEST(CliFolderLock, EveryCommandThatWritesHoldsItsFolderFromBeforeItsFirstWriteToItsEnd) {
  MemoryFileSystem fs;
  std::ostringstream out;
  ASSERT_EQ(run_on({"sources", "-o", "in"}, fs, out).code, 0);
  const std::string linea = fs.replaced.at(0);
  const std::string treno = fs.replaced.at(1);
  fs.make_folder("pics");
  const struct {
    std::vector<std::string> args;
    std::string folder;  // "" for none held
    size_t writes;
  } cases[] = {
      {{"sources", "-o", "s"}, "s", 2},
      {{"compile", linea, treno, "-o", "out"}, "out", 3},
      {{"compile", linea, treno, "-o", "out", "--no-geometry"}, "out", 2},
      {{"recover", "out", "-o", "r"}, "r", 2},
      {{"plot", linea, treno, "-o", "pics/a.svg"}, "pics", 1},
      {{"view", "--from-binaries", "out", "-o", "pics/a.html"}, "pics", 1},
      {{"plot"}, "", 1},
      {{"view"}, "", 1},
      {{"check", linea, treno}, "", 0},
      {{"dump", join_path("out", "Torvellanza_Marsega_KT 730.sim")}, "", 0},
  };
  for (const auto& c : cases) {
    const std::string shown = c.args.front() + " " + c.args.back();
    fs.locks.clear();
    const size_t before = fs.replaced.size();
    const test::Outcome e = run_on(c.args, fs, out);
    ASSERT_EQ(e.code, 0) << shown << ": " << e.err;
    EXPECT_EQ(fs.replaced.size(), before + c.writes) << shown;
    if (c.writes == 0) {
      EXPECT_TRUE(fs.locks.empty()) << shown;
      continue;
    }
    EXPECT_EQ(fs.locks,
              (std::vector<MemoryFileSystem::Lock>{{c.folder, before, before + c.writes}}))
        << shown;
  }

  // A compilation that writes nothing into a folder not yet there neither makes nor holds it.
  fs.files[linea] = "";
  fs.locks.clear();
  EXPECT_EQ(run_on({"compile", linea, treno, "-o", "new"}, fs, out).code, 1);
  EXPECT_TRUE(fs.locks.empty());
  EXPECT_FALSE(fs.is_folder("new"));
}

// Holds a folder from another thread, as another run would, until `release` is set.
class OtherRun {
 public:
  explicit OtherRun(const std::string& folder, std::chrono::milliseconds hold_for = 1h) {
    std::promise<void> taken;
    std::future<void> ready = taken.get_future();
    thread_ = std::thread([this, folder, hold_for, taken = std::move(taken)]() mutable {
      const auto lock = native_file_system().lock_folder(folder, 1s, {});
      taken.set_value();
      release_.get_future().wait_for(hold_for);
    });
    ready.wait();
  }
  ~OtherRun() {
    if (!released_) release_.set_value();
    thread_.join();
  }
  void release() {
    release_.set_value();
    released_ = true;
  }

 private:
  std::promise<void> release_;
  bool released_ = false;
  std::thread thread_;
};

class CliFolderWait : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(run_program({"sources", "-o", in.path()}).code, 0); }
  std::vector<std::string> compile() const {
    return {"compile", in.file(kLineaTxt), in.file(kTrenoTxt), "-o", out.path()};
  }
  std::string notice() const {
    return "compila_scenario: waiting for another run that writes into '" + out.path() + "'\n";
  }
  Folder in;
  Folder out;
};

TEST_F(CliFolderWait, ACommandRefusesAFolderThatStaysBusyAndWritesNothing) {
  OtherRun other(out.path());
  const std::vector<std::vector<std::string>> commands = {
      compile(),
      {"sources", "-o", out.path()},
      {"recover", in.path(), "-o", out.path()},
      {"plot", "-o", out.file("a.svg")},
      {"view", "-o", out.file("a.html")},
  };
  for (const std::vector<std::string>& args : commands) {
    std::ostringstream stdout_text;
    const test::Outcome e = run_on(args, native_file_system(), stdout_text, 50ms);
    EXPECT_EQ(e.code, 1) << args.front();
    EXPECT_EQ(e.err, notice() + "compila_scenario: error: the folder '" + out.path() +
                         "' is in use by another run of compila_scenario; try again when it "
                         "has finished\n")
        << args.front();
    EXPECT_EQ(stdout_text.str(), "") << args.front();
  }
  EXPECT_EQ(out.files(), std::vector<std::string>{});
}

TEST_F(CliFolderWait, ACommandWaitsForTheOtherRunAndThenCleansAndWrites) {
  // The leftover of a killed run, of the temporaries' own pattern, and a file of the author's.
  write_file(out.file("~compila-0123456789.tmp"), "cut");
  write_file(out.file("~compila-notes.txt"), "mine");
  std::ostringstream stdout_text;
  test::Outcome e;
  {
    OtherRun other(out.path(), 300ms);
    e = run_on(compile(), native_file_system(), stdout_text, 60s);
  }
  EXPECT_EQ(e.code, 0) << e.err;
  EXPECT_EQ(e.err, notice());
  std::vector<std::string> expected = kBinaries;
  expected.push_back("~compila-notes.txt");
  EXPECT_EQ(out.files(), expected);
}

TEST(CliStandardOutput, AWriteThatFailsIsToldAndIsNoSuccess) {
  Folder dir;
  ASSERT_NO_FATAL_FAILURE(test::texts_and_binaries(dir));
  Folder other;
  const std::vector<std::vector<std::string>> commands = {
      {"sources", "-o", other.path(), "--force"},
      {"dump", dir.file(kBinaries[0])},
      {"dump", dir.file(kBinaries[1]), "--json"},
      {"check", dir.file(kLineaTxt), dir.file(kTrenoTxt)},
      {"check", dir.file(kLineaTxt), dir.file(kTrenoTxt), "--json"},
      {"compile", dir.file(kLineaTxt), dir.file(kTrenoTxt), "-o", other.path(), "--json"},
      {"recover", dir.path(), "-o", other.path(), "--force", "--json"},
      {"plot", "-o", other.file("a.svg")},
      {"explain", "25"},
      {"--help"},
      {"--version"},
  };
  for (const std::vector<std::string>& args : commands) {
    FullDevice full;
    std::ostream out(&full);
    const test::Outcome e = run_on(args, native_file_system(), out);
    EXPECT_EQ(e.code, 1) << args.front();
    EXPECT_EQ(e.err,
              "compila_scenario: error: cannot write to standard output: No space left on device\n")
        << args.front();
  }
}

#ifdef __linux__
TEST(CliStandardOutput, TheProgramOnAFullDeviceExitsWith1) {
  Folder dir;
  ASSERT_NO_FATAL_FAILURE(test::texts_and_binaries(dir));
  const auto quoted = [](const std::string& s) { return "'" + s + "'"; };
  const std::string err = dir.file("err.txt");
  for (const std::string& args :
       {"dump " + quoted(dir.file(kBinaries[0])), "dump --json " + quoted(dir.file(kBinaries[2])),
        "sources --force -o " + quoted(dir.path()),
        "check --json " + quoted(dir.file(kLineaTxt)) + " " + quoted(dir.file(kTrenoTxt))}) {
    const int status = std::system(
        (quoted(COMPILA_EXECUTABLE) + " " + args + " >/dev/full 2>" + quoted(err)).c_str());
    ASSERT_TRUE(WIFEXITED(status)) << args;
    EXPECT_EQ(WEXITSTATUS(status), 1) << args;
    EXPECT_EQ(read_file(err),
              "compila_scenario: error: cannot write to standard output: No space left on device\n")
        << args;
  }
}
#else
TEST(CliStandardOutput, TheProgramOnAFullDeviceExitsWith1) {
  GTEST_SKIP() << "no /dev/full on this system";
}
#endif

class CliOutputIdentity : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(test::texts_and_binaries(dir)); }
  // Every file of `dir` and `out`, name and bytes, to show that a refusal changed none.
  std::vector<std::string> everything() const {
    std::vector<std::string> all;
    for (const Folder* c : {&dir, &out}) {
      for (const std::string& name : c->files())
        all.push_back(name + ":" + read_file(c->file(name)));
    }
    return all;
  }
  Folder dir;
  Folder out;
};

TEST_F(CliOutputIdentity, AnOutputLinkedToAnyInputIsRefused) {
  const std::string sim = dir.file(kBinaries[1]);
  const struct {
    std::string link;  // made in `out`, to the input below
    std::string input;
    std::vector<std::string> args;
    std::string what;
  } cases[] = {
      // The route-cell output linked to the line text, not the train text it is named after.
      {"Torvellanza_Marsega_KT 730.dat",
       dir.file(kLineaTxt),
       {"compile", dir.file(kLineaTxt), dir.file(kTrenoTxt), "-o", out.path()},
       "input text"},
      {kTrenoTxt, sim, {"recover", dir.path(), "-o", out.path(), "--force"}, "input file"},
      {"a.svg",
       dir.file(kTrenoTxt),
       {"plot", dir.file(kLineaTxt), dir.file(kTrenoTxt), "-o", out.file("a.svg")},
       "input text"},
      {"a.html",
       sim,
       {"view", "--from-binaries", dir.path(), "-o", out.file("a.html")},
       "input file"},
  };
  for (const auto& c : cases) {
    std::filesystem::create_hard_link(c.input, out.file(c.link));
    const std::vector<std::string> before = everything();
    const test::Outcome e = run_program(c.args);
    EXPECT_EQ(e.code, 1) << c.args.front();
    EXPECT_EQ(e.err, "compila_scenario: error: the output file '" + out.file(c.link) +
                         "' would replace the " + c.what + " '" + c.input + "'\n")
        << c.args.front();
    EXPECT_EQ(everything(), before) << c.args.front();
    std::filesystem::remove(out.file(c.link));
  }
  // The same file under its own name.
  const test::Outcome plot =
      run_program({"plot", dir.file(kLineaTxt), dir.file(kTrenoTxt), "-o", dir.file(kLineaTxt)});
  EXPECT_EQ(plot.code, 1);
  EXPECT_EQ(plot.err, "compila_scenario: error: the output file '" + dir.file(kLineaTxt) +
                          "' would replace the input text '" + dir.file(kLineaTxt) + "'\n");
}

// Where the file system ignores letter case (Windows), an output named like an input but for
// its case is that input.
TEST_F(CliOutputIdentity, AnOutputThatDiffersFromAnInputOnlyInLetterCaseIsRefused) {
  write_file(out.file("probe"), "");
  const bool ignores_case = std::filesystem::exists(out.file("PROBE"));
  std::filesystem::remove(out.file("probe"));
  if (!ignores_case) GTEST_SKIP() << "this file system tells letter cases apart";

  const std::string treno = out.file("v_r 1.dat");
  write_file(treno, read_file(dir.file(kTrenoTxt)));
  const test::Outcome compile = run_program(
      {"compile", dir.file(kLineaTxt), treno, "--linea", "V", "--treno", "R 1", "-o", out.path()});
  EXPECT_EQ(compile.code, 1);
  EXPECT_EQ(compile.err, "compila_scenario: error: the output file '" + out.file("V_R 1.dat") +
                             "' would replace the input text '" + treno + "'\n");
  EXPECT_EQ(read_file(treno), read_file(dir.file(kTrenoTxt)));

  const std::string upper = dir.file("TORVELLANZA_MARSEGA_LINEA.TXT");
  const test::Outcome plot =
      run_program({"plot", dir.file(kLineaTxt), dir.file(kTrenoTxt), "-o", upper});
  EXPECT_EQ(plot.code, 1);
  EXPECT_EQ(plot.err, "compila_scenario: error: the output file '" + upper +
                          "' would replace the input text '" + dir.file(kLineaTxt) + "'\n");
  EXPECT_EQ(read_file(dir.file(kLineaTxt)).substr(0, 11), "[generale]\r");
}

TEST(CliLongName, EveryCommandRefusesANameTooLongForItsRecord) {
  Folder dir;
  Folder out;
  std::ifstream fixture(std::filesystem::path(COMPILA_SOURCE_DIR) / "tests" / "fuzz_regressions" /
                            "train-station-long-name",
                        std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(fixture), {}};
  const size_t split = bytes.find('\0');
  ASSERT_NE(split, std::string::npos);
  const std::string linea = dir.file("L_linea.txt");
  const std::string treno = dir.file("L_T-.txt");
  write_file(linea, bytes.substr(0, split));
  write_file(treno, bytes.substr(split + 1));
  const std::vector<std::vector<std::string>> commands = {
      {"compile", linea, treno, "-o", out.path()},
      {"check", linea, treno},
      {"check", linea, treno, "--json"},
      {"plot", linea, treno, "-o", out.file("a.svg")},
      {"view", linea, treno, "-o", out.file("a.html")},
  };
  const std::string message =
      "the name of table entry 1 is 70000 bytes long; at most 65535 bytes fit the file record";
  for (const std::vector<std::string>& args : commands) {
    const test::Outcome e = run_program(args);
    EXPECT_EQ(e.code, 1) << args.front();
    if (args.back() == "--json") {
      // With --json the refusal is the one object's diagnostic.
      EXPECT_EQ(e.out,
                "{\"codice_errore\":0,\"posizione_errore\":0,\"diagnostics\":[{\"severity\":"
                "\"error\",\"code\":null,\"status\":null,\"file\":\"compila_scenario\","
                "\"line\":null,\"column\":null,\"end_column\":null,\"field\":null,"
                "\"position\":null,\"cell\":null,\"message\":\"" +
                    message +
                    "\",\"related\":[],\"notes\":[],\"fix\":null}],\"files_written\":[]}\n");
      EXPECT_EQ(e.err, "");
      continue;
    }
    EXPECT_EQ(e.out, "") << args.front();
    EXPECT_EQ(e.err, "compila_scenario: error: " + message + "\n") << args.front();
  }
  EXPECT_EQ(out.files(), std::vector<std::string>{});
}

}  // namespace
}  // namespace compila
