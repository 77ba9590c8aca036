// How soon the editor sees diagnostics: the real `compila_scenario lsp`, on the built-in line
// text with its train text beside it, gets one-character edits (a blank added at the end of a
// line, then taken away) and each is timed from the write of the change to the arrival of the
// diagnostics of that version, debounce included. Side by side, `check` of the same two texts
// as a whole process, run as often. Prints the median, lowest and highest of each.
//
// usage: lsp_latency PROGRAM ROUNDS
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

// The parent's side of the child process: `to` feeds its standard input and `from` drains its
// standard output. The buffer outlives each receive() because one read can bring several messages,
// or only part of one.
struct Server {
  pid_t pid = 0;
  int to = -1;
  int from = -1;
  std::string buffer;

  void send(json m) {
    m["jsonrpc"] = "2.0";
    const std::string body = m.dump();
    const std::string frame = "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    // A write to a pipe may take only part of the frame, so the loop goes on from where the last
    // one stopped.
    for (size_t at = 0; at < frame.size();) {
      const ssize_t n = write(to, frame.data() + at, frame.size() - at);
      if (n <= 0) std::exit(2);
      at += static_cast<size_t>(n);
    }
  }
  json receive() {
    while (true) {
      const size_t end = buffer.find("\r\n\r\n");
      if (end != std::string::npos) {
        const size_t length = std::stoul(buffer.substr(buffer.find(':') + 1, end));
        // The 4 is the blank line that ends the header. With "Content-Length: 20" the header ends
        // at 18, the body starts at 22, and the message is complete once 42 bytes are buffered;
        // until then the loop reads on.
        if (buffer.size() >= end + 4 + length) {
          json m = json::parse(buffer.substr(end + 4, length));
          buffer.erase(0, end + 4 + length);
          return m;
        }
      }
      char chunk[65536];
      const ssize_t n = read(from, chunk, sizeof chunk);
      // Zero means the server has closed its output, so no answer can come any more and the run
      // ends instead of waiting.
      if (n <= 0) std::exit(3);
      buffer.append(chunk, static_cast<size_t>(n));
    }
  }
};

Server start(const std::string& program) {
  int in[2], out[2];
  if (pipe(in) != 0 || pipe(out) != 0) std::exit(1);
  Server s;
  s.pid = fork();
  if (s.pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    // The child drops its copies of the parent's ends. If it kept the write end of its own input,
    // it would never see end of file there.
    close(in[1]);
    close(out[0]);
    execl(program.c_str(), program.c_str(), "lsp", static_cast<char*>(nullptr));
    _exit(127);
  }
  // The parent drops the child's ends as well; with out[1] still open here, receive() would block
  // forever after the server's death instead of reading zero.
  close(in[0]);
  close(out[1]);
  s.to = in[1];
  s.from = out[0];
  return s;
}

double ms_since(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// Sorts its own copy, which must hold at least one value. For an even count the median is the
// upper of the two middle values: the third of four.
void report(const char* name, std::vector<double> v) {
  std::sort(v.begin(), v.end());
  std::printf("| %s | %.2f ms | %.2f ms | %.2f ms |\n", name, v[v.size() / 2], v.front(), v.back());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: lsp_latency PROGRAM ROUNDS\n");
    return 2;
  }
  const std::string program = std::filesystem::absolute(argv[1]).string();
  const int rounds = std::stoi(argv[2]);
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "compila-lsp-latency";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string sources = program + " sources -o '" + dir.string() + "' >/dev/null";
  if (std::system(sources.c_str()) != 0) return 1;
  const std::string line_path = (dir / "Torvellanza_Marsega_linea.txt").string();
  const std::string train_path = (dir / "Torvellanza_Marsega_KT 730-.txt").string();
  std::string text;
  {
    FILE* f = std::fopen(line_path.c_str(), "rb");
    char chunk[65536];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) text.append(chunk, n);
    std::fclose(f);
  }
  const std::string uri = "file://" + line_path;

  Server s = start(program);
  s.send({{"id", 1}, {"method", "initialize"}, {"params", json::object()}});
  while (!s.receive().contains("id")) {
  }
  s.send({{"method", "initialized"}, {"params", json::object()}});
  s.send(
      {{"method", "textDocument/didOpen"},
       {"params",
        {{"textDocument",
          {{"uri", uri}, {"languageId", "compila-scenario"}, {"version", 0}, {"text", text}}}}}});
  // Discards every message except the diagnostics of this file at exactly this version, so a late
  // answer to an earlier edit can't end the wait. Returns how many diagnostics came.
  const auto wait_for = [&](int version) {
    while (true) {
      const json m = s.receive();
      if (m.value("method", "") == "textDocument/publishDiagnostics" && m["params"]["uri"] == uri &&
          m["params"].value("version", -1) == version)
        return m["params"]["diagnostics"].size();
    }
  };
  // The answer to the opening is awaited first, so that its work doesn't fall into the first timed
  // edit.
  wait_for(0);
  std::vector<double> edit_ms;
  const int line = 10;  // "curvas4,  2000,  100": a blank after it changes no field
  const int end = 20;
  for (int r = 1; r <= rounds; ++r) {
    // Odd rounds insert a blank at the empty range 20 to 20, and even rounds delete the range 20
    // to 21, so the text is back to its start after every second round.
    const bool add = r % 2 == 1;
    const json range = {{"start", {{"line", line}, {"character", end}}},
                        {"end", {{"line", line}, {"character", add ? end : end + 1}}}};
    const auto t = Clock::now();
    s.send({{"method", "textDocument/didChange"},
            {"params",
             {{"textDocument", {{"uri", uri}, {"version", r}}},
              {"contentChanges", json::array({{{"range", range}, {"text", add ? " " : ""}}})}}}});
    // The edits are expected to leave the text without diagnostics; one or more ends the run with
    // 4.
    if (wait_for(r) != 0) return 4;
    edit_ms.push_back(ms_since(t));
    usleep(20000);  // an author types a few characters a second, not a burst
  }
  // The protocol wants shutdown before exit. The server is reaped before the check runs start, so
  // it doesn't compete with them.
  s.send({{"id", 2}, {"method", "shutdown"}});
  s.send({{"method", "exit"}});
  waitpid(s.pid, nullptr, 0);

  std::vector<double> check_ms;
  for (int r = 0; r < rounds; ++r) {
    const auto t = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
      if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(125);
      execl(program.c_str(), program.c_str(), "check", line_path.c_str(), train_path.c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A check that fails or is killed ends the benchmark, which keeps its time out of the figures.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return 5;
    check_ms.push_back(ms_since(t));
  }
  std::filesystem::remove_all(dir);
  std::printf("| What | Median | Lowest | Highest |\n|---|---|---|---|\n");
  report("lsp: one-character edit to diagnostics (5 ms debounce included)", edit_ms);
  report("check of the same two texts, whole process", check_ms);
  return 0;
}
