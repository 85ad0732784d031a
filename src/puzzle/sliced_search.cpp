/*
 * Runs FindHint on a worker in lockstep with the thread that calls RunSlice. RunSlice raises
 * `granted` and sleeps; NextSlice wakes, raises `taken`, and reports that slice in `completed`
 * when the search next asks to go on. The mutex guards the three counters and the answer.
 */
#include "puzzle/sliced_search.h"

#include <stop_token>
#include <utility>

namespace {

// Called by the worker before its first slice and between slices: marks the
// slice done and waits for the next grant.
bool NextSlice(SlicedSearch& search, const std::stop_token& stop) {
  std::unique_lock lock(search.mutex);
  // Nothing is reported on the first call, where both are 0; after slice 1 this sets 1, which
  // releases the RunSlice waiting for 1.
  search.completed = search.taken;
  search.changed.notify_all();
  if (!search.changed.wait(lock, stop, [&] { return search.granted > search.taken; })) return false;
  ++search.taken;
  return true;
}

void RunWorker(const std::stop_token& stop, SlicedSearch& search, const HintQuestion& question,
               int64_t sliceNodes, int64_t nodeBudget) {
  if (!NextSlice(search, stop)) return;
  SolveOptions limits;
  limits.nodeLimit = nodeBudget;
  limits.checkEvery = sliceNodes;
  limits.checkpoint = [&] { return NextSlice(search, stop); };
  // Runs unlocked, since the checkpoint locks the same mutex itself.
  const HintAnswer answer = FindHint(question, limits);
  const std::scoped_lock lock(search.mutex);
  search.answer = answer;
  search.changed.notify_all();
}

}  // namespace

std::unique_ptr<SlicedSearch> StartSlicedSearch(HintQuestion question, int64_t sliceNodes,
                                                int64_t nodeBudget) {
  auto search = std::make_unique<SlicedSearch>();
  search->worker = std::jthread([&search = *search, question = std::move(question), sliceNodes,
                                 nodeBudget](const std::stop_token& stop) {
    RunWorker(stop, search, question, sliceNodes, nodeBudget);
  });
  return search;
}

std::optional<HintAnswer> RunSlice(SlicedSearch& search) {
  std::unique_lock lock(search.mutex);
  const int64_t slice = ++search.granted;
  search.changed.notify_all();
  // The last slice ends with an answer and no further NextSlice, so `completed` alone would never
  // wake this wait.
  search.changed.wait(lock, [&] { return search.answer || search.completed == slice; });
  return search.answer;
}
