/*
 * Lets a running viewer and later commands find each other through a small announcement file,
 * named after a hash of the texts' folder. The serving side writes it with `announce_viewer` and
 * removes it with `withdraw_viewer`; the asking side reads it with `find_served_viewer` and posts
 * a query to the loopback port it names. Both sides spell the folder through `folder_key`, since
 * another spelling would lead to another file. The two functions that show something return an
 * empty string on success and a translated message otherwise.
 */
#include "driver/viewer_channel.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "base/messages.h"
#include "platform/loopback_http.h"

namespace compila {

namespace {

namespace fs = std::filesystem;

// Strings here are UTF-8. The detour through u8string says so to the library, which would read a
// plain string in the platform's narrow encoding.
fs::path as_path(const std::string& utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}
std::string as_text(const fs::path& p) {
  const std::u8string s = p.u8string();
  return std::string(s.begin(), s.end());
}

// The folder as one spelling: absolute, links and dots resolved where it exists.
std::string folder_key(const std::string& file_or_folder) {
  std::error_code e;
  fs::path p = as_path(file_or_folder);
  // Whatever is not an existing folder counts as a file in one: `/a/X_linea.txt` gives `/a`. A
  // bare file name has an empty parent, which stands for the current folder.
  if (!fs::is_directory(p, e)) p = p.parent_path();
  if (p.empty()) p = ".";
  fs::path resolved = fs::weakly_canonical(fs::absolute(p, e), e);
  return as_text(resolved.empty() ? p : resolved);
}

// FNV-1a of the folder: a short, fixed name for any folder.
std::string folder_hash(const std::string& folder) {
  uint64_t h = 14695981039346656037ull;
  // Unsigned bytes, so that those above 0x7F are not sign-extended into the hash. The
  // multiplication wraps modulo 2^64, as the algorithm wants.
  for (unsigned char ch : folder) {
    h ^= ch;
    h *= 1099511628211ull;
  }
  // Sixteen hexadecimal digits and the closing NUL.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

// The serving and the asking process must get the same answer here, or the announcement is not
// found.
std::string runtime_folder() {
  if (const char* r = std::getenv("XDG_RUNTIME_DIR"); r != nullptr && *r != '\0') return r;
  std::error_code e;
  const fs::path t = fs::temp_directory_path(e);
  return e ? std::string(".") : as_text(t);
}

// A query value: every byte but letters, digits and "-._~" as %XX.
std::string query_value(const std::string& text) {
  std::string out;
  for (unsigned char ch : text) {
    if (std::isalnum(ch) || ch == '-' || ch == '.' || ch == '_' || ch == '~') {
      out += static_cast<char>(ch);
    } else {
      // Percent sign, two digits and NUL: a space becomes `%20`.
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", ch);
      out += hex;
    }
  }
  return out;
}

std::string post(const ServedViewer& v, const std::string& query) {
#ifdef _WIN32
  (void)v;
  (void)query;
  return tr("this build has no viewer server (cpp-httplib is not available for Windows)");
#else
  const LoopbackReply r =
      post_to_loopback(v.port, "/" + v.token + "/show?" + query, std::chrono::milliseconds(5000));
  if (!r.failure.empty()) return trf("the viewer at {1} does not answer", v.url());
  if (r.status != 200) return trf("the viewer at {1} refused: {2}", v.url(), r.body);
  return "";
#endif
}

}  // namespace

std::string ServedViewer::url() const {
  return "http://127.0.0.1:" + std::to_string(port) + "/" + token + "/";
}

std::string viewer_announcement_path(const std::string& folder) {
  return as_text(as_path(runtime_folder()) /
                 ("compila_scenario-viewer-" + folder_hash(folder_key(folder)) + ".txt"));
}

// Written under a temporary name in the same folder and then renamed, so that a reader does not
// meet a half-written announcement. The inner block closes the stream, and so flushes it, before
// the rename.
std::string announce_viewer(const ServedViewer& v) {
  const std::string path = viewer_announcement_path(v.folder);
  const std::string temporary = path + ".new";
  {
    std::ofstream out(as_path(temporary), std::ios::binary | std::ios::trunc);
    std::error_code e;
    // The token is the server's only lock: no one but the user may read it.
    fs::permissions(as_path(temporary), fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::replace, e);
    out << "folder=" << folder_key(v.folder) << "\nport=" << v.port << "\ntoken=" << v.token
        << "\npid=" << v.pid << "\n";
  }
  std::error_code e;
  fs::rename(as_path(temporary), as_path(path), e);
  if (e) fs::remove(as_path(temporary), e);
  return path;
}

void withdraw_viewer(const std::string& announcement) {
  std::error_code e;
  fs::remove(as_path(announcement), e);
}

std::optional<ServedViewer> find_served_viewer(const std::string& file) {
  std::ifstream in(as_path(viewer_announcement_path(file)), std::ios::binary);
  if (!in) return std::nullopt;
  ServedViewer v;
  std::string row;
  while (std::getline(in, row)) {
    // Split at the first `=`, so a folder whose name holds one survives: `folder=/a=b` gives
    // `/a=b`.
    const size_t eq = row.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = row.substr(0, eq);
    const std::string value = row.substr(eq + 1);
    if (key == "folder") v.folder = value;
    // Text that is no number gives 0, which the check on the port below turns away.
    if (key == "port") v.port = std::atoi(value.c_str());
    if (key == "token") v.token = value;
    if (key == "pid") v.pid = std::atol(value.c_str());
  }
  // An announcement of another folder with the same hash is not this folder's.
  if (v.port <= 0 || v.token.empty() || v.folder != folder_key(file)) return std::nullopt;
  return v;
}

std::string show_in_viewer(const std::string& file, int line) {
  const std::optional<ServedViewer> v = find_served_viewer(file);
  if (!v) return trf("no viewer serves the texts of {1}", folder_key(file));
  std::error_code e;
  // Sent as an absolute path, because the server may run in another working directory.
  const std::string absolute = as_text(fs::weakly_canonical(fs::absolute(as_path(file), e), e));
  return post(*v, "file=" + query_value(absolute) + "&line=" + std::to_string(line));
}

std::string show_position_in_viewer(const std::string& folder, int position) {
  const std::optional<ServedViewer> v = find_served_viewer(folder);
  if (!v) return trf("no viewer serves the texts of {1}", folder_key(folder));
  return post(*v, "position=" + std::to_string(position));
}

}  // namespace compila
