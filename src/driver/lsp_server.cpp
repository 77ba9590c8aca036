/*
 * Runs the language server: serve_lsp has one thread read frames into a queue while its own thread
 * passes them to an LspServer and compiles. A frame goes through on_frame and on_message to
 * on_request, whose result or exception becomes the response, or to on_notification, which answers
 * nothing. Edits change the open document at once but only mark its URI in pending_;
 * compile_pending runs once the input has paused. The reader never touches the LspServer, so its
 * state needs no lock. Requests must come between initialize and shutdown, and exit ends the loop.
 */
#include "driver/lsp_server.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "base/messages.h"
#include "base/text_encoding.h"
#include "driver/format_check.h"
#include "driver/lsp_features.h"
#include "driver/scenario_partners.h"
#include "driver/viewer_hook.h"
#include "scenario/record_scan.h"

#ifndef COMPILA_VERSION
#define COMPILA_VERSION "unknown"
#endif

namespace compila {

namespace {

using nlohmann::json;

// The protocol's error codes.
constexpr int kParseError = -32700;
constexpr int kInvalidRequest = -32600;
constexpr int kMethodNotFound = -32601;
constexpr int kInvalidParams = -32602;
constexpr int kInternalError = -32603;
constexpr int kServerNotInitialized = -32002;
// For a request that was well formed but refused, as when formatting declines a text; Failed maps
// to it.
constexpr int kRequestFailed = -32803;

// The same name is announced in initialize, sent in lenses and actions, and compared in
// execute_command when the client hands it back.
constexpr const char* kShowInViewer = "compila.showInViewer";

// A request whose params lack what the method needs.
class BadParams : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A request of a method the server does not know.
class UnknownMethod : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A request the server understood but cannot carry out (a text it will not format).
class Failed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Returns a reference into `j`, so `j` must outlive it. A missing member or a `j` that is no
// object becomes BadParams; a member of the wrong type shows later, in get, as a json::exception,
// which on_message answers with the same code.
const json& member(const json& j, const char* name) {
  if (!j.is_object() || !j.contains(name)) throw BadParams(trf("the params lack `{1}`", name));
  return j.at(name);
}

EditorPosition position_in(const json& params) {
  const json& p = member(params, "position");
  return {member(p, "line").get<int>(), member(p, "character").get<int>()};
}

EditorRange range_in(const json& r) {
  const json& a = member(r, "start");
  const json& b = member(r, "end");
  return {{member(a, "line").get<int>(), member(a, "character").get<int>()},
          {member(b, "line").get<int>(), member(b, "character").get<int>()}};
}

// The arguments are the URI and then the line counted from 0; execute_command reads them back in
// this order.
json show_in_viewer_command(const std::string& uri, int line) {
  return {{"title", tr("show in viewer")},
          {"command", kShowInViewer},
          {"arguments", json::array({uri, line})}};
}

}  // namespace

// workspace_ reads options before options_ takes it over by move. Members are initialized in the
// order of their declaration, so workspace_ has to be declared before options_.
LspServer::LspServer(FileSystem& fs, std::ostream& out, ServerOptions options)
    : out_(out), workspace_(fs, options.explain_base), options_(std::move(options)) {}

void LspServer::send(const json& message) {
  // With `replace`, bytes that are not valid UTF-8 become the replacement character; by default
  // dump would throw and the message would not go out.
  write_frame(out_, message.dump(-1, ' ', false, json::error_handler_t::replace));
}

void LspServer::notify(const std::string& method, json params) {
  send({{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}});
}

void LspServer::respond_error(const json& id, int code, const std::string& message) {
  send({{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}});
}

void LspServer::on_frame(const Frame& frame) {
  switch (frame.status) {
    case FrameStatus::message:
      break;
    case FrameStatus::end_of_input:
      // The end of the input asks for no answer; serve_lsp deals with it after this call.
      return;
    case FrameStatus::bad_frame:
    case FrameStatus::too_large:
    case FrameStatus::cut_short:
      // A broken frame yields no id to answer to, so the error carries null, as JSON-RPC lays
      // down.
      respond_error(nullptr, kParseError, frame.problem);
      return;
  }
  json message;
  try {
    message = json::parse(frame.body);
  } catch (const json::parse_error& e) {
    respond_error(nullptr, kParseError, trf("the message is not JSON: {1}", e.what()));
    return;
  }
  on_message(message);
}

void LspServer::on_message(const json& message) {
  if (!message.is_object()) {
    respond_error(nullptr, kInvalidRequest, tr("a message must be one JSON object"));
    return;
  }
  // An id that is neither an integer nor a string, such as null or 1.5, counts as none: with a
  // method, the message is then handled as a notification.
  const bool has_id =
      message.contains("id") && (message["id"].is_number_integer() || message["id"].is_string());
  const json id = has_id ? message["id"] : json(nullptr);
  if (!message.contains("method") || !message["method"].is_string()) {
    // A response to a request of ours (none is sent that waits for one), or no message at all.
    if (message.contains("result") || message.contains("error")) return;
    respond_error(id, kInvalidRequest, tr("a message without a method"));
    return;
  }
  const std::string method = message["method"];
  // Absent params become an empty object, so a method that needs some fails in member() with the
  // name of what is lacking.
  const json params = message.value("params", json::object());
  // Notifications branch off before the checks on initialize and shutdown, so that exit gets
  // through in any state.
  if (!has_id) {
    try {
      on_notification(method, params);
    } catch (const std::exception& e) {
      // A notification has no answer: the client is told in its log.
      notify("window/logMessage",
             {{"type", 1}, {"message", trf("{1} failed: {2}", method, e.what())}});
    }
    return;
  }
  if (!initialized_ && method != "initialize") {
    respond_error(id, kServerNotInitialized, tr("the server is not initialized yet"));
    return;
  }
  if (shutdown_) {
    respond_error(id, kInvalidRequest, tr("the server is shut down: only exit is taken"));
    return;
  }
  // BadParams, Failed, UnknownMethod and json::exception all derive from std::exception, so the
  // general handler must stay last, or every failure would be reported as an internal error.
  try {
    json result = on_request(method, params);
    send({{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}});
  } catch (const BadParams& e) {
    respond_error(id, kInvalidParams, e.what());
  } catch (const Failed& e) {
    respond_error(id, kRequestFailed, e.what());
  } catch (const UnknownMethod& e) {
    respond_error(id, kMethodNotFound, e.what());
  } catch (const json::exception& e) {
    respond_error(id, kInvalidParams,
                  trf("the params are not as {1} takes them: {2}", method, e.what()));
  } catch (const std::exception& e) {
    respond_error(id, kInternalError, e.what());
  }
}

// Turns a URI that is not open into BadParams, so callers need no null check. In a request this
// becomes an error response, in a notification a line in the client's log.
OpenDocument& LspServer::document(const json& params) {
  const std::string uri = member(member(params, "textDocument"), "uri").get<std::string>();
  OpenDocument* doc = workspace_.find(uri);
  if (doc == nullptr) throw BadParams(trf("the document {1} is not open", uri));
  return *doc;
}

json LspServer::on_request(const std::string& method, const json& params) {
  if (method == "initialize") {
    // The request itself opens the server for use; the later `initialized` notification changes
    // nothing.
    initialized_ = true;
    // Clients go by this list when they choose what to ask, so a method added below needs its
    // entry here, and an entry needs its branch.
    return {{"capabilities",
             {{"positionEncoding", "utf-16"},
              {"textDocumentSync",
               {{"openClose", true}, {"change", 2}, {"save", {{"includeText", false}}}}},
              {"hoverProvider", true},
              {"completionProvider", {{"triggerCharacters", json::array()}}},
              {"documentSymbolProvider", true},
              {"definitionProvider", true},
              {"referencesProvider", true},
              {"codeActionProvider", {{"codeActionKinds", json::array({"quickfix"})}}},
              {"codeLensProvider", {{"resolveProvider", false}}},
              {"documentFormattingProvider", true},
              {"executeCommandProvider", {{"commands", json::array({kShowInViewer})}}}}},
            {"serverInfo", {{"name", "compila_scenario"}, {"version", COMPILA_VERSION}}}};
  }
  if (method == "shutdown") {
    // The loop runs on after shutdown: from here on_message refuses requests and on_notification
    // drops everything but exit.
    shutdown_ = true;
    return nullptr;
  }
  if (method == "textDocument/hover") {
    OpenDocument& doc = document(params);
    // TextView holds references, so it is built for this one call and must not be kept.
    return hover_at({doc.text, doc.which, workspace_.references_of(doc.uri)}, position_in(params));
  }
  if (method == "textDocument/completion") {
    OpenDocument& doc = document(params);
    return completion_at({doc.text, doc.which, workspace_.references_of(doc.uri)},
                         position_in(params));
  }
  if (method == "textDocument/documentSymbol") {
    OpenDocument& doc = document(params);
    return document_symbols({doc.text, doc.which, workspace_.references_of(doc.uri)});
  }
  if (method == "textDocument/definition") return definition(params, false);
  if (method == "textDocument/references") return definition(params, true);
  if (method == "textDocument/codeAction") return code_actions(params);
  if (method == "textDocument/codeLens") {
    // Looking up the document also makes a lens request for a text that is not open fail. The one
    // lens stands at the very start of the text.
    const OpenDocument& doc = document(params);
    return json::array(
        {{{"range",
           {{"start", {{"line", 0}, {"character", 0}}}, {"end", {{"line", 0}, {"character", 0}}}}},
          {"command", show_in_viewer_command(doc.uri, 0)}}});
  }
  if (method == "textDocument/formatting") return formatting(params);
  if (method == "workspace/executeCommand") return execute_command(params);
  throw UnknownMethod(trf("unknown method `{1}`", method));
}

void LspServer::on_notification(const std::string& method, const json& params) {
  if (method == "exit") {
    finished_ = true;
    return;
  }
  if (!initialized_ || shutdown_) return;  // notifications before initialize are dropped
  if (method == "textDocument/didOpen") {
    const json& d = member(params, "textDocument");
    const std::string uri = member(d, "uri");
    workspace_.open(uri, member(d, "text").get<std::string>(), d.value("version", 0));
    // pending_ is a set, so an open and several changes before the next pause lead to a single
    // compilation of this URI.
    pending_.insert(uri);
  } else if (method == "textDocument/didChange") {
    OpenDocument& doc = document(params);
    // Changes are applied in the order given, because the protocol counts each range in the text
    // as the changes before it have left it. One without a range replaces the whole text.
    for (const json& change : member(params, "contentChanges")) {
      if (change.contains("range")) {
        doc.text.replace(range_in(change["range"]), member(change, "text").get<std::string>());
      } else {
        doc.text = EditorText::from_utf8(member(change, "text").get<std::string>());
      }
    }
    doc.version = member(params, "textDocument").value("version", doc.version);
    pending_.insert(doc.uri);
  } else if (method == "textDocument/didSave") {
    pending_.insert(document(params).uri);
  } else if (method == "textDocument/didClose") {
    const std::string uri = member(member(params, "textDocument"), "uri");
    workspace_.close(uri);
    // Unmarking the URI keeps compile_pending from diagnosing a closed text, and the empty list
    // then clears what the editor still shows. Compilation runs on this same thread, so nothing it
    // published can arrive after that list.
    pending_.erase(uri);
    notify("textDocument/publishDiagnostics", {{"uri", uri}, {"diagnostics", json::array()}});
  }
  // Every other notification ($/cancelRequest, initialized, settings) asks nothing of us.
}

void LspServer::compile_pending() {
  // Takes the whole set over first; the clear is needed because a moved-from set has no specified
  // content. One URI can lead to several notifications, since diagnose returns a list.
  const std::set<std::string> uris = std::move(pending_);
  pending_.clear();
  for (const std::string& uri : uris) {
    for (json& params : workspace_.diagnose(uri)) {
      notify("textDocument/publishDiagnostics", std::move(params));
    }
  }
}

void LspServer::input_ended() {
  finished_ = true;
}

json LspServer::formatting(const json& params) {
  OpenDocument& doc = document(params);
  // The formatter works on the Windows-1252 bytes, which cannot carry these characters, so
  // formatting would lose them.
  if (!doc.text.unmappable().empty()) {
    throw Failed(tr("not formatted: the text holds characters that Windows-1252 lacks"));
  }
  const auto [partner, partner_path] = workspace_.partner_of(doc);
  const FormatResult r =
      verified_format(doc.text.bytes(), doc.which, doc.path, partner, partner_path);
  if (r.refused) {
    // The reason goes out twice: as a message for the user and, through Failed, as the error the
    // request needs.
    notify("window/showMessage", {{"type", 2}, {"message", r.reason}});
    throw Failed(r.reason);
  }
  const EditorText formatted = EditorText::from_cp1252(r.text);
  json edits = json::array();
  // Line n is compared with line n, so the edits rest on formatting that neither adds nor removes
  // lines. Each differing line becomes one edit over the whole line, with its range in the text as
  // it stands, so the edits cannot overlap.
  for (int line = 1; line <= doc.text.line_count() && line <= formatted.line_count(); ++line) {
    const size_t a = doc.text.offset_of({line - 1, 0});
    // A character index of 1 << 30 lies beyond any real line; offset_of is relied on to hold it to
    // the line's end.
    const size_t b = doc.text.offset_of({line - 1, 1 << 30});
    const size_t c = formatted.offset_of({line - 1, 0});
    const size_t d = formatted.offset_of({line - 1, 1 << 30});
    const std::string_view before = std::string_view(doc.text.utf8()).substr(a, b - a);
    const std::string_view after = std::string_view(formatted.utf8()).substr(c, d - c);
    if (before == after) continue;
    edits.push_back({{"range", range_of(doc.text, line, 0, 0)}, {"newText", std::string(after)}});
  }
  return edits;
}

json LspServer::code_actions(const json& params) {
  const OpenDocument& doc = document(params);
  const EditorRange range = range_in(member(params, "range"));
  json actions = json::array();
  for (const PublishedDiagnostic& d : workspace_.diagnostics_of(doc.uri)) {
    if (!d.fix || d.line < range.start.line || d.line > range.end.line) continue;
    actions.push_back({{"title", (*d.fix)["title"]},
                       {"kind", "quickfix"},
                       {"isPreferred", true},
                       {"diagnostics", json::array({d.lsp})},
                       {"edit", (*d.fix)["edit"]}});
  }
  // Added whether or not there was a fix, so the list is never empty.
  actions.push_back({{"title", tr("show in viewer")},
                     {"kind", ""},
                     {"command", show_in_viewer_command(doc.uri, range.start.line)}});
  return actions;
}

json LspServer::definition(const json& params, bool with_references) {
  const OpenDocument& doc = document(params);
  const int line = position_in(params).line;
  json locations = json::array();
  for (const PublishedDiagnostic& d : workspace_.diagnostics_of(doc.uri)) {
    if (d.line == line && d.related) locations.push_back(*d.related);
  }
  if (!with_references) return locations;
  // References: the records elsewhere whose conflict names this line.
  for (const auto& [uri, list] : workspace_.all_published()) {
    for (const PublishedDiagnostic& d : list) {
      // The same link read backwards: the related place must be in this document and start on this
      // line, and the location returned is that of the diagnostic itself. All published texts are
      // searched, because the conflict may stand in another one.
      if (d.related && (*d.related)["uri"] == doc.uri &&
          (*d.related)["range"]["start"]["line"] == line) {
        locations.push_back({{"uri", uri}, {"range", d.lsp["range"]}});
      }
    }
  }
  return locations;
}

json LspServer::execute_command(const json& params) {
  const std::string command = member(params, "command");
  if (command != kShowInViewer) throw BadParams(trf("unknown command `{1}`", command));
  const json arguments = params.value("arguments", json::array());
  if (!arguments.is_array() || arguments.empty() || !arguments[0].is_string())
    throw BadParams(tr("show in viewer takes the document's URI"));
  const OpenDocument* doc = workspace_.find(arguments[0].get<std::string>());
  if (doc == nullptr)
    throw BadParams(trf("the document {1} is not open", arguments[0].get<std::string>()));
  ViewerRequest request;
  const auto [partner, partner_path] = workspace_.partner_of(*doc);
  // The request carries paths, not the text in the editor; which of the two is the document's own
  // depends on the text it is.
  request.line_text = doc->which == SourceText::line ? doc->path : partner_path;
  request.train_text = doc->which == SourceText::line ? partner_path : doc->path;
  if (arguments.size() > 1 && arguments[1].is_number_integer()) {
    const int line = arguments[1].get<int>() + 1;
    for (const ScannedRecord& r : scan_records(doc->text.bytes(), doc->which).records) {
      // A negative position_value means the kind has no position, and it must be ruled out before
      // the cast, which would make it a huge index. The size check covers records cut short. If
      // nothing fits, the request goes out without a position set here.
      if (r.keyword.line == line && r.kind->position_value >= 0 &&
          static_cast<size_t>(r.kind->position_value) < r.values.size()) {
        request.position = static_cast<int>(
            parse_number(r.values[static_cast<size_t>(r.kind->position_value)].raw).value);
        break;
      }
    }
  }
  const ViewerAnswer answer = show_in_viewer(request);
  notify("window/showMessage", {{"type", answer.shown ? 3 : 2}, {"message", answer.message}});
  return {{"shown", answer.shown}, {"message", answer.message}};
}

int serve_lsp(FileSystem& fs, std::istream& in, std::ostream& out, const ServerOptions& options) {
  struct Inbox {
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<Frame> frames;
    bool ended = false;
  };
  // Shared with the reader, which may be detached and outlive this function. `in` is captured by
  // reference only, so the caller's stream must last as long as the reader does.
  auto inbox = std::make_shared<Inbox>();
  std::thread reader([inbox, &in] {
    while (true) {
      Frame frame = read_frame(in);
      // Only these two statuses end the reading; after a bad or too large frame the next one is
      // still read.
      const bool last =
          frame.status == FrameStatus::end_of_input || frame.status == FrameStatus::cut_short;
      {
        std::lock_guard lock(inbox->mutex);
        inbox->frames.push_back(std::move(frame));
        // Set under the same lock as the push, so whoever takes the last frame also sees that the
        // input has ended.
        if (last) inbox->ended = true;
      }
      inbox->ready.notify_one();
      if (last) return;
    }
  });
  LspServer server(fs, out, options);
  bool input_over = false;
  while (!server.finished()) {
    std::unique_lock lock(inbox->mutex);
    // While a compilation waits, the wait is limited to the debounce time, and each new frame
    // starts it afresh: changes that come faster than that are compiled once, after the last.
    // Without one, the wait needs no limit, because the end of input also arrives as a frame.
    if (server.compile_waiting()) {
      inbox->ready.wait_for(lock, options.debounce, [&] { return !inbox->frames.empty(); });
    } else {
      inbox->ready.wait(lock, [&] { return !inbox->frames.empty(); });
    }
    if (inbox->frames.empty()) {
      // The lock is released before compiling, so the reader can go on filling the queue; those
      // frames are handled when the compilation is done.
      lock.unlock();
      server.compile_pending();
      continue;
    }
    Frame frame = std::move(inbox->frames.front());
    inbox->frames.pop_front();
    input_over = inbox->ended && inbox->frames.empty();
    lock.unlock();
    server.on_frame(frame);
    // Input that ends without exit still gets its waiting texts compiled and published before the
    // loop stops. After exit they are dropped.
    if (input_over && !server.finished()) {
      server.compile_pending();
      server.input_ended();
    }
  }
  // After exit the reader may still wait on an input the client keeps open: it is left to end
  // with the process. An input that has ended lets it be joined.
  {
    std::unique_lock lock(inbox->mutex);
    // Gives a client that closes its end right after exit a short time to be noticed. The flag is
    // read again because the reader may have ended since the last frame was taken.
    inbox->ready.wait_for(lock, std::chrono::milliseconds(100), [&] { return inbox->ended; });
    input_over = inbox->ended;
  }
  if (input_over) {
    reader.join();
  } else {
    // One of the two calls is needed: destroying a std::thread that is still joinable terminates
    // the program.
    reader.detach();
  }
  return server.exit_code();
}

}  // namespace compila
