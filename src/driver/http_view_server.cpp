#include "driver/http_view_server.h"

#include "compiler/diagnostics_format.h"
#include "driver/diagnostic_printer.h"

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include "base/messages.h"
#include "compiler/diagnostics_format.h"
#include "driver/viewer_channel.h"
#include "inspect/dump_json.h"
#include "inspect/route_plot_data.h"
#include "inspect/route_view.h"
#include "inspect/route_view_sources.h"
#include "platform/folder_watch.h"
#include "platform/temporary_files.h"

#include <httplib.h>

namespace compila {

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

fs::path as_path(const std::string& utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}
std::string as_text(const fs::path& p) {
  const std::u8string s = p.u8string();
  return std::string(s.begin(), s.end());
}
std::string absolute_text(const std::string& path) {
  std::error_code e;
  return as_text(fs::weakly_canonical(fs::absolute(as_path(path), e), e));
}

// 128 random bits as 32 hexadecimal digits: the part of every path that only the page knows.
std::string new_token() {
  std::string token;
  for (int i = 0; i < 2; ++i) {
    char part[17];
    std::snprintf(part, sizeof part, "%016llx",
                  static_cast<unsigned long long>(temporary_random()));
    token += part;
  }
  return token;
}

// What the page is told and what it loads, as the last compilation left it.
class LiveState {
 public:
  void publish_good(std::shared_ptr<const RouteTables> t, std::string sources,
                    std::string scenario) {
    std::lock_guard lock(m_);
    tables_ = std::move(t);
    sources_ = std::move(sources);
    scenario_ = std::move(scenario);
    ++version_;
    status_ = "{\"version\":" + std::to_string(version_) + ",\"ok\":true,\"errors\":[]}";
    changed_.notify_all();
  }
  void publish_errors(const std::string& errors) {
    std::lock_guard lock(m_);
    ++version_;
    status_ =
        "{\"version\":" + std::to_string(version_) + ",\"ok\":false,\"errors\":" + errors + "}";
    changed_.notify_all();
  }
  void show(int64_t position) {
    std::lock_guard lock(m_);
    ++shown_;
    show_ = "{\"position\":" + std::to_string(position) + "}";
    changed_.notify_all();
  }
  void close() {
    std::lock_guard lock(m_);
    closing_ = true;
    changed_.notify_all();
  }
  // The page is made when asked for, from the last good tables: a page loaded again shows
  // the texts as they are now.
  std::string page() {
    std::shared_ptr<const RouteTables> t;
    std::string sources;
    {
      std::lock_guard lock(m_);
      t = tables_;
      sources = sources_;
    }
    return route_view_html(*t, {sources, true});
  }
  std::string scenario() {
    std::lock_guard lock(m_);
    return scenario_;
  }

  // The events one page has not had yet, waiting for them up to `wait`; "" when none came.
  // `seen_version` and `seen_show` are that page's own counters.
  std::string next_events(uint64_t& seen_version, uint64_t& seen_show, milliseconds wait,
                          bool& closing) {
    std::unique_lock lock(m_);
    changed_.wait_for(lock, wait,
                      [&] { return closing_ || version_ != seen_version || shown_ != seen_show; });
    closing = closing_;
    std::string out;
    if (version_ != seen_version) {
      out += "event: scenario\ndata: " + status_ + "\n\n";
      seen_version = version_;
    }
    if (shown_ != seen_show) {
      out += "event: show\ndata: " + show_ + "\n\n";
      seen_show = shown_;
    }
    return out;
  }

 private:
  std::mutex m_;
  std::condition_variable changed_;
  std::shared_ptr<const RouteTables> tables_;
  std::string sources_;
  std::string scenario_;
  std::string status_;
  std::string show_;
  uint64_t version_ = 0;
  uint64_t shown_ = 0;
  bool closing_ = false;
};

// The two texts as the author names them, and how they are compiled and shown.
class ServedTexts {
 public:
  ServedTexts(const ScenarioInputs& in, CommandContext& c)
      : c_(c),
        linea_(*in.linea_txt),
        treno_(*in.treno_txt),
        names_(names_from_texts(in.checked_names, linea_, treno_)) {}

