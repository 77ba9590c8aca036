// Where each part of a compiled scenario was written: the records of the line and train texts
// with their file, line and the stretch of route they shape, and the curves with their side,
// class and radius. The viewer page links every route cell back to the lines that made it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "compiler/route_tables.h"
#include "scenario/record_kinds.h"

namespace compila {

struct ViewSource {
  std::string name;  // as the author gave it: "Valle_linea.txt"
  std::string path;  // absolute, for a link that an editor opens; "" for a built-in text
  SourceText kind;
  std::string text;
};

// One record of a text that places something on the route.
struct PlacedRecord {
  size_t file = 0;  // index into the sources
  int line = 0;     // 1-based
  const RecordKind* kind = nullptr;
  std::string keyword;  // the keyword field, blanks trimmed
  int64_t from = 0;     // metres: the record's stretch; a point has from == to
  int64_t to = 0;
  std::vector<std::string> values;  // as written, blanks trimmed
};

// The records of the texts that carry a position, in text order. A record is taken from its
// line as the built-in texts lay records out, one a line; a value that holds for a stretch
// (a gradient, a speed limit, an adhesion) holds up to the next record of its kind or
// `route_length`.
std::vector<PlacedRecord> placed_records(const std::vector<ViewSource>& sources,
                                         int64_t route_length);

// {"files":[{"name","path"}...],"records":[[file,line,"kind",from,to]...],
//  "curves":[[start,length,"left"|"right",class,radius,file,line]...],
//  "origins":[[cell,file,line]...]}: the origins are the records that placed each cell's
// object as the compilation noted them (the line text is file 0, the train text file 1).
std::string route_view_sources_json(const std::vector<ViewSource>& sources, int64_t route_length,
                                    const std::vector<CellOrigin>& origins = {});

// The route position of the record at `line` of source `file`, or of the nearest record before
// it; -1 when there is none.
int64_t position_of_line(const std::vector<ViewSource>& sources, int64_t route_length, size_t file,
                         int line);

}  // namespace compila
