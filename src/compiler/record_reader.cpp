#include "compiler/record_reader.h"

#include "base/messages.h"
#include "compiler/compile_failure.h"

namespace compila {

void RecordReader::inizia() {
  ++letti_;
  if (r_.at_end()) {
    throw CompileFailure(trf("the text ends before {1}", campo(letti_)), r_.line(), r_.column(),
                         campo(letti_));
  }
}

void RecordReader::annota() {
  if (letti_ >= 1 && static_cast<size_t>(letti_) <= luoghi_.size()) {
    luoghi_[static_cast<size_t>(letti_ - 1)] = {r_.line(), r_.column()};
  }
}

int32_t RecordReader::numero() {
  inizia();
  const size_t i = static_cast<size_t>(letti_ - 1);
  const Larghezza larghezza = i < tipo_.campi.size() ? tipo_.campi[i].larghezza : Larghezza::int32;
  try {
    int32_t valore = 0;
    switch (larghezza) {
      case Larghezza::int16:
        valore = r_.read_int16();
        break;
      case Larghezza::uint8:
        valore = r_.read_uint8();
        break;
      case Larghezza::int32:
      case Larghezza::testo:
        valore = r_.read_int32();
        break;
    }
    annota();
    return valore;
  } catch (const ReadError& e) {
    annota();
    fallisci(letti_, e.what());
  }
}

std::string RecordReader::testo() {
  inizia();
  std::string valore = r_.read_text();
  annota();
  return valore;
}

int RecordReader::riga(int k) const {
  if (k < 1 || k > letti_ || static_cast<size_t>(k) > luoghi_.size()) return 0;
  return luoghi_[static_cast<size_t>(k - 1)].riga;
}

int RecordReader::colonna(int k) const {
  if (k < 1 || k > letti_ || static_cast<size_t>(k) > luoghi_.size()) return 0;
  return luoghi_[static_cast<size_t>(k - 1)].colonna;
}

void RecordReader::fallisci(int k, const std::string& motivo) const {
  throw CompileFailure(campo(k) + ": " + motivo, riga(k), colonna(k), campo(k));
}

}  // namespace compila
