// How a served viewer is found and moved from outside: the language server's "show in
// viewer". A server announces itself in a small file of the system's runtime folder (never in
// the author's folder), named after the folder of the texts it serves and readable by its
// user alone; a client reads it and asks the server, on the loopback interface and with the
// server's token, to move its page to a place. See docs/live-view.md.
#pragma once

#include <optional>
#include <string>

namespace compila {

struct ServedViewer {
  std::string folder;  // the absolute folder of the texts served
  int port = 0;        // on 127.0.0.1
  std::string token;   // the first part of every path the server answers
  long pid = 0;

  // "http://127.0.0.1:PORT/TOKEN/"
  std::string url() const;
};

// The announcement's path for a folder: in $XDG_RUNTIME_DIR, else the temporary folder.
std::string viewer_announcement_path(const std::string& folder);

// Writes the announcement (replacing the file whole, readable by the user alone) and gives
// its path, by which it is removed again (the folder may be gone by then).
std::string announce_viewer(const ServedViewer& v);
void withdraw_viewer(const std::string& announcement);

// The served viewer of the folder that holds `file` (a text or the folder itself), when one
// has announced itself; nothing otherwise.
std::optional<ServedViewer> find_served_viewer(const std::string& file);

// Moves the served viewer of the texts' folder to the record at `line` of the text `file`
// (or the nearest record before it). Empty when done; otherwise why not, in a sentence.
std::string show_in_viewer(const std::string& file, int line);
// The same for a route position in metres.
std::string show_position_in_viewer(const std::string& folder, int position);

}  // namespace compila
