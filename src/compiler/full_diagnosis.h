// Every independent fault of the two source texts in one run. The specified compilation
// stops reading a text at its first status; this second, diagnostic-only reading works on
// tables of its own, lists each fault, passes over the faulty record and reads on, as a
// compiler recovers after an error. It never changes what the specified compilation
// recorded or what is written.
#pragma once

#include <vector>

#include "compiler/route_tables.h"
#include "compiler/source_texts.h"

namespace compila {

// The faults of both texts in text order (the line text, then the train text, each by
// line), followed by those that the specified compilation recorded after the texts (the
// finishing pass, the stamps). `compilate` is the specified compilation, done, and
// `specified` its statuses; `sources` gives the same texts again and is only read, never
// deleted from. Never throws: when the texts cannot be read again, the list is `specified`.
std::vector<RecordedStatus> full_diagnosis(const RouteTables& compiled_ones,
                                           const std::vector<RecordedStatus>& specified,
                                           SourceTexts& sources);

// The faults that reading both texts on after every fault finds, as they are, without the
// statuses of the finishing pass and the stamps: the listing that full_diagnosis
// merges. `like` gives the names and the geometry setting. Throws what the reading throws.
std::vector<RecordedStatus> every_fault_listing(const RouteTables& like, SourceTexts& sources);

// The promise of the listing: every status that the specified compilation recorded about a
// text is in it, with its status and its line. Only the finishing pass and the stamps,
// which the listing does not run, are left out.
bool listing_holds_every_fault(const std::vector<RecordedStatus>& specified,
                               const std::vector<RecordedStatus>& listing);

}  // namespace compila