  const std::string& linea() const { return linea_; }
  const std::string& treno() const { return treno_; }

  // The bytes of both texts; nothing when one cannot be read (it is being replaced, or gone).
  std::optional<std::string> read_both() const {
    if (!c_.fs.exists(linea_) || !c_.fs.exists(treno_)) return std::nullopt;
    try {
      return c_.fs.read(linea_) + '\0' + c_.fs.read(treno_);
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }

  // Compiles both texts and tells the state; false when the compilation recorded a status.
  bool compile_into(LiveState& state) {
    Compilation comp = compile_texts(c_.fs, names_, linea_, treno_, true);
    if (comp.error_stop || comp.scenario.codice_errore != 0) {
      state.publish_errors(errors_json(comp));
      return false;
    }
    try {
      std::vector<ViewSource> read = {
          {file_name(linea_), absolute_text(linea_), SourceText::line, c_.fs.read(linea_)},
          {file_name(treno_), absolute_text(treno_), SourceText::train, c_.fs.read(treno_)}};
      const std::lock_guard lock(sources_lock_);
      sources_ = std::move(read);
      length_ = collect_plot_data(comp.scenario).length;
      const std::string sources = route_view_sources_json(sources_, length_, comp.origins);
      std::string scenario = route_view_scenario_json(comp.scenario, sources);
      state.publish_good(std::make_shared<const RouteTables>(std::move(comp.scenario)), sources,
                         std::move(scenario));
    } catch (const std::exception& e) {
      state.publish_errors("[{\"file\":\"\",\"path\":\"\",\"line\":0,\"column\":0,\"text\":" +
                           json_string(e.what()) + "}]");
      return false;
    }
    return true;
  }

  // The route position that a line of one of the texts stands for; -1 when none.
  int64_t position_of(const std::string& file, int line) const {
    const std::string wanted = absolute_text(file);
    const std::lock_guard lock(sources_lock_);
    for (size_t f = 0; f < sources_.size(); ++f) {
      if (sources_[f].path == wanted) return position_of_line(sources_, length_, f, line);
    }
    return -1;
  }

  // The errors to print when the first compilation fails.
  std::string error_lines(const Compilation& comp) const {
    std::string out;
    for (const RecordedStatus& d : comp.statuses) {
      out += diagnostic_line(as_diagnostic(d), d.source == StatusSource::treno ? treno_ : linea_) +
             "\n";
    }
    return out;
  }

 private:
  static std::string file_name(const std::string& path) {
    return as_text(as_path(path).filename());
  }

  std::string errors_json(const Compilation& comp) const {
    std::string out = "[";
    if (comp.error_stop) {
      out += "{\"file\":\"\",\"path\":\"\",\"line\":0,\"column\":0,\"text\":" +
             json_string(trf("the compilation stopped with {1}", comp.error_stop->message)) + "}";
    }
    for (const RecordedStatus& d : comp.statuses) {
      const bool train = d.source == StatusSource::treno;
      const std::string& path = train ? treno_ : linea_;
      const bool named = d.source == StatusSource::linea || train;
      out += out.size() > 1 ? "," : "";
      out += "{\"file\":" + json_string(named ? file_name(path) : "") +
             ",\"path\":" + json_string(named ? absolute_text(path) : "") +
             ",\"line\":" + std::to_string(d.riga) + ",\"column\":" + std::to_string(d.column) +
             ",\"text\":" +
             json_string(diagnostic_line(as_diagnostic(d), named ? file_name(path) : "")) + "}";
    }
    return out + "]";
  }

  CommandContext& c_;
  std::string linea_;
  std::string treno_;
  CheckedNames names_;
  // Read by the server's threads for "show in viewer" while a compilation may replace them.
  mutable std::mutex sources_lock_;
  std::vector<ViewSource> sources_;
  int64_t length_ = 0;
};

// Only requests that a page of this server makes are answered: to 127.0.0.1 or localhost on
// its own port (a page of another site that a rebound name brings here says another Host),
// from no other origin, and under the token.
class Gate {
 public:
  Gate(std::string token, int port) : token_(std::move(token)), port_(std::to_string(port)) {}

