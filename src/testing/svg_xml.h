// A small document tree built with expat, for tests that read back what the SVG writer made.
// Expat has no package for Windows: there a test that reads a document back skips, saying why.
#pragma once

#include <gtest/gtest.h>
#ifdef COMPILA_XML_PARSER
#include <expat.h>
#endif

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// Skips the calling test (or the fixture's SetUp) where the test build has no XML parser.
#ifdef COMPILA_XML_PARSER
#define COMPILA_SKIP_WITHOUT_XML_PARSER() static_cast<void>(0)
#else
#define COMPILA_SKIP_WITHOUT_XML_PARSER() \
  GTEST_SKIP() << "no XML parser in this build: expat has no package for the Windows cross build"
#endif

namespace compila::xml_test {

struct Node {
  std::string name;
  std::map<std::string, std::string> attrs;
  std::string text;  // character data directly inside this element
  std::vector<std::unique_ptr<Node>> children;
  Node* parent = nullptr;

  std::string attr(const std::string& key) const {
    auto it = attrs.find(key);
    return it == attrs.end() ? std::string() : it->second;
  }
  bool has_class(const std::string& c) const { return attr("class") == c; }

  // Every element below this one (itself included) that `keep` accepts, in document order.
  void collect(const std::function<bool(const Node&)>& keep, std::vector<const Node*>& out) const {
    if (keep(*this)) out.push_back(this);
    for (const auto& c : children) c->collect(keep, out);
  }
  std::vector<const Node*> by_class(const std::string& c) const {
    std::vector<const Node*> out;
    collect([&](const Node& n) { return n.has_class(c); }, out);
    return out;
  }
  const Node* by_id(const std::string& id) const {
    std::vector<const Node*> out;
    collect([&](const Node& n) { return n.attr("id") == id; }, out);
    return out.empty() ? nullptr : out.front();
  }
};

// Parses a whole document; throws std::runtime_error with expat's message and line on error.
inline std::unique_ptr<Node> parse(const std::string& document) {
#ifndef COMPILA_XML_PARSER
  (void)document;
  throw std::logic_error("no XML parser in this build: call COMPILA_SKIP_WITHOUT_XML_PARSER first");
#else
  struct State {
    std::unique_ptr<Node> root;
    Node* current = nullptr;
  } state;
  XML_Parser parser = XML_ParserCreate("UTF-8");
  XML_SetUserData(parser, &state);
  XML_SetElementHandler(
      parser,
      [](void* data, const XML_Char* name, const XML_Char** atts) {
        auto& s = *static_cast<State*>(data);
        auto node = std::make_unique<Node>();
        node->name = name;
        for (int i = 0; atts[i] != nullptr; i += 2) node->attrs[atts[i]] = atts[i + 1];
        Node* raw = node.get();
        if (s.current == nullptr) {
          s.root = std::move(node);
        } else {
          raw->parent = s.current;
          s.current->children.push_back(std::move(node));
        }
        s.current = raw;
      },
      [](void* data, const XML_Char*) {
        auto& s = *static_cast<State*>(data);
        s.current = s.current->parent;
      });
  XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* text, int len) {
    auto& s = *static_cast<State*>(data);
    if (s.current != nullptr) s.current->text.append(text, static_cast<size_t>(len));
  });
  const bool ok =
      XML_Parse(parser, document.data(), static_cast<int>(document.size()), 1) == XML_STATUS_OK;
  std::string message;
  if (!ok) {
    message = std::string(XML_ErrorString(XML_GetErrorCode(parser))) + " at line " +
              std::to_string(XML_GetCurrentLineNumber(parser));
  }
  XML_ParserFree(parser);
  if (!ok) throw std::runtime_error(message);
  return std::move(state.root);
#endif
}

}  // namespace compila::xml_test
