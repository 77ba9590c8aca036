// file: URIs, as the editor names documents, and the paths they stand for.
#pragma once

#include <optional>
#include <string>

namespace compila {

// The path of a file: URI (percent escapes decoded; "file:///C:/x" is "C:/x"); nothing for
// another scheme.
std::optional<std::string> path_of_uri(const std::string& uri);

// The file: URI of an absolute or relative path, escaped as editors write it.
std::string uri_of_path(const std::string& path);

}  // namespace compila
