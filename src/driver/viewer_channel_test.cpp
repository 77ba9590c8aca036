/*
 * Checks how a served viewer is announced, found, moved and withdrawn, first with made-up values
 * and then with servers that really run, in a thread of the test and as a separate program. The
 * fixture points XDG_RUNTIME_DIR at a fresh folder, so that folder's file list shows what is
 * announced at the moment. In the served tests a second thread runs the server while the test
 * waits for the announcement, moves the page, removes the texts' folder and joins. The removal is
 * what ends the server, so it has to come before the join.
 */
#include "driver/viewer_channel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/temporary_files.h"
#include "testing/cli_test_support.h"
#include "testing/launch.h"

namespace compila {
namespace {

using test::Folder;

// The announcements go into a runtime folder of the test's own.
class ViewerChannel : public ::testing::Test {
 protected:
  // The variable belongs to the whole process, so the client calls, a server thread and a program
  // started through std::system see the same folder.
  void SetUp() override {
#ifdef _WIN32
    _putenv_s("XDG_RUNTIME_DIR", runtime.path().c_str());
#else
    ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
#endif
  }
  void TearDown() override {
#ifdef _WIN32
    // On Windows an empty value removes the variable, as unsetenv does elsewhere.
    _putenv_s("XDG_RUNTIME_DIR", "");
#else
    ::unsetenv("XDG_RUNTIME_DIR");
#endif
  }
  Folder runtime;
  Folder texts;
};

TEST_F(ViewerChannel, AnAnnouncementIsFoundForItsFolderAloneAndWithdrawn) {
  // No server is started here: the lookup has to succeed from the announcement alone, and port,
  // token and pid must come back as written.
  const ServedViewer v{texts.path(), 41234, "00112233445566778899aabbccddeeff", 77};
  const std::string announcement = announce_viewer(v);
  EXPECT_EQ(runtime.files().size(), 1u);
  EXPECT_EQ(folder_of(viewer_announcement_path(texts.path())), runtime.path());
#ifndef _WIN32
  // The file holds the token, so its mode must be exactly owner read and write; the mask with
  // perms::all leaves the permission bits alone in the comparison.
  EXPECT_EQ(std::filesystem::status(viewer_announcement_path(texts.path())).permissions() &
                std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
#endif
  // Found from the folder or from a text in it.
  for (const std::string& from : {texts.path(), texts.file("Valle_linea.txt")}) {
    const std::optional<ServedViewer> found = find_served_viewer(from);
    ASSERT_TRUE(found.has_value()) << from;
    EXPECT_EQ(found->port, 41234);
    EXPECT_EQ(found->token, v.token);
    EXPECT_EQ(found->pid, 77);
    EXPECT_EQ(found->url(), "http://127.0.0.1:41234/00112233445566778899aabbccddeeff/");
  }
  Folder other;
  EXPECT_FALSE(find_served_viewer(other.path()).has_value());
  withdraw_viewer(announcement);
  EXPECT_EQ(runtime.files(), std::vector<std::string>{});
  EXPECT_FALSE(find_served_viewer(texts.path()).has_value());
  // rfind from position 0 can match at the very start alone, so this is a test of the prefix and
  // leaves the rest of the sentence open.
  EXPECT_EQ(show_position_in_viewer(texts.path(), 100).rfind("no viewer serves the texts of ", 0),
            0u);
}

#ifdef _WIN32
TEST_F(ViewerChannel, WindowsRefusesToServe) {
  // Real texts are put in place, so that the refusal cannot come from a missing file.
  ASSERT_NO_FATAL_FAILURE(test::texts_and_binaries(texts));
  const test::Outcome e = test::run_program(
      {"view", "--serve", texts.file(test::kLineaTxt), texts.file(test::kTrenoTxt)});
  EXPECT_EQ(e.code, 1);
  EXPECT_NE(e.err.find("--serve is not available in this build"), std::string::npos) << e.err;
}
#else
// The whole road: a server of two texts announces itself, the language server's call moves
// its page, and the server stops when the texts' folder goes away.
// The viewer a server started for this line announces, waited for up to 30 s.
std::optional<ServedViewer> announced_viewer(const std::string& linea) {
  std::optional<ServedViewer> v;
  // 600 waits of 50 ms make the 30 s. When they run out the result is still empty, which the
  // callers have to check.
  for (int i = 0; i < 600 && !v; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    v = find_served_viewer(linea);
  }
  return v;
}

TEST_F(ViewerChannel, TheLanguageServersCallReachesAServedViewer) {
  // The texts lie in a subfolder, which the test can delete to stop the server while the outer
  // folder stays.
  Folder outer;
  const std::string folder = outer.file("valle");
  std::filesystem::create_directory(folder);
  ASSERT_EQ(test::run_program({"sources", "-o", folder}).code, 0);
  const std::string linea = folder + "/" + test::kLineaTxt;
  // Written by the server thread and read after the join, so it needs no lock.
  test::Outcome served;
  std::thread server([&] {
    served = test::run_program({"view", "--serve", linea, folder + "/" + test::kTrenoTxt});
  });
  const std::optional<ServedViewer> v = announced_viewer(linea);
  // Not an ASSERT: returning here would destroy a thread that is still joinable, which ends the
  // whole test program.
  EXPECT_TRUE(v.has_value());
  if (v) {
    EXPECT_EQ(show_position_in_viewer(folder, 26800), "");
    EXPECT_EQ(show_in_viewer(linea, 28), "");
    // A line before every record of the route stands for no place.
    EXPECT_EQ(show_in_viewer(linea, 1),
              "the viewer at " + v->url() + " refused: no place of the route there\n");
  }
  // Done even when no viewer was found, since the join below waits until the server has stopped.
  std::filesystem::remove_all(folder);
  server.join();
  EXPECT_EQ(served.code, 0) << served.err;
  // With the thread joined a fatal check may return, and the lines below need the viewer's
  // address.
  ASSERT_TRUE(v.has_value());
  EXPECT_EQ(served.out, "serving " + v->url() +
                            "\nthe page follows the texts as they are saved; Ctrl-C stops\n"
                            "the folder " +
                            folder + " is gone; stopped\n");
  // The server takes its announcement back on its way out, although the folder it was named after
  // is gone.
  EXPECT_EQ(runtime.files(), std::vector<std::string>{});
}

// The same road through the real program, which hands `view --serve` to the viewer server
// program beside it: one process to the end, whose exit status is the server's.
TEST_F(ViewerChannel, TheRealProgramServesThroughItsServerProgram) {
  Folder outer;
  const std::string folder = outer.file("valle");
  std::filesystem::create_directory(folder);
  ASSERT_EQ(test::run_program({"sources", "-o", folder}).code, 0);
  const std::string linea = folder + "/" + test::kLineaTxt;
  // Kept beside the served folder, not in it, so that it outlives the removal.
  const std::string out = outer.file("out.txt");
  int status = -1;
  std::thread server([&] {
    // Both output streams go to one file, so the comparison at the end also fails on an unexpected
    // error message.
    status = std::system(
        (test::quote_arg(COMPILA_EXECUTABLE) + " view --serve " + test::quote_arg(linea) + " " +
         test::quote_arg(folder + "/" + test::kTrenoTxt) + " >" + test::quote_arg(out) + " 2>&1")
            .c_str());
  });
  const std::optional<ServedViewer> v = announced_viewer(linea);
  EXPECT_TRUE(v.has_value());
  if (v) {
    EXPECT_EQ(show_position_in_viewer(folder, 26800), "");
    EXPECT_EQ(show_in_viewer(linea, 1),
              "the viewer at " + v->url() + " refused: no place of the route there\n");
  }
  std::filesystem::remove_all(folder);
  server.join();
  // On POSIX systems std::system gives a wait status, not an exit code, so a normal exit is
  // checked before the code is taken out of it.
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  ASSERT_TRUE(v.has_value());
  EXPECT_EQ(test::read_file(out),
            "serving " + v->url() +
                "\nthe page follows the texts as they are saved; Ctrl-C stops\n"
                "the folder " +
                folder + " is gone; stopped\n");
  EXPECT_EQ(runtime.files(), std::vector<std::string>{});
}
#endif

// The refusals differ by exit code: 1 when serving cannot start as asked, 2 when the options
// exclude one another. The message goes to the error stream and standard output stays empty.
TEST(ViewServe, RefusesWhatItCannotFollow) {
  const struct {
    std::vector<std::string> args;
    int code;
    std::string err_part;
  } cases[] = {
#ifdef _WIN32
      {{"view", "--serve"}, 1, "--serve is not available in this build"},
#else
      {{"view", "--serve"}, 1, "--serve needs the two texts to follow"},
#endif
      {{"view", "--serve", "a_linea.txt", "a_T-.txt", "-o", "x.html"}, 2, "excludes"},
      {{"view", "--serve", "--from-binaries", "."}, 2, "excludes"},
  };
  for (const auto& c : cases) {
    const test::Outcome e = test::run_program(c.args);
    EXPECT_EQ(e.code, c.code) << c.args.back() << ": " << e.err;
    EXPECT_NE(e.err.find(c.err_part), std::string::npos) << e.err;
    EXPECT_EQ(e.out, "");
  }
}

}  // namespace
}  // namespace compila
