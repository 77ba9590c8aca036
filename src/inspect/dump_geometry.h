// The text and JSON dump of the geometry file, written line by line from points handed one at
// a time: a whole route is shown without its values or its text in memory.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

#include "output/geometry_stream.h"
#include "scenario/binary_format.h"

namespace compila {

// The longest line of either dump, with room to spare.
inline constexpr size_t kMaxRigaTracciato = 160;

// The words of the text dump's point lines in the language of the moment, taken once a dump.
struct PointLineWords {
  PointLineWords();
  std::string before;  // the label of a point before its number, "point "
  std::string after;
  std::string empty;  // an empty element
};

// A geometry element as text, written at `out`: `empty`, "int 1", or the shortest text that
// reads back as the same double; returns its end.
char* scrivi_valore(char* out, const TrackValue& v, std::string_view empty);

// Point m's line of the text dump and of the JSON dump, at `out`; each returns its end.
char* riga_testo_punto(char* out, size_t m, const TrackValue& x, const TrackValue& y,
                       const PointLineWords& words);
char* riga_json_punto(char* out, size_t m, const TrackValue& x, const TrackValue& y);

// Writes the lines of `points` points, taken from `next(x, y)`, in blocks of many lines.
class RigheTracciato {
 public:
  explicit RigheTracciato(std::ostream& out) : out_(out) { block_.resize(kBlock); }
  template <typename Next, typename Riga>
  void scrivi(size_t points, Next&& next, Riga riga) {
    TrackValue x;
    TrackValue y;
    char* at = block_.data();
    char* const pieno = block_.data() + kBlock - kMaxRigaTracciato;
    for (size_t m = 0; m < points && next(x, y); ++m) {
      at = riga(at, m, x, y);
      if (at >= pieno) {
        out_.write(block_.data(), at - block_.data());
        at = block_.data();
      }
    }
    out_.write(block_.data(), at - block_.data());
  }

 private:
  static constexpr size_t kBlock = 64 * 1024;
  std::ostream& out_;
  std::string block_;
};

void testo_tracciato(std::ostream& out, GeometryStream& tracciato);
void json_tracciato(std::ostream& out, GeometryStream& tracciato);

}  // namespace compila
