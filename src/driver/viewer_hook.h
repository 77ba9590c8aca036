// "Show in viewer": the editor asks for the route viewer of the scenario it edits, at a route
// position. The served viewer answers through this one function; until it is joined in, the
// function only says that there is none.
#pragma once

#include <optional>
#include <string>

namespace compila {

struct ViewerRequest {
  std::string line_text;        // paths of the two texts
  std::string train_text;       // "" when the line has no train text beside it
  std::optional<int> position;  // route metre to show, when the editor stood on one
};

struct ViewerAnswer {
  bool shown = false;
  std::string message;  // what the editor tells its user
};

ViewerAnswer show_in_viewer(const ViewerRequest& request);

}  // namespace compila
