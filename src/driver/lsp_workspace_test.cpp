/*
 * Each test fills a file system in memory, opens one text that is not in it, and checks the JSON
 * that diagnose returns for that text and its partners.
 */
#include "driver/lsp_workspace.h"

#include <gtest/gtest.h>

#include "testing/memory_file_system.h"
#include "testing/small_texts.h"

namespace compila {
namespace {

using nlohmann::json;

// A line with two trains beside it: one sound, one with a station beyond the line's end.
TEST(LspWorkspace, ALineTextIsCompiledWithEveryTrainBesideIt) {
  MemoryFileSystem fs;
  std::string far = test::kTreno;
  // Only the four characters "1000" are replaced, which turns that value into 30000.
  far.replace(far.find("1000,  2"), 4, "30000");
  fs.files["/d/V_A-.txt"] = test::kTreno;
  fs.files["/d/V_B-.txt"] = far;
  Workspace w(fs, "");
  w.open("file:///d/V_linea.txt", test::kLinea, 3);
  const std::vector<json> params = w.diagnose("file:///d/V_linea.txt");
  // The texts come in URI order, where capitals sort before small letters: V_A, V_B, V_linea.
  ASSERT_EQ(params.size(), 3u);
  EXPECT_EQ(params[0]["uri"], "file:///d/V_A-.txt");
  EXPECT_EQ(params[0]["diagnostics"], json::array());
  EXPECT_EQ(params[1]["uri"], "file:///d/V_B-.txt");
  ASSERT_EQ(params[1]["diagnostics"].size(), 1u);
  EXPECT_EQ(params[1]["diagnostics"][0]["code"], "15");
  EXPECT_EQ(params[2]["uri"], "file:///d/V_linea.txt");
  EXPECT_EQ(params[2]["version"], 3);
  EXPECT_EQ(params[2]["diagnostics"], json::array());
}

TEST(LspWorkspace, ATrainWithoutItsLineIsCompiledWithTheBuiltInLineAndSaysSo) {
  MemoryFileSystem fs;
  fs.make_folder("/d");
  Workspace w(fs, "file:///ref");
  w.open("file:///d/V_A-.txt", test::kTreno, 1);
  const std::vector<json> params = w.diagnose("file:///d/V_A-.txt");
  ASSERT_EQ(params.size(), 1u);
  const json& d = params[0]["diagnostics"];
  ASSERT_EQ(d.size(), 1u) << d.dump();
  EXPECT_EQ(d[0]["severity"], 3);
  EXPECT_EQ(d[0]["code"], "no-line-text");
  // The code is not all digits, so the anchor has no "status-" in it.
  EXPECT_EQ(d[0]["codeDescription"]["href"], "file:///ref#no-line-text");
}

}  // namespace
}  // namespace compila
