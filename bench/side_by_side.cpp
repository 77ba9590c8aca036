// Times commands side by side: every round runs each of them once, in a fresh folder and in
// a random order, so that the load of a shared machine falls on all of them alike. Prints the
// median, the lowest and the highest wall time and the median peak memory of each, how many
// times the median of each command's floors its own median is, and the load of the machine
// while they ran.
//
// usage: side_by_side ROUNDS WORK NAME[+FILE][=FLOOR,...]:COMMAND... where COMMAND is a
// program and its arguments separated by tabs, run directly (no shell) in the round's fresh
// folder under WORK; "{}" in it stands for that folder. FILE, when given, is copied into the
// folder first (a program that writes next to itself). Each FLOOR names another command of the
// list that this one is compared with. A command is timed from fork to exit; the folder is
// made and filled before and removed after, untimed.
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Command {
  std::string name;
  std::string copy;                 // copied into the folder first, when not empty
  std::vector<std::string> floors;  // the names of the commands it is compared with
  std::string line;                 // the program and its arguments, separated by tabs
  std::vector<double> ms;
  std::vector<long> kb;
};

std::string with_folder(std::string line, const std::string& folder) {
  for (size_t at; (at = line.find("{}")) != std::string::npos;) line.replace(at, 2, folder);
  return line;
}

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  for (size_t at = 0;;) {
    const size_t end = text.find(separator, at);
    parts.push_back(text.substr(at, end - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return parts;
}

// Wall time in ms and peak resident memory in kB of one run.
std::pair<double, long> run_once(const std::string& line, const std::string& folder) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(folder.c_str()) != 0) _exit(126);
    std::vector<std::string> words = split(line, '\t');
    std::vector<char*> args;
    for (std::string& w : words) args.push_back(w.data());
    args.push_back(nullptr);
    if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(125);
    execvp(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "side_by_side: '%s' failed in %s\n", line.c_str(), folder.c_str());
    std::exit(1);
  }
  return {std::chrono::duration<double, std::milli>(end - start).count(), usage.ru_maxrss};
}

template <typename T>
T median(std::vector<T> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The machine's load: the one-minute load average, and the processor time that every process
// has used so far (/proc/stat, in clock ticks), beside this program's own and its children's.
struct Load {
  double average = 0;
  long long busy_ticks = 0;
  double own_seconds = 0;
  std::chrono::steady_clock::time_point when;
};

double seconds_of(const timeval& t) {
  return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6;
}

Load load_now() {
  Load l;
  l.when = std::chrono::steady_clock::now();
  std::ifstream("/proc/loadavg") >> l.average;
  std::ifstream stat("/proc/stat");
  std::string cpu;
  long long user = 0, nice = 0, system = 0, idle = 0, iowait = 0, irq = 0, softirq = 0, steal = 0;
  stat >> cpu >> user >> nice >> system >> idle >> iowait >> irq >> softirq >> steal;
  l.busy_ticks = user + nice + system + irq + softirq + steal;
  for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
    rusage u{};
    getrusage(who, &u);
    l.own_seconds += seconds_of(u.ru_utime) + seconds_of(u.ru_stime);
  }
  return l;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: side_by_side ROUNDS WORK NAME[+FILE][=FLOOR,...]:COMMAND...\n");
    return 2;
  }
  const int rounds = std::atoi(argv[1]);
  const std::filesystem::path work = argv[2];
  std::vector<Command> commands;
  for (int i = 3; i < argc; ++i) {
    const std::string arg = argv[i];
    const size_t colon = arg.find(':');
    std::string head = arg.substr(0, colon);
    Command c;
    if (const size_t equals = head.find('='); equals != std::string::npos) {
      c.floors = split(head.substr(equals + 1), ',');
      head.resize(equals);
    }
    const size_t plus = head.find('+');
    c.name = head.substr(0, plus);
    if (plus != std::string::npos) c.copy = head.substr(plus + 1);
    c.line = arg.substr(colon + 1);
    commands.push_back(std::move(c));
  }
  const auto median_of = [&commands](const std::string& name) {
    for (const Command& c : commands) {
      if (c.name == name) return median(c.ms);
    }
    std::fprintf(stderr, "side_by_side: no command named %s\n", name.c_str());
    std::exit(2);
  };
  std::mt19937 random(std::random_device{}());
  std::vector<size_t> order(commands.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  const Load before = load_now();
  for (int r = 0; r < rounds; ++r) {
    std::shuffle(order.begin(), order.end(), random);
    for (size_t i : order) {
      const std::filesystem::path folder =
          work / ("round" + std::to_string(r) + "-" + std::to_string(i));
      std::filesystem::create_directories(folder);
      if (!commands[i].copy.empty()) {
        const std::filesystem::path from = commands[i].copy;
        std::filesystem::copy_file(from, folder / from.filename());
      }
      const auto [ms, kb] =
          run_once(with_folder(commands[i].line, folder.string()), folder.string());
      commands[i].ms.push_back(ms);
      commands[i].kb.push_back(kb);
      std::filesystem::remove_all(folder);
    }
  }
  const Load after = load_now();
  std::printf("| Command | Median | Lowest | Highest | Peak memory (median) | Times its floor |\n");
  std::printf("|---|---|---|---|---|---|\n");
  for (const Command& c : commands) {
    const double m = median(c.ms);
    std::ostringstream ratios;
    for (const std::string& floor : c.floors) {
      char text[64];
      std::snprintf(text, sizeof text, "%.2f (%s)", m / median_of(floor), floor.c_str());
      ratios << (ratios.tellp() > 0 ? ", " : "") << text;
    }
    std::printf("| %s | %.2f ms | %.2f ms | %.2f ms | %ld kB | %s |\n", c.name.c_str(), m,
                *std::min_element(c.ms.begin(), c.ms.end()),
                *std::max_element(c.ms.begin(), c.ms.end()), median(c.kb),
                c.floors.empty() ? "" : ratios.str().c_str());
  }
  // What the other processes of the machine used meanwhile, in processors kept busy.
  const double wall = std::chrono::duration<double>(after.when - before.when).count();
  const double busy =
      static_cast<double>(after.busy_ticks - before.busy_ticks) / sysconf(_SC_CLK_TCK);
  const double others = (busy - (after.own_seconds - before.own_seconds)) / wall;
  std::printf(
      "\nLoad: load average %.2f before, %.2f after; other processes kept %.2f of %ld "
      "processors busy on average over %.1f s.\n",
      before.average, after.average, others < 0 ? 0.0 : others, sysconf(_SC_NPROCESSORS_ONLN),
      wall);
  return 0;
}
