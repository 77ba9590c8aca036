#include "platform/replacement_record.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/file_ops_native.h"
#include "platform/native_file_system.h"
#include "platform/temporary_files.h"
#include "testing/test_folder.h"

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/interrupt_cleanup.h"
#endif

namespace compila {
namespace {

std::string slurp(const std::string& path) {
  std::ifstream in(utf8_path(path), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void spit(const std::string& path, const std::string& bytes) {
  std::ofstream(utf8_path(path), std::ios::binary) << bytes;
}

const char* const kFiles[] = {"L_linea.dat", "L_T.sim", "L_T.dat"};

// A set of the three files: each one's bytes, none for a file the set lacks.
using FileSet = std::map<std::string, std::string>;

FileSet set_of(char version, bool geometry, size_t geometry_bytes = 5000) {
  FileSet set;
  if (geometry) set["L_linea.dat"] = std::string(geometry_bytes, version);
  set["L_T.sim"] = std::string("table ") + version;
  set["L_T.dat"] = std::string(3000, version) + "cells";
  return set;
}

void put(const TestFolder& folder, const FileSet& set) {
  for (const char* name : kFiles) std::filesystem::remove(utf8_path(folder.file(name)));
  for (const auto& [name, bytes] : set) spit(folder.file(name), bytes);
}

FileSet found(const TestFolder& folder) {
  FileSet set;
  for (const char* name : kFiles) {
    if (std::filesystem::exists(utf8_path(folder.file(name)))) set[name] = slurp(folder.file(name));
  }
  return set;
}

// Which set each file is of, for a message: "L_linea.dat=b L_T.sim=a L_T.dat=-".
std::string told(const FileSet& set, const FileSet& a, const FileSet& b) {
  std::string text;
  for (const char* name : kFiles) {
    const auto it = set.find(name);
    const char* which = it == set.end()                                  ? "-"
                        : a.count(name) != 0 && a.at(name) == it->second ? "a"
                        : b.count(name) != 0 && b.at(name) == it->second ? "b"
                                                                         : "?";
    text += std::string(text.empty() ? "" : " ") + name + "=" + which;
  }
  return text;
}

std::vector<FileSystem::Replacement> replacing_by(const TestFolder& folder, const FileSet& b) {
  std::vector<FileSystem::Replacement> set;
  for (const auto& name : kFiles) {
    if (b.count(name) == 0) continue;
    set.push_back({folder.file(name), [bytes = b.at(name)](ByteSink& s) { s.write(bytes); }});
  }
  return set;
}

// What a folder holds besides the set's files: temporaries, the record, anything else.
std::vector<std::string> others(const TestFolder& folder) {
  std::vector<std::string> names;
  for (const std::string& name : folder_names(folder.path().string())) {
    bool ours = false;
    for (const char* file : kFiles) ours = ours || name == file;
    if (!ours) names.push_back(name);
  }
  return names;
}

// The run stops dead at its n-th step: the step is not done, nor anything after it (the
// removals an unwinding would make included), as when the process is killed there.
struct Stopped {};

class StoppingOps : public FileOps {
 public:
  // `stop_at` counts the steps that change the folder or the disk, from 1; 0 stops none.
  // `fail_at` makes that step fail with an error instead (a rename or a link only).
  StoppingOps(int stop_at, int fail_at) : stop_at_(stop_at), fail_at_(fail_at) {}

  std::string create(const std::string& path, std::FILE** file) override {
    step("create");
    return FileOps::create(path, file);
  }
  std::string write(std::FILE* file, const char* data, size_t size) override {
    step("write");
    return FileOps::write(file, data, size);
  }
  std::string close(std::FILE* file) override {
    if (dead_) return FileOps::close(file);  // the system closes a dead process's files
    step("close");
    return FileOps::close(file);
  }
  std::string sync(std::FILE* file) override {
    step("sync");
    return FileOps::sync(file);
  }
  std::string sync_folder(const std::string& folder) override {
    step("sync folder");
    return FileOps::sync_folder(folder);
  }
  std::string rename_over(const std::string& from, const std::string& to) override {
    if (step("rename")) return "Device or resource busy";
    return FileOps::rename_over(from, to);
  }
  std::string link(const std::string& from, const std::string& to) override {
    if (step("link")) return "Operation not permitted";
    return FileOps::link(from, to);
  }
  std::string remove(const std::string& path) override {
    if (dead_) return {};
    step("remove");
    return FileOps::remove(path);
  }

  int steps() const { return steps_; }
  const std::vector<std::string>& kinds() const { return kinds_; }

 private:
  // Counts a step; stops the run at `stop_at_`; tells whether this step is to fail.
  bool step(const char* kind) {
    if (dead_) throw Stopped{};
    ++steps_;
    kinds_.push_back(kind);
    if (steps_ == stop_at_) {
      dead_ = true;
      throw Stopped{};
    }
    return steps_ == fail_at_;
  }
  int stop_at_;
  int fail_at_;
  int steps_ = 0;
  bool dead_ = false;
  std::vector<std::string> kinds_;
};

struct SetCase {
  const char* what;
  FileSet a;
  FileSet b;
};

std::vector<SetCase> set_cases() {
  return {{"three files by three", set_of('a', true), set_of('b', true)},
          {"two files by three (a geometry is new)", set_of('a', false), set_of('b', true)},
          {"an empty folder by three", {}, set_of('b', true)}};
}

// The next run: it locks the folder, which finishes a recorded replacement and removes the
// leftovers, then lets go.
void next_run(const TestFolder& folder) {
  NativeFileSystem files;
  files.lock_folder(folder.path().string(), std::chrono::milliseconds(0), {});
}

TEST(ReplacementRecord, ItsTextReadsBack) {
  const std::vector<ReplacementEntry> entries = {
      {"~compila-0000000000.tmp", "L_linea.dat", "~compila-1000000000.tmp", "2049:77"},
      {"~compila-2000000000.tmp", "L_T 1.sim", "", "2049:78"}};
  const std::string text = replacement_record_text(entries);
  EXPECT_EQ(text,
            "compila_scenario replacement 1\n"
            "~compila-0000000000.tmp\tL_linea.dat\t~compila-1000000000.tmp\t2049:77\n"
            "~compila-2000000000.tmp\tL_T 1.sim\t\t2049:78\n");
  EXPECT_EQ(parse_replacement_record(text), entries);
  for (const std::string& damaged :
       {std::string(), text.substr(0, text.size() - 1), text.substr(1), std::string("x\n"),
        std::string("compila_scenario replacement 1\n"),
        std::string("compila_scenario replacement 1\na\tb\tc\n")}) {
    EXPECT_FALSE(parse_replacement_record(damaged)) << damaged;
  }
}

// Stops the run at every step of replacing set A by set B, from the first temporary's create
// to the last removal: before the next run the folder is either untouched or recorded as
// pending (and a reader is refused), and once the next run has passed it holds A or B whole,
// never a mix, and nothing else.
TEST(ReplacementRecord, AStopAtEveryStepLeavesAOrBOnceTheNextRunHasPassed) {
  for (const SetCase& c : set_cases()) {
    TestFolder folder;
    int outcomes_a = 0;
    int outcomes_b = 0;
    int pending = 0;
    for (int stop = 1;; ++stop) {
      put(folder, c.a);
      StoppingOps ops(stop, 0);
      NativeFileSystem files(ops);
      bool stopped = false;
      try {
        files.replace_set(replacing_by(folder, c.b));
      } catch (const Stopped&) {
        stopped = true;
      }
      if (!stopped) {
        EXPECT_TRUE(found(folder) == c.b) << c.what << ": " << told(found(folder), c.a, c.b);
        EXPECT_TRUE(others(folder).empty()) << c.what;
        EXPECT_GT(stop, 10) << c.what << ": the commit has too few steps";
        break;
      }
      const bool recorded = pending_replacement(folder.path().string()).has_value();
      pending += recorded ? 1 : 0;
      // Without a record in place the files are one set already.
      const FileSet before = found(folder);
      if (!recorded) {
        EXPECT_TRUE(before == c.a || before == c.b)
            << c.what << ", stop " << stop << ": " << told(before, c.a, c.b);
      }
      next_run(folder);
      const FileSet after = found(folder);
      EXPECT_TRUE(after == c.a || after == c.b)
          << c.what << ": stopped at step " << stop << " (" << ops.kinds().back()
          << "), the folder holds a mix: " << told(after, c.a, c.b);
      // A recorded replacement is completed: the new set was whole on the disk.
      if (recorded) {
        EXPECT_TRUE(after == c.b) << c.what << ", stop " << stop << ": " << told(after, c.a, c.b);
      }
      (after == c.a ? outcomes_a : outcomes_b) += 1;
      EXPECT_EQ(others(folder), std::vector<std::string>{}) << c.what << ", stop " << stop;
      EXPECT_FALSE(pending_replacement(folder.path().string())) << c.what;
    }
    EXPECT_GT(outcomes_a, 0) << c.what;
    EXPECT_GT(outcomes_b, 0) << c.what;
    EXPECT_GT(pending, 0) << c.what;
  }
}

// A rename or a link that fails, at each one of the commit: a failed rename puts the old set
// back and reports; a failed link only costs the old file's second name, and the set goes on.
TEST(ReplacementRecord, AFailedRenameLeavesAAndAFailedLinkStillGivesB) {
  for (const SetCase& c : set_cases()) {
    StoppingOps counting(0, 0);
    {
      TestFolder folder;
      put(folder, c.a);
      NativeFileSystem files(counting);
      files.replace_set(replacing_by(folder, c.b));
    }
    int renames = 0;
    int links = 0;
    for (int step = 1; step <= counting.steps(); ++step) {
      const std::string kind = counting.kinds()[static_cast<size_t>(step - 1)];
      if (kind != "rename" && kind != "link") continue;
      (kind == "rename" ? renames : links) += 1;
      TestFolder folder;
      put(folder, c.a);
      StoppingOps ops(0, step);
      NativeFileSystem files(ops);
      bool failed = false;
      try {
        files.replace_set(replacing_by(folder, c.b));
      } catch (const FileError& e) {
        failed = true;
        EXPECT_NE(std::string(e.what()).find("Device or resource busy"), std::string::npos)
            << e.what();
        EXPECT_TRUE(e.replaced().empty()) << c.what << ": the old set was put back";
      }
      EXPECT_EQ(failed, kind == "rename") << c.what << ", step " << step;
      EXPECT_TRUE(found(folder) == (failed ? c.a : c.b))
          << c.what << ", " << kind << " " << step << ": " << told(found(folder), c.a, c.b);
      EXPECT_EQ(others(folder), std::vector<std::string>{}) << c.what << ", step " << step;
    }
    // The record's rename and one per file; a link for each old file.
    EXPECT_EQ(renames, 1 + static_cast<int>(c.b.size())) << c.what;
    EXPECT_EQ(links, static_cast<int>(c.a.size())) << c.what;
  }
}

// A record whose temporary is gone, neither there nor renamed over its target (a file lost),
// is rolled back: the old files come back from their second names.
TEST(ReplacementRecord, ARecordWithATemporaryLostIsRolledBack) {
  TestFolder folder;
  put(folder, set_of('a', true));
  const std::string geometry_old = "~compila-aaaaaaaaaa.tmp";
  const std::string sim_old = "~compila-bbbbbbbbbb.tmp";
  // The geometry was already renamed; the table's temporary is lost; the cells' is there.
  spit(folder.file("~compila-cccccccccc.tmp"), set_of('b', true)["L_linea.dat"]);
  std::filesystem::create_hard_link(utf8_path(folder.file("L_linea.dat")),
                                    utf8_path(folder.file(geometry_old)));
  std::filesystem::create_hard_link(utf8_path(folder.file("L_T.sim")),
                                    utf8_path(folder.file(sim_old)));
  std::filesystem::rename(utf8_path(folder.file("~compila-cccccccccc.tmp")),
                          utf8_path(folder.file("L_linea.dat")));
  spit(folder.file("~compila-dddddddddd.tmp"), set_of('b', true)["L_T.dat"]);
  std::filesystem::create_hard_link(utf8_path(folder.file("L_T.dat")),
                                    utf8_path(folder.file("~compila-eeeeeeeeee.tmp")));
  const std::vector<ReplacementEntry> entries = {
      {"~compila-cccccccccc.tmp", "L_linea.dat", geometry_old,
       native_file_identity(folder.file("L_linea.dat"))},
      {"~compila-ffffffffff.tmp", "L_T.sim", sim_old, "0:0"},
      {"~compila-dddddddddd.tmp", "L_T.dat", "~compila-eeeeeeeeee.tmp",
       native_file_identity(folder.file("~compila-dddddddddd.tmp"))}};
  spit(folder.file(std::string(kReplacementRecordName)), replacement_record_text(entries));
  ASSERT_TRUE(pending_replacement(folder.path().string()));
  FileOps ops;
  EXPECT_EQ(finish_pending_replacement(ops, folder.path().string()), PendingOutcome::rolled_back);
  EXPECT_TRUE(found(folder) == set_of('a', true));
  EXPECT_EQ(others(folder), std::vector<std::string>{});
  EXPECT_FALSE(pending_replacement(folder.path().string()));
}

#ifndef _WIN32
// Real signals: a child process replaces A by B and is sent SIGTERM or SIGKILL at a random
// moment of the work; the next run leaves A or B whole and nothing else, over many rounds.
TEST(ReplacementRecord, SignalsAtRandomMomentsLeaveAOrB) {
  TestFolder folder;
  // A large geometry makes the work last a few milliseconds, as the real one does.
  const FileSet a = set_of('a', true, 4 << 20);
  const FileSet b = set_of('b', true, 4 << 20);
  put(folder, a);
  const auto started = std::chrono::steady_clock::now();
  NativeFileSystem().replace_set(replacing_by(folder, b));
  const auto lasted = std::chrono::duration_cast<std::chrono::microseconds>(
                          std::chrono::steady_clock::now() - started)
                          .count();
  std::mt19937 random(20261218);
  std::map<std::string, int> outcomes;
  // Under AddressSanitizer each round costs about twenty times as much; the release build's
  // 160 rounds already cover every moment, the sanitizer's rounds look for memory faults.
#if defined(__SANITIZE_ADDRESS__)
  constexpr int kRounds = 40;
#else
  constexpr int kRounds = 160;
#endif
  for (int round = 0; round < kRounds; ++round) {
    const int signal_number = round % 2 == 0 ? SIGTERM : SIGKILL;
    put(folder, a);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      install_interrupt_cleanup();
      try {
        NativeFileSystem().replace_set(replacing_by(folder, b));
      } catch (...) {
        ::_exit(2);
      }
      ::_exit(0);
    }
    ::usleep(static_cast<useconds_t>(random() % static_cast<uint64_t>(lasted * 3 / 2 + 1)));
    ::kill(child, signal_number);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << "round " << round;
    const bool recorded = pending_replacement(folder.path().string()).has_value();
    next_run(folder);
    const FileSet after = found(folder);
    ASSERT_TRUE(after == a || after == b) << "round " << round << ": " << told(after, a, b);
    ASSERT_EQ(others(folder), std::vector<std::string>{}) << "round " << round;
    outcomes[std::string(signal_number == SIGTERM ? "TERM " : "KILL ") +
             (recorded ? "pending " : "") + (WIFSIGNALED(status) ? "stopped " : "finished ") +
             (after == a ? "A" : "B")] += 1;
  }
  std::string told;
  for (const auto& [what, count] : outcomes) told += what + ": " + std::to_string(count) + "; ";
  std::cout << "one replacement took " << lasted << " us; " << told << '\n';
}
#endif

}  // namespace
}  // namespace compila
