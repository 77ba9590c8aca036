// `compila_scenario lsp`: the language server of the line and train texts, on standard input
// and output. Diagnostics come from the compilation itself, a few milliseconds after the
// author stops typing; hover, completion and the outline from the record table; formatting
// from the one canonical layout, taken only when it keeps every compiled byte.
#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <istream>
#include <ostream>
#include <set>
#include <string>

#include "driver/lsp_jsonrpc.h"
#include "driver/lsp_workspace.h"
#include "platform/file_system.h"

namespace compila {

struct ServerOptions {
  std::string explain_base;  // the URI that codes link to, "#status-6" after it; "" for none
  // How long the input must be quiet after an edit before the texts are compiled.
  std::chrono::milliseconds debounce{5};
};

class LspServer {
 public:
  LspServer(FileSystem& fs, std::ostream& out, ServerOptions options);

  // One frame from the client: a message, or what was wrong with its framing.
  void on_frame(const Frame& frame);
  // Whether edits wait for their diagnostics, and the compilation that gives them.
  bool compile_waiting() const { return !pending_.empty(); }
  void compile_pending();

  bool finished() const { return finished_; }
  // 0 after shutdown and exit, 1 after an exit without shutdown or an input that ended.
  int exit_code() const { return shutdown_ ? 0 : 1; }
  void input_ended();

 private:
  void on_message(const nlohmann::json& message);
  nlohmann::json on_request(const std::string& method, const nlohmann::json& params);
  void on_notification(const std::string& method, const nlohmann::json& params);
  void send(const nlohmann::json& message);
  void notify(const std::string& method, nlohmann::json params);
  void respond_error(const nlohmann::json& id, int code, const std::string& message);
  OpenDocument& document(const nlohmann::json& params);

  nlohmann::json formatting(const nlohmann::json& params);
  nlohmann::json code_actions(const nlohmann::json& params);
  nlohmann::json definition(const nlohmann::json& params, bool with_references);
  nlohmann::json execute_command(const nlohmann::json& params);

  std::ostream& out_;
  Workspace workspace_;
  ServerOptions options_;
  std::set<std::string> pending_;
  bool initialized_ = false;
  bool shutdown_ = false;
  bool finished_ = false;
};

// Serves one client on `in` and `out` until it sends exit or the input ends; gives the exit
// code. Messages are read on a thread of their own, so that an edit that comes while the texts
// compile waits in line instead of in the pipe.
int serve_lsp(FileSystem& fs, std::istream& in, std::ostream& out, const ServerOptions& options);

}  // namespace compila
