// A hint's search in slices: a worker thread runs one slice of search nodes
// each time the frame thread grants one, and the frame thread waits for that
// slice alone. The tick an answer arrives on is then the same on every run,
// and a tick never waits longer than one slice.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "puzzle/hint_search.h"

struct SlicedSearch {
  std::mutex mutex;
  std::condition_variable_any changed;
  int64_t granted = 0, taken = 0, completed = 0;  // slices
  std::optional<HintAnswer> answer;
  std::jthread worker;  // the last member: stopped and joined before the rest goes
};

// Starts the search; its first slice runs at the first RunSlice. Dropping the
// search stops the worker at its next slice and joins it.
std::unique_ptr<SlicedSearch> StartSlicedSearch(HintQuestion question, int64_t sliceNodes,
                                                int64_t nodeBudget);

// Grants one slice and waits for it; the answer once the search has one.
std::optional<HintAnswer> RunSlice(SlicedSearch& search);