  // The status to refuse with, or 0 to answer.
  int refusal(const httplib::Request& req) const {
    const std::string host = req.get_header_value("Host");
    if (host != "127.0.0.1:" + port_ && host != "localhost:" + port_) return 403;
    if (req.has_header("Origin")) {
      const std::string origin = req.get_header_value("Origin");
      if (origin != "http://127.0.0.1:" + port_ && origin != "http://localhost:" + port_) {
        return 403;
      }
    }
    const std::string prefix = "/" + token_ + "/";
    if (req.path.compare(0, prefix.size(), prefix) != 0) return 403;
    return 0;
  }
  std::string path(std::string_view rest) const { return "/" + token_ + "/" + std::string(rest); }

 private:
  std::string token_;
  std::string port_;
};

void no_store(httplib::Response& res) {
  res.set_header("Cache-Control", "no-store");
  res.set_header("X-Content-Type-Options", "nosniff");
  res.set_header("Referrer-Policy", "no-referrer");
}

}  // namespace

int serve_view_here(const ScenarioInputs& in, CommandContext& c) {
  if (!in.linea_txt || !in.treno_txt) throw Refusal(tr("--serve needs the two texts to follow"));
  for (const std::string* path : {&*in.linea_txt, &*in.treno_txt}) require_file(c.fs, *path);
  ServedTexts texts(in, c);
  LiveState state;
  std::optional<std::string> last = texts.read_both();
  if (!texts.compile_into(state)) {
    CheckedNames names = names_from_texts(in.checked_names, texts.linea(), texts.treno());
    const Compilation comp = compile_texts(c.fs, names, texts.linea(), texts.treno(), true);
    c.err << texts.error_lines(comp);
    throw Refusal(trf("no page: {1}",
                      trf("the compilation recorded status {1}", comp.scenario.codice_errore)));
  }

  // On the heap, so that a listener left running at the end (below) never outlives it.
  auto* server = new httplib::Server;
  std::unique_ptr<httplib::Server> owned(server);
  server->set_keep_alive_timeout(2);
  const int port = server->bind_to_any_port("127.0.0.1");
  if (port <= 0) throw Refusal(tr("cannot listen on the loopback interface"));
  const Gate gate(new_token(), port);
  const std::string token = gate.path("").substr(1, gate.path("").size() - 2);
  server->set_pre_routing_handler([&gate](const httplib::Request& req, httplib::Response& res) {
    const int refused = gate.refusal(req);
    if (refused == 0) {
      // Debian's build compresses with brotli at its slowest quality when the browser accepts
      // it: many seconds for the page. On the loopback the bytes are sent as they are. The
      // request is the server's own object, handed here as const.
      const_cast<httplib::Request&>(req).headers.erase("Accept-Encoding");
      return httplib::Server::HandlerResponse::Unhandled;
    }
    res.status = refused;
    no_store(res);
    res.set_content("refused\n", "text/plain");
    return httplib::Server::HandlerResponse::Handled;
  });
  server->Get(gate.path(""), [&state](const httplib::Request&, httplib::Response& res) {
    no_store(res);
    res.set_content(state.page(), "text/html; charset=utf-8");
  });
  server->Get(gate.path("scenario.json"),
              [&state](const httplib::Request&, httplib::Response& res) {
                no_store(res);
                res.set_content(state.scenario(), "application/json");
              });
  server->Get(gate.path("events"), [&state](const httplib::Request&, httplib::Response& res) {
    no_store(res);
    // Each page is told the state it has not had, the current one first.
    auto seen = std::make_shared<std::pair<uint64_t, uint64_t>>(0, 0);
    res.set_chunked_content_provider(
        "text/event-stream", [&state, seen](size_t, httplib::DataSink& sink) {
          bool closing = false;
          std::string events =
              state.next_events(seen->first, seen->second, milliseconds(10000), closing);
          if (closing) return false;
          // A comment now and then finds a page that has gone away.
          if (events.empty()) events = ": still here\n\n";
          return sink.write(events.data(), events.size());
        });
  });
  server->Post(gate.path("show"),
               [&state, &texts](const httplib::Request& req, httplib::Response& res) {
                 no_store(res);
                 int64_t position = -1;
                 if (req.has_param("position")) {
                   position = std::atoll(req.get_param_value("position").c_str());
                 } else if (req.has_param("file") && req.has_param("line")) {
                   position = texts.position_of(req.get_param_value("file"),
                                                std::atoi(req.get_param_value("line").c_str()));
                 }
                 if (position < 0) {
                   res.status = 404;
                   res.set_content("no place of the route there\n", "text/plain");
                   return;
                 }
                 state.show(position);
                 res.set_content("shown at " + std::to_string(position) + " m\n", "text/plain");
               });

  install_stop_request();
  auto listener_ended = std::make_shared<std::atomic<bool>>(false);
  std::thread listener([server, listener_ended] {
    server->listen_after_bind();
    listener_ended->store(true);
  });
  // A stop before the server runs would be lost (stop() does nothing then): the address is
  // told, and a stop taken, only once it runs.
  while (!server->is_running() && !listener_ended->load()) {
    std::this_thread::sleep_for(milliseconds(1));
  }
  const std::string folder = folder_of(absolute_text(texts.linea()));
  ServedViewer announced{folder, port, token, 0};
  const std::string announcement = announce_viewer(announced);
  c.out << trf("serving {1}", announced.url()) << '\n'
        << tr("the page follows the texts as they are saved; Ctrl-C stops") << std::endl;

  // The line text's folder is watched; a train text kept in another folder is looked at on
  // a timer as well.
  const std::string train_folder = folder_of(absolute_text(texts.treno()));
  const std::unique_ptr<FolderWatch> watch = watch_folder(folder);
  const milliseconds longest(train_folder == folder ? 1000 : 250);
  std::string ended = tr("stopped");
  while (!stop_requested()) {
    // With the platform's notice a change is seen at once; without it, on a timer.
    if (watch) {
      if (watch->wait(longest)) {
        // An editor may write in several steps: let them end.
        while (watch->wait(milliseconds(40))) {
        }
      }
    } else {
      std::this_thread::sleep_for(milliseconds(250));
    }
    std::error_code e;
    const auto gone = [&e](const std::string& f) {
      return !fs::is_directory(as_path(f.empty() ? "." : f), e);
    };
    if (gone(folder) || gone(train_folder)) {
      ended = trf("the folder {1} is gone; stopped", gone(folder) ? folder : train_folder);
      break;
    }
    std::optional<std::string> now = texts.read_both();
    if (!now || now == last) continue;
    last = std::move(now);
    texts.compile_into(state);
  }
  withdraw_viewer(announcement);
  state.close();
  // A stop that the server does not take at once (once seen: its listener went on waiting
  // for a connection) is asked again; after a few seconds the listener is left to the end of
  // the process, so that the stop the author asked for always happens.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  do {
    server->stop();
    std::this_thread::sleep_for(milliseconds(20));
  } while (!listener_ended->load() && std::chrono::steady_clock::now() < give_up);
  if (listener_ended->load()) {
    listener.join();
  } else {
    listener.detach();
    (void)owned.release();
  }
  c.out << ended << std::endl;
  return 0;
}

}  // namespace compila
