// The real program as a language server, fed through a pipe, at the edges of the protocol:
// frames and messages it cannot take, unknown methods, a 10 MB document closed while it
// compiles, and a client that leaves without shutdown. Nothing may crash or go unanswered.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "driver/lsp_jsonrpc.h"
#include "scenario/line_source.h"
#include "scenario/text_writer.h"
#include "testing/cli_test_support.h"
#include "testing/launch.h"

#ifdef _WIN32
#define popen _popen
#define pclose _pclose
#endif

namespace compila {
namespace {

using nlohmann::json;

std::string frame(const std::string& body) {
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string message(json m) {
  m["jsonrpc"] = "2.0";
  return frame(m.dump());
}

int exit_status(int status) {
#ifdef _WIN32
  return status;
#else
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
}

TEST(LspProtocol, TheProgramAnswersEveryEdgeAndNeverCrashes) {
  test::Folder dir;
  const std::string out_path = dir.file("out.txt");
  const std::string command = test::quote_arg(COMPILA_EXECUTABLE) + " lsp >" +
                              test::quote_arg(out_path) + " 2>" +
                              test::quote_arg(dir.file("err.txt"));
#ifdef _WIN32
  FILE* pipe = popen(("\"" + command + "\"").c_str(), "wb");
#else
  FILE* pipe = popen(command.c_str(), "w");
#endif
  ASSERT_NE(pipe, nullptr);
  const auto write = [&](const std::string& bytes) {
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), pipe), bytes.size());
    std::fflush(pipe);
  };
  const std::string big_uri = "file:///nowhere/Grande_linea.txt";
  // The built-in line text with 10 MB of comment lines before its end.
  std::string big = text_in_bytes(linea_text());
  std::string comments;
  while (comments.size() < (10u << 20)) comments += "- una nota che il lettore salta -\r\n";
  big.insert(big.rfind("[fine]"), comments);
  json open_big = {
      {"method", "textDocument/didOpen"},
      {"params",
       {{"textDocument", {{"uri", big_uri}, {"languageId", "x"}, {"version", 1}, {"text", big}}}}}};

  write(message({{"id", 1}, {"method", "initialize"}, {"params", json::object()}}));
  write(message({{"method", "initialized"}, {"params", json::object()}}));
  write("Content-Type: application/json\r\n\r\n");             // no length
  write(frame("{\"jsonrpc\":\"2.0\",\"id\":2,\"method\":"));   // not JSON
  write(frame("[1,2]"));                                       // not an object
  write(message({{"id", 3}, {"method", "compila/nothing"}}));  // an unknown method
  write(message({{"method", "$/unknownNotification"}}));       // asks nothing
  write(message({{"id", 4}, {"method", "textDocument/hover"}, {"params", {{"x", 1}}}}));
  write(message(open_big));
  // Let the server start on the big text, then close it under it.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  write(message(
      {{"method", "textDocument/didClose"}, {"params", {{"textDocument", {{"uri", big_uri}}}}}}));
  write(message(
      {{"id", 5},
       {"method", "textDocument/hover"},
       {"params",
        {{"textDocument", {{"uri", big_uri}}}, {"position", {{"line", 0}, {"character", 0}}}}}}));
  write(message({{"method", "exit"}}));  // without shutdown
  const int status = exit_status(pclose(pipe));
  EXPECT_EQ(status, 1);

  std::istringstream in(test::read_file(out_path));
  std::map<int, json> answers;
  std::vector<json> parse_errors;
  json last_big;
  for (Frame f = read_frame(in); f.status == FrameStatus::message; f = read_frame(in)) {
    const json m = json::parse(f.body);
    if (m.contains("id") && m["id"].is_number()) answers[m["id"].get<int>()] = m;
    if (m.contains("id") && m["id"].is_null()) parse_errors.push_back(m["error"]);
    if (m.value("method", "") == "textDocument/publishDiagnostics" && m["params"]["uri"] == big_uri)
      last_big = m["params"]["diagnostics"];
  }
  EXPECT_TRUE(answers[1].contains("result"));
  ASSERT_EQ(parse_errors.size(), 3u);
  EXPECT_EQ(parse_errors[0],
            json({{"code", -32700}, {"message", "a message without a Content-Length header"}}));
  EXPECT_EQ(parse_errors[1]["code"], -32700);
  EXPECT_EQ(parse_errors[1]["message"].get<std::string>().rfind("the message is not JSON: ", 0),
            0u);
  EXPECT_EQ(parse_errors[2],
            json({{"code", -32600}, {"message", "a message must be one JSON object"}}));
  EXPECT_EQ(answers[3]["error"],
            json({{"code", -32601}, {"message", "unknown method `compila/nothing`"}}));
  EXPECT_EQ(answers[4]["error"],
            json({{"code", -32602}, {"message", "the params lack `textDocument`"}}));
  EXPECT_EQ(answers[5]["error"]["message"], "the document " + big_uri + " is not open");
  // Whatever was published while it compiled, a closed text is left without diagnostics.
  EXPECT_EQ(last_big, json::array());
  EXPECT_EQ(test::read_file(dir.file("err.txt")), "");
}

}  // namespace
}  // namespace compila
